// Dronetek HQ is entered from the Energy Hub at the entrance corridor and left
// by its one exit there, back to the Energy Hub. The PAX power core on the
// master room's floor is taken by walking into it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class DronetekHqWalkTest : public WalkTest {
protected:
    DronetekHqWalkTest() { m_untilHandOver = true; }
};

TEST_F(DronetekHqWalkTest, TheEnergyHubArrivalReachesTheExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_emperor, {.from = rm::rm_stage_bossroom}, 0, 200));
}

// The master room's core, walked into from its floor, sets flag 12, the PAX
// core's flag that the power-core count and the PAX gate's planet check read.
TEST_F(DronetekHqWalkTest, WalkingIntoTheMasterRoomsCoreTakesIt) {
    constexpr int32_t kDronetekStage = 40, kCoreFlag = 12, kCoreCode = 100, kPaxPlanet = 4;
    constexpr double kWalkFrom = 96;
    ASSERT_TRUE(Arrive(rm::rm_stage_emperor, {.from = rm::rm_stage_bossroom}));
    ZMObjectBase* core = RoomCode_Instance(kCoreCode);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(player, nullptr);
    Builtin(player, b_x) = Builtin(core, b_x).get().real() + kWalkFrom;  // on the master room's floor
    Builtin(player, b_y) = Builtin(core, b_bbox_bottom).get().real();
    Goal goal = ExitGoal(core);
    goal.what = "the core";
    ASSERT_TRUE(WalkTo(goal, 300));
    Run(5);
    const CValue row = GlobalValue("stage_unlock")[kDronetekStage];
    EXPECT_EQ(CValue(row[kCoreFlag]).real(), 1);
    EXPECT_EQ(GlobalValue("player_key").real(), 1) << "the cores found";
    EXPECT_EQ(CallScript("scrGetPowerCorePlanet", {kPaxPlanet}).real(), 1) << "PAX's core for its gate";
    EXPECT_EQ(RoomCode_Instance(kCoreCode), nullptr) << "the core stays on the floor";
}

}  // namespace
