// scr_skill_get_color(n): the colour of skill n'\''s branch: red for A, the
// caller'\''s r_aqua for B, purple for C, the caller'\''s r_yellow for D; white for a
// value that compares with no number.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_skill_get_color, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    CValue colour(16777215);
    if (n < CValue(23)) colour = 255;
    if (n > CValue(22) && n < CValue(45)) colour = Var(self, v_r_aqua).get();
    if (n > CValue(44) && n < CValue(67)) colour = 8388736;
    if (n > CValue(66)) colour = Var(self, v_r_yellow).get();
    return frame.ret(colour);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_skill_get_color, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_skill_get_color) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_skill_get_color", &Script);
GameGlobalScript g_file("scr_skill_get_color", 10, &FileInit);

}  // namespace
