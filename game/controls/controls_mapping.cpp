// The input globals filled from the sampled states of the controller's input
// step, with the per-step actions built on them.
#include "game/builtin_names.h"
#include "game/controls/controls_mapping.h"

#include <utility>

#include "game/asset_ids.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Turns the sampled key, mouse and pad states into the move and look globals, then acts on them.
// Controls_Map wraps the controller and its active pad in one Inputs value and runs four passes in
// a fixed order: movement, actions, stage, menu. The passes share state through globals, so the
// order matters: the menu pass adds up the jump, sprint, fire, block, press and switch values
// written before it. Movement reads auto-aim before the action pass renews it, so look and fire
// work with the earlier value.
constexpr int32_t kKeyPageDown = 34;
constexpr int32_t kKeyPageUp = 33;
constexpr int32_t kKeyTab = 9;

// Folds a sum of sources into -1, 0 or 1, so a key and a stick held together count as one press.
// Multiplied by the value itself it gives the absolute value, as the mouse look below uses it.
CValue Sign(const CValue& v) { return v > CValue(0) ? 1 : (v < CValue(0) ? -1 : 0); }

// The sampled states of one step: the controller's own and the active pad's.
struct Inputs {
    ZMObjectBase* self;
    // Index into the per-device arrays, taken from the first entry of gp_s. It may lie outside
    // them, which is why gp() checks the range before reading.
    int32_t pad;

    CValue key(const GameVariable& state) const { return Var(self, state).get(); }
    // Element of a per-device pad array; 0 for a device the arrays do not hold.
    CValue gp(const GameVariable& array) const {
        const CValue values = Var(self, array).get();
        return pad >= 0 && pad < values.length() ? values[pad] : CValue(0);
    }
};

// Steps 5 and 6: directions, look, fire, jump and dash.
void MapMovement(ScriptFrame& frame, const Inputs& in) {
    CValue du = 0, dd = 0, dl = 0, dr = 0;
    // The d-pad counts as directions in open play when control_dpad is on and butLbHold is 0; with
    // no stage, in pause or in the inventory it counts regardless. Otherwise its four parts stay 0
    // and only keys and stick add up.
    if ((Global(gv_butLbHold).get() == CValue(0) && Global(gv_control_dpad).get() > CValue(0)) ||
        Global(gv_stage).get() == CValue(0) || Global(gv_pause).get() > CValue(0) ||
        Global(gv_inventory).get() > CValue(0)) {
        du = in.gp(v_gpdpu);
        dd = in.gp(v_gpdpd);
        dl = in.gp(v_gpdpl);
        dr = in.gp(v_gpdpr);
    }
    CValue up = Sign(in.key(v_kpu) + in.gp(v_gpu) + du);
    CValue down = Sign(in.key(v_kpd) + in.gp(v_gpd) + dd);
    CValue left = Sign(in.key(v_kpl) + in.gp(v_gpl) + dl);
    CValue right = Sign(in.key(v_kpr) + in.gp(v_gpr) + dr);
    // A nonzero angle exchanges both opposite pairs, so held left becomes right. The look values
    // further down are not exchanged.
    if (Global(gv_angle).get() != CValue(0)) {
        std::swap(up, down);
        std::swap(left, right);
    }
    frame.line(6);
    CValue focus = Global(gv_stage_camx).get();
    focus += Global(gv_stage_camy).get();
    // In a stage with a camera sum of 1 or more the pass ends before writing a global, so move and
    // look values keep what they held. The later passes still run.
    if (!(Global(gv_stage).get() < CValue(1) || focus < CValue(1))) return;
    CValue ml = 0, mr = 0, mu = 0, md = 0;
    // The mouse sets a look direction only while the player stands still and may move, with no
    // loading or score screen; while walking it adds nothing here.
    if (Global(gv_player_hspeed).get() == CValue(0) && Global(gv_player_vspeed).get() == CValue(0) &&
        Global(gv_mouselook).get() > CValue(0) && Global(gv_control_mouse).get() == CValue(1) &&
        Global(gv_mouseactive).get() > CValue(0) && Global(gv_loading).get() == CValue(0) &&
        Global(gv_scorecap).get() == CValue(0) && Global(gv_player_move).get() > CValue(0)) {
        const CValue mx = Global(gv_mousex).get();
        const CValue my = Global(gv_mousey).get();
        const CValue px = Global(gv_playerx).get();
        const CValue py = Global(gv_playery).get();
        const CValue dx = Sign(mx - px) * (mx - px);
        const CValue dy = Sign(my - py) * (my - py);
        // The larger distance picks the axis, with a slight lean to the horizontal. At 50 across
        // and 50 down, 50 >= 45 looks sideways; at 40 across and 50 down, 40 < 45 looks down.
        if (dx >= CValue(0.9) * dy) {
            if (mx > px) mr = 1;
            if (mx < px) ml = 1;
        } else {
            // The vertical dead zone is uneven, as y grows downward: with the player at y 100 the
            // mouse must be below 110 or above 62 on screen, and between them no direction is set.
            if (my > py + CValue(10)) md = 1;
            if (my < py - CValue(38)) mu = 1;
        }
    }
    CValue al = 0, ar = 0, ad = 0, au = 0;
    // 990 is the value scr_controls stores when no aim direction applies. Horizontal aim wins: the
    // vertical parts are read only when left and right add up to 0.
    if (Global(gv_autoAim).get() > CValue(0) || Global(gv_aimDir).get() != CValue(990)) {
        al = Global(gv_aimDirLeft).get();
        ar = Global(gv_aimDirRight).get();
        if (al + ar == CValue(0)) {
            ad = Global(gv_aimDirDown).get();
            au = Global(gv_aimDirUp).get();
        }
    }
    Global(gv_look_left) = Sign(in.gp(v_gprl) + ml + al);
    Global(gv_look_right) = Sign(in.gp(v_gprr) + mr + ar);
    Global(gv_look_down) = Sign(in.gp(v_gprd) + md + ad);
    Global(gv_look_up) = Sign(in.gp(v_gpru) + mu + au);
    // Written here and not where they are computed, so that the camera check above can hold them
    // back together with the look values.
    Global(gv_move_up) = up;
    Global(gv_move_down) = down;
    Global(gv_move_left) = left;
    Global(gv_move_right) = right;
    // The three switch values stay plain sums without Sign, so two sources at once can give more
    // than 1.
    Global(gv_move_switch) = in.key(v_kpa) + in.gp(v_gpp4) + in.gp(v_gpstickl);
    Global(gv_move_switch_down) = in.gp(v_gpstickr) + in.key(v_kbyz);
    Global(gv_move_switch_hold) = in.key(v_kpah) + in.gp(v_gpb4);
    const CValue mf = Global(gv_console).get() != CValue(0) ? CValue(0) : in.key(v_mpb);
    CValue tw = 0;
    // Twin-stick fire: with the pad in use, a fire mode set and auto-aim off, a look direction
    // alone fires. It reads the look globals, so they must be written first.
    if (Global(gv_mouseactive).get() == CValue(0) && Global(gv_control_input).get() == CValue(2) &&
        Global(gv_firemode).get() > CValue(0) && Global(gv_autoAim).get() == CValue(0)) {
        tw = Global(gv_look_up).get();
        tw += Global(gv_look_down).get();
        tw += Global(gv_look_left).get();
        tw += Global(gv_look_right).get();
    }
    Global(gv_move_fire) = Sign(mf + in.key(v_kpx) + in.gp(v_gprt) + tw);
    Global(gv_move_jump) = Sign(in.key(v_kpt) + in.gp(v_gpp1));
    Global(gv_move_jump_press) = Sign(in.key(v_kpb) + in.gp(v_gpb1));
    Global(gv_move_sprint) = Sign(in.key(v_kplt) + in.gp(v_gpb3));
    Global(gv_move_sprint_press) = Sign(in.key(v_kpltp) + in.gp(v_gpp3));
}

// Step 7: block, auto-aim, confirm and back.
void MapActions(ZMObjectBase* self, const Inputs& in) {
    Global(gv_move_block) = Sign(in.gp(v_gpb2) + in.gp(v_gprbh) + in.key(v_kblock) + in.key(v_mpbr));
    // With the keyboard alone on the desktop auto-aim follows the stored option; otherwise it
    // lasts as long as the pad binding is held.
    if (Global(gv_control_input).get() != CValue(2) && Global(gv_mouseactive).get() == CValue(0) &&
        Global(gv_console).get() == CValue(0))
        Global(gv_autoAim) = Global(gv_autoAimSet).get();
    else
        Global(gv_autoAim) = Sign(in.gp(v_gplt));
    bool touch = false;
    if (Global(gv_switch_os).get() > CValue(0)) {
        const CValue room = Builtin(self, b_room).get();
        // On this platform a press of the first mouse button still confirms in a paused stage and
        // in the two menu rooms, even when the console flag is set.
        touch = (Global(gv_pause).get() > CValue(0) && Global(gv_stage).get() > CValue(0)) ||
                room == CValue(rm::rm_menu) || room == CValue(rm::rm_saveslot);
    }
    if (Global(gv_console).get() == CValue(0) || touch) {
        Global(gv_move_press) = Sign(in.key(v_mpp) + in.key(v_kpb) + in.gp(v_gpabut));
        Global(gv_move_press_mouse) = Sign(in.key(v_mpp));
    } else {
        Global(gv_move_press) = Sign(in.key(v_kpb) + in.gp(v_gpabut));
        Global(gv_move_press_mouse) = 0;
    }
    // Confirm without the mouse, for readers that must not react to a click.
    Global(gv_move_press_nomo) = Sign(in.key(v_kpb) + in.gp(v_gpabut));
    Global(gv_move_back) = Sign(in.gp(v_gpbbut) + in.key(v_kpk));
}

// Step 8: the store page and the fire mode by wheel; pause stops the world.
void StageActions(ScriptFrame& frame, const Inputs& in) {
    CValue busy = Global(gv_stop).get();
    busy += Global(gv_inventory).get();
    busy += Global(gv_pause).get();
    busy += Global(gv_scorecap).get();
    // One of stop, inventory, pause or score screen at 1 lifts the sum to 1 and blocks both the
    // store page and the fire mode.
    if (Global(gv_stage).get() > CValue(0) && busy < CValue(1)) {
        if (Global(gv_store_open).get() > CValue(0) && frame.call(fn_instance_exists, obj::o_stage_store).truth()) {
            int32_t pages = 0;
            for (int32_t key : {kKeyPageDown, kKeyPageUp, kKeyTab})
                pages += frame.call(fn_keyboard_check_pressed, key).truth() ? 1 : 0;
            CValue turn = Global(gv_buttons_lb).get();
            turn += Global(gv_buttons_lt).get();
            turn += Global(gv_buttons_rb).get();
            turn += Global(gv_buttons_rt).get();
            turn += CValue(pages) + in.key(v_mwd) + in.key(v_mwu);
            for (ZMObjectBase* store : frame.with(obj::o_stage_store)) {
                CValue page = Var(store, v_storemode).get();
                // Several presses in one step still flip the page once: a turn of 3 takes page 0
                // to 1, and the next turn takes it back to 0.
                if (turn > CValue(0)) page = CValue(1) - page;
                Var(store, v_storemode) = page;
            }
        }
        // The wheel turns store pages while the store is open, so it changes the fire mode only
        // while it is closed.
        if (!(Global(gv_store_open).get() > CValue(0))) {
            if (in.key(v_mwu) > CValue(0)) frame.call(fn_scr_firemode_switch, 1);
            if (in.key(v_mwd) > CValue(0)) frame.call(fn_scr_firemode_switch, 0);
        }
    }
    // Sets the stop but does not clear it when the pause ends.
    if (Global(gv_pause).get() == CValue(1)) Global(gv_stop) = 1;
}

// Step 9: the first highlight of a menu and the menu cursor.
void MenuActions(ScriptFrame& frame, ZMObjectBase* self, const Inputs& in) {
    const CValue room = Builtin(self, b_room).get();
    CValue any = Global(gv_move_jump).get();
    for (const GameVariable* input : {&v_move_block, &v_move_sprint, &v_move_fire, &v_move_press, &v_move_switch})
        any += Global(*input).get();
    any += in.gp(v_gpe);
    // Runs while no entry is highlighted; giving rido a nonzero value keeps the next press from
    // starting the highlight again.
    if (room != CValue(rm::rm_intro) && Global(gv_stage).get() < CValue(1) && Global(gv_rido).get() == CValue(0) &&
        any > CValue(0)) {
        if (room == CValue(rm::rm_saveslot)) {
            Global(gv_rido) = Global(gv_saveslot).get();
            frame.call(fn_scr_sfx, snd::snd_1);
        } else {
            Global(gv_rido) = 1;
            Global(gv_stage_flash) = 0.1;
            if (Global(gv_capture).get() == CValue(0)) frame.call(fn_scr_sfx, snd::snd_169);
        }
    }
    frame.line(9);
    const bool screen = Global(gv_stage).get() == CValue(0) || Global(gv_pause).get() == CValue(1) ||
                        Global(gv_scorecap).get() == CValue(1) || Global(gv_conversation).get() != CValue(0) ||
                        Global(gv_inventory).get() != CValue(0) || Global(gv_store_open).get() > CValue(0);
    // While the sort cooldown runs in the stage inventory the cursor rests, even though a screen
    // is open.
    const bool sorting = Global(gv_stage).get() > CValue(0) && Global(gv_inventory).get() == CValue(1) &&
                         Global(gv_sortCd).get() > CValue(0);
    if (screen && !sorting) frame.call(fn_scr_controls_rido);
}

}  // namespace

void Controls_Map(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue active = Var(self, v_gp_s).get()[0];
    const Inputs in{self, active.toInt()};
    MapMovement(frame, in);
    frame.line(7);
    MapActions(self, in);
    frame.line(8);
    StageActions(frame, in);
    MenuActions(frame, self, in);
}
