// Stand-in events of object 44, the laser shot that switch-fired guns and
// laser emitters make: it stands where it was made and ends once its
// `iDestroy` is 1.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_iDestroy("iDestroy");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_obj_44_Create_0", self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_obj_44_Step_0", self, other);
    frame.line(1);
    if (Var(self, v_iDestroy).get() == CValue(1)) frame.call(fn_instance_destroy);
}

GameEvent g_create("obj_44", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_44", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
