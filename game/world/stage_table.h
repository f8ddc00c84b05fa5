// The stage table: for each stage id 1 to 123 its display name and room,
// and the rooms that have a display name or an id outside it.
#pragma once

#include <cstdint>

struct StageEntry {
    int32_t id;
    const char* name;
    int32_t room;
};

// Ids 1 to 123, in id order.
constexpr int32_t kStageCount = 123;
extern const StageEntry kStageTable[kStageCount];

// Rooms with a display name but no place in the stage table.
constexpr int32_t kStageExtraNameCount = 3;
extern const StageEntry kStageExtraNames[kStageExtraNameCount];
