// Stage rooms of the terminals' special rules, looked up by stage name.
#include "game/minigames/minigame_stages.h"

#include <cstring>

#include "game/world/harvesters.h"
#include "game/world/stage_table.h"

int32_t MiniGame_StageRoom(const char* name) {
    for (const StageEntry& entry : kStageTable)
        if (std::strcmp(entry.name, name) == 0) return entry.room;
    return -1;
}

bool MiniGame_InStage(double room, const char* name) {
    const int32_t stage = MiniGame_StageRoom(name);
    // A name the table lacks gives -1; the range test keeps that from matching a room of -1.
    return stage >= 0 && room == double(stage);
}

bool MiniGame_InHarvester(double room) {
    // Harvester ids count from 1, so id 1 reads entry 0; an id outside the table is skipped.
    for (int32_t id : kHarvesterStages)
        if (id >= 1 && id <= kStageCount && room == double(kStageTable[id - 1].room)) return true;
    return false;
}
