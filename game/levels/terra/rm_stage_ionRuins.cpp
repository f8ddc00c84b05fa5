// rm_stage_ionRuins: the Constructor, a ruined assembly hall between Kruger Lab
// and Ion Station. The room code darkens the room and stops rain, snow and
// thunder; the instance codes give the two exits their rooms, keep the arrival
// by the room the player comes from, remove the lever's barrier once it has
// been pulled, and set the explosive crates, the crate spawner, the links, the
// hacking terminal, the mini teleporters, the still catapult pads and the
// pick-ups.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionRuins";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionRuins_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    Global(gv_thunder) = 0;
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
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue stage = unlock[Global(gv_stage_id).get().toInt()];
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

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {5, &Code5}, {12, &Code12}, {25, &Code25}});
    }
};
const Registration g_registration;

}  // namespace
