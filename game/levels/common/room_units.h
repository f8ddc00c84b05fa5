// The shared frame of a stage room's instance codes: a unit's code name, the
// macros that open a unit, and the units many rooms have (variables set to
// numbers, exits, teleporters, notes, entry and hard-mode filters, random
// loot), with their registrations by number.
//
// A room file defines `constexpr char kRoom[] = "<room>";`, names the units
// of its room `using Units = RoomUnits<kRoom>;` and opens its own units with
// UNIT(n) / TEMPLATE_UNIT(name) / UNIT_T(name, params) / ROOM_UNIT(name) and
// FRAME(n), which name that room's code "tsk_RoomCC_<room>_<n>_Create".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"

// A unit function named `name`.
#define TEMPLATE_UNIT(name) \
    RValue name(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args)
// Instance code n of the room: Code<n>.
#define UNIT(n) TEMPLATE_UNIT(Code##n)
// A unit template by the code's number and the further parameters.
#define UNIT_T(name, ...) \
    template <int32_t Number, __VA_ARGS__> \
    TEMPLATE_UNIT(name)
// A unit template by the code's number alone.
#define ROOM_UNIT(name) \
    template <int32_t Number> \
    TEMPLATE_UNIT(name)
// The script frame of instance code n of the file's room (kRoom).
#define FRAME(n) ScriptFrame frame(RoomUnits<kRoom>::Name<n>(), self, other, argc, args)

// destination = room: the exit's target room.
void RoomUnit_SetDestination(ZMObjectBase* self, int32_t room);
// tarx = x, tary = y: the point a teleporter sends the player to.
void RoomUnit_SetTarget(ZMObjectBase* self, int32_t x, int32_t y);
// noteText = scr_text(text).
void RoomUnit_SetNote(ScriptFrame& frame, ZMObjectBase* self, int32_t text);
// lid = slot: the chest's slot of the stage's loot.
void RoomUnit_SetSlot(ZMObjectBase* self, int32_t slot);
// myid = scr_inv_get_drop_random().
void RoomUnit_DrawRandomLoot(ScriptFrame& frame, ZMObjectBase* self);

// The units of one room, by the room's name.
template <const char* Room>
struct RoomUnits {
    // The code name of instance code Number (its pre-create part when PreCreate).
    template <int32_t Number, bool PreCreate = false>
    static const char* Name() {
        static const std::string name =
            std::string("tsk_RoomCC_") + Room + "_" + std::to_string(Number) + (PreCreate ? "_PreCreate" : "_Create");
        return name.c_str();
    }

    // A unit that runs nothing.
    template <int32_t Number>
    static TEMPLATE_UNIT(Empty) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        return frame.ret();
    }

    // Variable = Value.
    template <int32_t Number, const GameVariable& Variable, int32_t Value, bool PreCreate = false>
    static TEMPLATE_UNIT(SetOne) {
        ScriptFrame frame(Name<Number, PreCreate>(), self, other, argc, args);
        frame.line(1);
        Var(self, Variable) = Value;
        return frame.ret();
    }

    // First = FirstValue, then on the next line Second = SecondValue.
    template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
              int32_t SecondValue>
    static TEMPLATE_UNIT(SetTwo) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        Var(self, First) = FirstValue;
        frame.line(2);
        Var(self, Second) = SecondValue;
        return frame.ret();
    }

    // First = FirstValue; Second = SecondValue, both on the first line.
    template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
              int32_t SecondValue>
    static TEMPLATE_UNIT(SetTwoOnOneLine) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        Var(self, First) = FirstValue;
        Var(self, Second) = SecondValue;
        return frame.ret();
    }

    // An exit: destination = Destination.
    template <int32_t Number, int32_t Destination>
    static TEMPLATE_UNIT(ExitTo) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        RoomUnit_SetDestination(self, Destination);
        return frame.ret();
    }

    // A teleporter: tarx = X; tary = Y.
    template <int32_t Number, int32_t X, int32_t Y>
    static TEMPLATE_UNIT(Teleporter) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        RoomUnit_SetTarget(self, X, Y);
        return frame.ret();
    }

    // A note: noteText = scr_text(Text).
    template <int32_t Number, int32_t Text>
    static TEMPLATE_UNIT(Note) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        RoomUnit_SetNote(frame, self, Text);
        return frame.ret();
    }

    // Kept only when the player comes from the room From.
    template <int32_t Number, int32_t From>
    static TEMPLATE_UNIT(OnlyFrom) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        StageCode_EntryFilter(frame, {From});
        return frame.ret();
    }

    // scr_hardmode_kill(Level).
    template <int32_t Number, int32_t Level = 1>
    static TEMPLATE_UNIT(HardMode) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        StageCode_HardModeFilter(frame, Level);
        return frame.ret();
    }

    // A chest of a random drop: lid = Slot, then on the next line myid = scr_inv_get_drop_random().
    template <int32_t Number, int32_t Slot>
    static TEMPLATE_UNIT(RandomLoot) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        RoomUnit_SetSlot(self, Slot);
        frame.line(2);
        RoomUnit_DrawRandomLoot(frame, self);
        return frame.ret();
    }

    // The same with both statements on the first line.
    template <int32_t Number, int32_t Slot>
    static TEMPLATE_UNIT(RandomLootOnOneLine) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        RoomUnit_SetSlot(self, Slot);
        RoomUnit_DrawRandomLoot(frame, self);
        return frame.ret();
    }

    // Removed while global.allNew is above 0 (which it always is).
    template <int32_t Number>
    static TEMPLATE_UNIT(AlwaysRemoved) {
        ScriptFrame frame(Name<Number>(), self, other, argc, args);
        frame.line(1);
        StageCode_AlwaysRemoved(frame);
        return frame.ret();
    }

    // Registers the units of the numbers that run nothing.
    template <int32_t... Numbers>
    static void RegisterEmpty() {
        (GameInstanceCode(Room, Numbers, false, &Empty<Numbers>), ...);
    }
    // Registers the units of the numbers that set one variable to one value.
    template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
    static void RegisterSetOne() {
        (GameInstanceCode(Room, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
    }
    // Registers the units of the numbers that set two variables, on two lines.
    template <const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue,
              int32_t... Numbers>
    static void RegisterSetTwo() {
        (GameInstanceCode(Room, Numbers, false, &SetTwo<Numbers, First, FirstValue, Second, SecondValue>), ...);
    }
    // Registers the units of the numbers that set two variables on one line.
    template <const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue,
              int32_t... Numbers>
    static void RegisterSetTwoOnOneLine() {
        (GameInstanceCode(Room, Numbers, false, &SetTwoOnOneLine<Numbers, First, FirstValue, Second, SecondValue>),
         ...);
    }
    // Registers the units of the numbers that are always removed.
    template <int32_t... Numbers>
    static void RegisterAlwaysRemoved() {
        (GameInstanceCode(Room, Numbers, false, &AlwaysRemoved<Numbers>), ...);
    }
    // Registers the units of the numbers that run scr_hardmode_kill(Level).
    template <int32_t Level, int32_t... Numbers>
    static void RegisterHardMode() {
        (GameInstanceCode(Room, Numbers, false, &HardMode<Numbers, Level>), ...);
    }

    // One instance code of the room written as a function of its own.
    struct Code {
        int32_t number;
        CompiledScriptFunction code;
    };
    // Registers the room's own instance codes (creation codes), in order.
    static void RegisterCodes(std::initializer_list<Code> codes) {
        for (const Code& unit : codes) GameInstanceCode(Room, unit.number, false, unit.code);
    }
};
