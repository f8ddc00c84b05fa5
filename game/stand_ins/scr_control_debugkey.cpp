// Stand-in for scr_control_debugkey(): the debug keys of a development build; no key is
// read yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_control_debugkey", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_control_debugkey", &Script);

}  // namespace
