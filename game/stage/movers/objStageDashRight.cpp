// objStageDashRight: a dash field for dashes to the right, the mirror image
// of objStageDash; it starts fully visible and is not scannable.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/dash_field.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDashRight_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_dashFx) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDashRight_Step_0, self, other);
    dash_field_step(frame, self, true);
}

GameEvent g_create("objStageDashRight", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageDashRight", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
