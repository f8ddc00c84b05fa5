// Fuzz target: a stage placement table and its terrain (split at the first
// form feed) read, turned into a room file and the room file read back; a
// table that reads cleanly must generate a room file that reads cleanly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/content/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\f');
    std::vector<std::string> problems;
    content::StageTable table = content::Stage_ParseTable("stages/1_rm_a.tsv", input.substr(0, cut), &problems);
    table.terrainFile = "stages/1_rm_a.terrain";
    if (cut != std::string::npos) table.terrain = input.substr(cut + 1);
    const content::StageRoom room = content::Stage_Generate(table, &problems);
    content::Stage_TerrainCells(table);
    std::vector<std::string> again;
    content::Manifest_ParseRoom("rooms/1_rm_a.room", room.text, &again);
    if (problems.empty() && !again.empty()) std::abort();
    if (room.width < 1024 || room.height < 576 || room.width % 16 || room.height % 16) std::abort();
    return 0;
}
