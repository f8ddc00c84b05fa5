// Checks of the stage rooms that come from placement tables: the table names
// its room, every row stands inside the room, exits sit at an edge, enemies
// keep away from arrivals, nothing stands inside the ground unless its
// reason says the code puts it there, a block that gives way to a ladder
// stands in no terrain cell, and decoration has a sprite to show; the ways in
// (stage_way_checks.cpp) and the ladders (stage_ladder_checks.cpp) follow.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/content/content_checks.h"
#include "tools/content/stage_settings.h"
#include "tools/content/stage_table.h"

namespace content {
namespace {

const std::set<std::string> kExitObjects = {"o_stage_exit", "o_stage_exit_blend", "o_stage_exit_kanal"};
// An exit stands at most this far from an edge of its room.
constexpr int32_t kExitEdgeDistance = 32;
// No enemy stands this close to where the player arrives.
constexpr double kEnemyArrivalDistance = 160;
// A row whose reason says this places a piece that shows its object's own
// sprite (objects do not take their parent's).
constexpr const char* kDecorationReason = "decoration";
// A row whose reason says this is a block that breaks when a folded ladder
// comes down through it: a terrain cell under it would stay and stop the ladder.
constexpr const char* kLadderKillReason = "ladderkill";

}  // namespace

void Content_CheckStages(const Manifest& m, std::vector<std::string>* out) {
    std::map<std::string, const ObjectRow*> objects;
    for (const ObjectRow& o : m.objects) objects.emplace(o.name, &o);
    std::map<int32_t, const RoomRow*> rooms;
    for (const RoomRow& r : m.rooms) rooms.emplace(r.index, &r);
    for (const auto& [index, table] : m.stages) {
        const auto room = rooms.find(index);
        if (room == rooms.end() || room->second->name != table.roomName) {
            out->push_back(table.file + ": rooms.tsv has no room " + std::to_string(index) + " '" + table.roomName + "'");
            continue;
        }
        std::vector<std::string> generated;
        Stage_Generate(table, &generated);
        out->insert(out->end(), generated.begin(), generated.end());
        const int32_t width = room->second->width, height = room->second->height;
        // The solid cells of the terrain, by their top left corner.
        std::set<std::pair<int32_t, int32_t>> solid;
        for (const StageCell& cell : Stage_TerrainCells(table))
            if (Stage_DescendsFrom(objects, cell.object, kStageGroundParent)) solid.insert({cell.x, cell.y});
        auto inGround = [&](int32_t x, int32_t y) {
            const int32_t cx = int32_t(std::floor(double(x) / kStageCell)) * kStageCell;
            const int32_t cy = int32_t(std::floor(double(y) / kStageCell)) * kStageCell;
            return solid.count({cx, cy}) > 0;
        };
        std::vector<const StageRow*> arrivals;
        for (const StageRow& row : table.rows)
            if (row.object == kStageArrivalObject || row.object == kStageSpareArrivalObject) arrivals.push_back(&row);
        for (const StageRow& row : table.rows) {
            const std::string at = table.file + ":" + std::to_string(row.line) + ": ";
            const std::string what = row.object + " at " + std::to_string(row.x) + "," + std::to_string(row.y);
            if (row.object != kStagePointObject && !objects.count(row.object)) out->push_back(at + "no object " + row.object);
            if (row.x < 0 || row.y < 0 || row.x >= width || row.y >= height)
                out->push_back(at + what + " lies outside the room (" + std::to_string(width) + " x " +
                               std::to_string(height) + ")");
            if (kExitObjects.count(row.object)) {
                const int32_t edge = std::min(std::min(row.x, width - row.x), std::min(row.y, height - row.y));
                if (edge > kExitEdgeDistance)
                    out->push_back(at + "the exit " + what + " is " + std::to_string(edge) +
                                   " px from the nearest edge (at most 32)");
            }
            if (Stage_DescendsFrom(objects, row.object, kStageEnemyParent)) {
                for (const StageRow* arrival : arrivals) {
                    const double dx = row.x - arrival->x, dy = row.y - arrival->y;
                    if (dx * dx + dy * dy < kEnemyArrivalDistance * kEnemyArrivalDistance)
                        out->push_back(at + "the enemy " + what + " stands within 160 px of the arrival at line " +
                                       std::to_string(arrival->line));
                }
            }
            const auto object = objects.find(row.object);
            if (object != objects.end() && row.reason.find(kDecorationReason) != std::string::npos &&
                object->second->sprite.empty() && object->second->mask.empty())
                out->push_back(at + "the decoration " + what + " has no sprite of its own to show");
            const bool ground = Stage_DescendsFrom(objects, row.object, kStageGroundParent);
            if (ground && row.reason.find(kLadderKillReason) != std::string::npos && inGround(row.x, row.y))
                out->push_back(at + "the ladder's breakable block " + what +
                               " stands on a solid terrain cell, which stays when the block breaks");
            if (row.object != kStagePointObject && !ground && row.reason.find(kInGroundReason) == std::string::npos &&
                inGround(row.x, row.y))
                out->push_back(at + what + " stands inside solid ground (say \"in ground\" in its reason when the code puts it there)");
        }
    }
    Content_CheckStageWays(m, out);
    Content_CheckStageLadders(m, out);
    Stage_CheckSettings(m, out);
}

std::vector<std::string> Content_GenerateStageRooms(const std::string& folder) {
    std::vector<std::string> refused;
    const Manifest manifest = Manifest_Read(folder);
    Content_CheckStageWays(manifest, &refused);
    Content_CheckStageLadders(manifest, &refused);
    Stage_CheckSettings(manifest, &refused);
    if (!refused.empty()) return refused;
    return Stage_GenerateRooms(folder, true);
}

}  // namespace content
