// scrAchievementsSend(): writes every achievement's progress statistic to the
// store as the table holds it, once after a save slot has been entered.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrAchievementsSend(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAchievementsSend, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_steam).get() > CValue(0))) return frame.ret();
    frame.line(2);
    const CValue table = Global(gv_achievements).get();
    for (int32_t n = 1; n <= 23; ++n)
        frame.call(fn_steam_set_stat_int, CValue("stat_ach") + frame.call(fn_string, n), table[n]);
    return frame.ret();
}

GameScript g_script("scrAchievementsSend", &ScrAchievementsSend);

}  // namespace
