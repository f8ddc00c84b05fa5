// The harvester stages of planets 1 to 6 and their two unlock flags.
#pragma once

#include <cstdint>

// The stage of each planet's harvester, planet 1 first.
constexpr int32_t kHarvesterStages[6] = {87, 113, 114, 117, 115, 116};
// Unlock ids of a harvester stage: rescued and destroyed.
constexpr int32_t kHarvesterRescued = 1;
constexpr int32_t kHarvesterDestroyed = 2;
