// The Sky Plateau is playable: Cloud Gate's opening is in its west cliff and
// the shaft down to the Sky Transit near it. The player who comes up from the
// Sky Transit jumps the shaft to Cloud Gate's opening, and the player from
// Cloud Gate drops down the shaft.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kPlateauFrames = 500;

class SkyPlateauWalkTest : public WalkTest {
protected:
    SkyPlateauWalkTest() { m_untilHandOver = true; }
};

TEST_F(SkyPlateauWalkTest, EveryExitIsReachedAndEveryArrivalLeadsOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCloud, {.from = rm::rm_stage_ionLift}, 9, kPlateauFrames)) << "to Cloud Gate";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCloud, {.from = rm::rm_stage_ionRun}, 1, kPlateauFrames)) << "down to the Sky Transit";
}

}  // namespace
