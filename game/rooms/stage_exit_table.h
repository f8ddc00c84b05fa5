// The exits the generated stage rooms place at their edges, one row per exit:
// the room, the exit's creation-code number (2601 left, 2602 up, 2603 right,
// 2604 down), the room of the neighbouring stage on that side (by the stage
// exit table) and the turn the world map reads the side by.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/asset_ids.h"

struct PlacedExit {
    const char* room;
    int32_t number;
    int32_t destination;
    int32_t angle;
};

inline constexpr PlacedExit kStageExits[] = {
};
inline constexpr size_t kStageExitCount = sizeof(kStageExits) / sizeof(kStageExits[0]);
