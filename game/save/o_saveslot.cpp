// o_saveslot: one card of the save-slot screen. It reads its slot's summary the
// first time it is drawn, draws the card (level, energy bar, stage, play
// time, completion, keys, karma, collections, new-game-plus badges), takes
// part in the menu cursor and, on a second confirm press, loads the slot and
// enters its game (alarm 0). Buffer results reach it through the save/load event.
// A slot file that does not read whole is marked on its card and told in plain
// words at the top of the screen while the cursor is on the card.
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_close.h"
#include "game/save/slot_damage.h"

namespace {

// The button's own.
// The two lines telling that the slot file is damaged ("" when it reads whole).
// Globals.

constexpr double kWhite = 16777215;
constexpr double kSilver = 12632256;
constexpr double kCyan = 16776960;
constexpr int32_t kFont = 11;
// Where the damage of a slot file is told: the card's mark above the card,
// the plain words below the headline, one line apart.
constexpr double kDamageMarkDy = -52;
constexpr double kDamageWordsDy = 24;
constexpr double kDamageLineHeight = 8;

CValue Own(ZMObjectBase* self, const GameVariable& v) { return Var(self, v).get(); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_saveslot_Create_0, self, other);
    frame.line(1);
    // Draw picks the image itself, 0 for an empty slot and 1 for a used one, so the animation must
    // not advance it.
    Builtin(self, b_image_speed) = 0;
    Var(self, v_used) = 0;
    Var(self, v_playIntro) = 1;
    // Below 0 means that no slot number has been given yet. ReadSummary waits until the number is
    // 0 or more.
    Var(self, v_vav) = -1;
    Var(self, v_plvl) = 1;
    Var(self, v_plep) = 0;
    Var(self, v_plem) = 0;
    Var(self, v_plhp) = 20;
    Var(self, v_sInc) = 0;
    for (const GameVariable* slot : {&v_pKey, &v_pKeySet, &v_lerpFillSet, &v_pHarvester, &v_pKodama, &v_pGuardians,
                                     &v_pTeleporter, &v_pKar, &v_pKarSet, &v_eq_li, &v_eq_cr, &v_eq_he, &v_eq_te,
                                     &v_eq_je})
        Var(self, *slot) = 0;
    frame.line(2);
    Var(self, v_sText) = frame.call(fn_scr_text, 441);
    Var(self, v_iLoaded) = 0;
    Var(self, v_rid) = 0;
    Var(self, v_confirm) = 0;
    // Doubles as the mark that the summary has not been read yet; ReadSummary replaces it and so
    // does its work once.
    Var(self, v_filename) = "nofile";
    Var(self, v_stage_n) = "Unknown";
    Var(self, v_iyi_confirm) = frame.call(fn_scr_text, 108);
    Var(self, v_stage_r) = 0;
    Var(self, v_time_tot) = 0;
    Var(self, v_ngplus) = 0;
    Var(self, v_progress) = 0;
    Var(self, v_progressSet) = 0;
    Var(self, v_str_newgame) = frame.call(fn_scr_text, 185);
    Var(self, v_sAnimate) = 0;
    // The resting position. Draw lifts the selected card above yy and lets it sink back to it, so
    // yy must stay fixed while y moves.
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_damage) = "";
    Var(self, v_damageKept) = "";
    frame.line(3);
    frame.call(fn_scr_ini_load_buffer_create);
}

void Text(ScriptFrame& frame, const CValue& text, const CValue& x, const CValue& y, int32_t align = 0,
          int32_t font = kFont, const CValue& alpha = 1) {
    frame.call(fn_draw_text_pixel, text, x, y, 1, 1, kWhite, alpha, align, font);
}

// The play time, the emblem and the four collection bars of a game in progress.
void DrawProgress(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y, bool selected) {
    // A time of 59 or less is not shown, and cards that are not selected leave it out.
    if (selected && Own(self, v_time_tot) > CValue(59))
        Text(frame, frame.call(fn_scr_time_decode, Own(self, v_time_tot), 1), x, y - CValue(42));
    frame.call(fn_draw_sprite, spr::slot_card_emblem, frame.call(fn_floor, Own(self, v_sAnimate)), x, y + CValue(28));
    // One collection bar: the instance variable to show, the count that fills it, and its offset
    // from the card's position.
    struct Bar {
        const GameVariable* value;
        CValue maximum;
        double dx, dy;
    };
    const Bar bars[] = {{&v_pHarvester, 5, -29, 42},
                        {&v_pKodama, frame.call(fn_scrGetKodama, 1), 2, 42},
                        {&v_pTeleporter, 6, -29, 60},
                        {&v_pGuardians, 23, 2, 60}};
    for (const Bar& bar : bars) {
        // A full bar is 32 wide, so 3 of 5 harvesters give 3 / 5 * 32 = 19.2. The test for 0
        // guards the division, since one maximum comes from a script.
        const CValue width = bar.maximum != CValue(0) ? Own(self, *bar.value) / bar.maximum * CValue(32) : CValue(0);
        frame.call(fn_draw_sprite_stretched, spr::slot_card_bar_fill, 1, x + CValue(bar.dx), y + CValue(bar.dy), width, 8);
    }
}

// The first draw with a slot number reads the slot's summary.
void ReadSummary(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Own(self, v_vav) >= CValue(0)) || Own(self, v_filename) != CValue("nofile")) return;
    Var(self, v_filename) = frame.call(fn_scr_ini_file, Own(self, v_vav));
    // Without buffers the file is read and closed within this draw. With buffers the call is only
    // a request, and the card shows the values set in Create until AsyncSaveLoad delivers the
    // result. The damage check belongs to the file path alone.
    if (Global(gv_useBuffer).get() == CValue(0)) {
        if (frame.call(fn_scr_ini_xopen, Own(self, v_filename)) == CValue(true)) {
            frame.call(fn_scr_ini_load_slotstats);
            frame.call(fn_ini_close);
        }
        // Stands outside the open test, so a file that could not be opened is still checked. The
        // ini is already closed at this point.
        const save::SlotDamage damage = save::SlotDamage_OfFile(frame, Own(self, v_filename));
        if (damage.damaged) {
            const CValue kept = save::SlotDamage_KeptName(frame, Own(self, v_filename));
            const save::SlotDamageWords words = save::SlotDamage_Words(damage, Own(self, v_vav).toInt(), kept.text());
            Var(self, v_damage) = words.what.c_str();
            Var(self, v_damageKept) = words.kept.c_str();
        }
    } else {
        frame.call(fn_scr_ini_load_slotstats_buffer);
    }
    // From here on the card answers to its slot number when compared with global.rido; before that
    // its rid is 0.
    Var(self, v_rid) = Own(self, v_vav);
}

// The confirm input on the button under the cursor: the first press selects
// it, the second loads the slot and arms the room change.
void Press(ScriptFrame& frame, ZMObjectBase* self, bool selected) {
    // Both conditions are needed: a card stays the selected slot after the cursor leaves it, but
    // its confirm drops to 0, so coming back takes two presses again.
    if (selected && Own(self, v_confirm) == CValue(1)) {
        if (Own(self, v_iLoaded) == CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_24);
            Global(gv_glitch) = 10;
            frame.call(fn_scr_load);
            Var(self, v_iLoaded) = 1;
        }
        // Alarm0 does the room change 10 steps later and checks the selection again. While
        // global.console is not 0 the slot is loaded but the room stays.
        if (Global(gv_console).get() == CValue(0)) Builtin(self, b_alarm, 0) = 10;
    } else {
        frame.call(fn_scr_sfx, snd::button_press);
        // Has to be set on the first press, because scr_load gets no slot argument on the second.
        Global(gv_saveslot) = Own(self, v_vav);
        Var(self, v_confirm) = 1;
    }
}

void DrawLabels(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    CValue upper = CValue("Lv ") + frame.call(fn_string, Own(self, v_plvl));
    CValue lower = "";
    const CValue ngplus = Own(self, v_ngplus);
    // An empty slot with ngplus 0 shows the new-game text above and nothing below. With ngplus 1
    // the level stays above and the new-game text with a plus goes below; with 2 it gets two
    // pluses, or the short NG++ for language 1.
    if (Own(self, v_used) == CValue(0)) {
        if (ngplus == CValue(0)) upper = Own(self, v_str_newgame);
        if (ngplus == CValue(1)) lower = Own(self, v_str_newgame) + CValue("+");
        if (ngplus == CValue(2))
            lower = Global(gv_language).get() == CValue(1) ? CValue("NG++") : Own(self, v_str_newgame) + CValue("++");
    } else {
        lower = Own(self, v_stage_n);
        // A slot file may hold a level whose energy need is 0: the bar is then full.
        const CValue need = Own(self, v_plem);
        // The full bar is 48 wide: with a need of 200 and 50 points the target is 48 / 200 * 50 =
        // 12. The clamp keeps points beyond the need from drawing past the frame.
        const CValue target =
            need != CValue(0) ? frame.call(fn_clamp, CValue(48) / need * Own(self, v_plep), 0, 48) : CValue(48);
        // The last result goes back in as the start value, so lerpFillSet has to persist between
        // draws, apart from the target.
        Var(self, v_lerpFillSet) = frame.call(fn_scrLerpWox, Own(self, v_lerpFillSet), target, 0.04, 0.1);
        const CValue bx = x - CValue(24), by = y - CValue(14);
        frame.call(fn_draw_sprite_stretched, spr::slot_experience_bar, 2, bx, by, Own(self, v_lerpFillSet), 8);
        frame.call(fn_draw_sprite, spr::slot_experience_bar, 0, bx, by);
        // Once the points reach the need, a glow is laid over the bar; a blink value from 0 to 1
        // gives it an alpha from 0.5 to 1.
        if (Own(self, v_plep) >= Own(self, v_plem))
            frame.call(fn_draw_sprite_ext, spr::slot_experience_bar, 3, bx, by, 1, 1, 0, kWhite,
                       CValue(0.5) + CValue(0.5) * Global(gv_blink).get());
    }
    Text(frame, upper, x - CValue(1), y - CValue(24));
    Text(frame, lower, x - CValue(1), y + CValue(18));
}

void DrawDetails(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    // The shown values are kept apart from the loaded ones, so the icons and the percentage can
    // run towards them over several draws. They can be fractional on the way and are rounded
    // before use.
    Var(self, v_pKeySet) = frame.call(fn_scrLerpWox, Own(self, v_pKeySet), Own(self, v_pKey), 0.04, 0.1);
    Var(self, v_progressSet) = frame.call(fn_scrLerpWox, Own(self, v_progressSet), Own(self, v_progress), 0.04, 0.1);
    Var(self, v_pKarSet) = frame.call(fn_scrLerpWox, Own(self, v_pKarSet), Own(self, v_pKar), 0.04, 0.1);
    frame.call(fn_draw_sprite, spr::key_icons, frame.call(fn_round, Own(self, v_pKeySet)), x, y - CValue(3));
    Text(frame, frame.call(fn_string, frame.call(fn_round, Own(self, v_progressSet))) + CValue("%"), x - CValue(14),
         y + CValue(6));
    // The shift by 10 maps negative karma onto valid images: -10 draws image 0, 0 draws image 10
    // and 10 draws image 20.
    frame.call(fn_draw_sprite, spr::karma_icons, frame.call(fn_round, Own(self, v_pKarSet) + CValue(10)), x + CValue(14),
               y + CValue(6));
}

void DrawPrompt(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    if (Global(gv_control_input).get() != CValue(2)) return;
    // A used card carries more details below it, so the prompt moves down: y + 40 for used 0, y +
    // 80 for used 1.
    const CValue line = y + CValue(40) + CValue(40) * Own(self, v_used);
    const CValue text = Own(self, v_confirm) > CValue(0) ? Own(self, v_iyi_confirm) : CValue("START");
    const bool alternate = Global(gv_switch_os).get() == CValue(1) || Global(gv_control_gptype).get() == CValue(2);
    frame.call(fn_draw_sprite, frame.call(fn_scr_ui_buttonsprite), alternate ? 3 : 0, x - CValue(29), line + CValue(3));
    Text(frame, text, x - CValue(21), line, 1);
}

// A damaged slot file: the mark on its card, and the words while the cursor is on it.
void DrawDamage(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    if (Own(self, v_damage) == CValue("")) return;
    frame.call(fn_draw_text_pixel, "DAMAGED", x, y + CValue(kDamageMarkDy), 1, 1, save::kSaveFailedColour, 1, 0, kFont);
    // The words go to one fixed place in the view that all cards share, so just the card under the
    // cursor may write them; otherwise two damaged slots would print over each other.
    if (Global(gv_rido).get() != Own(self, v_rid)) return;
    const CValue cx = Global(gv_view_xw2).get();
    const CValue top = Global(gv_view_y).get() + CValue(kDamageWordsDy);
    frame.call(fn_draw_text_pixel, Own(self, v_damage), cx, top, 1, 1, save::kSaveFailedColour, 1, 0, kFont);
    frame.call(fn_draw_text_pixel, Own(self, v_damageKept), cx, top + CValue(kDamageLineHeight), 1, 1, kWhite, 1, 0,
               kFont);
}

// Besides drawing, this event moves the card, reads the summary and handles the cursor and the
// confirm press. The order matters: the summary comes before the used test, and the cursor test
// before the press and the labels.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_saveslot_Draw_0, self, other);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    frame.line(1);
    // DrawProgress floors this counter, so the emblem changes its image every 20 draws.
    Var(self, v_sAnimate) += 0.05;
    frame.line(2);
    // A used slot without a stage counts as empty. A summary read further down in this draw meets
    // this check on the next one.
    if (Own(self, v_used) > CValue(0) && Own(self, v_stage_r) == CValue(0)) Var(self, v_used) = 0;
    // Taken before Press can change global.saveslot, so a first press cannot count as the second
    // one too.
    const bool selected = Global(gv_saveslot).get() == Own(self, v_vav);
    frame.line(3);
    // Comes before draw_self, so the emblem and the bars lie beneath the card's own image.
    if (Own(self, v_used) != CValue(0) && Own(self, v_stage_r) != CValue(0))
        DrawProgress(frame, self, Builtin(self, b_x).get(), Builtin(self, b_y).get(), selected);
    frame.line(4);
    frame.call(fn_draw_self);
    frame.line(5);
    {
        const CValue y = Builtin(self, b_y).get();
        const CValue rest = Own(self, v_yy);
        if (selected) {
            Global(gv_hardmode) = Own(self, v_ngplus);
            // The card rises 1 per draw and stops 4 above its rest: from 100 it goes 99, 98, 97,
            // 96 and stays there. When no longer selected it sinks at the same pace and stops at
            // yy.
            Builtin(self, b_y) = y > rest - CValue(4) ? y - CValue(1) : rest - CValue(4);
        } else {
            Builtin(self, b_y) = y < rest ? y + CValue(1) : rest;
        }
    }
    // Read again after the slide, so all later layers use the moved position.
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(6);
    ReadSummary(frame, self);
    frame.line(7);
    const bool used = Own(self, v_used) > CValue(0);
    Builtin(self, b_image_index) = used ? 1 : 0;
    frame.line(8);
    // Slot 1 draws image 10, slot 2 image 11. Numbers from 5 on would run into images 14 and 15,
    // which serve as new-game-plus badges below.
    frame.call(fn_draw_sprite_ext, sprite, CValue(9) + Own(self, v_vav), x, y, 1, 1, 0, used ? kCyan : kSilver, 0.8);
    frame.line(9);
    const CValue ngplus = Own(self, v_ngplus);
    if (ngplus == CValue(1)) frame.call(fn_draw_sprite, sprite, 8, x, y);
    if (ngplus > CValue(1)) frame.call(fn_draw_sprite, sprite, 9, x, y);
    if (Own(self, v_used) == CValue(0) && ngplus > CValue(0)) {
        if (ngplus == CValue(1)) frame.call(fn_draw_sprite, sprite, 14, x, y);
        if (ngplus == CValue(2)) frame.call(fn_draw_sprite, sprite, 15, x, y);
    }
    frame.line(10);
    // Only set here and not cleared when the mouse leaves, so the card stays under the cursor
    // until something else changes global.rido.
    if (frame.call(fn_scr_mouseover) > CValue(0)) Global(gv_rido) = Own(self, v_rid);
    frame.line(11);
    if (Own(self, v_progress) > CValue(99)) frame.call(fn_draw_sprite_ext, sprite, 7, x, y, 1, 1, 0, kWhite, 1);
    frame.line(12);
    if (Global(gv_rido).get() == Own(self, v_rid)) {
        if (Global(gv_move_press).get() > CValue(0)) Press(frame, self, selected);
        // Drawn after Press, so a first press shows at once: image 4 for confirm 0, image 5 for
        // confirm 1.
        frame.call(fn_draw_sprite, sprite, frame.call(fn_round, CValue(4) + Own(self, v_confirm)), x, y);
    } else {
        // Leaving the card withdraws the first press. It also stops a room change that is already
        // armed, because Alarm0 requires confirm to be 1.
        Var(self, v_confirm) = 0;
    }
    frame.line(13);
    DrawLabels(frame, self, x, y);
    frame.line(14);
    if (Own(self, v_used) != CValue(0)) DrawDetails(frame, self, x, y);
    frame.line(15);
    if (Global(gv_rido).get() == Own(self, v_vav)) DrawPrompt(frame, self, x, y);
    frame.line(16);
    // Reads the global afresh instead of using selected, so a card picked in this draw gets its
    // frame right away.
    if (Global(gv_saveslot).get() == Own(self, v_vav)) {
        Global(gv_slotIntro) = Own(self, v_playIntro);
        // Image 3 is the usual frame, and a killslot of 1 turns it into image 6. The alpha runs
        // from 0.4 to 1 with the blink.
        frame.call(fn_draw_sprite_ext, sprite, CValue(3) + CValue(3) * Global(gv_killslot).get(), x, y, 1, 1, 0, kWhite,
                   CValue(0.4) + CValue(0.6) * Global(gv_blink).get());
        if (Global(gv_mouseactive).get() > CValue(0) && (frame.call(fn_keyboard_check_pressed, 13).truth() ||
                                                         frame.call(fn_keyboard_check_pressed, 32).truth()))
            Global(gv_mouseactive) = 0;
    }
    frame.line(17);
    if (Global(gv_zdebug).get() > CValue(0)) {
        CValue line = frame.call(fn_string, Own(self, v_filename));
        for (const CValue& part : {Global(gv_rido).get(), Global(gv_saveslot).get(), Own(self, v_vav), Own(self, v_confirm)})
            line += CValue(" ") + frame.call(fn_string, part);
        Text(frame, line, x, y + CValue(48), 0, 0);
    }
    DrawDamage(frame, self, x, y);
    frame.line(18);
    // Just the card of slot 2 draws the headline, as it belongs to the whole screen and would
    // otherwise be drawn once per card. It fades in by 0.01 per draw to about 0.6, which takes
    // some 60 draws.
    if (Own(self, v_rid) == CValue(2)) {
        if (Own(self, v_sInc) < CValue(0.6)) Var(self, v_sInc) += 0.01;
        Text(frame, Own(self, v_sText), Global(gv_view_xw2).get(), Global(gv_view_y).get() + CValue(12), 0, 1,
             Own(self, v_sInc));
    }
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_saveslot_Alarm_0, self, other);
    frame.line(1);
    // The player may have moved to another card since the alarm was set, so the selection and the
    // confirm are tested again.
    if (Global(gv_saveslot).get() != Own(self, v_vav) || Own(self, v_confirm) != CValue(1)) return;
    frame.line(2);
    // The room must not change while saving or loading is still under way, so the alarm sets
    // itself again and retries every 10 steps.
    if (frame.call(fn_scrIsBusy).truth()) {
        Builtin(self, b_alarm, 0) = 10;
        return;
    }
    frame.line(3);
    // An empty slot has no stage to return to and starts with the story room. A used slot needs
    // its stage_nex filled in by the loading scripts, since neither Create nor Draw sets it.
    if (Own(self, v_used) == CValue(0) && Own(self, v_stage_r) == CValue(0)) Var(self, v_stage_nex) = rm::rm_story;
    Global(gv_sendAchievements) = 1;
    frame.call(fn_scr_goto, Own(self, v_stage_nex));
}

void AsyncSaveLoad(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_saveslot_Other_72, self, other);
    frame.line(1);
    // The engine sends this event to every card whichever request has finished, so the script has
    // to tell the requests apart by their ids.
    frame.call(fn_scrSaveLoadAsynch);
}

GameEvent g_create("o_saveslot", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_saveslot", EVENT_DRAW, 0, &Draw);
GameEvent g_alarm0("o_saveslot", EVENT_ALARM, 0, &Alarm0);
GameEvent g_async("o_saveslot", EVENT_OTHER, 72, &AsyncSaveLoad);

}  // namespace
