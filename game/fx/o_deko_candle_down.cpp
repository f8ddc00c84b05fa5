// o_deko_candle_down: a burnt-down candle that waits a while, grows back
// frame by frame and is replaced by a new candle at its place and depth.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Waits on v_test, then sets v_recreate and lets v_imix grow until a new candle takes over.
// v_recreate is never cleared, so once growth begins the counter still restarts at this value but
// no longer changes anything.
constexpr double kRearm = 60;
// One frame takes 25 steps, as 25 * 0.04 is 1, so the five frames need about 125 steps.
constexpr double kGrow = 0.04;
constexpr double kFrames = 5;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_candle_down_Create_0, self, other);
    frame.line(1);
    // The random wait keeps candles broken together from all growing back in the same step.
    Var(self, v_test) = frame.call(fn_irandom_range, 140, 200);
    Var(self, v_imix) = 0;
    Var(self, v_recreate) = 0;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_candle_down_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_test).get() > CValue(0)) {
        Var(self, v_test) -= 1;
    } else {
        Var(self, v_recreate) = 1;
        Var(self, v_test) = kRearm;
    }
    frame.line(2);
    if (!(Var(self, v_recreate).get() > CValue(0))) return;
    if (Var(self, v_imix).get() < CValue(kFrames)) {
        Var(self, v_imix) += kGrow;
    } else {
        frame.line(3);
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), Builtin(self, b_depth).get(),
                   obj::o_deko_candle);
        frame.call(fn_instance_destroy);
    }
    frame.line(4);
    // v_imix holds the fraction between steps, and the floor turns it into a whole frame: 2.96
    // still shows frame 2.
    Builtin(self, b_image_index) = frame.call(fn_floor, Var(self, v_imix).get());
}

GameEvent g_create("o_deko_candle_down", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_deko_candle_down", EVENT_STEP, 0, &Step);

}  // namespace
