// The ark boss and the bouncer: the first call only picks the drift, the box
// is read from the anchors every 61 calls (the bouncer's on every call,
// kept within the view by 128 px), bounces push back by 1 and ease towards
// the drift (twice as fast below half health), and bombs fall on a player
// beneath only once the last bomb and its pieces are gone.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class ArkBossTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_create", "choose"});
        PlayerPoint(-500, -500);
    }
    static void Fly(ZMObjectBase* boss, int calls = 1) {
        for (int i = 0; i < calls; ++i) Call(boss, "scr_enemy_move_arkboss");
    }
    static double Box(ZMObjectBase* boss, int i) {
        const CValue box = InstanceValue(boss, "anker");
        return box[i].real();
    }
};

TEST_F(ArkBossTest, TheFirstCallOnlyPicksTheDrift) {
    Marker(obj::o_anker_left, 100, 300);
    Marker(obj::o_anker_top, 400, 50);
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 200, 150);
    EXPECT_EQ(Number(boss, "impulse"), 1);
    Fly(boss);
    EXPECT_EQ(std::abs(Number(boss, "freeH")), 2);
    EXPECT_EQ(std::abs(Number(boss, "freeV")), 1);
    EXPECT_EQ(Number(boss, "impulse"), 0);
    EXPECT_EQ(Get(boss, "hspeed"), 0);
    EXPECT_EQ(Box(boss, 0), 0);
    Fly(boss);
    EXPECT_EQ(Box(boss, 0), 100);
    EXPECT_EQ(Box(boss, 1), 66);
    EXPECT_EQ(Box(boss, 2), 400);
    EXPECT_EQ(Box(boss, 3), 268);
    // Inside the box it eases 2 % per call towards the drift.
    EXPECT_NEAR(Get(boss, "hspeed"), 0.02 * Number(boss, "freeH"), 1e-6);
}

TEST_F(ArkBossTest, TheArkBossReadsItsBoxEvery61Calls) {
    ZMObjectBase* left = Marker(obj::o_anker_left, 100, 300);
    Marker(obj::o_anker_top, 400, 50);
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 200, 150);
    Fly(boss, 2);
    Set(left, "x", 150);
    Fly(boss, 60);
    EXPECT_EQ(Box(boss, 0), 100);
    Fly(boss);
    EXPECT_EQ(Box(boss, 0), 150);
}

TEST_F(ArkBossTest, ABounceTurnsByOneAndTheDriftDoublesBelowHalfHealth) {
    Marker(obj::o_anker_left, 100, 300);
    Marker(obj::o_anker_top, 400, 50);
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 200, 150);
    Fly(boss, 2);
    Set(boss, "x", 90);
    Fly(boss);
    EXPECT_EQ(Number(boss, "freeH"), 1);
    EXPECT_NEAR(Get(boss, "hspeed"), 1, 1e-6);
    SetInstanceValue(boss, "hp", Number(boss, "hpmax") * 0.49);
    Set(boss, "x", 90);
    Set(boss, "y", 280);
    Fly(boss);
    EXPECT_EQ(Number(boss, "freeH"), 2);
    EXPECT_NEAR(Get(boss, "hspeed"), 1.02, 1e-6);
    EXPECT_EQ(Number(boss, "freeV"), -2);
    EXPECT_NEAR(Get(boss, "vspeed"), -1.02, 1e-6);
    // The drift holds between bounces: it keeps easing to 2.
    Set(boss, "x", 200);
    Set(boss, "y", 150);
    Fly(boss, 200);
    EXPECT_NEAR(Get(boss, "hspeed"), 2, 0.05);
}

TEST_F(ArkBossTest, WithoutMarkersTheBoxIsTheRoomsCornerSoItDriftsTopLeft) {
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 200, 150);
    Fly(boss, 2);
    EXPECT_NEAR(Get(boss, "hspeed"), -1, 1e-6);
    EXPECT_NEAR(Get(boss, "vspeed"), -1, 1e-6);
    EXPECT_EQ(Number(boss, "freeH"), -1);
    EXPECT_EQ(Number(boss, "freeV"), -1);
}

TEST_F(ArkBossTest, TheBouncersBoxFollowsTheView) {
    SetGlobal("view_x", 100);
    SetGlobal("view_xw", 200);
    ZMObjectBase* bouncer = Boss(obj::o_enemy_techboss, 150, 150);
    Fly(bouncer, 2);
    EXPECT_EQ(Box(bouncer, 0), 0);
    EXPECT_EQ(Box(bouncer, 2), 328);
    EXPECT_EQ(Box(bouncer, 1), 0);
    Marker(obj::o_anker_left, 20, 300);
    Marker(obj::o_anker_top, 300, 50);
    SetGlobal("view_x", 400);
    SetGlobal("view_xw", 500);
    Fly(bouncer);
    EXPECT_EQ(Box(bouncer, 0), 272);
    EXPECT_EQ(Box(bouncer, 2), 300);
    EXPECT_EQ(Box(bouncer, 1), 66);
}

TEST_F(ArkBossTest, ABombFallsOnAPlayerBeneathOnceTheLastOneIsGone) {
    Marker(obj::o_anker_left, 0, 400);
    Marker(obj::o_anker_top, 380, 0);
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 200, 100);
    Fly(boss);
    PlayerPoint(200 + 16 + 63, 170);  // 63 px beside the box, below
    Fly(boss);
    ASSERT_EQ(m_spy->Count("scr_create"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_create")[0].at(2).real(), obj::o_chainbomb);
    // While the bomb or one of its pieces is about, no new one.
    Fly(boss, 3);
    EXPECT_EQ(m_spy->Count("scr_create"), 1u);
    Kill(obj::o_chainbomb);
    Make(obj::o_chainbombs, 10, 10);
    Fly(boss, 2);
    EXPECT_EQ(m_spy->Count("scr_create"), 1u);
    for (int32_t bomb : {obj::o_chainbomb, obj::o_chainbombm, obj::o_chainbombs}) Kill(bomb);
    PlayerPoint(-500, -500);
    Run(1);
    for (int32_t bomb : {obj::o_chainbomb, obj::o_chainbombm, obj::o_chainbombs}) Kill(bomb);
    // Level with the boss or above it: none, however near.
    PlayerPoint(Get(boss, "x"), Get(boss, "y"));
    Fly(boss);
    EXPECT_EQ(m_spy->Count("scr_create"), 1u);
    PlayerPoint(Get(boss, "x") + 16 + 65, Get(boss, "y") + 20);
    Fly(boss);
    EXPECT_EQ(m_spy->Count("scr_create"), 1u);
    PlayerPoint(Get(boss, "x"), Get(boss, "y") + 20);
    Fly(boss);
    EXPECT_EQ(m_spy->Count("scr_create"), 2u);
}

}  // namespace
