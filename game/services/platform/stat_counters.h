// The ten lifetime counters the store keeps as statistics, by statistics ID
// (1 to 10): the counter's global, the statistic's name and the label of the
// change text. Entry 0 is no counter.
#pragma once

#include <cstdint>

namespace stat_counters {

struct Counter {
    const char* global;
    const char* stat;
    const char* label;
};

constexpr int32_t kCount = 10;

constexpr Counter kCounters[kCount + 1] = {
    {"", "", ""},
    {"stats_kills", "stat_kills", "KILLS"},
    {"stats_bosskills", "stat_bosskills", "BOSSKILLS"},
    {"stats_died", "stat_died", "DIED"},
    {"stats_crafting", "stat_crafting", "CRAFTING"},
    {"stats_loot", "stat_loot", "LOOT"},
    {"stats_runs", "stat_runs", "RUNS"},
    {"stats_ngp", "stat_ngp", "NG+"},
    {"stats_ngpp", "stat_ngpp", "NG++"},
    {"stats_completed", "stat_completed", "COMPLETED"},
    {"stats_quests", "stat_quests", "QUESTS"},
};

}  // namespace stat_counters
