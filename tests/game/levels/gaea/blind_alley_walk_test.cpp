// The Blind Alley is playable: from the arrival on the top ledge the scripted player
// climbs the ladder back up to the Dark Forest.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class BlindAlleyWalkTest : public WalkTest {
protected:
    BlindAlleyWalkTest() { m_untilHandOver = true; }
};

TEST_F(BlindAlleyWalkTest, TheExitIsReachedFromTheArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_secret2, {.from = rm::rm_stage_forest}, 8, 400)) << "up to the Dark Forest";
}

}  // namespace
