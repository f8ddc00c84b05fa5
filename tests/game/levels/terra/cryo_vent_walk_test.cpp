// The Cryo Vent is playable: from Northbridge the scripted player drops down the
// vent to the cryo chamber's teleporter, holds up on it to come back to the
// entry hall and walks out to Northbridge.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

double CryoVentBuiltin(ZMObjectBase* instance, const char* name) {
    const BuiltinName variable(name);
    return Builtin(instance, variable).get().real();
}

class CryoVentWalkTest : public WalkTest {
protected:
    CryoVentWalkTest() { m_untilHandOver = true; }
    // The box of the mini teleporter placed with code n.
    static Goal CryoVentTeleporter(int32_t n) {
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        if (placed == nullptr) return {};
        return {placed->x - 8.0, placed->y - 32.0, placed->x + 8.0, placed->y + 0.0, -1, "teleporter"};
    }
};

TEST_F(CryoVentWalkTest, TheVentLeadsDownAndItsTeleporterBackUpToTheExit) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionLiftB, {.from = rm::rm_stage_ionShortcut}));
    ASSERT_TRUE(WalkTo(CryoVentTeleporter(0), 600)) << "down the vent to the chamber's teleporter";
    SetGlobal("move_up", 1);
    Run(90);
    SetGlobal("move_up", 0);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const RoomPlacedInstance* hall = RoomCode_Record(9);
    ASSERT_NE(hall, nullptr);
    EXPECT_NEAR(CryoVentBuiltin(player, "x"), hall->x, 16) << "at the entry hall's teleporter";
    EXPECT_NEAR(CryoVentBuiltin(player, "y"), hall->y, 32);
    EXPECT_TRUE(WalkToCode(2, 300)) << "out to Northbridge";
}

}  // namespace
