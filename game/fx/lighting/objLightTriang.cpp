// objLightTriang: a right triangle caster (anticlockwise) whose outline is
// made one step after creation; it goes when the room has no lighting
// controller.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/caster_checks.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightTriang_Create_0, self, other);
    frame.line(1);
    Var(self, v_setCol) = 0;
    Builtin(self, b_alarm, 0) = 1;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightTriang_Alarm_0, self, other);
    frame.line(1);
    if (Var(self, v_setCol).get() == CValue(0)) {
        frame.call(fn_uls_collider_define_shape_custom, 0, 0, 0, 16, 16, 16);
        Var(self, v_setCol) = 1;
    }
    frame.line(2);
    if (caster_controller_check(frame)) return;
    frame.line(3);
    Builtin(self, b_alarm, 0) = 10;
}

GameEvent g_create("objLightTriang", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objLightTriang", EVENT_ALARM, 0, &Alarm0);

}  // namespace
