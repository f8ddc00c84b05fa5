// Stand-in for scr_xbox_setup(): does its work only on the Xbox build (global.xboxone 1),
// which this build never is.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_xbox_setup", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_xbox_setup", &Script);

}  // namespace
