// The Kruger Lab is playable: from Constructor's side the scripted player
// crosses the hall to Byron Sim, from Byron Sim's side to Constructor, and the
// player who comes up the well from CereLab A goes back down it. A player
// standing on the hatch by the east top ledge opens its folded ladder.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kKrugerFrames = 800;

class KrugerLabWalkTest : public WalkTest {
protected:
    KrugerLabWalkTest() { m_untilHandOver = true; }
};

TEST_F(KrugerLabWalkTest, EveryExitIsReachedAndEveryArrivalLeadsOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionRuins}, 19, kKrugerFrames)) << "to Byron Sim";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionPurple}, 13, kKrugerFrames)) << "to Constructor";
    EXPECT_TRUE(Walk(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionBrunnen}, 17, kKrugerFrames)) << "to CereLab A";
}

TEST_F(KrugerLabWalkTest, APlayerStandingOnEachFoldedLaddersHatchOpensIt) {
    constexpr int32_t kKrugerLabStage = 74, kHatchCode = 21, kHatchFlag = 3;
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCharger, {.from = rm::rm_stage_ionPurple}));
    EXPECT_TRUE(StandOnHatch(kHatchCode, kKrugerLabStage, kHatchFlag));
}

}  // namespace
