// The Sentinel Hub is playable: from Wind Valley's arrival the scripted player
// crosses the hall over its step to Northbridge, and from Northbridge's arrival
// it crosses back to Wind Valley; the floor's teleporter lifts it to ledge B,
// whose teleporter lifts it on to ledge C.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class SentinelHubWalkTest : public WalkTest {
protected:
    SentinelHubWalkTest() { m_untilHandOver = true; }
    // Walks onto the mini teleporter placed with code n and holds up on it.
    testing::AssertionResult SentinelHubTeleport(int32_t n, int frames) {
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
    testing::AssertionResult SentinelHubOn(int32_t n) {
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (placed == nullptr || player == nullptr) return testing::AssertionFailure() << "no teleporter or player";
        const BuiltinName bx("x"), by("y");
        const double x = Builtin(player, bx).get().real(), y = Builtin(player, by).get().real();
        if (std::abs(x - placed->x) <= 16 && std::abs(y - placed->y) <= 32) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "player at (" << x << "," << y << ")";
    }
};

TEST_F(SentinelHubWalkTest, EachExitIsReachedFromTheOtherSidesArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionSchlucht}, 3, 700)) << "to Northbridge";
    EXPECT_TRUE(Walk(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionShortcut}, 2, 700)) << "to Wind Valley";
}

TEST_F(SentinelHubWalkTest, TheFloorsTeleporterLeadsUpToLedgeBAndItsOnToLedgeC) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionSchlucht}));
    ASSERT_TRUE(SentinelHubTeleport(13, 300)) << "to the floor's teleporter";
    ASSERT_TRUE(SentinelHubOn(46)) << "on ledge B's teleporter";
    SetGlobal("move_up", 1);
    Run(90);
    SetGlobal("move_up", 0);
    EXPECT_TRUE(SentinelHubOn(12)) << "on ledge C's teleporter";
}

}  // namespace
