// scr_skills_refresh(): global.skillstotal[1-4] the learned skills of branches
// A-D (the sign of each entry summed), [0] their total.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Rebuilds the per-branch counts from the skill table, which scr_skill_get_status later compares
// with its tier requirements. Script gives BranchCount the first skill of each 22-skill block, and
// taking the sign makes an entry of 3 count as one.
CValue BranchCount(ScriptFrame& frame, int32_t first) {
    CValue sum(0);
    const CValue skills = Global(gv_skill).get();
    for (int32_t i = first; i < first + 22; ++i) sum += frame.call(fn_sign, skills[i]);
    return sum;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_skills_refresh, self, other, argc, args);
    frame.line(1);
    // Branch 3, for example, starts at 22 x 2 + 1 = 45 and covers skills 45-66.
    for (int32_t b = 4; b >= 1; --b) Global(gv_skillstotal)[b] = BranchCount(frame, 22 * (b - 1) + 1);
    frame.line(2);
    // Fetched after the loop, so the total is built from the new counts.
    const CValue t = Global(gv_skillstotal).get();
    Global(gv_skillstotal)[0] = t[4] + t[3] + t[2] + t[1];
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_skills_refresh, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_skills_refresh) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_skills_refresh", &Script);
GameGlobalScript g_file("scr_skills_refresh", 10, &FileInit);

}  // namespace
