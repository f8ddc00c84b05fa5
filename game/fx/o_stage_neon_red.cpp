// o_stage_neon_red: a red neon sign whose light flickers, through stops too.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

// Creates a light at the sign and keeps its handle in v_mylight, then drives it from Step with the
// countdown in v_flikker. Create must run first, since Flicker uses both values at once. The
// flicker logic is local to this sign and does not look at the stop flag.
GameVariable v_mycolor("mycolor");
GameVariable v_mylight("mylight");
GameVariable v_flikker("flikker");

constexpr double kSpeed = 0.2;
constexpr double kSteadyMin = 150, kSteadyMax = 600;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_stage_neon_red_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = kSpeed;
    // Red sits in the lowest byte of a colour, so 255 is pure red.
    Var(self, v_mycolor) = 255;
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::spr_167, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
                                      Var(self, v_mycolor).get());
    Var(self, v_flikker) = frame.call(fn_irandom_range, kSteadyMin, kSteadyMax);
}

// The light burns at the sign and drops out, small and faint, for one step
// when the countdown runs out.
void Flicker(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_flikker).get() > CValue(0)) {
        // A draw of 150 gives 150 bright steps, counting 150 down to 0; step 151 finds 0 and takes
        // the dim path below.
        Var(self, v_flikker) -= 1;
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
                   1, 0, 1, 0.8);
        return;
    }
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0.4,
               0.4, 0, 1, 0.2);
    // Drawing a new countdown in the dim step itself keeps the dropout to one step, as the count
    // is positive again on the next.
    Var(self, v_flikker) = frame.call(fn_irandom_range, kSteadyMin, kSteadyMax);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_stage_neon_red_Step_0", self, other);
    frame.line(1);
    Flicker(frame, self);
}

GameEvent g_create("o_stage_neon_red", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_neon_red", EVENT_STEP, 0, &Step);

}  // namespace
