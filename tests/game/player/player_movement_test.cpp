// The player's movement: running up to speed and stopping, the air decay, jumping and the
// jump sound, the ceiling, the air jump, the down hold, the dash with its psi and sound
// rules, landing sounds, slopes, the pause hold, lava, the fall out of the room and death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/player_fixture.h"

namespace {

using PlayerMovementTest = PlayerTest;

// The expected values close a fifth of the gap to 2 per step: 0 + 0.2 x 2 = 0.4, then 0.4 + 0.2 x
// 1.6 = 0.72. On that curve 2 x 0.8^14, about 0.088, would still be missing in the fifteenth step,
// so the exact 2 there shows the snap. Index 0 is the first step.
TEST_F(PlayerMovementTest, RunningStartsAfterOneStepAndReachesTwoInTheFifteenthStep) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("move_right", 1);
    std::vector<double> speeds;
    for (int step = 0; step < 16; ++step) {
        Run(1);
        speeds.push_back(Number(player, "hsp"));
    }
    EXPECT_EQ(speeds[0], 0) << "the first step still sees the last direction 0";
    EXPECT_NEAR(speeds[1], 0.4, 1e-9);
    EXPECT_NEAR(speeds[2], 0.72, 1e-9);
    EXPECT_NE(speeds[13], 2);
    EXPECT_EQ(speeds[14], 2) << "snapped onto the target in the fifteenth step";
    EXPECT_EQ(speeds[15], 2);
    SetGlobal("move_right", 0);
    Run(1);
    EXPECT_EQ(Number(player, "hsp"), 0) << "released on ground it stops at once";
    EXPECT_EQ(Get(player, "hspeed"), 0);
}

TEST_F(PlayerMovementTest, AJumpRisesThirtyFourPixelsInFifteenStepsWithTheJumpSound) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    const double ground = Get(player, "y");
    ASSERT_EQ(ground, kStand);
    CallSpy spy({"scr_sfx"});
    Jump();
    EXPECT_FLOAT_EQ(Get(player, "vspeed"), -4.2f);
    EXPECT_EQ(CountSound(spy, 13), 1);
    // At 4.2 px per step and a gravity of 0.28 the rise is used up after 4.2 / 0.28 = 15 steps.
    // The sum 4.2 + 3.92 + ... + 0.28 is 33.6, which shows as 34 whole pixels.
    Run(15);
    EXPECT_EQ(ground - Get(player, "y"), 34);
    EXPECT_FLOAT_EQ(Get(player, "gravity"), 0.28f);
}

TEST_F(PlayerMovementTest, ReleasedInTheAirTheSpeedDecaysByATenthPerStep) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("move_right", 1);
    // Enough steps to reach the full speed of 2 before leaving the ground.
    Run(16);
    Jump();
    // Released only after the jump, because on the ground the speed would drop to 0 at once.
    SetGlobal("move_right", 0);
    Run(1);
    // Measured one step after the release, so both readings lie inside the decay.
    const double before = Number(player, "hsp");
    Run(1);
    EXPECT_NEAR(Number(player, "hsp"), before * 0.9, 1e-9);
}

TEST_F(PlayerMovementTest, ACeilingAbovePlayerStopsUpwardMotion) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    // A block whose bottom row lies 1 px above the player's head (mask top at y - 29).
    Make(obj::obj_184, 92, kStand - 29 - 16);
    Jump();
    // The jump is cancelled within its own step: neither upward speed nor a single pixel of
    // movement is left.
    EXPECT_EQ(Get(player, "vspeed"), 0);
    EXPECT_EQ(Get(player, "y"), kStand);
}

TEST_F(PlayerMovementTest, TheAirJumpNeedsTheSkillAndFlashesTwentyAfterImages) {
    CallScript("scr_ini_reset");
    // Takes 0 or 1 and stores the whole array back, so the other skills keep their values.
    auto skill = [](double on) {
        CValue skills = GlobalValue("skill");
        skills[67] = on;
        SetGlobal("skill", skills);
    };
    for (double learned : {0.0, 1.0}) {
        skill(learned);
        ZMObjectBase* player = Spawn();
        ASSERT_NE(player, nullptr);
        Run(3);
        Jump();
        Run(12);  // well above the ground
        // Twelve steps after -4.2 the player still rises at about -4.2 + 12 x 0.28 = -0.84.
        // Without the skill gravity simply goes on, so the next reading must be greater; with it
        // the speed goes back to -4.2.
        const double rising = Get(player, "vspeed");
        Jump();
        if (learned == 0) {
            EXPECT_GT(Get(player, "vspeed"), rising) << "no air jump without the skill";
            EXPECT_EQ(Live(obj::o_player_jumpflash), 0);
        } else {
            EXPECT_FLOAT_EQ(Get(player, "vspeed"), -4.2f);
            // The air jump is spent by its use.
            EXPECT_EQ(Number(player, "djump"), 0);
        }
        // Clears the player and its effects, so the next pass and the counts after the loop start
        // from none. The step that follows lets the removal take effect.
        CallBuiltin("instance_destroy", {obj::o_player});
        CallBuiltin("instance_destroy", {obj::o_player_jumpflash});
        CallBuiltin("instance_destroy", {obj::o_player_jumpfx2});
        Run(1);
    }
    // With the air jump available a jump from the ground makes one flash and twenty after-images.
    skill(1);
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    // The flash below depends on the air jump being available, so this is asserted before the
    // jump.
    ASSERT_EQ(Number(player, "djump"), 1);
    Jump();
    int made = Live(obj::o_player_jumpflash);
    EXPECT_EQ(Live(obj::o_player_jumpfx2), 1);
    int most = made;
    // The count climbs while images are made and falls as they expire, so only its peak is
    // compared. Forty steps cover 20 of making and 20 of the last image's life, which is why none
    // may be left at the end.
    for (int step = 0; step < 40; ++step) {
        Run(1);
        made = Live(obj::o_player_jumpflash);
        if (made > most) most = made;
    }
    EXPECT_EQ(most, 20) << "each after-image lives 20 steps, one made in each of 20 steps";
    EXPECT_EQ(Live(obj::o_player_jumpflash), 0);
}

TEST_F(PlayerMovementTest, DownHeldAloneSetsTheDropFlagInTheSeventhStep) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("move_down", 1);
    // One character per step, so a failure shows at a glance in which step the flag changed.
    std::string seen;
    for (int step = 0; step < 8; ++step) {
        Run(1);
        seen += Number(player, "pmov_down_set") == 1 ? '1' : '0';
    }
    EXPECT_EQ(seen, "00000011");
    // Down stays held, so the reset comes from the sideways input alone.
    SetGlobal("move_left", 1);
    Run(1);
    EXPECT_EQ(Number(player, "pmov_down_set"), 0) << "a sideways input resets the hold";
    EXPECT_EQ(Number(player, "pmov_down_hold"), 0);
}

TEST_F(PlayerMovementTest, ADashPaysEightyAndRunsAtFivePixelsThenCoolsDown) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    SetGlobal("move_right", 1);
    Run(20);  // running right at speed 2, facing right
    CallSpy spy({"scr_sfx", "scr_psimod"});
    SetGlobal("move_sprint", 1);
    Run(1);
    ASSERT_EQ(spy.Count("scr_psimod"), 1u);
    EXPECT_EQ(spy.Calls("scr_psimod")[0].at(0).real(), -80);
    EXPECT_EQ(CountSound(spy, 153), 1);
    // Read after the dash's first step, so the distance below covers exactly the next 19.
    double x = Get(player, "x");
    Run(19);
    EXPECT_EQ(Number(player, "hsp"), 5) << "the dash speed is reached";
    // Running at 2 would cover 38 px in 19 steps, so anything beyond that comes from the dash.
    EXPECT_EQ(Get(player, "x") - x > 19 * 2, true);
    // Still held: no new dash however long, even after the cooldown.
    SetGlobal("move_right", 0);
    // Sixty steps outlast the cooldown, so only the key that was never released can hold back a
    // second dash.
    Run(60);
    EXPECT_EQ(spy.Count("scr_psimod"), 1u);
    SetGlobal("move_sprint", 0);
    SetGlobal("player_psi", GlobalValue("player_psimax"));  // the first dash's cost regained
    // This step must run with the key up, or the next press would not count as a new one.
    Run(1);
    SetGlobal("move_sprint", 1);
    Run(1);
    EXPECT_EQ(spy.Count("scr_psimod"), 2u) << "released and pressed again";
}

TEST_F(PlayerMovementTest, WithPsiAtTheCostADashFailsWithSoundElevenEveryHeldStep) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    // Exactly the cost of 80, which is not enough: a dash needs more than it takes. Unlike a
    // successful dash, the failure repeats in every held step, so five steps give five sounds.
    SetGlobal("player_psi", 80);
    CallSpy spy({"scr_sfx", "scr_psimod"});
    SetGlobal("move_sprint", 1);
    Run(5);
    EXPECT_EQ(CountSound(spy, 11), 5);
    EXPECT_EQ(spy.Count("scr_psimod"), 0u);
    EXPECT_EQ(Number(player, "dashLeft") + Number(player, "dashRight"), 0);
}

TEST_F(PlayerMovementTest, NextDashStartsFortyNineStepsAfterTheLast) {
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    CallSpy spy({"scr_psimod"});
    int firstAt = -1;
    int secondAt = -1;
    for (int step = 0; step < 80 && secondAt < 0; ++step) {
        // Tap the dash key every other step, with psi for every dash.
        SetGlobal("move_sprint", step % 2 == 0 ? 1 : 0);
        // Refilled before every step, so only the cooldown can delay the second dash.
        SetGlobal("player_psi", GlobalValue("player_psimax"));
        Run(1);
        if (spy.Count("scr_psimod") == 1 && firstAt < 0) firstAt = step;
        if (spy.Count("scr_psimod") == 2) secondAt = step;
    }
    // Without a first dash the difference below would mean nothing.
    ASSERT_GE(firstAt, 0);
    // With a first dash in step 0, step 49 is odd and has the key up, so the tap in step 50 is the
    // first that can succeed.
    EXPECT_EQ(secondAt - firstAt, 50) << "49 steps is the earliest; the taps land on even steps";
}

TEST_F(PlayerMovementTest, LandingPlaysFiveAndIsSilentWithinTwentyAirborneSteps) {
    ZMObjectBase* player = Spawn(100, kStand - 40);
    ASSERT_NE(player, nullptr);
    CallSpy spy({"scr_sfx"});
    // Covers the fall and some steps of standing, so a count of 1 also shows that standing does
    // not repeat the sound.
    Run(40);
    EXPECT_EQ(Get(player, "y"), kStand);
    EXPECT_EQ(CountSound(spy, 5), 1);
    spy.Clear();
    // A hop of a few steps lands again within the lockout.
    Set(player, "y", kStand - 3);
    Run(10);
    // Proves that the hop really ended, so the silence is not just a player still in the air.
    EXPECT_EQ(Get(player, "y"), kStand);
    EXPECT_EQ(CountSound(spy, 5), 0);
}

TEST_F(PlayerMovementTest, AOnePixelStepLiftsThePlayerAndATwoPixelWallStopsIt) {
    struct Case {
        const char* what;
        double rise;
        double lifted;
    };
    for (const Case& c : {Case{"a 1 px step", 1, 1}, Case{"a 2 px wall", 2, 0}}) {
        ZMObjectBase* player = Spawn(100, kStand);
        ASSERT_NE(player, nullptr);
        Run(3);
        // Blocks whose tops rise above the floor right of the player (its right edge is x + 6).
        Make(obj::obj_184, 110, kFloor - c.rise);
        SetGlobal("move_right", 1);
        double highest = Get(player, "y");
        for (int step = 0; step < 20; ++step) {
            // y grows downwards, so the smallest y is the highest point. The gap from the right
            // edge at 106 to the block at 110 is crossed in the first few steps.
            Run(1);
            if (Get(player, "y") < highest) highest = Get(player, "y");
        }
        EXPECT_EQ(kStand - highest, c.lifted) << c.what;
        SetGlobal("move_right", 0);
        CallBuiltin("instance_destroy", {obj::o_player});
        Run(1);
        // Take the extra block away again.
        CallBuiltin("instance_destroy", {obj::obj_184});
        // The floor is made of the same object as the extra block and went with it, so it is laid
        // again for the next case.
        Row(0, 384, kFloor);
    }
}

TEST_F(PlayerMovementTest, APauseWhileFallingHoldsThePositionAndGivesTheMotionBack) {
    ZMObjectBase* player = Spawn(100, kStand - 100);
    ASSERT_NE(player, nullptr);
    Run(10);
    const double y = Get(player, "y");
    const double vspeed = Get(player, "vspeed");
    const double gravity = Get(player, "gravity");
    // The test needs a player already falling; at rest, holding and resuming would look the same.
    ASSERT_GT(vspeed, 0);
    SetGlobal("pause", 1);
    // The first paused step may still settle the position. The ten after it must not move it, and
    // the last check compares it with the y from before the pause.
    Run(1);
    const double held = Get(player, "y");
    Run(10);
    EXPECT_EQ(Get(player, "y"), held) << "not a pixel while paused";
    SetGlobal("pause", 0);
    Run(1);
    EXPECT_EQ(Get(player, "vspeed"), vspeed) << "the saved speed comes back after the step";
    EXPECT_EQ(Get(player, "gravity"), gravity);
    EXPECT_EQ(held, y) << "held where the last running step left it";
}

TEST_F(PlayerMovementTest, LavaCostsHalfAPointPerStepAndTheBootsGiveSixtyFreeSteps) {
    CallSpy spy({"scr_hpup"});
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(70);  // the boots' protection fills up outside lava
    Make(obj::obj_249, 92, kStand - 16);
    // Drops calls recorded before the player stood in lava.
    spy.Clear();
    Run(10);
    EXPECT_EQ(spy.Count("scr_hpup"), 10u) << "no boots: every step costs";
    if (spy.Count("scr_hpup") > 0) { EXPECT_EQ(spy.Calls("scr_hpup")[0].at(0).real(), -0.5); }
    CValue boots = GlobalValue("boots");
    boots[1] = 1;
    SetGlobal("boots", boots);
    CallBuiltin("instance_destroy", {obj::obj_249});
    // Out of the lava for longer than the 60 steps of protection, so the boots start full.
    Run(70);
    Make(obj::obj_249, 92, kStand - 16);
    spy.Clear();
    // One step more than the protection lasts, so exactly one call shows that it covers 60 steps,
    // neither fewer nor more.
    Run(61);
    EXPECT_EQ(spy.Count("scr_hpup"), 1u) << "60 free steps, the 61st costs";
}

TEST_F(PlayerMovementTest, BelowTheRoomEveryStepTakesAllHitPointsAndHoldsThePlayerThere) {
    // Removes the whole floor, so nothing can catch the player or lie under the body.
    CallBuiltin("instance_destroy", {obj::obj_184});
    ZMObjectBase* player = Spawn(100, 216 + 120);
    ASSERT_NE(player, nullptr);
    Run(30);
    EXPECT_EQ(Live(obj::o_player), 0) << "the player died";
    ASSERT_EQ(Live(obj::o_player_down), 1);
    EXPECT_EQ(Get(FirstInstance(obj::o_player_down), "sprite_index"), spr::player_death_underwater)
        << "with no ground under it the body lies as it does under water";
}

TEST_F(PlayerMovementTest, DeathLeavesOneDownedPlayerAndTheEnergyAsASoul) {
    CallScript("scr_ini_reset");
    // Zeroed so that the 1 expected below comes from this death alone.
    SetGlobal("stats_died", 0);
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    // Set after the room's first steps: a save there ends the temporary bonus.
    SetGlobal("player_energy", 50);
    SetGlobal("player_energybuff", 20);
    // Kept now, because the player instance is gone after the next step and must not be read then.
    const double x = Get(player, "x");
    // Death is not immediate: the player acts on the empty hit points in the step that follows.
    SetGlobal("player_hp", 0);
    Run(1);
    EXPECT_EQ(Live(obj::o_player), 0);
    ASSERT_EQ(Live(obj::o_player_down), 1);
    ZMObjectBase* body = FirstInstance(obj::o_player_down);
    EXPECT_EQ(Get(body, "x"), x);
    EXPECT_EQ(Get(body, "depth"), 545);
    EXPECT_EQ(Get(body, "sprite_index"), spr::spr_player_death) << "on the ground the body falls";
    EXPECT_EQ(GlobalValue("player_died").real(), 1);
    EXPECT_EQ(GlobalValue("stats_died").real(), 1);
    ASSERT_EQ(Live(obj::o_souls), 1);
    ZMObjectBase* soul = FirstInstance(obj::o_souls);
    EXPECT_EQ(Get(soul, "y"), kStand - 16 - 2) << "2 px above the last safe position";
    // 50 energy less the bonus of 20 leaves 30 in the soul, while the player's own energy drops to
    // 0.
    EXPECT_EQ(Number(soul, "souls"), 30) << "the energy without the temporary bonus";
    EXPECT_EQ(GlobalValue("player_energy").real(), 0);
    EXPECT_EQ(GlobalValue("hot").real(), 1);
}

}  // namespace
