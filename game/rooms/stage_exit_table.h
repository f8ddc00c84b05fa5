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
    {"rm_stage_forest", 2601, rm::rm_stage_entrance, 0},
    {"rm_stage_forest", 2602, rm::rm_stage_inside, 90},
    {"rm_stage_forest", 2603, rm::rm_stage_secret2, 180},
    {"rm_stage_forest", 2604, rm::rm_stage_dungeon, 270},
    {"rm_stage_dungeon", 2601, rm::rm_stage_secret, 0},
    {"rm_stage_dungeon", 2602, rm::rm_stage_forest, 90},
    {"rm_stage_dungeon", 2603, rm::rm_stage_snow, 180},
    {"rm_stage_dungeon", 2604, rm::rm_stage_pool, 270},
    {"rm_stage_park", 2602, rm::rm_stage_techroad, 90},
    {"rm_stage_park", 2604, rm::rm_stage_gateway, 270},
    {"rm_stage_gateway", 2601, rm::rm_stage_vr2, 0},
    {"rm_stage_gateway", 2602, rm::rm_stage_park, 90},
    {"rm_stage_gateway", 2603, rm::rm_stage_bossroom, 180},
    {"rm_stage_gateway", 2604, rm::rm_stage_wildlands, 270},
    {"rm_stage_vr", 2601, rm::rm_stage_lab, 0},
    {"rm_stage_vr", 2602, rm::rm_stage_lab, 90},
    {"rm_stage_vr", 2603, rm::rm_stage_lab, 180},
    {"rm_stage_vr", 2604, rm::rm_stage_lab, 270},
    {"rm_stage_secret2", 2601, rm::rm_stage_forest, 0},
    {"rm_stage_secret2", 2602, rm::rm_stage_forest, 90},
    {"rm_stage_secret2", 2603, rm::rm_stage_forest, 180},
    {"rm_stage_secret2", 2604, rm::rm_stage_forest, 270},
    {"rm_stage_vr2", 2601, rm::rm_stage_tech, 0},
    {"rm_stage_vrx", 2601, rm::rm_stage_gateway, 0},
};
inline constexpr size_t kStageExitCount = sizeof(kStageExits) / sizeof(kStageExits[0]);
