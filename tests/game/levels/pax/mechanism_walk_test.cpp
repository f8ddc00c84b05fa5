// Mechanism is crossed along its floor both ways: from the Waste Slopes arrival
// to the CereLab C exit and from the CereLab C arrival to the Waste Slopes exit.
#include <gtest/gtest.h>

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

}  // namespace
