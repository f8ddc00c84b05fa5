// scr_inv_skilltier(n): the skill points learning skill n costs: one for
// every skill.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Answers with the constant 1 and never reads its argument, so an absent or out-of-range skill
// number gets the same cost.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_skilltier, self, other, argc, args);
    frame.line(1);
    return frame.ret(1);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_skilltier, self, other, argc, args);
    frame.line(1);
    // Makes Script reachable as a method value through the global, besides its registration by
    // name below.
    Global(gv_scr_inv_skilltier) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_skilltier", &Script);
GameGlobalScript g_file("scr_inv_skilltier", 10, &FileInit);

}  // namespace
