// The second boss's parts: a fist's set-up with its log line and freeze
// record, the head bound to the nearest body at its creation (or to none),
// the parts running the common step in their Draw event, and the beam that
// grows, holds and goes.
#include <gtest/gtest.h>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class SecondBossPartsTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_debugmsg", "scr_stop_init", "scr_enemy_step", "scr_enemy_draw"});
    }
};

TEST_F(SecondBossPartsTest, AFistLogsItsCreationRecordsItsMotionAndRestsAtItsHeight) {
    DebugLog_Set(true);
    ZMObjectBase* fist = Fresh(obj::o_enemy_boss2_fists, 120, 90);
    EXPECT_TRUE(Logged("!!! BOSS 2 FIST CREATED!!!"));
    // The enemy set-up records the motion, and the fist's Create again at its end.
    EXPECT_EQ(m_spy->CountBy("scr_stop_init", fist), 2u);
    EXPECT_EQ(Number(fist, "by"), 90);
    EXPECT_EQ(Number(fist, "mydown"), -1);
    for (const char* name : {"myboss", "imgi", "img", "hit", "spawn", "state", "load"})
        EXPECT_EQ(Number(fist, name), 0) << name;
}

TEST_F(SecondBossPartsTest, TheHeadTakesTheNearestBodyOrNone) {
    ZMObjectBase* far = Make(obj::o_enemy_boss2, 300, 100);
    ZMObjectBase* near = Make(obj::o_enemy_boss2, 150, 100);
    ZMObjectBase* head = Fresh(obj::o_enemy_boss2_head, 120, 100);
    EXPECT_EQ(Number(head, "myboss"), Id(near));
    EXPECT_NE(Number(head, "myboss"), Id(far));
    EXPECT_EQ(Number(head, "hp"), Number(head, "hpmax"));
    for (const char* name : {"state", "spawn", "myspawn", "wigset", "wiggle"}) EXPECT_EQ(Number(head, name), 0);
    Kill(obj::o_enemy_boss2_head);
    Kill(obj::o_enemy_boss2);
    ZMObjectBase* lone = Fresh(obj::o_enemy_boss2_head, 120, 100);
    EXPECT_EQ(Number(lone, "myboss"), -4);  // no instance
}

TEST_F(SecondBossPartsTest, ThePartsStepAndDrawInTheirDrawEvent) {
    ZMObjectBase* body = Make(obj::o_enemy_boss2, 150, 100);
    ZMObjectBase* fist = Boss(obj::o_enemy_boss2_fists, 150, 130);
    SetInstanceValue(fist, "myboss", Id(body));
    ZMObjectBase* head = Boss(obj::o_enemy_boss2_head, 150, 100);
    m_spy->Clear();
    Run(3);
    for (ZMObjectBase* part : {fist, head}) {
        EXPECT_EQ(m_spy->CountBy("scr_enemy_step", part), 3u);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", part), 3u);
    }
    // Each draw follows its step.
    const std::vector<std::string>& order = m_spy->Order();
    std::string last;
    for (const std::string& name : order) {
        if (name == "scr_enemy_draw") { EXPECT_EQ(last, "scr_enemy_step"); }
        if (name == "scr_enemy_step" || name == "scr_enemy_draw") last = name;
    }
}

TEST_F(SecondBossPartsTest, TheBeamGrowsIn18StepsHolds60AndGoesInStep79) {
    ZMObjectBase* beam = Make(obj::o_enemy_boss2_laser, 100, 20);
    const double id = Id(beam);
    // Scales and speeds are stored in single precision.
    EXPECT_NEAR(Get(beam, "image_yscale"), 0.1, 1e-6);
    EXPECT_NEAR(Get(beam, "image_speed"), 0.1, 1e-6);
    EXPECT_EQ(Number(beam, "timeout"), 60);
    double last = 0.1;
    for (int step = 1; step <= 18; ++step) {
        Run(1);
        const double h = Get(beam, "image_yscale");
        EXPECT_NEAR(h - last, 0.05, 1e-5) << step;
        EXPECT_LE(h, 1 + 1e-5);
        last = h;
    }
    EXPECT_NEAR(last, 1, 1e-5);
    Run(60);
    EXPECT_TRUE(Exists(id));
    EXPECT_EQ(Number(beam, "timeout"), 0);
    EXPECT_NEAR(Get(beam, "image_yscale"), 1, 1e-5);
    Run(1);
    EXPECT_FALSE(Exists(id));
}

}  // namespace
