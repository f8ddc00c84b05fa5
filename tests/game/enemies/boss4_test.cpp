// The fourth boss: its arena read once from the anchors, the wake-up on the
// second hurt step in view, the rise, tracking with pairs of aimed shots,
// the crash with its fires, the immune heal with its drill and stones, and
// the beam sweep turning at the view's edges.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class Boss4Test : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_sfx", "scr_create_depth", "scr_fx_dmgnum", "scr_debug_message", "irandom_range"});
        PlayerPoint(200, 140);
    }
    // The boss with its arena read: floor 150, ceiling 20, x from 140 to 300.
    ZMObjectBase* Arena(double x = 200, double y = 150) {
        Marker(obj::o_anker_left, 100, 150);
        Marker(obj::o_anker_right, 340, -113);
        ZMObjectBase* boss = Boss(obj::o_enemy_boss4, x, y);
        Move(boss);
        return boss;
    }
    static void Move(ZMObjectBase* boss, int calls = 1) {
        for (int i = 0; i < calls; ++i) Call(boss, "scr_enemy_move_boss4");
    }
    static double State(ZMObjectBase* boss) { return Number(boss, "move"); }
    static void In(ZMObjectBase* boss, double move, double timer) {
        SetInstanceValue(boss, "move", move);
        SetInstanceValue(boss, "phase_timer", timer);
    }
};

TEST_F(Boss4Test, TheArenaIsReadOnceAndAMissingAnchorLeavesZeros) {
    ZMObjectBase* boss = Arena();
    EXPECT_EQ(Number(boss, "xleft"), 140);
    EXPECT_EQ(Number(boss, "xbottom"), 150);
    EXPECT_EQ(Number(boss, "xright"), 300);
    EXPECT_EQ(Number(boss, "xtop"), 20);
    EXPECT_TRUE(InstanceValue(boss, "ankerSet").truth());
    Kill(obj::o_enemy_boss4);
    Kill(obj::o_anker_right);
    Kill(obj::o_anker_left);
    Marker(obj::o_anker_left, 60, 150);
    ZMObjectBase* lone = Boss(obj::o_enemy_boss4, 200, 150);
    SetInstanceValue(lone, "hp", 1);
    Move(lone);
    EXPECT_EQ(State(lone), 0);  // the reading call runs no state
    EXPECT_EQ(Number(lone, "xright"), 0);
    EXPECT_EQ(Number(lone, "xtop"), 0);
    EXPECT_EQ(Number(lone, "xleft"), 100);
}

TEST_F(Boss4Test, ItWakesOnTheSecondHurtStepInsideTheView) {
    ZMObjectBase* boss = Arena(200, 190);
    Move(boss, 5);
    EXPECT_EQ(Number(boss, "sprite"), spr::spr_799);  // full health: never
    SetInstanceValue(boss, "hp", Number(boss, "hpmax") - 1);
    Set(boss, "x", 400);  // hurt from outside the view
    Move(boss, 3);
    EXPECT_EQ(Number(boss, "sprite"), spr::spr_799);
    Set(boss, "x", 200);
    Marker(obj::o_enemy_drill, 250, 200);
    Move(boss);
    EXPECT_EQ(Get(boss, "sprite_index"), spr::spr_801);
    EXPECT_EQ(Number(boss, "sprite"), spr::spr_801);
    EXPECT_EQ(State(boss), 0);
    EXPECT_EQ(Live(obj::o_enemy_drill), 1);
    Move(boss);
    EXPECT_EQ(State(boss), 1);
    EXPECT_EQ(Live(obj::o_enemy_drill), 0);
    ASSERT_EQ(Created(obj::obj_234), 1);
    EXPECT_EQ(FirstCreated(obj::obj_234).at(0).real(), 200);
    EXPECT_EQ(FirstCreated(obj::obj_234).at(1).real(), 136);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{51});
    // It rises 1 px per step to the floor, shaking.
    SetGlobal("screenshake", 0);
    Move(boss);
    EXPECT_EQ(Get(boss, "y"), 189);
    EXPECT_EQ(GlobalValue("screenshake").real(), 2);
    Move(boss, 39);
    EXPECT_EQ(Get(boss, "y"), 150);
    Move(boss);
    EXPECT_EQ(State(boss), 2);
    EXPECT_EQ(Number(boss, "phase_timer"), 300);
}

TEST_F(Boss4Test, TrackingItFiresAPairEvery31StepsWhileFewerThanTwoShotsFly) {
    ZMObjectBase* boss = Arena();
    In(boss, 2, 1000);
    Move(boss);
    ASSERT_EQ(Created(obj::obj_498), 2);
    const auto& calls = m_spy->Calls("scr_create_depth");
    EXPECT_EQ(calls[0].at(0).real(), 185);
    EXPECT_EQ(calls[0].at(1).real(), 67);
    EXPECT_EQ(calls[1].at(0).real(), 215);
    EXPECT_EQ(Number(boss, "iPhase"), 30);
    // Two shots alive: the countdown waits.
    Move(boss, 10);
    EXPECT_EQ(Number(boss, "iPhase"), 30);
    int pairs = 0;
    for (int i = 0; i < 62; ++i) {
        Kill(obj::obj_498);
        m_spy->Clear();
        Move(boss);
        pairs += Created(obj::obj_498) / 2;
    }
    EXPECT_EQ(pairs, 2);
    // It follows the player 1 px per step within its arena.
    PlayerPoint(500, 140);
    Set(boss, "x", 299.5);
    Move(boss);
    EXPECT_EQ(Get(boss, "x"), 300);
    PlayerPoint(0, 140);
    Set(boss, "x", 170);
    Move(boss);
    EXPECT_EQ(Get(boss, "x"), 169);
}

TEST_F(Boss4Test, TheCrashLightsThreeFiresOnlyWhenNoneBurns) {
    ZMObjectBase* boss = Arena();
    In(boss, 3, 0);
    Set(boss, "y", 37);
    Move(boss);
    EXPECT_EQ(State(boss), 3);
    EXPECT_EQ(Get(boss, "vspeed"), -2);
    Set(boss, "y", 36);
    Move(boss);
    EXPECT_EQ(State(boss), 4);
    Move(boss);
    EXPECT_EQ(Get(boss, "y"), 44);
    EXPECT_EQ(Get(boss, "vspeed"), -2);
    ZMObjectBase* old = Marker(obj::o_stage_fire, 10, 10);
    Set(boss, "y", 149);
    m_spy->Clear();
    Move(boss, 3);
    EXPECT_EQ(State(boss), 4);  // fires of an earlier landing still burn
    EXPECT_EQ(Get(boss, "y"), 150);
    EXPECT_EQ(Number(boss, "phase_timer"), 160);
    EXPECT_EQ(GlobalValue("stage_flash").real(), 1);
    EXPECT_EQ(Created(obj::o_stage_fire), 0);
    CallBuiltin("instance_destroy", {Id(old)});
    Move(boss);
    EXPECT_EQ(State(boss), 5);
    ASSERT_EQ(Created(obj::o_stage_fire), 3);
    std::vector<CallSpy::Args> fires;
    for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
        if (a.at(3).real() == obj::o_stage_fire) fires.push_back(a);
    EXPECT_EQ(fires[0].at(0).real(), 200);
    EXPECT_EQ(fires[1].at(0).real(), 184);
    EXPECT_EQ(fires[1].at(1).real(), 154);
    EXPECT_EQ(fires[2].at(0).real(), 216);
    EXPECT_EQ(fires[2].at(2).real(), 600);
}

TEST_F(Boss4Test, ItHealsImmuneWhileTheDrillLivesWithStonesFalling) {
    for (double hard : {0.0, 1.0}) {
        SetGlobal("hardmode", hard);
        ZMObjectBase* boss = Arena(160, 150);
        In(boss, 5, 160);
        const double hp = Number(boss, "hpmax");  // at full health: the heal goes past it
        m_spy->Clear();
        Move(boss);
        EXPECT_EQ(Number(boss, "takeDamage"), 0);
        EXPECT_EQ(Get(boss, "sprite_index"), spr::spr_802);
        const double h = (2 + hard) / 4;
        EXPECT_NEAR(Number(boss, "hp"), hp + h, 1e-9);
        ASSERT_EQ(m_spy->Count("scr_fx_dmgnum"), 1u);
        const CallSpy::Args& number = m_spy->Calls("scr_fx_dmgnum")[0];
        EXPECT_NEAR(number.at(2).real(), h * 10, 1e-9);
        EXPECT_EQ(number.at(1).real(), 150 - 133);
        EXPECT_EQ(number.at(5).real(), 65280);
        // One drill, on the far side of the middle, starting at once.
        ASSERT_EQ(Created(obj::o_enemy_drill), 1);
        const CallSpy::Args drill = FirstCreated(obj::o_enemy_drill);
        EXPECT_GE(drill.at(0).real(), 186);
        EXPECT_LE(drill.at(0).real(), 274);
        EXPECT_EQ(drill.at(1).real(), 214);
        EXPECT_EQ(Number(LiveOne(obj::o_enemy_drill), "dontWait"), 1);
        Move(boss, 159);
        EXPECT_EQ(Created(obj::o_enemy_drill), 1);
        EXPECT_EQ(Created(obj::o_stage_stone), 4 + static_cast<int>(hard));
        EXPECT_NEAR(Number(boss, "hp"), hp + 160 * h, 1e-6);
        // The timer is out, but while the drill lives it stays, immune, not healing.
        Move(boss, 5);
        EXPECT_EQ(State(boss), 5);
        EXPECT_EQ(Number(boss, "takeDamage"), 0);
        EXPECT_NEAR(Number(boss, "hp"), hp + 160 * h, 1e-6);
        Kill(obj::o_enemy_drill);
        Move(boss);
        EXPECT_EQ(State(boss), 6);
        EXPECT_EQ(Number(boss, "takeDamage"), 1);
        EXPECT_EQ(Number(boss, "phase_timer"), 300);
        for (int32_t object : {obj::o_enemy_boss4, obj::o_stage_stone, obj::o_anker_left, obj::o_anker_right})
            Kill(object);
    }
    SetGlobal("hardmode", 0);
}

TEST_F(Boss4Test, RightOfTheMiddleTheDrillComesUpLeftOfIt) {
    ZMObjectBase* boss = Arena(260, 150);
    In(boss, 5, 160);
    Move(boss);
    ASSERT_EQ(Created(obj::o_enemy_drill), 1);
    const double dx = FirstCreated(obj::o_enemy_drill).at(0).real();
    EXPECT_GE(dx, 166);
    EXPECT_LE(dx, 234);
    EXPECT_EQ(m_spy->Count("irandom_range") >= 2u, true);
}

TEST_F(Boss4Test, TheSweepTurnsAtTheViewsEdgeWithItsBeamOneStepBehind) {
    ZMObjectBase* boss = Arena(170, 150);
    SetGlobal("view_x", 120);
    SetGlobal("view_xw", 290);
    In(boss, 6, 300);
    Move(boss);
    EXPECT_EQ(Get(boss, "sprite_index"), spr::spr_804);
    ZMObjectBase* beam = LiveOne(obj::o_enemy_boss4_laser);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(Number(boss, "mylaser"), Id(beam));
    EXPECT_EQ(Get(beam, "x"), 170);
    EXPECT_EQ(Get(boss, "x"), 168);
    Move(boss, 12);
    EXPECT_EQ(Get(boss, "x"), 144);
    EXPECT_EQ(Get(beam, "x"), 146);
    // At the view's left edge + 24 it turns and moves right in the same step.
    Move(boss);
    EXPECT_EQ(State(boss), 7);
    EXPECT_EQ(Get(boss, "x"), 146);
    Set(boss, "x", 266);
    Move(boss);
    EXPECT_EQ(State(boss), 6);
    EXPECT_EQ(Get(boss, "x"), 266);
    EXPECT_EQ(Live(obj::o_enemy_boss4_laser), 1);
    // The timer out: back to tracking; the beam is told to go.
    SetInstanceValue(boss, "phase_timer", 0);
    Move(boss);
    EXPECT_EQ(State(boss), 2);
    EXPECT_EQ(Number(boss, "phase_timer"), 240);
    Move(boss);
    EXPECT_EQ(Number(beam, "iDestroy"), 1);
}

}  // namespace
