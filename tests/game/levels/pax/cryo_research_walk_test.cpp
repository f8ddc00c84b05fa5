// Cryo Research is playable from each arrival: the Gene Pools' arrival leads
// out by the Gene Pools opening, Logistics' arrival by the Logistics opening.
// (The whole floor, over its toxic pits, is some 1100 frames of walking: too
// long a walk to repeat here.) The cryo cabin on the middle deck stays shut in
// view until the player touches it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class CryoResearchWalkTest : public WalkTest {
protected:
    CryoResearchWalkTest() { m_untilHandOver = true; }
};

TEST_F(CryoResearchWalkTest, EachArrivalLeadsOutByTheExitBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_production, {.from = rm::rm_stage_lift}, 23, 300))
        << "from the Gene Pools back out to the Gene Pools";
    EXPECT_TRUE(Walk(rm::rm_stage_production, {.from = rm::rm_stage_platforms}, 24, 300))
        << "from Logistics back out to Logistics";
}

TEST_F(CryoResearchWalkTest, TheCryoCabinOpensAtThePlayersTouchNotOnSight) {
    constexpr int32_t kCabinCode = 74;
    constexpr double kDeckTop = 480, kBeside = 48;
    ASSERT_TRUE(Arrive(rm::rm_stage_production, {.from = rm::rm_stage_lift}));
    ZMObjectBase* cabin = RoomCode_Instance(kCabinCode);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(cabin, nullptr);
    ASSERT_NE(player, nullptr);
    const double cabinX = Builtin(cabin, b_x).get().real() + 8;
    auto placePlayer = [&](double x) {
        for (int i = 0; i < 30; ++i) {
            Builtin(player, b_x) = x;
            Builtin(player, b_y) = kDeckTop - 1;
            Builtin(player, b_vspeed) = 0;
            Run(1);
        }
    };
    placePlayer(cabinX + kBeside);
    EXPECT_GT(InstanceValue(cabin, "hp").real(), 0) << "in view, untouched, the cabin stays shut";
    placePlayer(cabinX);
    EXPECT_EQ(InstanceValue(cabin, "hp").real(), 0) << "touched, it opens";
}

}  // namespace
