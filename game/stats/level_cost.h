// The energy cost of a level.
#pragma once

// The cost every level from 73 on has.
constexpr double kStatsLevelCostCap = 39999;

// clamp(2300 + round((0.03 L)^3 + (2.46 L)^2 + 80 L), 1000, 39999), halves rounded to even.
double Stats_LevelCost(double level);
