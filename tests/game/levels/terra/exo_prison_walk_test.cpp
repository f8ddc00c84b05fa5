// Exo Prison is playable: from Neon City's arrival the scripted player goes
// round the teleporters (the west opening's up to the cellblock, the
// cellblock's down to the east ledge, the ledge's back to the west opening),
// landing on each next one, and walks out to Neon City.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class ExoPrisonWalkTest : public WalkTest {
protected:
    ExoPrisonWalkTest() { m_untilHandOver = true; }
    // Walks onto the mini teleporter placed with code n and holds up on it.
    testing::AssertionResult ExoPrisonTeleport(int32_t n, int frames) {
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
    testing::AssertionResult ExoPrisonOn(int32_t n) {
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (placed == nullptr || player == nullptr) return testing::AssertionFailure() << "no teleporter or player";
        const BuiltinName bx("x"), by("y");
        const double x = Builtin(player, bx).get().real(), y = Builtin(player, by).get().real();
        if (std::abs(x - placed->x) <= 16 && std::abs(y - placed->y) <= 32) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "player at (" << x << "," << y << ")";
    }
};

TEST_F(ExoPrisonWalkTest, TheTeleportersLeadUpToTheCellblockAndBackToTheExit) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionLaser, {.from = rm::rm_stage_ionCity}));
    // Each teleporter puts the player onto the next one.
    const struct {
        int32_t from, to;
    } hops[] = {{9, 10}, {10, 19}, {19, 9}};
    for (const auto& hop : hops) {
        ASSERT_TRUE(ExoPrisonTeleport(hop.from, 120)) << "to teleporter " << hop.from;
        ASSERT_TRUE(ExoPrisonOn(hop.to)) << "from teleporter " << hop.from;
    }
    EXPECT_TRUE(WalkToCode(7, 200)) << "out to Neon City";
}

}  // namespace
