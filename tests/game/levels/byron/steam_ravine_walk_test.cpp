// Steam Ravine is playable: from The Descent's arrival on the top floor down the
// holes and ladders to Excavation, and from Excavation's arrival up the ladders
// to The Descent.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SteamRavineWalkTest : public WalkTest {
protected:
    SteamRavineWalkTest() { m_untilHandOver = true; }
};

TEST_F(SteamRavineWalkTest, FromTheDescentDownTheShaftToExcavation) {
    EXPECT_TRUE(Walk(rm::rm_stage_fall, {.from = rm::rm_stage_descent}, 29, 1100)) << "to Excavation";
}

TEST_F(SteamRavineWalkTest, FromExcavationUpTheShaftToTheDescent) {
    EXPECT_TRUE(Walk(rm::rm_stage_fall, {.from = rm::rm_stage_underground}, 17, 1600)) << "to The Descent";
}

}  // namespace
