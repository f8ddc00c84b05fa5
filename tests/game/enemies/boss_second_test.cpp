// The second boss: its body takes its bounds once, wakes on a shot and
// steers under the player with a capped, slow acceleration; its fists rise,
// wait over their target and slam, and its head bobs, drops for walkers once
// hurt and leaves a wreck.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class SecondBossTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_sfx", "scr_create_depth", "scr_hpup", "scrScreenshakeDistance", "scr_debugmsg", "draw_sprite"});
        m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    }
    // The body as the second boss's Create leaves it: bounds 192 px either side.
    static ZMObjectBase* Body(double x, double y = 100) {
        ZMObjectBase* body = Make(obj::o_enemy_boss2, x, y);
        SetInstanceValue(body, "ankerSet", 0);
        SetInstanceValue(body, "xleft", x - 192);
        SetInstanceValue(body, "xright", x + 192);
        SetInstanceValue(body, "dontmove", 0);
        return body;
    }
    static void Move(ZMObjectBase* body, int calls = 1) {
        for (int i = 0; i < calls; ++i) Call(body, "scr_enemy_move_boss2");
    }
    // A fist as its Create leaves it, riding on `body` on the side of `side`.
    static ZMObjectBase* Fist(ZMObjectBase* body, double side = 1, double x = 0, double y = 0) {
        if (body) {
            x = Get(body, "x");
            y = Get(body, "y") + 32;
        }
        ZMObjectBase* fist = Boss(obj::o_enemy_boss2_fists, x, y);
        for (const char* name : {"imgi", "hit", "state", "load"}) SetInstanceValue(fist, name, 0);
        SetInstanceValue(fist, "myboss", body ? Id(body) : 0);
        SetInstanceValue(fist, "by", Get(fist, "y"));
        SetInstanceValue(fist, "mydown", -1);
        Set(fist, "image_xscale", side);
        return fist;
    }
    static ZMObjectBase* Head(ZMObjectBase* body) {
        ZMObjectBase* head = Boss(obj::o_enemy_boss2_head, Get(body, "x"), Get(body, "y"));
        SetInstanceValue(head, "myboss", Id(body));
        for (const char* name : {"state", "myspawn", "wigset", "wiggle"}) SetInstanceValue(head, name, 0);
        return head;
    }
    static double Speed(ZMObjectBase* i) { return Get(i, "hspeed"); }
};

TEST_F(SecondBossTest, TheFirstCallOnlyTakesTheBoundsFromTheNearestMarkers) {
    ZMObjectBase* body = Body(200);
    Marker(obj::o_anker_left, 40, 100);
    Marker(obj::o_anker_left, -300, 100);  // farther away
    Marker(obj::o_anker_right, 330, 100);
    Set(body, "x", 500);  // beyond both bounds, yet not clamped on this call
    PlayerPoint(0, 100);
    Move(body);
    EXPECT_EQ(Number(body, "xleft"), 104);
    EXPECT_EQ(Number(body, "xright"), 266);
    EXPECT_EQ(Number(body, "ankerSet"), 1);
    EXPECT_EQ(Get(body, "x"), 500);
    EXPECT_EQ(Speed(body), 0);
    Move(body);
    EXPECT_EQ(Get(body, "x"), 266);
    EXPECT_NEAR(Speed(body), -0.1, 1e-6);
}

TEST_F(SecondBossTest, AMissingMarkerLeavesTheCallersBound) {
    ZMObjectBase* body = Body(200);
    Marker(obj::o_anker_right, 330, 100);
    Move(body);
    EXPECT_EQ(Number(body, "xleft"), 8);
    EXPECT_EQ(Number(body, "xright"), 266);
}

TEST_F(SecondBossTest, TheFinalFormWithoutBoundsTakesItsStartPlusMinus192) {
    ZMObjectBase* finale = Boss(obj::o_enemy_boss2_finale, 200, 60);
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(Number(finale, "kitype"), 24);
    Set(finale, "x", 230);
    Move(finale);
    EXPECT_EQ(Number(finale, "xleft"), 8);
    EXPECT_EQ(Number(finale, "xright"), 392);
    // Markers still replace them; run through the real step without a runtime error.
    ZMObjectBase* other = Boss(obj::o_enemy_boss2_finale, 200, 60);
    Marker(obj::o_anker_left, 10, 60);
    PlayerPoint(380, 60);
    Run(3);
    EXPECT_EQ(Number(other, "xleft"), 74);
    EXPECT_EQ(Number(other, "xright"), 392);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SecondBossTest, TheBodySteersUnderThePlayerSlowlyAndCoastsInTheDeadZone) {
    ZMObjectBase* body = Body(200);
    Move(body);
    PlayerPoint(380, 100);
    for (int i = 0; i < 10; ++i) Move(body);
    EXPECT_NEAR(Speed(body), 1, 1e-6);
    Move(body, 5);
    EXPECT_NEAR(Speed(body), 1, 1e-6);  // capped
    // Inside the dead zone (exactly 64 px counts as inside): the speed stays.
    PlayerPoint(264, 100);
    Move(body, 3);
    EXPECT_NEAR(Speed(body), 1, 1e-6);
    PlayerPoint(200 - 64.000001, 100);
    Move(body, 2);
    EXPECT_NEAR(Speed(body), 1, 1e-6);
    // Far to the left: twenty steps to full speed the other way.
    PlayerPoint(0, 100);
    Move(body, 20);
    EXPECT_NEAR(Speed(body), -1, 1e-6);
}

TEST_F(SecondBossTest, ADormantBodyStandsUntilTheShotWakesIt) {
    ZMObjectBase* body = Body(200);
    SetInstanceValue(body, "dontmove", 1);
    Move(body);
    PlayerPoint(380, 100);
    Set(body, "hspeed", 0.7);
    Move(body, 3);
    EXPECT_EQ(Speed(body), 0);
    EXPECT_EQ(Sounds(*m_spy).size(), 0u);
    // While the game is stopped even a shot does not wake it here.
    ZMObjectBase* shot = Make(obj::obj_183, 204, 104);
    SetGlobal("stop", 1);
    Move(body);
    EXPECT_EQ(Number(body, "dontmove"), 1);
    SetGlobal("stop", 0);
    Move(body);
    EXPECT_EQ(Number(body, "dontmove"), 0);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{51});
    EXPECT_NEAR(Speed(body), 0.1, 1e-6);
    (void)shot;
}

TEST_F(SecondBossTest, AFistBindsFirstThenRisesWaitsAndSlams) {
    ZMObjectBase* body = Body(200, 100);
    ZMObjectBase* fist = Fist(nullptr, -1, 50, 132);
    Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(Number(fist, "myboss"), Id(body));
    EXPECT_EQ(Get(fist, "x"), 50);  // nothing else on the binding call
    PlayerPoint(300, 175);  // far from the fist: it waits once it has risen
    int calls = 0;
    while (Number(fist, "state") == 0 && calls < 100) {
        Call(fist, "scrEnemyMoveBoss2Fists");
        ++calls;
    }
    EXPECT_EQ(calls, 65);
    EXPECT_EQ(Number(fist, "load"), 64);
    EXPECT_EQ(Get(fist, "x"), 232);  // the body's x + 32 on the mirrored side
    EXPECT_EQ(Get(fist, "y"), 100 + 32 - 64);
    for (int i = 0; i < 30; ++i) Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(Number(fist, "state"), 1);
    // Within 9 px sideways it slams: 16 falling calls, then the impact.
    PlayerPoint(240.5, 175);
    Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(Number(fist, "state"), 2);
    calls = 0;
    while (Number(fist, "state") == 2 && calls < 100) {
        Call(fist, "scrEnemyMoveBoss2Fists");
        ++calls;
    }
    EXPECT_EQ(calls, 17);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{47});
    ASSERT_EQ(Created(obj::obj_791), 1);
    EXPECT_EQ(FirstCreated(obj::obj_791).at(2).real(), Get(fist, "depth") - 100);
    EXPECT_EQ(m_spy->Count("scrScreenshakeDistance"), 1u);
    EXPECT_EQ(Get(fist, "sprite_index"), spr::spr_753);
    Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(Get(fist, "sprite_index"), spr::spr_752);
}

TEST_F(SecondBossTest, AFistHurtsOnlyWhileSlamming) {
    ZMObjectBase* body = Body(200, 100);
    ZMObjectBase* fist = Fist(body);
    ZMObjectBase* player = PlayerAt(100);
    // Slamming from the top (the fist at y 132 - 64 = 68): the player there is hurt.
    SetInstanceValue(fist, "state", 2);
    SetInstanceValue(fist, "load", 64);
    Set(player, "x", 176);
    Set(player, "y", 76);
    PlayerPoint(500, 76);
    Call(fist, "scrEnemyMoveBoss2Fists");
    ASSERT_EQ(m_spy->Count("scr_hpup"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_hpup")[0].at(0).real(), -1);
    // Rising, it overlaps the player without harm.
    m_spy->Clear();
    SetInstanceValue(fist, "state", 0);
    SetInstanceValue(fist, "load", 0);
    Set(player, "y", 140);
    Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
}

TEST_F(SecondBossTest, TheTargetIsABlockAtLeastAsNearAsThePlayer) {
    ZMObjectBase* body = Body(200, 100);
    ZMObjectBase* fist = Fist(body);
    SetInstanceValue(fist, "load", 64);
    SetInstanceValue(fist, "state", 1);
    PlayerPoint(0, 0);
    Call(fist, "scrEnemyMoveBoss2Fists");
    const double fx = Get(fist, "x");
    const double fy = Get(fist, "y");
    // A block 16 px right of the fist's box and the player 16 px left of it:
    // the block wins the tie, and it is not within 9 px, so the fist waits.
    Marker(obj::o_block_1616nocol, fx + 32, fy);
    PlayerPoint(fx - 16, fy);
    Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(Number(fist, "state"), 1);
    // The player strictly nearer and under the fist is the target.
    PlayerPoint(fx + 2, fy);
    Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(Number(fist, "state"), 2);
}

TEST_F(SecondBossTest, ATouchedRollingBlockExplodesInAnyState) {
    ZMObjectBase* body = Body(200, 100);
    ZMObjectBase* fist = Fist(body);
    PlayerPoint(0, 0);
    Call(fist, "scrEnemyMoveBoss2Fists");
    ZMObjectBase* block = Marker(obj::o_block_1616nocol, Get(fist, "x"), Get(fist, "y"));
    Call(fist, "scrEnemyMoveBoss2Fists");
    EXPECT_EQ(Number(block, "explosion"), 1);
    EXPECT_EQ(Number(block, "iDestroy"), 1);
}

TEST_F(SecondBossTest, AFistWornDownBurstsAndLeavesItsWreck) {
    ZMObjectBase* body = Body(200, 100);
    ZMObjectBase* fist = Fist(body);
    SetInstanceValue(fist, "hp", 1);
    Call(fist, "scrEnemyMoveBoss2Fists");
    Make(obj::obj_183, Get(fist, "x"), Get(fist, "y"));
    const double id = Id(fist);
    SetGlobal("zdebug", 1);
    Call(fist, "scrEnemyMoveBoss2Fists");
    SetGlobal("zdebug", 0);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Created(obj::o_fx_explosion), 1);
    ASSERT_EQ(Created(obj::o_enemy_down), 1);
    EXPECT_EQ(FirstCreated(obj::o_enemy_down).at(2).real(), 1200);
    ZMObjectBase* wreck = LiveOne(obj::o_enemy_down);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(Number(wreck, "downanim"), spr::spr_755);
    EXPECT_NEAR(Number(wreck, "imgspd"), 0.1, 1e-9);
    EXPECT_TRUE(Logged("!!! BOSS 2 FIST DESTROYED!!!"));
}

TEST_F(SecondBossTest, TheHeadBobsUntilHurtThenDropsForAWalkerWhileNoneLives) {
    ZMObjectBase* body = Body(200, 120);
    SetInstanceValue(body, "dontmove", 1);
    ZMObjectBase* head = Head(body);
    PlayerPoint(205, 175);
    double low = 0, high = 0;
    for (int i = 0; i < 200; ++i) {
        Call(head, "scrEnemyMoveBoss2Head");
        low = std::min(low, Number(head, "wiggle"));
        high = std::max(high, Number(head, "wiggle"));
    }
    EXPECT_EQ(Number(head, "state"), 0);  // never before the first hit
    EXPECT_NEAR(low, -2, 0.11);
    EXPECT_NEAR(high, 2, 0.11);
    EXPECT_EQ(Number(body, "dontmove"), 1);
    // Hurt: the body wakes and the head drops 56 px over the player.
    SetInstanceValue(head, "hp", Number(head, "hpmax") - 5);
    Call(head, "scrEnemyMoveBoss2Head");
    EXPECT_EQ(Number(body, "dontmove"), 0);
    EXPECT_EQ(Number(head, "state"), 1);
    int calls = 0;
    while (Number(head, "state") == 1 && calls < 100) {
        Call(head, "scrEnemyMoveBoss2Head");
        ++calls;
    }
    ASSERT_EQ(Created(obj::o_enemy_v1), 1);
    const CallSpy::Args walker = FirstCreated(obj::o_enemy_v1);
    EXPECT_EQ(walker.at(2).real(), 600);
    EXPECT_NEAR(walker.at(1).real(), Get(head, "y") - 20, 1e-9);
    EXPECT_GE(Number(head, "wiggle"), 56);
    EXPECT_LT(Number(head, "wiggle"), 57.2);
    // Back up, it waits while its walker lives.
    while (Number(head, "state") == 2 && calls < 300) {
        Call(head, "scrEnemyMoveBoss2Head");
        ++calls;
    }
    EXPECT_LE(Number(head, "wiggle"), 0);
    EXPECT_GT(Number(head, "wiggle"), -1.2);
    for (int i = 0; i < 30; ++i) Call(head, "scrEnemyMoveBoss2Head");
    EXPECT_EQ(Number(head, "state"), 0);
    Kill(obj::o_enemy_v1);
    Call(head, "scrEnemyMoveBoss2Head");
    EXPECT_EQ(Number(head, "state"), 1);
}

TEST_F(SecondBossTest, TheHeadOnTheCityRoadOnlyTakesHits) {
    Enter(rm::rm_stage_road);
    ZMObjectBase* body = Body(200, 120);
    ZMObjectBase* head = Head(body);
    SetInstanceValue(head, "hp", Number(head, "hpmax") - 5);
    PlayerPoint(200, 175);
    for (int i = 0; i < 50; ++i) Call(head, "scrEnemyMoveBoss2Head");
    EXPECT_EQ(Number(head, "wiggle"), 0);
    EXPECT_EQ(Number(head, "state"), 0);
    EXPECT_EQ(Get(head, "y"), 116);
}

TEST_F(SecondBossTest, ADestroyedHeadLeavesItsWreckAtTheBodysDepth) {
    ZMObjectBase* body = Body(200, 120);
    ZMObjectBase* head = Head(body);
    Set(head, "depth", 33);
    SetInstanceValue(head, "hp", 0);
    const double id = Id(head);
    Call(head, "scrEnemyMoveBoss2Head");
    EXPECT_FALSE(Exists(id));
    ZMObjectBase* wreck = LiveOne(obj::o_enemy_down);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(Get(wreck, "sprite_index"), spr::spr_758);
    EXPECT_EQ(Number(wreck, "downanim"), spr::spr_758);
    EXPECT_EQ(Number(wreck, "object"), obj::o_enemy_boss2_head);
    EXPECT_EQ(Get(wreck, "depth"), 33);
}

}  // namespace
