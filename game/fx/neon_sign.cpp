// The neon signs' shared light and flicker.
#include "game/builtin_names.h"
#include "game/fx/folder_names.h"
#include "game/fx/neon_sign.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace neon_sign {
namespace {

// Keeps a sign's light steady for a random number of steps, then dims it for one call and draws a
// new countdown. Light must run before Flicker, which reads the light handle and countdown it
// stores.
constexpr double kSteadyMin = 150, kSteadyMax = 600;

}  // namespace

void Light(ScriptFrame& frame, ZMObjectBase* self, const CValue& colour) {
    frame.line(1);
    Builtin(self, b_image_speed) = kImageSpeed;
    Var(self, v_mycolor) = colour;
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
                                      Var(self, v_mycolor).get());
    Var(self, v_flikker) = frame.call(fn_irandom_range, kSteadyMin, kSteadyMax);
}

void Flicker(ScriptFrame& frame, ZMObjectBase* self) {
    // A draw of 150 gives 150 steady calls, counting 150 down to 0, and the next call is the dim
    // one.
    if (Var(self, v_flikker).get() > CValue(0)) {
        Var(self, v_flikker) -= 1;
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
                   1, 0, 1, 0.8);
        return;
    }
    // Reached only at zero; the following call restores the full values.
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0.4,
               0.4, 0, 1, 0.2);
    Var(self, v_flikker) = frame.call(fn_irandom_range, kSteadyMin, kSteadyMax);
}

}  // namespace neon_sign
