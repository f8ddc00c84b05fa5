// scr_fire_step: a fire near the view flickers to its next frame every 6 to
// 11 steps and goes out for good once its unlock flag is set.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// The view margin within which a fire works.
constexpr int kMargin = 32;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fire_step, self, other, argc, args);
    frame.line(1);
    // Leaving here also holds the countdown, so a stop does not use up flicker time.
    if (Global(gv_stop).get() != CValue(0)) return frame.ret();
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The bounds are strict: with the view's left edge at 0, a fire at x -32 is out and one at -31
    // is in. A fire outside also skips the unlock test below, so it goes out only once it is near
    // the view.
    if (!(x < Global(gv_view_xw).get() + CValue(kMargin) && x > Global(gv_view_x).get() - CValue(kMargin) &&
          y < Global(gv_view_yh).get() + CValue(kMargin) && y > Global(gv_view_y).get() - CValue(kMargin)))
        return frame.ret();
    frame.line(3);
    if (Var(self, v_changecd).get() > CValue(0)) {
        Var(self, v_changecd) -= 1;
    } else {
        Builtin(self, b_image_index) += 1;
        // Only the first light flickers, with two new random values at each frame change;
        // v_mylight2 stays as it was created.
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, frame.call(fn_random_range, 1, 1.4), 0,
                   1, frame.call(fn_random_range, 0.5, 1));
        // A draw of 5 means five runs that count down and a sixth that changes the frame; a draw
        // of 10 gives eleven.
        Var(self, v_changecd) = frame.call(fn_irandom_range, 5, 10);
    }
    frame.line(4);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && block_unlock_get(unlockid) > CValue(0)) {
        // The lights are held only through these two variables, so they are destroyed before the
        // fire itself.
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_scr_light_destroy, Var(self, v_mylight2).get());
        frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fire_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fire_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fire_step", &Script);
GameGlobalScript g_file("scr_fire_step", 10, &FileInit);

}  // namespace
