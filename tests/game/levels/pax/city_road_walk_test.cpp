// The City Road is crossed on the street both ways: the player from the Bay Garage
// walks over the kerb steps and the parked car to the Road Hunter exit, the one from
// the Road Hunter back to the Bay Garage exit. The overpass's shortcut ladder,
// opened by its flag, and the right rooftop's, opened by the player standing on
// its hatch, clear their way through the blocks and the ground under them.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class CityRoadWalkTest : public WalkTest {
protected:
    CityRoadWalkTest() { m_untilHandOver = true; }
};

TEST_F(CityRoadWalkTest, TheStreetIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_road, {.from = rm::rm_stage_garage}, 14, 900)) << "to the Road Hunter";
    EXPECT_TRUE(Walk(rm::rm_stage_road, {.from = rm::rm_stage_roboss}, 11, 900)) << "to the Bay Garage";
}

TEST_F(CityRoadWalkTest, AnOpenedLadderClearsItsWayThroughTheGround) {
    constexpr int32_t kCityRoadStage = 4;
    constexpr double kNoone = -4;
    const struct {
        const char* what;
        int32_t flag;  // 0: the player stands on the hatch of this code instead
        int32_t hatch;
        std::vector<std::pair<double, double>> cells;  // the middles of the cells in its way
    } ladders[] = {
        {"the overpass's shortcut", 5, 49, {{1000, 328}, {1000, 344}}},
        {"the right rooftop's ladder", 0, 72, {{1208, 232}, {1208, 248}}},
    };
    for (const auto& l : ladders) {
        SCOPED_TRACE(l.what);
        ASSERT_TRUE(Arrive(rm::rm_stage_road, {.from = rm::rm_stage_roboss, .progress = [&l] {
                                                   if (l.flag == 0) return;
                                                   CValue unlock = GlobalValue("stage_unlock");
                                                   CValue row = unlock[kCityRoadStage];
                                                   row[l.flag] = 1;
                                                   unlock[kCityRoadStage] = row;
                                                   SetGlobal("stage_unlock", unlock);
                                               }}));
        if (l.flag == 0) {
            ZMObjectBase* hatch = RoomCode_Instance(l.hatch);
            ZMObjectBase* player = FirstInstance(obj::o_player);
            ASSERT_NE(hatch, nullptr);
            ASSERT_NE(player, nullptr);
            for (int frame = 0; frame < 30; ++frame) {  // on the hatch's top until it opens
                Builtin(player, b_x) = Builtin(hatch, b_x).get().real() + 8;
                Builtin(player, b_y) = Builtin(hatch, b_y).get().real() - 1;
                Builtin(player, b_vspeed) = 0;
                Run(1);
            }
        }
        Run(150);  // the hatch opens and its pieces slide down
        for (const auto& [x, y] : l.cells)
            EXPECT_EQ(CallBuiltin("collision_point", {x, y, obj::obj_184, 0, 0}).real(), kNoone)
                << "ground stays at (" << x << "," << y << ")";
    }
}

}  // namespace
