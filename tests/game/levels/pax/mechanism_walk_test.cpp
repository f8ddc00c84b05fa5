// Mechanism is crossed along its floor both ways: from the Waste Slopes arrival
// to the CereLab C exit and from the CereLab C arrival to the Waste Slopes exit.
// A player standing on either folded ladder's hatch by the top ledge opens it,
// and the hatch sets its flag.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MechanismWalkTest : public WalkTest {
protected:
    MechanismWalkTest() { m_untilHandOver = true; }
};

TEST_F(MechanismWalkTest, TheFloorIsCrossedToEachExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_mechanism, {.from = rm::rm_stage_ladders}, 43, 700));
    EXPECT_TRUE(Walk(rm::rm_stage_mechanism, {.from = rm::rm_stage_ionPaxBrun}, 42, 700));
}

TEST_F(MechanismWalkTest, APlayerStandingOnEitherHatchOfTheTopLedgeOpensIt) {
    constexpr int32_t kMechanismStage = 38;
    const struct {
        int32_t code, flag;
    } hatches[] = {{24, 8}, {27, 9}};
    for (const auto& h : hatches) {
        ASSERT_TRUE(Arrive(rm::rm_stage_mechanism, {.from = rm::rm_stage_ladders}));
        EXPECT_TRUE(StandOnHatch(h.code, kMechanismStage, h.flag));
    }
}

}  // namespace
