// objAnySprite: a placed animation that runs for as long as its room and
// holds while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAnySprite_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    frame.line(2);
    Builtin(self, b_alarm, 0) = 4;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAnySprite_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    frame.line(2);
    Builtin(self, b_alarm, 0) = 4;
}

GameEvent g_create("objAnySprite", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objAnySprite", EVENT_ALARM, 0, &Alarm0);

}  // namespace
