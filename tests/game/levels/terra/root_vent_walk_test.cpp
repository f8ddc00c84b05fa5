// The Root Vent is playable: from Sewer Access the scripted player crosses the
// cave to Sub Floor, and from Sub Floor back to Sewer Access.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class RootVentWalkTest : public WalkTest {
protected:
    RootVentWalkTest() { m_untilHandOver = true; }
};

TEST_F(RootVentWalkTest, TheCaveIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionVent, {.from = rm::rm_stage_ionSewer}, 2, 600)) << "to Sub Floor";
    EXPECT_TRUE(Walk(rm::rm_stage_ionVent, {.from = rm::rm_stage_ionSink}, 7, 600)) << "to Sewer Access";
}

}  // namespace
