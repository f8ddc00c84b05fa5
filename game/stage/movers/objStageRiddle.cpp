// objStageRiddle: a stone of the light riddle (1 to 16) or its plate (0).
// Hits toggle a stone between dark and lit; stone 1 judges the board against
// the target pattern and sets the riddle's flag, after which the stones show
// the solution and the plate fades in. Normal mode uses stones 9 to 12 only.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/riddle_target.h"

namespace {

// Runs a light puzzle over the shared array gv_iRiddle, where a stone's id is its index. Stones
// toggle their own v_iMode and copy it to the board every step, and stone 1 compares the board
// with the target. The flag named by v_unlockid ends play: from then on stones take their picture
// from the target instead of their mode.
constexpr int kStones = 16;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageRiddle_Create_0, self, other);
    frame.line(1);
    Var(self, v_myId) = 0;
    Var(self, v_unlockid) = 11;
    Var(self, v_iMode) = 0;
    Var(self, v_iActive) = 0;
    Var(self, v_iCooldown) = 30;
    Var(self, v_iCooldownReset) = 30;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_angle) = 0;
    frame.line(2);
    // Every instance replaces the board when created. Nothing is lost, because each stone writes
    // its mode back in Step. The extra entry lets ids 1 to 16 index directly.
    Global(gv_iRiddle) = frame.call(fn_array_create, kStones + 1, 0);
    frame.line(3);
    frame.call(fn_scrScanInit);
}

// The riddle's board entry of stone `id`, 0 past the board.
CValue Board(int id) {
    const CValue board = Global(gv_iRiddle).get();
    return board.isArray() && id < board.length() ? board[id] : CValue(0);
}

bool BoardSolved(bool hard) {
    const int first = hard ? 1 : 9;
    const int last = hard ? kStones : 12;
    for (int id = first; id <= last; ++id)
        if (Board(id) != CValue(riddle_target_value(id, hard))) return false;
    return true;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageRiddle_Step_0, self, other);
    const CValue id = Var(self, v_myId).get();
    const bool hard = Global(gv_hardmode).get() > CValue(0);
    const CValue unlockid = Var(self, v_unlockid).get();
    frame.line(1);
    if (Var(self, v_iActive).get() > CValue(0) && id != CValue(0)) frame.call(fn_scrScanStep);
    frame.line(2);
    const int n = id.toInt();
    // Being inactive hides a stone but does not stop its Step, so stone 1 still judges the board
    // in normal mode, where it is not drawn.
    Var(self, v_iActive) = hard || n == 0 || (n >= 9 && n <= 12) ? 1 : 0;
    frame.line(3);
    // Shots are not tested during the cooldown, so one shot resting on a stone does not flip it
    // every step. After a hit, 30 steps count down and the next one tests again.
    if (Var(self, v_iCooldown).get() > CValue(0)) {
        Var(self, v_iCooldown) -= 1;
    } else if (id != CValue(0) && Builtin(self, b_image_index).get() < CValue(2) &&
               frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::player_shot_parent).truth()) {
        frame.call(fn_scr_sfx, 11);
        Var(self, v_iMode) = CValue(1) - Var(self, v_iMode).get();
        Var(self, v_iCooldown) = Var(self, v_iCooldownReset).get();
    }
    frame.line(4);
    // The plate shows image 2 or 3 and so is left out of the turning.
    if (Builtin(self, b_image_index).get() < CValue(2)) {
        const double target = Builtin(self, b_image_index).get() != CValue(0) ? 90 : 0;
        Builtin(self, b_image_angle) = frame.call(fn_scrLerpWox, Builtin(self, b_image_angle).get(), target, 0.02, 1);
    }
    frame.line(5);
    if (id != CValue(0)) {
        if (door_flag(unlockid) != CValue(0)) {
            Builtin(self, b_image_index) = riddle_target_value(n, hard);
        } else {
            // The stone stores its mode before the check below, so stone 1 judges with its own
            // latest state.
            if (n >= 1 && n <= kStones) Global(gv_iRiddle)[n] = Var(self, v_iMode).get();
            Builtin(self, b_image_index) = Var(self, v_iMode).get();
            // Setting the flag closes this branch on later steps, so the sound plays once.
            if (n == 1 && BoardSolved(hard)) {
                frame.call(fn_scr_sfx, 36);
                door_flag_set(frame, unlockid, 1);
            }
        }
        return;
    }
    frame.line(6);
    Builtin(self, b_image_index) = hard ? 2 : 3;
    if (door_flag(unlockid) > CValue(0)) {
        // From 0, steps of 0.02 bring the plate to full alpha in about 50 steps.
        if (Builtin(self, b_image_alpha).get() < CValue(1)) Builtin(self, b_image_alpha) += 0.02;
    } else {
        Builtin(self, b_image_alpha) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageRiddle_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_iActive).get() > CValue(0)) {
        frame.call(fn_draw_self);
        frame.call(fn_scr_fx_hit);
    }
}

GameEvent g_create("objStageRiddle", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageRiddle", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objStageRiddle", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
