// The Hangar Lab is playable: from the arrival beside the shaft down to the
// Hangar Climb.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HangarLabWalkTest : public WalkTest {
protected:
    HangarLabWalkTest() { m_untilHandOver = true; }
};

TEST_F(HangarLabWalkTest, DownTheShaftToTheHangarClimb) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBytop, {.from = rm::rm_stage_ionClimb}, 1, 300)) << "to the Hangar Climb";
}

}  // namespace
