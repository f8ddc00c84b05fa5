// The cycling laser barriers' shared create, step and draw.
#include "game/builtin_names.h"
#include "game/stage/hazards/cycling_laser_barrier.h"

#include <cmath>

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"
#include "game/stage/hazards/laser_barrier.h"

namespace {

// The no-collision mask of the dark modes.
constexpr int32_t kOpenMask = spr::no_collision_mask;

// Runs a barrier through the modes warm-up 0, beam 1, shut-down 2 and off 3, and swaps it for a
// permanent barrier once the player has passed a trap line. Each step Cycle sets sprite and mask
// from the mode, moves the animation on and sets the light; then Trap runs, last because it may
// destroy the instance. The strip's end moves modes 0, 2 and 3 on, while the beam ends by the
// xtime countdown. Drawing uses the variables sprite and imex, not the built-in sprite.
void Trap(ScriptFrame& frame, ZMObjectBase* self, const CyclingLaserMember& member) {
    // Set by the test below in an earlier step, so the swap comes one step after the player
    // crosses the line.
    if (Var(self, v_trapIt).get() != CValue(0)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        const CValue trap = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                       kLaserBarrierOnDepth, member.trapObject);
        Var(self, v_myTrap) = trap;
        const CValue angle = Builtin(self, b_image_angle).get();
        const CValue unlock = Var(self, v_trapUnlock).get();
        for (ZMObjectBase* it : frame.with(trap)) {
            Builtin(it, b_image_angle) = angle;
            // Hands over the flag the permanent barrier is tied to.
            Var(it, v_unlockid) = unlock;
        }
        frame.call(fn_instance_destroy);
        return;
    }
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue trapx = Var(self, v_trapx).get();
    const CValue trapy = Var(self, v_trapy).get();
    // Both offsets at 0, as at creation, mean no trap.
    if (!(frame.call(fn_distance_to_point, px, py) < CValue(32)) || trapx + trapy == CValue(0)) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (trapx != CValue(0)) {
        // The sign gives the side: at x 100, an offset of 16 fires for a player beyond 116, and
        // -16 for one below 84. A nonzero trapx hides trapy.
        if ((trapx > CValue(0) && px > x + trapx) || (trapx < CValue(0) && px < x + trapx)) Var(self, v_trapIt) = 1;
    } else if (trapy != CValue(0)) {
        if ((trapy > CValue(0) && py > y + trapy) || (trapy < CValue(0) && py < y + trapy)) Var(self, v_trapIt) = 1;
    }
}

CValue NextBeamPhase(ScriptFrame& frame, ZMObjectBase* self, const CyclingLaserMember& member) {
    const double xtmax = Var(self, v_xtmax).get().real();
    if (!member.fastPhases) return xtmax;
    if (Var(self, v_ramod).get() == CValue(1))
        return frame.call(fn_irandom_range, std::trunc(xtmax * 0.3), std::trunc(xtmax * 0.7));
    return std::floor(xtmax * 0.4);
}

void Cycle(ScriptFrame& frame, ZMObjectBase* self, const CyclingLaserMember& member) {
    frame.line(20);
    bool pause = false;
    if (member.stepSetsSpeed)
        Builtin(self, b_image_speed) = 0.1;
    else
        pause = Global(gv_dialog).get() != CValue("");
    frame.line(21);
    const CValue mode = Var(self, v_xmode).get();
    if (mode == CValue(0) || mode == CValue(2) || mode == CValue(3)) {
        Var(self, v_sprite) = member.sprites[static_cast<int>(mode.real())];
        // No built-in sprite and an open mask let the player through in these modes; the draw
        // function shows the strip from the variable.
        Builtin(self, b_sprite_index) = -1;
        Builtin(self, b_mask_index) = kOpenMask;
    } else if (mode == CValue(1)) {
        Var(self, v_sprite) = member.sprites[1];
        Builtin(self, b_sprite_index) = member.sprites[1];
        Builtin(self, b_mask_index) = member.sprites[1];
        if (Var(self, v_xtime).get() > CValue(0)) {
            if (!(member.dialogPausesBeam && pause)) Var(self, v_xtime) -= 1;
        } else {
            Var(self, v_imex) = 0;
            // Needed before the mode changes. The beam strip holds at its end, and without the
            // reset the end-of-strip branch below would see mode 2 in this same step and jump to
            // 3, skipping the shut-down.
            Var(self, v_sprite_img) = 0;
            Var(self, v_xmode) = 2;
            Var(self, v_xtime) = NextBeamPhase(frame, self, member);
        }
    }
    frame.line(22);
    // A changed sprite restarts the strip and reloads its length. Successive modes therefore need
    // different sprites, or the next one would begin at the strip's end and be over at once.
    if (Var(self, v_sprite_set).get() != Var(self, v_sprite).get()) {
        Var(self, v_anilen) = frame.call(fn_sprite_get_number, Var(self, v_sprite).get());
        Var(self, v_sprite_img) = 0;
        Var(self, v_imex) = 0;
        Var(self, v_sprite_set) = Var(self, v_sprite).get();
    } else if (Var(self, v_sprite_img).get() + CValue(member.animationStep) < Var(self, v_anilen).get()) {
        Var(self, v_sprite_img) += member.animationStep;
        Var(self, v_imex) = std::floor(Var(self, v_sprite_img).get().real());
    } else {
        // Mode 1 has no case here: the beam stays on its last frame until xtime runs out.
        const CValue now = Var(self, v_xmode).get();
        if (now == CValue(0))
            Var(self, v_xmode) = 1;
        else if (now == CValue(3))
            Var(self, v_xmode) = 0;
        else if (now == CValue(2))
            Var(self, v_xmode) = 3;
    }
    frame.line(23);
    const CValue light = Var(self, v_mylight).get();
    // Reads the mode afresh, so the light follows a change in the same step, one step before
    // sprite and mask do.
    if (Var(self, v_xmode).get() == CValue(1))
        frame.call(fn_scr_light_step_ext, light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 0, 1,
                   frame.call(fn_random_range, 0.3, 1));
    else
        frame.call(fn_scr_light_step_ext, light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 0, 0, 0);
}

}  // namespace

void cycling_laser_create(ScriptFrame& frame, ZMObjectBase* self, const CyclingLaserMember& member) {
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = member.imageSpeed;
    frame.line(3);
    Var(self, v_xmode) = 0;
    Var(self, v_xtmax) = 108;
    Var(self, v_xtime) = Var(self, v_xtmax).get();
    frame.line(4);
    Var(self, v_sprite) = member.sprites[0];
    // Equal to sprite, so the first step does not reload the strip; anilen must therefore be set
    // here too.
    Var(self, v_sprite_set) = member.sprites[0];
    frame.line(5);
    Var(self, v_sprite_img) = 0;
    Var(self, v_imex) = 0;
    Var(self, v_trapx) = 0;
    Var(self, v_trapy) = 0;
    Var(self, v_trapUnlock) = 0;
    Var(self, v_trapIt) = 0;
    // Created just for fast members; NextBeamPhase returns before reading it for the rest.
    if (member.fastPhases) Var(self, v_ramod) = 0;
    Var(self, v_myTrap) = -1;
    frame.line(6);
    Var(self, v_anilen) = frame.call(fn_sprite_get_number, member.sprites[0]);
    frame.line(7);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
}

void cycling_laser_step(ScriptFrame& frame, ZMObjectBase* self, const CyclingLaserMember& member) {
    frame.line(10);
    // A stop or a nonzero sum of the camera values freezes mode, countdown and light where they
    // are, but not the trap below.
    const bool runs = Global(gv_stop).get() == CValue(0) &&
                      Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0);
    if (runs)
        Cycle(frame, self, member);
    else if (member.stepSetsSpeed)
        Builtin(self, b_image_speed) = 0;
    frame.line(30);
    if (!member.trapNeedsRoomTime ||
        (Global(gv_loading).get() == CValue(0) && Global(gv_time_room).get() > CValue(1)))
        Trap(frame, self, member);
}

void cycling_laser_draw(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    // Colour 16777215 is white, which leaves the sprite untinted.
    frame.call(fn_draw_sprite_ext, Var(self, v_sprite).get(), Var(self, v_imex).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), 1, 1, Builtin(self, b_image_angle).get(), 16777215,
               Builtin(self, b_image_alpha).get());
    frame.line(2);
    if (laser_barrier_labelled())
        laser_barrier_label(frame,
                            frame.call(fn_string, Var(self, v_xmode).get()) + CValue("#") +
                                frame.call(fn_string, Var(self, v_sprite_img).get()),
                            Builtin(self, b_x).get(), Builtin(self, b_y).get());
}
