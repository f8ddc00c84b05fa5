// Stand-in for scr_get_keyname(code): the display name of a keyboard key; for
// now the code as text, and "SPECIAL" for the unbound code -4.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_string("string");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_get_keyname", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(0) == CValue(-4)) return frame.ret(CValue("SPECIAL"));
    return frame.ret(frame.call(fn_string, frame.arg(0)));
}

GameScript g_script("scr_get_keyname", &Script);

}  // namespace
