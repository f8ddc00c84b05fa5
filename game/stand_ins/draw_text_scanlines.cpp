// Stand-in for draw_text_scanlines(text, x1, y, x2, ...): draws a text whose scan lines close in from two positions; no text yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_draw_text_scanlines", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("draw_text_scanlines", &Script);

}  // namespace
