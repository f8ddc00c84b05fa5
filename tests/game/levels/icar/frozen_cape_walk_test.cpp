// The Frozen Cape is playable: from the North Silo's arrival across the main
// level (over its shaft) to the Castle Base, from the Castle Base's arrival back
// to the North Silo, and from Sub Zero's arrival in the cave down its shaft.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class FrozenCapeWalkTest : public WalkTest {
protected:
    FrozenCapeWalkTest() { m_untilHandOver = true; }
};

TEST_F(FrozenCapeWalkTest, FromTheNorthSiloToTheCastleBase) {
    EXPECT_TRUE(Walk(rm::rm_stage_ice, {.from = rm::rm_stage_snow}, 13, 800)) << "to the Castle Base";
}

TEST_F(FrozenCapeWalkTest, FromTheCastleBaseToTheNorthSilo) {
    EXPECT_TRUE(Walk(rm::rm_stage_ice, {.from = rm::rm_stage_castle}, 12, 800)) << "to the North Silo";
}

TEST_F(FrozenCapeWalkTest, FromSubZeroDownTheCaveShaftAgain) {
    EXPECT_TRUE(Walk(rm::rm_stage_ice, {.from = rm::rm_stage_ionSonic}, 61, 300)) << "to Sub Zero";
}

}  // namespace
