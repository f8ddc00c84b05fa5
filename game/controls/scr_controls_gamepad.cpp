// scr_controls_gamepad(device): samples one pad into the controller's
// per-device states (buttons, bound actions, d-pad, left-stick and
// right-stick directions, the centred flag) and the global button states;
// applies the dead-zone option once, aims with the right stick in free-aim
// mode, and makes the pad the active input device when it is used.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Gamepad input codes.
constexpr int32_t kFaceBottom = 32769;
constexpr int32_t kFaceRight = 32770;
constexpr int32_t kFaceTop = 32772;
constexpr int32_t kShoulderL = 32773;
constexpr int32_t kShoulderR = 32774;
constexpr int32_t kTriggerL = 32775;
constexpr int32_t kTriggerR = 32776;
constexpr int32_t kSelect = 32777;
constexpr int32_t kStart = 32778;
constexpr int32_t kPadUp = 32781;
constexpr int32_t kPadDown = 32782;
constexpr int32_t kPadLeft = 32783;
constexpr int32_t kPadRight = 32784;
constexpr int32_t kAxisLH = 32785;
constexpr int32_t kAxisLV = 32786;
constexpr int32_t kAxisRH = 32787;
constexpr int32_t kAxisRV = 32788;

// The dialogue text is the empty string (compared without making a string).
bool NoDialogue(const CValue& dialog) { return dialog.isString() && dialog.text()[0] == '\0'; }

// Binds one call's frame, owner and device, so that the samplers need only a code and the
// accessors only an array. The device is kept as the script value passed to the engine and as the
// integer that subscripts the per-device arrays.
struct Pad {
    ScriptFrame& frame;
    ZMObjectBase* self;
    CValue device;
    int32_t index;

    CValue held(const CValue& code) { return flag(frame.call(fn_gamepad_button_check, device, code)); }
    CValue pressed(const CValue& code) { return flag(frame.call(fn_gamepad_button_check_pressed, device, code)); }
    CValue released(const CValue& code) { return flag(frame.call(fn_gamepad_button_check_released, device, code)); }
    CValue axis(int32_t code) { return frame.call(fn_gamepad_axis_value, device, code); }
    // Looks up the button code bound to an action in the owner's rgp table; slot 1 is read below
    // for the second buttons of actions 1, 2 and 5.
    CValue binding(int32_t action, int32_t slot) {
        const CValue table = Var(self, v_rgp).get();
        return table[action][slot];
    }
    void set(const GameVariable& array, const CValue& value) { Var(self, array)[index] = value; }
    CValue get(const GameVariable& array) { return Var(self, array).get()[index]; }
    // Reduces an engine result to exactly 0 or 1, which the sums and comparisons with 0 further
    // down rely on.
    static CValue flag(const CValue& v) { return v.truth() ? 1 : 0; }
};

RValue ScrControlsGamepad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls_gamepad, self, other, argc, args);
    frame.line(1);
    const CValue& device = frame.arg(0);
    // A negative device leaves every state as the last call stored it; it must be refused before
    // it can become an array index.
    if (device < CValue(0)) return frame.ret();
    Pad pad{frame, self, device, device.toInt()};
    bool active = false;
    const bool swapped = Global(gv_switch_os).get().truth();
    const int32_t confirm = swapped ? kFaceRight : kFaceBottom;
    const int32_t cancel = swapped ? kFaceBottom : kFaceRight;
    frame.line(2);
    pad.set(v_gpabut, pad.pressed(confirm));
    pad.set(v_gpbbut, pad.pressed(cancel));
    frame.line(3);
    // Mind which array takes the press and which the hold: for action 1 gpb1 is the press and gpp1
    // the hold, while for actions 2, 3 and 5 the gpb array is the hold and the gpp array the
    // press.
    pad.set(v_gpb1, pad.pressed(pad.binding(1, 0)));
    pad.set(v_gpp1, pad.held(pad.binding(1, 0)));
    pad.set(v_gpltp, pad.pressed(pad.binding(1, 1)));
    pad.set(v_gpp2, pad.pressed(pad.binding(2, 0)));
    pad.set(v_gpb2, pad.held(pad.binding(2, 0)));
    pad.set(v_gprb, pad.pressed(pad.binding(2, 1)));
    pad.set(v_gprbh, pad.held(pad.binding(2, 1)));
    pad.set(v_gpb3, pad.held(pad.binding(3, 0)));
    pad.set(v_gpp3, pad.pressed(pad.binding(3, 0)));
    pad.set(v_gprt, pad.held(pad.binding(4, 0)));
    pad.set(v_gprtp, pad.pressed(pad.binding(4, 0)));
    pad.set(v_gpp4, pad.pressed(pad.binding(5, 0)));
    pad.set(v_gpb4, pad.held(pad.binding(5, 0)));
    pad.set(v_gpstickr, pad.pressed(pad.binding(5, 1)));
    pad.set(v_gpstickl, pad.pressed(pad.binding(6, 0)));
    pad.set(v_gplb, pad.pressed(pad.binding(7, 0)));
    pad.set(v_gplt, pad.held(pad.binding(7, 0)));
    pad.set(v_gpe, pad.pressed(kStart));
    pad.set(v_gpstart, pad.pressed(kStart));
    // Select reports on release, so gpselect_hold is already 1 while the button is down and
    // gpselect turns 1 only when it comes up.
    pad.set(v_gpselect, pad.released(kSelect));
    pad.set(v_gpselect_hold, pad.held(kSelect));
    pad.set(v_gplbh, pad.held(kShoulderL));
    frame.line(4);
    // These globals read fixed buttons, not the rgp bindings, and are shared by all devices: a
    // later call for another pad overwrites them. butLbHold must be stored before the d-pad test
    // in step 11, which reads it.
    Global(gv_buttons_lt) = pad.pressed(kTriggerL);
    Global(gv_buttons_rt) = pad.pressed(kTriggerR);
    Global(gv_buttons_lb) = pad.pressed(kShoulderL);
    Global(gv_butLbHold) = pad.held(kShoulderL);
    Global(gv_buttons_rb) = pad.pressed(kShoulderR);
    Global(gv_buttons_a) = pad.pressed(confirm);
    Global(gv_buttons_b) = pad.pressed(cancel);
    Global(gv_buttons_ah) = pad.held(confirm);
    Global(gv_buttons_bh) = pad.held(cancel);
    Global(gv_buttons_y) = pad.pressed(kFaceTop);
    frame.line(5);
    const CValue lh = pad.axis(kAxisLH);
    const CValue lv = pad.axis(kAxisLV);
    const CValue rh = pad.axis(kAxisRH);
    const CValue rv = pad.axis(kAxisRV);
    frame.line(6);
    // The flag limits the engine call to one; a changed dead-zone option reaches the engine again
    // only after deadzoneSet returns to 0, whereas the comparisons below read the option on every
    // call.
    if (Var(self, v_deadzoneSet).get() == CValue(0)) {
        frame.call(fn_gamepad_set_axis_deadzone, device, Global(gv_deadzone).get());
        Var(self, v_deadzoneSet) = 1;
    }
    frame.line(7);
    const CValue d = Global(gv_deadzone).get();
    const bool stagePlay = Global(gv_inventory).get() == CValue(0) && Global(gv_pause).get() == CValue(0) &&
                           Global(gv_scorecap).get() == CValue(0) && Global(gv_stage).get() != CValue(0);
    // During stage play the left stick needs twice the vertical tilt: with a dead zone of 0.2, up
    // and down start beyond 0.4 while left and right still start beyond 0.2.
    const CValue v = stagePlay ? d * CValue(2) : d;
    CValue dl = 0, dr = 0, du = 0, dd = 0;
    frame.line(8);
    if (Global(gv_freeAim).get() > CValue(0) && NoDialogue(Global(gv_dialog).get())) {
        if (rv == CValue(0) && rh == CValue(0)) {
            // With the stick at rest the aim is overwritten only if auto-aim is off and the pad is
            // the current input; 990 lies outside the angles the other branch can produce.
            // Otherwise the last aimDir stays.
            if (Global(gv_autoAim).get() == CValue(0) && Global(gv_control_input).get() == CValue(2) &&
                Global(gv_mouseactive).get() == CValue(0))
                Global(gv_aimDir) = 990;
        } else {
            Global(gv_autoAim) = 0;
            // Passing the axes swapped and then taking off 90 gives the usual angles: stick right
            // (rh 1, rv 0) yields 90 and so 0, up (rv -1) yields 180 and so 90, left gives 180 and
            // down gives -90.
            const CValue direction = frame.call(fn_point_direction, 0, 0, rv, CValue(0) - rh);
            Global(gv_aimDir) = static_cast<double>(static_cast<float>(direction.real()) - 90.0f);
        }
    }
    frame.line(9);
    const CValue minusV = CValue(0) - v;
    const CValue minusD = CValue(0) - d;
    // The d-pad states tested here are those stored before step 10 refreshes them. The comparisons
    // are strict, so a stick exactly on its threshold is not centred, though it sets no direction
    // either.
    const bool centred = minusV < lv && lv < v && minusD < lh && lh < d && pad.get(v_gpdpl) == CValue(0) &&
                         pad.get(v_gpdpr) == CValue(0) && pad.get(v_gpdpu) == CValue(0) &&
                         pad.get(v_gpdpd) == CValue(0);
    pad.set(v_gp_center, centred ? 1 : 0);
    frame.line(10);
    // In play a held d-pad button keeps its direction on; elsewhere only the press counts, giving
    // one menu step per press.
    if (Global(gv_stage).get() > CValue(0) && Global(gv_player_move).get() > CValue(0) &&
        Global(gv_pause).get() < CValue(1)) {
        pad.set(v_gpdpl, pad.held(kPadLeft));
        pad.set(v_gpdpr, pad.held(kPadRight));
        pad.set(v_gpdpu, pad.held(kPadUp));
        pad.set(v_gpdpd, pad.held(kPadDown));
    } else {
        pad.set(v_gpdpl, pad.pressed(kPadLeft));
        pad.set(v_gpdpr, pad.pressed(kPadRight));
        pad.set(v_gpdpu, pad.pressed(kPadUp));
        pad.set(v_gpdpd, pad.pressed(kPadDown));
    }
    frame.line(11);
    // Outside menus the d-pad steers only with control_dpad on and the left shoulder up; otherwise
    // dl to dd stay 0 and only the stick sets directions.
    if ((Global(gv_butLbHold).get() == CValue(0) && Global(gv_control_dpad).get() > CValue(0)) ||
        Global(gv_stage).get() == CValue(0) || Global(gv_pause).get() > CValue(0) ||
        Global(gv_inventory).get() > CValue(0)) {
        dl = pad.get(v_gpdpl);
        dr = pad.get(v_gpdpr);
        du = pad.get(v_gpdpu);
        dd = pad.get(v_gpdpd);
    }
    frame.line(12);
    // Stores a direction and also marks the pad as used; the plain set calls in step 13 clear a
    // state without touching that mark.
    auto direction = [&](const GameVariable& array, bool on) {
        pad.set(array, on ? 1 : 0);
        active = active || on;
    };
    direction(v_gpr, lh > d || dr > CValue(0));
    direction(v_gpl, lh < minusD || dl > CValue(0));
    direction(v_gpd, lv > v || dd > CValue(0));
    direction(v_gpu, lv < minusV || du > CValue(0));
    frame.line(13);
    // Only the stronger right-stick axis may set a direction: rh 0.8 with rv 0.5 sets gprr alone.
    // A tie goes to the vertical axis, and the opposite pair is zeroed so no old direction
    // lingers.
    if (std::fabs(rh.real()) > std::fabs(rv.real())) {
        direction(v_gprr, rh > d);
        direction(v_gprl, rh < minusD);
        pad.set(v_gprd, 0);
        pad.set(v_gpru, 0);
    } else {
        direction(v_gprd, rv > d);
        direction(v_gpru, rv < minusD);
        pad.set(v_gprl, 0);
        pad.set(v_gprr, 0);
    }
    frame.line(14);
    // Each state is 0 or 1, so a positive sum means at least one is set. Buttons outside this list
    // do not make the pad active by themselves.
    CValue buttons = pad.get(v_gpb1);
    for (const GameVariable* state : {&v_gpp1, &v_gpb3, &v_gpp4, &v_gpp2, &v_gpe}) buttons += pad.get(*state);
    if (buttons > CValue(0)) active = true;
    frame.line(15);
    // This only claims the input for the pad; an idle pad leaves the three globals alone, so
    // another device's claim survives.
    if (active) {
        Global(gv_gpactive) = 1;
        Global(gv_mouseactive) = 0;
        Global(gv_control_input) = 2;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_controls_gamepad, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_controls_gamepad) = Method_New(&ScrControlsGamepad);
    return frame.ret();
}

GameScript g_script("scr_controls_gamepad", &ScrControlsGamepad);
GameGlobalScript g_file("scr_controls_gamepad", 10, &FileInit);

}  // namespace
