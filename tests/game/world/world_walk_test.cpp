// The world as a player crosses it: in every stage room of the stage tables, the
// scripted player of the walk tests (keys only, damage off) walks to every exit from
// at least one of the room's arrivals, each arrival entered the way its filter keeps
// it (from a room it names, or from no named room: a continued game), with the
// progress a gate needs granted as the game grants it (WorldProgressByRoom). A room
// the story alone brings the player into is skipped. One test per room index; the
// whole world takes long, so it runs only when asked (docs/testing.md):
//
//     build/world/tests/test_game --gtest_also_run_disabled_tests --gtest_filter='World/*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "engine/room/room.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"
#include "tests/game/world/world_tables.h"
#include "tools/content/stage_table.h"

namespace {

// The frames a walk to one exit may take.
constexpr int kWorldWalkFrames = 1500;
// The room a continued game comes from.
constexpr const char* kContinuedGameRoom = "rm_saveslot";
// The room indexes tried (every stage room lies below it).
constexpr int32_t kWorldRoomLimit = 160;

// The progress a room's gates need, granted as the game grants it: flags its
// terminals and levers set (before the room is entered), bosses beaten (once the
// player is in).
struct WorldProgress {
    std::function<void()> before;
    std::function<void()> after;
};

class WorldWalkTest : public WalkTest, public testing::WithParamInterface<int32_t> {
protected:
    WorldWalkTest() { m_untilHandOver = true; }

    // Flag `flag` of stage `stage` in global.stage_unlock.
    static void WorldUnlock(int32_t stage, int32_t flag) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > stage ? CValue(unlock[stage]) : CValue();
        row[flag] = 1;
        unlock[stage] = row;
        SetGlobal("stage_unlock", unlock);
    }

    static const std::map<int32_t, WorldProgress>& WorldProgressByRoom() {
        static const std::map<int32_t, WorldProgress> progress = {
            // Road Hunter: the way on to the Flooded Lab opens once the boss is gone.
            {rm::rm_stage_roboss, {nullptr, [] { CallBuiltin("instance_destroy", {obj::o_enemy_rotaboss}); }}},
            // Energy Hub (stage 48): the portal terminal opens door 75 (flag 10) once seven stations are linked.
            {rm::rm_stage_bossroom, {[] { WorldUnlock(48, 10); }, nullptr}},
        };
        return progress;
    }

    // The rooms to come from, one for each arrival of the table: the first its filter
    // keeps it for, or a continued game for an arrival kept for every room but some.
    static std::vector<std::string> Ways(const content::StageTable& table) {
        std::vector<std::string> ways;
        for (const content::StageRow& row : table.rows) {
            if (row.object != "o_player_creator" && row.object != "o_player_creator_spare") continue;
            const std::string way = !row.from.empty() ? row.from.front() : kContinuedGameRoom;
            if (std::find(ways.begin(), ways.end(), way) == ways.end()) ways.push_back(way);
        }
        return ways;
    }
};

TEST_P(WorldWalkTest, DISABLED_EveryExitIsWalkedFromOneOfTheArrivals) {
    const auto found = WorldTables().find(GetParam());
    if (found == WorldTables().end()) GTEST_SKIP() << "no stage table for room " << GetParam();
    const content::StageTable& table = found->second;
    const std::set<std::string> exitObjects = {"o_stage_exit", "o_stage_exit_blend", "o_stage_exit_kanal"};
    const std::vector<std::string> ways = Ways(table);
    if (ways.empty()) GTEST_SKIP() << table.file << " has no arrival: the story brings the player in";
    const auto progress = WorldProgressByRoom().find(table.roomIndex);
    const WorldProgress grant = progress == WorldProgressByRoom().end() ? WorldProgress{} : progress->second;
    for (const content::StageRow& exit : table.rows) {
        if (!exitObjects.count(exit.object) || exit.number < 0) continue;
        std::string tried;
        bool walked = false;
        for (const std::string& way : ways) {
            const int32_t from = Room_FindByName(way.c_str());
            testing::AssertionResult walk = Arrive(table.roomIndex, {.from = from, .progress = grant.before});
            if (walk) {
                if (grant.after) grant.after();
                walk = WalkToCode(exit.number, kWorldWalkFrames);
            }
            if (walk) {
                walked = true;
                break;
            }
            tried += "\n  from " + way + ": " + walk.message();
        }
        EXPECT_TRUE(walked) << table.file << ":" << exit.line << ": exit code " << exit.number
                            << " is reached from none of the arrivals" << tried;
    }
}

// Named by room index: the tables are read once the test runs.
INSTANTIATE_TEST_SUITE_P(World, WorldWalkTest, testing::Range(0, kWorldRoomLimit));

}  // namespace
