// The creation code of the lift locks of the moon's transit room: each lock
// block becomes a lift lock with its own flag and the room from which an
// arriving player finds it open.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_liftDoor("liftDoor");
GameVariable v_liftLockId("liftLockId");
GameVariable v_liftStagePrev("liftStagePrev");

template <int32_t LockId, int32_t EntryRoom>
void SetLock(const char* name, ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame(name, self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_liftDoor) = 1;
    frame.line(2);
    Var(self, v_liftLockId) = LockId;
    frame.line(3);
    Var(self, v_liftStagePrev) = EntryRoom;
}

RValue* MoonLock1(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    SetLock<3, rm::rm_stage_ionTower>("tsk_RoomCC_rm_stage_ionLiftMoon_2611_Create", self, other, result, argc, argv);
    return result;
}
RValue* MoonLock2(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    SetLock<4, rm::rm_stage_ionFinale>("tsk_RoomCC_rm_stage_ionLiftMoon_2612_Create", self, other, result, argc,
                                       argv);
    return result;
}

GameInstanceCode g_moon1("rm_stage_ionLiftMoon", 2611, false, &MoonLock1);
GameInstanceCode g_moon2("rm_stage_ionLiftMoon", 2612, false, &MoonLock2);

}  // namespace
