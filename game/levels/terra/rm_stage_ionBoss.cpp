// rm_stage_ionBoss: the Cargo Lift, a freight shaft under the Ion Station with
// the eye guardian at its foot. The room code darkens the room; the instance
// codes give the way back up its room, and set the guardian's and the boss
// music's link, the mini teleporters and their targets, the levers and doors,
// the plate puzzle, the one-way platforms, the path blocks and their anchors,
// the orbs, the path of the circling enemy, the falling ladder piece and the
// pick-ups.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBoss";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBoss_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    return frame.ret();
}

// Mini teleporters: a link (0: none) and the target point.
template <int32_t Number, int32_t Link, int32_t X, int32_t Y>
TEMPLATE_UNIT(Teleporter) {
    FRAME(Number);
    frame.line(1);
    if (Link > 0) Var(self, v_unlockid) = Link;
    Var(self, v_tarx) = X;
    Var(self, v_tary) = Y;
    return frame.ret();
}

// Code 33: the boss music that goes with the guardian's link.
TEMPLATE_UNIT(Code33) {
    FRAME(33);
    frame.line(1);
    Var(self, v_iBossAudio) = snd::snd_195;
    Var(self, v_unlockid) = 5;
    return frame.ret();
}

// Code 28: the enemy circles an 80 by 32 outline with cut corners, starting
// at its own place.
TEMPLATE_UNIT(Code28) {
    FRAME(28);
    frame.line(1);
    StageCode_PathPoints(frame, {{64, 0}, {72, 8}, {72, 24}, {64, 32}, {0, 32}, {-8, 24}, {-8, 8}, {0, 0}});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Teleporter<2, 1, 980, 180>);
        GameInstanceCode(kRoom, 10, false, &Teleporter<10, 0, 980, 380>);
        GameInstanceCode(kRoom, 15, false, &Teleporter<15, 1, 1350, 750>);
        GameInstanceCode(kRoom, 19, false, &Teleporter<19, 0, 1400, 300>);
        GameInstanceCode(kRoom, 26, false, &Teleporter<26, 0, 1560, 900>);
        GameInstanceCode(kRoom, 41, false, &Teleporter<41, 0, 711, 240>);
        GameInstanceCode(kRoom, 28, false, &Code28);
        GameInstanceCode(kRoom, 33, false, &Code33);
    }
};
const Registration g_registration;

}  // namespace
