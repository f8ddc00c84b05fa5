// o_fx_anyanim: any one-shot animation its creator gives it, faint, played once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Leaves the sprite and speed as they are and sets only the alpha. The instance lives until its
// animation ends, so whatever sprite it is given must actually play through.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_anyanim_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0.6;
}

// Destroying at the first animation end is what makes the effect one-shot; without it the
// animation would loop.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_anyanim_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_anyanim", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_fx_anyanim", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
