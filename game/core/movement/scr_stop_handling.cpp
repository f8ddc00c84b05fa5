// scr_stop_handling(): one step of the freeze: while the world is stopped
// the instance's motion and animation are held at 0; when it runs again
// they come back from the last snapshot, which is retaken every 4 to 6
// running calls.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

// A call takes one of three paths: hold, resume or run. The field v_stop_se links them: holding
// sets it, and the first call after the stop sees it, restores the four saved values once and
// clears it. Running calls count v_stop_update down and take the snapshot at 0, so a change made
// after the last snapshot is lost in a freeze. The fields must already hold values, as
// scr_stop_init gives them.
RValue ScrStopHandling(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stop_handling, self, other, argc, args);
    frame.line(1);
    if (Global(gv_stop).get() != 0) {
        frame.line(2);
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_gravity) = 0;
        frame.line(6);
        // No snapshot is taken here, since from the second held call on it would save the zeros
        // just written.
        Var(self, v_stop_se) = 1;
        return frame.ret();
    }
    if (Var(self, v_stop_se).get() == 1) {
        frame.line(9);
        Builtin(self, b_image_speed) = Var(self, v_stop_is).get();
        Builtin(self, b_vspeed) = Var(self, v_stop_vs).get();
        Builtin(self, b_hspeed) = Var(self, v_stop_hs).get();
        Builtin(self, b_gravity) = Var(self, v_stop_gr).get();
        frame.line(13);
        Var(self, v_stop_se) = 0;
        return frame.ret();
    }
    CVarRef countdown = Var(self, v_stop_update);
    const CValue left = countdown.get();
    if (left == 0) {
        frame.line(16);
        Var(self, v_stop_is) = Builtin(self, b_image_speed).get();
        Var(self, v_stop_vs) = Builtin(self, b_vspeed).get();
        Var(self, v_stop_hs) = Builtin(self, b_hspeed).get();
        Var(self, v_stop_gr) = Builtin(self, b_gravity).get();
        frame.line(20);
        // A draw of 3 gives three calls that count down to 0 and a fourth that takes the next
        // snapshot.
        Var(self, v_stop_update) = frame.call(fn_irandom_range, 3, 5);
    } else {
        frame.line(22);
        countdown = left - 1;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stop_handling, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stop_handling) = Method_New(&ScrStopHandling);
    return frame.ret();
}

GameScript g_script("scr_stop_handling", &ScrStopHandling);
GameGlobalScript g_file("scr_stop_handling", 10, &FileInit);

}  // namespace
