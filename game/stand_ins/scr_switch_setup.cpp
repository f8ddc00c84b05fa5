// Stand-in for scr_switch_setup(): does its work only on the Switch build (global.switch_os 1),
// which this build never is.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_switch_setup", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_switch_setup", &Script);

}  // namespace
