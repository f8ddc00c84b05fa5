// o_stage_trap: a jaw trap that snaps while the player is close, hurting a
// player inside it in its closing frames, opens slowly once the player has
// gone, and freezes harmless for 240 steps under a cryo shot.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Runs a jaw trap in one fixed order per step: close or open the jaws, place the trap in the arena
// room, then apply the freeze or the bite. v_imi links closing and opening, copying the animation
// frame while the player is near and counting it down by hand afterwards. v_freeze shuts off the
// first part while it runs.
constexpr int32_t kArenaRoom = 48;
constexpr int kFreezeSteps = 240;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trap_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    Var(self, v_imi) = 0;
    Builtin(self, b_image_speed) = 0;
    frame.line(2);
    frame.call(fn_scr_stop_init);
    frame.line(3);
    Var(self, v_arena_min) = 1;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_freeze) = 0;
    frame.line(4);
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trap_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.call(fn_scrScanStep);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    if (Global(gv_stop).get() == CValue(0) && Var(self, v_freeze).get() == CValue(0)) {
        // Reached only with v_freeze at 0, so a shot can't renew a running freeze. The freeze
        // takes hold further down in the same step, which already uses up the first of the 240.
        if (Global(gv_player_cryo).get() > CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_bullet_charge).truth())
            Var(self, v_freeze) = kFreezeSteps;
        frame.line(4);
        // Each call measures along one axis, as it shares the other coordinate with the trap. The
        // player must be within 16 pixels on both: 10 to the side and 20 below is not close.
        const bool close = frame.call(fn_distance_to_point, Global(gv_playerx).get(), y) < CValue(16) &&
                           frame.call(fn_distance_to_point, x, Global(gv_playery).get()) < CValue(16);
        if (close) {
            Builtin(self, b_image_speed) = 0.4;
            // Remembers the frame reached, so opening starts from there and not from a fixed
            // frame.
            Var(self, v_imi) = Builtin(self, b_image_index).get();
            frame.call(fn_scr_sfx, 88);
        } else {
            Builtin(self, b_image_speed) = 0;
            if (Var(self, v_imi).get() > CValue(0)) Var(self, v_imi) -= 0.2;
            // v_imi falls by 0.2 a step, so jaws left at frame 10 need about 50 steps to open. The
            // last subtraction can land just under 0, which floor turns into -1, and the clamp
            // brings that back to 0.
            Builtin(self, b_image_index) = std::clamp(std::floor(Var(self, v_imi).get().real()), 0.0, 22.0);
        }
    }
    frame.line(10);
    if (Builtin(self, b_room).get() == CValue(kArenaRoom)) {
        if (Global(gv_arena).get() < Var(self, v_arena_min).get()) {
            Builtin(self, b_x) = 0;
            Builtin(self, b_y) = 0;
        } else {
            // Written on every step once the arena has got this far, so the trap is held at its
            // recorded place.
            Builtin(self, b_x) = Var(self, v_xx).get();
            Builtin(self, b_y) = Var(self, v_yy).get();
        }
    }
    frame.line(15);
    // Overrides whatever image speed was set above. The count sits outside the stop test, so it
    // goes on during a stop.
    if (Var(self, v_freeze).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        if (Builtin(self, b_sprite_index).get() != CValue(spr::trap_frozen)) Builtin(self, b_sprite_index) = spr::trap_frozen;
        Var(self, v_freeze) -= 1;
    } else if (Builtin(self, b_sprite_index).get() != CValue(spr::trap)) {
        Builtin(self, b_sprite_index) = spr::trap;
    } else {
        frame.line(20);
        const CValue index = Builtin(self, b_image_index).get();
        // Bites for 1 hp a step while the frame is strictly between 2 and 20, so open and nearly
        // finished jaws do nothing. The position is read again because the arena block may have
        // moved the trap since x and y were taken.
        if (index > CValue(2) && index < CValue(20) &&
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
            frame.call(fn_scr_hpup, -1);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_trap_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_trap", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_trap", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_trap", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
