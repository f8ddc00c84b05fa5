// The rotating boss: its shield at creation, the entry dialogue once it is
// fully inside the view (checked from one second on, every 2 frames), no
// shield or dialogue when beaten before, and shields that die through the
// common death once the boss is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class RotatingBossObjectTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_create_depth", "scr_sfx", "scr_text", "scr_dialog", "scr_enemy_destroyfx"});
        m_spy->Answer("scr_dialog", [](const CallSpy::Args&) { return CValue(); });
    }
    int Entries() const {
        int n = 0;
        for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) n += a.at(0).real() == 72;
        return n;
    }
    // Runs frames holding the boss at x (the alarm runs before the step moves it).
    static void Hold(ZMObjectBase* boss, double x, int frames) {
        for (int i = 0; i < frames; ++i) {
            Set(boss, "x", x);
            Run(1);
        }
    }
};

TEST_F(RotatingBossObjectTest, ItMakesItsShieldAndSpeaksOnceWhenFullyInsideTheView) {
    ZMObjectBase* boss = Boss(obj::o_enemy_rotaboss, 200, 100);
    EXPECT_EQ(Number(boss, "iDestroy"), 0);
    EXPECT_EQ(Created(obj::o_enemy_rotaboss_shield), 1);
    const CallSpy::Args shield = FirstCreated(obj::o_enemy_rotaboss_shield);
    EXPECT_EQ(shield.at(0).real(), 200);
    EXPECT_EQ(shield.at(1).real(), 100);
    const BuiltinName alarm("alarm");
    EXPECT_EQ(Builtin(boss, alarm, 0).get().real(), 60);
    // Exactly at the margin it is not yet inside; the check repeats every 2 frames.
    Hold(boss, 48, 80);
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(m_spy->Count("scr_dialog"), 0u);
    Hold(boss, 384 - 48, 10);
    EXPECT_EQ(Entries(), 0);
    Hold(boss, 200, 1);
    // The next check falls in this frame or the one after.
    Hold(boss, 200, 1);
    EXPECT_EQ(Entries(), 1);
    ASSERT_EQ(m_spy->Count("scr_dialog"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_text").back().at(0).real(), 18);
    EXPECT_EQ(m_spy->Calls("scr_dialog").at(0).at(1).real(), 2);
    Hold(boss, 200, 200);
    EXPECT_EQ(Entries(), 1);
}

TEST_F(RotatingBossObjectTest, ABossBeatenBeforeMakesNoShieldAndNeverSpeaks) {
    ZMObjectBase* probe = Boss(obj::o_enemy_rotaboss, 200, 100);
    const int32_t bossId = int32_t(Number(probe, "iamboss"));
    Kill(obj::o_enemy_rotaboss);
    Kill(obj::o_enemy_rotaboss_shield);
    ASSERT_GT(bossId, 0);
    SetItem("stage_boss", bossId, 1);
    m_spy->Clear();
    Fresh(obj::o_enemy_rotaboss, 200, 100);
    EXPECT_EQ(Created(obj::o_enemy_rotaboss_shield), 0);
    Run(120);
    EXPECT_EQ(Entries(), 0);
}

TEST_F(RotatingBossObjectTest, ShieldsWithoutTheirBossDieThroughTheCommonDeathInTheirFirstDraw) {
    for (int32_t object : {obj::o_enemy_rotaboss_shield, obj::o_enemy_rotaboss_s2}) {
        ZMObjectBase* shield = Fresh(object, 150, 100);
        const double frame = Get(shield, "image_index");
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 7);
        EXPECT_EQ(frame, std::floor(frame));
        const double id = Id(shield);
        m_spy->Clear();
        Run(1);
        EXPECT_FALSE(Exists(id)) << object;
        EXPECT_EQ(m_spy->CountBy("scr_enemy_destroyfx", shield), 1u) << object;
    }
    // With their boss they stay.
    Boss(obj::o_enemy_rotaboss, 200, 100);
    ZMObjectBase* kept = LiveOne(obj::o_enemy_rotaboss_shield);
    ASSERT_NE(kept, nullptr);
    ZMObjectBase* second = Fresh(obj::o_enemy_rotaboss_s2, 150, 100);
    Run(3);
    EXPECT_TRUE(Exists(Id(kept)));
    EXPECT_TRUE(Exists(Id(second)));
    // The boss gone, both die in the next frame.
    Kill(obj::o_enemy_rotaboss);
    Run(1);
    EXPECT_FALSE(Exists(Id(kept)));
    EXPECT_FALSE(Exists(Id(second)));
}

}  // namespace
