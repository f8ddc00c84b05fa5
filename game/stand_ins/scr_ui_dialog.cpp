// Stand-in for scr_ui_dialog(): draws the dialogue box on the GUI layer; no dialogue box yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ui_dialog", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_ui_dialog", &Script);

}  // namespace
