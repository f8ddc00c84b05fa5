// The Carbon Dunes are playable along their floor: from the Spike Canyon's
// arrival over the lava pit and the raised step to the Descent, and from the
// Descent's arrival back to the Spike Canyon.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CarbonDunesWalkTest : public WalkTest {
protected:
    CarbonDunesWalkTest() { m_untilHandOver = true; }
};

TEST_F(CarbonDunesWalkTest, FromTheSpikeCanyonToTheDescent) {
    EXPECT_TRUE(Walk(rm::rm_stage_darkfire, {.from = rm::rm_stage_ionByup}, 14, 800)) << "to the Descent";
}

TEST_F(CarbonDunesWalkTest, FromTheDescentToTheSpikeCanyon) {
    EXPECT_TRUE(Walk(rm::rm_stage_darkfire, {.from = rm::rm_stage_descent}, 13, 800)) << "to the Spike Canyon";
}

}  // namespace
