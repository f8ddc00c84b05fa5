// Mech Deck is left by each exit from the arrival beside it (Scout Rift, Drone
// Arena, and Harvester IV from its ledge), and crossed along its deck from the
// Scout Rift arrival to the Drone Arena exit.
// A player standing on the shortcut ladder's hatch by the right ledge opens it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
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
    constexpr double kNoone = -4, kPlayerHeight = 32, kHatchWidth = 16;
    ASSERT_TRUE(Arrive(rm::rm_stage_mech, {.from = rm::rm_stage_ionPaxTrap}));
    ZMObjectBase* hatch = RoomCode_Instance(kHatchCode);
    ASSERT_NE(hatch, nullptr);
    const double x = Builtin(hatch, b_x).get().real(), y = Builtin(hatch, b_y).get().real();
    EXPECT_EQ(
        CallBuiltin("collision_rectangle", {x, y - kPlayerHeight, x + kHatchWidth - 1, y - 1, obj::obj_184, 0, 0}).real(),
        kNoone)
        << "the hatch lies under something solid";
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 90; ++i) {
        Builtin(player, b_x) = x + kHatchWidth / 2;
        Builtin(player, b_y) = y - 1;
        Builtin(player, b_vspeed) = 0;
        Run(1);
    }
    const CValue row = GlobalValue("stage_unlock")[kMechDeckStage];
    EXPECT_EQ(CValue(row[kShortcutFlag]).real(), 1) << "the hatch did not open";
}

}  // namespace
