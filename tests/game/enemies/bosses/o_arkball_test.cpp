// The ark balls: created aimed at the player with a purple light, they home
// at speed 1 from their first Draw, lose hit points to player shots and the
// boss gun's shot (one a frame), and burst on the player, on terrain ahead,
// on a screen clear, after 240 frames, and in the ark boss's stage without
// the boss. Stopped, they are only drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// Performs a ball's Draw event by hand, since homing, hits, the countdown and the bursts all
// happen there, and uses whole frames through Run only where movement matters. The usual path is
// to make a ball with Ball, set up one cause, clear the spy, draw once and compare the recorded
// calls. Balls aim 14 px above the point given to PlayerPoint, so a test steers them by moving
// that point.
class ArkBallTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerPoint(300, 114);  // aimed at (300, 100)
        Watch();
    }
    void Watch() {
        m_spy.reset();
        Spy({"scr_sfx", "scr_create_depth", "scr_light_create", "scr_light_step", "scr_light_destroy", "scr_hpup"});
        // The answer belongs to the spy object, so it has to be given again whenever the spy is
        // renewed. It returns an empty value for the player's damage.
        m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    }
    static ZMObjectBase* Ball(double x = 100, double y = 100) { return Fresh(obj::o_arkball, x, y); }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    // Whether the ball burst: gone, with its burst effect and its light released.
    void ExpectBurst(double id, double x, double y) const {
        EXPECT_FALSE(Exists(id));
        EXPECT_EQ(FirstCreated(obj::o_attack_circle), (CallSpy::Args{x, y, -400, obj::o_attack_circle}));
        EXPECT_GE(m_spy->Count("scr_light_destroy"), 1u);
    }
};

TEST_F(ArkBallTest, CreateAimsAtThePlayerWithALightAndItsHitPointsByDifficulty) {
    struct Case {
        double hardmode, speed, hp;
    };
    // Hit points are 5 + 2 * hardmode, so 5, 7 and 9; the speed goes from 1 to 2 at the first
    // level and stays there.
    for (const Case& c : {Case{0, 1, 5}, Case{1, 2, 7}, Case{2, 2, 9}}) {
        SCOPED_TRACE(c.hardmode);
        SetGlobal("hardmode", c.hardmode);
        // The sound count and the complete list of lights below must hold this ball's calls alone.
        m_spy->Clear();
        ZMObjectBase* ball = Ball(100, 100);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(Get(ball, "speed"), c.speed);
        // Ball at (100, 100) and aim point at (300, 100): straight to the right, which is
        // direction 0.
        EXPECT_NEAR(Get(ball, "direction"), 0, 1e-9);
        EXPECT_EQ(Number(ball, "hp"), c.hp);
        EXPECT_EQ(Number(ball, "timeout"), 240);
        EXPECT_EQ(Number(ball, "spawn"), 0);
        EXPECT_EQ(CountSound(*m_spy, 48), 1);
        EXPECT_EQ(m_spy->Calls("scr_light_create"), (std::vector<CallSpy::Args>{{spr::spr_167, 100, 100, 1, 0x800080}}));
        EXPECT_EQ(Created(obj::obj_751), 0);
        Kill(obj::o_arkball);
    }
}

TEST_F(ArkBallTest, FromItsFirstDrawEveryBallHomesAtSpeedOne) {
    // Gives a Create speed of 2; at hardmode 0 it would already be 1 and the change in the first
    // Draw could not be seen.
    SetGlobal("hardmode", 1);
    ZMObjectBase* ball = Ball(100, 100);
    ASSERT_EQ(Get(ball, "speed"), 2);
    PlayerPoint(100, 314);  // straight below
    DrawOnce(ball);
    EXPECT_EQ(Get(ball, "speed"), 1);
    // Directions run counter-clockwise, so 270 is down, while y grows downward and makes vspeed
    // positive.
    EXPECT_NEAR(Get(ball, "direction"), 270, 1e-9);
    EXPECT_NEAR(Get(ball, "vspeed"), 1, 1e-9);
    EXPECT_EQ(Number(ball, "timeout"), 239);
    EXPECT_EQ(m_spy->CountBy("scr_light_step", ball), 1u);
}

TEST_F(ArkBallTest, ItBurstsOnThePlayerEvenWhenTheDamageIsBlocked) {
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    const double x = Get(player, "x");
    const double y = Get(player, "y") - 8;
    // Puts the aim point exactly on the ball, 14 px above the player's point.
    PlayerPoint(x, y + 14);
    ZMObjectBase* ball = Ball(x, y);
    const double id = Id(ball);
    m_spy->Clear();
    DrawOnce(ball);
    EXPECT_EQ(m_spy->Calls("scr_hpup"), (std::vector<CallSpy::Args>{{-5}}));
    ExpectBurst(id, x, y);
}

TEST_F(ArkBallTest, ItBurstsOnTerrainAScreenClearItsTimeoutOrItsLastHitPoint) {
    struct Case {
        const char* name;
        double x, y;
        int draws;  // Draws before the one that bursts it
    };
    // The position and number of Draws before the burst; the loop adds what else a case needs. A
    // timeout of 240 stands at 1 after 239 Draws, so the next one ends it.
    const Case cases[] = {
        {"terrain", 100, 170, 0},
        {"screen clear", 100, 100, 0},
        {"timeout", 100, 100, 239},
        {"last hit point", 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPoint(c.x, 400);  // straight down, towards the floor
        ZMObjectBase* ball = Ball(c.x, c.y);
        const std::string name = c.name;
        if (name == "screen clear") SetGlobal("screenBomb", 1);
        // Replaces the aim at the floor, so the ball is not steered into terrain while its 240
        // frames run out.
        if (name == "timeout") PlayerPoint(c.x, c.y + 14);  // hovering on the aim point
        if (name == "last hit point") {
            SetInstanceValue(ball, "hp", 1);
            Make(obj::obj_183, c.x - 4, c.y - 4);
        }
        DrawOnce(ball, c.draws);
        const double id = Id(ball);
        // Proves that the ball did not burst early, in the Draws that only lead up to the event.
        ASSERT_TRUE(Exists(id));
        const double x = Get(ball, "x");
        const double y = Get(ball, "y");
        m_spy->Clear();
        DrawOnce(ball);
        ExpectBurst(id, x, y);
        // The screen clear and the shot would otherwise burst or hurt the next case's ball.
        SetGlobal("screenBomb", 0);
        Kill(obj::obj_183);
    }
}

TEST_F(ArkBallTest, AGunShotAndAPlayerShotInOneFrameCostOneHitPoint) {
    struct Case {
        bool gun, shot;
        double hp;
    };
    // Both together leave 4 and not 3: the hit is counted per frame, not per shot. The last case,
    // without a shot, shows that the Draw itself costs nothing.
    for (const Case& c : {Case{true, false, 4}, Case{false, true, 4}, Case{true, true, 4}, Case{false, false, 5}}) {
        SCOPED_TRACE(testing::Message() << c.gun << c.shot);
        ZMObjectBase* ball = Ball(100, 100);
        if (c.gun) Make(obj::obj_44, 96, 96);
        if (c.shot) Make(obj::obj_183, 96, 96);
        DrawOnce(ball);
        EXPECT_EQ(Number(ball, "hp"), c.hp);
        EXPECT_EQ(Number(ball, "hit") > 0, c.hp < 5);
        Kill(obj::o_arkball);
        Kill(obj::obj_44);
        Kill(obj::obj_183);
    }
}

TEST_F(ArkBallTest, InTheArkStageItBurstsOnceNoArkBossIsLeft) {
    Enter(rm::rm_stage_sky);
    // A fresh spy after the room change, so calls made while entering are not among those checked.
    Watch();
    PlayerPoint(300, 114);
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 500, 100);
    ASSERT_NE(boss, nullptr);
    ZMObjectBase* ball = Ball(100, 100);
    const double id = Id(ball);
    // With the boss alive the ball lasts five Draws in this room, so the burst below is due to the
    // boss being gone.
    DrawOnce(ball, 5);
    ASSERT_TRUE(Exists(id));
    Kill(obj::o_enemy_arkboss);
    const double x = Get(ball, "x");
    const double y = Get(ball, "y");
    m_spy->Clear();
    DrawOnce(ball);
    ExpectBurst(id, x, y);
    EXPECT_EQ(FirstCreated(obj::obj_751), (CallSpy::Args{x, y, -400, obj::obj_751}));
}

TEST_F(ArkBallTest, InTheEmperorsRoomItStartsFastWithABurst) {
    Enter(rm::rm_stage_emperor);
    Watch();
    ZMObjectBase* ball = Ball(100, 100);
    // Hardmode is not raised here, so the speed of 2 and the obj_751 come from the room; elsewhere
    // such a ball starts at 1 without it.
    EXPECT_EQ(Get(ball, "speed"), 2);
    EXPECT_EQ(FirstCreated(obj::obj_751), (CallSpy::Args{100, 100, -400, obj::obj_751}));
}

TEST_F(ArkBallTest, StoppedItIsDrawnWithItsLightButNeitherMovesNorCountsNorTakesHits) {
    ZMObjectBase* ball = Ball(100, 100);
    // Overlaps the ball all the time, so hit points still at 5 mean that hits are ignored and not
    // merely absent.
    Make(obj::obj_183, 96, 96);
    SetGlobal("stop", 1);
    SetGlobal("stoptime", 1000000);  // the controller keeps the world stopped
    Run(1);  // the step before its first Draw still moves it at its Create speed
    const double x = Get(ball, "x");
    const double y = Get(ball, "y");
    m_spy->Clear();
    Run(20);
    EXPECT_EQ(Get(ball, "x"), x);
    EXPECT_EQ(Get(ball, "y"), y);
    EXPECT_EQ(Number(ball, "timeout"), 240);
    EXPECT_EQ(Number(ball, "hp"), 5);
    // One light update for each of the 20 frames, which shows that Draw still runs while the
    // countdown and the hits rest.
    EXPECT_EQ(m_spy->CountBy("scr_light_step", ball), 20u);
}

TEST_F(ArkBallTest, ItsAnimationEndTurnsTheOpeningSpriteIntoTheLoopAndItsDestroyReleasesTheLight) {
    ZMObjectBase* ball = Ball();
    // Only the opening sprite is replaced. The loop sprite and an unrelated one come through their
    // own animation end unchanged.
    for (int32_t sprite : {spr::spr_1400, spr::spr_1316, spr::spr_1010}) {
        Set(ball, "sprite_index", sprite);
        Event_Perform(ball, ball, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        EXPECT_EQ(Get(ball, "sprite_index"), sprite == spr::spr_1400 ? spr::spr_1316 : sprite);
    }
    // Read while the ball exists; the destroy call must be given this same light.
    const double light = Number(ball, "mylight");
    m_spy->Clear();
    Kill(obj::o_arkball);
    EXPECT_EQ(m_spy->Calls("scr_light_destroy"), (std::vector<CallSpy::Args>{{light}}));
}

}  // namespace
