// Stand-in for scr_dialog(text, n): opens a dialogue with the text; no dialogue box yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_dialog", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_dialog", &Script);

}  // namespace
