// o_bullet: the blaster shot of weapons 1 and 15: its sound, the common set-up
// and flight, and its light removed at its end.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, 159);
    frame.line(2);
    frame.call(fn_scr_bullet_init);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

GameEvent g_create("o_bullet", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_bullet", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_bullet", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
