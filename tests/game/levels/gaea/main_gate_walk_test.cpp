// The Main Gate is playable: from the Dark Forest's arrival down the shaft to the Toxic
// Pit, from the Toxic Pit's arrival across the hall to the Wastelands, from the virtual
// world's arrival on the east ledge down to the Dark Forest, from the Wastelands' arrival
// back out to them, and up the ladder onto the east ledge (the hall's walks are costly
// frames: one walk per exit).
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MainGateWalkTest : public WalkTest {
protected:
    MainGateWalkTest() { m_untilHandOver = true; }
};

TEST_F(MainGateWalkTest, FromTheWastelandsBackOutToThem) {
    EXPECT_TRUE(Walk(rm::rm_stage_gateway, {.from = rm::rm_stage_wasteland}, 7, 150));
}

TEST_F(MainGateWalkTest, FromTheDarkForestDownTheShaftToTheToxicPit) {
    EXPECT_TRUE(Walk(rm::rm_stage_gateway, {.from = rm::rm_stage_forest}, 39, 600));
}

TEST_F(MainGateWalkTest, FromTheToxicPitToTheWastelands) {
    EXPECT_TRUE(Walk(rm::rm_stage_gateway, {.from = rm::rm_stage_park}, 7, 500));
}

// The climb to ledge UE ends on the ledge, not in the virtual world: the gate there stands
// clear of the ladder's top (up held alone at a gate takes the player in).
TEST_F(MainGateWalkTest, FromTheDarkForestUpTheLadderToTeleporter11OnLedgeUE) {
    ASSERT_TRUE(Arrive(rm::rm_stage_gateway, {.from = rm::rm_stage_forest}));
    ASSERT_TRUE(WalkTo(Goal{1104, 448, 1120, 512, -1, "the ladder's foot"}, 300));
    EXPECT_TRUE(TeleportAtCode(11, 600));
}

TEST_F(MainGateWalkTest, FromTheVirtualWorldToTheDarkForest) {
    EXPECT_TRUE(Walk(rm::rm_stage_gateway, {.from = rm::rm_stage_vr2}, 38, 300));
}

}  // namespace
