// rm_stage_ionBiomes: the World Gates. EX3's escort ends when the planetary
// gate opens, which is unlock flag 4 of the stage.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_unlockid("unlockid");

constexpr int32_t kGateFlag = 4;

RValue* Ex3(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_RoomCC_rm_stage_ionBiomes_3886_Create", self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_unlockid) = kGateFlag;
    return frame.ret();
}

GameInstanceCode g_ex3("rm_stage_ionBiomes", 3886, false, &Ex3);

}  // namespace
