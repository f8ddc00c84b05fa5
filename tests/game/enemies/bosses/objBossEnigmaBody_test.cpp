// The Enigma boss's body and spikes: the body makes its blades beside it,
// shows its overlay above 90 % health, dies into a sinking wreck once its
// head has been gone past the room's ninth second, and goes when the boss is
// beaten; a spike speeds up to about 4 px a frame, drains psi while it
// touches the player, and goes 64 px beyond the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

using Rows = std::vector<std::vector<double>>;

class EnigmaBodyTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
    }
    // The spy; with `held` the common step and draw do nothing, so that only
    // the body's own Draw work runs.
    void Watch(bool held = true) {
        m_spy.reset();
        Spy({"scr_create_depth", "scr_enemy_step", "scr_enemy_draw", "draw_sprite"});
        if (!held) return;
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_enemy_draw", [](const CallSpy::Args&) { return CValue(); });
    }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    // The frames of the overlay drawn since the spy began.
    std::vector<double> Overlays() const {
        std::vector<double> frames;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite"))
            if (a.at(0).real() == spr::spr_1313) frames.push_back(a.at(1).real());
        return frames;
    }
};

TEST_F(EnigmaBodyTest, CreateMakesABladeAtEachSideBehindTheBody) {
    ZMObjectBase* body = Fresh(obj::objBossEnigmaBody, 300, 200);
    ASSERT_NE(body, nullptr);
    const double depth = Get(body, "depth");
    Rows made;
    for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
        if (a.at(3).real() == obj::o_stage_spikes)
            made.push_back({a.at(0).real(), a.at(1).real(), a.at(2).real(), a.at(3).real()});
    EXPECT_EQ(made, (Rows{{172, 220, depth + 100, obj::o_stage_spikes}, {428, 220, depth + 100, obj::o_stage_spikes}}));
    EXPECT_TRUE(Exists(Number(body, "mySwingL")));
    EXPECT_TRUE(Exists(Number(body, "mySwingR")));
    EXPECT_NE(Number(body, "mySwingL"), Number(body, "mySwingR"));
    EXPECT_EQ(Number(body, "kitype"), 59);
}

TEST_F(EnigmaBodyTest, TheOverlayShowsAboveNinetyPercentWithItsHitFrame) {
    struct Case {
        double share, hit;
        std::vector<double> frames;
    };
    const Case cases[] = {
        {1, 0, {0}}, {0.95, 0.8, {0}}, {0.95, 0.81, {1}}, {0.9, 0, {}}, {0.5, 1, {}},
    };
    ZMObjectBase* body = Boss(obj::objBossEnigmaBody, 300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " " << c.hit);
        SetInstanceValue(body, "hp", Number(body, "hpmax") * c.share);
        SetInstanceValue(body, "hit", c.hit);
        m_spy->Clear();
        DrawOnce(body);
        EXPECT_EQ(Overlays(), c.frames);
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite"))
            if (a.at(0).real() == spr::spr_1313) {
                EXPECT_EQ((std::vector<double>{a.at(2).real(), a.at(3).real()}),
                          (std::vector<double>{300, 200}));
            }
    }
    EXPECT_EQ(m_spy->Count("scr_enemy_step"), 1u);  // the common step and draw come first
}

TEST_F(EnigmaBodyTest, WithoutItsHeadPastTheNinthSecondItsHitPointsGoEveryDraw) {
    struct Case {
        double time;
        bool head, dies;
    };
    for (const Case& c : {Case{9, false, false}, Case{10, true, false}, Case{9.5, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.time << c.head);
        SetGlobal("time_room", c.time);
        if (c.head) Boss(obj::objBossEnigma, 600, 100);
        ZMObjectBase* body = Boss(obj::objBossEnigmaBody, 300, 200);
        const double hp = Number(body, "hp");
        SetInstanceValue(body, "iSink", 0);  // (its row already makes it a sinker)
        DrawOnce(body);
        EXPECT_EQ(Number(body, "hp"), c.dies ? 0 : hp);
        EXPECT_EQ(Number(body, "iSink"), c.dies ? 1 : 0);
        if (c.dies) {
            SetInstanceValue(body, "hp", 10);
            DrawOnce(body);
            EXPECT_EQ(Number(body, "hp"), 0);
        }
        for (int32_t o : {obj::objBossEnigma, obj::objBossEnigmaBody, obj::objBossEnigmaShield, obj::o_stage_spikes})
            Kill(o);
    }
}

// Its row of the enemy set-up skips the wreck (it sinks only by its flag):
// the body dies with its death effects and leaves none.
TEST_F(EnigmaBodyTest, AHeadlessBodyDiesThroughTheCommonStep) {
    SetGlobal("time_room", 12);
    Watch(false);
    ZMObjectBase* body = Boss(obj::objBossEnigmaBody, 300, 100);
    ASSERT_EQ(Number(body, "downanimSkip"), 1);
    const double id = Id(body);
    int frames = 0;
    while (frames < 10 && Exists(id)) {
        Run(1);
        ++frames;
    }
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(frames, 2);  // zeroed in the first Draw, dead in the second's common step
    EXPECT_EQ(LiveOne(obj::o_enemy_down), nullptr);
    EXPECT_GT(Created(obj::o_fx_explosion), 0);
}

TEST_F(EnigmaBodyTest, ABodyOfABeatenBossGoesInItsFirstDraw) {
    ZMObjectBase* body = Boss(obj::objBossEnigmaBody, 300, 200);
    const double id = Id(body);
    DrawOnce(body);
    ASSERT_TRUE(Exists(id));
    SetItem("stage_boss", 19, 1);
    DrawOnce(body);
    EXPECT_FALSE(Exists(id));
}

class EnigmaSpikeTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_sfx", "scr_hpmod", "draw_sprite_ext", "scr_debug_message"});
    }
    static ZMObjectBase* Spike(double x, double y, double xscale = 1) {
        ZMObjectBase* spike = Fresh(obj::objAttackSpike, x, y);
        Set(spike, "image_xscale", xscale);
        return spike;
    }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
};

// The speed compares with the script tolerance: after 80 frames it is 4 less
// a rounding error, which counts as 4, and it speeds up no further.
TEST_F(EnigmaSpikeTest, ItSpeedsUpByAFrameTwentiethFor80FramesWithItsSoundEachFrame) {
    ZMObjectBase* spike = Spike(100, 100);
    EXPECT_EQ(Number(spike, "mSpeed"), 0);
    EXPECT_EQ(Number(spike, "waterFx"), 0);
    int frames = 0;
    double last = -1;
    while (Number(spike, "mSpeed") != last && frames < 200) {
        last = Number(spike, "mSpeed");
        DrawOnce(spike);
        ++frames;
    }
    EXPECT_EQ(frames, 81);  // 80 that speed it up, one that does not
    EXPECT_NEAR(Number(spike, "mSpeed"), 4, 1e-9);
    EXPECT_FLOAT_EQ(Get(spike, "hspeed"), Number(spike, "mSpeed"));  // a built-in of single precision
    EXPECT_EQ(Get(spike, "image_speed"), 1);
    DrawOnce(spike, 5);
    EXPECT_NEAR(Number(spike, "mSpeed"), 4, 1e-9);
    EXPECT_EQ(CountSound(*m_spy, 107), 86);
}

TEST_F(EnigmaSpikeTest, AMirroredSpikeSlidesLeftWithItsSplashMirroredOnItsLeft) {
    ZMObjectBase* spike = Spike(200, 150, -1);
    DrawOnce(spike, 2);
    EXPECT_FLOAT_EQ(Get(spike, "hspeed"), -0.1);
    const CallSpy::Args splash = m_spy->Calls("draw_sprite_ext").back();
    EXPECT_EQ(splash, (CallSpy::Args{spr::spr_65, 0, 184, 150, -1, 1, 0, 16777215, 1}));
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext").front().at(2).real(), 184);
    DrawOnce(Spike(200, 150, 1));
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext").back().at(2).real(), 216);
}

TEST_F(EnigmaSpikeTest, FrozenItHoldsStillAndGoesOnAtTheSpeedItHad) {
    ZMObjectBase* spike = Spike(100, 100);
    DrawOnce(spike, 20);
    const double speed = Number(spike, "mSpeed");
    SetGlobal("stop", 1);
    m_spy->Clear();
    DrawOnce(spike, 30);
    EXPECT_EQ(Get(spike, "hspeed"), 0);
    EXPECT_EQ(Get(spike, "image_speed"), 0);
    EXPECT_EQ(Number(spike, "mSpeed"), speed);
    EXPECT_EQ(CountSound(*m_spy, 107), 0);
    SetGlobal("stop", 0);
    DrawOnce(spike);
    EXPECT_FLOAT_EQ(Get(spike, "hspeed"), speed + 0.05);
}

TEST_F(EnigmaSpikeTest, TouchingThePlayerDrainsPsiByTheDifficultyNeverBelowZero) {
    struct Case {
        double hardmode, hardcore, psi, left;
    };
    const Case cases[] = {{0, 0, 100, 97}, {1, 0, 100, 96}, {1, 1, 100, 95}, {1, 1, 4, 0}, {1, 1, 5, 0}, {0, 0, 3.5, 0.5}};
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    const double hp = GlobalValue("player_hp").real();
    ZMObjectBase* spike = Spike(Get(player, "x"), Get(player, "y") - 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hardmode << c.hardcore << " " << c.psi);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        SetGlobal("player_psi", c.psi);
        m_spy->Clear();
        Set(spike, "x", Get(player, "x"));
        DrawOnce(spike);
        EXPECT_DOUBLE_EQ(GlobalValue("player_psi").real(), c.left);
        EXPECT_EQ(m_spy->Calls("scr_hpmod"), (std::vector<CallSpy::Args>{{-1}}));
    }
    EXPECT_EQ(GlobalValue("player_hp").real(), hp);  // psi only, no health
    // Away from the player nothing drains.
    SetGlobal("player_psi", 50);
    Set(spike, "x", Get(player, "x") + 100);
    DrawOnce(spike);
    EXPECT_EQ(GlobalValue("player_psi").real(), 50);
}

TEST_F(EnigmaSpikeTest, ItGoesOnceMoreThan64PixelsBeyondEitherSideOfTheRoom) {
    DebugLog_Set(true);
    const double width = Get(Spike(0, 0), "room_width");
    Kill(obj::objAttackSpike);
    struct Case {
        double x;
        bool gone;
    };
    for (const Case& c : {Case{width + 64, false}, Case{width + 64.5, true}, Case{-64, false}, Case{-65, true}}) {
        SCOPED_TRACE(c.x);
        SetGlobal("stop", 1);  // held where it is put
        ZMObjectBase* spike = Spike(c.x, 40);
        const double id = Id(spike);
        m_spy->Clear();
        DrawOnce(spike);
        EXPECT_EQ(!Exists(id), c.gone);
        if (c.gone) {
            EXPECT_TRUE(Logged("ENIGMA SPIKE DESTROYED -> X: " + std::string(CallBuiltin("string", {c.x}).text())));
        }
        Kill(obj::objAttackSpike);
    }
}

}  // namespace
