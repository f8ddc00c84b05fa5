// The Visage's object: outside the prison room only the common step and
// drawing; in it the prisoner, pinned in its cell and never shooting, heals,
// wakes within 160 px and sweeps four beams (their angle held while stopped),
// and once the cell opens sinks with one sound and rewards a player who never
// hurt it, once. Its Destroy writes one debug line; the armour starts 64 px
// low and invisible.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "game/core/helpers/debug_log.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class VisageObjectTest : public BossTest {
protected:
    static constexpr double kCellX = 1088, kCellY = 760;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
    }
    void Watch() {
        m_spy.reset();
        Spy({"scr_enemy_step", "scr_enemy_draw", "scrLaser", "scr_sfx", "scrKarma", "scrQuestSet", "draw_sprite",
             "scr_debug_message"});
        // The common step would move and hurt; the prisoner's own rules are tested.
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scrKarma", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scrQuestSet", [](const CallSpy::Args&) { return CValue(); });
    }
    // The prison room with its own prisoner removed, and one of the test's.
    ZMObjectBase* Prisoner() {
        Enter(rm::rm_stage_ionLaser);
        RemovePlayer();
        Kill(obj::objBossVisage);
        SetGlobal("stop", 0);
        PlayerPoint(100, 100);
        ZMObjectBase* v = Boss(obj::objBossVisage, 500, 300);
        Watch();
        return v;
    }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    std::vector<CallSpy::Args> Beams(const ZMObjectBase* v) const { return m_spy->CallsBy("scrLaser", v); }
};

TEST_F(VisageObjectTest, OutsideThePrisonItIsABossSteppedAndDrawnFromItsDraw) {
    ZMObjectBase* v = Boss(obj::objBossVisage, 200, 100);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Number(v, "yyy"), 100);
    EXPECT_EQ(Number(v, "iamboss"), 18);
    const double ammo = Number(v, "ammotype");
    DrawOnce(v, 3);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", v), 3u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", v), 3u);
    EXPECT_EQ(Beams(v).size(), 0u);
    EXPECT_EQ(m_spy->CountBy("draw_sprite", v), 0u);
    EXPECT_EQ(Number(v, "ammotype"), ammo);
    EXPECT_EQ(Get(v, "x"), 200);
}

TEST_F(VisageObjectTest, ThePrisonerIsPinnedInItsCellAndNeverShoots) {
    ZMObjectBase* v = Prisoner();
    EXPECT_EQ(Number(v, "iamboss"), 0);
    Set(v, "hspeed", 3);
    DrawOnce(v);
    EXPECT_EQ(Get(v, "x"), kCellX);
    EXPECT_EQ(Get(v, "y"), kCellY);
    EXPECT_EQ(Get(v, "hspeed"), 0);
    EXPECT_EQ(Get(v, "vspeed"), 0);
    EXPECT_EQ(Number(v, "ammotype"), -4);
    // The cell, its frame the lock.
    const std::vector<CallSpy::Args> cells = m_spy->CallsBy("draw_sprite", v);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].at(0).real(), spr::spr_1473);
    EXPECT_EQ(cells[0].at(1).real(), 0);
    EXPECT_EQ(cells[0].at(2).real(), kCellX);
    EXPECT_EQ(cells[0].at(3).real(), kCellY);
    EXPECT_EQ(Number(v, "phase"), 0);
    EXPECT_EQ(Beams(v).size(), 0u);
}

TEST_F(VisageObjectTest, ItWakesWithThePlayerWithin160PxAndSweepsFourBeams) {
    ZMObjectBase* v = Prisoner();
    DrawOnce(v);  // pinned: its box spans 16 px from the cell's point
    // The point 12 px above the player, straight above the box.
    PlayerPoint(kCellX + 4, kCellY - 161 + 12);
    DrawOnce(v, 3);
    EXPECT_EQ(Number(v, "phase"), 0);
    EXPECT_EQ(Beams(v).size(), 0u);
    PlayerPoint(kCellX + 4, kCellY - 159 + 12);
    DrawOnce(v);
    EXPECT_EQ(Number(v, "phase"), 1);
    const std::vector<CallSpy::Args> beams = Beams(v);
    ASSERT_EQ(beams.size(), 4u);
    const double angles[] = {0.5, 90.5, 180.5, 270.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(beams[i].at(0).real(), 290);
        EXPECT_NEAR(beams[i].at(1).real(), angles[i], 1e-9) << i;
        EXPECT_EQ(beams[i].at(2).real(), kCellX);
        EXPECT_EQ(beams[i].at(3).real(), kCellY);
    }
    // Far away again it sweeps on; stopped, the beams still fire at a held angle.
    PlayerPoint(100, 100);
    DrawOnce(v, 9);
    EXPECT_NEAR(Number(v, "iPhase"), 5, 1e-9);
    SetGlobal("stop", 1);
    m_spy->Clear();
    DrawOnce(v, 4);
    EXPECT_EQ(Beams(v).size(), 16u);
    EXPECT_NEAR(Number(v, "iPhase"), 5, 1e-9);
    SetGlobal("stop", 0);
    // The angle wraps to 0 from 360.
    SetInstanceValue(v, "iPhase", 360);
    DrawOnce(v);
    EXPECT_EQ(Number(v, "iPhase"), 0);
    SetInstanceValue(v, "iPhase", 359.5);
    DrawOnce(v);
    EXPECT_NEAR(Number(v, "iPhase"), 360, 1e-9);
}

TEST_F(VisageObjectTest, ThePrisonerHealsSlowlyBelowEightyPercentAndFastBelowHalf) {
    ZMObjectBase* v = Prisoner();
    const double hpmax = Number(v, "hpmax");
    struct Case {
        double share, gain;
    };
    for (const Case& c : {Case{1, 0}, Case{0.8, 0}, Case{0.7, 0.02}, Case{0.5, 0.02}, Case{0.3, 1.02}}) {
        SetInstanceValue(v, "hp", hpmax * c.share);
        DrawOnce(v);
        EXPECT_NEAR(Number(v, "hp"), hpmax * c.share + c.gain, 1e-9) << c.share;
    }
}

TEST_F(VisageObjectTest, AnOpenCellSinksThePrisonerAndRewardsTheReleaseOnce) {
    struct Case {
        const char* what;
        double hpShare;  // of hpmax
        double phase;
        int openSounds, karma;
    };
    const Case cases[] = {
        {"idle and never hurt", 1, 0, 1, 1},
        {"already sweeping", 1, 1, 0, 1},
        {"hurt once", 0.99, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZMObjectBase* v = Prisoner();
        DrawOnce(v);  // pinned
        SetInstanceValue(v, "phase", c.phase);
        SetInstanceValue(v, "hp", Number(v, "hpmax") * c.hpShare);
        SetStageSlot(1, 1);
        m_spy->Clear();
        DrawOnce(v);
        EXPECT_EQ(Number(v, "phase"), 1);
        EXPECT_EQ(Get(v, "y"), kCellY + 1);
        EXPECT_EQ(m_spy->CallsBy("draw_sprite", v).at(0).at(1).real(), 1);
        EXPECT_EQ(Beams(v).size(), 0u);
        // One pixel a frame until past y 1000, then the reward, once.
        DrawOnce(v, 239);
        EXPECT_EQ(Get(v, "y"), 1000);
        EXPECT_EQ(m_spy->Count("scrQuestSet"), 0u);
        DrawOnce(v);
        EXPECT_EQ(Get(v, "y"), 1001);
        DrawOnce(v, 20);
        EXPECT_EQ(Get(v, "y"), 1001);
        EXPECT_EQ(CountSound(*m_spy, 51), c.openSounds);
        ASSERT_EQ(m_spy->Count("scrQuestSet"), 1u);
        EXPECT_EQ(m_spy->Calls("scrQuestSet")[0].at(0).real(), 1);
        EXPECT_EQ(m_spy->Calls("scrQuestSet")[0].at(1).real(), 17);
        ASSERT_EQ(m_spy->Count("scrKarma"), size_t(c.karma));
        if (c.karma) { EXPECT_EQ(m_spy->Calls("scrKarma")[0].at(0).real(), 1); }
        EXPECT_EQ(StageSlot(3), 1);
        SetStageSlot(1, 0);
        SetStageSlot(3, 0);
    }
}

TEST_F(VisageObjectTest, ItsDestroyWritesOneDebugLine) {
    DebugLog_Set(true);
    ZMObjectBase* v = Boss(obj::objBossVisage, 200, 100);
    SetStageSlot(1, 2);
    SetItem("stage_boss", 18, 1);
    Watch();
    CallBuiltin("instance_destroy", {Id(v)});
    const std::vector<CallSpy::Args>& lines = m_spy->Calls("scr_debug_message");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_STREQ(lines[0].at(0).text(), "*** VISAGE DESTROY: 2 > 0  IAMBOSS: 18 STAGEBOSS: 1");
}

TEST_F(VisageObjectTest, TheArmourStarts64PxLowAndInvisible) {
    m_spy.reset();
    Spy({"scr_enemy_step", "scr_enemy_draw", "scr_boss_init"});
    ZMObjectBase* armour = Fresh(obj::objBossVisageArmor, 200, 100);
    ASSERT_NE(armour, nullptr);
    EXPECT_EQ(m_spy->CountBy("scr_boss_init", armour), 1u);
    // The enemy set-up, run after the drop, takes yyy from the lowered y.
    EXPECT_EQ(Get(armour, "y"), 164);
    EXPECT_EQ(Number(armour, "yyy"), 164);
    EXPECT_EQ(Get(armour, "image_alpha"), 0);
    for (const char* name : {"yini", "iim", "swah", "swar"}) EXPECT_EQ(Number(armour, name), 0) << name;
    EXPECT_EQ(Number(armour, "destrox"), 1);
    Run(2);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", armour), 2u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", armour), 2u);
}

}  // namespace
