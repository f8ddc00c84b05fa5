// The Cybercomplex is crossed from the Entrance arrival to the Ion Corridor exit
// past the sleeping tech boss, and each other arrival leads out by the exit
// nearest it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CybercomplexWalkTest : public WalkTest {
protected:
    CybercomplexWalkTest() { m_untilHandOver = true; }
};

TEST_F(CybercomplexWalkTest, FromTheEntranceTheIonCorridorExitIsReached) {
    // The floor switch and button on the way are jumped over, which can take the walker a few tries.
    EXPECT_TRUE(Walk(rm::rm_stage_tech, {.from = rm::rm_stage_entrance}, 27, 1600));
}

TEST_F(CybercomplexWalkTest, EachArrivalLeadsOutByTheExitNearestIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_tech, {.from = rm::rm_stage_entrance}, 25, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_tech, {.from = rm::rm_stage_ionCorridor}, 27, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_tech, {.from = rm::rm_stage_vrx}, 27, 400));
    EXPECT_TRUE(Walk(rm::rm_stage_tech, {.from = rm::rm_stage_platforms}, 25, 500));
}

}  // namespace
