// Fuzz target: a stage placement table and its terrain (split at the first
// form feed) read, turned into a room file and the room file read back; a
// table that reads cleanly must generate a room file that reads cleanly. The
// checks of its ways in, teleporters and statements run on what was read, and
// its statements generate the stage units' table, under the kinds of a settings
// table that follows a second form feed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/content/content_checks.h"
#include "tools/content/stage_settings.h"
#include "tools/content/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\f');
    std::vector<std::string> problems;
    content::StageTable table = content::Stage_ParseTable("stages/1_rm_a.tsv", input.substr(0, cut), &problems);
    table.terrainFile = "stages/1_rm_a.terrain";
    const size_t kindsCut = cut == std::string::npos ? cut : input.find('\f', cut + 1);
    if (cut != std::string::npos) table.terrain = input.substr(cut + 1, kindsCut == std::string::npos ? kindsCut : kindsCut - cut - 1);
    std::vector<std::string> kindProblems;
    const content::StageSettingKinds kinds = content::Stage_ParseSettingKinds(
        "stage_settings.tsv",
        kindsCut == std::string::npos ? "destination\troom\to_stage_exit\nlid\tnumber\to_player_creator\n" : input.substr(kindsCut + 1),
        &kindProblems);
    const content::StageRoom room = content::Stage_Generate(table, &problems);
    content::Stage_TerrainCells(table);
    std::vector<std::string> again;
    content::Manifest_ParseRoom("rooms/1_rm_a.room", room.text, &again);
    if (problems.empty() && !again.empty()) std::abort();
    if (room.width < 1024 || room.height < 576 || room.width % 16 || room.height % 16) std::abort();
    content::Manifest manifest;
    for (const char* name : {"o_player_creator", "o_player_creator_spare", "o_stage_telemin", "o_player", "obj_184", "obj_192"}) {
        content::ObjectRow object;
        object.name = name;
        if (object.name == "o_player") object.mask = "spr_player_mask";
        manifest.objects.push_back(object);
    }
    content::SpriteRow mask;
    mask.name = "spr_player_mask";
    mask.width = 14;
    mask.height = 30;
    mask.xOrigin = 7;
    mask.yOrigin = 29;
    manifest.sprites.push_back(mask);
    content::RoomRow row;
    row.name = "rm_a";
    manifest.rooms.push_back(row);
    manifest.stages[1] = table;
    std::vector<std::string> ways;
    content::Content_CheckStageWays(manifest, &ways);
    manifest.stageSettings = kinds;
    content::Stage_CheckSettings(manifest, &ways);
    std::vector<std::string> generated;
    const std::string units = content::Stage_GenerateSettings(manifest.stages, kinds, &generated);
    if (units.find("kStageSettingUnitCount") == std::string::npos) std::abort();
    return 0;
}
