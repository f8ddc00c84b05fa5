// The creation code of the Drone Tunnel's first switch and the laser barrier
// it opens: both take flag 1 of the stage.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_unlockid("unlockid");

RValue* Switch(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_RoomCC_rm_stage_ionLadders_2901_Create", self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

RValue* Barrier(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_RoomCC_rm_stage_ionLadders_2902_Create", self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

GameInstanceCode g_switch("rm_stage_ionLadders", 2901, false, &Switch);
GameInstanceCode g_barrier("rm_stage_ionLadders", 2902, false, &Barrier);

}  // namespace
