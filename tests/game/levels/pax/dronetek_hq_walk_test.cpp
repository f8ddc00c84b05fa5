// Dronetek HQ is entered from the Energy Hub at the entrance corridor and left
// by its one exit there, back to the Energy Hub.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class DronetekHqWalkTest : public WalkTest {
protected:
    DronetekHqWalkTest() { m_untilHandOver = true; }
};

TEST_F(DronetekHqWalkTest, TheEnergyHubArrivalReachesTheExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_emperor, {.from = rm::rm_stage_bossroom}, 0, 200));
}

}  // namespace
