// objStageDashFx2: the second layer of a dash field's burst: it fades from 0.8
// and grows by 0.04 a step, and is gone once faded.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/movers/dash_field.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDashFx2_Create_0, self, other);
    frame.line(1);
    dash_burst_create(self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageDashFx2_Step_0, self, other);
    dash_burst_step(frame, self);
}

GameEvent g_create("objStageDashFx2", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageDashFx2", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
