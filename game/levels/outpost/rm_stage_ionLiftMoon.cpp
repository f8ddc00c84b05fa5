// rm_stage_ionLiftMoon: the Orbit Lift, the cabin that rides between Moontrap
// and the Temple of Ai. The room code lightens the room a little, stops the rain
// and clears the ride flag on every entry; the instance codes keep the arrival
// by the end the player comes from, set the Temple station's door, the cabin's
// two lift locks, the exits, the ride lever and a hard-mode flyer.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/outpost/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionLiftMoon";
using Units = RoomUnits<kRoom>;
// The ride's flag, which the lever sets.
constexpr int32_t kRideFlag = 1;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionLiftMoon_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    door_flag_set(frame, kRideFlag, 0);
    return frame.ret();
}

// Codes 2 and 3: the cabin's lift locks, each with its end flag and the room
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

// The arrival from Moontrap (code 0) and from every other way (code 4).
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionTower)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionTower)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The Temple station's door, open while the cabin stands at that end.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

// The hard modes only: gone when hard mode and hardcore add up to 0.
UNIT(7) {
    FRAME(7);
    frame.line(1);
    if (Global(gv_hardmode).get() + Global(gv_hardcore).get() == CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The ride lever holds the player while it runs.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_unlockid) = kRideFlag;
    Var(self, v_reverse) = 0;
    Var(self, v_lockPlayer) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &LiftLock<2, 3, rm::rm_stage_ionTower>);
        GameInstanceCode(kRoom, 3, false, &LiftLock<3, 4, rm::rm_stage_ionFinale>);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {4, &Code4}, {7, &Code7}, {8, &Code8}});
    }
};
const Registration g_registration;

}  // namespace
