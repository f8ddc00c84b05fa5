// Stand-in for scr_skill_get_color(skill): the colour of a skill's tree: red
// below 23, the caller's r_aqua for 23-44, purple for 45-66, the caller's
// r_yellow from 67; white for a fraction between 22 and 23. The skills issue
// replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_r_aqua("r_aqua");
GameVariable v_r_yellow("r_yellow");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_skill_get_color", self, other, result, argc, argv);
    const CValue& n = frame.arg(0);
    frame.line(1);
    if (n > CValue(22) && n < CValue(23)) return frame.ret(16777215);
    if (n < CValue(23)) return frame.ret(255);
    if (n < CValue(45)) return frame.ret(self ? Var(self, v_r_aqua).get() : CValue(16777215));
    if (n < CValue(67)) return frame.ret(8388736);
    return frame.ret(self ? Var(self, v_r_yellow).get() : CValue(16777215));
}

GameScript g_script("scr_skill_get_color", &Script);

}  // namespace
