// The Ion Station is playable: each of its four exits is reached from a
// neighbouring arrival, and each arrival leads out. A player standing on the
// hatch of either folded ladder at the mezzanine's ends opens it.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kStationFrames = 900;

class IonStationWalkTest : public WalkTest {
protected:
    IonStationWalkTest() { m_untilHandOver = true; }
    testing::AssertionResult WalkOut(int32_t from, int32_t exit) {
        return Walk(rm::rm_stage_ionLab, {.from = from}, exit, kStationFrames);
    }
};

TEST_F(IonStationWalkTest, EveryExitIsReachedAndEveryArrivalLeadsOut) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionRuins, 23)) << "from Constructor back to Constructor";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionLadders, 12)) << "from Drone Tunnel up the hatch";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionRun, 11)) << "from Cloud Gate back to Cloud Gate";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionBoss, 22)) << "from Cargo Lift down the shaft";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionBiomes, 22)) << "from World Gates to Cargo Lift";
}

TEST_F(IonStationWalkTest, APlayerStandingOnEachFoldedLaddersHatchOpensIt) {
    constexpr int32_t kIonStationStage = 66;
    const struct {
        int32_t code, flag;
    } hatches[] = {{57, 9}, {83, 12}};
    for (const auto& h : hatches) {
        ASSERT_TRUE(Arrive(rm::rm_stage_ionLab, {.from = rm::rm_stage_ionBiomes}));
        EXPECT_TRUE(StandOnHatch(h.code, kIonStationStage, h.flag));
    }
}

}  // namespace
