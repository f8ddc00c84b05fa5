// objTrail: a trail piece that shows its first frame for two steps, then
// plays once at its running speed; it holds while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTrail_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    frame.line(2);
    Var(self, v_ispd) = 1;
    frame.line(3);
    Builtin(self, b_alarm, 0) = 2;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTrail_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : Var(self, v_ispd).get();
    frame.line(2);
    Builtin(self, b_alarm, 0) = 2;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTrail_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objTrail", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objTrail", EVENT_ALARM, 0, &Alarm0);
GameEvent g_animation_end("objTrail", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
