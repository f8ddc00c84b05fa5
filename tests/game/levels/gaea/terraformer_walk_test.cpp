// The Terraformer is playable: from the arrival by the west opening the scripted
// player steps out to the Gaea Portal.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class TerraformerWalkTest : public WalkTest {
protected:
    TerraformerWalkTest() { m_untilHandOver = true; }
};

TEST_F(TerraformerWalkTest, TheExitIsReachedFromTheArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBot, {.from = rm::rm_stage_ionDark}, 0, 200)) << "to the Gaea Portal";
}

}  // namespace
