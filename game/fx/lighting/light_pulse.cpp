// The slow pulse of a sprite light's alpha between its bright and dim ends.
#include "game/builtin_names.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/light_pulse.h"

#include "game/core/game_code.h"

namespace {

// Runs a two-state pulse kept wholly in the light's own variables: v_target_flagg is 0 while
// rising and anything else while falling. The start must run before the first tick or draw, since
// it sets the limits, steps and tint they read.
constexpr double kWhite = 16777215;

}  // namespace

void light_pulse_start(ScriptFrame& frame, ZMObjectBase* self, const LightPulseRange& range) {
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_target_alpha) = range.bright;
    Var(self, v_target_dimme) = range.dim;
    Var(self, v_target_flagg) = 0;
    Var(self, v_target_motion) = 1;
    frame.line(3);
    // Rise and fall get separate random steps, so lights created together drift out of phase.
    Var(self, v_target_inc) = frame.call(fn_random_range, range.stepMin, range.stepMax);
    Var(self, v_target_dec) = frame.call(fn_random_range, range.stepMin, range.stepMax);
    frame.line(4);
    Var(self, v_blendcolor) = kWhite;
}

// The limit is tested before the step, so alpha can pass an end by less than one step. Rising from
// 0 to 0.8 by 0.008 takes about 100 ticks; the next tick only flips the flag. With v_target_motion
// other than 1 the light stays at its bright end.
void light_pulse(ZMObjectBase* self) {
    if (Var(self, v_target_flagg).get() == CValue(0)) {
        if (Builtin(self, b_image_alpha).get() < Var(self, v_target_alpha).get()) {
            Builtin(self, b_image_alpha) += Var(self, v_target_inc).get();
        } else if (Var(self, v_target_motion).get() == CValue(1)) {
            Var(self, v_target_flagg) = 1;
        }
    } else {
        if (Builtin(self, b_image_alpha).get() > Var(self, v_target_dimme).get()) {
            Builtin(self, b_image_alpha) -= Var(self, v_target_dec).get();
        } else {
            Var(self, v_target_flagg) = 0;
        }
    }
}

void light_pulse_draw(ScriptFrame& frame, ZMObjectBase* self, const CValue& sprite, double share) {
    frame.call(fn_draw_sprite_ext, sprite, 0, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), Var(self, v_blendcolor).get(),
               Builtin(self, b_image_alpha).get() * CValue(share));
}
