// The Acid Den is playable: from the Gaea Bunker's arrival the scripted player
// jumps the acid pits east to the Gaea Portal, and from the east arrival west to
// the Gaea Bunker.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class AcidDenWalkTest : public WalkTest {
protected:
    AcidDenWalkTest() { m_untilHandOver = true; }
};

TEST_F(AcidDenWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionToxic, {.from = rm::rm_stage_ionWild}, 0, 650)) << "to the Gaea Portal";
    EXPECT_TRUE(Walk(rm::rm_stage_ionToxic, {.from = rm::rm_stage_ionDark}, 18, 650)) << "to the Gaea Bunker";
}

}  // namespace
