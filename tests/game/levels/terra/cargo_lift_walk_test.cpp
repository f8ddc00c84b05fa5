// The Cargo Lift is playable: the player who comes down the hatch from the
// Ion Station climbs back up it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kCargoFrames = 600;

class CargoLiftWalkTest : public WalkTest {
protected:
    CargoLiftWalkTest() { m_untilHandOver = true; }
};

TEST_F(CargoLiftWalkTest, TheWayBackUpTheHatchIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBoss, {.from = rm::rm_stage_ionLab}, 3, kCargoFrames)) << "to the Ion Station";
}

}  // namespace
