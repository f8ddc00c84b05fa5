// scrAchievementCompare(): raises every achievement progress and lifetime
// counter that the store holds higher; nothing is lowered, and no pop-up or
// unlock happens here.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"
#include "game/services/platform/stat_counters.h"

namespace {

using stat_counters::kCount;
using stat_counters::kCounters;

RValue ScrAchievementCompare(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAchievementCompare, self, other, argc, args);
    frame.line(1);
    // Without the service nothing is read, and the progress table and counters stay as they are.
    if (!(Global(gv_steam).get() > CValue(0))) return frame.ret();
    frame.line(2);
    CValue remote;
    // The names run from stat_ach1 to stat_ach23, the same ones scrAchievementsSend writes.
    for (int32_t n = 23; n >= 1; --n)
        remote[n] = frame.call(fn_steam_get_stat_int, CValue("stat_ach") + frame.call(fn_string, n));
    frame.line(3);
    // A local 40 against a stored 66 becomes 66; equal or higher local progress stays. This has to
    // come before scrAchievementsSend, which writes the table as it stands and would otherwise
    // replace higher stored progress.
    for (int32_t n = 1; n <= 23; ++n)
        if (Global(gv_achievements).get()[n] < remote[n]) Global(gv_achievements)[n] = remote[n];
    frame.line(4);
    CValue counters;
    for (int32_t id = kCount; id >= 1; --id) counters[id] = frame.call(fn_steam_get_stat_int, kCounters[id].stat);
    // No counter has id 0; the merge below starts at 1.
    counters[0] = 0;
    frame.line(5);
    for (int32_t id = 1; id <= kCount; ++id)
        if (Global(*kCounters[id].global).get() < counters[id]) Global(*kCounters[id].global) = counters[id];
    return frame.ret();
}

GameScript g_script("scrAchievementCompare", &ScrAchievementCompare);

}  // namespace
