// Sub Zero is playable: from the Wildlands' arrival the whole run left to Frozen
// Cape, and from Rupture Zone's arrival at the ladder's foot back up the ladder.
// The run the other way, from Frozen Cape's arrival to Wildlands, is walked by
// the west chain of ICAR.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SubZeroWalkTest : public WalkTest {
protected:
    SubZeroWalkTest() { m_untilHandOver = true; }
};

TEST_F(SubZeroWalkTest, FromWildlandsAlongTheRunToFrozenCape) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionSonic, {.from = rm::rm_stage_wildlands}, 8, 1300)) << "to Frozen Cape";
}

TEST_F(SubZeroWalkTest, FromRuptureZoneBackUpTheLadder) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionSonic, {.from = rm::rm_stage_jump}, 3, 600)) << "to Rupture Zone";
}

}  // namespace
