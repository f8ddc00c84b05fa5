// The Gaea Bunker is playable: from the Dark Forest's arrival the scripted player
// crosses the floor under the deck to the Acid Den, and from the east arrival to
// the Dark Forest.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class GaeaBunkerWalkTest : public WalkTest {
protected:
    GaeaBunkerWalkTest() { m_untilHandOver = true; }
};

TEST_F(GaeaBunkerWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionWild, {.from = rm::rm_stage_forest}, 0, 650)) << "to the Acid Den";
    EXPECT_TRUE(Walk(rm::rm_stage_ionWild, {.from = rm::rm_stage_ionToxic}, 3, 650)) << "to the Dark Forest";
}

}  // namespace
