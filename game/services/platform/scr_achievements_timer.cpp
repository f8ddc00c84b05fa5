// scr_achievements_timer(): hands the store every achievement progress that
// rose since the controller's snapshot: the progress statistic when the store
// holds less, and the unlock of a completed achievement. Runs on the controller.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrAchievementsTimer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_achievements_timer, self, other, argc, args);
    frame.line(1);
    if (Global(gv_steam).get() != CValue(1)) return frame.ret();
    frame.line(2);
    const CValue table = Global(gv_achievements).get();
    for (int32_t n = 23; n >= 1; --n) {
        const CValue progress = table[n];
        if (!(progress > Var(self, v_ach).get()[n])) continue;
        const CValue number = frame.call(fn_string, n);
        const CValue stat = CValue("stat_ach") + number;
        const CValue remote = frame.call(fn_steam_get_stat_int, stat);
        if (remote < progress) frame.call(fn_steam_set_stat_int, stat, progress);
        if (progress > CValue(99)) frame.call(fn_steam_set_achievement, CValue("van_ach") + number);
        Var(self, v_ach)[n] = progress;
    }
    return frame.ret();
}

GameScript g_script("scr_achievements_timer", &ScrAchievementsTimer);

}  // namespace
