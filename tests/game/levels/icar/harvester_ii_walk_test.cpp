// Harvester II is playable: from Ice Cliff's arrival through the hall on to
// Frozen Cape, and back out to Ice Cliff.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HarvesterTwoWalkTest : public WalkTest {
protected:
    HarvesterTwoWalkTest() { m_untilHandOver = true; }
};

TEST_F(HarvesterTwoWalkTest, FromIceCliffThroughTheHallToFrozenCape) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcarTrap, {.from = rm::rm_stage_giant}, 11, 700)) << "to Frozen Cape";
}

TEST_F(HarvesterTwoWalkTest, FromIceCliffBackOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcarTrap, {.from = rm::rm_stage_giant}, 0, 300)) << "to Ice Cliff";
}

}  // namespace
