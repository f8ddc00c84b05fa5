// Mech Deck is left by each exit from the arrival beside it (Scout Rift, Drone
// Arena, and Harvester IV from its ledge), and crossed along its deck from the
// Scout Rift arrival to the Drone Arena exit.
// A player standing on the shortcut ladder's hatch by the right ledge opens it.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MechDeckWalkTest : public WalkTest {
protected:
    MechDeckWalkTest() { m_untilHandOver = true; }
};

TEST_F(MechDeckWalkTest, EachExitIsReachedFromTheArrivalBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_transit}, 4, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_arena}, 106, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_ionPaxTrap}, 9, 300));
}

TEST_F(MechDeckWalkTest, TheDeckIsCrossedFromScoutRiftToTheDroneArena) {
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_transit}, 106, 800));
}

TEST_F(MechDeckWalkTest, APlayerStandingOnTheShortcutsHatchOpensIt) {
    constexpr int32_t kMechDeckStage = 39, kShortcutFlag = 10, kHatchCode = 92;
    ASSERT_TRUE(Arrive(rm::rm_stage_mech, {.from = rm::rm_stage_ionPaxTrap}));
    EXPECT_TRUE(StandOnHatch(kHatchCode, kMechDeckStage, kShortcutFlag));
}

}  // namespace
