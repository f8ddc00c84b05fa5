// scr_ui_dialog(): the dialogue box, run once per frame from the controller's
// Draw GUI event with the controller as self. It slides in with the speaker's
// portrait and codename, types the line out with a blip, opens the answer
// area of the current node, hands the chosen answer to the reply memory and
// the reactions, types the reaction's line, and at the end slides out and
// resets the dialogue so that a waiting request follows.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Runs the dialogue as a small state machine whose state lies in globals and in variables of the
// calling instance. A frame draws the box with the text typed so far, handles the answer area,
// then advances the typing, the input and the timers, and moves the box last. showDialog opens the
// answer area and diaend starts the slide-out; Advance and PickAnswer set them, Timers and Slide
// act on them. Since drawing comes before the updates, most changes become visible one frame
// later.
constexpr double kWhite = 16777215;
// Horizontal anchor of the box's contents: the portrait and codename start at 35 - 17 = 18, the
// line and the answers at 35 + 22 = 57.
constexpr double kLeft = 35;
// Speaker id 16, the M4X row of kSpeakers, which types with a sound of its own.
constexpr int32_t kSpeakerDrone = 16;

struct Speaker {
    int32_t portrait;
    const char* codename;
};

// The index is the speaker id. The 19 rows match the loop limit of 18 in SpeakerOf, so a new row
// needs that limit raised.
const Speaker kSpeakers[] = {
    {spr::portrait_duv_drone, "DUV"},  {spr::portrait_han_gard, "H4N"},   {spr::portrait_rota, "R0T4"},  {spr::portrait_han_gard, "G4RD"},
    {spr::portrait_suspicious_clone, "G4S"},  {spr::drone_portrait, "M4RV"},  {spr::portrait_faceless, "UNKNOWN"}, {spr::portrait_clone, "EX3"},
    {spr::portrait_neuro, "D0C"},  {spr::portrait_organic_lifeform, "???"},   {spr::portrait_dev, "D3V"},   {spr::portrait_tower_guardian, "DUM0N"},
    {spr::portrait_pray, "DR0N3"}, {spr::portrait_scar, "SC4R"}, {spr::portrait_byronian, "T4R0"},  {spr::portrait_amm, "W1C4"},
    {spr::portrait_max, "M4X"},  {spr::portrait_neuro, "N3UR4"}, {spr::drone_portrait, "TR1P"},
};
// Used for any character value that equals none of the ids 0 to 18.
const Speaker kDefaultSpeaker = {spr::portrait_faceless, "Duv"};

// Sounds during which the typing blip keeps quiet.
const int32_t kQuietSounds[] = {snd::snd_102, snd::snd_227, snd::snd_246, snd::snd_239, snd::snd_228,
                                snd::snd_254, snd::snd_220, snd::snd_28,  snd::snd_255};

// The speaker's portrait and codename; speaker 9 is named once Lyzz is understood.
Speaker SpeakerOf(ScriptFrame& frame, const CValue& character) {
    for (int32_t id = 0; id <= 18; ++id) {
        if (character != CValue(id)) continue;
        // A copy, so the changed codename below does not touch the shared table.
        Speaker speaker = kSpeakers[id];
        if (id == 9 && frame.call(fn_scrGetLanguage, 4) > CValue(0)) speaker.codename = "Xzar";
        return speaker;
    }
    return kDefaultSpeaker;
}

// A value that is not a string does not count as empty.
bool IsEmpty(const CValue& text) { return text.isString() && text.text()[0] == '\0'; }

// Step 6.1: the pick of an answer once the area is fully open.
void PickAnswer(ScriptFrame& frame, ZMObjectBase* self) {
    // -1 stands for no mouse pick; any other result counts as a confirmation below.
    CValue mouse = -1;
    if (Global(gv_move_press_mouse).get() > CValue(0)) {
        mouse = frame.call(fn_scrControlConvMouse, Var(self, v_answerOptions).get() - CValue(1));
        frame.call(fn_scr_debug_message, CValue("DIALOG MOUSE PICK: ") + frame.call(fn_string, mouse));
    }
    // Backing out works only outside a conversation node. It selects the entry at index 2 and
    // starts the slide-out, and on its own it records no reply.
    if (Global(gv_move_back).get() > CValue(0) && Global(gv_conversation).get() == CValue(0)) {
        frame.call(fn_scr_sfx, snd::snd_1);
        Global(gv_rido) = 2;
        Var(self, v_diaend) = 1;
    }
    if (!(Global(gv_move_press_nomo).get() > CValue(0) || mouse != CValue(-1))) return;
    // The answer comes from rido, which AnswerArea has just clamped; the mouse result serves here
    // only as a trigger.
    const CValue reply = Var(self, v_ansAr).get()[Global(gv_rido).get().toInt()];
    frame.call(fn_scr_debug_message, CValue("DIALOG REPLY: ") + frame.call(fn_string, reply));
    frame.call(fn_scrDialogReplySet, reply);
    Global(gv_stage_flash) = 0.1;
    frame.call(fn_scr_sfx, snd::snd_1);
    // The line must be cleared before the next one is requested: scr_dialog shows a line at once
    // only when this is empty and would otherwise put it in the waiting slot.
    Global(gv_dialog) = "";
    Global(gv_conversation) = frame.call(fn_scrDialogReact, reply);
    frame.call(fn_scr_debug_message,
               CValue("DIALOG NEXT NODE: ") + frame.call(fn_string, Global(gv_conversation).get()));
    // Node 0 requests no further line here. Any other node number is also the text number of the
    // next line, spoken by the same character.
    if (Global(gv_conversation).get() != CValue(0))
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, Global(gv_conversation).get()), Global(gv_character).get());
    // Prepares the box for the new line: the answer area begins to shrink, typing restarts at the
    // first letter, and answerSet of 0 makes AnswerArea call scrDialogInit again. The wait of 30
    // keeps a quick press from skipping the new line.
    Var(self, v_showDialog) = 0;
    Var(self, v_answerAlpha) = 0;
    Var(self, v_typolett) = frame.call(fn_string_length, Global(gv_dialog).get());
    Var(self, v_typopos) = 0;
    Var(self, v_typotext) = "";
    Var(self, v_diaend) = 0;
    Var(self, v_waitoSkip) = 30;
    Var(self, v_answerSet) = 0;
}

// Step 6: the answer area beneath the line.
void AnswerArea(ScriptFrame& frame, ZMObjectBase* self, const CValue& base) {
    if (Var(self, v_answerSet).get() == CValue(0)) {
        frame.call(fn_scrDialogInit);
    } else {
        const CValue last = Var(self, v_answerOptions).get() - CValue(1);
        CValue rido = Global(gv_rido).get();
        // The upper limit comes first so that an empty list ends at 0: with no options last is -1,
        // rido becomes -1 and then 0. The test below then fails, as 0 is not less than 0, and no
        // answer can be picked.
        if (rido > last) rido = last;
        if (rido < CValue(0)) rido = 0;
        Global(gv_rido) = rido;
        // Input is accepted only at full height, so a press that opened the area cannot also
        // choose an answer.
        if (Var(self, v_answerHeight).get() >= Var(self, v_answerHeightMax).get() &&
            Global(gv_rido).get() < Var(self, v_answerOptions).get())
            PickAnswer(frame, self);
    }
    const CValue alpha = Var(self, v_answerAlpha).get();
    // The selected index doubles as the sprite frame, so the picture follows the selection.
    frame.call(fn_draw_sprite_ext, Var(self, v_answerSprite).get(), Global(gv_rido).get(),
               CValue(kLeft) + Global(gv_setview_w).get() / CValue(2) - CValue(32), base + CValue(2), 1, 1, 0, kWhite,
               alpha);
    const CValue texts = Var(self, v_ansTx).get();
    const CValue colours = Var(self, v_repCo).get();
    const CValue options = Var(self, v_answerOptions).get();
    for (int32_t i = 0; i <= 2; ++i) {
        const CValue text = texts[i];
        if (IsEmpty(text)) continue;
        // Shorter lists are pushed down to end on the same row. Three options stand at 8, 21 and
        // 34 below base; with two, the first two texts stand at 21 and 34.
        const CValue y = base + CValue(8 + 13 * i) + CValue(13) * (CValue(3) - options);
        frame.call(fn_draw_text_pixel, text, kLeft + 22, y, 0.25, 0.25, colours[i], alpha, 1, 2);
    }
    if (Global(gv_mouseactive).get() > CValue(0))
        frame.call(fn_draw_sprite, spr::dialogue_mouse_cursor, 0, Global(gv_mousex).get() - Global(gv_view_x).get(),
                   Global(gv_mousey).get() - Global(gv_view_y).get());
}

// Steps 8 and 9: the typewriter and its blip.
void Typewriter(ScriptFrame& frame, ZMObjectBase* self) {
    // Read afresh, because PickAnswer may have replaced the line earlier in this frame.
    const CValue dialog = Global(gv_dialog).get();
    // In the default rounding mode halves go to the even number, so 2.5 shows two letters and 3.5
    // shows four.
    const double shown = std::nearbyint(Var(self, v_typopos).get().real());
    Var(self, v_typotext) = frame.call(fn_string_copy, dialog, 1, shown);
    if (Var(self, v_typopos).get() < Var(self, v_typolett).get()) {
        // Half a letter per frame, or a whole one while move_sprint is 1.
        Var(self, v_typopos) += CValue(0.5) + CValue(0.5) * Global(gv_move_sprint).get();
    } else {
        Var(self, v_typotext) = dialog;
    }
    const double at = std::floor(Var(self, v_typopos).get().real());
    // Sounds once per whole letter: going from 3 to 3.5 is silent, and reaching 4 plays the next
    // blip.
    if (std::floor(Var(self, v_typoset).get().real()) != at) {
        if (Global(gv_character).get() == CValue(kSpeakerDrone)) {
            frame.call(fn_scr_sfx, snd::snd_175);
        } else {
            bool quiet = false;
            for (int32_t sound : kQuietSounds) {
                if (frame.call(fn_audio_is_playing, sound).truth()) {
                    quiet = true;
                    break;
                }
            }
            if (!quiet) frame.call(fn_scr_sfx, snd::typing_blip);
        }
        // Stored even when the blip was held back, so a letter is not sounded later.
        Var(self, v_typoset) = at;
    }
}

// Step 10: a press completes the line, or opens the answers or closes the box.
void Advance(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue presses =
        Global(gv_move_press).get() + Global(gv_move_jump_press).get() + Global(gv_move_press_mouse).get();
    // Presses are ignored until the wait reaches 0, which protects a new line from a press meant
    // for the last one.
    if (!(presses > CValue(0)) || Var(self, v_waitoSkip).get() != CValue(0)) return;
    const CValue dialog = Global(gv_dialog).get();
    if (Var(self, v_typotext).get() == dialog || Var(self, v_typopos).get() >= Var(self, v_typolett).get()) {
        frame.call(fn_scr_sfx, snd::snd_1);
        // Fewer than two options causes the answers to be set up again before the box moves on.
        if (Var(self, v_answerOptions).get() < CValue(2)) {
            frame.call(fn_scr_debug_message, "DIALOG ANSWERS REBUILT");
            frame.call(fn_scrDialogInit);
        }
        // Without a conversation node there is nothing to answer and the box closes; otherwise the
        // answer area opens.
        if (Global(gv_conversation).get() == CValue(0)) {
            Var(self, v_diaend) = 1;
        } else {
            Var(self, v_showDialog) = 1;
        }
    } else {
        Var(self, v_typotext) = dialog;
        // Moving the position to the end makes Typewriter treat the line as finished, so the next
        // press goes on instead.
        Var(self, v_typopos) = Var(self, v_typolett).get();
    }
    frame.call(fn_scr_controls_move_reset);
}

// Step 11: the skip wait and the answer area's height and alpha.
void Timers(ZMObjectBase* self) {
    if (Var(self, v_waitoSkip).get() > CValue(0)) Var(self, v_waitoSkip) -= 1;
    if (Var(self, v_showDialog).get() > CValue(0)) {
        // The height may pass an odd maximum by one, which is why PickAnswer's condition tests for
        // at least the maximum. Opacity takes about 50 frames to build up and about 20 to fade.
        if (Var(self, v_answerHeight).get() < Var(self, v_answerHeightMax).get()) Var(self, v_answerHeight) += 2;
        if (Var(self, v_answerAlpha).get() < CValue(1)) Var(self, v_answerAlpha) += 0.02;
    } else {
        if (Var(self, v_answerHeight).get() > CValue(0)) Var(self, v_answerHeight) -= 2;
        if (Var(self, v_answerAlpha).get() > CValue(0)) Var(self, v_answerAlpha) -= 0.05;
    }
}

// Step 12: the slide in and out; the end of the slide-out resets the dialogue.
void Slide(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_diaend).get() == CValue(1)) {
        // From 36 the box goes down in steps of 4 to -4, which takes ten frames; the eleventh
        // resets the dialogue. Rising from -4 to 36 in steps of 2 takes twenty.
        if (Var(self, v_dialog_h).get() > CValue(-2)) {
            Var(self, v_dialog_h) -= 4;
        } else {
            frame.call(fn_scrDialogReset);
            Var(self, v_typotext) = "";
            Var(self, v_typolett) = 1;
            Var(self, v_typopos) = 0;
            Var(self, v_diaend) = 0;
        }
    } else if (Var(self, v_dialog_h).get() < CValue(36)) {
        Var(self, v_dialog_h) += 2;
    }
}

RValue ScrUiDialog(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_dialog, self, other, argc, args);
    frame.line(1);
    const CValue dialog = Global(gv_dialog).get();
    // Checked first, because the code below measures and copies the line as a string. The old
    // value is still in the local copy for the message after the reset, and this frame skips the
    // slide.
    if (!dialog.isString()) {
        frame.call(fn_scrDialogReset);
        frame.call(fn_scr_debug_message, CValue("DIALOG WAS NO TEXT: ") + frame.call(fn_string, dialog));
        return frame.ret();
    }
    frame.line(2);
    if (IsEmpty(dialog)) {
        // Held at 30 while no line is shown, so the countdown begins with the first frame that
        // draws one.
        Var(self, v_waitoSkip) = 30;
        Var(self, v_hideUI) = 0;
    } else {
        frame.line(3);
        // Stage 62 keeps hideUI at 0 even during a line.
        Var(self, v_hideUI) = Global(gv_stage_id).get() == CValue(62) ? 0 : 1;
        // A pause stops drawing, typing, input and timers, but Slide below still runs.
        if (Global(gv_pause).get() == CValue(0)) {
            const CValue base = Global(gv_view_h).get() - Var(self, v_dialog_h).get() - CValue(16);
            // At a full dialog_h of 36, base lies 52 above the lower edge of the view. The panel's
            // top rises by the height of the answer area, which makes room for it beneath the
            // line.
            const CValue top = base - Var(self, v_answerHeight).get();
            frame.line(4);
            Var(self, v_typolett) = frame.call(fn_string_length, dialog);
            const Speaker speaker = SpeakerOf(frame, Global(gv_character).get());
            frame.line(5);
            frame.call(fn_draw_sprite, spr::dialogue_panel, 0, CValue(kLeft) + Global(gv_setview_w).get() / CValue(2) - CValue(32),
                       top);
            if (Var(self, v_typopos).get() < Var(self, v_typolett).get()) {
                // The portrait changes frame every ten or so game frames while letters appear and
                // rests on frame 0 once the line is complete.
                Var(self, v_charanim) += 0.1;
            } else {
                Var(self, v_charanim) = 0;
            }
            frame.call(fn_draw_sprite_stretched, speaker.portrait, std::floor(Var(self, v_charanim).get().real()),
                       kLeft - 17, top + CValue(9), 32, 32);
            frame.call(fn_draw_text_pixel, speaker.codename, kLeft - 17, top + CValue(7), 0.25, 0.25, kWhite, 1, 1, 2);
            frame.call(fn_draw_text_pixel, Var(self, v_typotext).get(), kLeft + 22, top + CValue(7), 0.25, 0.25, kWhite,
                       1, 1, 2);
            frame.line(6);
            if (Var(self, v_answerHeight).get() > CValue(0)) AnswerArea(frame, self, base);
            frame.line(7);
            if (frame.call(fn_keyboard_check_pressed, 122).truth())
                frame.call(fn_scr_debug_message, CValue("DIALOG STATE: ") + frame.call(fn_string, Var(self, v_typopos).get()));
            frame.line(8);
            Typewriter(frame, self);
            frame.line(10);
            // Comes after AnswerArea, so a press that opens the answers is not seen by this
            // frame's answer handling.
            Advance(frame, self);
            frame.line(11);
            Timers(self);
        }
    }
    frame.line(12);
    Slide(frame, self);
    return frame.ret();
}

GameScript g_script("scr_ui_dialog", &ScrUiDialog);

}  // namespace
