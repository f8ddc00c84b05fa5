// Sewer Access is playable: from the Root Vent ledge the scripted player goes
// down the stairs and over both channels to Sub Access, from Sub Access it
// drops down the drain to Ion Armory, from beside the drain it goes back
// to Sub Access, and from its ledge it steps into Root Vent.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SewerAccessWalkTest : public WalkTest {
protected:
    SewerAccessWalkTest() { m_untilHandOver = true; }
};

TEST_F(SewerAccessWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionVent}, 1, 1200)) << "over the channels to Sub Access";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionDive}, 39, 300)) << "down the drain to Ion Armory";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionArmory}, 1, 300)) << "from the drain to Sub Access";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSewer, {.from = rm::rm_stage_ionLab}, 3, 200)) << "from the ledge to Root Vent";
}

}  // namespace
