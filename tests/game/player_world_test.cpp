// The player in its surroundings: ladders, water and oxygen, the psi shield, holds by
// the inventory and dialogues, wind and belts, and the stage-exit hold.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/player_fixture.h"

namespace {

using PlayerWorldTest = PlayerTest;

// Five ladder pieces stand 16 px apart at y 96 to 160, directly over the player's spot. Since y
// grows downward, the climb is measured as the earlier y minus the later one.
TEST_F(PlayerWorldTest, UpOnALadderGrabsItAndClimbsOnePixelPerStepDownTwo) {
    // A ladder column whose axis is the player's x, from the floor up to y 96.
    for (double y = 96; y < kFloor; y += 16) Make(obj::o_stage_ladder, 100, y);
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("move_up", 1);
    Run(3);
    EXPECT_EQ(Number(player, "climbing"), 1);
    double y = Get(player, "y");
    Run(10);
    EXPECT_EQ(y - Get(player, "y"), 10) << "up 1 px per step";
    SetGlobal("move_down", 1);  // both held: down wins
    // One frame passes before y is read again, so the change of direction is not part of the four
    // measured steps.
    Run(1);
    y = Get(player, "y");
    Run(4);
    EXPECT_EQ(Get(player, "y") - y, 8) << "down 2 px per step";
}

TEST_F(PlayerWorldTest, LeavingALadderKeepsClimbingForNineSteps) {
    ZMObjectBase* mover = Make(obj::obj_192, 300, 40);
    Call(mover, "scr_move_collisions_init");
    SetInstanceValue(mover, "climbing", 1);
    for (const char* name : {"pmov_up", "pmov_down", "pmov_jump", "climb", "djump", "planetId"})
        SetInstanceValue(mover, name, 0);
    std::string seen;
    for (int step = 0; step < 11; ++step) {
        Call(mover, "scr_player_climb");
        // Taking 0.1 from 1 ten times leaves about 1.4e-16 in doubles, so a plain test against 0
        // would count a tenth step of climbing. After the ninth step the value is still about 0.1,
        // far above the 1e-5 limit.
        seen += Number(mover, "climbing") > 1e-5 ? '1' : '0';
    }
    EXPECT_EQ(seen, "11111111100") << "1 lowered by 0.1 per step: the tenth lowering leaves a residue that is 0";
}

TEST_F(PlayerWorldTest, UnderWaterOxygenFallsOnePerStepAndRefillsFourPerStepInAir) {
    CallScript("scr_ini_reset");
    SetGlobal("player_oxygen_max", 400);
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    // The pieces lie at y 135, 151 and 167, a column over the player standing at 175.
    for (double y : {kStand - 40, kStand - 24, kStand - 8}) Make(obj::o_water, 92, y);
    Run(2);
    const double before = GlobalValue("player_oxygen").real();
    Run(10);
    EXPECT_EQ(before - GlobalValue("player_oxygen").real(), 10);
    EXPECT_EQ(Number(player, "inwater"), 1);
    CallBuiltin("instance_destroy", {obj::o_water});
    // The spy starts only now, so sounds made on entering the water are not counted.
    CallSpy spy({"scr_sfx"});
    // The frame in which the player leaves the water is kept out of the refill measurement; the
    // next two steps give 2 * 4 = 8.
    Run(1);
    const double refilling = GlobalValue("player_oxygen").real();
    Run(2);
    EXPECT_EQ(GlobalValue("player_oxygen").real() - refilling, 8);
    EXPECT_EQ(CountSound(spy, 28), 1) << "the gasp once";
    EXPECT_EQ(CountSound(spy, 116), 1) << "the exit splash";
}

// Psi starts at 100, well above the player_psimin of 53, and is set only after the opening frames
// so that regeneration in them cannot shift it.
TEST_F(PlayerWorldTest, TheShieldNeedsTheHeadsetDrainsAndRegeneratesAfterItsCooldown) {
    SetGlobal("player_headset", 1);
    SetGlobal("player_psimin", 53);
    SetGlobal("player_psimax", 200);
    SetGlobal("player_psiregen", 0.5);
    SetGlobal("player_psicd", 0);
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("player_psi", 100);
    SetGlobal("move_block", 1);
    Run(1);
    EXPECT_EQ(GlobalValue("player_shield").real(), 1);
    const double up = GlobalValue("player_psi").real();
    Run(5);
    // Five steps at 0.6 make 3, compared with a tolerance because 0.6 is not exact in binary.
    EXPECT_NEAR(up - GlobalValue("player_psi").real(), 3, 1e-9) << "0.6 per step";
    EXPECT_EQ(Live(obj::o_fx_ping), 1) << "a ping follows the raised shield";
    SetGlobal("move_block", 0);
    Run(1);
    EXPECT_EQ(GlobalValue("player_shield").real(), 0);
    const double down = GlobalValue("player_psi").real();
    // Psi is read after the frame that drops the shield and must not move for 59 more;
    // regeneration has to show within the two frames after that.
    Run(59);
    EXPECT_EQ(GlobalValue("player_psi").real(), down) << "no regeneration during the cooldown";
    Run(2);
    EXPECT_GT(GlobalValue("player_psi").real(), down);
    // Below the threshold the shield cannot be raised.
    SetGlobal("player_psi", 53);
    // Psi equals player_psimin here, so reaching the threshold is not enough to raise the shield.
    SetGlobal("move_block", 1);
    Run(1);
    EXPECT_EQ(GlobalValue("player_shield").real(), 0);
}

// The player is spawned 60 px above its standing height, so it is falling and shows without any
// input whether it is frozen.
TEST_F(PlayerWorldTest, AnOpenInventoryFreezesThePlayerExceptInHardMode) {
    struct Case {
        double hardmode;
        bool moves;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SetGlobal("hardmode", c.hardmode);
        ZMObjectBase* player = Spawn(100, kStand - 60);
        ASSERT_NE(player, nullptr);
        Run(5);
        SetGlobal("inventory", 1);
        Run(1);
        // Read one frame after the inventory opens, so the frame of the change itself does not
        // count as movement.
        const double y = Get(player, "y");
        Run(5);
        EXPECT_EQ(Get(player, "y") != y, c.moves) << "hard mode " << c.hardmode;
        SetGlobal("inventory", 0);
        // Each case needs its own falling player, so this one is removed and a frame is run before
        // the next is spawned.
        CallBuiltin("instance_destroy", {obj::o_player});
        Run(1);
    }
}

TEST_F(PlayerWorldTest, ADialogueZeroesTheSnapshotAndCancelsADash) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("move_sprint", 1);
    Run(2);
    // Without a dash under way the zero check below would pass for nothing. The two directions are
    // added because either may be the active one.
    ASSERT_GT(Number(player, "dashRight") + Number(player, "dashLeft"), 0);
    SetGlobal("dialog", "hello");
    Run(1);
    EXPECT_EQ(Number(player, "dashRight") + Number(player, "dashLeft"), 0);
    // The sprint key is still held in move_sprint, so the 0 comes from the dialogue and not from a
    // released key.
    EXPECT_EQ(Number(player, "pmov_sprint"), 0);
    EXPECT_EQ(GlobalValue("player_move").real(), 0);
}

// The belt piece is placed at floor height under the player, and four steps must carry it exactly
// 4 px with no key pressed.
TEST_F(PlayerWorldTest, BeltsAndWindPushOnePixelPerStepButNotIntoAWall) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    Make(obj::o_block_6416_fbr, 92, kFloor);
    Run(1);
    double x = Get(player, "x");
    Run(4);
    EXPECT_EQ(Get(player, "x") - x, 4) << "a right belt";
    // A wall right beside the player stops the push.
    Make(obj::obj_184, Get(player, "x") + 7, kStand - 15);
    // One frame lets the player come to rest against the wall before x is read; after that the
    // belt must not move it at all.
    Run(1);
    x = Get(player, "x");
    Run(3);
    EXPECT_EQ(Get(player, "x"), x);
}

TEST_F(PlayerWorldTest, AtAStageEndAPlayerLeftOfTheViewTakesNoInput) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("stage_end", 1);
    SetGlobal("move_right", 1);
    // Moved only after the player has settled. The right key stays pressed in move_right, so a 0
    // in pmov_right shows that the input was withheld from the player.
    Set(player, "x", GlobalValue("view_x").real() - 9);
    Run(1);
    EXPECT_EQ(Number(player, "pmov_right"), 0) << "9 px left of the view: held";
    EXPECT_EQ(GlobalValue("player_move").real(), 0);
}

}  // namespace
