// Stand-in for scr_control_color(): the hue cycle of the menu highlight colour; it stays on
// its start value until the random-number builtins are there.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_control_color", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_control_color", &Script);

}  // namespace
