// o_stage_ladder_end: the top of a ladder column, a one-way platform: solid
// for a player above it, passable for one climbing up from below or asking
// to climb down within 8 px of it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Makes the platform one-way by swapping its collision mask as the player moves. Step compares the
// player's position with its own and sets sprite, mask and v_draw together; Draw paints the
// platform only while v_draw is set. Create also places a ladder_top_marker on the same spot.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_end_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0.05;
    Var(self, v_draw) = 0;
    frame.line(3);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1700, obj::ladder_top_marker);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_end_Step_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(1);
    // Both bounds are strict: at x 100 a player at 93 or 107 can climb down, one at 92 or 108
    // cannot.
    const bool down = px > x - CValue(8) && px < x + CValue(8) && Global(gv_move_down).get() > CValue(0);
    frame.line(2);
    if (frame.call(fn_distance_to_point, px, py) < CValue(64)) {
        // y grows downwards, so a smaller y means the platform is above the player. At y 200 a
        // player at 201 passes and one at 200 is carried, unless down is asked for.
        if (Builtin(self, b_y).get() < py || down) {
            Var(self, v_draw) = 0;
            Builtin(self, b_sprite_index) = -1;
            Builtin(self, b_mask_index) = spr::no_collision_mask;
        } else {
            Var(self, v_draw) = 1;
            Builtin(self, b_sprite_index) = spr::ladder_top_platform;
            Builtin(self, b_mask_index) = spr::ladder_top_platform;
        }
    } else {
        // Beyond 64 px only the drawing stops; sprite and mask keep their last state.
        Var(self, v_draw) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_ladder_end_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_draw).get() > CValue(0))
        frame.call(fn_draw_sprite, spr::ladder_top_platform, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get());
}

GameEvent g_create("o_stage_ladder_end", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_ladder_end", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_ladder_end", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
