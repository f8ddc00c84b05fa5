// o_fire_mid: a burning fire of the stage scenery; a linked one goes out for good
// once its unlock flag is set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fire_mid_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fire_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fire_mid_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fire_step);
}

GameEvent g_create("o_fire_mid", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fire_mid", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
