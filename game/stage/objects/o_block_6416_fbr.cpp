// o_block_6416_fbr: a conveyor belt carrying loose crates right; a freeze
// stops its belt on its first frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Sets the belt running at half animation speed, then does all further work in the Draw event: the
// shared block step, the shared draw, then the freeze test.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_6416_fbr_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0.5;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_6416_fbr_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    frame.call(fn_scr_block_draw);
    frame.line(3);
    // Only the value 1 counts as a freeze. The block is already drawn by now, so the reset frame
    // can show in the next draw at the earliest.
    if (Global(gv_stop).get() == CValue(1)) {
        Builtin(self, b_image_index) = 0;
        Builtin(self, b_image_speed) = 0;
    }
}

GameEvent g_create("o_block_6416_fbr", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_6416_fbr", EVENT_DRAW, 0, &Draw);

}  // namespace
