// o_control Draw GUI: the interface of play in its fixed order (notices,
// dialogue, damage frame, room-change effect, HUD, menu title and the other
// overlays), the television frame, the teleport progress circle, the frame
// counter, the console profile picture, the encyclopedia and the shoot hint
// of the first stage.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Colours are packed as blue, green, red from the high byte down: 255 is pure red, and 16776960,
// which is 0xFFFF00, is blue plus green.
constexpr double kWhite = 16777215;
constexpr double kRed = 255;
constexpr double kCyan = 16776960;
// The encyclopedia's panel number in global.inventory.
constexpr int32_t kInventoryWiki = 5;
// The stage flag that marks the shoot hint as learnt.
constexpr int32_t kShootLearnt = 11;

// Draws a sprite frame at a GUI point, white and unrotated.
void DrawAt(ScriptFrame& frame, int32_t sprite, const CValue& image, const CValue& x, const CValue& y,
            const CValue& scale, const CValue& alpha) {
    // The one scale goes to both axes, so the sprite keeps its proportions.
    frame.call(fn_draw_sprite_ext, sprite, image, x, y, scale, scale, 0, kWhite, alpha);
}

// Whether the current stage has its shoot hint learnt.
CValue ShootLearnt() {
    // Two lookups: the stage id picks the stage's flag list, then the fixed flag number picks the
    // entry. The stage id must therefore be a valid index when this is called.
    const CValue flags = Global(gv_stage_unlock).get()[Global(gv_stage_id).get().toInt()];
    return flags[kShootLearnt];
}

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Draw_64, self, other);
    frame.line(1);
    if (Var(self, v_can_init).get() != CValue(1)) return;
    const CValue room = Builtin(self, b_room).get();
    frame.line(2);
    // Call order is paint order here: what a later call draws covers what an earlier one drew.
    frame.call(fn_scr_ui_newitem);
    frame.call(fn_scr_ui_dialog);
    frame.call(fn_scr_ui_dmgframe);
    frame.call(fn_scr_ui_eyefx);

    frame.line(3);
    // Coming after the notices and dialogue but before the HUD, the frame covers the former and is
    // covered by the latter.
    if (Global(gv_fx_tv).get() > CValue(0)) {
        const CValue x = frame.call(fn_display_get_gui_width) * CValue(0.5);
        const CValue y = frame.call(fn_display_get_gui_height) * CValue(0.5);
        frame.call(fn_draw_sprite, spr::television_frame, 0, x, y);
    }

    frame.line(4);
    // Hiding wins in every room, the exempted one included; there v_showUi otherwise keeps the
    // value it had.
    if (Global(gv_highlight).get() > CValue(0) || Global(gv_stage_end).get() > CValue(0)) {
        Var(self, v_showUi) = 0;
    } else if (room != CValue(rm::rm_stage_ionOutrap)) {  // the harvester keeps its own choice
        Var(self, v_showUi) = 1;
    }

    frame.line(5);
    if (!(Global(gv_playIntro).get() > CValue(0)) && Var(self, v_showUi).get() != CValue(0)) {
        frame.call(fn_scr_ui_main);
        frame.call(fn_scr_ui_copyright);
        frame.call(fn_scr_ui_saveicon);
    }

    frame.line(6);
    // These calls stand outside the v_showUi test, so hiding the HUD does not hold them back.
    frame.call(fn_scr_ui_menutitle);
    frame.call(fn_scr_ui_brightness);
    frame.call(fn_scr_ui_homerun);
    frame.call(fn_scr_ui_debug);
    frame.call(fn_scr_ui_windowframes);
    frame.call(fn_scr_ui_speedrun);

    frame.line(7);
    if (Var(self, v_iCircle).get() > CValue(0)) {
        // The progress value serves directly as the image number, so the circle fills by stepping
        // through the sprite's frames.
        DrawAt(frame, spr::teleport_progress_circle, Var(self, v_iCircleProg).get(), Global(gv_setgui_w).get() / CValue(2),
               Global(gv_setgui_h).get() / CValue(2), 1, 1);
    }

    frame.line(8);
    const CValue fps = Builtin(self, b_fps_real).get();
    // The colour is chosen afresh on each draw: below 60 red, above 64 cyan, and from 60 to 64
    // white. It can change while the printed number, which is refreshed more rarely, stays the
    // same.
    double colour = kWhite;
    if (fps < CValue(60)) colour = kRed;
    if (fps > CValue(64)) colour = kCyan;

    frame.line(9);
    // Holds the number still so that it can be read. A refresh sets 60, the next 60 draws count
    // that down to 0 and the one after refreshes again, so the number changes every 61 draws.
    if (Var(self, v_fpscd).get() > CValue(0)) {
        Var(self, v_fpscd) = Var(self, v_fpscd).get() - CValue(1);
    } else {
        // Rounds down, so 59.97 is shown as 59.
        Var(self, v_fpsnow) = std::floor(fps.real());
        Var(self, v_fpscd) = 60;
    }

    frame.line(10);
    if (Var(self, v_showfps).get() > CValue(0)) {
        frame.call(fn_draw_number, Var(self, v_fpsnow).get(), 368, 44, colour, 1, 0);
        if (Global(gv_switch_os).get() > CValue(0))
            frame.call(fn_draw_number, Global(gv_fastLoad).get(), 368, 52, colour, 1, 0);
    }

    frame.line(11);
    if (Global(gv_xboxone).get() == CValue(1) && room == CValue(rm::rm_menu)) {
        const CValue picture = Global(gv_xbox_UserSprite).get();
        // The picture must exist and must differ from spr_992; otherwise neither the picture nor
        // the sprite beside it is drawn.
        if (frame.call(fn_sprite_exists, picture).truth() && picture != CValue(spr::spr_992)) {
            const CValue y = Global(gv_setgui_h).get() - CValue(24);
            DrawAt(frame, picture.toInt(), 0, 18, y, 0.25, 1);
            // The opacity follows the shared blink value: 0.2 at 0 and 0.6 at 1.
            DrawAt(frame, spr::spr_845, 10, 36, y, 1, CValue(0.2) + Global(gv_blink).get() * CValue(0.4));
        }
    }

    frame.line(12);
    if (Global(gv_inventory).get() == CValue(kInventoryWiki) && Global(gv_pause).get() == CValue(0)) {
        if (Global(gv_wikiMode).get() == CValue(0)) frame.call(fn_scrWikiDraw);
        // The switch comes after the drawing, so a press shows its effect from the next draw.
        // Subtracting from 1 flips between 0 and 1, and no other values may be stored there.
        if (Global(gv_move_sprint_press).get() > CValue(0)) Global(gv_wikiMode) = CValue(1) - Global(gv_wikiMode).get();
    }

    frame.line(13);
    // The flag lookup stands last on purpose: && stops at the first failed test, so the stage's
    // flag list is read only in this room and in running play.
    if (room == CValue(rm::rm_stage_ionStart) && Var(self, v_showShoot).get() > CValue(0) &&
        Global(gv_highlight).get() == CValue(0) && Global(gv_loading).get() == CValue(0) &&
        Global(gv_pause).get() == CValue(0) &&
        ShootLearnt() == CValue(0)) {
        frame.line(14);
        // Only the pictures depend on a pad or console. The countdown below also runs for keyboard
        // players.
        if (Global(gv_control_input).get() == CValue(2) || Global(gv_console).get() > CValue(0)) {
            const int32_t sprite = Global(gv_switch_os).get() > CValue(0) ? spr::spr_995 : spr::spr_1298;
            const CValue x = Global(gv_setgui_w).get() * CValue(0.5);
            const CValue y = Global(gv_setgui_h).get() * CValue(0.25) + CValue(6);
            DrawAt(frame, sprite, 0, x, y, 1, 1);
            // Frame 0 is the steady base, and the language number plus 1 picks the frame over it:
            // language 0 uses frame 1. Its opacity moves from 0.5 to 1 as gv_blink2 goes from 0 to
            // 1.
            DrawAt(frame, sprite, CValue(1) + Global(gv_language).get(), x, y, 1,
                   CValue(0.5) + Global(gv_blink2).get() * CValue(0.5));
        }
        frame.line(15);
        // v_showShoot is both the switch and the number of draws left: the hint ends when it
        // reaches 0.
        if (Global(gv_dialog).get() == CValue("")) Var(self, v_showShoot) = Var(self, v_showShoot).get() - CValue(1);
    }
}

GameEvent g_drawGui("o_control", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
