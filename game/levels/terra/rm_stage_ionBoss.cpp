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
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

GameVariable v_unlockid("unlockid");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_reverse("reverse");
GameVariable v_myid("myid");
GameVariable v_elements("elements");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_move("move");
GameVariable v_move_path("move_path");
GameVariable v_lid("lid");
GameVariable v_iBossAudio("iBossAudio");

constexpr char kRoom[] = "rm_stage_ionBoss";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionBoss_Create", self, other, argc, args);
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

// Levers: their link, pulled the ordinary way round.
template <int32_t Number, int32_t Link>
TEMPLATE_UNIT(Lever) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = Link;
    Var(self, v_reverse) = 0;
    return frame.ret();
}

// The four plates of the puzzle of link 3.
template <int32_t Number, int32_t Id>
TEMPLATE_UNIT(Plate) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Id;
    Var(self, v_unlockid) = 3;
    Var(self, v_elements) = 4;
    return frame.ret();
}

// The two blocks that follow the anchors' path, setting out right or left.
template <int32_t Number, int32_t Dir>
TEMPLATE_UNIT(PathBlock) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_dir) = Dir;
    Var(self, v_mo_dist_max) = 280;
    Var(self, v_move) = 1;
    Var(self, v_move_path) = 1;
    return frame.ret();
}

// The pick-ups of loot ids 4 to 7, all of item 7.
template <int32_t Number, int32_t Slot>
TEMPLATE_UNIT(Pickup) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Slot;
    Var(self, v_myid) = 7;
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
        GameInstanceCode(kRoom, 11, false, &Lever<11, 2>);
        GameInstanceCode(kRoom, 16, false, &Lever<16, 4>);
        GameInstanceCode(kRoom, 13, false, &Plate<13, 1>);
        GameInstanceCode(kRoom, 42, false, &Plate<42, 2>);
        GameInstanceCode(kRoom, 12, false, &Plate<12, 3>);
        GameInstanceCode(kRoom, 40, false, &Plate<40, 4>);
        GameInstanceCode(kRoom, 20, false, &PathBlock<20, 1>);
        GameInstanceCode(kRoom, 25, false, &PathBlock<25, -1>);
        GameInstanceCode(kRoom, 36, false, &Pickup<36, 4>);
        GameInstanceCode(kRoom, 37, false, &Pickup<37, 5>);
        GameInstanceCode(kRoom, 38, false, &Pickup<38, 6>);
        GameInstanceCode(kRoom, 39, false, &Pickup<39, 7>);
        GameInstanceCode(kRoom, 28, false, &Code28);
        GameInstanceCode(kRoom, 33, false, &Code33);
    }
};
const Registration g_registration;

}  // namespace
