// Wind Valley is playable in its wind: from Sentinel Hub's arrival the scripted
// player crosses the valley floor to Canyon Pass, and from Canyon Pass's
// arrival it crosses back to Sentinel Hub.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class WindValleyWalkTest : public WalkTest {
protected:
    WindValleyWalkTest() { m_untilHandOver = true; }
};

TEST_F(WindValleyWalkTest, TheValleyIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionSchlucht, {.from = rm::rm_stage_ionFloor}, 2, 900)) << "to Canyon Pass";
    EXPECT_TRUE(Walk(rm::rm_stage_ionSchlucht, {.from = rm::rm_stage_ionPassage}, 3, 900)) << "to Sentinel Hub";
}

}  // namespace
