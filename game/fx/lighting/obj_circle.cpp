// obj_circle: a large sample round caster that sways left and right and
// pulses in size.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Creation defines the round outline once, and Step then works out position and scale afresh from
// the clock, so rounding errors never build up.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_circle_Create_0, self, other);
    frame.line(1);
    frame.call(fn_uls_collider_define_shape_circle, 129, 1);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_circle_Step_0, self, other);
    frame.line(1);
    const double time = Builtin(self, b_current_time).get().real();
    // current_time counts milliseconds, so the sway repeats about every 6.3 seconds and stays
    // within 20 pixels of xstart.
    Builtin(self, b_x) = Builtin(self, b_xstart).get() + CValue(std::cos(time * 0.001) * 20);
    frame.line(2);
    // The scale runs from 0.8 to 1.0, at twice the sway's rate.
    const double s = std::cos(time * 0.002) * 0.1 + 0.9;
    frame.line(3);
    frame.call(fn_uls_collider_set_scale, Builtin(self, b_id).get(), s, s);
}

GameEvent g_create("obj_circle", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_circle", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
