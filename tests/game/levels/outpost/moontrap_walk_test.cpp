// Moontrap is playable from each way in: the Moon Portal arrival leaves by the
// Moon Portal opening and the Orbit Lift arrival by the lift hall's exit; the
// key door holds the lift hall shut until its panel opens it, which up held at the
// panel does once three harvesters are rescued; the teleporters between the floor and the
// ledge carry a player who stops on them in spite of the floor's slide. The moon chain
// test crosses the whole hall, through the opened key door.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/world/harvesters.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kMoontrapStage = 70;
constexpr int32_t kMoontrapKeyDoorFlag = 3;
constexpr double kMoontrapKeyDoorCores = 3;
// The floor from the Moon Portal opening to the key panel, at a slow walk.
constexpr int kMoontrapFloorFrames = 2500;
// The ledge from its teleporter to the closet's door and back.
constexpr int kMoontrapLedgeFrames = 150;
// Frames the floor's walkers patrol (they go to and fro in some 1500), looked at every 10.
constexpr int kMoontrapPatrolFrames = 2400;
constexpr int kMoontrapPatrolLook = 10;
// px from the floor teleporter's middle to the blocks beside it.
constexpr double kMoontrapPadGap = 16;
// Up held at the panel: it looks every 10 frames.
constexpr int kMoontrapPanelFrames = 60;

class MoontrapWalkTest : public WalkTest {
protected:
    MoontrapWalkTest() { m_untilHandOver = true; }
};

TEST_F(MoontrapWalkTest, EachArrivalLeavesByTheExitBesideIt) {
    const struct {
        const char* what;
        int32_t from;
        int32_t exitCode;
    } walks[] = {
        {"Moon Portal back through the left opening", rm::rm_stage_ionToggle, 1},
        {"the Orbit Lift back through the right opening", rm::rm_stage_ionLiftMoon, 6},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        EXPECT_TRUE(Walk(rm::rm_stage_ionTower, {.from = w.from}, w.exitCode, 300)) << w.what;
    }
}

TEST_F(MoontrapWalkTest, TheKeyDoorHoldsTheLiftHallShut) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionTower, {.from = rm::rm_stage_ionLiftMoon}));
    const RoomPlacedInstance* door = RoomCode_Record(31);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(WalkToSide(-1, 150));
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const BuiltinName x("x");
    EXPECT_GT(Builtin(player, x).get().real(), door->x + 16) << "the player got past the closed key door";
}

// A player from Moon Portal with three power cores and three harvesters rescued walks
// to the key panel, holds up there and then goes on through the key door to the lift
// hall's exit; with two harvesters the panel keeps the door shut.
TEST_F(MoontrapWalkTest, UpHeldAtTheKeyPanelOpensTheKeyDoorOnceThreeHarvestersAreRescued) {
    const struct {
        int rescued;
        bool opens;
    } cases[] = {{2, false}, {3, true}};  // in this order: the flags stay set
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rescued);
        auto progress = [&c] {
            SetGlobal("player_key", kMoontrapKeyDoorCores);
            for (int i = 0; i < c.rescued; ++i) CallScript("scrSetUnlock", {kHarvesterStages[i], kHarvesterRescued, 1});
        };
        ASSERT_TRUE(Arrive(rm::rm_stage_ionTower, {.from = rm::rm_stage_ionToggle, .progress = progress}));
        ZMObjectBase* panel = RoomCode_Instance(36);
        ASSERT_NE(panel, nullptr);
        Goal at = ExitGoal(panel);
        at.destination = -1;
        at.what = "the key panel";
        ASSERT_TRUE(WalkTo(at, kMoontrapFloorFrames));
        SetGlobal("move_up", 1);
        Run(kMoontrapPanelFrames);
        SetGlobal("move_up", 0);
        EXPECT_EQ(StageFlag(kMoontrapStage, kMoontrapKeyDoorFlag) > 0, c.opens);
        if (c.opens) {
            EXPECT_TRUE(WalkToCode(6, kMoontrapPanelFrames * 10)) << "on through the key door";
        }
    }
}

// The moon floor keeps a player sliding on after the keys are let go; the teleporters
// stand where a side stops the slide (the floor's pad between two blocks, the ledge's
// against the wall), so a player who walks onto either and stops is carried to the other.
TEST_F(MoontrapWalkTest, APlayerWhoStopsOnATeleporterIsCarriedToTheOther) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionTower, {.from = rm::rm_stage_ionToggle}));
    ASSERT_TRUE(TeleportAtCode(26, kMoontrapFloorFrames)) << "along the floor to the floor's teleporter";
    EXPECT_TRUE(StandsOnCode(28));
    ASSERT_TRUE(WalkToSide(-1, kMoontrapLedgeFrames)) << "left along the ledge to the closet's door";
    ASSERT_TRUE(TeleportAtCode(28, kMoontrapLedgeFrames)) << "back right to the ledge's teleporter";
    EXPECT_TRUE(StandsOnCode(26));
}

// The blocks beside the floor's teleporter turn the floor's walkers back, so none of
// them comes to stand on the pad (a dip there would trap them on it).
TEST_F(MoontrapWalkTest, TheFloorsWalkersTurnBeforeTheFloorsTeleporter) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionTower, {.from = rm::rm_stage_ionLiftMoon}));
    ZMObjectBase* pad = RoomCode_Instance(26);
    ASSERT_NE(pad, nullptr);
    static const BuiltinName x("x");
    const double padX = Builtin(pad, x).get().real();
    for (int frame = 0; frame < kMoontrapPatrolFrames; frame += kMoontrapPatrolLook) {
        Run(kMoontrapPatrolLook);
        for (const int32_t walker : {obj::o_enemy_crawler, obj::o_enemy_v2})
            for (int32_t i = 0; i < InstanceCount(walker); ++i) {
                ZMObjectBase* enemy = Instance_Find(CallBuiltin("instance_find", {walker, i}).toInt());
                ASSERT_NE(enemy, nullptr);
                ASSERT_GT(std::abs(Builtin(enemy, x).get().real() - padX), kMoontrapPadGap)
                    << "a walker at the floor's teleporter after " << frame << " frames";
            }
    }
}

}  // namespace
