// The Storage Hub is crossed on its hall floor: the player from the Clone Center walks
// out to the Bay Garage, the one from the Bay Garage climbs the ladder back up to the
// Clone Center, and the one from the Sub Valve leaves by the exit beside it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class StorageHubWalkTest : public WalkTest {
protected:
    StorageHubWalkTest() { m_untilHandOver = true; }
};

TEST_F(StorageHubWalkTest, EachArrivalLeadsOutByOneExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_cave, {.from = rm::rm_stage_start}, 79, 500)) << "to the Bay Garage";
    EXPECT_TRUE(Walk(rm::rm_stage_cave, {.from = rm::rm_stage_garage}, 132, 900)) << "up to the Clone Center";
    EXPECT_TRUE(Walk(rm::rm_stage_cave, {.from = rm::rm_stage_cavehide}, 111, 200)) << "to the Sub Valve";
}

}  // namespace
