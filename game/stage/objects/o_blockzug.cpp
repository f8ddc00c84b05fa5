// o_blockzug: a draw-stepped terrain block that animates at full speed.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Uses the shared block set-up, then steps and paints the block in one Draw event, the step first
// so that the picture follows the current state.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockzug_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    // Written after the set-up call, so this speed holds whatever scr_block_init leaves there.
    Builtin(self, b_image_speed) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockzug_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    frame.call(fn_scr_block_draw);
}

GameEvent g_create("o_blockzug", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_blockzug", EVENT_DRAW, 0, &Draw);

}  // namespace
