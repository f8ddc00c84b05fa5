// o_fx_rainend: a splash of rain on the ground, played once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"
#include "game/fx/effects/rain_splash.h"

namespace {

// Leaves the whole setup of the splash to rain_splash_create and adds just the exit: the
// animation-end event destroys the instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rainend_Create_0, self, other);
    rain_splash_create(frame, self);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rainend_Other_7, self, other);
    frame.line(1);
    // Sprite animations repeat by default, so without this call the splash would start over
    // instead of going away.
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_rainend", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_fx_rainend", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
