// The energy cost of one level.
#include "game/stats/level_cost.h"

#include <algorithm>
#include <cmath>

double Stats_LevelCost(double level) {
    const double curve = std::pow(0.03 * level, 3) + std::pow(2.46 * level, 2) + 80 * level;
    return std::clamp(2300 + std::nearbyint(curve), 1000.0, kStatsLevelCostCap);
}
