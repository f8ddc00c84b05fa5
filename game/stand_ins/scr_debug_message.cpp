// Stand-in for scr_debug_message(value): its enable switch is off, so it writes nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_debug_message", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_debug_message", &Script);

}  // namespace
