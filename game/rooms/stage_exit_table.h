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
    {"rm_stage_wasteland", 2602, rm::rm_stage_minigame, 90},
    {"rm_stage_wasteland", 2603, rm::rm_stage_techroad, 180},
    {"rm_stage_wasteland", 2604, rm::rm_stage_fall, 270},
    {"rm_stage_minigame", 2604, rm::rm_stage_wasteland, 270},
};
inline constexpr size_t kStageExitCount = sizeof(kStageExits) / sizeof(kStageExits[0]);
