// Stage placement tables: content/stages/<index>_<name>.tsv lists a stage
// room's placed instances (its code number, object, place, image settings
// and why it is there), content/stages/<index>_<name>.terrain its ground in
// the room file's own grid syntax. The generator turns both into the room
// file and the room's size; the checks hold the layout to the room's code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content/manifest.h"

namespace content {

// The object name of a row that places nothing: a coordinate the room's code
// states or implies (a target point, a path corner), kept inside the room.
inline constexpr const char* kStagePointObject = "@point";
// A reason that says the code puts the instance inside the ground.
inline constexpr const char* kInGroundReason = "in ground";
// Objects of fixed roles in a stage's layout: enemies and solid ground are
// children of their parents; a start brings the player in, and the spare start
// only on the ways in no other start stays for.
inline constexpr const char* kStageEnemyParent = "obj_192";
inline constexpr const char* kStageGroundParent = "obj_184";
inline constexpr const char* kStageArrivalObject = "o_player_creator";
inline constexpr const char* kStageSpareArrivalObject = "o_player_creator_spare";
// The side of a terrain cell, in pixels.
inline constexpr int32_t kStageCell = 16;

// Whether `object` is `ancestor` or one of its children, by the objects' parents.
bool Stage_DescendsFrom(const std::map<std::string, const ObjectRow*>& objects, const std::string& object,
                        const std::string& ancestor);

// Reads a table's text; malformed rows are reported as "file:line: what" and left out.
StageTable Stage_ParseTable(const std::string& file, const std::string& text, std::vector<std::string>* problems);
// Reads every table of content/stages (folder: the content folder), by room index.
std::map<int32_t, StageTable> Stage_ReadTables(const std::string& folder, std::vector<std::string>* problems);

// A filled cell of the terrain's grids: its top left corner and the object
// its letter places.
struct StageCell {
    int32_t x = 0, y = 0;
    std::string object;
};
std::vector<StageCell> Stage_TerrainCells(const StageTable& table);

// A generated room: the room file's text and the room's size.
struct StageRoom {
    std::string text;
    int32_t width = 0, height = 0;
};
// The room file and size of a table. Problems of the terrain (its own room-file
// lines) are reported against the terrain file.
StageRoom Stage_Generate(const StageTable& table, std::vector<std::string>* problems);

// rooms.tsv's text with the width and height of the rooms named in `sizes`
// (by room index) put into their rows; every other byte stays as it was.
std::string Stage_SetRoomSizes(const std::string& roomsTable, const std::map<int32_t, StageRoom>& sizes);

// Generates every table's room under `folder`: with `write`, writes each room
// file and rooms.tsv whose text differs; without, reports each that differs
// ("rooms/3_rm_a.room is not what stages/3_rm_a.tsv generates: run ...").
std::vector<std::string> Stage_GenerateRooms(const std::string& folder, bool write);

}  // namespace content
