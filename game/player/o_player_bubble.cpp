// o_player_bubble: draws the psi shield above the player and gives it the shield's mask
// while the shield is up.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Draw does the work: it re-places the instance from the published player position, then lets
// gv_player_shield switch sprite and mask together. Create only stores the sprite that Draw puts
// back after a spell without shield.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_bubble_Create_0, self, other);
    frame.line(1);
    Var(self, v_mySprite) = spr::psi_shield;
    Builtin(self, b_image_speed) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_bubble_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_x) = Global(gv_playerx).get() + CValue(32);
    Builtin(self, b_y) = Global(gv_playery).get() - CValue(16) * Global(gv_allNew).get();
    // A gv_stop of 1 gives speed 0 and freezes the animation; 0 gives 1.
    Builtin(self, b_image_speed) = CValue(1) - Global(gv_stop).get();
    frame.line(4);
    if (Global(gv_player_shield).get() > CValue(0)) {
        Builtin(self, b_sprite_index) = Var(self, v_mySprite).get();
        Builtin(self, b_mask_index) = Var(self, v_mySprite).get();
        // Only the picture depends on these flags; the mask set above stays active undrawn.
        if (Global(gv_zdebug).get() > CValue(0) || Global(gv_allNew).get() > CValue(0)) frame.call(fn_draw_self);
    } else {
        // Clearing the sprite alone would leave the shield's mask in force, so the mask is
        // replaced too.
        Builtin(self, b_sprite_index) = -1;
        Builtin(self, b_mask_index) = spr::no_collision_mask;
    }
}

GameEvent g_create("o_player_bubble", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_player_bubble", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
