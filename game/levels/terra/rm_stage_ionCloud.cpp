// rm_stage_ionCloud: the Sky Plateau, an open plateau in the rain between the
// Sky Transit and Cloud Gate. The room code clears the darkness and lets it
// rain; the instance codes keep the arrival by the side the player comes
// from, give the exits their rooms, keep the hard-mode and normal-mode sets,
// drop one enemy for a normal-mode player who keeps dying and the level-up
// hint once past level 1, and set the lifts, jump fields, platforms, pick-ups,
// teleporters, the laser's level, the button and its doors, the notes, the
// hints, the experience station and the lamp's radius.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionCloud";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionCloud_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 128;
    return frame.ret();
}

// The arrival by Cloud Gate (code 14) and by every other way (code 0).
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionRun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionRun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// An enemy spared to a normal-mode player who has died more than three times.
UNIT(10) {
    FRAME(10);
    frame.line(1);
    if (Global(gv_hardmode).get() == CValue(0)) {
        frame.line(2);
        if (Global(gv_player_died).get() > CValue(3)) frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

UNIT(29) {
    FRAME(29);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_choose, 29, 30);
    frame.line(2);
    Var(self, v_myStrength) = frame.call(fn_choose, 1, 2);
    frame.line(3);
    Var(self, v_lid) = 7;
    return frame.ret();
}

UNIT(32) {
    FRAME(32);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 321);
    return frame.ret();
}

UNIT(39) {
    FRAME(39);
    frame.line(1);
    Var(self, v_moveDist) = 64;
    Var(self, v_moveDir) = -1;
    return frame.ret();
}

UNIT(41) {
    FRAME(41);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
    return frame.ret();
}

// The level-up hint goes once the player is past level 1.
UNIT(45) {
    FRAME(45);
    frame.line(1);
    Var(self, v_trigid) = 459;
    frame.line(2);
    if (Global(gv_player_level).get() > CValue(1)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The dash note is a normal-mode note; the filter runs before its text is set.
UNIT(57) {
    FRAME(57);
    frame.line(1);
    StageCode_HardModeFilter(frame, 0);
    frame.line(2);
    Var(self, v_noteText) = frame.call(fn_scr_text, 503);
    return frame.ret();
}

// Code 40 runs before the lamp's create event, which reads the radius.
RValue LampRadius(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(Units::Name<40, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 160;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 40, true, &LampRadius);
        Units::RegisterCodes({{0, &Code0}, {14, &Code14}, {10, &Code10}, {29, &Code29}, {32, &Code32}, {39, &Code39},
                              {41, &Code41}, {45, &Code45}, {57, &Code57}});
    }
};
const Registration g_registration;

}  // namespace
