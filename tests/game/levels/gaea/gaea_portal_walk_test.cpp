// Gaea Portal is playable: from the portal's arrival the scripted player walks
// west to the Acid Den, from the Acid Den's arrival it crosses the whole hall to
// the Terraformer, and from the east arrival it steps out to the Terraformer.
// (The portal back to the World Gates takes a player who holds up in it; the room
// code test checks its settings.) The west stairs begin with steps one jump each climbs.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class GaeaPortalWalkTest : public WalkTest {
protected:
    GaeaPortalWalkTest() { m_untilHandOver = true; }
};

TEST_F(GaeaPortalWalkTest, EveryExitIsReachedAndEveryArrivalLeads) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionBiomes}, 20, 400)) << "portal to Acid Den";
    EXPECT_TRUE(Walk(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionToxic}, 1, 1300)) << "Acid Den to Terraformer";
    EXPECT_TRUE(Walk(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionBot}, 1, 200)) << "east arrival to Terraformer";
}

// The lowest one-way step stands 40 px over the floor, out of the single jump's reach: a
// solid foot step 16 px high before it makes the way up. From the portal's arrival the
// player jumps onto the foot step and then onto the lowest step, with the frames of one
// jump for each.
TEST_F(GaeaPortalWalkTest, TheWestStairsBeginWithStepsOneJumpClimbs) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionBiomes}));
    struct Step {
        double x, top;
    };
    const Step steps[] = {{352, 528}, {384, 504}};
    for (const Step& step : steps) {
        // Met by a player standing on the step (its box from 30 px over its feet), not by
        // one whose jump from below falls short of it.
        const Goal on{step.x - 8, step.top - 30, step.x + 8, step.top - 28, -1,
                      "the step at " + std::to_string(int(step.top))};
        EXPECT_TRUE(WalkTo(on, 90)) << on.what;
    }
}

}  // namespace
