// o_player_jumpfx2: the jump flash, facing the way the player looked; plays once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Shows a jump effect that lives for one pass of its sprite: Create sets facing, opacity and
// speed, and the animation-end event destroys the instance.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_jumpfx2_Create_0, self, other);
    frame.line(1);
    // Copied once at creation, so a later turn of the player does not flip an effect already
    // running.
    Builtin(self, b_image_xscale) = Global(gv_look_dir).get();
    Builtin(self, b_image_alpha) = 1;
    Builtin(self, b_image_speed) = 1;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_jumpfx2_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_player_jumpfx2", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_player_jumpfx2", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
