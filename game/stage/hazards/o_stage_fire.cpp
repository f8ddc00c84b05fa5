// o_stage_fire: a ground fire that grows, passes itself on to the left and
// right once, falls until it rests on solid ground, burns out or is put out by
// water, and shrinks away. Touching it does not hurt.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Runs a fire as a size that grows while it burns and shrinks once time is up or water touches it.
// Create starts it tiny with no spreading to do; v_brandL and v_brandR, set afterwards, say how
// many more fires should follow on each side. Step grows it and, past half size, arms alarm 0 a
// single time. The alarm calls Spread for each side, which creates the neighbour and hands it the
// reduced count, so a row builds up fire by fire.
constexpr int32_t kOrange = 4235519;
// Colours are packed with red in the lowest byte, so 65535 is full red plus full green.
constexpr int32_t kYellow = 65535;
// Each fire passed on costs this much of the burning time.
constexpr int kSpreadCost = 60;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_fire_Create_0, self, other);
    frame.line(1);
    Var(self, v_lifespan) = 180;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_xscale) = 0.1;
    Builtin(self, b_image_yscale) = 0.1;
    frame.line(5);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y, 1, kOrange);
    Var(self, v_mylight2) = frame.call(fn_scr_light_create, spr::light, x, y, 1, kYellow);
    frame.line(7);
    Var(self, v_changecd) = 10;
    Var(self, v_brandL) = 0;
    Var(self, v_brandR) = 0;
    // One-shot latch: 1 until Step has armed the spreading alarm.
    Var(self, v_eimalEy) = 1;
    frame.line(11);
    // irandom includes its upper bound, so the last valid frame is the count minus 1. The random
    // start keeps neighbouring fires from flickering in unison.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    // Holds until the first running Step, which sets 0 on the ground or 0.1 in the air.
    Builtin(self, b_gravity) = Global(gv_grav).get();
    frame.line(13);
    frame.call(fn_scr_stop_init);
    frame.call(fn_scrScanInit);
}

// Passes the fire on to one side: `side` is -1 (left) or 1 (right).
void Spread(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& count, int side) {
    // With a count of 2 this fire makes a neighbour holding 1, which makes one holding 0, where
    // the row ends.
    if (!(Var(self, count).get() > CValue(0))) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Looks 32 px to the side for a wall, raised 4 px so that the floor the fire stands on does
    // not count as one.
    if (frame.call(fn_place_meeting, x + CValue(32 * side), y - CValue(4), obj::solid_ground).truth()) return;
    Var(self, count) -= 1;
    const CValue left = Var(self, count).get();
    const CValue made =
        frame.call(fn_scr_create_depth, x + CValue(16 * side), y - CValue(1), Builtin(self, b_depth).get(), obj::o_stage_fire);
    // Create has already zeroed the new fire's counts, so the remaining count must be written
    // after it is made, and for this side alone, or the row would run back.
    if (frame.call(fn_instance_exists, made).truth())
        for (ZMObjectBase* it : frame.with(made)) Var(it, count) = left;
    // Spreading to both sides costs 120 of the 180 frames, leaving 60; a blocked side costs
    // nothing.
    Var(self, v_lifespan) -= kSpreadCost;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_fire_Alarm_0, self, other);
    ZMObjectBase* fire = self;
    frame.line(1);
    Spread(frame, fire, v_brandL, -1);
    frame.line(10);
    Spread(frame, fire, v_brandR, 1);
    frame.line(20);
    // Clears a side that was blocked as well, so it is not tried again later.
    Var(fire, v_brandL) = 0;
    Var(fire, v_brandR) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_fire_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        // Leaving here holds size, burning time and light countdown until the game runs again.
        return;
    }
    frame.line(3);
    Builtin(self, b_image_speed) = 1;
    frame.call(fn_scrScanStep);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(4);
    // Tested one pixel lower on each step, so a fire whose ground disappears starts falling again.
    if (frame.call(fn_place_meeting, x, y + CValue(1), obj::solid_ground).truth()) {
        Builtin(self, b_gravity) = 0;
        // Gravity adds to vspeed, so clearing gravity alone would let the fire keep sinking at its
        // last speed.
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_hspeed) = 0;
    } else {
        Builtin(self, b_gravity) = 0.1;
    }
    frame.line(5);
    if (Var(self, v_lifespan).get() > CValue(0) && !frame.call(fn_place_meeting, x, y, obj::o_water).truth()) {
        if (Builtin(self, b_image_xscale).get() < CValue(1)) {
            Builtin(self, b_image_xscale) += 0.05;
            Builtin(self, b_image_yscale) += 0.05;
        }
        frame.line(8);
        // Growth from 0.1 by 0.05 passes 0.5 after about nine steps. The latch is needed because
        // the counts stay above 0 until the alarm runs, and each step would otherwise set it back
        // to 3.
        if (Builtin(self, b_image_xscale).get() > CValue(0.5) &&
            Var(self, v_brandL).get() + Var(self, v_brandR).get() > CValue(0) && Var(self, v_eimalEy).get() > CValue(0)) {
            Builtin(self, b_alarm, 0) = 3;
            Var(self, v_eimalEy) = 0;
        }
        frame.line(12);
        Var(self, v_lifespan) -= 1;
        frame.line(13);
        if (Var(self, v_changecd).get() > CValue(0)) {
            Var(self, v_changecd) -= 1;
        } else {
            // Reached on every seventh burning step: six count v_changecd down from 6 to 0, the
            // next one varies the light.
            frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1,
                       frame.call(fn_random_range, 0.5, 1));
            Var(self, v_changecd) = 6;
        }
    } else {
        frame.line(20);
        // A full-size fire needs about 18 steps to get down to 0.1. The lights are separate from
        // the fire, so they are destroyed through their handles before it goes.
        if (Builtin(self, b_image_xscale).get() <= CValue(0.1)) {
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            frame.call(fn_scr_light_destroy, Var(self, v_mylight2).get());
            frame.call(fn_instance_destroy);
        } else {
            Builtin(self, b_image_xscale) -= 0.05;
            Builtin(self, b_image_yscale) -= 0.05;
        }
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_fire_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_fire", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_fire", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_stage_fire", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_fire", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
