// scr_score_setval(): fills the level-up screen's array val with the values it
// shows, from index 12 down to 0: stat totals (base 8), skill points, maxima,
// level, stat points and the energy held with the reserve.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

RValue ScrScoreSetval(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_score_setval, self, other, argc, args);
    frame.line(1);
    const CValue totals = Global(gv_player_statstot).get();
    for (int32_t stat = 4; stat >= 1; --stat) Var(self, v_val)[8 + stat] = CValue(8) + totals[stat];
    frame.line(5);
    Var(self, v_val)[8] = Global(gv_player_skillpoints).get();
    Var(self, v_val)[7] = Global(gv_player_psimax).get();
    Var(self, v_val)[6] = Global(gv_player_hpmax).get();
    Var(self, v_val)[5] = Global(gv_player_level).get();
    frame.line(9);
    const CValue stats = Global(gv_player_stats).get();
    for (int32_t stat = 4; stat >= 1; --stat) Var(self, v_val)[stat] = stats[stat];
    frame.line(13);
    Var(self, v_val)[0] = Global(gv_player_energy).get() + Global(gv_player_reserve).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_score_setval, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_score_setval) = Method_New(&ScrScoreSetval);
    return frame.ret();
}

GameScript g_script("scr_score_setval", &ScrScoreSetval);
GameGlobalScript g_file("scr_score_setval", 10, &FileInit);

}  // namespace
