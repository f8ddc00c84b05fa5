// Scout Rift is left by each of its exits from the arrival beside it: the
// Mech Deck exit from the Mech Deck arrival on the upper right ledge, the Sub
// Dock exit (a one-way link) from the arrival on the rift's floor. The beaten
// Visage's unlocks set the flag that lights the lamp by the Mech Deck exit, and
// the Visage shot down in the fight is recorded as beaten at once and runs them
// once its sinking wreck has gone out of view.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class ScoutRiftWalkTest : public WalkTest {
protected:
    ScoutRiftWalkTest() { m_untilHandOver = true; }
};

TEST_F(ScoutRiftWalkTest, EachExitIsReachedFromTheArrivalBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_transit, {.from = rm::rm_stage_mech}, 1, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_transit, {.from = rm::rm_stage_underwater}, 3, 300));
}

TEST_F(ScoutRiftWalkTest, TheBeatenVisageLightsTheLampByTheMechDeckExit) {
    constexpr int32_t kScoutRiftStage = 47, kLampFlag = 4, kLampCode = 39, kVisage = 18;
    for (double beaten : {0.0, 1.0}) {
        SCOPED_TRACE(beaten);
        ASSERT_TRUE(Arrive(rm::rm_stage_transit, {.from = rm::rm_stage_mech, .progress = [beaten] {
                                                      CValue bosses = GlobalValue("stage_boss");
                                                      bosses[kVisage] = beaten;
                                                      SetGlobal("stage_boss", bosses);
                                                  }}));
        Run(30);
        const CValue row = GlobalValue("stage_unlock")[kScoutRiftStage];
        EXPECT_EQ(CValue(row[kLampFlag]).real(), beaten) << "the boss's unlocks set the lamp's flag";
        ZMObjectBase* lamp = RoomCode_Instance(kLampCode);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(Builtin(lamp, b_image_index).get().real(), beaten) << "the lamp shows it";
    }
}

// A death in the room's first second leaves no wreck and records nothing, so
// the fight starts after it.
TEST_F(ScoutRiftWalkTest, TheVisageShotDownIsBeatenAndRunsItsUnlocks) {
    constexpr int32_t kScoutRiftStage = 47, kLampFlag = 4, kVisage = 18;
    constexpr double kLastHits = 3, kStandBeside = 64;
    ASSERT_TRUE(Arrive(rm::rm_stage_transit, {.from = rm::rm_stage_mech}));
    while (GlobalValue("time_room").real() < 1) Run(1);
    ZMObjectBase* boss = FirstInstance(obj::objBossVisage);
    ASSERT_NE(boss, nullptr);
    // The player keeps beside the boss, so the view shows the fight and then the sinking wreck.
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const double standX = Builtin(boss, b_x).get().real() - kStandBeside, standY = Builtin(boss, b_y).get().real();
    auto standBy = [&] {
        Builtin(player, b_x) = standX;
        Builtin(player, b_y) = standY;
        Builtin(player, b_vspeed) = 0;
        Run(1);
    };
    SetInstanceValue(boss, "hp", kLastHits);  // the fight's last hits
    auto beaten = [] { return CValue(GlobalValue("stage_boss")[kVisage]).real(); };
    auto lamp = [] {
        const CValue row = GlobalValue("stage_unlock")[kScoutRiftStage];
        return row.isArray() ? CValue(row[kLampFlag]).real() : 0;
    };
    for (int frame = 0; frame < 120 && FirstInstance(obj::objBossVisage) != nullptr; ++frame) {
        CallBuiltin("instance_create_depth", {Builtin(boss, b_x).get(), Builtin(boss, b_y).get(), 0, obj::o_bullet_shotgun});
        standBy();
    }
    ASSERT_EQ(FirstInstance(obj::objBossVisage), nullptr) << "the boss is down";
    EXPECT_EQ(beaten(), 1) << "recorded as beaten as it falls";
    EXPECT_EQ(lamp(), 0) << "the unlocks wait for its wreck";
    ASSERT_NE(FirstInstance(obj::o_enemy_down), nullptr) << "its wreck sinks";
    for (int frame = 0; frame < 900 && lamp() == 0; ++frame) standBy();
    EXPECT_EQ(FirstInstance(obj::o_enemy_down), nullptr) << "the wreck sank out of view";
    EXPECT_EQ(lamp(), 1) << "its unlocks ran";
}

}  // namespace
