// The slow pulse of a sprite light's alpha between its bright and dim ends.
#include "game/builtin_names.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/light_pulse.h"

#include "game/core/game_code.h"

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
