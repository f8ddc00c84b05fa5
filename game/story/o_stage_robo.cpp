// o_stage_robo: a dormant robot of a stage. Touched with up or sprint held it
// wakes, unfolds and speaks its first text; 60 steps after the waking it sets
// unlock flag 2 of the stage. Stepping off folds it; woken again it unfolds,
// speaks its second text and stays unfolded for the rest of the visit.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_stage_flags.h"

namespace {

// Drives a robot with two state variables: v_activate for the folding and v_allSaid for the
// speech. Step reads the player's touch, advances the folding by moving v_imx, lets the speech
// follow, counts towards the unlock and finally turns v_imx into the sprite frame. Draw only reads
// the speech state, to decide whether the talk button shows. The speech state also steers the
// folding, since stepping off folds the robot only while v_allSaid is kFirstSaid.
constexpr double kFolded = 22, kUnfolded = 14, kFoldStep = 0.1;
constexpr int32_t kSpeaker = 6;
constexpr int32_t kFirstText = 94, kSecondText = 95;
constexpr int32_t kUnlockFlag = 2;
constexpr int32_t kUnlockWait = 60;
// Folding states.
constexpr int32_t kAsleep = 0, kUnfolding = 1, kAwake = 2, kFolding = 3;
// Speech states.
constexpr int32_t kSilent = 0, kFirstSaid = 1, kFoldedAfterFirst = 2, kSecondSaid = 3;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_robo_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 20;
    frame.line(2);
    Var(self, v_tellNow) = 0;
    Var(self, v_activate) = kAsleep;
    Var(self, v_allSaid) = kSilent;
    Var(self, v_imx) = 0;
    Var(self, v_showBut) = 1;
    Var(self, v_unlockWait) = kUnlockWait;
    Var(self, v_talkButton) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(),
                                         Builtin(self, b_y).get() - CValue(64), 200, obj::o_stage_showbutton);
    // Both texts are looked up once here; Step speaks the stored values.
    Var(self, v_myText) = frame.call(fn_scr_text, kFirstText);
    Var(self, v_myText2) = frame.call(fn_scr_text, kSecondText);
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    frame.line(3);
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_robo_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        // Either key makes the sum positive. Only a sleeping robot reacts, so a press while it is
        // still folding does nothing until it has folded completely.
        if (Global(gv_move_up).get() + Global(gv_move_sprint).get() > CValue(0) &&
            Var(self, v_activate).get() == CValue(kAsleep)) {
            frame.call(fn_scr_sfx, snd::snd_91);
            Var(self, v_activate) = kUnfolding;
            Var(self, v_tellNow) = 1;
        }
    } else if (Var(self, v_activate).get() == CValue(kAwake) && Var(self, v_allSaid).get() == CValue(kFirstSaid)) {
        // Leaving during the unfolding does not turn it round: the robot reaches kAwake first and
        // folds from the next step on. After the second text v_allSaid is kSecondSaid, so this
        // branch no longer applies.
        Var(self, v_activate) = kFolding;
    }
    frame.line(3);
    // Read after the touch handling, so a waking starts to unfold in the same step. Changes made
    // inside the branches below take effect in the next step.
    const CValue activate = Var(self, v_activate).get();
    if (activate == CValue(kAsleep)) {
        Var(self, v_imx) = kFolded;
    } else if (activate == CValue(kUnfolding)) {
        // From 22 down to 14 by 0.1 takes about 80 steps. The else branch then sets the exact end
        // value, which removes the rounding error of the repeated subtraction.
        if (Var(self, v_imx).get() > CValue(kUnfolded)) {
            Var(self, v_imx) -= kFoldStep;
        } else {
            Var(self, v_imx) = kUnfolded;
            Var(self, v_activate) = kAwake;
        }
    } else if (activate == CValue(kAwake)) {
        Var(self, v_imx) = kUnfolded;
        // The second text waits until the robot is fully unfolded, unlike the first, which is
        // spoken in the step of the waking.
        if (Var(self, v_allSaid).get() == CValue(kFoldedAfterFirst)) {
            frame.call(fn_scr_dialog, Var(self, v_myText2).get(), kSpeaker);
            Var(self, v_allSaid) = kSecondSaid;
        }
        if (Var(self, v_allSaid).get() == CValue(kSilent)) {
            frame.call(fn_scr_dialog, Var(self, v_myText).get(), kSpeaker);
            Var(self, v_allSaid) = kFirstSaid;
        }
    } else if (activate == CValue(kFolding)) {
        if (Var(self, v_imx).get() < CValue(kFolded)) {
            Var(self, v_imx) += kFoldStep;
        } else {
            Var(self, v_imx) = kFolded;
            // Marks that the first text is over and the robot has folded, which is what selects
            // the second text at the next waking.
            Var(self, v_allSaid) = kFoldedAfterFirst;
            Var(self, v_activate) = kAsleep;
        }
    }
    frame.line(4);
    // v_tellNow lets the first text start while the robot is still unfolding. It stays 1
    // afterwards, so it is v_allSaid that keeps the text from being repeated.
    if ((Var(self, v_activate).get() == CValue(kAwake) || Var(self, v_tellNow).get() == CValue(1)) &&
        Var(self, v_allSaid).get() == CValue(kSilent)) {
        frame.call(fn_scr_dialog, Var(self, v_myText).get(), kSpeaker);
        Var(self, v_allSaid) = kFirstSaid;
    }
    frame.line(5);
    // The wait runs only in kFirstSaid. It starts in the waking step and is used up after 60
    // steps, while the unfolding takes about 80, so the flag is set before the robot can begin to
    // fold.
    if (Var(self, v_allSaid).get() == CValue(kFirstSaid)) {
        if (Var(self, v_unlockWait).get() > CValue(0)) {
            Var(self, v_unlockWait) -= 1;
        } else if (NpcStageFlag(v_stage_unlock, v_stage_id, kUnlockFlag) == CValue(0)) {
            NpcSetStageFlag(v_stage_unlock, v_stage_id, kUnlockFlag, 1);
            frame.call(fn_scr_sfx, snd::snd_36);
        }
    }
    frame.line(6);
    // v_imx moves in tenths, so the frame changes about every ten steps: 18.6 shows frame 19.
    Builtin(self, b_image_index) = frame.call(fn_round, Var(self, v_imx).get());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_robo_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(2);
    const CValue dialog = Global(gv_dialog).get();
    const bool noLine = dialog.isString() && dialog.text()[0] == '\0';
    // The button is offered only before the first text and while no dialog line is open.
    Var(self, v_showBut) = Var(self, v_allSaid).get() == CValue(kSilent) && noLine ? 1 : 0;
    frame.line(3);
    frame.call(fn_scrDialogButton, 0, 64);
}

GameEvent g_create("o_stage_robo", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_robo", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_stage_robo", EVENT_DRAW, 0, &Draw);

}  // namespace
