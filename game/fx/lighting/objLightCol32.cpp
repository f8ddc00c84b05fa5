// objLightCol32: a 32-pixel square caster; it goes when its unlock flag is set
// or when the room has no lighting controller.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/caster_checks.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol32_Create_0, self, other);
    frame.line(1);
    caster_centred_square(frame, 16);
    frame.line(2);
    Var(self, v_unlockid) = 0;
    Builtin(self, b_alarm, 0) = 2;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol32_Alarm_0, self, other);
    frame.line(1);
    if (caster_unlock_check(frame, self)) return;
    frame.line(2);
    if (caster_controller_check(frame)) return;
    frame.line(3);
    Builtin(self, b_alarm, 0) = 10;
}

GameEvent g_create("objLightCol32", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objLightCol32", EVENT_ALARM, 0, &Alarm0);

}  // namespace
