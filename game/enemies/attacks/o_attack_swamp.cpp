// o_attack_swamp: the swamp shot that rises with a sound, and once its
// emerging animation has ended follows the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/swamp_shot.h"

namespace {

// Sets up a following shot with a sound and hands its later events to the shared SwampShot
// functions, so what it does after creation is decided there.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swamp_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_follow_init);
    frame.line(2);
    frame.call(fn_scr_sfx, 105);
}

// An animation end event comes at the end of each pass of the animation, not just the first, so
// the shared function can be called repeatedly.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swamp_Other_7, self, other);
    frame.line(1);
    SwampShot_AnimationEnd(self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swamp_Draw_0, self, other);
    frame.line(1);
    SwampShot_Draw(frame);
}

GameEvent g_create("o_attack_swamp", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_attack_swamp", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_attack_swamp", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
