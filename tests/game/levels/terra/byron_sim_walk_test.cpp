// The Byron Sim is playable: from Kruger Lab the scripted player climbs to the
// east ledge and jumps into the World Gates opening over its drop; from World
// Gates it drops from the east ledge to the Kruger Lab opening; with the boss
// beaten it comes from Kruger Lab across to the arena's teleporter, which
// brings it up to the loft, and walks out by the loft's World Gates opening.
// The unseen exit takes no one.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kByronStage = 60;
constexpr int32_t kByronBoss = 14;
constexpr int kByronCrossing = 1200;

double ByronBuiltin(ZMObjectBase* instance, const char* name) {
    const BuiltinName variable(name);
    return Builtin(instance, variable).get().real();
}

class ByronSimWalkTest : public WalkTest {
protected:
    ByronSimWalkTest() { m_untilHandOver = true; }
    // The purple boss beaten: its flag, and link 1 of the stage that its end sets.
    static void ByronBossBeaten() {
        CValue bosses = GlobalValue("stage_boss");
        bosses[kByronBoss] = 1;
        SetGlobal("stage_boss", bosses);
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kByronStage ? CValue(unlock[kByronStage]) : CValue();
        row[1] = 1;
        unlock[kByronStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(ByronSimWalkTest, TheEastLedgeLinksTheFloorAndWorldGates) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionPurple, {.from = rm::rm_stage_ionCharger}, 11, 600))
        << "to World Gates over the east ledge";
    EXPECT_TRUE(Walk(rm::rm_stage_ionPurple, {.from = rm::rm_stage_ionBiomes}, 10, 300)) << "to Kruger Lab";
}

TEST_F(ByronSimWalkTest, WithTheBossBeatenTheArenasTeleporterLeadsOverTheLoft) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionPurple, {.from = rm::rm_stage_ionCharger, .progress = &ByronBossBeaten}));
    const RoomPlacedInstance* arena = RoomCode_Record(9);
    ASSERT_NE(arena, nullptr);
    // Risen out of its plinth, 32 px above where it is placed.
    ASSERT_TRUE(WalkTo({arena->x - 8.0, arena->y - 64.0, arena->x + 8.0, arena->y - 32.0, -1, "arena teleporter"},
                       kByronCrossing));
    SetGlobal("move_up", 1);
    Run(90);
    SetGlobal("move_up", 0);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    EXPECT_LT(ByronBuiltin(player, "y"), 200) << "on the loft";
    EXPECT_TRUE(WalkToCode(15, 400)) << "to World Gates by the loft";
}

}  // namespace
