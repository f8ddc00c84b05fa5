// o_stage_teleporter_spawn: a dormant teleporter. Its unlock flag (or, on
// TERRA, a power core with the dormant gate in view) starts its build-up;
// at the end of it a working teleporter stands in its place.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/teleport_entry.h"

namespace {

// The sprite animation acts as the timer. Create holds it still, Step sets it running when a wake
// condition is met, and its end event puts the working gate in place and destroys this object.
// Draw shows the dormant gate and, for planets not yet known, a marker above it.
constexpr int kTerra = 1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_teleporter_spawn_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_myPlanet) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    Var(self, v_planetId) = Var(self, v_myPlanet).get();
    Var(self, v_hintImg) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_teleporter_spawn_Step_0, self, other);
    frame.line(1);
    // Waking is not remembered. After a stop has zeroed the speed, one of the conditions below
    // must hold again for the animation to go on.
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(2);
    const CValue unlockid = Var(self, v_unlockid).get();
    bool wake = unlockid != CValue(0) && door_flag(unlockid) > CValue(0);
    frame.line(3);
    const CValue x = Builtin(self, b_x).get();
    // The gate must lie more than 32 px inside both view edges: for a view from 0 to 320, x has to
    // be between 32 and 288, both excluded.
    if (Var(self, v_myPlanet).get() == CValue(kTerra) && Global(gv_player_key).get() > CValue(0) &&
        x > Global(gv_view_x).get() + CValue(32) && x < Global(gv_view_xw).get() - CValue(32) &&
        Global(gv_loading).get() == CValue(0) && Global(gv_time_room).get() > CValue(2))
        wake = true;
    if (wake) Builtin(self, b_image_speed) = 0.2;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_teleporter_spawn_Other_7, self, other);
    frame.line(1);
    // The replacement is created before this instance is destroyed, while its position can still
    // be read.
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1200, obj::o_stage_teleporter);
    const CValue planet = Var(self, v_planetId).get();
    // Registers the planet at once, without waiting for the player to touch the new gate.
    if (teleport_known(planet) == CValue(0)) teleport_register(frame, planet);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_teleporter_spawn_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    const CValue planet = Var(self, v_planetId).get();
    if (teleport_known(planet) == CValue(0) && planet != CValue(kTerra)) {
        // Adds 0.1 per draw, so the floored frame changes about every ten draws and holds still
        // during a stop.
        if (Global(gv_stop).get() == CValue(0)) Var(self, v_hintImg) += 0.1;
        frame.call(fn_draw_sprite, spr::marker, frame.call(fn_floor, Var(self, v_hintImg).get()),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(48));
    }
}

GameEvent g_create("o_stage_teleporter_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_teleporter_spawn", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_stage_teleporter_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_stage_teleporter_spawn", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
