// Stand-in for draw_text_pixel(text, x, y, spacing, scale, colour, alpha, align, style): draws the
// text at (x, y) with draw_text; "#" starts a new line.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_draw_text("draw_text");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_draw_text_pixel", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_draw_text, frame.arg(1), frame.arg(2), frame.arg(0));
    return frame.ret();
}

GameScript g_script("draw_text_pixel", &Script);

}  // namespace
