// The Sub Dock is playable: from Scout Rift's arrival the scripted player walks
// the dock floor over its flooded pits and climbs the well's ladder to
// Production, and goes back out to Scout Rift; from Production's arrival on the
// left deck it jumps onto the well's ladder and climbs back up to Production, or
// climbs down it to the dock floor and walks out to Scout Rift.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SubDockWalkTest : public WalkTest {
protected:
    SubDockWalkTest() { m_untilHandOver = true; }
};

TEST_F(SubDockWalkTest, EveryExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_underwater, {.from = rm::rm_stage_transit}, 30, 1100))
        << "from Scout Rift across the floor and up the well to Production";
    EXPECT_TRUE(Walk(rm::rm_stage_underwater, {.from = rm::rm_stage_transit}, 29, 300))
        << "from Scout Rift back out to Scout Rift";
}

TEST_F(SubDockWalkTest, TheProductionArrivalLeadsOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_underwater, {.from = rm::rm_stage_industrial}, 30, 500))
        << "from Production back up the well";
    EXPECT_TRUE(Walk(rm::rm_stage_underwater, {.from = rm::rm_stage_industrial}, 29, 900))
        << "from Production down the well to the dock floor and out to Scout Rift";
}

}  // namespace
