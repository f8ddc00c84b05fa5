// objAchievementPopup: the game's own announcement of a completed achievement.
// Create queues it behind the pop-ups alive; Draw GUI waits its turn, measures
// the box, fades a dark box with the icon and "<name> unlocked" in at the
// bottom centre with a jingle, holds it 200 frames, fades it out and marks the
// achievement shown. Nothing moves while a dialogue or an item highlight is on.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
// Colour numbers hold blue in the high byte and red in the low one: 16776960 is 0xFFFF00, full
// blue and green without red, hence cyan.
constexpr double kCyan = 16776960;
constexpr int32_t kUnlockedText = 184;
constexpr int32_t kJingle = 183;
constexpr int32_t kDecoration = 41;
constexpr double kGlyph = 5;  // style 11: 5 pixels a character

// Entry 0 of an achievement's row is its name. The id is not checked here, so call this only after
// DrawGui has tested that it lies between 1 and 23.
CValue Name(ZMObjectBase* self) {
    const CValue texts = Var(self, v_achText).get();
    const CValue row = texts[Var(self, v_myAch).get().toInt()];
    return row[0];
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAchievementPopup_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_guiAlpha) = 0;
    // 0 is outside the range DrawGui accepts, so the creator must set the id before the first Draw
    // GUI that gets past the dialogue test, or the pop-up destroys itself unseen.
    Var(self, v_myAch) = 0;
    Var(self, v_showTimeSet) = 200;
    Var(self, v_showTime) = Var(self, v_showTimeSet).get();
    // 0 means not measured yet; DrawGui uses it to choose between measuring and showing.
    Var(self, v_myLength) = 0;
    Var(self, v_myHeight) = 17;
    Var(self, v_playSound) = 1;
    Var(self, v_setLanguage) = Global(gv_language).get();
    Var(self, v_txUnlocked) = frame.call(fn_scr_text, kUnlockedText);
    frame.line(2);
    Var(self, v_guiHeight) = frame.call(fn_display_get_gui_height);
    frame.line(3);
    Var(self, v_iWait) = frame.call(fn_instance_number, obj::objAchievementPopup);
    // The count includes this instance. Each place in the queue is worth 220 frames, 200 of
    // showing plus about 20 of fading out, so the third pop-up alive waits up to 660.
    Var(self, v_iWaitTime) = Var(self, v_iWait).get() * (Var(self, v_showTimeSet).get() + CValue(20));
    frame.line(4);
    frame.call(fn_scr_achievements_text);
    frame.line(5);
    Var(self, v_c_purpur) = frame.call(fn_make_color_hsv, 276, 28, 24);
    frame.line(6);
    CValue line = "(=) ACHIEVEMENT POPUP CREATED! WAIT: ";
    line += frame.call(fn_string, Var(self, v_iWait).get());
    line += CValue(" ");
    line += frame.call(fn_string, Var(self, v_iWaitTime).get());
    frame.call(fn_show_debug_message, line);
}

void Show(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(6);
    // The measured width belongs to the old language's text. Zeroing it sends the next DrawGui
    // back to measuring before it calls Show again.
    if (Var(self, v_setLanguage).get() != Global(gv_language).get()) {
        Var(self, v_txUnlocked) = frame.call(fn_scr_text, kUnlockedText);
        Var(self, v_myLength) = 0;
        Var(self, v_setLanguage) = Global(gv_language).get();
    }
    frame.line(7);
    // The 200 frames include the fade-in, which takes about 50 of them at 0.02 each; the fade-out
    // then takes about 20 at 0.05.
    if (Var(self, v_showTime).get() > CValue(0)) {
        if (Var(self, v_playSound).get() > CValue(0)) {
            frame.call(fn_scr_sfx, kJingle);
            Var(self, v_playSound) = 0;
        }
        if (Var(self, v_guiAlpha).get() < CValue(1)) Var(self, v_guiAlpha) += 0.02;
        Var(self, v_showTime) -= 1;
    } else if (Var(self, v_guiAlpha).get() > CValue(0)) {
        Var(self, v_guiAlpha) -= 0.05;
    } else {
        // The mark is set only after the fade-out, so a pop-up that goes earlier leaves none.
        // Destroying the instance does not end the running event: the drawing below still happens
        // once more.
        Global(gv_achievementShown)[Var(self, v_myAch).get().toInt()] = 1;
        frame.call(fn_instance_destroy);
    }
    frame.line(8);
    const CValue alpha = Var(self, v_guiAlpha).get();
    const CValue length = Var(self, v_myLength).get();
    const CValue bottom = Var(self, v_guiHeight).get();
    const CValue cx = frame.call(fn_display_get_gui_width) * CValue(0.5);
    const CValue left = cx - length / CValue(2);
    frame.call(fn_draw_set_alpha, alpha);
    frame.call(fn_draw_set_colour, Var(self, v_c_purpur).get());
    frame.call(fn_draw_rectangle, left, bottom + CValue(1), cx + length / CValue(2), bottom - Var(self, v_myHeight).get(),
               false);
    frame.line(9);
    frame.call(fn_draw_set_colour, kWhite);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    frame.call(fn_draw_sprite, sprite, Var(self, v_myAch).get(), left + CValue(7), bottom - CValue(8));
    frame.call(fn_draw_sprite_ext, sprite, kDecoration, left + CValue(7), bottom - CValue(8), 1, 1, 0, kWhite, alpha);
    // Draw alpha is shared by whatever is drawn afterwards, so the fading value must not be left
    // in place.
    frame.call(fn_draw_set_alpha, 1);
    frame.line(10);
    // The text starts 24 pixels inside the box and slides left by 12 as it fades in. With a length
    // of 104 it moves from cx + 24 - 52 + 12 = cx - 16 at alpha 0 to cx - 28 at alpha 1.
    const CValue tx = cx + CValue(24) - frame.call(fn_round, length * CValue(0.5)) + (CValue(12) - CValue(12) * alpha);
    const CValue ty = bottom - CValue(11);
    const CValue name = Name(self);
    frame.call(fn_draw_text_pixel, name + CValue(" ") + Var(self, v_txUnlocked).get(), tx, ty, 1, 1, kWhite, alpha, 1,
               11);
    // The cyan copy of the name lies exactly over the white line and runs against the fade: 0.8 at
    // alpha 0, down to 0.4 at alpha 1.
    frame.call(fn_draw_text_pixel, name, tx, ty, 1, 1, kCyan, CValue(0.8) - CValue(0.4) * alpha, 1, 11);
}

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAchievementPopup_Draw_64, self, other);
    frame.line(1);
    // Returning before any counter changes freezes the wait and the fade. Nothing is drawn either,
    // so a half-shown pop-up disappears and later resumes where it stopped.
    if (!(Global(gv_dialog).get() == CValue("") && Global(gv_highlight).get() == CValue(0))) return;
    frame.line(2);
    Var(self, v_guiHeight) = frame.call(fn_display_get_gui_height) - CValue(1);
    frame.line(3);
    const CValue id = Var(self, v_myAch).get();
    if (!(id > CValue(0) && id < CValue(24))) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(4);
    if (Var(self, v_iWaitTime).get() > CValue(0)) {
        Var(self, v_iWaitTime) -= 1;
        Var(self, v_iWait) = frame.call(fn_instance_number, obj::objAchievementPopup);
        // Once no other pop-up is alive the rest of the wait is dropped, so a lone pop-up loses
        // one frame here and one to measuring.
        if (Var(self, v_iWait).get() < CValue(2)) Var(self, v_iWaitTime) = 0;
    } else if (Var(self, v_myLength).get() == CValue(0)) {
        frame.line(5);
        const double characters = frame.call(fn_string_length, Name(self)).real() +
                                  frame.call(fn_string_length, Var(self, v_txUnlocked).get()).real() + 3;
        // A 5-letter name and an 8-letter word give 5 + 8 + 3 = 16 characters, so 24 + 80 = 104
        // pixels. One of the 3 is the space between them, two are margin; the 24 is the text's
        // offset from the left edge.
        Var(self, v_myLength) = 24 + characters * kGlyph;
    } else {
        Show(frame, self);
    }
}

GameEvent g_create("objAchievementPopup", EVENT_CREATE, 0, &Create);
GameEvent g_drawGui("objAchievementPopup", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
