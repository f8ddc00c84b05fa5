// The chain bombs: the bursts into the next size, the side of the middle
// bomb's piece, the large bomb's lifetime, freezing, invisible bombs and a
// bomb lost below the room.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Bombs are started without gravity, so that positions and speeds come out exact, and the pieces
// of a burst are read in the very frame it happens.
class ChainBombTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the game state is touched.
        if (HasFatalFailure()) return;
        SetGlobal("grav", 0.25);
    }
    // A bomb at (x, y) moving at (hspeed, vspeed), without gravity.
    static ZMObjectBase* Bomb(int32_t object, double x, double y, double hspeed = 0, double vspeed = 0) {
        ZMObjectBase* b = Make(object, x, y);
        // Creation takes the gravity from the global grav, so it can only be cleared afterwards.
        Set(b, "gravity", 0);
        Set(b, "hspeed", hspeed);
        Set(b, "vspeed", vspeed);
        return b;
    }
    // The pieces of an object alive now, as (hspeed, vspeed).
    static std::vector<std::pair<double, double>> Pieces(int32_t object) {
        // The pairs keep the order of the instance list, and the test of the large bomb relies on
        // it: the piece thrown left comes first.
        std::vector<std::pair<double, double>> out;
        const CObject* record = Object_GetByIndex(object);
        for (const CObjectInstanceNode* n = record->m_instances.first; n; n = n->next)
            if (!(n->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK))
                out.emplace_back(Get(n->instance, "hspeed"), Get(n->instance, "vspeed"));
        return out;
    }
};

TEST_F(ChainBombTest, EachFallsUnderTheGamesGravity) {
    for (int32_t object : {obj::o_chainbomb, obj::o_chainbombm, obj::o_chainbombs}) {
        ZMObjectBase* b = Make(object, 300, 20);
        EXPECT_NEAR(Get(b, "gravity"), 0.25, 1e-6) << object;
        EXPECT_EQ(Number(b, "explode"), 0);
    }
    EXPECT_EQ(Number(LiveOne(obj::o_chainbomb), "iLife"), 300);
}

TEST_F(ChainBombTest, TheLargeBombBurstsOnThePlayerIntoTwoMiddleBombsThrownUpToEitherSide) {
    ZMObjectBase* player = PlayerAt(100);
    ZMObjectBase* b = Bomb(obj::o_chainbomb, Get(player, "x") - 8, Get(player, "y") - 20);
    // A depth of its own, so that pieces made at a fixed depth would be noticed.
    Set(b, "depth", 30);
    const double x = Get(b, "x"), y = Get(b, "y");
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::o_chainbomb), 0);
    EXPECT_TRUE(Hits().empty()) << "the blast does the harm, not the bomb";
    ASSERT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
    EXPECT_EQ(CreatedAt(obj::o_fx_explosion_dmg_quiet).at(2).real(), -400);
    ASSERT_EQ(Created(obj::o_chainbombm), 2);
    for (int i = 0; i < 2; ++i) {
        const CallSpy::Args a = CreatedAt(obj::o_chainbombm, i);
        EXPECT_EQ(a.at(0).real(), x);
        EXPECT_EQ(a.at(1).real(), y);
        EXPECT_EQ(a.at(2).real(), 30) << "at the bomb's own depth";
    }
    const auto pieces = Pieces(obj::o_chainbombm);
    ASSERT_EQ(pieces.size(), 2u);
    // Negative vspeed is up. The values are exact because the pieces have not yet fallen under
    // gravity in the frame they are made.
    EXPECT_EQ(pieces[0], std::make_pair(-3.0, -3.0));
    EXPECT_EQ(pieces[1], std::make_pair(3.0, -3.0));
}

TEST_F(ChainBombTest, TheMiddleBombThrowsItsPieceRightOnlyWhenItMovesRight) {
    struct Case {
        double hspeed, want;
    };
    // The zero case settles the boundary: a bomb without sideways motion throws its piece left,
    // just as one moving left does.
    for (const Case& c : {Case{1.5, 2}, Case{-1.5, -2}, Case{0, -2}}) {
        // Moving onto a block a step ahead: it bursts in the frame it arrives.
        Make(obj::obj_184, 300, 60);
        // At 1.5 the bomb starts at 298.5 and reaches 300 in one step; at 0 it starts there
        // already.
        Bomb(obj::o_chainbombm, 300 - c.hspeed, 60, c.hspeed);
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(obj::o_chainbombm), 0) << c.hspeed;
        EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1) << c.hspeed;
        const auto pieces = Pieces(obj::o_chainbombs);
        ASSERT_EQ(pieces.size(), 1u) << c.hspeed;
        EXPECT_EQ(pieces[0], std::make_pair(c.want, -2.0)) << c.hspeed;
        Kill(obj::o_chainbombs);
        Kill(obj::obj_184);
        // Kill takes an object and not one instance, so the row at kFloor is laid again before the
        // next round.
        Row(0, 384, kFloor);
        Run(1);
    }
}

TEST_F(ChainBombTest, TheSmallBombEndsTheChainWithItsBlastAlone) {
    Make(obj::obj_184, 300, 60);
    ZMObjectBase* b = Bomb(obj::o_chainbombs, 300, 60);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::o_chainbombs), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
    EXPECT_EQ(m_spy->CountBy("scr_create_depth", b), 1u) << "the blast makes things of its own";
}

TEST_F(ChainBombTest, AnUntouchedLargeBombVanishesInItsThreeHundredAndFirstDrawnFrameFreezesIncluded) {
    ZMObjectBase* b = Bomb(obj::o_chainbomb, 300, 40);
    // The id is kept because the last check asks about a bomb that is gone by then, when its
    // pointer can no longer be used.
    const double id = Id(b);
    SpyAttacks();
    Run(100);
    Frozen(true);
    Run(100);
    EXPECT_EQ(Get(b, "y"), 40) << "it hangs while frozen";
    Frozen(false);
    Run(100);
    EXPECT_TRUE(Exists(id));
    // 100 running, 100 frozen and 100 running frames take iLife from 300 to 0. Reaching 0 does not
    // yet end the bomb; the next frame does.
    EXPECT_EQ(Number(b, "iLife"), 0);
    Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->Count("scr_create_depth"), 0u) << "no blast, no pieces";
}

TEST_F(ChainBombTest, FrozenABombOnABlockWaitsAndBurstsInItsFirstRunningFrame) {
    Make(obj::obj_184, 300, 60);
    // Frozen before the bomb is made, so there is no running frame in which it could meet the
    // block early.
    Frozen(true);
    Bomb(obj::o_chainbomb, 300, 60);
    SpyAttacks();
    Run(5);
    EXPECT_EQ(Live(obj::o_chainbomb), 1);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 0);
    Frozen(false);
    Run(1);
    EXPECT_EQ(Live(obj::o_chainbomb), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
    EXPECT_EQ(Created(obj::o_chainbombm), 2);
}

TEST_F(ChainBombTest, AnInvisibleBombOnlyMoves) {
    Make(obj::obj_184, 300, 60);
    ZMObjectBase* b = Bomb(obj::o_chainbomb, 300, 60, 0.5);
    // Contact test and lifetime both depend on the bomb being drawn: hidden, it keeps iLife at 300
    // and ignores the block, while ten steps of 0.5 still carry it to 305.
    Set(b, "visible", false);
    SpyAttacks();
    Run(10);
    EXPECT_EQ(Live(obj::o_chainbomb), 1);
    EXPECT_EQ(Number(b, "iLife"), 300);
    EXPECT_NEAR(Get(b, "x"), 305, 1e-6);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 0);
}

TEST_F(ChainBombTest, ABurstAtTheEndOfItsLifeDestroysItOnce) {
    Make(obj::obj_184, 300, 60);
    ZMObjectBase* b = Bomb(obj::o_chainbomb, 300, 60);
    // Contact and an expired life now fall in the same frame. The burst must win, and the two
    // endings together may destroy the bomb only once.
    SetInstanceValue(b, "iLife", 0);
    // A new spy replaces the usual one, because this test also has to record instance_destroy.
    m_spy.reset();
    Spy({"scr_create_depth", "instance_destroy"});
    Run(1);
    EXPECT_EQ(Live(obj::o_chainbomb), 0);
    EXPECT_EQ(m_spy->CountBy("instance_destroy", b), 1u);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
}

TEST_F(ChainBombTest, ABombFallingFarBelowTheRoomIsDroppedWithoutABurst) {
    // The obj_20 instance serves only to read the room height. The limit is 1024 px below that,
    // and each bomb starts 2 px above it and falls 3, ending 1 px past it.
    const double below = Get(Make(obj::obj_20, 0, 0), "room_height") + 1024;
    for (int32_t object : {obj::o_chainbombm, obj::o_chainbombs}) {
        Bomb(object, 300, below - 2, 0, 3);
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(object), 0) << object;
        EXPECT_EQ(m_spy->Count("scr_create_depth"), 0u) << object;
    }
}

}  // namespace
