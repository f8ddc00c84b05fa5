// The tank boss's body: a freeze that costs a hit point per running step on
// top of its movement's own loss, the light frame pulsing with the game's
// blink, the overlay cycling through its nine frames (held while stopped),
// and a tank beaten before that hands out its rewards three times and runs
// its Destroy once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class TankBossTest : public BossTest {
protected:
    static constexpr double kGround = 150, kRoof = 60;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("player_exists", 1);
        SetGlobal("blink2", 0);
        PlayerPoint(-500, kGround);
    }
    // A tank between its markers, its head and tracks away.
    ZMObjectBase* Tank() {
        Marker(obj::o_anker_dirleft, 100, kGround);
        Marker(obj::o_anker_dirright, 300, kRoof);
        return Boss(obj::o_enemy_tankboss, 200, kGround);
    }
    static void DrawOnce(ZMObjectBase* i) { Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    // The frames of the overlay drawn since the spy began.
    std::vector<double> OverlayFrames(const ZMObjectBase* tank) const {
        std::vector<double> frames;
        for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite", tank))
            if (a.at(0).real() == spr::spr_808) frames.push_back(a.at(1).real());
        return frames;
    }
};

TEST_F(TankBossTest, CreateHoldsTheBodysFrameAndSetsUpTheOverlay) {
    ZMObjectBase* tank = Fresh(obj::o_enemy_tankboss, 200, kGround);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(Get(tank, "image_speed"), 0);
    EXPECT_EQ(Number(tank, "sxImx"), 0);
    EXPECT_EQ(Number(tank, "sxImg"), spr::spr_808);
    EXPECT_EQ(Number(tank, "sxMax"), 8);
    EXPECT_EQ(Get(tank, "sprite_index"), spr::spr_747);
}

TEST_F(TankBossTest, AFrozenTankLosesOnePerRunningStepOnTopOfItsMovementsLoss) {
    struct Case {
        const char* what;
        double stop, freezed;
        double lossPerFrame;
    };
    const Case cases[] = {
        {"frozen and running", 0, 30, 1.02},
        {"frozen while stopped", 1, 30, 0},
        {"not frozen", 0, 0, 0},
    };
    ThePlayer(20);  // the movement runs only with a player
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZMObjectBase* tank = Tank();
        ASSERT_NE(tank, nullptr);
        const double id = Id(tank);
        SetInstanceValue(tank, "hp", 500);
        // A stop holds only while its time runs: the controller clears it otherwise.
        SetGlobal("stoptime", c.stop != 0 ? 1000000 : 0);
        SetGlobal("stop", c.stop);
        for (int frame = 0; frame < 5; ++frame) {
            ASSERT_TRUE(Exists(id)) << "frame " << frame;
            SetInstanceValue(tank, "freezed", c.freezed);
            Run(1);
        }
        ASSERT_TRUE(Exists(id));
        EXPECT_NEAR(Number(tank, "hp"), 500 - 5 * c.lossPerFrame, 1e-6);
        SetGlobal("stoptime", 0);
        SetGlobal("stop", 0);
        // Without its Destroy event: its rewards would mark the stage's boss
        // beaten, and the next case's tank would leave in its Create event.
        CallBuiltin("instance_destroy", {obj::o_enemy_tankboss, false});
        Kill(obj::o_anker_dirleft);
        Kill(obj::o_anker_dirright);
        Run(1);
    }
}

TEST_F(TankBossTest, TheLightFrameIsDrawnOverTheBodyAtHalfTheBlink) {
    ZMObjectBase* tank = Tank();
    Set(tank, "sprite_index", spr::spr_747);
    Set(tank, "image_xscale", -1);
    Set(tank, "image_yscale", -1);
    Set(tank, "image_angle", 0);
    for (double blink : {0.0, 0.4, 1.0}) {
        m_spy.reset();
        Spy({"draw_sprite_ext"});
        SetGlobal("blink2", blink);
        DrawOnce(tank);
        const std::vector<CallSpy::Args> calls = m_spy->CallsBy("draw_sprite_ext", tank);
        ASSERT_EQ(calls.size(), 1u) << blink;
        const CallSpy::Args& a = calls[0];
        EXPECT_EQ(a.at(0).real(), spr::spr_747);
        EXPECT_EQ(a.at(1).real(), 4);
        EXPECT_EQ(a.at(2).real(), 200);
        EXPECT_EQ(a.at(3).real(), kGround);
        EXPECT_EQ(a.at(4).real(), -1);
        EXPECT_EQ(a.at(5).real(), -1);
        EXPECT_EQ(a.at(7).real(), 16777215);
        EXPECT_NEAR(a.at(8).real(), blink * 0.5, 1e-9) << blink;
    }
}

TEST_F(TankBossTest, TheOverlayCyclesThroughItsNineFramesIn161DrawsAndHoldsWhileStopped) {
    ZMObjectBase* tank = Tank();
    Spy({"draw_sprite"});
    for (int i = 0; i < 322; ++i) DrawOnce(tank);
    const std::vector<double> frames = OverlayFrames(tank);
    ASSERT_EQ(frames.size(), 322u);
    // The first Draw already shows 0.05, drawn as frame 0; the index reaches
    // 8 on Draw 160 and starts again at 0 on Draw 161.
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[159], 8);
    EXPECT_EQ(frames[160], 0);
    for (int i = 0; i < 161; ++i) EXPECT_EQ(frames[i], frames[i + 161]) << i;
    std::vector<int> seen(9, 0);
    for (int i = 0; i < 161; ++i) {
        ASSERT_GE(frames[i], 0);
        ASSERT_LE(frames[i], 8);
        ++seen[int(frames[i])];
        if (i > 0) { EXPECT_TRUE(frames[i] == frames[i - 1] || frames[i] == frames[i - 1] + 1 || frames[i] == 0) << i; }
    }
    for (int f = 0; f <= 8; ++f) EXPECT_GT(seen[f], 0) << f;
    // Stopped: still drawn, the index held.
    const double held = Number(tank, "sxImx");
    SetGlobal("stop", 1);
    m_spy->Clear();
    for (int i = 0; i < 10; ++i) DrawOnce(tank);
    EXPECT_EQ(OverlayFrames(tank).size(), 10u);
    EXPECT_EQ(Number(tank, "sxImx"), held);
}

TEST_F(TankBossTest, ABeatenTankHandsOutItsRewardsThreeTimesAndRunsItsDestroyOnce) {
    SetItem("stage_boss", 11, 1);
    Spy({"scr_enemy_bossunlocks", "scr_create_depth", "scr_enemy_step", "scr_enemy_draw"});
    const double id = CallBuiltin("instance_create_depth", {200, kGround, 0, obj::o_enemy_tankboss}).real();
    EXPECT_FALSE(Exists(id));
    // The enemy set-up's own check, the Destroy that its removal runs, and
    // the boss set-up's check; a second removal runs no second Destroy.
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 3u);
    EXPECT_EQ(Created(obj::o_bgm_boss_end), 3);
    Run(3);
    EXPECT_EQ(m_spy->Count("scr_enemy_step"), 0u);
    EXPECT_EQ(m_spy->Count("scr_enemy_draw"), 0u);
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 3u);
}

TEST_F(TankBossTest, ATankDestroyedInTheFightHandsOutItsRewards) {
    ZMObjectBase* tank = Tank();
    Spy({"scr_enemy_bossunlocks"});
    CallBuiltin("instance_destroy", {Id(tank)});
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u);
    EXPECT_EQ(At("stage_boss", 11), 1);
}

}  // namespace
