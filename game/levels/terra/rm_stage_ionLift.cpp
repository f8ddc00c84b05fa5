// rm_stage_ionLift: the Sky Transit, the cabin that rides between the Ion Drain
// and the Sky Plateau. The room code darkens the room, stops the rain and
// clears the ride flag on every entry; the instance codes keep the arrival by
// the end the player comes from, set the sweeping lasers' drift, the ride
// lever, the Sky Plateau station's door, the cabin's two lift locks, the exits
// and a normal-mode orb.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionLift";
using Units = RoomUnits<kRoom>;
// The ride's flag, which the lever sets.
constexpr int32_t kRideFlag = 1;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionLift_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    door_flag_set(frame, kRideFlag, 0);
    return frame.ret();
}

// Codes 9 and 10: the cabin's lift locks, each with its end flag and the room
// from which an arriving player finds it open.
template <int32_t Number, int32_t LockId, int32_t EntryRoom>
TEMPLATE_UNIT(LiftLock) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_liftLockId) = LockId;
    Var(self, v_liftDoor) = 1;
    Var(self, v_liftStagePrev) = EntryRoom;
    return frame.ret();
}

// The arrival from the Sky Plateau (code 0) and from every other way (code 11).
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionCloud)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(11) {
    FRAME(11);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionCloud)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The ride lever holds the player while it runs.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_unlockid) = kRideFlag;
    Var(self, v_reverse) = 0;
    Var(self, v_lockPlayer) = 1;
    return frame.ret();
}

UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

// Normal difficulty only: gone when hard mode and hardcore add up above 0.
UNIT(14) {
    FRAME(14);
    frame.line(1);
    if (Global(gv_hardmode).get() + Global(gv_hardcore).get() > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 9, false, &LiftLock<9, 4, rm::rm_stage_ionCloud>);
        GameInstanceCode(kRoom, 10, false, &LiftLock<10, 3, rm::rm_stage_ionFall>);
        Units::RegisterCodes({{0, &Code0}, {7, &Code7}, {8, &Code8}, {11, &Code11}, {14, &Code14}});
    }
};
const Registration g_registration;

}  // namespace
