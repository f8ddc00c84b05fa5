// o_fx_staub: a dust puff that plays its animation once, randomly turned and
// mirrored, at a random speed.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Rolls the puff's tilt, mirroring and playback speed once at creation, then lets the animation
// run until AnimationEnd removes the instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_staub_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_angle) = frame.call(fn_irandom_range, -15, 15);
    frame.line(2);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    frame.line(3);
    // The speed also sets the lifetime, because the puff goes when its animation ends: at 0.4 it
    // lasts three times as long as at 1.2.
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.4, 1.2);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_staub_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_staub", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_fx_staub", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
