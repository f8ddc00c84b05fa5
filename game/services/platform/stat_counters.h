// The ten lifetime counters the store keeps as statistics, by statistics ID
// (1 to 10): the counter's global, the statistic's name and the label of the
// change text. Entry 0 is no counter.
#pragma once

#include <cstdint>

#include "game/services/platform/folder_names.h"

namespace stat_counters {

struct Counter {
    const NameSlot* global;
    const char* stat;
    const char* label;
};

constexpr int32_t kCount = 10;

constexpr Counter kCounters[kCount + 1] = {
    {nullptr, "", ""},
    {&gv_stats_kills, "stat_kills", "KILLS"},
    {&gv_stats_bosskills, "stat_bosskills", "BOSSKILLS"},
    {&gv_stats_died, "stat_died", "DIED"},
    {&gv_stats_crafting, "stat_crafting", "CRAFTING"},
    {&gv_stats_loot, "stat_loot", "LOOT"},
    {&gv_stats_runs, "stat_runs", "RUNS"},
    {&gv_stats_ngp, "stat_ngp", "NG+"},
    {&gv_stats_ngpp, "stat_ngpp", "NG++"},
    {&gv_stats_completed, "stat_completed", "COMPLETED"},
    {&gv_stats_quests, "stat_quests", "QUESTS"},
};

}  // namespace stat_counters
