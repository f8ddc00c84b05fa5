// rm_stage_ionRuins: the Constructor, a ruined assembly hall between Kruger Lab
// and Ion Station. The room code darkens the room and stops rain, snow and
// thunder; the instance codes give the two exits their rooms, keep the arrival
// by the room the player comes from, remove the lever's barrier once it has
// been pulled, and set the explosive crates, the crate spawner, the links, the
// hacking terminal, the mini teleporters, the still catapult pads and the
// pick-ups.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");
GameVariable v_snow("snow");
GameVariable v_thunder("thunder");
GameVariable v_stage_unlock("stage_unlock");
GameVariable v_stage_id("stage_id");

GameVariable v_isExplosive("isExplosive");
GameVariable v_destination("destination");
GameVariable v_blockAddon("blockAddon");
GameVariable v_unlockid("unlockid");
GameVariable v_lid("lid");
GameVariable v_gameType("gameType");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_moveIt("moveIt");
GameVariable v_myStrength("myStrength");
GameVariable v_myid("myid");

constexpr char kRoom[] = "rm_stage_ionRuins";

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
    ScriptFrame frame("tsk_Room_rm_stage_ionRuins_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.4;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 0;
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

// Codes 15 and 16: mini teleporters and their target points.
template <int32_t Number, int32_t X, int32_t Y>
TEMPLATE_UNIT(Teleporter) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_tarx) = X;
    Var(self, v_tary) = Y;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionCharger)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionCharger)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The barrier of the lever's link: gone on every entry once the lever is pulled.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    frame.line(2);
    const CValue unlock = Global(v_stage_unlock).get();
    const CValue stage = unlock[Global(v_stage_id).get().toInt()];
    if (stage[Var(self, v_unlockid).get().toInt()] > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(12) {
    FRAME(12);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_gameType) = 1;
    return frame.ret();
}

UNIT(25) {
    FRAME(25);
    frame.line(1);
    Var(self, v_myStrength) = 2;
    Var(self, v_myid) = 27;
    Var(self, v_lid) = 7;
    return frame.ret();
}

#undef UNIT
#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSetOne<v_isExplosive, 1, 2, 13, 14>();
        RegisterSetOne<v_blockAddon, 1, 4>();
        RegisterSetOne<v_unlockid, 1, 6>();
        RegisterSetOne<v_unlockid, 2, 7, 20>();
        RegisterSetOne<v_unlockid, 3, 26>();
        RegisterSetOne<v_lid, 1, 8>();
        RegisterSetOne<v_lid, 2, 9>();
        RegisterSetOne<v_lid, 3, 11>();
        RegisterSetOne<v_lid, 4, 17>();
        RegisterSetOne<v_lid, 5, 18>();
        RegisterSetOne<v_lid, 6, 19>();
        RegisterSetOne<v_moveIt, 0, 21, 22, 23, 24>();
        GameInstanceCode(kRoom, 3, false, &ExitTo<3, rm::rm_stage_ionLab>);
        GameInstanceCode(kRoom, 10, false, &ExitTo<10, rm::rm_stage_ionCharger>);
        GameInstanceCode(kRoom, 15, false, &Teleporter<15, 2000, 150>);
        GameInstanceCode(kRoom, 16, false, &Teleporter<16, 1600, 400>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {
            {0, &Code0}, {1, &Code1}, {5, &Code5}, {12, &Code12}, {25, &Code25},
        };
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
