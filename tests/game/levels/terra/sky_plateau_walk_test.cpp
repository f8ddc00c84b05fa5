// The Sky Plateau is playable: from the Sky Transit side the scripted player
// crosses the plateau to Cloud Gate, and from the Cloud Gate arrival back.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kPlateauFrames = 1400;

class SkyPlateauWalkTest : public WalkTest {
protected:
    SkyPlateauWalkTest() { m_untilHandOver = true; }
};

TEST_F(SkyPlateauWalkTest, ThePlateauIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCloud, {.from = rm::rm_stage_ionLift}, 9, kPlateauFrames)) << "to Cloud Gate";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCloud, {.from = rm::rm_stage_ionRun}, 1, kPlateauFrames)) << "to the Sky Transit";
}

}  // namespace
