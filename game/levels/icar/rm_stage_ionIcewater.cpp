// rm_stage_ionIcewater: Ice Water, the flooded hall between Castle Base and
// Ice Cliff. The room code sets a slight darkness and turns rain, snow and
// thunder off; the instance codes keep one arrival by the room the player
// comes from, give the two exits their rooms, link the switches and their
// doors, fill the chests (one drawn, one for a high karma), set the cycling
// lasers, the crates and the note.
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
GameVariable v_sBig("sBig");
GameVariable v_myid("myid");
GameVariable v_iKarma("iKarma");
GameVariable v_destination("destination");
GameVariable v_unlockid("unlockid");
GameVariable v_onOff("onOff");
GameVariable v_destroyable("destroyable");
GameVariable v_noteText("noteText");

constexpr char kRoom[] = "rm_stage_ionIcewater";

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
    ScriptFrame frame("tsk_Room_rm_stage_ionIcewater_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.2;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 0;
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

template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(ExitTo) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_lid) = 2;
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_lid) = 4;
    Var(self, v_myid) = 52;
    return frame.ret();
}

// The arrival from Castle Base or anywhere else: gone when the player comes from Ice Cliff.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_giant});
    return frame.ret();
}

// A big chest for a karma of 5 or more.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_lid) = 3;
    Var(self, v_sBig) = 1;
    Var(self, v_iKarma) = 5;
    return frame.ret();
}

UNIT(19) {
    FRAME(19);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 429);
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_giant});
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

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_unlockid, 1, 8, 9, 15>();
        RegisterSetOne<v_unlockid, 2, 3, 10>();
        RegisterSetOne<v_unlockid, 3, 18, 22>();
        RegisterSetOne<v_lid, 6, 6>();
        RegisterSetOne<v_lid, 5, 14>();
        RegisterSetOne<v_lid, 7, 23>();
        RegisterSetOne<v_onOff, 1, 11, 12, 13>();
        RegisterSetOne<v_destroyable, 1, 16, 17>();
        GameInstanceCode(kRoom, 2, false, &ExitTo<2, rm::rm_stage_castle>);
        GameInstanceCode(kRoom, 20, false, &ExitTo<20, rm::rm_stage_giant>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{0, &Code0}, {1, &Code1}, {4, &Code4}, {5, &Code5}, {7, &Code7}, {19, &Code19}, {21, &Code21}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
