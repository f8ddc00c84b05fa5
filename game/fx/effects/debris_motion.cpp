// Shared steps of the tumbling debris chips.
#include "game/builtin_names.h"
#include "game/fx/effects/debris_motion.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace debris {

// Gives debris chips their random start, moves them and ends them, with Kind choosing between the
// variants. Create sets the built-in speeds and gravity, which the engine then applies by itself.
// InitTumble has to run before Tumble and DestroyOnGroundOrTimeout, because they read the spin,
// shrink and timeout values it stores in the instance.
void Create(ScriptFrame& frame, ZMObjectBase* self, const Kind& kind) {
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_angle) = frame.call(fn_irandom, 359);
    const CValue last = kind.frames > 0 ? CValue(kind.frames - 1) : Builtin(self, b_image_number).get() - CValue(1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, last);
    if (kind.plainChip) Builtin(self, b_image_alpha) = 0.8;
    frame.line(2);
    Builtin(self, b_vspeed) = frame.call(fn_random_range, kind.plainChip ? -0.2 : 0.0, kind.speedUp);
    Builtin(self, b_hspeed) = frame.call(fn_random_range, -kind.speedSide, kind.speedSide);
    Builtin(self, b_gravity) = kind.plainChip ? frame.call(fn_random_range, 0.1, 0.24) : CValue(0.4);
    if (kind.plainChip) {
        const CValue room = Builtin(self, b_room).get();
        if (room == CValue(rm::rm_stage_ionSchlucht)) {
            frame.line(3);
            // Replaces the sideways speed picked above, so in this room plain chips always fly
            // left at 2 to 4 per step.
            Builtin(self, b_hspeed) = frame.call(fn_random_range, -2, -4);
        }
        if (room == CValue(rm::rm_stage_ionIntro)) {
            frame.line(4);
            // Speed and gravity change sign together, so chips fall upwards here; turning only one
            // would make them curve back.
            Builtin(self, b_vspeed) = -Builtin(self, b_vspeed).get();
            Builtin(self, b_gravity) = -Builtin(self, b_gravity).get();
        }
    }
}

void InitTumble(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(7);
    // The spin in degrees per step, either way round; xrnd and yrnd below are the scale lost per
    // step.
    Var(self, v_ranang) = frame.call(fn_random_range, -2, 2);
    Var(self, v_timeout) = 180;
    Var(self, v_xrnd) = frame.call(fn_random_range, 0, 0.1);
    Var(self, v_yrnd) = frame.call(fn_random_range, 0, 0.1);
}

void DestroyOutsideView(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Only the chip's origin is tested, and a chip exactly on an edge still counts as inside.
    if (x > Global(gv_view_xw).get() || x < frame.call(fn___view_get, 0, 0) || y > Global(gv_view_yh).get() ||
        y < frame.call(fn___view_get, 1, 0))
        frame.call(fn_instance_destroy);
}

void Tumble(ScriptFrame& frame, ZMObjectBase* self, const Kind& kind) {
    frame.line(4);
    Builtin(self, b_image_angle) += Var(self, v_ranang).get();
    frame.line(5);
    if (Builtin(self, b_hspeed).get() > CValue(0)) Builtin(self, b_hspeed) -= 0.05;
    // Leaves the leftward speed from Create unbraked in this room; elsewhere a speed of 2 wears
    // off in about 40 steps.
    const bool keepsLeftward = kind.plainChip && Builtin(self, b_room).get() == CValue(rm::rm_stage_ionSchlucht);
    if (!keepsLeftward && Builtin(self, b_hspeed).get() < CValue(0)) Builtin(self, b_hspeed) += 0.05;
    frame.line(6);
    // Scale may pass zero: with 0.05 per step a chip of scale 1 is flat after 20 steps and a full
    // mirror image after 40.
    Builtin(self, b_image_xscale) -= Var(self, v_xrnd).get();
    Builtin(self, b_image_yscale) -= Var(self, v_yrnd).get();
    if (kind.clampScale) {
        frame.line(7);
        // Holds the mirror image at full size; without the limit it would go on growing past -1.
        Builtin(self, b_image_xscale) = frame.call(fn_clamp, Builtin(self, b_image_xscale).get(), -1, 1);
        Builtin(self, b_image_yscale) = frame.call(fn_clamp, Builtin(self, b_image_yscale).get(), -1, 1);
    }
}

void DestroyOnGroundOrTimeout(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(2);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::solid_ground).truth())
        frame.call(fn_instance_destroy);
    frame.line(3);
    // With the start value of 180 the timeout reaches 0 in the 180th call, and the next call
    // destroys the chip.
    if (Var(self, v_timeout).get() > CValue(0)) {
        Var(self, v_timeout) -= 1;
    } else {
        frame.call(fn_instance_destroy);
    }
}

}  // namespace debris
