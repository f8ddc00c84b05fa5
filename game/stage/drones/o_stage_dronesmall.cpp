// o_stage_dronesmall: the shy small drone. It wakes only on a lucky roll,
// ignores coins, travels longer and steers less often than the stage drone.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/drones/folder_names.h"
#include "game/stage/drones/stage_drone.h"

namespace {

// Runs a drone that rests, travels and joins the player, states 0 to 2 of ki_state, with the
// movement left to the shared drone functions. Rest ends when the player is near, the drone is in
// view and the roll in ki_rng is high enough. The state is read once per step, so a change acts in
// the next one.
constexpr DroneKind kSmall{60, 5, 3, 200, 320};
// irandom(100) gives 0 to 100, so 97 to 100 wake the drone: 4 rolls in 101, or about one in 25
// steps.
constexpr int32_t kWakeRoll = 96;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_dronesmall_Create_0, self, other);
    frame.line(1);
    Drone_Create(frame, self, 60, 1, 200, 320, spr::beam_light);
    Var(self, v_ki_rng) = frame.call(fn_irandom, 100);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_dronesmall_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_speed) = 0;
        return;
    }
    // Set again in each running step, which also undoes the 0 left by a stop.
    Builtin(self, b_image_speed) = 1;
    frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.line(5);
    const CValue state = Var(self, v_ki_state).get();
    if (state == CValue(0)) {
        // A failed test of whichever kind draws a new roll. A winning roll is kept through the
        // travel, so back at rest the drone can leave at once if the player is near.
        if (Drone_PlayerNear(frame) && Drone_OnScreen(self) && Var(self, v_ki_rng).get() > CValue(kWakeRoll))
            Drone_LeaveRest(frame, self, kSmall);
        else
            Var(self, v_ki_rng) = frame.call(fn_irandom, 100);
    } else if (state == CValue(1)) {
        if (Var(self, v_ki_stay_cd).get() > CValue(0)) {
            Drone_Travel(frame, self, kSmall);
            if (Drone_PlayerNear(frame) && Drone_OnScreen(self)) Var(self, v_ki_state) = 2;
            Var(self, v_ki_stay_cd) -= 1;
        } else {
            Var(self, v_ki_state) = 0;
        }
    } else if (state == CValue(2)) {
        // Without a player there is no spot to pick, so the drone goes back to rest.
        if (Global(gv_player_exists).get() > CValue(0)) Drone_JoinPlayer(frame, self, kSmall);
        else Var(self, v_ki_state) = 0;
    }
    frame.line(25);
    Drone_HitTest(frame, self);
}

GameEvent g_create("o_stage_dronesmall", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_dronesmall", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
