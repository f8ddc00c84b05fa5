// scr_rumble(strength): vibrates both motors of the active pad with the
// strength while the rumble option is on and the pad is the device in use;
// the controller's alarm 4 ends it 8 to 12 steps later. On the Switch it
// plays a fixed pattern instead.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

RValue ScrRumble(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_rumble, self, other, argc, args);
    frame.line(1);
    CValue pad = 0;
    if (Global(gv_rumble).get() != CValue(1)) return frame.ret();
    frame.line(2);
    if (Global(gv_switch_os).get() != CValue(1)) {
        if (Global(gv_control_input).get() == CValue(2) && Global(gv_gpactive).get() > CValue(0)) {
            if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
                for (ZMObjectBase* control : frame.with(obj::o_control)) {
                    pad = Var(control, v_gp_s).get()[0];
                    Builtin(control, b_alarm, 4) = frame.call(fn_irandom_range, 8, 12);
                    break;
                }
            }
            frame.call(fn_gamepad_set_vibration, pad, frame.arg(0), frame.arg(0));
        }
        return frame.ret();
    }
    frame.line(3);
    if (!frame.call(fn_switch_controller_vibration_permitted).truth()) return frame.ret();
    if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
        for (ZMObjectBase* control : frame.with(obj::o_control)) {
            pad = Var(control, v_gp_s).get()[0];
            break;
        }
    }
    frame.call(fn_switch_controller_vibrate_hd, pad, 0, 10, 160, 10, 320);
    frame.call(fn_switch_controller_vibrate_hd, pad, 1, 10, 240, 10, 480);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_rumble, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_rumble) = Method_New(&ScrRumble);
    return frame.ret();
}

GameScript g_script("scr_rumble", &ScrRumble);
GameGlobalScript g_file("scr_rumble", 10, &FileInit);

}  // namespace
