// o_block_1616: a scratchable terrain block; in the snow stage each one also
// places a metal auto-edge block at its position behind it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Hands its create, step and draw events to the shared block scripts and, in one room, adds a
// second block at creation. The depth given here is for that second block; instances with a larger
// depth are drawn earlier and so lie behind those with a smaller one.
constexpr int kBehindDepth = 800;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_1616_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    // One extra instance is made per block, and its id is not kept, so nothing here can later move
    // or remove it together with this block.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_snow))
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kBehindDepth,
                   obj::o_blockmetal16);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_1616_Step_0, self, other);
    frame.line(1);
    // Runs in the step event, so it goes on even when the instance is invisible and its draw event
    // is skipped.
    frame.call(fn_scr_block_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_1616_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_draw);
}

GameEvent g_create("o_block_1616", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_block_1616", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_block_1616", EVENT_DRAW, 0, &Draw);

}  // namespace
