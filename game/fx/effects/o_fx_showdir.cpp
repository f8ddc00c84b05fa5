// o_fx_showdir: a direction marker, played once, slowly.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Slows the sprite's animation at creation and destroys the instance when that animation ends;
// nothing is done on the steps between.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_showdir_Create_0, self, other);
    frame.line(1);
    // A fifth of the default speed of 1, so each frame stays five times as long.
    Builtin(self, b_image_speed) = 0.2;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_showdir_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_showdir", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_fx_showdir", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
