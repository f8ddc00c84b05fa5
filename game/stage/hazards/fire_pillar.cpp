// The fire pillars' and ice pillars' shared events.
#include "game/builtin_names.h"
#include "game/stage/hazards/fire_pillar.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Runs pillars that change between fire and ice by replacing the instance. A fire pillar burns
// during part of its animation, hurting the player on contact, and a charge shot can turn it into
// ice; the ice counts down in its draw event and turns back. Replace does both swaps and carries
// the animation frame across. The ice does not animate, so the fire resumes at the frame where it
// froze. Both swaps destroy the old light, as each new pillar makes its own.
constexpr int32_t kFireLight = 4235519;
constexpr int32_t kIceLight = 16776960;

bool Burning(ZMObjectBase* self, const FirePillarKind& kind) {
    const CValue frame = Builtin(self, b_image_index).get();
    // Frames 11 and 28 themselves burn in neither kind. On frame 20 a middle-window pillar burns
    // and the other kind rests; on frame 5 it is the reverse.
    if (kind.middleWindow) return frame > CValue(11) && frame < CValue(28);
    return frame > CValue(28) || frame < CValue(11);
}

// Replaces the instance by `object` at its place and depth with its frame,
// scales and angle; destroys its light and itself. Returns the new instance.
CValue Replace(ScriptFrame& frame, ZMObjectBase* self, int32_t object) {
    // The new pillar's creation has already run here, so the values copied below win over those it
    // set.
    const CValue made = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get(), object);
    const CValue index = Builtin(self, b_image_index).get();
    const CValue xs = Builtin(self, b_image_xscale).get();
    const CValue ys = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    for (ZMObjectBase* it : frame.with(made)) {
        Builtin(it, b_image_index) = index;
        Builtin(it, b_image_xscale) = xs;
        Builtin(it, b_image_yscale) = ys;
        Builtin(it, b_image_angle) = angle;
    }
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_instance_destroy);
    return made;
}

}  // namespace

void fire_pillar_create(ScriptFrame& frame, ZMObjectBase* self, const FirePillarKind& kind) {
    frame.line(1);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kFireLight);
    frame.line(2);
    // Lets a pillar that starts inside its burning window begin with its light already up.
    Var(self, v_incLight) = kind.lightAtStart;
    frame.line(3);
    Var(self, v_playSound) = 1;
    Var(self, v_myice) = 0;
    frame.line(4);
    frame.call(fn_scr_obstacle_init);
    frame.line(5);
    if (kind.scannable) frame.call(fn_scrScanInit);
}

void fire_pillar_step(ScriptFrame& frame, ZMObjectBase* self, const FirePillarKind& kind) {
    frame.line(1);
    frame.call(fn_scr_obstacle_step);
    frame.line(2);
    if (kind.scannable) frame.call(fn_scrScanStep);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    if (Burning(self, kind)) {
        // Fades by 0.05 a step, about 20 steps from dark to full. The limit is tested before the
        // change, so the value can pass 0 or 1 by less than 0.05.
        if (Var(self, v_incLight).get() < CValue(1)) Var(self, v_incLight) += 0.05;
        // A latch: the sound starts once per burning phase and is armed again when the pillar
        // rests.
        if (Var(self, v_playSound).get() == CValue(1)) {
            frame.call(fn_scr_sfx, kind.startSound);
            Var(self, v_playSound) = 0;
        }
        // Repeats in each burning step of contact, not once per touch.
        if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
            frame.call(fn_scr_hpup, -1);
            frame.call(fn_scrDot, 0.1, 1);
        }
        frame.call(fn_scr_spreadfire);
    } else {
        if (Var(self, v_incLight).get() > CValue(0)) Var(self, v_incLight) -= 0.05;
        Var(self, v_playSound) = 1;
    }
    frame.line(4);
    // Once faded out, the light is no longer stepped until the next burning phase raises incLight.
    if (Var(self, v_incLight).get() > CValue(0))
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1, Var(self, v_incLight).get());
    frame.line(5);
    // Freezing needs the cryo value or debug mode, and works in and out of the burning window. It
    // stands last because Replace destroys this pillar.
    if (Global(gv_player_cryo).get() + Global(gv_zdebug).get() > CValue(0) &&
        frame.call(fn_place_meeting, x, y, obj::o_bullet_charge).truth())
        Var(self, v_myice) = Replace(frame, self, kind.frozen);
}

void ice_pillar_create(ScriptFrame& frame, ZMObjectBase* self, const IcePillarKind& kind) {
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kIceLight);
    frame.line(3);
    // Holds the frame that Replace copies in after this creation.
    Builtin(self, b_image_speed) = 0;
    frame.line(4);
    // 300 counts normally; a hardmode of 1 gives 240, so the fire returns sooner.
    Var(self, v_freezetime) = CValue(300) - Global(gv_hardmode).get() * CValue(60);
    frame.line(5);
    Var(self, v_myfire) = 0;
    if (kind.thawedByTouch) {
        Var(self, v_spawn) = 0;
        Var(self, v_hit) = 0;
    }
}

void ice_pillar_draw(ScriptFrame& frame, ZMObjectBase* self, const IcePillarKind& kind) {
    frame.line(1);
    // The countdown lives in the draw event, so pause and stop must be tested here.
    if (Global(gv_pause).get() + Global(gv_stop).get() == CValue(0)) {
        if (Var(self, v_freezetime).get() > CValue(0)) {
            Var(self, v_freezetime) -= 1;
            // Warns of the thaw: from 300 the pulse begins with the 181st count, at 119.
            if (Var(self, v_freezetime).get() < CValue(120)) Builtin(self, b_image_alpha) = Global(gv_blink2).get();
            if (kind.thawedByTouch &&
                frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::damage_area)
                    .truth()) {
                Var(self, v_hit) = 1;
                // Together with the normal count this takes 3 per draw, so constant contact thaws
                // 300 in 100 draws. The count may go below 0, which the test above treats as done.
                Var(self, v_freezetime) -= 2;
            }
        } else {
            frame.line(2);
            // There is no return, so the ice is still drawn once more below.
            Var(self, v_myfire) = Replace(frame, self, kind.thawed);
        }
    }
    frame.line(3);
    // Drawn first and at full alpha, so it stays visible under the pulsing pillar.
    frame.call(fn_draw_sprite_ext, spr::below_ice, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), 16777215, 1);
    frame.line(4);
    frame.call(fn_draw_self);
    frame.line(5);
    if (kind.thawedByTouch) frame.call(fn_scr_fx_hit);
}
