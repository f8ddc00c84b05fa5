// CereLab C is left by its one exit, back to the Mechanism, from its arrival.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CereLabCWalkTest : public WalkTest {
protected:
    CereLabCWalkTest() { m_untilHandOver = true; }
};

TEST_F(CereLabCWalkTest, FromTheMechanismArrivalTheMechanismExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionPaxBrun, {.from = rm::rm_stage_mechanism}, 0, 300));
}

}  // namespace
