// Stand-in for scr_control_remap(pad): the key or button remapping screen; no screen yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_control_remap", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_control_remap", &Script);

}  // namespace
