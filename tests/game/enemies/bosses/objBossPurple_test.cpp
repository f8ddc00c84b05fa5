// The purple boss and its balls: four balls made only when none exist, the
// anger that contact starts and that hurts a touching player about every
// other frame (never in the ring phase), the poses played from the end of the
// idle cycle, the single landing pillar, and the balls that ride on the boss,
// turn, play their frames forwards and back and go soon after the boss.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class PurpleObjectTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        ThePlayer(120, kStand);  // brought in now, so that placing it later runs no frame
        Watch();
    }
    // The game stopped over whole frames (the controller keeps it stopped
    // while the stop time lasts), or running again.
    static void Freeze(bool on) {
        SetGlobal("stoptime", on ? 10000 : 0);
        SetGlobal("stop", on ? 1 : 0);
    }
    // The common enemy step held (the boss stays where the test puts it) and
    // the player's damage recorded, not dealt.
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"scr_enemy_step", "scr_hpup", "scr_create_depth", "instance_create_depth", "draw_sprite", "irandom"});
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    }
    static std::vector<ZMObjectBase*> Balls() {
        std::vector<ZMObjectBase*> balls;
        const CObject* record = Object_GetByIndex(obj::objBossPurpleBalls);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) balls.push_back(node->instance);
        return balls;
    }
    // A purple boss touching the room's player (or, with `touching` false, far from it).
    ZMObjectBase* Touching(ZMObjectBase* boss, bool touching = true) {
        ZMObjectBase* player = ThePlayer(120, kStand);
        const double px = Get(player, "x");
        const double py = Get(player, "y");
        Set(boss, "x", touching ? px - 8 : px + 200);
        Set(boss, "y", py - 12);
        return player;
    }
    // Draws of a sprite by the boss since the spy began or was cleared.
    int Draws(const ZMObjectBase* boss, int32_t sprite) const {
        int n = 0;
        for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite", boss)) n += a.at(0).real() == sprite;
        return n;
    }
    // The rolls of 0-100 the boss made since the spy began or was cleared.
    size_t Rolls(const ZMObjectBase* boss) const {
        size_t n = 0;
        for (const CallSpy::Args& a : m_spy->CallsBy("irandom", boss)) n += a.at(0).real() == 100;
        return n;
    }
};

TEST_F(PurpleObjectTest, CreateMakesFourBallsAroundItsDepthOnlyWhenNoneExist) {
    ZMObjectBase* boss = Fresh(obj::objBossPurple, 200, 100);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(Number(boss, "iWait"), 60);
    EXPECT_EQ(Number(boss, "iFireCd"), 90);
    EXPECT_EQ(Number(boss, "iAngry"), 0);
    EXPECT_EQ(Number(boss, "kitype"), 48);
    EXPECT_EQ(Number(boss, "iamboss"), 14);
    struct Made {
        double depth, angle, turn;
    };
    const Made expected[] = {{-40, 0, 1}, {40, 180, 1}, {-40, 180, -1}, {40, 0, -1}};
    const std::vector<ZMObjectBase*> balls = Balls();
    ASSERT_EQ(balls.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Get(balls[i], "x"), 200);
        EXPECT_EQ(Get(balls[i], "y"), 100);
        EXPECT_EQ(Get(balls[i], "depth"), expected[i].depth);
        EXPECT_EQ(Get(balls[i], "image_angle"), expected[i].angle);
        EXPECT_EQ(Number(balls[i], "iAngo"), expected[i].turn);
        EXPECT_EQ(Get(balls[i], "image_speed"), 0);
    }
    // A second boss in the same room finds the balls and makes none.
    Fresh(obj::objBossPurple, 260, 100);
    EXPECT_EQ(Balls().size(), 4u);
    EXPECT_EQ(Created(obj::objBossPurpleBalls), 4);
}

TEST_F(PurpleObjectTest, ABeatenPurpleBossStillMakesItsBallsAndTheyGoWithoutIt) {
    SetItem("stage_boss", 14, 1);
    const double id = CallBuiltin("instance_create_depth", {200, 100, 0, obj::objBossPurple}).real();
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Balls().size(), 4u);
    Run(3);
    EXPECT_TRUE(Balls().empty());
}

TEST_F(PurpleObjectTest, ContactMakesItAngryAndAnAngryBossHurtsATouchingPlayerAboutEveryOtherFrame) {
    struct Case {
        double hardmode, hardcore, damage;
    };
    for (const Case& c : {Case{0, 0, -1}, Case{1, 0, -2}, Case{1, 1, -3}}) {
        SCOPED_TRACE(c.damage);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        ZMObjectBase* boss = Boss(obj::objBossPurple, 200, 100);
        Touching(boss);
        m_spy->Clear();
        // The first contact only makes it angry.
        Run(1);
        EXPECT_EQ(Number(boss, "iAngry"), 60);
        EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
        EXPECT_EQ(Draws(boss, spr::spr_602), 0);
        // Sixty angry frames, each with a roll and the anger overlay; the
        // counter reaches 0 in the last of them, which can still hurt.
        Run(60);
        EXPECT_EQ(Number(boss, "iAngry"), 0);
        EXPECT_EQ(Rolls(boss), 60u);
        EXPECT_EQ(Draws(boss, spr::spr_602), 60);
        const size_t hurts = m_spy->Count("scr_hpup");
        EXPECT_GT(hurts, 15u);
        EXPECT_LT(hurts, 45u);
        for (const CallSpy::Args& a : m_spy->Calls("scr_hpup")) EXPECT_EQ(a.at(0).real(), c.damage);
        // The next contact frame only makes it angry again.
        m_spy->Clear();
        Run(1);
        EXPECT_EQ(Number(boss, "iAngry"), 60);
        EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
        // Without contact the anger runs out harmlessly.
        Touching(boss, false);
        Run(61);
        EXPECT_EQ(Number(boss, "iAngry"), 0);
        EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
        EXPECT_EQ(Rolls(boss), 0u);
        Kill(obj::objBossPurple);
        Run(1);
    }
}

TEST_F(PurpleObjectTest, InTheRingPhaseAngerNeitherShowsNorCountsNorHurtsButStillStarts) {
    ZMObjectBase* boss = Boss(obj::objBossPurple, 200, 100);
    SetInstanceValue(boss, "phase", 3);
    Touching(boss);
    Run(1);
    EXPECT_EQ(Number(boss, "iAngry"), 60);
    m_spy->Clear();
    Run(30);
    EXPECT_EQ(Number(boss, "iAngry"), 60);
    EXPECT_EQ(Draws(boss, spr::spr_602), 0);
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
    // Out of the ring phase the count goes on.
    SetInstanceValue(boss, "phase", 6);
    Run(10);
    EXPECT_EQ(Number(boss, "iAngry"), 50);
}

TEST_F(PurpleObjectTest, WhileStoppedTheOverlayHoldsItsFrameButAngerCountsAndHurts) {
    ZMObjectBase* boss = Boss(obj::objBossPurple, 200, 100);
    Touching(boss, false);
    Run(25);
    EXPECT_NEAR(Number(boss, "tImg"), 2.5, 1e-9);
    std::vector<CallSpy::Args> overlay;
    for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite", boss))
        if (a.at(0).real() == spr::spr_608) overlay.push_back(a);
    ASSERT_EQ(overlay.size(), 25u);
    EXPECT_EQ(overlay.back().at(1).real(), 2);  // the whole frames of the counter
    EXPECT_EQ(overlay.back().at(2).real(), Get(boss, "x"));
    Touching(boss);
    Run(1);
    Freeze(true);
    m_spy->Clear();
    Run(59);
    EXPECT_NEAR(Number(boss, "tImg"), 2.6, 1e-9);
    EXPECT_EQ(Number(boss, "iAngry"), 1);
    EXPECT_EQ(Rolls(boss), 59u);
    EXPECT_GT(m_spy->Count("scr_hpup"), 0u);
    Freeze(false);
}

TEST_F(PurpleObjectTest, APoseStartsAtTheIdleCyclesEndAndGivesWayToTheIdleSpriteAtItsOwn) {
    struct Case {
        double sprite, next;
        double sprite_after, next_after;
    };
    const Case cases[] = {
        {spr::spr_1578, spr::spr_505, spr::spr_505, 0},      // the pose asked for starts
        {spr::spr_505, spr::spr_1515, spr::spr_1578, spr::spr_1515},  // a pose ends; the next one waits
        {spr::spr_1578, spr::spr_1578, spr::spr_1578, spr::spr_1578},  // the idle sprite as a pose is ignored
        {spr::spr_1578, 0, spr::spr_1578, 0},                // nothing asked for
    };
    ZMObjectBase* boss = Boss(obj::objBossPurple, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        SetInstanceValue(boss, "sprite", c.sprite);
        SetInstanceValue(boss, "spriteNext", c.next);
        Set(boss, "sprite_index", c.sprite);
        Event_Perform(boss, boss, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        EXPECT_EQ(Number(boss, "sprite"), c.sprite_after);
        EXPECT_EQ(Get(boss, "sprite_index"), c.sprite_after);
        EXPECT_EQ(Number(boss, "spriteNext"), c.next_after);
    }
}

TEST_F(PurpleObjectTest, LandingHomeItLightsOnePillarBelowItselfUnlessOneStands) {
    ZMObjectBase* boss = Boss(obj::objBossPurple, 200, 100);
    Set(boss, "depth", 30);
    SetInstanceValue(boss, "yy", 100);
    Run(1);  // outside the landing phase: armed
    EXPECT_EQ(Number(boss, "canFlame"), 1);
    auto pillars = [this]() {
        std::vector<CallSpy::Args> made;
        for (const CallSpy::Args& a : m_spy->Calls("instance_create_depth"))
            if (a.at(3).real() == obj::objAttackPillar2) made.push_back(a);
        return made;
    };
    // Above home in the landing phase: nothing yet.
    SetInstanceValue(boss, "phase", 8);
    Set(boss, "y", 99);
    m_spy->Clear();
    Run(1);
    EXPECT_TRUE(pillars().empty());
    // At home: one pillar at (x, yy + 128), just behind the boss; then no more.
    Set(boss, "y", 100);
    Run(3);
    ASSERT_EQ(pillars().size(), 1u);
    EXPECT_EQ(pillars()[0].at(0).real(), 200);
    EXPECT_EQ(pillars()[0].at(1).real(), 228);
    EXPECT_EQ(pillars()[0].at(2).real(), 40);
    EXPECT_EQ(Number(boss, "canFlame"), 0);
    // Leaving the phase arms it again; a pillar still standing holds it back.
    SetInstanceValue(boss, "phase", 9);
    Run(1);
    EXPECT_EQ(Number(boss, "canFlame"), 1);
    SetInstanceValue(boss, "phase", 8);
    m_spy->Clear();
    if (Live(obj::objAttackPillar2) == 0) Make(obj::objAttackPillar2, 20, 20);
    Run(1);
    EXPECT_TRUE(pillars().empty());
    EXPECT_EQ(Number(boss, "canFlame"), 1);
}

TEST_F(PurpleObjectTest, ABallRidesOnTheBossAndPlaysItsFramesForwardsAndBackMirroredAtTheFarEnd) {
    ZMObjectBase* boss = Boss(obj::objBossPurple, 200, 100);
    const std::vector<ZMObjectBase*> balls = Balls();
    ASSERT_EQ(balls.size(), 4u);
    ZMObjectBase* ball = balls[0];
    ASSERT_EQ(Get(ball, "image_number"), 4);
    struct Frame {
        double index, xscale;
    };
    const Frame expected[] = {{0, 1},  {1, 1},  {1, 1},  {2, 1},  {2, 1}, {3, 1}, {3, -1}, {2, -1},
                              {2, -1}, {1, -1}, {1, -1}, {0, -1}, {0, -1}, {1, -1}, {1, -1}, {2, -1}};
    Set(boss, "x", 240);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        Run(1);
        EXPECT_EQ(Get(ball, "image_index"), expected[i].index);
        EXPECT_EQ(Get(ball, "image_xscale"), expected[i].xscale);
        EXPECT_EQ(Get(ball, "x"), 240);
        EXPECT_EQ(Get(ball, "y"), 100);
    }
    // A full turn in 360 frames, the other way round for the balls given -1.
    Run(360 - 16);
    auto turned = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
    EXPECT_NEAR(turned(Get(balls[0], "image_angle")), 0, 1e-6);
    EXPECT_NEAR(turned(Get(balls[2], "image_angle")), 180, 1e-6);
    // A single-frame ball turns round on every other frame.
    ZMObjectBase* single = balls[1];
    Set(single, "sprite_index", spr::spr_block);
    Set(single, "image_index", 0);
    SetInstanceValue(single, "iImag", 0);
    SetInstanceValue(single, "iDir", 0);
    std::vector<double> scales;
    for (int i = 0; i < 4; ++i) {
        Run(1);
        scales.push_back(Get(single, "image_xscale"));
    }
    EXPECT_EQ(scales[0], scales[1]);
    EXPECT_EQ(scales[2], scales[3]);
    EXPECT_EQ(scales[2], -scales[0]);
}

TEST_F(PurpleObjectTest, StoppedABallOnlyFollowsAndWithoutTheBossItGoesInTheThirdStep) {
    ZMObjectBase* boss = Boss(obj::objBossPurple, 200, 100);
    ZMObjectBase* ball = Balls()[0];
    Run(3);
    const double angle = Get(ball, "image_angle");
    const double index = Get(ball, "image_index");
    Freeze(true);
    Set(boss, "y", 80);
    Run(5);
    EXPECT_EQ(Get(ball, "image_angle"), angle);
    EXPECT_EQ(Get(ball, "image_index"), index);
    EXPECT_EQ(Get(ball, "y"), 80);
    Freeze(false);
    // The boss gone: two frames of grace; a boss back within them resets the count.
    Kill(obj::objBossPurple);
    Run(2);
    ASSERT_EQ(Balls().size(), 4u);
    EXPECT_EQ(Number(ball, "iTilt"), 2);
    ZMObjectBase* again = Boss(obj::objBossPurple, 300, 90);
    EXPECT_EQ(Balls().size(), 4u);  // the new boss finds the balls
    Run(1);
    EXPECT_EQ(Number(ball, "iTilt"), 0);
    EXPECT_EQ(Get(ball, "x"), Get(again, "x"));
    Kill(obj::objBossPurple);
    Run(2);
    EXPECT_EQ(Balls().size(), 4u);
    Run(1);
    EXPECT_TRUE(Balls().empty());
}

}  // namespace
