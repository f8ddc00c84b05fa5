// Ice Cliff is playable: from Ice Water's arrival along the cliff's foot to
// Harvester II, and from Harvester II's arrival back to Ice Water.
// The snow piled at each arrival gives way to the player coming in.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class IceCliffWalkTest : public WalkTest {
protected:
    IceCliffWalkTest() { m_untilHandOver = true; }
};

TEST_F(IceCliffWalkTest, FromIceWaterToHarvesterTwo) {
    EXPECT_TRUE(Walk(rm::rm_stage_giant, {.from = rm::rm_stage_ionIcewater}, 17, 800)) << "to Harvester II";
}

TEST_F(IceCliffWalkTest, FromHarvesterTwoBackToIceWater) {
    EXPECT_TRUE(Walk(rm::rm_stage_giant, {.from = rm::rm_stage_ionIcarTrap}, 16, 800)) << "to Ice Water";
}

TEST_F(IceCliffWalkTest, TheSnowAtEachArrivalGivesWayToIt) {
    constexpr double kFloorTop = 544;
    const struct {
        int32_t from;
        std::vector<int32_t> blocks;
    } arrivals[] = {
        {rm::rm_stage_ionIcewater, {2, 20, 21, 22}},
        {rm::rm_stage_ionIcarTrap, {61, 62, 63, 64}},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.from);
        ASSERT_TRUE(Arrive(rm::rm_stage_giant, {.from = a.from}));
        for (int32_t n : a.blocks) EXPECT_EQ(RoomCode_Instance(n), nullptr) << "block " << n << " stays";
        ZMObjectBase* player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR(Builtin(player, b_bbox_bottom).get().real(), kFloorTop, 1) << "stands on the floor";
    }
}

}  // namespace
