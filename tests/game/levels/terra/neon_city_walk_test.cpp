// Neon City is playable: from Drone Tunnel's arrival the scripted player climbs
// the stair to ledge W, whose teleporter puts it on the east street's, and
// walks out to Exo Prison; from Exo Prison's arrival it takes the east street's
// teleporter back to ledge W and walks out to Drone Tunnel; from the Betaverse
// gate it walks out to Drone Tunnel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class NeonCityWalkTest : public WalkTest {
protected:
    NeonCityWalkTest() { m_untilHandOver = true; }
    // Walks onto the mini teleporter placed with code n and holds up on it.
    testing::AssertionResult NeonCityTeleport(int32_t n, int frames) {
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        if (placed == nullptr) return testing::AssertionFailure() << "no teleporter " << n;
        const Goal pad{placed->x - 8.0, placed->y - 32.0, placed->x + 8.0, placed->y + 0.0, -1, "teleporter"};
        testing::AssertionResult reached = WalkTo(pad, frames);
        if (!reached) return reached;
        SetGlobal("move_up", 1);
        Run(90);
        SetGlobal("move_up", 0);
        return testing::AssertionSuccess();
    }
    // Whether the player stands on the mini teleporter placed with code n.
    testing::AssertionResult NeonCityOn(int32_t n) {
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (placed == nullptr || player == nullptr) return testing::AssertionFailure() << "no teleporter or player";
        const BuiltinName bx("x"), by("y");
        const double x = Builtin(player, bx).get().real(), y = Builtin(player, by).get().real();
        if (std::abs(x - placed->x) <= 16 && std::abs(y - placed->y) <= 32) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "player at (" << x << "," << y << ")";
    }
};

TEST_F(NeonCityWalkTest, TheTeleportersCarryThePlayerAcrossToEachExit) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCity, {.from = rm::rm_stage_ionLadders}));
    ASSERT_TRUE(NeonCityTeleport(25, 500)) << "up the stair to ledge W's teleporter";
    ASSERT_TRUE(NeonCityOn(24)) << "on the east street's teleporter";
    EXPECT_TRUE(WalkToCode(43, 300)) << "on to Exo Prison";
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCity, {.from = rm::rm_stage_ionLaser}));
    ASSERT_TRUE(NeonCityTeleport(24, 120)) << "to the east street's teleporter";
    ASSERT_TRUE(NeonCityOn(25)) << "on ledge W's teleporter";
    EXPECT_TRUE(WalkToCode(13, 600)) << "from ledge W on to Drone Tunnel";
}

TEST_F(NeonCityWalkTest, FromTheBetaverseGateTheWestExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCity, {.from = rm::rm_stage_ionVr}, 13, 500)) << "to Drone Tunnel";
}

}  // namespace
