// scr_skills_init(): the skill table global.skill with entries 0-88 all
// unlearned, and its counts.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Zeroes the whole skill table and then calls scr_skills_refresh, which needs entries 1-88 in
// place to sum them. Unlike scr_skill_reset, it clears the branch roots too and leaves the skill
// points alone.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_skills_init, self, other, argc, args);
    frame.line(1);
    // Entry 0 is filled as well, though no branch counts it: the branches start at 1.
    for (int32_t i = 88; i >= 0; --i) Global(gv_skill)[i] = 0;
    frame.line(2);
    frame.call(fn_scr_skills_refresh);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_skills_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_skills_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_skills_init", &Script);
GameGlobalScript g_file("scr_skills_init", 10, &FileInit);

}  // namespace
