// o_block_1664: a terrain block set up on creation; steps and draws in its Draw event, so only while visible.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_1664_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_1664_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    frame.call(fn_scr_block_draw);
}

GameEvent g_create("o_block_1664", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_1664", EVENT_DRAW, 0, &Draw);

}  // namespace
