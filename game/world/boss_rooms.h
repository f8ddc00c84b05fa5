// The rooms that hold one of the numbered bosses, and the boss numbers whose
// defeat global.stage_boss counts.
#pragma once

#include <cstdint>

struct BossRoom {
    int32_t boss;
    int32_t room;
};

constexpr int32_t kBossRoomCount = 20;
extern const BossRoom kBossRooms[kBossRoomCount];
