// The Dusty Ruins are playable from their arrival along the floor over the
// toxic pit out to the Underground, the room's only way out.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class DustyRuinsWalkTest : public WalkTest {
protected:
    DustyRuinsWalkTest() { m_untilHandOver = true; }
};

TEST_F(DustyRuinsWalkTest, FromTheUndergroundBackToTheUnderground) {
    EXPECT_TRUE(Walk(rm::rm_stage_secret, {.from = rm::rm_stage_dungeon}, 41, 700)) << "to the Underground";
}

}  // namespace
