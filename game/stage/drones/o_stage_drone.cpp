// o_stage_drone: a small flying drone, living scenery. It rests near home;
// with the player near and itself on screen it flies to spots near home and
// beside the player, a near coin drawing it away; a player's shot bursts it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/drones/folder_names.h"
#include "game/stage/drones/stage_drone.h"

namespace {

// Step is a state machine on ki_state: 0 rests, 1 travels while ki_stay_cd lasts, 2 joins the
// player and 3 looks for a coin. The movement and the tests come from the shared Drone functions,
// which take this drone's values from kDrone. AnimationEnd changes the look independently of the
// state.
constexpr DroneKind kDrone{40, 5, 3, 120, 240};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_drone_Create_0, self, other);
    frame.line(1);
    Drone_Create(frame, self, 10, 1, 120, 240, spr::beam_light);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_drone_Step_0, self, other);
    frame.line(1);
    // A stop also skips the light, the states and the hit test, so a shot cannot burst the drone
    // meanwhile. The state and its countdown stay as they were.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_speed) = 0;
        return;
    }
    Builtin(self, b_image_speed) = 1;
    frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.line(5);
    // The state is read once, so a change made in a branch below takes effect in the next Step.
    const CValue state = Var(self, v_ki_state).get();
    if (state == CValue(0)) {
        if (Drone_PlayerNear(frame) && Drone_OnScreen(self)) Drone_LeaveRest(frame, self, kDrone);
    } else if (state == CValue(1)) {
        if (Var(self, v_ki_stay_cd).get() > CValue(0)) {
            Drone_Travel(frame, self, kDrone);
            const bool onScreen = Drone_OnScreen(self);
            if (Drone_PlayerNear(frame) && onScreen) Var(self, v_ki_state) = 2;
            // Tested after the player, so a near coin wins when both are near.
            if (Drone_CoinNear(frame, self) && onScreen) Var(self, v_ki_state) = 3;
            Var(self, v_ki_stay_cd) -= 1;
        } else {
            Var(self, v_ki_state) = 0;
        }
    } else if (state == CValue(2)) {
        Drone_JoinPlayer(frame, self, kDrone);
    } else if (state == CValue(3)) {
        CValue cx, cy;
        // The coin found while travelling may be gone a step later; the drone then goes to rest.
        if (Drone_NearestCoin(frame, self, &cx, &cy)) {
            Var(self, v_ki_dest_x) = cx;
            Var(self, v_ki_dest_y) = cy;
            // The countdown is set along with the destination, because state 1 with nothing left
            // on it would drop straight back to rest.
            Var(self, v_ki_stay_cd) = frame.call(fn_irandom_range, 30, 60);
            Var(self, v_ki_state) = 1;
        } else {
            Var(self, v_ki_state) = 0;
        }
    }
    frame.line(30);
    // Comes after the states, so the drone can be hit in any of them.
    Drone_HitTest(frame, self);
}

// The look cycles A (414), B (420), C (419), D (418) by its table.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_drone_Other_7, self, other);
    frame.line(1);
    // Listing a sprite twice doubles its chance: A stays A two times in three and otherwise turns
    // to C, and B likewise stays or turns to D. C and D never repeat; they pass to one of two
    // others with equal chance.
    const CValue sprite = Builtin(self, b_sprite_index).get();
    if (sprite == CValue(spr::stage_drone_a))
        Builtin(self, b_sprite_index) = frame.call(fn_choose, spr::stage_drone_a, spr::stage_drone_a, spr::stage_drone_c);
    else if (sprite == CValue(spr::stage_drone_b))
        Builtin(self, b_sprite_index) = frame.call(fn_choose, spr::stage_drone_b, spr::stage_drone_b, spr::stage_drone_d);
    else if (sprite == CValue(spr::stage_drone_c))
        Builtin(self, b_sprite_index) = frame.call(fn_choose, spr::stage_drone_b, spr::stage_drone_d);
    else if (sprite == CValue(spr::stage_drone_d))
        Builtin(self, b_sprite_index) = frame.call(fn_choose, spr::stage_drone_c, spr::stage_drone_a);
}

// Create has to run before Step, which reads the state and light handle from the instance.
GameEvent g_create("o_stage_drone", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_drone", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_stage_drone", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
