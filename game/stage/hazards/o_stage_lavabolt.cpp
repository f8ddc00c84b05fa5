// o_stage_lavabolt: a blob of lava that fades in, then leaps out of its pool,
// hangs at the top while its apex animation plays, falls back in and leaps
// again; each pass through the surface throws up a pair of splashes. A cryo
// shot puts it out: it bursts and a fresh bolt starts at the placed height.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Splashes are thrown within this distance of the surface, one pair per 21 frames.
constexpr int kSplashZone = 16;
// Counted down only inside the zone, so a bolt that leaves it keeps the rest of the count until it
// returns.
constexpr int kSplashGap = 20;

// Takes the placed height as the resting height and derives the surface, 8 px above it, and the
// top of the leap, 64 px above it. Placed at y 300, that is 292 and 236.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lavabolt_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_yyy) = Builtin(self, b_y).get();
    // Phase of the leap: 0 rises, 1 hangs at the top, 2 falls. Starting in 0 or 1 at a random
    // height keeps bolts out of step.
    Var(self, v_ySet) = frame.call(fn_irandom, 1);
    Var(self, v_yDis) = 64;
    Var(self, v_ySpeedSet) = 0.2;
    Var(self, v_ySpeed) = Var(self, v_ySpeedSet).get();
    Var(self, v_splash) = 0;
    Var(self, v_waterLevel) = Builtin(self, b_y).get() - CValue(8);
    frame.line(10);
    Builtin(self, b_y) = frame.call(fn_random_range, Var(self, v_yy).get(), Var(self, v_yy).get() - Var(self, v_yDis).get());
    frame.line(11);
    frame.call(fn_scrScanInit);
}

// Throws a pair of splashes when the bolt is near the surface and the count has run out.
void Splash(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    const CValue level = Var(self, v_waterLevel).get();
    if (!(std::abs((Builtin(self, b_y).get() - level).real()) < kSplashZone)) return;
    if (Var(self, v_splash).get() > CValue(0)) {
        Var(self, v_splash) -= 1;
        return;
    }
    frame.line(21);
    // Leaves before the count is set, so a bolt coming into view inside the zone can splash at
    // once.
    if (frame.call(fn_scr_outofview).truth()) return;
    const CValue x = Builtin(self, b_x).get();
    frame.call(fn_scr_create_depth, x, level, 595, obj::lava_splash);
    const CValue mirrored = frame.call(fn_scr_create_depth, x, level, 595, obj::lava_splash);
    // Flipping the second splash makes the pair spread to both sides.
    for (ZMObjectBase* it : frame.with(mirrored)) Builtin(it, b_image_xscale) = -1;
    Var(self, v_splash) = kSplashGap;
}

// Moves the bolt by one step of its phase. Rising and falling end by height, hanging ends in
// AnimationEnd.
void Move(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue phase = Var(self, v_ySet).get();
    if (phase == CValue(0)) {
        frame.line(40);
        // The speed is reset here so that the later fall begins slowly.
        if (Builtin(self, b_y).get() <= Var(self, v_yy).get() - Var(self, v_yDis).get()) {
            Var(self, v_ySpeed) = Var(self, v_ySpeedSet).get();
            Var(self, v_ySet) = 1;
        } else if (Var(self, v_ySpeed).get() > Var(self, v_ySpeedSet).get()) {
            // A leap starting at 2 loses 0.01 per step and is still near 1.6 at the top, about 40
            // steps later. The first rise after creation runs at a steady 0.2.
            Var(self, v_ySpeed) -= 0.01;
        }
        Builtin(self, b_y) -= Var(self, v_ySpeed).get();
        Builtin(self, b_image_yscale) = 1;
    } else if (phase == CValue(1)) {
        frame.line(50);
        // Changed once on entering the phase; resetting the frame on each step would keep the
        // animation from ending and the bolt would hang forever.
        if (Builtin(self, b_sprite_index).get() != CValue(spr::lava_bolt_top)) {
            Builtin(self, b_sprite_index) = spr::lava_bolt_top;
            Builtin(self, b_image_index) = 0;
        }
    } else if (phase == CValue(2)) {
        frame.line(60);
        if (Builtin(self, b_sprite_index).get() != CValue(spr::lava_bolt_flight)) {
            Builtin(self, b_sprite_index) = spr::lava_bolt_flight;
            Builtin(self, b_image_index) = 0;
        }
        // Falls to 8 px below the resting height, gaining 0.02 per step: about 75 steps, ending
        // near speed 1.7.
        if (Builtin(self, b_y).get() < Var(self, v_yy).get() + CValue(8)) {
            Var(self, v_ySpeed) += 0.02;
            Builtin(self, b_y) += Var(self, v_ySpeed).get();
            // Flips the sprite upside down for the fall; the rising phase turns it back.
            Builtin(self, b_image_yscale) = -1;
        } else {
            Var(self, v_ySpeed) = 2;
            Var(self, v_ySet) = 0;
        }
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lavabolt_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.line(3);
    // The fade takes about 100 steps, and returning here means that the bolt neither moves nor
    // splashes nor reacts to shots until it is opaque.
    if (Builtin(self, b_image_alpha).get() < CValue(1)) {
        Builtin(self, b_image_alpha) += 0.01;
        return;
    }
    frame.line(4);
    // Set on each running step, because a stopped game zeroes it.
    Builtin(self, b_image_speed) = 0.2;
    Splash(frame, self);
    frame.line(30);
    if (Global(gv_player_cryo).get() > CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_bullet_charge).truth()) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -400, obj::o_fx_explosion);
        // Uses the stored height, not the current one: Create derives the surface and the top from
        // its starting y, so a bolt created in mid-leap would shift its whole path upward.
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Var(self, v_yyy).get(), Builtin(self, b_depth).get(),
                   obj::o_stage_lavabolt);
        frame.call(fn_instance_destroy);
    }
    Move(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lavabolt_Other_7, self, other);
    frame.line(1);
    // The event also fires whenever the flight sprite completes a loop, so both sprite and phase
    // are checked before the fall begins.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::lava_bolt_top) && Var(self, v_ySet).get() == CValue(1))
        Var(self, v_ySet) = 2;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_lavabolt_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_lavabolt", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_lavabolt", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_stage_lavabolt", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_lavabolt", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
