// The ark and tech boss spawners and their bosses: a spawner rises only while
// the stage's first two unlock slots add up above 1 and no blocker is about,
// plays its sound once, accelerates to 1 px per step and hatches its boss at
// its rounded position; the bosses announce themselves and pay for a charge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// Drives spawners and bosses by performing their Step, Draw and Animation End events directly, so
// a test decides exactly how many of each take place. Results are read from instance variables and
// from the script calls that m_spy records. Tests that run over both kinds share globals and one
// room between passes, so a pass sets what it depends on and removes what it made.
class BossSpawnerTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base SetUp still
        // returns here and has to be asked about before the spy is installed.
        if (HasFatalFailure()) return;
        Watch();
    }
    // Also called in the middle of a test: the new spy starts with no recorded calls, so later
    // counts cover only what follows.
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_light_create", "scr_light_step", "scr_light_destroy", "scr_sfx"});
    }
    // Nothing checks between the n events that the instance still exists. A test that expects it
    // to vanish therefore goes one step at a time and asks Exists with an id taken beforehand.
    static void StepOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_STEP, EVENT_STEP_NORMAL);
    }
    static void DrawOnce(ZMObjectBase* i) { Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    static void AnimationEnd(ZMObjectBase* i) { Event_Perform(i, i, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }
    static void Unlock(double first, double second) {
        SetStageSlot(1, first);
        SetStageSlot(2, second);
    }
};

// What differs between the two spawners; the tests that loop over kKinds expect everything else to
// be the same for both.
struct SpawnerKind {
    int32_t spawner;
    int32_t boss;
    const char* name;
    double animation;  // image_speed while rising
    double depth;      // of the boss it hatches
};
const SpawnerKind kKinds[] = {
    {obj::o_enemy_arkboss_spawn, obj::o_enemy_arkboss, "ark", 1, 800},
    {obj::o_enemy_techboss_spawn, obj::o_enemy_techboss, "tech", 0.1, 600},
};

TEST_F(BossSpawnerTest, ASpawnerRisesOnlyWhileBothSlotsSumAboveOneAndNoBlockerIsLeft) {
    struct Case {
        double first, second;
        bool blocker, stopped, rises;
    };
    // The sum decides, not the single slots: 2+0 and 0+2 rise with one slot empty, while 1+0 gives
    // exactly 1 and stays down. The last two rows take the rising 1+1 and hold it back by the
    // blocker alone and by the stop alone.
    const Case cases[] = {
        {0, 0, false, false, false}, {1, 0, false, false, false}, {0, 1, false, false, false},
        {1, 1, false, false, true},  {2, 0, false, false, true},  {0, 2, false, false, true},
        {1, 1, true, false, false},  {1, 1, false, true, false},
    };
    for (const SpawnerKind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << c.first << "+" << c.second << " blocker "
                                            << c.blocker << " stopped " << c.stopped);
            // A new spy for each case, since the sound and light counts below are those of one
            // spawner.
            Watch();
            Unlock(c.first, c.second);
            SetGlobal("stop", c.stopped ? 1 : 0);
            if (c.blocker) Make(obj::obj_395, 0, 0);
            ZMObjectBase* spawner = Fresh(kind.spawner, 300, 400);
            ASSERT_NE(spawner, nullptr);
            EXPECT_EQ(Get(spawner, "image_speed"), 0);
            // A rising spawner has moved 0.1 + 0.12 + 0.14 + 0.16 + 0.18 = 0.7 px by now, to y
            // 399.3; a dormant one is still at exactly 400.
            StepOnce(spawner, 5);
            EXPECT_EQ(Get(spawner, "y") < 400, c.rises);
            EXPECT_NEAR(Get(spawner, "image_speed"), c.rises ? kind.animation : 0, 1e-6);  // a float built-in
            EXPECT_EQ(Sounds(*m_spy), c.rises ? std::vector<double>{56} : std::vector<double>{});
            EXPECT_EQ(m_spy->Count("scr_light_create"), c.rises ? 1u : 0u);
            // Spawner, blocker and stop all go before the next case; a blocker left over would
            // keep the following spawner down whatever its slots say.
            CallBuiltin("instance_destroy", {kind.spawner});
            Kill(obj::obj_395);
            SetGlobal("stop", 0);
        }
    }
}

TEST_F(BossSpawnerTest, TheSoundPlaysOnceAcrossDormantSpellsAndTheLightIsKept) {
    for (const SpawnerKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Watch();
        Unlock(1, 1);
        ZMObjectBase* spawner = Fresh(kind.spawner, 300, 400);
        StepOnce(spawner, 3);
        // Interrupts a rise that has already played its sound and made its light, so resuming
        // could wrongly repeat both.
        SetGlobal("stop", 1);
        StepOnce(spawner, 3);
        // The height is taken once the spawner is dormant, and the two further steps must leave it
        // exactly there.
        const double held = Get(spawner, "y");
        EXPECT_EQ(Get(spawner, "image_speed"), 0);
        StepOnce(spawner, 2);
        EXPECT_EQ(Get(spawner, "y"), held);
        SetGlobal("stop", 0);
        StepOnce(spawner, 3);
        EXPECT_LT(Get(spawner, "y"), held);
        // The spy was not renewed after the stop, so this covers both rising spells: one sound and
        // one light in eleven steps.
        EXPECT_EQ(Sounds(*m_spy), std::vector<double>{56});
        EXPECT_EQ(m_spy->Count("scr_light_create"), 1u);
        EXPECT_EQ(m_spy->Count("scr_light_step"), 5u);
        CallBuiltin("instance_destroy", {kind.spawner});
    }
}

TEST_F(BossSpawnerTest, TheRiseAcceleratesToOnePixelAStepAfter45Steps) {
    for (const SpawnerKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Unlock(1, 1);
        ZMObjectBase* spawner = Fresh(kind.spawner, 300, 400);
        double y = 400;
        // A model of the rise: move first, then gain 0.02. The first step moves 0.1 px, the 45th
        // moves 0.1 + 44 * 0.02 = 0.98, and the speed left after it is 0.1 + 45 * 0.02 = 1.
        double speed = 0.1;
        for (int i = 0; i < 45; ++i) {
            StepOnce(spawner);
            y -= speed;
            speed += 0.02;
            EXPECT_NEAR(Get(spawner, "y"), y, 1e-3);  // y is a float built-in
        }
        EXPECT_NEAR(Number(spawner, "ys"), 1, 1e-9);
        // Three more steps show that the speed stays at 1 instead of growing to 1.06.
        StepOnce(spawner, 3);
        EXPECT_NEAR(Number(spawner, "ys"), 1, 1e-9);
        EXPECT_NEAR(Get(spawner, "y"), y - 3 * Number(spawner, "ys"), 1e-3);
        CallBuiltin("instance_destroy", {kind.spawner});
    }
}

TEST_F(BossSpawnerTest, TheBossHatchesAtTheRoundedPositionOneStepAfterTheAnimationEnd) {
    PlayerPoint(120, 160);
    for (const SpawnerKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Watch();
        // Reset for each kind, because the ark pass leaves 0.2 behind and the tech pass expects 0.
        SetGlobal("stage_flash", 0);
        Unlock(1, 1);
        // The fraction in x and the one the steps give y check the rounding both ways: 300.4 goes
        // down to 300 and 398.88 goes up to 399, where cutting off would give 398.
        ZMObjectBase* spawner = Fresh(kind.spawner, 300.4, 400);
        const double id = Id(spawner);
        StepOnce(spawner, 7);  // y 400 - 0.1 - 0.12 - ... = 398.88
        // The event only marks the spawn as pending: the spawner is still there and no boss has
        // been made until the next Step.
        AnimationEnd(spawner);
        EXPECT_TRUE(Exists(id));
        EXPECT_EQ(Created(kind.boss), 0);
        // Even with the game stopped the pending spawn goes ahead.
        SetGlobal("stop", 1);
        StepOnce(spawner);
        SetGlobal("stop", 0);
        EXPECT_FALSE(Exists(id));
        std::vector<CallSpy::Args> made;  // the boss and what comes with it, not the sound's emitter
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == kind.boss || a.at(3).real() == obj::obj_234) made.push_back(a);
        // Asserted before made[0] is read; the boss has to be the first of the recorded creations.
        ASSERT_GE(made.size(), 1u);
        EXPECT_EQ(made[0].at(0).real(), 300);
        EXPECT_EQ(made[0].at(1).real(), 399);
        EXPECT_EQ(made[0].at(2).real(), kind.depth);
        EXPECT_EQ(made[0].at(3).real(), kind.boss);
        EXPECT_EQ(m_spy->Count("scr_light_destroy"), 1u);
        if (kind.boss == obj::o_enemy_arkboss) {
            EXPECT_EQ(made.size(), 1u);
            EXPECT_NEAR(GlobalValue("stage_flash").real(), 0.2, 1e-9);
        } else {
            // The tech boss brings an obj_234, placed at the player's point set above and not at
            // the spawner, and leaves the flash alone.
            ASSERT_EQ(made.size(), 2u);
            EXPECT_EQ(made[1].at(0).real(), 120);
            EXPECT_EQ(made[1].at(1).real(), 160);
            EXPECT_EQ(made[1].at(3).real(), obj::obj_234);
            EXPECT_EQ(GlobalValue("stage_flash").real(), 0);
        }
        ZMObjectBase* boss = LiveOne(kind.boss);
        ASSERT_NE(boss, nullptr);
        // In order: 56 from the rising spawner, then 51 from the boss that hatched.
        EXPECT_EQ(Sounds(*m_spy), (std::vector<double>{56, 51}));
        CallBuiltin("instance_destroy", {kind.boss});
        Kill(obj::obj_234);
    }
}

TEST_F(BossSpawnerTest, TheTechSpawnerHatchesOnceItHasRisen72Pixels) {
    Unlock(1, 1);
    ZMObjectBase* spawner = Fresh(obj::o_enemy_techboss_spawn, 300, 400);
    const double id = Id(spawner);
    int steps = 0;
    // The limit ends the loop if the spawner never hatches; the test then fails on Exists instead
    // of hanging.
    while (Exists(id) && steps < 200) {
        StepOnce(spawner);
        ++steps;
    }
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Created(obj::o_enemy_techboss), 1);
    // 0.1 + 0.12 + ... + 0.98 is 24.3 px over 45 steps; then 1 px a step up
    // to 72 px (the 93rd step), and the check on the next step hatches.
    EXPECT_EQ(steps, 94);
    // The ark spawner stops at that height and waits for its animation.
    ZMObjectBase* ark = Fresh(obj::o_enemy_arkboss_spawn, 300, 400);
    StepOnce(ark, 120);
    EXPECT_TRUE(Exists(Id(ark)));
    // 24.3 px after 45 steps and 48 more at 1 px make 72.3, so it rests near y 327.7. The last
    // step can overshoot 72 px by less than 1, hence the range from 327 to 328.
    EXPECT_LE(Get(ark, "y"), 328);
    EXPECT_GT(Get(ark, "y"), 327);
}

TEST_F(BossSpawnerTest, TheArkSpawnerIsGoneInTheSkyStageOnceTheBossIsBeaten) {
    SetItem("stage_boss", 3, 1);
    // Elsewhere it still hatches, and the boss removes itself, still announced.
    Unlock(1, 1);
    ZMObjectBase* spawner = Fresh(obj::o_enemy_arkboss_spawn, 300, 400);
    ASSERT_NE(spawner, nullptr);
    AnimationEnd(spawner);
    StepOnce(spawner);
    // Created counts the call and LiveOne looks for a survivor, so together they show a boss that
    // was made and is already gone.
    EXPECT_EQ(Created(obj::o_enemy_arkboss), 1);
    EXPECT_EQ(LiveOne(obj::o_enemy_arkboss), nullptr);
    EXPECT_EQ(CountSound(*m_spy, 51), 1);
    Enter(rm::rm_stage_sky);
    // Set again after the room change, so the check does not rest on the value outliving Enter.
    SetItem("stage_boss", 3, 1);
    // No event is performed between this and the check, so the spawner has to go while it is being
    // created.
    const double id = CallBuiltin("instance_create_depth", {300, 400, 0, obj::o_enemy_arkboss_spawn}).real();
    EXPECT_FALSE(Exists(id));
}

TEST_F(BossSpawnerTest, AChargeCostsTheArkBossATenthOfItsMaximumEachTime) {
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 200, 100);
    ASSERT_NE(boss, nullptr);
    const double id = Id(boss);
    const double hpmax = Number(boss, "hpmax");
    ASSERT_GT(hpmax, 0);
    Watch();
    for (int k = 1; k <= 10; ++k) {
        // Cleared so that the 1 expected below comes from this Draw and not from the one before.
        SetInstanceValue(boss, "hit", 0);
        SetInstanceValue(boss, "charged", k == 3 ? 4 : 1);  // a larger charge counts once
        DrawOnce(boss);
        ASSERT_TRUE(Exists(id));
        // The cost is a share of hpmax, not of what is left: with 100 it would go 90, 80, 70 and
        // so on to 0. The tenth Draw reaches 0 with the boss still existing.
        EXPECT_NEAR(Number(boss, "hp"), hpmax * (1 - 0.1 * k), 1e-6);
        EXPECT_EQ(Number(boss, "charged"), 0);
        EXPECT_EQ(Number(boss, "hit"), 1);
    }
    EXPECT_EQ(CountSound(*m_spy, 46), 10);
    // No charge, no cost.
    const double hp = Number(boss, "hp");
    DrawOnce(boss);
    // At 0 hit points the boss may go in this very Draw, and its variables can be read only while
    // it exists.
    if (Exists(id)) { EXPECT_EQ(Number(boss, "hp"), hp); }
    Run(3);
    EXPECT_FALSE(Exists(id));
}

TEST_F(BossSpawnerTest, AChargeCostsTheTechBossEightOnce) {
    ZMObjectBase* boss = Boss(obj::o_enemy_techboss, 200, 100);
    ASSERT_NE(boss, nullptr);
    const double hp = Number(boss, "hp");
    Watch();
    SetInstanceValue(boss, "charged", 3);
    DrawOnce(boss);
    // The cost is 8 whatever the size of the charge, here 3. The Draw also clears the charge,
    // which is why the second Draw costs nothing.
    EXPECT_EQ(Number(boss, "hp"), hp - 8);
    EXPECT_EQ(Number(boss, "charged"), 0);
    EXPECT_EQ(Number(boss, "hit"), 1);
    DrawOnce(boss);
    EXPECT_EQ(Number(boss, "hp"), hp - 8);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{46});
    // Its Create announces it.
    Watch();
    ZMObjectBase* again = Fresh(obj::o_enemy_techboss, 250, 100);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{51});
}

}  // namespace
