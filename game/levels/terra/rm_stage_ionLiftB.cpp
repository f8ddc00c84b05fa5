// rm_stage_ionLiftB: the Cryo Vent, a tall vent under Northbridge that drops to
// a cryo chamber. The room code darkens the room and stops the rain; the
// instance codes give the exit its room and set the mini teleporters' targets,
// the catapult pad's track, the lever and the lift it starts, the item spawner
// and the pick-ups, the two big chests sharing one pick-up number.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/script_names.h"

namespace {

GameVariable v_destination("destination");
GameVariable v_lid("lid");
GameVariable v_unlockid("unlockid");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_move("move");
GameVariable v_blockType("blockType");
GameVariable v_myid("myid");
GameVariable v_haveCheck("haveCheck");
GameVariable v_sBig("sBig");

constexpr char kRoom[] = "rm_stage_ionLiftB";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionLiftB_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 12 and 15: the two big chests, both under pick-up number 7.
template <int32_t Number>
TEMPLATE_UNIT(BigChest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = 7;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionShortcut;
    return frame.ret();
}

UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_mo_dist_max) = 128;
    Var(self, v_move) = 2;
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

UNIT(11) {
    FRAME(11);
    frame.line(1);
    Var(self, v_blockType) = obj::o_item;
    Var(self, v_myid) = 53;
    Var(self, v_haveCheck) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 12, false, &BigChest<12>);
        GameInstanceCode(kRoom, 15, false, &BigChest<15>);
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 8, false, &Code8);
        GameInstanceCode(kRoom, 11, false, &Code11);
    }
};
const Registration g_registration;

}  // namespace
