// scrStatsSteamEndings(): at an ending, sends the run counters to the store:
// the runs, the New Game+ or New Game++ runs of the mode just finished, and
// the complete runs.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrStatsSteamEndings(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrStatsSteamEndings, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_steam).get().truth() && frame.call(fn_steam_stats_ready).truth())) return frame.ret();
    frame.line(2);
    frame.call(fn_steam_set_stat_int, "stat_runs", Global(gv_stats_runs).get());
    frame.line(3);
    const CValue mode = Global(gv_hardmode).get();
    if (mode == CValue(1) && Global(gv_stats_ngp).get() > CValue(0))
        frame.call(fn_steam_set_stat_int, "stat_ngp", Global(gv_stats_ngp).get());
    frame.line(4);
    if (mode > CValue(1) && Global(gv_stats_ngpp).get() > CValue(0))
        frame.call(fn_steam_set_stat_int, "stat_ngpp", Global(gv_stats_ngpp).get());
    frame.line(5);
    if (Global(gv_stats_completed).get() > CValue(0))
        frame.call(fn_steam_set_stat_int, "stat_completed", Global(gv_stats_completed).get());
    return frame.ret();
}

GameScript g_script("scrStatsSteamEndings", &ScrStatsSteamEndings);

}  // namespace
