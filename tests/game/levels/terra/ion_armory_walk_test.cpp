// Ion Armory is playable: from its arrival by the pipe the scripted player goes
// back up to Sewer Access.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class IonArmoryWalkTest : public WalkTest {
protected:
    IonArmoryWalkTest() { m_untilHandOver = true; }
};

TEST_F(IonArmoryWalkTest, ThePipeLeadsBackToSewerAccess) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionArmory, {.from = rm::rm_stage_ionSewer}, 0, 200)) << "to Sewer Access";
}

}  // namespace
