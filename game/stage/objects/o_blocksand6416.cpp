// o_blocksand6416: a breakable sand block; in the debug mode the left mouse
// button carries it around.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

constexpr int kLeftButton = 1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blocksand6416_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blocksand6416_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    frame.call(fn_scr_block_draw);
    frame.line(3);
    // Only a developer's tool: mouse players fire with this button.
    if (Global(gv_zdebug).get() > CValue(0) && frame.call(fn_mouse_check_button, kLeftButton).truth()) {
        Builtin(self, b_x) = Builtin(self, b_mouse_x).get();
        Builtin(self, b_y) = Builtin(self, b_mouse_y).get();
    }
}

GameEvent g_create("o_blocksand6416", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_blocksand6416", EVENT_DRAW, 0, &Draw);

}  // namespace
