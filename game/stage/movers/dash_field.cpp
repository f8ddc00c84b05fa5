// The dash fields' shared step: grows and brightens while the player is past
// it within 96 px and in view, spawns a burst pair per marked dash step, and
// hands its size and alpha to the overlay on it.
#include "game/builtin_names.h"
#include "game/stage/movers/dash_field.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// A field's image_alpha drives the whole look: dash_field_step moves it by kFade towards 1 or back
// towards 0.2, then derives both scales from the new value and passes all three on to the overlay.
// The fade runs even while gv_stop holds the animation. A positive v_dashFx is a request for
// bursts that the step consumes. The bursts live on by themselves through dash_burst_create and
// dash_burst_step.
constexpr double kFade = 0.02;

// All comparisons are strict, so a player exactly level with the field does not count as past it.
// The view test is on the field's position, not the player's, and the distance is measured to a
// point 12 px above the player's y.
bool PlayerNear(ScriptFrame& frame, ZMObjectBase* self, bool right) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue px = Global(gv_playerx).get();
    const bool past = right ? px < x : px > x;
    return past && x > Global(gv_view_x).get() && x < Global(gv_view_xw).get() && y > Global(gv_view_y).get() &&
           y < Global(gv_view_yh).get() &&
           frame.call(fn_distance_to_point, px, Global(gv_playery).get() - CValue(12)) < CValue(96);
}

}  // namespace

void dash_field_step(ScriptFrame& frame, ZMObjectBase* self, bool right) {
    frame.line(1);
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        if (!right) frame.call(fn_scrScanStep);
        Builtin(self, b_image_speed) = 1;
    }
    frame.line(2);
    const CValue alpha = Builtin(self, b_image_alpha).get();
    if (PlayerNear(frame, self, right)) {
        // Going from 0.2 to 1 takes about 40 steps of 0.02. The limits are tested before the
        // change, so alpha can end up to one kFade beyond either of them.
        if (alpha < CValue(1)) Builtin(self, b_image_alpha) = alpha + CValue(kFade);
    } else if (alpha > CValue(0.2)) {
        Builtin(self, b_image_alpha) = alpha - CValue(kFade);
    }
    frame.line(3);
    // Read again after the fade, so that the scale matches this step's alpha. The right field is
    // mirrored: alpha 0.5 gives xscale -0.5 and yscale 0.5.
    const CValue al = Builtin(self, b_image_alpha).get();
    Builtin(self, b_image_xscale) = right ? -al : al;
    Builtin(self, b_image_yscale) = al;
    const CValue xs = Builtin(self, b_image_xscale).get();
    const CValue ys = Builtin(self, b_image_yscale).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(4);
    if (Var(self, v_dashFx).get() > CValue(0)) {
        for (const int32_t burst : {obj::objStageDashFx, obj::objStageDashFx2}) {
            // The burst takes over the signed xscale because dash_burst_step picks its direction
            // of growth from that sign. It must therefore be read after the scale is set above.
            const CValue made = frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get(), burst);
            for (ZMObjectBase* it : frame.with(made)) Builtin(it, b_image_xscale) = xs;
        }
        Var(self, v_dashFx) = 0;
    }
    frame.line(5);
    if (frame.call(fn_place_meeting, x, y, obj::objStageDashFront).truth()) {
        const CValue front = frame.call(fn_instance_nearest, x, y, obj::objStageDashFront);
        for (ZMObjectBase* it : frame.with(front)) {
            Builtin(it, b_image_xscale) = xs;
            Builtin(it, b_image_yscale) = ys;
            Builtin(it, b_image_alpha) = al;
        }
    }
}

void dash_burst_create(ZMObjectBase* self) {
    Builtin(self, b_image_alpha) = 0.8;
    // At 0.04 per step an alpha of 0.8 lasts about 20 steps.
    Var(self, v_animSpeed) = 0.04;
}

void dash_burst_step(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) return;
    const CValue speed = Var(self, v_animSpeed).get();
    if (Builtin(self, b_image_alpha).get() > CValue(0)) {
        Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() - speed;
        const CValue xs = Builtin(self, b_image_xscale).get();
        // Both tests use the value read before the change, so just one can apply: 0.5 becomes
        // 0.54, -0.5 becomes -0.54, and 0 stays 0.
        if (xs > CValue(0)) Builtin(self, b_image_xscale) = xs + speed;
        if (xs < CValue(0)) Builtin(self, b_image_xscale) = xs - speed;
        Builtin(self, b_image_yscale) = Builtin(self, b_image_yscale).get() + speed;
    } else {
        frame.call(fn_instance_destroy);
    }
}
