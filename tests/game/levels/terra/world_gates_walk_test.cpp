// The World Gates are playable: from the east arrival (Byron Sim, the Reactor
// Zone) the scripted player crosses the hall to the Bit Shop, from the Bit
// Shop's arrival to Byron Sim, and from a gate's arrival out to Byron Sim. (The world gates take a
// player who holds up in them; the room code test checks their settings.)
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kGatesFrames = 800;

class WorldGatesWalkTest : public WalkTest {
protected:
    WorldGatesWalkTest() { m_untilHandOver = true; }
};

TEST_F(WorldGatesWalkTest, TheHallIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionSnake}, 23, kGatesFrames)) << "to the Bit Shop";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionStore}, 32, kGatesFrames)) << "to Byron Sim";
    EXPECT_TRUE(Walk(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionDark}, 32, kGatesFrames)) << "from gate 2";
}

}  // namespace
