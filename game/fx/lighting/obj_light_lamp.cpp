// obj_light_lamp: a shadow-casting light that goes out for a few seconds in
// every cycle of about 52 seconds, phased by where it stands.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_lamp_Step_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    const double phase = Builtin(self, b_current_time).get().real() * 0.00012 + Builtin(self, b_xstart).get().real() +
                         Builtin(self, b_ystart).get().real() + frame.call(fn_random_range, -0.08, 0.08).real();
    const CValue c = std::cos(phase);
    frame.line(3);
    Builtin(self, b_visible) = c <= CValue(0.972);
}

GameEvent g_step("obj_light_lamp", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
