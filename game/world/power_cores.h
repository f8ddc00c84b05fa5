// The power-core flags of planets 1 to 5 (planet 1's is the reactor).
#pragma once

#include <cstdint>

struct PowerCoreFlag {
    int32_t stage;
    int32_t id;
};

// Planet 1 (the reactor of stage 69) to planet 5, in planet order.
constexpr PowerCoreFlag kPowerCores[5] = {{69, 5}, {71, 4}, {114, 3}, {40, 12}, {112, 8}};
