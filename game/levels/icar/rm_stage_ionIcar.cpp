// rm_stage_ionIcar: the Icar Portal, where the World Gates lead onto ICAR. The
// room code dims the room and lets it snow lightly; the instance codes keep one
// arrival by the room the player comes from, give the three exits their rooms,
// link the button, the levers and their doors, fill the chests and the two
// pick-ups, keep the hard-mode enemies and set the note and the button hint.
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

GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_destination("destination");
GameVariable v_unlockid("unlockid");
GameVariable v_noteText("noteText");
GameVariable v_keytype("keytype");
GameVariable v_keytype_set("keytype_set");
GameVariable v_kbtype("kbtype");
GameVariable v_kbtype_set("kbtype_set");
GameVariable v_showHold("showHold");

constexpr char kRoom[] = "rm_stage_ionIcar";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define UNIT(n) TEMPLATE_UNIT(Code##n)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionIcar_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.2;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 64;
    frame.line(4);
    Global(v_thunder) = 0;
    return frame.ret();
}

template <int32_t Number, const GameVariable& Variable, int32_t Value>
TEMPLATE_UNIT(SetOne) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(ExitTo) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}

// Codes 6 to 8: enemies of the hard modes.
template <int32_t Number>
TEMPLATE_UNIT(HardOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// Codes 18 and 19: an arrival kept only when the player comes from the room.
template <int32_t Number, int32_t From>
TEMPLATE_UNIT(OnlyFrom) {
    FRAME(Number);
    frame.line(1);
    StageCode_EntryFilter(frame, {From});
    return frame.ret();
}

// Codes 21 and 22: pick-ups of a fixed item under their loot id.
template <int32_t Number, int32_t Item, int32_t Slot>
TEMPLATE_UNIT(Pickup) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Item;
    Var(self, v_lid) = Slot;
    return frame.ret();
}

// The hold-button hint over the button of group 1.
UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
    return frame.ret();
}

UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 403);
    return frame.ret();
}

// The arrival from any other room: the World Gates, a load.
UNIT(20) {
    FRAME(20);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_sky, rm::rm_stage_ionWind});
    return frame.ret();
}

#undef UNIT
#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

template <int32_t... Numbers>
void RegisterHardOnly() {
    (GameInstanceCode(kRoom, Numbers, false, &HardOnly<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_lid, 4, 0>();
        RegisterSetOne<v_lid, 2, 1>();
        RegisterSetOne<v_lid, 1, 2>();
        RegisterSetOne<v_unlockid, 3, 4, 5>();
        RegisterSetOne<v_unlockid, 1, 9, 13, 14>();
        RegisterSetOne<v_unlockid, 2, 10, 12, 23>();
        RegisterHardOnly<6, 7, 8>();
        GameInstanceCode(kRoom, 3, false, &ExitTo<3, rm::rm_stage_ionBiomes>);
        GameInstanceCode(kRoom, 11, false, &ExitTo<11, rm::rm_stage_ionWind>);
        GameInstanceCode(kRoom, 17, false, &ExitTo<17, rm::rm_stage_sky>);
        GameInstanceCode(kRoom, 18, false, &OnlyFrom<18, rm::rm_stage_ionWind>);
        GameInstanceCode(kRoom, 19, false, &OnlyFrom<19, rm::rm_stage_sky>);
        GameInstanceCode(kRoom, 21, false, &Pickup<21, 4, 5>);
        GameInstanceCode(kRoom, 22, false, &Pickup<22, 11, 3>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{15, &Code15}, {16, &Code16}, {20, &Code20}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
