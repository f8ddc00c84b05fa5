// o_stage_terminal_red: the hidden marker of an uplink terminal not yet
// activated. It stands 32 px up and left of its terminal, half transparent and
// still, and shows only in debug mode; the guide drone and the player's
// direction arrow look for it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/terminals/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_terminal_red_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_alpha) = 0.5;
    frame.line(4);
    Builtin(self, b_x) -= 32;
    Builtin(self, b_y) -= 32;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_terminal_red_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_zdebug).get() > CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_terminal_red", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_terminal_red", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
