// The player in its surroundings: ladders, water and oxygen, the psi shield, holds by
// the inventory and dialogues, wind and belts, the stage-exit hold, ice, the desert wind,
// the jetpack, dash fields and the planet gear warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/player_fixture.h"

namespace {

using PlayerWorldTest = PlayerTest;

TEST_F(PlayerWorldTest, UpOnALadderGrabsItAndClimbsOnePixelPerStepDownTwo) {
    // A ladder column whose axis is the player's x, from the floor up to y 96.
    for (double y = 96; y < kFloor; y += 16) Make(obj::o_stage_ladder, 100, y);
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("move_up", 1);
    Run(3);
    EXPECT_EQ(Number(player, "climbing"), 1);
    // The height is read after the grab, so the steps spent reaching for the ladder are not
    // counted in the ten.
    double y = Get(player, "y");
    Run(10);
    EXPECT_EQ(y - Get(player, "y"), 10) << "up 1 px per step";
    SetGlobal("move_down", 1);  // both held: down wins
    // One step is given to the change of direction before measuring. The four steps after it at 2
    // px each make the 8.
    Run(1);
    y = Get(player, "y");
    Run(4);
    EXPECT_EQ(Get(player, "y") - y, 8) << "down 2 px per step";
}

TEST_F(PlayerWorldTest, LeavingALadderKeepsClimbingForNineSteps) {
    ZMObjectBase* mover = Make(obj::obj_192, 300, 40);
    Call(mover, "scr_move_collisions_init");
    SetInstanceValue(mover, "climbing", 1);
    // The climb script is called directly on a plain object, without the player's set-up, so these
    // variables are given their values by hand.
    for (const char* name : {"pmov_up", "pmov_down", "pmov_jump", "climb", "djump", "planetId"})
        SetInstanceValue(mover, name, 0);
    std::string seen;
    for (int step = 0; step < 11; ++step) {
        Call(mover, "scr_player_climb");
        // After nine calls 0.1 is left and counts as climbing. The tenth leaves a tiny rounding
        // residue instead of an exact 0, and the 1e-5 threshold treats it as 0, which gives nine
        // ones and two zeros.
        seen += Number(mover, "climbing") > 1e-5 ? '1' : '0';
    }
    EXPECT_EQ(seen, "11111111100") << "1 lowered by 0.1 per step: the tenth lowering leaves a residue that is 0";
}

TEST_F(PlayerWorldTest, UnderWaterOxygenFallsOnePerStepAndRefillsFourPerStepInAir) {
    CallScript("scr_ini_reset");
    // The maximum is set after the reset, so the reset cannot replace it, and before the spawn.
    SetGlobal("player_oxygen_max", 400);
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    // Three water objects 16 px apart are stacked upwards from the player's feet, so that the head
    // is under water too.
    for (double y : {kStand - 40, kStand - 24, kStand - 8}) Make(obj::o_water, 92, y);
    Run(2);
    const double before = GlobalValue("player_oxygen").real();
    Run(10);
    EXPECT_EQ(before - GlobalValue("player_oxygen").real(), 10);
    EXPECT_EQ(Number(player, "inwater"), 1);
    CallBuiltin("instance_destroy", {obj::o_water});
    // The spy has to be in place before the first step in the air, because the gasp and the splash
    // come on leaving the water.
    CallSpy spy({"scr_sfx"});
    Run(1);
    // The first step out of the water is left out of the measurement. The next two add 4 each,
    // which makes 8.
    const double refilling = GlobalValue("player_oxygen").real();
    Run(2);
    EXPECT_EQ(GlobalValue("player_oxygen").real() - refilling, 8);
    EXPECT_EQ(CountSound(spy, 28), 1) << "the gasp once";
    EXPECT_EQ(CountSound(spy, 116), 1) << "the exit splash";
}

TEST_F(PlayerWorldTest, TheShieldNeedsTheHeadsetDrainsAndRegeneratesAfterItsCooldown) {
    SetGlobal("player_headset", 1);
    SetGlobal("player_psimin", 53);
    SetGlobal("player_psimax", 200);
    SetGlobal("player_psiregen", 0.5);
    SetGlobal("player_psicd", 0);
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    Run(3);
    // The psi is set after the player has settled, so the steps before cannot have changed the
    // starting amount.
    SetGlobal("player_psi", 100);
    SetGlobal("move_block", 1);
    Run(1);
    EXPECT_EQ(GlobalValue("player_shield").real(), 1);
    const double up = GlobalValue("player_psi").real();
    Run(5);
    EXPECT_NEAR(up - GlobalValue("player_psi").real(), 3, 1e-9) << "0.6 per step";
    EXPECT_EQ(Live(obj::o_fx_ping), 1) << "a ping follows the raised shield";
    SetGlobal("move_block", 0);
    Run(1);
    EXPECT_EQ(GlobalValue("player_shield").real(), 0);
    const double down = GlobalValue("player_psi").real();
    // The step that lowered the shield and these 59 make 60 without any gain. Two more steps are
    // enough to see the psi rise again.
    Run(59);
    EXPECT_EQ(GlobalValue("player_psi").real(), down) << "no regeneration during the cooldown";
    Run(2);
    EXPECT_GT(GlobalValue("player_psi").real(), down);
    // Below the threshold the shield cannot be raised.
    SetGlobal("player_psi", 53);
    SetGlobal("move_block", 1);
    Run(1);
    // 53 is exactly player_psimin, so the psi has to be above the minimum and not merely equal to
    // it.
    EXPECT_EQ(GlobalValue("player_shield").real(), 0);
}

TEST_F(PlayerWorldTest, AnOpenInventoryFreezesThePlayerExceptInHardMode) {
    struct Case {
        double hardmode;
        bool moves;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SetGlobal("hardmode", c.hardmode);
        // The player starts 60 px above its standing height and is still falling when the
        // inventory opens, so a change in y is enough to tell moving from frozen.
        ZMObjectBase* player = Spawn(100, kStand - 60);
        ASSERT_NE(player, nullptr);
        Run(5);
        SetGlobal("inventory", 1);
        // The inventory gets one step to take effect before the height is noted.
        Run(1);
        const double y = Get(player, "y");
        Run(5);
        EXPECT_EQ(Get(player, "y") != y, c.moves) << "hard mode " << c.hardmode;
        SetGlobal("inventory", 0);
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
    // The dash has to be running first, or the zero after the dialogue opens would prove nothing.
    // The two sides are added because only the fact of a dash matters, not its direction.
    ASSERT_GT(Number(player, "dashRight") + Number(player, "dashLeft"), 0);
    SetGlobal("dialog", "hello");
    Run(1);
    EXPECT_EQ(Number(player, "dashRight") + Number(player, "dashLeft"), 0);
    // The sprint key is still held down, so this 0 is the cleared snapshot and not a released key.
    EXPECT_EQ(Number(player, "pmov_sprint"), 0);
    EXPECT_EQ(GlobalValue("player_move").real(), 0);
}

TEST_F(PlayerWorldTest, BeltsAndWindPushOnePixelPerStepButNotIntoAWall) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    Make(obj::o_block_6416_fbr, 92, kFloor);
    // The first step on the belt is not measured. The four after it move the player 1 px each.
    Run(1);
    double x = Get(player, "x");
    Run(4);
    EXPECT_EQ(Get(player, "x") - x, 4) << "a right belt";
    // A wall right beside the player stops the push.
    Make(obj::obj_184, Get(player, "x") + 7, kStand - 15);
    // The player gets one step to close any gap to the wall, and from then on its x must not
    // change at all.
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
    // The position is taken from view_x, so the test holds wherever the view happens to be. The
    // right key is down throughout, which is why a pmov_right of 0 means the input was refused.
    Set(player, "x", GlobalValue("view_x").real() - 9);
    Run(1);
    EXPECT_EQ(Number(player, "pmov_right"), 0) << "9 px left of the view: held";
    EXPECT_EQ(GlobalValue("player_move").real(), 0);
}

TEST_F(PlayerWorldTest, OnIceTheSpeedGrowsTwoPercentAndDecaysOnePercentToZeroBelowAFifth) {
    // The ice has to be long: more than 200 steps at up to 2 px each, and then a slide of over 200
    // steps, must all end on it.
    for (double x = 0; x < 1600; x += 16) Make(obj::o_blockice16, x, kFloor - 16);
    ZMObjectBase* player = Spawn(100, kFloor - 17);
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("move_right", 1);
    Run(1);
    EXPECT_EQ(Number(player, "onIce"), 1);
    std::vector<double> speeds;
    for (int step = 0; step < 3; ++step) {
        Run(1);
        speeds.push_back(Number(player, "hsp"));
    }
    // Each step adds 2 percent of what is still missing to the full speed of 2. From 0 that is
    // 0.02 x 2 = 0.04, and then 0.02 x 1.96 = 0.0392 more, giving 0.0792.
    EXPECT_NEAR(speeds[0], 0.04, 1e-9);
    EXPECT_NEAR(speeds[1], 0.04 + 0.02 * (2 - 0.04), 1e-9);
    Run(200);
    const double running = Number(player, "hsp");
    // The speed nears 2 without reaching it, since each gain is smaller than the last. That is why
    // the test asks only for more than 1.9 and keeps the actual value for the next check.
    EXPECT_GT(running, 1.9);
    SetGlobal("move_right", 0);
    Run(1);
    EXPECT_NEAR(Number(player, "hsp"), running * 0.99, 1e-9) << "released on ice it slides on";
    int steps = 1;
    // Losing 1 percent per step, a speed near 2 needs about 230 steps to fall below 0.2, where it
    // drops straight to 0. The limit of 400 ends the loop if the player never stops.
    while (Number(player, "hsp") != 0 && steps < 400) {
        const double before = Number(player, "hsp");
        Run(1);
        ++steps;
        if (Number(player, "hsp") == 0) {
            EXPECT_LT(before, 0.2) << "it stops only below a fifth";
        }
    }
    EXPECT_EQ(Number(player, "hsp"), 0);
    EXPECT_GT(steps, 200);
    // Artifact 5 keeps the boots on the ice.
    CValue unlock = GlobalValue("stage_unlock");
    // The artifacts are an array inside stage_unlock. The inner array is changed first, put back
    // into entry 94, and then the whole is stored in the global again.
    CValue artifacts = unlock[94];
    artifacts[5] = 1;
    unlock[94] = artifacts;
    SetGlobal("stage_unlock", unlock);
    Run(1);
    // The player is still standing on the ice blocks, so only the artifact can have turned onIce
    // off.
    EXPECT_EQ(Number(player, "onIce"), 0);
}

TEST_F(PlayerWorldTest, DesertWindPushesLeftAndSlowsTheDashToFour) {
    ZMObjectBase* player = Spawn(200, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    ZMObjectBase* wind = Make(obj::obj_237, 0, 0);
    // The wind is stretched in both directions so that the player stays within it while being
    // pushed and while running.
    Set(wind, "image_xscale", 24);
    Set(wind, "image_yscale", 12);
    Run(1);
    EXPECT_EQ(Number(player, "desertwind"), 1);
    const double x = Get(player, "x");
    Run(5);
    EXPECT_EQ(Get(player, "x"), x - 5) << "one pixel per step";
    SetGlobal("move_right", 1);
    Run(20);
    // The wind moves the player separately and does not lower hsp, which keeps its normal running
    // value of 2.
    EXPECT_EQ(Number(player, "hsp"), 2) << "running against the wind";
    SetGlobal("move_sprint", 1);
    Run(20);
    // The running speed of 2 plus a bonus of 3 - 1 gives 4. Without the wind the same sum would be
    // 5.
    EXPECT_EQ(Number(player, "hsp"), 4) << "the dash bonus is 3 minus the wind";
    SetGlobal("move_sprint", 0);
}

TEST_F(PlayerWorldTest, TheJetpackLiftsHarderEachFrameBurnsFuelAndHums) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    SetGlobal("jetpack", 1);
    SetGlobal("jetpack_time", 5);
    CallSpy spy({"scr_sfx"});
    Jump(true);
    const int held = 40;
    double force = 0;
    for (int frame = 1; frame < held; ++frame) {
        Run(1);
        EXPECT_LE(Number(player, "lerpForce"), 2.04 + 1e-9) << frame;
        // Capped at 1 before the motion, which then adds the step's gravity.
        EXPECT_LE(Get(player, "vspeed"), 1.0f + 0.28f + 1e-6f) << "falls capped at 1";
        force = Number(player, "lerpForce");
    }
    // 33 additions of 0.06 give 1.98, still below 2, so one more is made and the force stays at
    // 2.04. The 39 steps of the loop are enough to get there.
    EXPECT_NEAR(force, 2.04, 1e-9) << "0.06 per frame up to the first value past 2";
    const int hums = CountSound(spy, 180);
    EXPECT_GE(hums, held - 1) << "every frame with fuel and jump held";
    // Each hum stands for one frame of burning, so the fuel is checked against the number of hums:
    // 40 of them would use 0.56 and leave 4.44.
    EXPECT_NEAR(GlobalValue("jetpack_time").real(), 5 - 0.014 * hums, 1e-9);
    EXPECT_EQ(Number(player, "jetpackBoost"), 1);
    SetGlobal("move_jump", 0);
    Run(1);
    // Releasing the jump key drops the force to 0 at once, so the next lift has to build up from
    // the start.
    EXPECT_EQ(Number(player, "lerpForce"), 0);
    EXPECT_EQ(Number(player, "jetpackBoost"), 0);
    EXPECT_EQ(CountSound(spy, 180), hums);
}

TEST_F(PlayerWorldTest, ADashFieldKeepsTheDashGoingWithALiftAndItsSound) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    SetGlobal("move_right", 1);
    Run(20);
    ZMObjectBase* field = Make(obj::obj_90, 0, kFloor - 64);
    Set(field, "image_xscale", 24);
    Set(field, "image_yscale", 4);
    CallSpy spy({"scr_sfx"});
    SetGlobal("move_sprint", 1);
    // A plain dash is over after 20 steps, so one still running after 30 has been kept going by
    // the field.
    Run(30);
    EXPECT_GT(Number(player, "dashRight"), 0) << "past the 20 steps of a plain dash";
    EXPECT_GT(CountSound(spy, 174), 0);
    EXPECT_EQ(GlobalValue("glitch").real(), 24);
    EXPECT_EQ(Number(field, "dashFx"), 1);
    // A field of the other direction does nothing for this dash.
    SetGlobal("move_sprint", 0);
    SetGlobal("move_right", 0);
    CallBuiltin("instance_destroy", {obj::obj_90});
    // The field is gone and the keys are released, and 40 steps give the first dash time to end
    // before the second is set up.
    Run(40);
    EXPECT_EQ(Number(player, "dashRight"), 0);
    // The second dash starts from the same x and with full psi, so that the direction of the field
    // is the difference being tested.
    Set(player, "x", 100);
    SetGlobal("player_psi", GlobalValue("player_psimax"));
    SetGlobal("move_right", 1);
    Run(20);
    ZMObjectBase* left = Make(obj::obj_19, 0, kFloor - 64);
    Set(left, "image_xscale", 24);
    Set(left, "image_yscale", 4);
    // The sounds of the first field are dropped here, since the count below has to be 0 for this
    // dash alone.
    spy.Clear();
    SetGlobal("move_sprint", 1);
    Run(30);
    EXPECT_EQ(CountSound(spy, 174), 0);
    SetGlobal("move_sprint", 0);
    SetGlobal("move_right", 0);
}

TEST_F(PlayerWorldTest, PlanetGearWarningsComeOnceInTheFiveSecondAlarm) {
    ZMObjectBase* player = Spawn(100, kStand);
    ASSERT_NE(player, nullptr);
    Run(3);
    SetInstanceValue(player, "planetId", 5);
    SetInstanceValue(player, "haveColdAbsorber", 0);
    CallSpy spy({"scr_popup"});
    const BuiltinName alarm("alarm");
    SetGlobal("time_room", 1);
    // Setting the alarm to 1 makes it run in the next step instead of after 300. It is set again
    // before each try because every run arms it with the full 300.
    Builtin(player, alarm, 5) = 1;
    Run(1);
    EXPECT_EQ(spy.Count("scr_popup"), 0u) << "not in the first 2 s of the room";
    SetGlobal("time_room", 3);
    SetGlobal("loading", 1);
    Builtin(player, alarm, 5) = 1;
    Run(1);
    EXPECT_EQ(spy.Count("scr_popup"), 0u) << "never while loading";
    SetGlobal("loading", 0);
    Builtin(player, alarm, 5) = 1;
    Run(1);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 4235519);
    EXPECT_EQ(Builtin(player, alarm, 5).get().real(), 300) << "re-armed";
    // Planet, gear and time are the same as for the warning that was shown, so only the memory of
    // having shown it can hold this one back.
    Builtin(player, alarm, 5) = 1;
    Run(1);
    EXPECT_EQ(spy.Count("scr_popup"), 1u) << "once per player";
    // The heat of planet 3 burns whenever burn is 0.
    SetInstanceValue(player, "planetId", 3);
    SetInstanceValue(player, "haveHeatAbsorber", 0);
    SetGlobal("player_burn", 0);
    // Alarm 5 was armed with 300 a step ago and is not forced here, so neither the burn nor this
    // second popup waits for it.
    Run(1);
    EXPECT_EQ(GlobalValue("player_burn").real(), 10);
    EXPECT_EQ(spy.Count("scr_popup"), 2u);
    SetInstanceValue(player, "planetId", 1);
    SetGlobal("player_burn", 0);
}

}  // namespace
