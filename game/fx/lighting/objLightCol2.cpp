// objLightCol2: a 2-pixel square caster from its origin, living on one menu
// page; it goes when the page changes or the room has no lighting controller.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/caster_checks.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol2_Create_0, self, other);
    frame.line(1);
    caster_origin_square(frame, 2);
    frame.line(2);
    Builtin(self, b_alarm, 0) = 10;
    Var(self, v_mSet) = 1;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol2_Alarm_0, self, other);
    frame.line(1);
    if (caster_controller_check(frame)) return;
    frame.line(2);
    Builtin(self, b_alarm, 0) = 10;
    frame.line(3);
    if (Var(self, v_mSet).get() != Global(gv_menu_group).get()) frame.call(fn_instance_destroy);
}

GameEvent g_create("objLightCol2", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objLightCol2", EVENT_ALARM, 0, &Alarm0);

}  // namespace
