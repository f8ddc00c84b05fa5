// The icebreaker: its Create makes the saw blade and the top part behind it
// at its right-hand end, and its Step carries them after the move; from
// phase 2 it launches volleys of three vertical rockets and one lobbed shot
// on a check that comes every 241 frames less 20 per difficulty level, never
// while one of its rockets is still up; badly damaged it throws off pairs of
// explosions along its body.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class IcebreakerObjectTest : public BossTest {
protected:
    static constexpr double kX = 100, kY = 150;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
    }
    void Watch(bool holdStep = true) {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_debug_message", "scr_enemy_step", "scr_enemy_draw", "instance_create_depth",
             "irandom"});
        if (holdStep) m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_enemy_draw", [](const CallSpy::Args&) { return CValue(); });
    }
    ZMObjectBase* Breaker(double phase, double x = kX) {
        ZMObjectBase* boss = Boss(obj::objBossIcebreaker, x, kY);
        Set(boss, "depth", 50);
        SetInstanceValue(boss, "phase", phase);
        return boss;
    }
    static void StepOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_STEP, EVENT_STEP_NORMAL);
    }
    // (x, y, depth) of each scr_create_depth call for the object.
    std::vector<std::vector<double>> Made(int32_t object) const {
        std::vector<std::vector<double>> made;
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == object) made.push_back({a.at(0).real(), a.at(1).real(), a.at(2).real()});
        return made;
    }
    // Explosions the boss made itself.
    size_t Explosions(ZMObjectBase* boss) const {
        size_t n = 0;
        for (const CallSpy::Args& a : m_spy->CallsBy("instance_create_depth", boss))
            n += a.at(3).real() == obj::o_fx_explosion;
        return n;
    }
    using Rows = std::vector<std::vector<double>>;
};

TEST_F(IcebreakerObjectTest, CreateAnnouncesItAndMakesItsPartsBehindItAtItsRightHandEnd) {
    ZMObjectBase* boss = Fresh(obj::objBossIcebreaker, kX, kY);
    ASSERT_NE(boss, nullptr);
    const double depth = Get(boss, "depth");
    EXPECT_EQ(Number(boss, "kitype"), 56);
    EXPECT_EQ(Number(boss, "rocketCd"), 0);
    EXPECT_TRUE(Logged("ICEBREAKER CREATED!"));
    EXPECT_EQ(Made(obj::o_stage_spikes), (Rows{{kX + 218, kY + 14, depth + 100}}));
    EXPECT_EQ(Made(obj::obj_17), (Rows{{kX + 210, kY - 20, depth + 100}}));
    EXPECT_TRUE(Exists(Number(boss, "mySpike")));
    EXPECT_TRUE(Exists(Number(boss, "myTop")));
}

TEST_F(IcebreakerObjectTest, ItsPartsFollowItFromWhereItsMoveLeftItAndALostPartIsLeftOut) {
    Watch(false);  // the real step: the movement drives it right in phase 2
    ZMObjectBase* boss = Breaker(2, 20);
    PlayerPoint(-500, -500);
    const CValue spike = InstanceValue(boss, "mySpike");
    const CValue top = InstanceValue(boss, "myTop");
    StepOnce(boss);
    const double x = Get(boss, "x");
    EXPECT_EQ(x, 21);
    ZMObjectBase* s = Instance_Find(spike.toInt());
    ZMObjectBase* t = Instance_Find(top.toInt());
    ASSERT_NE(s, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Get(s, "x"), x + 218);
    EXPECT_EQ(Get(s, "y"), kY + 14);
    EXPECT_EQ(Get(t, "x"), x + 210);
    EXPECT_EQ(Get(t, "y"), kY - 20);
    CallBuiltin("instance_destroy", {spike});
    StepOnce(boss);
    EXPECT_EQ(Get(t, "x"), x + 1 + 210);
}

TEST_F(IcebreakerObjectTest, VolleysComeFromPhaseTwoOnChecksSpacedByDifficulty) {
    struct Case {
        double hardmode, hardcore;
        int spacing;
    };
    const Case cases[] = {{0, 0, 241}, {1, 0, 221}, {2, 0, 201}, {2, 1, 181}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hardmode << " " << c.hardcore);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        ZMObjectBase* boss = Breaker(1);
        Watch();
        StepOnce(boss, 50);  // rising: no rockets
        EXPECT_EQ(Made(obj::o_bossrocket_v).size(), 0u);
        EXPECT_EQ(Number(boss, "rocketCd"), 0);
        SetInstanceValue(boss, "phase", 2);
        std::vector<int> volleys;
        for (int frame = 1; frame <= 3 * c.spacing; ++frame) {
            const size_t before = Made(obj::o_bossrocket_v).size();
            StepOnce(boss);
            if (Made(obj::o_bossrocket_v).size() > before) volleys.push_back(frame);
            Kill(obj::o_bossrocket_v);
        }
        EXPECT_EQ(volleys, (std::vector<int>{1, 1 + c.spacing, 1 + 2 * c.spacing}));
        Kill(obj::objBossIcebreaker);
        Kill(obj::obj_512);
    }
}

TEST_F(IcebreakerObjectTest, AVolleyIsThreeRocketsAndALobInFrontAndNoneWhileARocketIsUp) {
    ZMObjectBase* boss = Breaker(2);
    Watch();
    StepOnce(boss);
    EXPECT_EQ(Made(obj::o_bossrocket_v),
              (Rows{{kX - 16, kY - 32, -50}, {kX + 8, kY - 32, -50}, {kX + 32, kY - 32, -50}}));
    EXPECT_EQ(Made(obj::obj_512), (Rows{{kX + 220, kY - 16, -50}}));
    EXPECT_EQ(Number(boss, "rocketCd"), 240);
    // A rocket still up holds the next volley back; the lob does not.
    Kill(obj::o_bossrocket_v);
    ZMObjectBase* left = Fresh(obj::o_bossrocket_v, 10, 10);
    Watch();
    StepOnce(boss, 241);
    EXPECT_EQ(Made(obj::o_bossrocket_v).size(), 0u);
    EXPECT_EQ(Number(boss, "rocketCd"), 240);  // the check ran and waits again
    CallBuiltin("instance_destroy", {Id(left)});
    EXPECT_GE(Live(obj::obj_512), 1);
    StepOnce(boss, 241);
    EXPECT_EQ(Made(obj::o_bossrocket_v).size(), 3u);
}

TEST_F(IcebreakerObjectTest, ExplosionsComeInPairsAsTheBoundsOfItsHitPointsArePassed) {
    struct Case {
        double share;
        double roll;
        size_t pairs;
    };
    const Case cases[] = {
        {0.5, 99, 0},   {0.4, 99, 0},  {0.39, 99, 1}, {0.39, 98, 0}, {0.2, 99, 1},
        {0.19, 99, 2},  {0.1, 99, 3},  {0.1, 98, 1},  {0.11, 98, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " " << c.roll);
        ZMObjectBase* boss = Breaker(2);
        SetInstanceValue(boss, "hp", Number(boss, "hpmax") * c.share);
        Watch();
        const double roll = c.roll;
        m_spy->Answer("irandom", [roll](const CallSpy::Args&) { return CValue(roll); });
        Event_Perform(boss, boss, EVENT_DRAW, EVENT_DRAW_NORMAL);
        EXPECT_EQ(Explosions(boss), 2 * c.pairs);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", boss), 1u);
        for (const CallSpy::Args& a : m_spy->CallsBy("instance_create_depth", boss)) {
            EXPECT_EQ(a.at(2).real(), -400);
            EXPECT_LE(std::abs(a.at(0).real() - kX), 220);
            EXPECT_LE(std::abs(a.at(1).real() - kY), 32);
        }
        Kill(obj::objBossIcebreaker);
        Kill(obj::o_fx_explosion);
    }
    // Near the end the every-frame pair stops at eight explosions about.
    ZMObjectBase* boss = Breaker(2);
    SetInstanceValue(boss, "hp", Number(boss, "hpmax") * 0.05);
    Watch();
    m_spy->Answer("irandom", [](const CallSpy::Args&) { return CValue(0); });
    for (int i = 0; i < 10; ++i) Event_Perform(boss, boss, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_EQ(Explosions(boss), 8u);
}

}  // namespace
