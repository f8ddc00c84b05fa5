// o_fx_groundstomp: the dust of a hard landing, mirrored at random, played
// once; it holds while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Picks a facing once at creation and then leaves the instance to its animation. The step handler
// sets the playback speed on every step from the global stop flag, and the animation-end event
// destroys the instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_groundstomp_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, 1, -1);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_groundstomp_Step_0, self, other);
    frame.line(1);
    // Rewritten each step, so playback resumes from the held frame once gv_stop is back at zero.
    // At speed 0 the animation cannot reach its end, so the instance outlasts the stop.
    Builtin(self, b_image_speed) = Global(gv_stop).get() > CValue(0) ? 0 : 0.3;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_groundstomp_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_groundstomp", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_groundstomp", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_fx_groundstomp", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
