// objEditorEraser: the block editor's eraser. It lets the world run for two
// frames, plays once and goes; built objects that touch it remove themselves.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEditorEraser_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Global(gv_stop) = 0;
    Builtin(self, b_alarm, 0) = 2;
    frame.call(fn_scr_sfx, editor_roles::kSoundEraser);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEditorEraser_Alarm_0, self, other);
    frame.line(1);
    Global(gv_stop) = 1;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEditorEraser_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objEditorEraser", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("objEditorEraser", EVENT_ALARM, 0, &Alarm0);
GameEvent g_animationEnd("objEditorEraser", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
