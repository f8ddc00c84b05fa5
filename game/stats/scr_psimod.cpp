// scr_psimod(change): changes the player's psi: a gain is capped at the maximum,
// a loss is softened by skill 21 (10 %) or else skill 16 (5 %) and stops at 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

// Handles gains and losses in two separate tests, so a change of 0 passes through both without
// effect. The maximum it caps against is the one scr_balance stores, which must be up to date
// before a gain. Skills affect losses only.
RValue ScrPsimod(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_psimod, self, other, argc, args);
    CValue a = frame.arg(0);
    frame.line(1);
    if (a > CValue(0)) {
        frame.line(2);
        if (Global(gv_player_psi).get() + a > Global(gv_player_psimax).get())
            Global(gv_player_psi) = Global(gv_player_psimax).get();
        else
            Global(gv_player_psi) += a;
    }
    frame.line(6);
    if (a < CValue(0)) {
        frame.line(7);
        // The skills do not stack: a loss of 20 becomes 18 with skill 21, whether or not 16 is
        // active, and 19 with 16 alone.
        if (frame.call(fn_scr_skill_active, 21) == CValue(1))
            a = a * CValue(0.9);
        else if (frame.call(fn_scr_skill_active, 16) == CValue(1))
            a = a * CValue(0.95);
        frame.line(9);
        // Compares the softened loss, so a skill can keep psi above 0: 19 psi survives a loss of
        // 20 under skill 21 with 1 left.
        if (Global(gv_player_psi).get() + a > CValue(0))
            Global(gv_player_psi) += a;
        else
            Global(gv_player_psi) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_psimod, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_psimod) = Method_New(&ScrPsimod);
    return frame.ret();
}

GameScript g_script("scr_psimod", &ScrPsimod);
GameGlobalScript g_file("scr_psimod", 10, &FileInit);

}  // namespace
