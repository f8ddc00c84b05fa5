// scr_stat_reset(): the clone reset. Back to level 1 with every energy point spent
// on levels refunded into the reserve tank (replacing it), the stats at 4 and
// only the four starting skills; the pop-up shows in every case.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"
#include "game/stats/level_cost.h"

namespace {

// The levels from which every step down costs the cap: level i refunds the cost of i - 1.
constexpr double kFirstCappedStep = 74;
// A longer capped run than this writes no line per level.
constexpr double kMostCappedLines = 1000;

void CostLine(ScriptFrame& frame, double cost, double level, double total) {
    CValue text = " !!! -> STAT RESET : ";
    text += frame.call(fn_string, cost);
    text += " FOR LVL: ";
    text += frame.call(fn_string, level);
    text += " TOTAL: ";
    text += frame.call(fn_string, total);
    frame.call(fn_scr_debugmsg, text);
}

// The sum of the costs of the levels gained, level L down to 2 each refunding
// the cost of the level below it. The capped top of the run is summed at once.
double Refund(ScriptFrame& frame, double level) {
    const bool lines = Global(gv_zdebug).get() > CValue(0);
    double total = 0;
    double i = level;
    if (i >= kFirstCappedStep) {
        const double capped = std::floor(i - kFirstCappedStep) + 1;
        if (lines && capped <= kMostCappedLines) {
            for (double n = 0; n < capped; ++n, --i) {
                total += kStatsLevelCostCap;
                CostLine(frame, kStatsLevelCostCap, i, total);
            }
        } else {
            total = capped * kStatsLevelCostCap;
            i -= capped;
        }
    }
    for (; i >= 2; --i) {
        const double cost = Stats_LevelCost(i - 1);
        total += cost;
        if (lines) CostLine(frame, cost, i, total);
    }
    return total;
}

RValue ScrStatReset(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stat_reset, self, other, argc, args);
    frame.line(1);
    const CValue level = Global(gv_player_level).get();
    // A non-finite level (a damaged save) has nothing to refund.
    if (level > CValue(1) && std::isfinite(level.real())) {
        frame.line(2);
        const double total = Refund(frame, level.real());
        frame.line(8);
        Global(gv_player_level) = 1;
        Global(gv_player_skillpoints) = 0;
        frame.line(9);
        for (int32_t i = 1; i <= 4; ++i) Global(gv_player_stats)[i] = 4;
        frame.line(10);
        for (int32_t i = 1; i <= 88; ++i) Global(gv_skill)[i] = 0;
        for (int32_t i : {67, 45, 23, 1}) Global(gv_skill)[i] = 1;
        frame.line(12);
        Global(gv_player_reserve) = total;
    }
    frame.line(14);
    frame.call(fn_scr_popup, "CLONE RESET COMPLETE", 16776960);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stat_reset, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stat_reset) = Method_New(&ScrStatReset);
    return frame.ret();
}

GameScript g_script("scr_stat_reset", &ScrStatReset);
GameGlobalScript g_file("scr_stat_reset", 10, &FileInit);

}  // namespace
