// o_bulletredbigEnd: the big red shot's end burst. It plays its animation once
// at full speed, holds it while the game is frozen, and leaves at its end.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletredbigEnd_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletredbigEnd_Step_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() > CValue(0) ? 0 : 1;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bulletredbigEnd_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_bulletredbigEnd", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletredbigEnd", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_bulletredbigEnd", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
