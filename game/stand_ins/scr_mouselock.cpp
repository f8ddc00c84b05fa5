// Stand-in for scr_mouselock(): keeps the mouse pointer inside the window
// while mouse control is active; the pointer is not held yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_mouselock", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_mouselock", &Script);

}  // namespace
