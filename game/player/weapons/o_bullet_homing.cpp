// o_bullet_homing: the shot of weapon 11, which locks on to an enemy and steers
// towards it in its flight step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Creation runs the shared set-up and plays the shot's sound; steering is left to the shared step
// routine, so no homing code stands in these events. Unlike the charged shots, it leaves the
// global charge alone.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_homing_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_init);
    frame.line(2);
    frame.call(fn_scr_sfx, 9);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_homing_Destroy_0, self, other);
    frame.line(1);
    // mylight is not written in these events; Destroy passes on the value the instance holds when
    // it ends.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_homing_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

GameEvent g_create("o_bullet_homing", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_bullet_homing", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_bullet_homing", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
