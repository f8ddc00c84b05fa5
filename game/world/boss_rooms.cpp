// The boss room table: twenty rooms, bosses 4, 10 and 13 having none.
#include "game/world/boss_rooms.h"

#include "game/asset_ids.h"

// Pairs boss numbers with rooms for two readers: scrBossGetIdFromRoom searches it by room, and
// scrBossGetTotal uses the boss number as an index into the defeat flags. A changed row therefore
// affects both.
const BossRoom kBossRooms[kBossRoomCount] = {
    {1, rm::rm_stage_ionIcebreaker}, {2, rm::rm_stage_roboss},     {3, rm::rm_stage_sky},
    {5, rm::rm_stage_tower},         {6, rm::rm_stage_industrial}, {7, rm::rm_stage_tech},
    {8, rm::rm_stage_underground},   {9, rm::rm_stage_wasteland},  {11, rm::rm_stage_emperor},
    {12, rm::rm_stage_inside},       {14, rm::rm_stage_ionPurple}, {15, rm::rm_stage_ionBot},
    {16, rm::rm_stage_ionSnake},     {17, rm::rm_stage_ionByron},  {18, rm::rm_stage_transit},
    {19, rm::rm_stage_ionFinale},    {20, rm::rm_stage_ionByBoss}, {21, rm::rm_stage_ionRoad},
    {22, rm::rm_stage_ionGaeaCity},  {23, rm::rm_stage_ionIcewater},
};
