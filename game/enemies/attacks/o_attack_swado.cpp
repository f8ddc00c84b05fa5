// o_attack_swado: a one-pass swamp splash at its own speed, with a sound.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Plays a splash animation once with a sound and destroys itself at the animation's end, with no
// step logic between.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swado_Create_0, self, other);
    frame.line(1);
    // Drawn once per instance, so splashes made together drift apart; at 0.4 the animation takes
    // half as long as at 0.2.
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.2, 0.4);
    frame.line(2);
    frame.call(fn_scr_sfx, 94);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swado_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_attack_swado", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_attack_swado", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
