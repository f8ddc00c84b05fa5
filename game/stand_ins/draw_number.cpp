// Stand-in for draw_number(value, x, y, colour, alpha, style): draws a number with the digit
// sprites; no digit drawing yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_draw_number", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("draw_number", &Script);

}  // namespace
