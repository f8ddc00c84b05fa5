// The creation code of the switch-fired guns placed in the tank boss's room:
// each gun is armed by its own unlock slot of the stage (3861 on).
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_unlockid("unlockid");

template <int32_t Slot>
RValue* GunCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_RoomCC_rm_stage_emperor_gun_Create", self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_unlockid) = Slot;
    return frame.ret();
}

// The left gun answers slot 6 of the stage, the right one slot 7.
const GameInstanceCode g_left("rm_stage_emperor", 3861, false, &GunCreate<6>);
const GameInstanceCode g_right("rm_stage_emperor", 3862, false, &GunCreate<7>);

}  // namespace
