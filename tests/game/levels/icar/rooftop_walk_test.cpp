// The Rooftop is playable: from the arrival beside the shaft down to the
// Frozen Lab; and the climb works as the ledges are spaced: the ground's pad
// throws a player who drops onto it higher than the first ledge.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class RooftopWalkTest : public WalkTest {
protected:
    RooftopWalkTest() { m_untilHandOver = true; }
};

TEST_F(RooftopWalkTest, DownTheShaftToTheFrozenLab) {
    EXPECT_TRUE(Walk(rm::rm_stage_secret3, {.from = rm::rm_stage_sky}, 0, 300)) << "to the Frozen Lab";
}

TEST_F(RooftopWalkTest, TheGroundsPadThrowsThePlayerOverTheFirstLedge) {
    constexpr double kFirstLedgeTop = 848;
    const BuiltinName x("x"), y("y");
    ASSERT_TRUE(Arrive(rm::rm_stage_secret3, {.from = rm::rm_stage_sky}));
    ZMObjectBase* pad = RoomCode_Instance(11);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(player, nullptr);
    // The pad slides left a pixel a frame: the player drops to where it will be.
    Builtin(player, x) = Builtin(pad, x).get() - CValue(8);
    Builtin(player, y) = Builtin(pad, y).get() - CValue(24);
    double highest = Builtin(player, y).get().real();
    for (int frame = 0; frame < 60; ++frame) {
        Run(1);
        highest = std::min(highest, Builtin(player, y).get().real());
    }
    EXPECT_LT(highest, kFirstLedgeTop - 4) << "the feet rise above the first ledge's top";
}

}  // namespace
