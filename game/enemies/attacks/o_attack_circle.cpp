// o_attack_circle: a one-pass burst flash with a sound; it holds its frame
// while the game is frozen.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Plays a burst animation once with a sound, then destroys itself when the animation ends; Step
// sets the animation rate anew each time from the global stop flag.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_circle_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    frame.call(fn_scr_sfx, 113);
}

// At rate 0 the animation cannot reach its end, so the flash outlasts a freeze and resumes from
// the same frame.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_circle_Step_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_circle_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_attack_circle", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_attack_circle", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_attack_circle", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
