// scr_light_step_ext(light, x, y, xscale, yscale, angle, target motion, alpha):
// moves and reshapes a light and sets its alpha.
// A handle of 0 writes nothing and is reported on the debug log.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Overwrites a light's position, scale, angle, target motion and alpha in one call, after two
// checks on the handle. The values are absolute, not added to the old ones, so repeating a call
// with the same arguments changes nothing further.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_light_step_ext, self, other, argc, args);
    frame.line(1);
    // A handle whose light no longer exists ends here silently; the test for 0 below is reached
    // only by handles that pass this check.
    if (!frame.call(fn_scrInstanceExists, frame.arg(0)).truth()) return frame.ret();
    frame.line(2);
    if (frame.arg(0) == CValue(0)) {
        // The message is put together only while the debug log is on; the return after this block
        // applies either way, so handle 0 never reaches the writes.
        if (DebugLog_On()) {
            CValue text = CValue("*** LT-EX INSTANCE ID = 0 .. PLS CHECK: ");
            text += frame.call(fn_string, frame.arg(0));
            text += CValue(" CALLED FROM OBJ: ");
            // Names the object of the calling instance, not of the light, since the caller is the
            // one holding the handle.
            text += frame.call(fn_string, frame.call(fn_object_get_name, Builtin(self, b_object_index).get()));
            frame.call(fn_scr_debug_message, text);
        }
        return frame.ret();
    }
    for (ZMObjectBase* it : frame.with(frame.arg(0))) {
        frame.line(3);
        Builtin(it, b_x) = frame.arg(1);
        Builtin(it, b_y) = frame.arg(2);
        Builtin(it, b_image_xscale) = frame.arg(3);
        Builtin(it, b_image_yscale) = frame.arg(4);
        Builtin(it, b_image_angle) = frame.arg(5);
        Var(it, v_target_motion) = frame.arg(6);
        // scr_light_animation also writes this alpha, from the light's initial alpha; on a light
        // that uses both, the later write wins.
        Builtin(it, b_image_alpha) = frame.arg(7);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_light_step_ext, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_light_step_ext) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_light_step_ext", &Script);
GameGlobalScript g_file("scr_light_step_ext", 10, &FileInit);

}  // namespace
