// Rupture Zone is playable: from Sub Zero's arrival beside the drain down the
// drain back to Sub Zero, its one way out.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class RuptureZoneWalkTest : public WalkTest {
protected:
    RuptureZoneWalkTest() { m_untilHandOver = true; }
};

TEST_F(RuptureZoneWalkTest, FromSubZeroDownTheDrainBack) {
    EXPECT_TRUE(Walk(rm::rm_stage_jump, {.from = rm::rm_stage_ionSonic}, 14, 400)) << "to Sub Zero";
}

}  // namespace
