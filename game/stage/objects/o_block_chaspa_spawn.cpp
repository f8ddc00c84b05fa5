// o_block_chaspa_spawn: the ghost of a charged platform; after 60 frames a
// charged shot, and after 30 more a moving laser too, brings the platform back.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Loads two counters that Step uses up one after the other: v_waitcheck blocks everything, then
// v_dWait holds back only the laser. Once a hit is found, Step creates the platform and removes
// the ghost.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_chaspa_spawn_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_waitcheck) = 60;
    Var(self, v_dWait) = 30;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_chaspa_spawn_Step_0, self, other);
    frame.line(1);
    // This count comes before the freeze test, so it goes on during a freeze, while v_dWait below
    // pauses. Without a freeze, steps 1 to 60 end here, step 61 first tests the charged shot and
    // step 91 first tests the laser.
    if (Var(self, v_waitcheck).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 1;
        Var(self, v_waitcheck) -= 1;
        return;
    }
    frame.line(5);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(8);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    bool laser = false;
    if (Var(self, v_dWait).get() > CValue(0))
        Var(self, v_dWait) -= 1;
    else if (frame.call(fn_instance_exists, obj::o_stage_lasermin).truth())
        laser = frame.call(fn_place_meeting, x, y, obj::o_stage_lasermin).truth();
    Builtin(self, b_image_speed) = 1;
    frame.line(14);
    // A laser hit skips the shot test. The new platform is created before the ghost is destroyed,
    // while its position and depth are still at hand.
    if (laser || frame.call(fn_place_meeting, x, y, obj::o_bullet_charge).truth()) {
        frame.call(fn_instance_create_depth, x, y, Builtin(self, b_depth).get(), obj::o_block_chaspa);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_block_chaspa_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_block_chaspa_spawn", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
