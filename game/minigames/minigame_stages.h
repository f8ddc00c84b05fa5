// The stages whose terminals follow rules of their own, found in the stage table by
// their display names: the room of a named stage, and whether a room is one of them.
#pragma once

#include <cstdint>

// The room of the stage with that display name; -1 when the table has none.
int32_t MiniGame_StageRoom(const char* name);

// Whether `room` is the room of the stage named so.
bool MiniGame_InStage(double room, const char* name);

// Whether `room` is the room of one of the six harvester stages.
bool MiniGame_InHarvester(double room);
