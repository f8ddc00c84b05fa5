// Shared between the room files only.
#pragma once

#include <cstdint>


class CInstance;
class CRoom;
struct RoomPlacedInstance;

// True when a persistent instance carried into the room has this id.
bool Room_IsIdCarried(int32_t id);
// Makes the instance of a placed record in the room (CRoom::CopyFrom step 7).
CInstance* Room_PlacePlacedInstance(CRoom* room, const RoomPlacedInstance& record);
// A full copy of a live instance of another room (active or deactivated).
void Room_CopyLiveInstance(CRoom* room, const CInstance* source, bool active);
// Gives the object of a new instance the queried mark an ancestor has.
void Room_InheritQueriedMark(CInstance* instance);

#include <memory>
// The loader's access to the table.
void Room_SizeTable(int32_t count);
void Room_SetTableEntry(int32_t index, std::unique_ptr<CRoom> room, const char* name);
