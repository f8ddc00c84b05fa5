// o_blocksnow16: a soft snow block; one that the player stands inside during
// the room's first two seconds vanishes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Sets up a shared terrain block, steps it in the Step event and paints it in Draw. Step also
// removes a block that overlaps the player early in the room, so nobody starts out stuck in snow.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blocksnow16_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blocksnow16_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    // The limit is exclusive: 1.9 still passes, 2 does not. With the time tested first, the
    // collision check is skipped for the rest of the stay.
    if (Global(gv_time_room).get() < CValue(2) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blocksnow16_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_draw);
}

GameEvent g_create("o_blocksnow16", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_blocksnow16", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_blocksnow16", EVENT_DRAW, 0, &Draw);

}  // namespace
