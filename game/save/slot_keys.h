// The save slot's keys (section "gen") that the slot save writes and the slot
// load reads alike: groups in file order, each key with the global it keeps
// and its default. Both scripts walk these tables.
#pragma once

#include <cstdint>
#include <span>

struct NameSlot;

namespace slot_keys {

inline constexpr char kSection[] = "gen";

// How a family's entry reads back: plainly, with the quick-bar's heal slot
// (entry 4) defaulting to 3, or with a scan mark of -1 reading as 0.
enum class Rule : uint8_t { Plain, QuickBarHeal, ScanMark };

// One key for one global, or (family >= 0) the keys prefix + i for i = family
// down to low, one for each entry list[i].
struct Key {
    const char* key;
    const NameSlot* global;
    double fallback;
    int32_t family = -1;
    int32_t low = 0;
    Rule rule = Rule::Plain;
};

// The progress, the hack count, the companions' relations, the stage
// tutorials and the upgrades.
std::span<const Key> Progress();
// Level, hit points, energy, reserve, skill points, light, cryo, the hit-point
// bonus, the teleporters, the skills, the key, the karma and the jetpack.
std::span<const Key> Character();
// The casual, beginner and hardcore modes.
std::span<const Key> Modes();
// Where the player stands and is headed: stages, spawn point, map target,
// tutorial line, screenshot and the home run.
std::span<const Key> Place();
// The statistics, the quick bar, the skills, souls, the frame-rate statistic,
// the bosses beaten, the scans, their rewards, the quests and the arena.
std::span<const Key> Records();

}  // namespace slot_keys
