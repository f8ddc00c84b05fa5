// The basic enemy shot: hits, parries, walls and doors, the fizzle on enemies,
// water, leaving the view, its light, freezing and the smoke puff.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// OnPlayer overlaps the player, so the very first step already makes contact. InAir keeps the shot
// clear of everything, so it ends only through what a test puts in its way, its own lack of speed,
// or leaving the view.
class BasicShotTest : public AttackTest {
protected:
    // A shot placed on the player standing at x 100.
    ZMObjectBase* OnPlayer(double speed, double direction = 0) {
        ZMObjectBase* player = PlayerAt(100);
        EXPECT_NE(player, nullptr);
        return Launch(obj::o_bulletred, Get(player, "x") - 8, Get(player, "y") - 20, speed, direction);
    }
    // A shot in open air, far from the player.
    static ZMObjectBase* InAir(double x, double y, double speed, double direction = 0) {
        return Launch(obj::o_bulletred, x, y, speed, direction);
    }
};

TEST_F(BasicShotTest, OnThePlayerItHurtsByTheBulletDamageAndLeavesAnImpactOneStepAhead) {
    ZMObjectBase* shot = OnPlayer(3);
    // Read before the step, because the step destroys the shot. The impact is expected one step
    // ahead of this position: at speed 3 and direction 0 that is x + 3 with y unchanged.
    const double x = Get(shot, "x"), y = Get(shot, "y");
    const double light = Number(shot, "mylight");
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::o_bulletred), 0);
    EXPECT_EQ(Hits(), std::vector<double>{-2});
    ASSERT_EQ(Created(obj::obj_762), 1);
    const CallSpy::Args impact = CreatedAt(obj::obj_762);
    EXPECT_DOUBLE_EQ(impact.at(0).real(), x + 3);
    EXPECT_DOUBLE_EQ(impact.at(1).real(), y);
    EXPECT_EQ(impact.at(2).real(), 100);
    // The shot's own light goes with it (the player looks after lights of its own).
    ASSERT_EQ(m_spy->CountBy("scr_light_destroy", shot), 1u);
    // The handle saved before the step shows that the shot gave up its own light and not some
    // other one.
    EXPECT_EQ(m_spy->CallsBy("scr_light_destroy", shot)[0].at(0).real(), light);
}

// One parry: how the shot comes in, whether the aiming skill is learnt, the player's aim, and how
// the reflected shot must leave. An aim of 990 means none, so the shot goes back by 180 degrees,
// as 30 becomes 210. With the skill and an aim of 45, the aim replaces that reversal.
struct ParryCase {
    double speed, direction;
    bool aimSkill;
    double aim, wantDirection, wantSpeed;
};

class BasicShotParryTest : public BasicShotTest, public ::testing::WithParamInterface<ParryCase> {};

TEST_P(BasicShotParryTest, AParryAtTheShieldSendsAReflectedShotBackAndCostsPsiInsteadOfHitPoints) {
    const ParryCase& c = GetParam();
    ZMObjectBase* shot = OnPlayer(c.speed, c.direction);
    // obj_186 goes exactly where the shot is, so shot, shield and player all overlap in the one
    // step that runs. Without it the same shot would hurt the player, as a later test shows.
    Make(obj::obj_186, Get(shot, "x"), Get(shot, "y"));
    if (c.aimSkill) Learn(3);
    // An aim the controls keep: with the mouse active they leave aimDir as it is.
    SetGlobal("mouseactive", 1);
    SetGlobal("aimDir", c.aim);
    SetGlobal("player_parry", 5);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::o_bulletred), 0);
    EXPECT_TRUE(Hits().empty());
    ASSERT_EQ(Live(obj::o_bulletroundParry), 1);
    ZMObjectBase* back = LiveOne(obj::o_bulletroundParry);
    EXPECT_NEAR(Get(back, "direction"), c.wantDirection, 1e-4);
    EXPECT_NEAR(Get(back, "speed"), c.wantSpeed, 1e-4);
    ASSERT_EQ(m_spy->Count("scr_psimod"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_psimod")[0].at(0).real(), -30);
    // A parry uses up the readiness set to 5 above, so a second shot could not be reflected on the
    // same one.
    EXPECT_EQ(GlobalValue("player_parry").real(), 0);
    EXPECT_NEAR(GlobalValue("player_psicd").real(), 60, 1) << "60, less what the player counted since";
    EXPECT_EQ(CountSound(*m_spy, 148), 1);
    EXPECT_EQ(Created(obj::obj_762), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BasicShotParryTest,
                         ::testing::Values(ParryCase{3, 0, false, 990, 180, 3},
                                           // the aiming skill without an aim: straight back
                                           ParryCase{3, 30, true, 990, 210, 3},
                                           // along the player's aim
                                           ParryCase{3, 0, true, 45, 45, 3},
                                           // a shot at rest leaves at speed 2
                                           ParryCase{0, 0, false, 990, 180, 2}));

// The player's front layer carries the raised shield: a shot that meets it
// while the parry is ready is sent back, and the player is not hurt.
TEST_F(BasicShotTest, TheRaisedShieldOfTheFrontLayerParriesTheShot) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* front = FirstInstance(obj::o_player_front);
    ASSERT_NE(front, nullptr);
    // The mask does not change at once, so the request is renewed before each frame until spr_554
    // is in place. The limit of 40 ends the loop if it never comes, and the assertion after it
    // then reports that.
    for (int i = 0; i < 40 && Get(front, "mask_index") != spr::spr_554; ++i) {
        SetInstanceValue(front, "shield", 1);  // as the player's drawing asks while the shield shows
        Run(1);
    }
    ASSERT_EQ(Get(front, "mask_index"), spr::spr_554);
    SetGlobal("player_parry", 5);
    SpyAttacks();
    // The request is made once more for the tested frame, since the loop may have ended on a frame
    // that had already used the last one.
    SetInstanceValue(front, "shield", 1);
    Launch(obj::o_bulletred, Get(front, "x") - 4, Get(front, "y"), 3, 0);
    Run(1);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(Live(obj::o_bulletroundParry), 1);
}

// The counterpart of the parry cases: player_parry is 5 and the shot overlaps the player, but
// there is no obj_186, so the usual damage of 2 applies.
TEST_F(BasicShotTest, WithTheParryReadyButNoShieldTouchedThePlayerIsHurt) {
    OnPlayer(3);
    SetGlobal("player_parry", 5);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Hits(), std::vector<double>{-2});
    EXPECT_EQ(Live(obj::o_bulletroundParry), 0);
}

// A parry needs contact with the player as well. Here the shot overlaps obj_186 with the parry
// ready but is far from the player, so it flies on: three steps at speed 1 take it from 100 to
// 103.
TEST_F(BasicShotTest, TheShieldAloneNeitherStopsNorReflectsAMovingShot) {
    ZMObjectBase* shot = InAir(100, 60, 1);
    Make(obj::obj_186, 100, 60);
    SetGlobal("player_parry", 5);
    SpyAttacks();
    Run(3);
    EXPECT_EQ(Live(obj::o_bulletred), 1);
    EXPECT_EQ(Live(obj::o_bulletroundParry), 0);
    EXPECT_EQ(m_spy->Count("scr_psimod"), 0u);
    EXPECT_DOUBLE_EQ(Get(shot, "x"), 103);
}

TEST_F(BasicShotTest, BlocksDoorsAndStandingStillStopItWithAnImpactButNoDamage) {
    // The value -1 stands for no stopper: that shot is launched at speed 0 and must end by itself.
    // The other two start 10 px short of the obstacle and move 1 px a step.
    for (int32_t stopper : {obj::obj_184, obj::o_stage_door_open, -1}) {
        InAir(150, 60, stopper < 0 ? 0 : 1);
        if (stopper >= 0) Make(stopper, 160, 60);
        SpyAttacks();
        int frames = 0;
        while (Live(obj::o_bulletred) > 0 && frames < 40) {
            Run(1);
            ++frames;
        }
        EXPECT_EQ(Live(obj::o_bulletred), 0) << stopper;
        EXPECT_EQ(Created(obj::obj_762), 1) << stopper;
        EXPECT_TRUE(Hits().empty());
        if (stopper < 0) { EXPECT_EQ(frames, 1) << "no speed: ends on its first step"; }
        // The stopper has to go before the next round, or it would end the next shot in place of
        // the case being tested.
        if (stopper >= 0) Kill(stopper);
    }
}

TEST_F(BasicShotTest, ItPassesEnemiesForThirtyStepsAndFizzlesOnTheThirtyFirst) {
    // The speed is tiny but not zero: a shot at rest ends on its first step, while this one stays
    // over the enemy for all 31 steps.
    InAir(100, 60, 0.0001);
    Make(obj::obj_192, 100, 60);
    SpyAttacks();
    Run(30);
    EXPECT_EQ(Live(obj::o_bulletred), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_bulletred), 0);
    EXPECT_EQ(Created(obj::obj_229), 1);
    EXPECT_EQ(CreatedAt(obj::obj_229).at(2).real(), -400);
    EXPECT_EQ(Created(obj::obj_762), 0);
    EXPECT_TRUE(Hits().empty());
}

TEST_F(BasicShotTest, WhileFrozenNothingCountsAndNothingIsTested) {
    ZMObjectBase* shot = InAir(100, 60, 0.0001);
    Make(obj::obj_192, 100, 60);
    Run(10);
    Frozen(true);
    Run(40);
    // checkcd starts at 30 and drops by one each running step, so 10 steps leave 20 and the 40
    // frozen frames take nothing off. Another 20 steps use it up with the shot still alive, and
    // the step after that meets the enemy.
    EXPECT_EQ(Number(shot, "checkcd"), 20);
    EXPECT_EQ(Live(obj::o_bulletred), 1);
    Frozen(false);
    Run(20);
    EXPECT_EQ(Live(obj::o_bulletred), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_bulletred), 0);
}

TEST_F(BasicShotTest, InWaterItFliesAtHalfTheCapturedSpeedBehindABubbleTrail) {
    ZMObjectBase* shot = InAir(20, 40, 2);
    Make(obj::o_water, 60, 40);
    Run(1);
    // The launch speed is kept in setSpeed, so that the shot can be halved in water and given its
    // full speed again on leaving it.
    EXPECT_EQ(Number(shot, "setSpeed"), 2);
    double x = Get(shot, "x");
    int frames = 0;
    while (Number(shot, "uWater") == 0 && frames < 40) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Number(shot, "uWater"), 1);
    EXPECT_DOUBLE_EQ(Get(shot, "speed"), 1);
    const double anim = Number(shot, "waterAnim");
    EXPECT_NEAR(anim, 0.2, 1e-6) << "the trail counts drawn frames in water";
    x = Get(shot, "x");
    Run(1);
    EXPECT_NEAR(Get(shot, "x") - x, 1, 1e-6);
    // The frame count carries on from the first loop, so 80 limits both waits together.
    while (Number(shot, "uWater") == 1 && frames < 80) {
        Run(1);
        ++frames;
    }
    EXPECT_DOUBLE_EQ(Get(shot, "speed"), 2);
    const double kept = Number(shot, "waterAnim");
    Run(1);
    EXPECT_EQ(Number(shot, "waterAnim"), kept) << "the counter keeps its value outside";
}

TEST_F(BasicShotTest, OutOfViewItEndsWithoutEffectAndItsLightGoesWithIt) {
    ZMObjectBase* shot = InAir(360, 60, 4);
    SpyAttacks();
    ASSERT_GT(Number(shot, "mylight"), 0);
    const double light = Number(shot, "mylight");
    Run(2);
    ZMObjectBase* l = Instance_Find(static_cast<int32_t>(light));
    ASSERT_NE(l, nullptr);
    // The shot moves 4 px a step and its light is placed before that motion, so the light trails
    // by exactly one step.
    EXPECT_DOUBLE_EQ(Get(l, "x"), Get(shot, "x") - 4) << "the light follows before the motion";
    int frames = 0;
    while (Live(obj::o_bulletred) > 0 && frames < 100) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Live(obj::o_bulletred), 0);
    EXPECT_EQ(Created(obj::obj_762), 0);
    EXPECT_FALSE(Exists(light));
}

TEST_F(BasicShotTest, ItsLightIsOrangeAndMovesOnlyOnHighDetail) {
    // The spy must be in place before the launches, because the light and the sound 104 are made
    // as each shot is created.
    SpyAttacks();
    InAir(100, 60, 1);
    SetGlobal("details", 4);
    InAir(100, 80, 1);
    const auto& lights = m_spy->Calls("scr_light_create_ext");
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].at(0).real(), spr::spr_167);
    EXPECT_EQ(lights[0].at(5).real(), 4235519);
    EXPECT_EQ(lights[0].at(6).real(), 1);
    // Argument 6 is the only one compared between the two lights: 1 for the shot made before
    // details was set to 4, and 0 for the one made after.
    EXPECT_EQ(lights[1].at(6).real(), 0);
    EXPECT_EQ(CountSound(*m_spy, 104), 2);
}

TEST_F(BasicShotTest, OneSmokePuffAtTheFirstStepFasterThanSixtyTwoFramesASecond) {
    InAir(100, 60, 0.0001);
    SpyAttacks();
    FixFps(62);
    // Three steps are run at each rate: at 62 none may puff, and at 63 only the first may, which
    // shows both the strict limit and that the puff is not repeated.
    Run(3);
    EXPECT_EQ(Created(obj::obj_793), 0);
    FixFps(63);
    Run(3);
    EXPECT_EQ(Created(obj::obj_793), 1);
}

}  // namespace
