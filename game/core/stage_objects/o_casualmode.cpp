// o_casualmode: a difficulty switch the player uses by standing on it and
// pressing up. By its room it sets global.casual (any room), global.noob
// (room 56) or toggles global.hardcore (room 55, at most once a second).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/stage_objects/folder_names.h"

namespace {

// Each Step first picks the flag and the kind of switch from the room, then tests for use, writes
// the flag and last chooses the sprite. The instance's v_myid is the value the flag is compared
// with, and Create's v_ystart and v_waitCd limit when it can be used. The sprite is chosen from
// the flag as read at the start, so a change shows one step later.
GameVariable v_ystart("createY");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_casualmode_Create_0, self, other);
    frame.line(1);
    Var(self, v_myid) = 0;
    // The wait also runs from creation: at a room speed of 60 the switch first works in its 60th
    // step.
    Var(self, v_waitCd) = Builtin(self, b_room_speed).get();
    Builtin(self, b_image_speed) = 0.3;
    Var(self, v_textId)[1] = frame.call(fn_scr_text, 247);
    Var(self, v_textId)[0] = frame.call(fn_scr_text, 246);
    Var(self, v_ystart) = Builtin(self, b_y).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_casualmode_Step_0, self, other);
    frame.line(1);
    CValue flag = Global(gv_casual).get();
    int kind = 0;
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_starthide)) {
        kind = 1;
        flag = Global(gv_noob).get();
    }
    if (room == CValue(rm::rm_stage_cavehide)) {
        kind = 2;
        flag = Global(gv_hardcore).get();
    }
    frame.line(2);
    if (Var(self, v_waitCd).get() > CValue(0)) Var(self, v_waitCd) -= 1;
    frame.line(3);
    const CValue myid = Var(self, v_myid).get();
    // Kind 0 works while the flag equals v_myid and then writes 1 - v_myid; kind 1 works while
    // they differ and then writes v_myid. Either write makes this test fail, so holding up does
    // not repeat it. Kind 2 always passes, which is why it alone restarts the wait.
    const bool allowed = kind == 0 ? flag == myid : kind == 1 ? flag != myid : true;
    // An instance that has moved off its creation height cannot be used.
    if (Builtin(self, b_y).get() == Var(self, v_ystart).get() && Var(self, v_waitCd).get() < CValue(1) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() &&
        Global(gv_move_up).get() > CValue(0) && allowed) {
        frame.line(4);
        frame.call(fn_scr_sfx, myid == CValue(0) ? snd::snd_113 : snd::snd_127);
        frame.line(5);
        if (kind == 0) frame.call(fn_scr_popup, Var(self, v_textId).get()[myid.toInt()], 16776960);
        frame.line(6);
        if (kind == 2) {
            Global(gv_hardcore) = CValue(1) - Global(gv_hardcore).get();
            Var(self, v_waitCd) = Builtin(self, b_room_speed).get();
        }
        frame.line(7);
        if (kind == 1) Global(gv_noob) = myid;
        frame.line(8);
        if (kind == 0) Global(gv_casual) = CValue(1) - myid;
    }
    frame.line(9);
    const bool differs = myid != flag;
    // True for kind 0 when flag and v_myid are equal, and for the others when they differ. With
    // v_myid 0 and a flag of 1, kind 0 gives false and kinds 1 and 2 give true.
    const bool showsReady = differs ? kind != 0 : kind == 0;
    Builtin(self, b_sprite_index) = showsReady ? spr::boss_terminal_used : spr::boss_terminal_unused;
}

GameEvent g_create("o_casualmode", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_casualmode", EVENT_STEP, 0, &Step);

}  // namespace
