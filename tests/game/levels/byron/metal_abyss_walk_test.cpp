// The Metal Abyss is playable from both its arrivals: from the Hyper Rail's
// along the walkway and down its hole through the abyss to the Geo Notch, and
// from the Underground's out to the Underground again. On the abyss floor the
// switch beside the chests opens the laser gate past them, and the walkway's lever
// shows the flood that the flood switch starts.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class MetalAbyssWalkTest : public WalkTest {
protected:
    MetalAbyssWalkTest() { m_untilHandOver = true; }
};

TEST_F(MetalAbyssWalkTest, FromTheHyperRailDownTheAbyssToTheGeoNotch) {
    EXPECT_TRUE(Walk(rm::rm_stage_pool, {.from = rm::rm_stage_ionRoad}, 33, 700)) << "to the Geo Notch";
}

TEST_F(MetalAbyssWalkTest, FromTheUndergroundBackToTheUnderground) {
    EXPECT_TRUE(Walk(rm::rm_stage_pool, {.from = rm::rm_stage_dungeon}, 34, 200)) << "to the Underground";
}

TEST_F(MetalAbyssWalkTest, TheFloorsSwitchOpensTheLaserGatePastTheChests) {
    constexpr int32_t kGateCode = 76;
    constexpr double kAbyssFloor = 879, kBesideChests = 1016, kGateRight = 1096;
    ASSERT_TRUE(Arrive(rm::rm_stage_pool, {.from = rm::rm_stage_ionRoad}));
    ASSERT_NE(RoomCode_Instance(kGateCode), nullptr);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    Builtin(player, b_x) = kBesideChests;
    Builtin(player, b_y) = kAbyssFloor;
    ASSERT_TRUE(WalkToSide(1, 240));
    EXPECT_EQ(RoomCode_Instance(kGateCode), nullptr) << "the gate is still on";
    player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    EXPECT_GT(Builtin(player, b_x).get().real(), kGateRight) << Trace();
}

TEST_F(MetalAbyssWalkTest, TheWalkwaysLeverShowsTheFloodSwitchPressed) {
    constexpr int32_t kLeverCode = 82;
    constexpr double kWalkway = 351, kBeforeFloodSwitch = 1060;
    ASSERT_TRUE(Arrive(rm::rm_stage_pool, {.from = rm::rm_stage_ionRoad}));
    ASSERT_NE(RoomCode_Instance(kLeverCode), nullptr);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    Builtin(player, b_x) = kBeforeFloodSwitch;
    Builtin(player, b_y) = kWalkway;
    ASSERT_TRUE(WalkToSide(1, 90));
    Run(30);
    EXPECT_EQ(RoomCode_Instance(kLeverCode), nullptr) << "the lever is still up";
    EXPECT_EQ(InstanceCount(obj::o_stage_hebel_rev), 1) << "pulled by the flag, it waits as a reverse lever";
}

}  // namespace
