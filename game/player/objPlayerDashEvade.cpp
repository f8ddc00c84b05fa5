// objPlayerDashEvade: the dash trail without the skill looks; it closes with sprite 1265
// once the dash is over.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Draws the dash trail and closes it in two stages steered by dashEnd. While dashEnd is 0 the
// sprite loops; once it is above 0, Draw swaps in the closing sprite and the end of that animation
// destroys the instance. Draw also destroys it at once, without the closing, when the player is
// gone or dashTalk is above 0.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerDashEvade_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_dashEnd) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerDashEvade_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    // Speed 0 holds the trail on its current frame while the game is stopped, which also puts off
    // the animation end and the removal tied to it.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(3);
    if (Var(self, v_dashEnd).get() > CValue(0) && Builtin(self, b_sprite_index).get() != CValue(spr::player_dash_closing))
        Builtin(self, b_sprite_index) = spr::player_dash_closing;
    frame.line(5);
    if (Global(gv_player_exists).get() == CValue(0) || Global(gv_dashTalk).get() > CValue(0))
        frame.call(fn_instance_destroy);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerDashEvade_Other_7, self, other);
    frame.line(1);
    // Both tests are needed: the looping sprite reaches its end too, and dashEnd can rise before
    // Draw has swapped the sprite.
    if (Var(self, v_dashEnd).get() > CValue(0) && Builtin(self, b_sprite_index).get() == CValue(spr::player_dash_closing))
        frame.call(fn_instance_destroy);
}

GameEvent g_create("objPlayerDashEvade", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objPlayerDashEvade", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_end("objPlayerDashEvade", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
