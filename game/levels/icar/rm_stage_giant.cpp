// rm_stage_giant: Ice Cliff, the cliff between Ice Water and Harvester II. The
// room code turns darkness, rain and thunder off and lets it snow; the instance
// codes keep one arrival by the room the player comes from, give the two exits
// their rooms, set the crumbling bridge, the one-way platforms, the lift, the
// blocks that give way to an arrival, the four teleporters, the chests (one
// drawn gear item), the sale stand, the switches and doors, the terminals, the
// plate and the hard-mode extras.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");
GameVariable v_snow("snow");
GameVariable v_thunder("thunder");

GameVariable v_tid("tid");
GameVariable v_lvlup("lvlup");
GameVariable v_creatorKill("creatorKill");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_bottom("bottom");
GameVariable v_platform("platform");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_move("move");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_destination("destination");
GameVariable v_unlockid("unlockid");
GameVariable v_lid1("lid1");
GameVariable v_lid2("lid2");
GameVariable v_lid3("lid3");
GameVariable v_lid4("lid4");
GameVariable v_object("object");

constexpr char kRoom[] = "rm_stage_giant";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT(n) RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_giant_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 96;
    frame.line(4);
    Global(v_thunder) = 0;
    return frame.ret();
}

// Units that set one variable of their instance to a number.
template <int32_t Number, const GameVariable& Variable, int32_t Value>
TEMPLATE_UNIT(SetOne) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

// Units that set two variables, in this order.
template <int32_t Number, const GameVariable& First, int32_t FirstValue, const GameVariable& Second,
          int32_t SecondValue>
TEMPLATE_UNIT(SetTwo) {
    FRAME(Number);
    frame.line(1);
    Var(self, First) = FirstValue;
    Var(self, Second) = SecondValue;
    return frame.ret();
}

template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(ExitTo) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}

// Codes 31, 32 and 34: there from hard mode 1 up.
template <int32_t Number>
TEMPLATE_UNIT(HardOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// The arrival from Ice Water or anywhere else: gone when the player comes from Harvester II.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionIcarTrap});
    return frame.ret();
}

// The lift from the middle ledge down to the right ledge and back.
UNIT(9) {
    FRAME(9);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_mo_dist_max) = 112;
    Var(self, v_move) = 2;
    return frame.ret();
}

// A gear item of quality 1 to 3.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    Var(self, v_lid) = 2;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, 3, 2);
    return frame.ret();
}

UNIT(60) {
    FRAME(60);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionIcarTrap});
    return frame.ret();
}

// The sale stand of item 46, its four sold flags 6 to 9.
UNIT(72) {
    FRAME(72);
    frame.line(1);
    Var(self, v_lid1) = 6;
    Var(self, v_lid2) = 7;
    Var(self, v_lid3) = 8;
    Var(self, v_lid4) = 9;
    Var(self, v_object) = 46;
    return frame.ret();
}

#undef TEMPLATE_UNIT
#undef UNIT
#undef FRAME

// Registers the units that set one variable to one value, by number.
template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}
// The same for units that set two variables.
template <const GameVariable& First, int32_t FirstValue, const GameVariable& Second, int32_t SecondValue,
          int32_t... Numbers>
void RegisterSetTwo() {
    (GameInstanceCode(kRoom, Numbers, false, &SetTwo<Numbers, First, FirstValue, Second, SecondValue>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_tid, 1, 1>();
        RegisterSetOne<v_tid, 2, 58>();
        RegisterSetOne<v_tid, 3, 67>();
        RegisterSetTwo<v_lvlup, 1, v_tid, 4, 70>();
        RegisterSetOne<v_creatorKill, 1, 2, 20, 21, 22, 61, 62, 63, 64, 65, 66, 82>();
        RegisterSetOne<v_lid, 1, 3>();
        RegisterSetOne<v_lid, 3, 39>();
        RegisterSetOne<v_lid, 4, 59>();
        RegisterSetOne<v_lid, 6, 75>();
        RegisterSetTwo<v_myid, 42, v_lid, 5, 71>();
        RegisterSetTwo<v_myid, 21, v_lid, 10, 73>();
        RegisterSetOne<v_myid, 0, 74>();
        RegisterSetOne<v_bottom, 2, 24, 76, 77, 78, 79, 80, 81>();
        RegisterSetOne<v_bottom, 3, 4, 5, 6, 25, 26, 27, 28, 29, 30, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 83, 84, 85>();
        RegisterSetOne<v_platform, 1, 7, 8, 10, 11, 33, 35, 36, 68, 69>();
        RegisterSetTwo<v_tarx, 24, v_tary, 88, 12, 14>();
        RegisterSetTwo<v_tarx, 1064, v_tary, 400, 13, 15>();
        RegisterSetOne<v_unlockid, 1, 18, 23>();
        RegisterSetOne<v_unlockid, 2, 37, 56>();
        RegisterSetOne<v_unlockid, 3, 38, 55, 57>();
        GameInstanceCode(kRoom, 16, false, &ExitTo<16, rm::rm_stage_ionIcewater>);
        GameInstanceCode(kRoom, 17, false, &ExitTo<17, rm::rm_stage_ionIcarTrap>);
        GameInstanceCode(kRoom, 31, false, &HardOnly<31>);
        GameInstanceCode(kRoom, 32, false, &HardOnly<32>);
        GameInstanceCode(kRoom, 34, false, &HardOnly<34>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{0, &Code0}, {9, &Code9}, {19, &Code19}, {60, &Code60}, {72, &Code72}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
