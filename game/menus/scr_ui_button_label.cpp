// scr_ui_button_label(): the label of a menu button (self) by its butid, in
// the language set: the button's text, with the option's value where the
// button shows one, and the confirm text while a two-press button is armed.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

// Text ids of the labels.
enum : int32_t {
    kStart = 100,
    kOptions = 102,
    kGeneral = 103,
    kControls = 104,
    kCredits = 105,
    kQuit = 107,
    kConfirm = 108,
    kFullscreen = 110,
    kWindowed = 111,
    kResume = 113,
    kSfxVol = 114,
    kBgmVol = 115,
    kBack = 118,
    kShadows = 119,
    kGamepad = 120,
    kKeyboard = 121,
    kDefault = 123,
    kRemap = 124,
    kRumble = 125,
    kShake = 126,
    kGraphics = 127,
    kFrame = 128,
    kNoise = 129,
    kEnglish = 130,
    kGerman = 131,
    kOff = 491,
    kOn = 492,
    kStatistics = 560,
    kDelete = 561,
    kMainMenu = 562,
    kBrightness = 563,
    kWindow = 564,
    kLeaderboards = 565,
};

CValue Text(ScriptFrame& frame, int32_t id) { return frame.call(fn_scr_text, id); }

// "label: value" of an option.
CValue WithValue(ScriptFrame& frame, int32_t id, const CValue& value) { return Text(frame, id) + CValue(" ") + value; }
// Any value above 0 counts as on. Toggle() in scr_ui_button_press.cpp makes the same test before
// it flips an option, so the label and the press agree on what is set.
CValue OnOff(ScriptFrame& frame, int32_t id, const GameVariable& option) {
    return WithValue(frame, id, Text(frame, Global(option).get() > CValue(0) ? kOn : kOff));
}
// A level 0..1 (or a brightness 1..2) as a percentage.
CValue Percent(ScriptFrame& frame, int32_t id, const CValue& level) {
    // The level is rounded before it becomes text: 0.29 times 100 gives 28.999... in floating
    // point and still has to read "29%".
    return WithValue(frame, id, frame.call(fn_string, frame.call(fn_round, level * CValue(100))) + CValue("%"));
}

// The confirm test comes before the butid is read, so an armed button shows the confirm text
// whichever button it is. The slot delete does not use confirm; it is armed through gv_killslot
// and handled in case 8.
CValue Label(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_confirm).get() > CValue(0)) return Text(frame, kConfirm);
    // These ids have to match the switch in scr_ui_button_press.cpp. Buttons 10, 11 and 12 get a
    // label here but have no case there, so pressing them changes no option.
    switch (Var(self, v_butid).get().toInt()) {
        case 1: return Text(frame, kStart);
        case 2: return Text(frame, kOptions);
        case 3: return Text(frame, kQuit);
        // Only 0 is read as English; the press steps the language between 0 and 1.
        case 5: return Text(frame, Global(gv_language).get() == CValue(0) ? kEnglish : kGerman);
        case 6: return Text(frame, kBack);
        case 7: return Text(frame, kCredits);
        case 8: return Text(frame, Global(gv_killslot).get() > CValue(0) ? kConfirm : kDelete);
        case 9: return Text(frame, kResume);
        case 10: return Percent(frame, kSfxVol, Global(gv_sfx_vol).get());
        case 11: return Percent(frame, kBgmVol, Global(gv_bgm_vol).get());
        // Brightness starts at 1, so 1 is taken off first: 1.25 reads "25%". The brightness row in
        // scr_ui_menutitle.cpp makes the same sum.
        case 12: return Percent(frame, kBrightness, Global(gv_brightness).get() - CValue(1));
        case 14: return Text(frame, kMainMenu);
        case 15: return frame.call(fn_scr_ui_gptype_text, Global(gv_control_gptype).get());
        case 16: return Text(frame, kControls);
        case 17: return Text(frame, kGeneral);
        // The label names the mode in force, not the one a press would switch to.
        case 18: return Text(frame, Global(gv_fullscreen).get() > CValue(0) ? kFullscreen : kWindowed);
        case 20: return Text(frame, kGamepad);
        case 21: return Text(frame, kKeyboard);
        case 23: return Text(frame, kDefault);
        case 24: return Text(frame, kRemap);
        case 25: {
            // The scale is worked out from the width: 1152 / 384 shows "x3". Rounding keeps a
            // width that is no exact multiple to a whole number, so 1200 (3.125) also shows "x3".
            const double scale = std::round(Global(gv_window_w).get().real() / 384);
            return WithValue(frame, kWindow, CValue("x") + frame.call(fn_string, scale));
        }
        case 26: return Text(frame, kGraphics);
        case 27: return OnOff(frame, kShadows, v_fx_shadows);
        case 28: return OnOff(frame, kFrame, v_fx_tv);
        case 29: return OnOff(frame, kNoise, v_fx_noise);
        case 32: return OnOff(frame, kRumble, v_rumble);
        case 34: return Text(frame, kStatistics);
        case 35: return OnOff(frame, kShake, v_fx_shake);
        case 36: return Text(frame, kLeaderboards);
        // An id without a label gives empty text.
        default: return "";
    }
}

RValue ScrUiButtonLabel(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_button_label, self, other, argc, args);
    frame.line(1);
    return frame.ret(Label(frame, self));
}

GameScript g_script("scr_ui_button_label", &ScrUiButtonLabel);

}  // namespace
