// o_player_spawnfx: the flash at the player's appearance, at half opacity with its sound;
// plays once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Plays its sprite once at 0.7 speed and half opacity, with the sound requested a single time in
// Create, and destroys itself at the end of the animation.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_spawnfx_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.7;
    Builtin(self, b_image_alpha) = 0.5;
    frame.call(fn_scr_sfx, 134);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_spawnfx_Other_7, self, other);
    frame.line(1);
    // An animation starts over after its last frame, so without this the flash would repeat on the
    // spot.
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_player_spawnfx", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_player_spawnfx", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
