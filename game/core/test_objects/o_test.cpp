// o_test: a debug object that draws its sprite and three sample texts, the
// middle one growing by a hundredth of the font size per drawn frame.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/test_objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_test_Create_0, self, other);
    frame.line(1);
    Var(self, v_inc) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_test_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
    frame.line(2);
    Var(self, v_inc) += 0.01;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue scale = CValue(2) + Var(self, v_inc).get();
    frame.line(3);
    frame.call(fn_draw_text_pixel, "XAaBbCcHALLO", x, y, 1, 1, 16777215, 1, 1, 0);
    frame.line(4);
    frame.call(fn_draw_text_pixel, "TEST123", x, y + CValue(32), scale, scale, 16776960, 1, 2, 0);
    frame.line(5);
    frame.call(fn_draw_text_pixel, "Saleeee", x, y - CValue(32), 2, 2, 255, 1, 2, 0);
}

GameEvent g_create("o_test", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_test", EVENT_DRAW, 0, &Draw);

}  // namespace
