// The Dark Forest is playable: from the Main Gate's arrival the scripted player crosses
// the floor and jumps the hole east to the Gaea Bunker, from the Gaea Bunker's arrival
// west to the Main Gate, and from the Blind Alley's arrival it drops down the hole.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class DarkForestWalkTest : public WalkTest {
protected:
    DarkForestWalkTest() { m_untilHandOver = true; }
};

TEST_F(DarkForestWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_forest, {.from = rm::rm_stage_gateway}, 25, 800)) << "to the Gaea Bunker";
    EXPECT_TRUE(Walk(rm::rm_stage_forest, {.from = rm::rm_stage_ionWild}, 24, 800)) << "to the Main Gate";
    EXPECT_TRUE(Walk(rm::rm_stage_forest, {.from = rm::rm_stage_secret2}, 26, 300)) << "down to the Blind Alley";
}

}  // namespace
