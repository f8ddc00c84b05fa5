// o_pathfinder: a small glowing guide that flies to the quest target on a
// wobbling course, growing and leaving a trail, and bursts on arrival. With
// no target it takes the nearest quest marker, or vanishes; it also vanishes
// after ten still steps.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// Steers a guide instance through three events that share its instance variables. Create sets the
// starting wobble, counters and light; each Step then handles pausing, counts still steps, grows
// the sprite and picks one of three courses: travel, burst, or look for a new target. The target
// lives in the global questa, so a marker chosen in one step is flown to from the next. Destroy
// releases the light.
constexpr double kCyan = 16776960;
constexpr double kDepth = -400;
constexpr double kArrival = 8;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_pathfinder_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_xscale) = 0.1;
    Builtin(self, b_image_yscale) = Builtin(self, b_image_xscale).get();
    frame.line(2);
    Var(self, v_qx) = 0;
    Var(self, v_qy) = 0;
    Var(self, v_spinc) = 0;
    Var(self, v_iran) = 0;
    Var(self, v_ifx) = 20;
    Var(self, v_iran_max) = 48;
    Var(self, v_iran_add) = 4;
    Var(self, v_still) = 0;
    frame.line(3);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, kCyan);
    frame.line(4);
    frame.call(fn_scr_stop_init);
}

// Travelling towards the target: the deviation narrows, speed builds up, a
// trail particle every 21 steps, the light follows.
void Travel(ScriptFrame& frame, ZMObjectBase* self, const CValue& target) {
    // Exact comparisons: the bound settles at 12 after 360 steps and the random
    // change drops below 1 (to none) after 301, where a tolerant comparison
    // would leave it a hair above 1 for good.
    if (Var(self, v_iran_max).get().real() > 12) Var(self, v_iran_max) -= 0.1;
    if (Var(self, v_iran_add).get().real() > 1) Var(self, v_iran_add) -= 0.01;
    // If the target matches several instances, the last one visited sets the point to fly to.
    for (ZMObjectBase* t : frame.with(target)) {
        Var(self, v_qx) = Builtin(t, b_x).get();
        Var(self, v_qy) = Builtin(t, b_y).get();
    }
    // The cast truncates, and the value was already lowered above: the first step has 3.99 and so
    // draws from -3 to 3. Below 2 the range is -1 to 1.
    const int32_t step = static_cast<int32_t>(Var(self, v_iran_add).get().real());
    Var(self, v_iran) += frame.call(fn_irandom_range, -step, step);
    const CValue bound = Var(self, v_iran_max).get();
    // The deviation is a running sum of random changes, so it needs this limit, 47.9 on the first
    // step, to keep the guide heading roughly at its target.
    Var(self, v_iran) = frame.call(fn_clamp, Var(self, v_iran).get(), -bound, bound);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Builtin(self, b_direction) =
        frame.call(fn_point_direction, x, y, Var(self, v_qx).get(), Var(self, v_qy).get()) + Var(self, v_iran).get();
    // Speed rises from 1.04 to about 3, which takes some 50 steps.
    if (Var(self, v_spinc).get() < CValue(2)) Var(self, v_spinc) += 0.04;
    Builtin(self, b_speed) = CValue(1) + Var(self, v_spinc).get();
    if (Builtin(self, b_speed).get() > CValue(1)) {
        if (Var(self, v_ifx).get() > CValue(0)) {
            Var(self, v_ifx) -= 1;
        } else {
            frame.call(fn_scr_create_depth, x, y, kDepth, obj::o_pathfinder_fx);
            Var(self, v_ifx) = 20;
        }
    }
    frame.call(fn_scr_light_step, Var(self, v_mylight).get(), x, y);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_pathfinder_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    // Leaving here while the game is stopped also keeps the still counter from rising, so a pause
    // does not use up the guide's ten steps.
    if (Global(gv_stop).get() != CValue(0)) return;
    frame.line(3);
    // This sees the speed left by the previous step. A new guide counts one still step before
    // Travel first sets its speed, and the next moving step resets the counter.
    if (Builtin(self, b_speed).get() != CValue(0)) {
        Var(self, v_still) = 0;
    } else {
        Var(self, v_still) += 1;
        if (Var(self, v_still).get() > CValue(9)) {
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(4);
    // From 0.1 the scale needs 45 steps of 0.02 to reach full size.
    if (Builtin(self, b_image_xscale).get() < CValue(1)) Builtin(self, b_image_xscale) += 0.02;
    Builtin(self, b_image_yscale) = Builtin(self, b_image_xscale).get();
    frame.line(5);
    const CValue target = Global(gv_questa).get();
    // A target of 0 means none and is ruled out before the existence call.
    const bool exists = target != CValue(0) && frame.call(fn_scrInstanceExists, target).truth();
    if (exists && frame.call(fn_distance_to_object, target) > CValue(kArrival)) {
        Travel(frame, self, target);
    } else if (exists) {
        frame.line(6);
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        const CValue burst =
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kDepth, obj::o_fx_ping);
        // The guide's motion is read before the loop and handed to the burst, which thus drifts on
        // in the same direction.
        const CValue hspeed = Builtin(self, b_hspeed).get();
        const CValue vspeed = Builtin(self, b_vspeed).get();
        for (ZMObjectBase* b : frame.with(burst)) {
            Builtin(b, b_hspeed) = hspeed;
            Builtin(b, b_vspeed) = vspeed;
        }
        frame.call(fn_instance_destroy);
    } else {
        frame.line(7);
        if (frame.call(fn_instance_exists, obj::quest_marker).truth())
            Global(gv_questa) =
                frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::quest_marker);
        else
            frame.call(fn_instance_destroy);
    }
}

// instance_destroy triggers this event, so it also covers the exit without a quest marker, which
// does not release the light itself.
void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_pathfinder_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

GameEvent g_create("o_pathfinder", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_pathfinder", EVENT_STEP, 0, &Step);
GameEvent g_destroy("o_pathfinder", EVENT_DESTROY, 0, &Destroy);

}  // namespace
