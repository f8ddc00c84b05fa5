// Stand-in for scr_ui_newitem(): draws the new-item notice on the GUI layer; no notice yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ui_newitem", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_ui_newitem", &Script);

}  // namespace
