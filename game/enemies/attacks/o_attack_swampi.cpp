// o_attack_swampi: the silent swamp shot; once its emerging animation has
// ended it follows the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/swamp_shot.h"

namespace {

// Sets up a following shot without a sound and leaves the rest of its life to the shared SwampShot
// functions, as o_attack_swamp does.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swampi_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_follow_init);
}

// Runs at each end of the animation; a change made in the shared function reaches both this shot
// and o_attack_swamp.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swampi_Other_7, self, other);
    frame.line(1);
    SwampShot_AnimationEnd(self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_attack_swampi_Draw_0, self, other);
    frame.line(1);
    SwampShot_Draw(frame);
}

GameEvent g_create("o_attack_swampi", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_attack_swampi", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_attack_swampi", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
