// scr_rumble_ext(a, b, c, d): on the Switch, vibrates both motors of the
// active pad with the four pattern values (a plain rumble of 0.4 where the
// platform does not permit it); elsewhere nothing.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

RValue ScrRumbleExt(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_rumble_ext, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_rumble).get() == CValue(1) && Global(gv_switch_os).get() == CValue(1))) return frame.ret();
    frame.line(2);
    if (!frame.call(fn_switch_controller_vibration_permitted).truth()) {
        frame.call(fn_scr_rumble, 0.4);
        return frame.ret();
    }
    CValue pad = 0;
    if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
        for (ZMObjectBase* control : frame.with(obj::o_control)) {
            pad = Var(control, v_gp_s).get()[0];
            break;
        }
    }
    for (int32_t motor = 0; motor <= 1; ++motor)
        frame.call(fn_switch_controller_vibrate_hd, pad, motor, frame.arg(0), frame.arg(1), frame.arg(2),
                   frame.arg(3));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_rumble_ext, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_rumble_ext) = Method_New(&ScrRumbleExt);
    return frame.ret();
}

GameScript g_script("scr_rumble_ext", &ScrRumbleExt);
GameGlobalScript g_file("scr_rumble_ext", 10, &FileInit);

}  // namespace
