// o_fx_explodrone: the burst of a drone, played once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Slows the burst to 0.6 of normal animation speed and leaves its lifetime to the animation.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explodrone_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.6;
}

// The end event comes later at a lower image_speed, so changing the speed in Create also changes
// how long the instance exists.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explodrone_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_explodrone", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_fx_explodrone", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
