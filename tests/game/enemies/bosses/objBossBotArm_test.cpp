// The bot boss's arms: hanging at their side of the bot for their own wait,
// then rising, falling ever faster and drifting towards the player, exploding
// on a block or the player, going below the view, and only drawn while the
// game is stopped. And the big bot, whose Draw advances its frame counter and
// runs the common step and draw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class BotArmTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
        PlayerPoint(-2000, 100);  // far away: the bot stays in its first phase
    }
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"instance_create_depth", "scr_sfx", "scr_fx_screenshake", "draw_self", "scr_enemy_step",
             "scr_enemy_draw"});
    }
    static ZMObjectBase* Arm(double x, double y, double side) {
        ZMObjectBase* arm = Fresh(obj::objBossBotArm, x, y);
        SetInstanceValue(arm, "armSide", side);
        return arm;
    }
    // An arm whose wait is over, at (x, y).
    static ZMObjectBase* Falling(double x, double y) {
        ZMObjectBase* arm = Fresh(obj::objBossBotArm, x, y);
        SetInstanceValue(arm, "iiWait", 0);
        return arm;
    }
    static void DrawOnce(ZMObjectBase* i) { Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    std::vector<CallSpy::Args> Made(int32_t object) const {
        std::vector<CallSpy::Args> made;
        for (const CallSpy::Args& a : m_spy->Calls("instance_create_depth"))
            if (a.at(3).real() == object) made.push_back(a);
        return made;
    }
};

TEST_F(BotArmTest, ArmsHangAtTheirSideOfTheBotForTheirOwnWait) {
    ZMObjectBase* bot = Boss(obj::objBossBot, 150, 60);
    struct Case {
        double side;  // negative: keep the arm's own
        double dx;
    };
    std::vector<double> waits;
    for (const Case& c : {Case{-18, -18}, Case{18, 18}, Case{-1000, 16}}) {
        SCOPED_TRACE(c.dx);
        ZMObjectBase* arm = c.side > -1000 ? Arm(20, 20, c.side) : Fresh(obj::objBossBotArm, 20, 20);
        const double wait = Number(arm, "iiWait");
        EXPECT_GE(wait, 70);
        EXPECT_LE(wait, 120);
        waits.push_back(wait);
        EXPECT_EQ(Number(arm, "iiSpeed"), -3);
        EXPECT_EQ(Number(arm, "hp"), 5);
        EXPECT_EQ(Number(arm, "xx"), 20);
        DrawOnce(arm);
        EXPECT_EQ(Get(arm, "x"), 150 + c.dx);
        EXPECT_EQ(Get(arm, "y"), 60);
        EXPECT_EQ(Number(arm, "iiWait"), wait - 1);
    }
    EXPECT_FALSE(waits[0] == waits[1] && waits[1] == waits[2]);
    // The bot gone, an arm keeps its last place and still counts down.
    ZMObjectBase* arm = Arm(20, 20, 18);
    DrawOnce(arm);
    CallBuiltin("instance_destroy", {Get(bot, "id")});
    const double wait = Number(arm, "iiWait");
    DrawOnce(arm);
    EXPECT_EQ(Get(arm, "x"), 168);
    EXPECT_EQ(Number(arm, "iiWait"), wait - 1);
    // The wait over, it falls on the next frame.
    SetInstanceValue(arm, "iiWait", 1);
    DrawOnce(arm);
    EXPECT_EQ(Get(arm, "y"), 60);
    DrawOnce(arm);
    EXPECT_NEAR(Get(arm, "y"), 60 - 2.9, 1e-4);  // positions are single precision
}

TEST_F(BotArmTest, AFallingArmRisesThenFallsFasterUpToFiveAndDriftsHalfAPixelTowardsThePlayer) {
    ZMObjectBase* arm = Falling(100, -100);
    PlayerPoint(300, 100);
    std::vector<double> ys{-100};
    for (int i = 0; i < 100; ++i) {
        DrawOnce(arm);
        ys.push_back(Get(arm, "y"));
    }
    EXPECT_NEAR(Get(arm, "x"), 150, 1e-9);  // 0.5 a frame towards the player
    // It climbs for 29 frames, turns at its 30th and reaches 5 px a frame at its 80th.
    EXPECT_LT(ys[29], ys[28]);
    EXPECT_NEAR(ys[30], ys[29], 1e-9);
    EXPECT_GT(ys[31], ys[30]);
    EXPECT_NEAR(Number(arm, "iiSpeed"), 5, 1e-6);
    EXPECT_NEAR(ys[100] - ys[99], 5, 1e-6);
    EXPECT_NEAR(ys[80] - ys[79], 5, 1e-6);
    EXPECT_LT(ys[79] - ys[78], 5 - 1e-6);
    // The player at its x, or within half a pixel to its right: the two
    // corrections cancel; within half a pixel to its left it steps past.
    struct Case {
        double dx, x;
    };
    for (const Case& c : {Case{0, 200}, Case{0.25, 200}, Case{-0.25, 199.5}, Case{-3, 199.5}}) {
        SCOPED_TRACE(c.dx);
        ZMObjectBase* still = Falling(200, 20);
        PlayerPoint(200 + c.dx, -500);
        DrawOnce(still);
        EXPECT_EQ(Get(still, "x"), c.x);
    }
}

TEST_F(BotArmTest, ItExplodesOnABlockOrThePlayerAndShakesOnlyANearPlayer) {
    struct Case {
        bool block;         // a block at the arm, else the player there
        double playerBelow; // the published player's height below the arm's box
        bool shake;
    };
    for (const Case& c : {Case{true, 40, true}, Case{true, 100, false}, Case{false, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.block << " " << c.playerBelow);
        Watch();
        ZMObjectBase* player = c.block ? nullptr : ThePlayer(200, kStand);
        ZMObjectBase* arm = Falling(200, 100);
        SetInstanceValue(arm, "iiSpeed", 0);
        m_spy->Clear();
        if (c.block) {
            Make(obj::obj_184, 192, 104);
            // The arm's box ends 12 px below its y, after this frame's 0.1 px.
            PlayerPoint(200, 100.1 + 12 + c.playerBelow);
        } else {
            Set(arm, "x", Get(player, "x"));
            Set(arm, "y", Get(player, "y") - 24);
            PlayerPoint(Get(player, "x"), Get(player, "y"));
        }
        const double x = Get(arm, "x");
        const double y = Get(arm, "y") + 0.1;
        const double id = Get(arm, "id");
        DrawOnce(arm);
        EXPECT_FALSE(Exists(id));
        const int32_t effects[] = {obj::o_fx_explosion, obj::o_fx_explosion_dmg_quiet, obj::obj_749};
        const double below[] = {0, 16, 8};
        for (int i = 0; i < 3; ++i) {
            const std::vector<CallSpy::Args> made = Made(effects[i]);
            ASSERT_EQ(made.size(), 1u) << effects[i];
            EXPECT_NEAR(made[0].at(0).real(), x, 1e-4);
            EXPECT_NEAR(made[0].at(1).real(), y + below[i], 1e-4);
            EXPECT_EQ(made[0].at(2).real(), 200);
        }
        EXPECT_EQ(CountSound(*m_spy, 69), 1);
        EXPECT_EQ(m_spy->Count("scr_fx_screenshake"), c.shake ? 1u : 0u);
        // Drawn in the frame it goes.
        EXPECT_EQ(m_spy->CountBy("draw_self", arm), 1u);
        Kill(obj::obj_184);
        Row(0, 384, kFloor);
    }
}

TEST_F(BotArmTest, AMissedArmGoesBelowTheViewAndAStoppedOneOnlyDraws) {
    ZMObjectBase* arm = Falling(300, 213);
    SetInstanceValue(arm, "iiSpeed", 5);
    const double id = Get(arm, "id");
    DrawOnce(arm);
    EXPECT_GT(Get(arm, "y"), 216);
    EXPECT_FALSE(Exists(id));
    EXPECT_TRUE(Made(obj::o_fx_explosion).empty());
    EXPECT_EQ(CountSound(*m_spy, 69), 0);
    // Stopped: no wait, no fall, no animation; drawn all the same.
    ZMObjectBase* hanging = Arm(20, 20, 18);
    ZMObjectBase* falling = Falling(60, 40);
    const double wait = Number(hanging, "iiWait");
    SetGlobal("stop", 1);
    m_spy->Clear();
    for (int i = 0; i < 5; ++i) {
        DrawOnce(hanging);
        DrawOnce(falling);
    }
    EXPECT_EQ(Get(falling, "y"), 40);
    EXPECT_EQ(Number(falling, "iiSpeed"), -3);
    EXPECT_EQ(Number(hanging, "iiWait"), wait);
    EXPECT_EQ(Get(falling, "image_speed"), 0);
    EXPECT_EQ(m_spy->CountBy("draw_self", falling), 5u);
    SetGlobal("stop", 0);
    DrawOnce(falling);
    EXPECT_EQ(Get(falling, "image_speed"), 1);
}

TEST_F(BotArmTest, TheBigBotAdvancesItsCounterOncePerDrawAlsoWhileStopped) {
    ZMObjectBase* bot = Boss(obj::objBossBigbot, 150, 60);
    EXPECT_EQ(Number(bot, "yyy"), 60);
    EXPECT_EQ(Number(bot, "destrox"), 1);
    EXPECT_EQ(Number(bot, "iim"), 0);
    EXPECT_EQ(Number(bot, "iamboss"), 20);
    EXPECT_EQ(Number(bot, "kitype"), 54);
    m_spy->Clear();
    Run(10);
    EXPECT_NEAR(Number(bot, "iim"), 2, 1e-9);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", bot), 10u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", bot), 10u);
    SetGlobal("stoptime", 10000);  // the controller keeps the game stopped while it lasts
    SetGlobal("stop", 1);
    Run(5);
    EXPECT_EQ(GlobalValue("stop").real(), 1);
    EXPECT_NEAR(Number(bot, "iim"), 3, 1e-9);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", bot), 15u);
    SetGlobal("stoptime", 0);
}

}  // namespace
