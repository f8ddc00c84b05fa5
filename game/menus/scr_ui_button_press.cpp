// scr_ui_button_press(): what pressing a menu button (self) does, by its
// butid: rooms (1 save slots, 7 credits, 34 statistics, 36 leaderboards),
// pages (2, 17, 26, 16, 20, 21, 24), the back step (6), quitting (3), the
// pause menu's resume (9) and two-press return to the main menu (14), the
// two-press slot delete (8), resetting the bindings of a remap page (23)
// and the option toggles (5 language, 15 pad type, 18 screen mode, 25
// window size, 27 shadows, 28 frame, 29 noise, 32 rumble, 35 shake). The
// press is used up, so no other button acts on it in the same step.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr int32_t kViewW = 384;
constexpr int32_t kViewH = 216;

void Page(ScriptFrame& frame, int32_t page) {
    Global(gv_menu_group) = page;
    Global(gv_rido) = 1;
    frame.call(fn_scr_sfx, snd::button_press);
}

// An on/off option: flips it and asks for the options to be saved.
void Toggle(ScriptFrame& frame, const GameVariable& option) {
    Global(option) = Global(option).get() > CValue(0) ? 0 : 1;
    frame.call(fn_scr_save_options);
}

// The window size steps through 2 to 5 times the view.
void NextWindowSize(ScriptFrame& frame) {
    int32_t scale = static_cast<int32_t>(Global(gv_window_w).get().real() / kViewW + 0.5) + 1;
    if (scale < 2 || scale > 5) scale = 2;
    Global(gv_window_w) = scale * kViewW;
    Global(gv_window_h) = scale * kViewH;
    if (!(Global(gv_fullscreen).get() > CValue(0)))
        frame.call(fn_window_set_size, Global(gv_window_w).get(), Global(gv_window_h).get());
    frame.call(fn_scr_save_options);
}

void ResetBindings(ScriptFrame& frame) {
    for (ZMObjectBase* control : frame.with(obj::o_control)) {
        if (Global(gv_menu_group).get() == CValue(7)) {
            Var(control, v_rem) = frame.call(fn_scr_remap_load, 1);
            frame.call(fn_scr_remap_save);
        } else {
            Var(control, v_rgp) = frame.call(fn_scr_remapgp_load, 1);
            frame.call(fn_scr_remapgp_save);
        }
    }
}

void DeleteSlot(ScriptFrame& frame) {
    if (!(Global(gv_killslot).get() > CValue(0))) {
        Global(gv_killslot) = 1;
        frame.call(fn_scr_sfx, snd::button_press);
        return;
    }
    frame.call(fn_scr_ini_killslot);
    Global(gv_killslot) = 0;
    frame.call(fn_scr_goto, rm::rm_saveslot);
}

void ReturnToMenu(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Var(self, v_confirm).get() == CValue(1))) {
        Var(self, v_confirm) = 1;
        frame.call(fn_scr_sfx, snd::button_press);
        return;
    }
    Global(gv_teleported) = 0;
    frame.call(fn_scr_analytics, 5);
    Global(gv_pause) = 0;
    Global(gv_stop) = 0;
    Global(gv_menu_group) = 1;
    frame.call(fn_scr_goto, rm::rm_menu);
}

RValue ScrUiButtonPress(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_button_press, self, other, argc, args);
    frame.line(1);
    const int32_t butid = Var(self, v_butid).get().toInt();
    switch (butid) {
        case 1: frame.call(fn_scr_goto, rm::rm_saveslot); break;
        case 2: Page(frame, 2); break;
        case 3: frame.call(fn_game_end); break;
        case 5:
            Global(gv_language) = Global(gv_language).get() < CValue(1) ? Global(gv_language).get() + CValue(1) : CValue(0);
            frame.call(fn_scr_inv_init);
            frame.call(fn_scr_save_options);
            break;
        case 6:
            for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_goback) = 1;
            break;
        case 7: frame.call(fn_scr_goto, rm::rm_credits); break;
        case 8: DeleteSlot(frame); break;
        case 9:
            Global(gv_pause) = 0;
            Global(gv_stop) = 0;
            break;
        case 14: ReturnToMenu(frame, self); break;
        case 15: {
            const CValue type = Global(gv_control_gptype).get();
            Global(gv_control_gptype) = type < CValue(2) ? type + CValue(1) : CValue(0);
            frame.call(fn_scr_save_options);
            break;
        }
        case 16: Page(frame, Global(gv_console).get() > CValue(0) ? 6 : 4); break;
        case 17: Page(frame, 3); break;
        case 18:
            Toggle(frame, v_fullscreen);
            frame.call(fn_window_set_fullscreen, Global(gv_fullscreen).get() > CValue(0));
            break;
        case 20: Page(frame, 6); break;
        case 21: Page(frame, 7); break;
        case 23: ResetBindings(frame); break;
        case 24: Page(frame, 9); break;
        case 25: NextWindowSize(frame); break;
        case 26: Page(frame, 10); break;
        case 27: Toggle(frame, v_fx_shadows); break;
        case 28: Toggle(frame, v_fx_tv); break;
        case 29: Toggle(frame, v_fx_noise); break;
        case 32:
            Toggle(frame, v_rumble);
            if (Global(gv_rumble).get() > CValue(0)) frame.call(fn_scr_rumble, 0.5);
            break;
        case 34: frame.call(fn_scr_goto, rm::rm_stats); break;
        case 35: Toggle(frame, v_fx_shake); break;
        case 36: frame.call(fn_scr_goto, rm::rm_leaderboards); break;
        default: break;
    }
    frame.line(2);
    Global(gv_move_press) = 0;
    return frame.ret();
}

GameScript g_script("scr_ui_button_press", &ScrUiButtonPress);

}  // namespace
