// scr_skill_reset(): above level 1, unlearns every skill but the four branch
// roots and hands back level - 1 skill points.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Wipes the learned skills, restores the four roots, sets the free points from the player's level
// and then has the counts rebuilt. The refresh comes last because it sums the table written here.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_skill_reset, self, other, argc, args);
    frame.line(1);
    // At level 1 or below nothing is touched, not even the counts.
    if (!(Global(gv_player_level).get() > CValue(1))) return frame.ret();
    frame.line(2);
    for (int32_t i = 88; i >= 1; --i) Global(gv_skill)[i] = 0;
    frame.line(3);
    // Must follow the clearing loop, which also zeroes these entries. Each is the first skill of
    // its block of 22.
    for (int32_t root : {67, 45, 23, 1}) Global(gv_skill)[root] = 1;
    frame.line(4);
    // Replaces the old points rather than adding to them: level 5 leaves 4.
    Global(gv_player_skillpoints) = Global(gv_player_level).get() - CValue(1);
    frame.line(5);
    frame.call(fn_scr_skills_refresh);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_skill_reset, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_skill_reset) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_skill_reset", &Script);
GameGlobalScript g_file("scr_skill_reset", 10, &FileInit);

}  // namespace
