// The Frozen Lab is playable: from the Icar Portal's arrival across the arena
// to the Icebreaker, from the Icebreaker's arrival back to the Icar Portal, from
// the Rooftop's arrival on the upper-left ledge up the ladder again, and from the
// floor to the Rooftop: lift 20 up to ledge D, its teleporter 46 over to ledge C,
// then the ladder.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class FrozenLabWalkTest : public WalkTest {
protected:
    FrozenLabWalkTest() { m_untilHandOver = true; }
};

TEST_F(FrozenLabWalkTest, FromTheIcarPortalToTheIcebreaker) {
    EXPECT_TRUE(Walk(rm::rm_stage_sky, {.from = rm::rm_stage_ionIcar}, 17, 700)) << "to the Icebreaker";
}

TEST_F(FrozenLabWalkTest, FromTheIcebreakerToTheIcarPortal) {
    EXPECT_TRUE(Walk(rm::rm_stage_sky, {.from = rm::rm_stage_ionIcebreaker}, 16, 700)) << "to the Icar Portal";
}

TEST_F(FrozenLabWalkTest, FromTheRooftopUpTheLadderAgain) {
    EXPECT_TRUE(Walk(rm::rm_stage_sky, {.from = rm::rm_stage_secret3}, 33, 400)) << "to the Rooftop";
}

TEST_F(FrozenLabWalkTest, FromTheIcarPortalUpTheLiftAndOverTheTeleporterToTheRooftop) {
    ASSERT_TRUE(Arrive(rm::rm_stage_sky, {.from = rm::rm_stage_ionIcar}));
    ASSERT_TRUE(WalkTo(Goal{836, 400, 860, 420, -1, "lift 20 on its way up"}, 900)) << Trace();
    ASSERT_TRUE(TeleportAtCode(46, 900)) << "up lift 20 to teleporter 46 on ledge D";
    EXPECT_TRUE(WalkToCode(33, 400)) << "from ledge C up the ladder to the Rooftop";
}

}  // namespace
