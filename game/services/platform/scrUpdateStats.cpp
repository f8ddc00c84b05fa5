// scrUpdateStats(): sends each lifetime counter that differs from the value the
// controller last sent, while the active platform's statistics are ready.
// Runs on the controller, whose setStat remembers the values sent.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"
#include "game/services/platform/stat_counters.h"

namespace {

using stat_counters::kCount;
using stat_counters::kCounters;

RValue ScrUpdateStats(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrUpdateStats, self, other, argc, args);
    frame.line(1);
    bool ready = false;
    frame.line(2);
    if (Global(gv_steam).get().truth() && frame.call(fn_steam_stats_ready).truth()) ready = true;
    frame.line(3);
    if (Global(gv_epicStore).get().truth() && Global(gv_epicUserId).get() != CValue("") &&
        Global(gv_epicStats).get().truth())
        ready = true;
    frame.line(4);
    if (!ready) return frame.ret();
    frame.line(5);
    for (int32_t id = kCount; id >= 1; --id) {
        const CValue counter = Global(*kCounters[id].global).get();
        if (Var(self, v_setStat).get()[id] == counter) continue;
        frame.call(fn_scrSetStats, kCounters[id].stat, counter);
        Var(self, v_setStat)[id] = counter;
    }
    return frame.ret();
}

GameScript g_script("scrUpdateStats", &ScrUpdateStats);

}  // namespace
