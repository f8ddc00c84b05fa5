// o_deko_bd: a background decoration piece keeping its own frame and animation.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Stores the starting x in v_xx and clears v_move, then leaves the drawing to scr_draw_self.
// Neither image_index nor image_speed is set here, so the piece keeps whatever frame and speed it
// was created with.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bd_Create_0, self, other);
    frame.line(1);
    Var(self, v_move) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_bd_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
}

GameEvent g_create("o_deko_bd", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_bd", EVENT_DRAW, 0, &Draw);

}  // namespace
