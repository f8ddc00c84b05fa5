// Stand-in for scr_ui_saveicon(): draws the save icon on the GUI layer; none yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ui_saveicon", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_ui_saveicon", &Script);

}  // namespace
