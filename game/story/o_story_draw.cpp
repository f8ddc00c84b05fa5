// o_story Draw: the story screen's sequence. In the intro story room it types
// two boot-up texts, opens the screen's animation over a scrolling
// background, holds until skipped and leaves for the intro room, whose
// sequences open the new game in the first stage. In the
// outro rooms it handles the records, waits while the screen's alpha runs
// down, types the outro text, tells the outro figures to blend out, fades in
// the closing line and moves to the credits. Every room draws the typed text,
// the background overlay and the three ending pictures; the final outro room
// adds the statistics panel.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/o_story.h"

namespace {

// Plays the screen frame by frame from the variables that Create set up. v_anim holds the current
// state of both sequences, with separate meanings: IntroStep uses 0 to 7 and OutroStep 0 to 2.
// Both type through Type, which leaves its result in v_typotext, and CommonDrawing puts that on
// the screen. Draw runs the steps before the drawing, so what is typed in a frame appears in that
// frame.
constexpr double kWhite = 16777215;
constexpr int32_t kEscape = 27;
constexpr double kPictureX = 348, kPictureY = 152;

// Intro states: first text, second text, animation opening, (closing and
// reopening, reached by skipping only), hold, closing, leaving.
constexpr int32_t kFirstText = 0, kSecondText = 1, kOpening = 2, kClosingSkipped = 3, kReopening = 4, kHold = 5,
                  kClosing = 6, kLeaving = 7;

// Names the instance variables of one text instead of holding their values, so Type can read them
// from self and count the hold down in place.
struct Typewriter {
    const GameVariable& text;
    const GameVariable& length;
    const GameVariable& hold;
    double fullStop;  // characters a frame on a full stop
};

// Types one more step of the text; true once the text is complete and its
// hold has run out (the caller then runs the state's finishing action, before
// the typing sound of the step).
bool Type(ScriptFrame& frame, ZMObjectBase* self, const Typewriter& t) {
    // Works in three stages, one per call: advance the position, count the hold down, report the
    // end. It does not change v_anim, so it goes on returning true until the caller leaves the
    // state.
    const CValue full = Var(self, t.text).get();
    const CValue position = Var(self, v_typopos).get();
    Var(self, v_typotext) = frame.call(fn_string_copy, full, 0, frame.call(fn_round, position));
    bool finished = false;
    if (position < Var(self, t.length).get()) {
        // The character tested is the last one shown. At a fullStop of 0.1 the rounded position
        // can stay on a full stop for up to ten frames, against two for other characters at speed
        // 0.5.
        const bool stop = frame.call(fn_string_char_at, full, frame.call(fn_round, position)) == CValue(".");
        Var(self, v_typopos) = position + (stop ? CValue(t.fullStop) : Var(self, v_textspeed).get());
    } else if (Var(self, t.hold).get() > CValue(0)) {
        // SetUpRest sets the holds to 60, so a finished text stands for 60 frames before its state
        // ends.
        Var(self, t.hold) -= 1;
    } else {
        finished = true;
    }
    return finished;
}

// The typing sound of a step that reached a new whole character.
void TypeSound(ScriptFrame& frame, ZMObjectBase* self, bool sound) {
    const CValue whole = frame.call(fn_floor, Var(self, v_typopos).get());
    // Compares whole positions, so at speed 0.5 the sound comes every second frame. v_typoset is
    // updated even when the sound is off. A position set back to 0 also counts as a change.
    if (frame.call(fn_floor, Var(self, v_typoset).get()) != whole) {
        if (sound) frame.call(fn_scr_sfx, snd::snd_71);
        Var(self, v_typoset) = whole;
    }
}

void IntroStep(ScriptFrame& frame, ZMObjectBase* self) {
    // These are the values from before this step. The tests that end a state read v_imix again, so
    // the state ends in the frame that reaches the limit.
    const CValue imix = Var(self, v_imix).get(), imlast = Var(self, v_imlast).get();
    const CValue eyespeed = Var(self, v_eyespeed).get();
    switch (Var(self, v_anim).get().toInt()) {
        case kFirstText: {
            // Runs through within the first frame. Alpha reaches 0.6 after about 12 passes, when
            // the size is only down to about 2.7, so alpha ends the loop. In later frames of this
            // state it does nothing.
            while (Var(self, v_bgalpha).get() < CValue(0.6) && Var(self, v_bgsize).get() > CValue(1)) {
                Var(self, v_bgalpha) += 0.05;
                Var(self, v_bgsize) -= 0.025;
            }
            if (Var(self, v_sfx1).get() == CValue(1)) {
                frame.call(fn_scr_sfx, snd::snd_121);
                Var(self, v_sfx1) = 0;
            }
            if (Type(frame, self, {v_typofull, v_typolett, v_typocd, 0.1})) {
                Var(self, v_typotext) = "";
                // The second text shares the position variable; without this reset it would start
                // where the first one ended.
                Var(self, v_typopos) = 0;
                frame.call(fn_scr_fx_pixup);
                frame.call(fn_scr_sfx, snd::snd_111);
                Var(self, v_anim) = kSecondText;
            }
            TypeSound(frame, self, true);
            Var(self, v_drawtext) = 1;
            break;
        }
        case kSecondText:
            if (Type(frame, self, {v_typofull2, v_typolett2, v_typocd2, 0.2})) {
                Var(self, v_typotext) = Var(self, v_typofull2).get();
                Var(self, v_anim) = kOpening;
            }
            TypeSound(frame, self, true);
            Var(self, v_drawtext) = 1;
            break;
        case kOpening:
            // After a skip the second text may be only partly typed, so the whole of it is put in
            // here.
            Var(self, v_typotext) = Var(self, v_typofull2).get();
            Var(self, v_bgimg) = 1;
            // Opens more slowly than the reopening after a skip: for a last frame of 12 about 120
            // frames at 0.1, against 48 at an eye speed of 0.25.
            if (imix < imlast) Var(self, v_imix) = imix + CValue(0.1);
            if (!(Var(self, v_imix).get() < imlast)) {
                frame.call(fn_scr_sfx, snd::snd_123);
                Var(self, v_anim) = kHold;
            }
            break;
        case kClosingSkipped:
            // Closes from whatever frame the opening had reached when it was skipped.
            if (imix > CValue(0)) Var(self, v_imix) = imix - eyespeed;
            if (!(Var(self, v_imix).get() > CValue(0))) {
                Var(self, v_drawtext) = 0;
                Var(self, v_imix) = 0;
                Var(self, v_anim) = kReopening;
            }
            break;
        case kReopening:
            Var(self, v_drawtext) = 0;
            if (imix < imlast) Var(self, v_imix) = imix + eyespeed;
            if (!(Var(self, v_imix).get() < imlast)) {
                Var(self, v_imix) = imlast;
                Var(self, v_anim) = kHold;
            }
            break;
        case kHold:
            // Sets the exact last frame, since the steps of 0.1 can end slightly past it. This
            // state has no exit of its own; only IntroSkip leaves it.
            Var(self, v_imix) = imlast;
            Var(self, v_bgimg) = 1;
            break;
        case kClosing:
            if (imix > CValue(0)) Var(self, v_imix) = imix - eyespeed;
            if (!(Var(self, v_imix).get() > CValue(0))) {
                Var(self, v_imix) = 0;
                Var(self, v_anim) = kLeaving;
            }
            break;
        case kLeaving:
            Var(self, v_imix) = 0;
            frame.call(fn_scr_goto, rm::rm_intro);
            break;
        default: break;
    }
}

// The skip moves exactly one state on and leaves the typewriter as it is.
void IntroSkip(ScriptFrame& frame, ZMObjectBase* self) {
    const bool skip = Global(gv_move_back).get() > CValue(0) || frame.call(fn_keyboard_check_pressed, kEscape).truth();
    // The limit keeps a skip from cutting off the closing or running past kLeaving. It runs after
    // IntroStep, so if the opening ends in this frame, the skip goes on from kHold to kClosing.
    if (skip && Var(self, v_anim).get() < CValue(kClosing)) Var(self, v_anim) += 1;
}

void IntroTextSpeed(ZMObjectBase* self) {
    const CValue held =
        Global(gv_move_sprint).get() + Global(gv_move_jump).get() + Global(gv_move_fire).get() + Global(gv_move_block).get();
    // Takes effect in the next frame, because IntroStep has already typed this one.
    Var(self, v_textspeed) = held > CValue(0) ? 1 : 0.5;
}

void IntroBackground(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_bgimg).get() != CValue(1)) return;
    // The scroll takes about 640 frames and then stands still.
    if (Var(self, v_scroll).get() < CValue(64)) Var(self, v_scroll) += 0.1;
    const CValue scroll = Var(self, v_scroll).get(), sprite = Var(self, v_bgtype).get();
    const CValue whole = frame.call(fn_floor, scroll);
    // The two images drift in opposite directions, at different speeds. At scroll 10 this one is
    // at x 32 - 20 = 12, y 2 and the next at x 10, y -5.
    frame.call(fn_draw_sprite, sprite, 1, CValue(32) - frame.call(fn_floor, CValue(2) * scroll), whole - CValue(8));
    frame.call(fn_draw_sprite, sprite, 2, whole, CValue(0) - frame.call(fn_floor, scroll / CValue(2)));
    // Fades the overlay that CommonDrawing draws from 0.6 to about 0.2 in some 40 frames.
    if (Var(self, v_bgalpha).get() > CValue(0.2)) Var(self, v_bgalpha) -= 0.01;
}

void OutroStep(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 0;
    Var(self, v_tcolo) = kWhite;
    // The three phases are separate tests, not an else chain, so when one ends the next begins in
    // the same frame. From an alpha of 1 this first phase lasts about 1000 frames.
    if (Var(self, v_anim).get() == CValue(0)) {
        const CValue alpha = Builtin(self, b_image_alpha).get();
        if (alpha > CValue(0)) Builtin(self, b_image_alpha) = alpha - CValue(0.001);
        else Var(self, v_anim) = 1;
    }
    if (Var(self, v_anim).get() == CValue(1)) {
        if (Type(frame, self, {v_typofull3, v_typolett3, v_typocd3, 0.1})) {
            Var(self, v_typotext) = Var(self, v_typofull3).get();
            if (Var(self, v_blendVan).get() > CValue(0)) {
                for (ZMObjectBase* figure : frame.with(obj::objVantorOutro)) Var(figure, v_blendOut) = 1;
                Var(self, v_blendVan) = 0;
            }
            Var(self, v_anim) = 2;
        }
        // Silent here; the call only keeps v_typoset in step with the position.
        TypeSound(frame, self, false);
    }
    if (Var(self, v_anim).get() == CValue(2)) {
        // After the wait set by SetUp the alpha rises in steps of 0.01, then v_chacd counts 480
        // frames, then the credits follow. The back key cuts short only that last count, not the
        // wait or the fade.
        if (Var(self, v_blendOutWait).get() > CValue(0)) {
            Var(self, v_blendOutWait) -= 1;
        } else {
            const CValue alpha = Builtin(self, b_image_alpha).get();
            if (alpha < CValue(1)) Builtin(self, b_image_alpha) = alpha + CValue(0.01);
            else if (Var(self, v_chacd).get() > CValue(0) && Global(gv_move_back).get() == CValue(0))
                Var(self, v_chacd) -= 1;
            else frame.call(fn_scr_goto, rm::rm_credits);
            // Runs beside the alpha fade, so the closing line is fully visible after about 100
            // frames.
            if (Var(self, v_tbcinc).get() < CValue(1)) Var(self, v_tbcinc) += 0.01;
        }
    }
    Var(self, v_drawtext) = 1;
    // The outro background runs through its frames once, then loops over the last four.
    const CValue index = Var(self, v_layerIndex).get(), last = Var(self, v_layerMax).get();
    // At 0.025 a frame the 21 steps take about 840 frames. The index then drops back to 18 and
    // runs to 21 again, about 120 frames a round.
    if (index < last) Var(self, v_layerIndex) = index + CValue(0.025);
    else Var(self, v_layerIndex) = last - CValue(3);
    frame.call(fn_layer_background_index, Var(self, v_layerAnim).get(),
               frame.call(fn_round, Var(self, v_layerIndex).get()));
}

void DrawPicture(ScriptFrame& frame, const CValue& image, const CValue& alpha) {
    frame.call(fn_draw_sprite_ext, spr::ending_pictures, image, kPictureX, kPictureY, 1, 1, 0, kWhite, alpha);
}

// Each picture blinks during its window and then stays.
void EndingPictures(ScriptFrame& frame, ZMObjectBase* self) {
    // The pictures share the alpha v_streamAlpha. It rises by 0.002 a frame to about 0.8, some 400
    // frames, and falls at half that speed once the closing phase begins.
    const bool closing = Var(self, v_anim).get() == CValue(2) && Var(self, v_drawtext).get() > CValue(0);
    if (closing) {
        if (Var(self, v_streamAlpha).get() > CValue(0)) Var(self, v_streamAlpha) -= 0.001;
    } else if (Var(self, v_countUp).get() > CValue(0) && Var(self, v_streamAlpha).get() < CValue(0.8)) {
        Var(self, v_streamAlpha) += 0.002;
    }
    const CValue stream = Var(self, v_streamAlpha).get();
    if (stream > CValue(0)) {
        const CValue second = Builtin(self, b_room_speed).get();
        // The windows start 10, 20, 44 and 68 seconds into v_countUp; at a room speed of 60 that
        // is at 600, 1200, 2640 and 4080 frames.
        const CValue t1 = CValue(10) * second, t2 = CValue(20) * second, t3 = CValue(44) * second,
                     t4 = CValue(68) * second;
        const CValue count = Var(self, v_countUp).get(), blink = Global(gv_blink3).get();
        // Image 0 lies under the others at half their strength.
        if (count > CValue(0)) DrawPicture(frame, 0, CValue(0.5) * stream);
        if (count > t1) {
            Var(self, v_iAlpha1) = count < t2 ? blink : CValue(1);
            DrawPicture(frame, Var(self, v_storyString1).get(), Var(self, v_iAlpha1).get() * stream);
        }
        if (count > t2) {
            Var(self, v_iAlpha2) = count < t3 ? blink : CValue(1);
            // Each picture has three images in a row: choices 1 to 3 are images 1 to 3 for the
            // first, 4 to 6 for the second and 7 to 9 for the third. Choice 2 here draws image 5.
            DrawPicture(frame, CValue(3) + Var(self, v_storyString2).get(), Var(self, v_iAlpha2).get() * stream);
        }
        if (count > t3) {
            Var(self, v_iAlpha3) = count < t4 ? blink : CValue(1);
            DrawPicture(frame, CValue(6) + Var(self, v_storyString3).get(), Var(self, v_iAlpha3).get() * stream);
        }
    }
    // Waits for the same count-down as the text scroll, so both start together. From -120 the
    // first picture needs another 120 frames.
    if (Var(self, v_countDown).get() == CValue(0)) Var(self, v_countUp) += 1;
}

void CommonDrawing(ScriptFrame& frame, ZMObjectBase* self, bool outro) {
    frame.line(31);
    const CValue bgalpha = Var(self, v_bgalpha).get();
    if (bgalpha > CValue(0))
        frame.call(fn_draw_sprite_ext, Var(self, v_bgtype).get(), 0, 0, 0, 1, 1, 0, kWhite,
                   bgalpha + CValue(0.3) * Global(gv_blink2).get());
    frame.line(32);
    // Once typing is over the text fades out over about 1000 frames.
    if (Var(self, v_anim).get() > CValue(1) && Var(self, v_textalpha).get() > CValue(0)) Var(self, v_textalpha) -= 0.001;
    frame.line(33);
    if (Var(self, v_drawtext).get() > CValue(0)) {
        if (outro && Var(self, v_anim).get() == CValue(2))
            frame.call(fn_draw_text_pixel, Var(self, v_tobecontinued).get(), Global(gv_view_xw2).get(),
                       Global(gv_view_yh2).get(), 1, 1, kWhite, Var(self, v_tbcinc).get(), 0, 0);
        // The text stands still for the count-down and then moves up 0.05 a frame, one pixel every
        // 20 frames: with v_hDiffa at 10 it is drawn at y 86. The count stops while v_drawtext is
        // 0.
        if (Var(self, v_countDown).get() > CValue(0)) Var(self, v_countDown) -= 1;
        else Var(self, v_hDiffa) += Var(self, v_scrollSpeed).get();
        frame.call(fn_draw_text_pixel, Var(self, v_typotext).get(), 12,
                   frame.call(fn_round, CValue(96) - Var(self, v_hDiffa).get()), 1, 1, Var(self, v_tcolo).get(),
                   Var(self, v_textalpha).get(), 1, 8);
    }
    frame.line(34);
    // Rounds the running value to a frame and keeps it within 0 to 12, whatever small overshoot
    // the steps leave.
    Builtin(self, b_image_index) = frame.call(fn_clamp, frame.call(fn_round, Var(self, v_imix).get()), 0, 12);
    frame.line(35);
    EndingPictures(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_story_Draw_0, self, other);
    const CValue room = Builtin(self, b_room).get();
    const bool outro = StoryIsOutroRoom(room);
    frame.line(1);
    if (room == CValue(rm::rm_story)) {
        IntroStep(frame, self);
        frame.line(2);
        IntroSkip(frame, self);
        frame.line(3);
        IntroTextSpeed(self);
        frame.line(4);
        IntroBackground(frame, self);
    }
    frame.line(10);
    if (outro) {
        // The records are handled before OutroStep, which can leave for the credits.
        Story_Records(frame, self);
        frame.line(11);
        OutroStep(frame, self);
    }
    frame.line(30);
    CommonDrawing(frame, self, outro);
    frame.line(40);
    // Drawn last, so the panel lies over the text and the pictures.
    if (room == CValue(rm::rm_outro3)) Story_StatsPanel(frame, self);
}

GameEvent g_draw("o_story", EVENT_DRAW, 0, &Draw);

}  // namespace
