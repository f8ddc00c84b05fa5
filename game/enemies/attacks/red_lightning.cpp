// The red lightning family's shared rules (see red_lightning.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/red_lightning.h"

#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"

// Keeps the lightning's state in instance variables: v_xsc times v_dir gives the horizontal scale,
// v_done counts up to v_times, and v_mylight holds the light, with 0 for none yet. Setup must run
// first, and since it resets v_times, v_xscmax and v_dir, a caller's own values go in after it.
void RedLightning_Setup(ZMObjectBase* self, double imageSpeed) {
    Var(self, v_times) = 0;
    Var(self, v_done) = 0;
    Builtin(self, b_image_speed) = imageSpeed;
    Var(self, v_mylight) = 0;
    Var(self, v_xsc) = 1;
    Var(self, v_xscmax) = 1;
    Builtin(self, b_image_yscale) = 1;
    Var(self, v_dir) = 1;
}

void RedLightning_Step(ScriptFrame& frame, ZMObjectBase* self, int32_t lightSprite) {
    frame.line(1);
    // Growth may pass the limit by part of a step: with v_xscmax 1.5 the width goes 1, 1.2, 1.4,
    // 1.6 and stops.
    if (Var(self, v_xsc).get() < Var(self, v_xscmax).get()) Var(self, v_xsc) += 0.2;
    frame.line(2);
    Builtin(self, b_image_xscale) = Var(self, v_xsc).get() * Var(self, v_dir).get();
    frame.line(3);
    if (Var(self, v_mylight).get() == CValue(0)) {
        // Uses the signed scale set just above, so a scale of -1.2 puts the light 9.6 px to the
        // left.
        const CValue x = Builtin(self, b_x).get() + CValue(8) * Builtin(self, b_image_xscale).get();
        Var(self, v_mylight) = frame.call(fn_scr_light_create, lightSprite, x, Builtin(self, b_y).get(), 0.8, 255);
    }
}

void RedLightning_Freeze(ScriptFrame& frame, ZMObjectBase* self, void (*running)(ScriptFrame&)) {
    frame.line(6);
    if (Global(gv_stop).get() > CValue(0)) {
        // Saves the speed only on the first frozen step; a second save would store 0 and the
        // animation could not resume.
        if (Builtin(self, b_image_speed).get() != CValue(0)) {
            Var(self, v_imx) = Builtin(self, b_image_speed).get();
            Builtin(self, b_image_speed) = 0;
        }
    } else {
        if (running) running(frame);
        if (Builtin(self, b_image_speed).get() == CValue(0)) Builtin(self, b_image_speed) = Var(self, v_imx).get();
    }
}

bool RedLightning_PlayedOut(ZMObjectBase* self) {
    // v_times counts extra plays: 2 gives three in all, returning false, false, then true.
    if (Var(self, v_done).get() < Var(self, v_times).get()) {
        Builtin(self, b_image_index) = 0;
        Var(self, v_done) += 1;
        return false;
    }
    return true;
}

void RedLightning_Destroy(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    Attack_DestroyLight(frame, Var(self, v_mylight).get());
}
