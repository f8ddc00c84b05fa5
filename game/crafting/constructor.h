// The constructor's shared places: built flags of upgrades 1-13 in row 94 of
// global.stage_drop.
#pragma once

#include <cstdint>

inline constexpr int32_t kConstructorRow = 94;
inline constexpr int32_t kUpgrades = 13;
