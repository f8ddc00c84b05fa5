// The North Silo is playable: from the Icebreaker's arrival, through the ice
// crust that breaks there, to the Frozen Cape, and from the Frozen Cape's
// arrival back to the Icebreaker.
// The crust at each arrival gives way to the player coming in.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class NorthSiloWalkTest : public WalkTest {
protected:
    NorthSiloWalkTest() { m_untilHandOver = true; }
};

TEST_F(NorthSiloWalkTest, FromTheIcebreakerToTheFrozenCape) {
    EXPECT_TRUE(Walk(rm::rm_stage_snow, {.from = rm::rm_stage_ionIcebreaker}, 3, 700)) << "to the Frozen Cape";
}

TEST_F(NorthSiloWalkTest, FromTheFrozenCapeToTheIcebreaker) {
    EXPECT_TRUE(Walk(rm::rm_stage_snow, {.from = rm::rm_stage_ice}, 2, 700)) << "to the Icebreaker";
}

TEST_F(NorthSiloWalkTest, TheCrustAtEachArrivalGivesWayToIt) {
    constexpr double kFloorTop = 544;
    const struct {
        int32_t from;
        std::vector<int32_t> blocks;
    } arrivals[] = {
        {rm::rm_stage_ionIcebreaker, {30, 31, 32}},
        {rm::rm_stage_ice, {33, 34, 35}},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.from);
        ASSERT_TRUE(Arrive(rm::rm_stage_snow, {.from = a.from}));
        for (int32_t n : a.blocks) EXPECT_EQ(RoomCode_Instance(n), nullptr) << "block " << n << " stays";
        ZMObjectBase* player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR(Builtin(player, b_bbox_bottom).get().real(), kFloorTop, 1) << "stands on the floor";
    }
}

}  // namespace
