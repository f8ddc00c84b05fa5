// rm_stage_ionByron: the Byron Portal, where the World Gates lead onto BYRON. The
// room code dims the room and stops the rain; the instance codes keep one arrival
// by the room the player comes from, give the three exits their rooms, fill the
// chests, price the two stands, and link the timed plates to their catapult pads,
// the boss's doors to its flag, the key panel to its door and the hover blocks.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionByron";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionByron_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Code 1: the arrival from any other room (the World Gates among them).
UNIT(1) {
    FRAME(1);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionBypath, rm::rm_stage_ionClimb});
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_lid) = 1;
    Var(self, v_myid) = 32;
    Var(self, v_myStrength) = 1;
    return frame.ret();
}

// The strength of item 65 is drawn anew on every run.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_lid) = 2;
    frame.line(2);
    Var(self, v_myid) = 65;
    frame.line(3);
    Var(self, v_myStrength) = frame.call(fn_choose, 0, 1, 2);
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_lid) = 3;
    Var(self, v_myid) = 46;
    return frame.ret();
}

// Codes 10, 11, 13, 14 and 21: catapult pads standing still, swapped by their plate's flag.
template <int32_t Number, int32_t Unlock>
RValue StillPad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_unlockid) = Unlock;
    Var(self, v_moveDist) = 0;
    return frame.ret();
}

UNIT(17) {
    FRAME(17);
    frame.line(1);
    Var(self, v_myid) = 56;
    Var(self, v_lid) = 5;
    return frame.ret();
}

UNIT(25) {
    FRAME(25);
    frame.line(1);
    Var(self, v_iFall) = 1;
    return frame.ret();
}

UNIT(26) {
    FRAME(26);
    frame.line(1);
    Var(self, v_lid) = 7;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

UNIT(31) {
    FRAME(31);
    frame.line(1);
    Var(self, v_keyReq) = 2;
    Var(self, v_unlockid) = 4;
    return frame.ret();
}

UNIT(34) {
    FRAME(34);
    frame.line(1);
    Var(self, v_lid) = 8;
    Var(self, v_iKarma) = -4;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

template <int32_t Unlock, int32_t... Numbers>
void RegisterLinked() {
    (GameInstanceCode(kRoom, Numbers, false, &Units::SetOne<Numbers, v_unlockid, Unlock>), ...);
}

template <int32_t Unlock, int32_t... Numbers>
void RegisterStillPads() {
    (GameInstanceCode(kRoom, Numbers, false, &StillPad<Numbers, Unlock>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterStillPads<1, 10, 11, 14, 21>();
        RegisterStillPads<2, 13>();
        RegisterLinked<3, 15, 16, 19, 20, 27, 28>();
        RegisterLinked<4, 32>();
        RegisterLinked<5, 29>();
        Units::RegisterCodes({{1, &Code1}, {5, &Code5}, {6, &Code6}, {7, &Code7}, {17, &Code17}, {25, &Code25},
                              {26, &Code26}, {31, &Code31}, {34, &Code34}});
    }
};
const Registration g_registration;

}  // namespace
