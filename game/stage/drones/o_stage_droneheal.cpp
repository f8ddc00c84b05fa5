// o_stage_droneheal: the healing drone. It flies like the stage drone, heals a
// hurt player within reach every step, flies to a hurt player after a coin
// came near, and animates only while it heals.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/drones/folder_names.h"
#include "game/stage/drones/stage_drone.h"

namespace {

// Runs a flying healer as a state machine on ki_state: 0 rests, 1 travels, 2 picks a spot by the
// player, 3 waits to fly to a hurt player. Step reads the state once, so a change made in one step
// acts in the next. Healing is tested before the states and does not depend on them. healPlayer
// ties Step to AnimationEnd: while it is above zero Step keeps the strip running, and AnimationEnd
// stops it at frame 0.
constexpr DroneKind kHealer{30, 8, 4, 120, 240};
constexpr double kHeal = 0.1;
constexpr double kHealRange = 28;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_droneheal_Create_0, self, other);
    frame.line(1);
    Drone_Create(frame, self, 10, 0.6, 130, 270, spr::round_shot_light);
    Var(self, v_healPlayer) = 0;
    Var(self, v_setImageSpeed) = 0.5;
    // Must follow Drone_Create, which sets the image speed to 0; the strip then plays once until
    // AnimationEnd stops it.
    Builtin(self, b_image_speed) = Var(self, v_setImageSpeed).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_droneheal_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        // The speed is not put back when the stop ends; the drone hangs still until Drone_Travel
        // next steers.
        Builtin(self, b_speed) = 0;
        return;
    }
    // After the last heal this runs down from 1 by 0.05, about 20 steps. A step that heals sets it
    // back to 1 below, so the strip restarts after each AnimationEnd.
    if (Var(self, v_healPlayer).get() > CValue(0)) {
        Var(self, v_healPlayer) -= 0.05;
        Builtin(self, b_image_speed) = 0.2;
    }
    frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.line(8);
    const bool hurt = Global(gv_player_hp).get() < Global(gv_player_hpmax).get();
    if (hurt) {
        // Aims 16 px above the player's position. A hurt player out of reach clears healPlayer at
        // once, while a fully healed one lets it run down.
        if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(16)) <
            CValue(kHealRange)) {
            frame.call(fn_scr_hpup, kHeal);
            Var(self, v_healPlayer) = 1;
        } else {
            Var(self, v_healPlayer) = 0;
        }
    }
    frame.line(15);
    const CValue state = Var(self, v_ki_state).get();
    if (state == CValue(0)) {
        if (Drone_PlayerNear(frame) && Drone_OnScreen(self)) Drone_LeaveRest(frame, self, kHealer);
    } else if (state == CValue(1)) {
        if (Var(self, v_ki_stay_cd).get() > CValue(0)) {
            Drone_Travel(frame, self, kHealer);
            const bool onScreen = Drone_OnScreen(self);
            if (Drone_PlayerNear(frame) && onScreen) Var(self, v_ki_state) = 2;
            // Tested after the player, so with both near state 3 wins over state 2.
            if (Drone_CoinNear(frame, self) && onScreen) Var(self, v_ki_state) = 3;
            Var(self, v_ki_stay_cd) -= 1;
        } else {
            Var(self, v_ki_state) = 0;
        }
    } else if (state == CValue(2)) {
        Drone_JoinPlayer(frame, self, kHealer);
    } else if (state == CValue(3)) {
        // With the player at full health the state stays 3 and the question is asked again next
        // step.
        if (!frame.call(fn_scrInstanceExists, obj::o_player).truth()) {
            Var(self, v_ki_state) = 0;
        } else if (Global(gv_player_hp).get() < Global(gv_player_hpmax).get()) {
            Var(self, v_ki_dest_x) = Global(gv_playerx).get();
            Var(self, v_ki_dest_y) = Global(gv_playery).get() - CValue(16);
            Var(self, v_ki_stay_cd) = frame.call(fn_irandom_range, 30, 60);
            Var(self, v_ki_state) = 1;
        }
    }
    frame.line(40);
    // Comes last because a hit destroys the light and the drone used above.
    Drone_HitTest(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_droneheal_Other_7, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_droneheal_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_droneheal", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_droneheal", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_stage_droneheal", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_droneheal", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
