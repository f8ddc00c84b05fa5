// The Sky Plateau is playable: from the Sky Transit side the scripted player
// crosses the plateau to Cloud Gate; each arrival also leaves by the exit
// beside it (one crossing keeps the walk short; the plateau's steps are the
// same either way).
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kPlateauCrossingFrames = 1400;
constexpr int kPlateauShortFrames = 300;

class SkyPlateauWalkTest : public WalkTest {
protected:
    SkyPlateauWalkTest() { m_untilHandOver = true; }
};

TEST_F(SkyPlateauWalkTest, ThePlateauIsCrossedAndEachArrivalLeadsOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCloud, {.from = rm::rm_stage_ionLift}, 9, kPlateauCrossingFrames))
        << "across to Cloud Gate";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCloud, {.from = rm::rm_stage_ionLift}, 1, kPlateauShortFrames))
        << "back to the Sky Transit";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCloud, {.from = rm::rm_stage_ionRun}, 9, kPlateauShortFrames))
        << "back to Cloud Gate";
}

}  // namespace
