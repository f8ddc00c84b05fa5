// scr_controls(): the controller's input step. Samples the active pad, the
// start press on another pad, the bound keys with Escape, the music and
// minimap keys, and the mouse buttons and wheel; decides which device is in
// use; then fills the input globals from them (Controls_Map).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"
#include "game/controls/controls_mapping.h"

namespace {

// Samples the input devices onto the controller object and then has Controls_Map turn the samples
// into input globals. Pads come first, then keys, then the mouse, and the mapping last because it
// reads what they stored. Along the way control_input and mouseactive record the device in use: a
// bound key or a mouse action sets control_input to 1. The pad change cooldown, counted in calls,
// limits how soon another pad's start press is looked at again.
constexpr int32_t kNoPad = 9;
constexpr int32_t kStart = 32778;
constexpr int32_t kKeyShift = 16;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyM = 77;
constexpr double kWhite = 16777215;

// Entries 0 to 8 name a device; 9 and negative values mean an empty slot.
bool IsPad(const CValue& entry) { return entry >= CValue(0) && entry < CValue(kNoPad); }

// The number of the two keys bound to an action that pass the test.
int32_t Count(ScriptFrame& frame, const NameSlot& test, const CValue& bindings, int32_t action) {
    const CValue row = bindings[action];
    int32_t count = 0;
    // Both slots are tested without an early end, so two held keys of one action give 2.
    for (int32_t slot = 0; slot < 2; ++slot) count += frame.call(test, row[slot]).truth() ? 1 : 0;
    return count;
}

// Step 2: the active pad, and a start press on pad slot 1 or 2 rescans.
void SamplePads(ScriptFrame& frame, ZMObjectBase* self) {
    frame.call(fn_scr_controls_gamepad, Var(self, v_gp_s).get()[0]);
    // The active pad above is sampled even during the cooldown; only the search for another pad
    // waits.
    if (Var(self, v_gamepadChangeCd).get() != CValue(0)) return;
    int32_t pressing = 0;
    // Slot 0 is the active pad and is left out, so its own start press does not cause a rescan.
    for (int32_t k = 1; k <= 2; ++k) {
        const CValue pad = Var(self, v_gp_s).get()[k];
        if (IsPad(pad) && frame.call(fn_gamepad_is_connected, pad).truth() &&
            frame.call(fn_gamepad_button_check, pad, kStart).truth())
            pressing = k;
    }
    if (pressing == 0) return;
    if (Global(gv_switch_os).get() > CValue(0)) {
        // Holds off further searches for 240 calls, as start may still be down when the controller
        // screen closes.
        Var(self, v_gamepadChangeCd) = 240;
        frame.call(fn_switch_controller_support_show);
    }
    frame.call(fn_scr_controls_init);
}

// Step 3: the bound keys, Escape, and the music (Shift+M) and minimap (M) keys.
void SampleKeys(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue rem = Var(self, v_rem).get();
    bool used = false;
    // Stores 0 or 1 however many of the two keys are down. With `use` set, a hit also marks the
    // keyboard as the device in use.
    auto either = [&](const GameVariable& state, const NameSlot& test, int32_t action, bool use) {
        const int32_t count = Count(frame, test, rem, action);
        Var(self, state) = count > 0 ? 1 : 0;
        used = used || (use && count > 0);
    };
    // Stores the plain number, 0 to 2; the mapping folds it with Sign later.
    auto count = [&](const GameVariable& state, const NameSlot& test, int32_t action, bool use) {
        const int32_t n = Count(frame, test, rem, action);
        Var(self, state) = n;
        used = used || (use && n > 0);
    };
    either(v_kpr, fn_keyboard_check, 1, true);
    either(v_kpl, fn_keyboard_check, 2, true);
    either(v_kpu, fn_keyboard_check, 3, true);
    either(v_kpd, fn_keyboard_check, 4, true);
    // Action 5 is sampled twice: the fresh press serves confirm and the jump press, the held state
    // serves jump.
    either(v_kpb, fn_keyboard_check_pressed, 5, true);
    either(v_kpt, fn_keyboard_check, 5, true);
    count(v_kpx, fn_keyboard_check, 7, true);
    count(v_kplt, fn_keyboard_check, 6, true);
    // Need not mark the keyboard as used, since the held test of the same action just above does.
    count(v_kpltp, fn_keyboard_check_pressed, 6, false);
    count(v_kblock, fn_keyboard_check, 8, false);
    either(v_kpa, fn_keyboard_check_pressed, 9, true);
    either(v_kpah, fn_keyboard_check, 9, true);
    either(v_kbyz, fn_keyboard_check_pressed, 10, true);
    // Sampled on release, unlike the other bindings.
    either(v_kpinv, fn_keyboard_check_released, 11, true);
    either(v_kpk, fn_keyboard_check_pressed, 12, true);
    // Escape is a fixed key outside the binding table, so remapping cannot remove it.
    const bool escape = frame.call(fn_keyboard_check_pressed, kKeyEscape).truth();
    Var(self, v_kpe) = escape ? 1 : 0;
    used = used || escape;
    either(v_kbn1, fn_keyboard_check_pressed, 13, true);
    either(v_kbn2, fn_keyboard_check_pressed, 14, true);
    either(v_kbn3, fn_keyboard_check_pressed, 15, true);
    either(v_kbn4, fn_keyboard_check_pressed, 16, true);
    if (used) Global(gv_control_input) = 1;
    frame.line(31);
    if (!frame.call(fn_keyboard_check_pressed, kKeyM).truth()) return;
    if (frame.call(fn_keyboard_check, kKeyShift).truth()) {
        // Muting does not keep the old volume: 0.5 goes to 0, and the next Shift+M brings back 1.
        if (Global(gv_bgm_vol).get() == CValue(0)) {
            Global(gv_bgm_vol) = 1;
            return;
        }
        frame.call(fn_scr_popup, "MUSIC MUTED", kWhite);
        Global(gv_bgm_vol) = 0;
        if (frame.call(fn_audio_is_playing, snd::rain).truth()) frame.call(fn_audio_stop_sound, snd::rain);
        // Called after the volume is set to 0, so the music script finds the new value.
        frame.call(fn_scr_bgm, 1, Builtin(self, b_room).get());
    } else if (Global(gv_stage).get() > CValue(0)) {
        Var(self, v_minimap) = CValue(1) - Var(self, v_minimap).get();
    }
}

// Step 4: mouse buttons and wheel; a click, right button or wheel makes the
// mouse the active device, the middle button resets the fire mode.
void SampleMouse(ScriptFrame& frame, ZMObjectBase* self) {
    // Turns a result into exactly 0 or 1, because the loop below compares with 1.
    auto flag = [](const CValue& v) { return CValue(v.truth() ? 1 : 0); };
    Var(self, v_mpb) = flag(frame.call(fn_mouse_check_button, 1));
    Var(self, v_mpbr) = flag(frame.call(fn_mouse_check_button, 2));
    if (frame.call(fn_mouse_check_button_pressed, 3).truth()) Global(gv_firemode) = 0;
    Var(self, v_mpp) = flag(frame.call(fn_mouse_check_button_pressed, 1));
    Var(self, v_mwd) = flag(frame.call(fn_mouse_wheel_down));
    Var(self, v_mwu) = flag(frame.call(fn_mouse_wheel_up));
    bool used = false;
    for (const GameVariable* state : {&v_mpb, &v_mpbr, &v_mpp, &v_mwd, &v_mwu})
        used = used || Var(self, *state).get() == CValue(1);
    used = used || frame.call(fn_mouse_check_button_pressed, 2).truth();
    CValue platform = Global(gv_mouseactive).get();
    platform += Global(gv_xboxone).get();
    platform += Global(gv_switch_os).get();
    // The sum is 0 only on the desktop with the mouse not yet active, so once it is active this
    // block leaves control_input alone.
    if (platform == CValue(0) && used) {
        Global(gv_mouseactive) = 1;
        Global(gv_control_input) = 1;
    }
}

RValue ScrControls(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls, self, other, argc, args);
    frame.line(1);
    // Tests the device and auto-aim as they stood before this call's sampling; the mapping later
    // takes 990 as no aim.
    if (Global(gv_control_input).get() != CValue(2) && Global(gv_mouseactive).get() < CValue(1) &&
        Global(gv_autoAim).get() == CValue(0))
        Global(gv_aimDir) = 990;
    // Counted down before the pads are sampled, so a cooldown of 1 ends in time for this call's
    // search.
    if (Var(self, v_gamepadChangeCd).get() > CValue(0)) Var(self, v_gamepadChangeCd) -= 1;
    frame.line(2);
    if (Global(gv_gp).get() > CValue(0)) {
        SamplePads(frame, self);
    } else {
        // Without pad support the four centre flags are set to 1.
        for (int32_t i = 3; i >= 0; --i) Var(self, v_gp_center)[i] = 1;
    }
    frame.line(3);
    CValue console = Global(gv_switch_os).get();
    console += Global(gv_xboxone).get();
    // On the two consoles the keys are not sampled, and their stored states stay as they were.
    if (console == CValue(0)) SampleKeys(frame, self);
    frame.line(4);
    SampleMouse(frame, self);
    frame.line(5);
    Controls_Map(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_controls, self, other, argc, args);
    frame.line(1);
    // Makes the script callable through its global as a method value.
    Global(gv_scr_controls) = Method_New(&ScrControls);
    return frame.ret();
}

GameScript g_script("scr_controls", &ScrControls);
GameGlobalScript g_file("scr_controls", 10, &FileInit);

}  // namespace
