// o_block_container: a terrain block set up on creation, stepped and drawn every frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Spreads the shared block routines over three events, with the set-up done once before the first
// step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_container_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_container_Step_0, self, other);
    frame.line(1);
    // Kept out of Draw because GameMaker skips the Draw event of an invisible instance, while Step
    // still runs; moving the call there would stop the block's logic whenever it is hidden.
    frame.call(fn_scr_block_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_container_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_draw);
}

GameEvent g_create("o_block_container", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_block_container", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_block_container", EVENT_DRAW, 0, &Draw);

}  // namespace
