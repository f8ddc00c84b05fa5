// The swamp boss's hand: it fades in harmless beside the boss, then slides
// 64 px towards it hurting the player on every frame of contact, fades out
// and goes; shots cost it a hit point a frame and, at none left, send it
// straight to fading out; it goes without a boss and holds while stopped.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class SwampHandTest : public BossTest {
protected:
    static constexpr double kBossX = 250, kHandY = 120;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = ThePlayer(-1000, kStand);  // out of reach until a test brings it in
        m_spy.reset();
        Spy({"scr_hpup", "draw_self", "scr_fx_hit"});
        m_boss = Boss(obj::o_enemy_swampboss, kBossX, 100);
    }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    static ZMObjectBase* Hand(double side) {
        ZMObjectBase* hand = Fresh(obj::o_swampboss_hand, kBossX - 72 * side, kHandY);
        Set(hand, "image_xscale", side);
        return hand;
    }
    // Frames until `done` holds (0 when not within `limit`).
    template <class Done>
    static int FramesUntil(ZMObjectBase* hand, int limit, Done&& done) {
        for (int i = 1; i <= limit; ++i) {
            DrawOnce(hand);
            if (done()) return i;
        }
        return 0;
    }
    ZMObjectBase* m_player = nullptr;
    ZMObjectBase* m_boss = nullptr;
};

TEST_F(SwampHandTest, ItFadesInSlides64PxTowardsTheBossThenFadesOutAndGoes) {
    for (double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        ZMObjectBase* hand = Hand(side);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(Number(hand, "hp"), 30);
        EXPECT_EQ(Get(hand, "image_alpha"), 0);
        const double id = Id(hand);
        // 35 frames of fading in by 0.02, harmless and still.
        EXPECT_EQ(FramesUntil(hand, 100, [&] { return Get(hand, "image_alpha") >= 0.7 - 1e-4; }), 35);
        EXPECT_EQ(Number(hand, "damage"), 0);
        EXPECT_EQ(Get(hand, "image_speed"), 0);
        EXPECT_EQ(Get(hand, "x"), kBossX - 72 * side);
        // Then harmful, animated and sliding a pixel a frame.
        DrawOnce(hand);
        EXPECT_EQ(Number(hand, "damage"), 1);
        EXPECT_NEAR(Get(hand, "image_speed"), 0.2, 1e-6);
        EXPECT_EQ(FramesUntil(hand, 100, [&] { return Number(hand, "go") == 1; }), 64);
        EXPECT_EQ(Number(hand, "movex"), 64);
        // It follows the boss: 8 px to its side at the end of the slide.
        Set(m_boss, "x", kBossX + 10);
        DrawOnce(hand);
        EXPECT_EQ(Get(hand, "x"), kBossX + 10 - 8 * side);
        EXPECT_EQ(Number(hand, "damage"), 0);
        // Fading out by 0.05 from 0.7: gone in the frame that starts at 0.
        EXPECT_EQ(FramesUntil(hand, 100, [&] { return !Exists(id); }), 14);
        Set(m_boss, "x", kBossX);
    }
}

TEST_F(SwampHandTest, ItHurtsThePlayerOnEveryFrameOfContactOnlyWhileHarmful) {
    ZMObjectBase* hand = Hand(1);
    DrawOnce(hand);
    Set(m_player, "x", Get(hand, "x"));
    Set(m_player, "y", kHandY);
    DrawOnce(hand, 30);  // fading in
    EXPECT_EQ(m_spy->CountBy("scr_hpup", hand), 0u);
    FramesUntil(hand, 10, [&] { return Number(hand, "damage") == 1; });
    m_spy->Clear();
    Set(m_player, "x", Get(hand, "x") + 2);  // the middle of its next frames
    DrawOnce(hand, 4);
    EXPECT_EQ(m_spy->CountBy("scr_hpup", hand), 4u);
    for (const CallSpy::Args& a : m_spy->CallsBy("scr_hpup", hand)) EXPECT_EQ(a.at(0).real(), -1);
}

TEST_F(SwampHandTest, ShotsCostAHitPointAFrameAndAHandShotDownFadesOutNeverHarmful) {
    ZMObjectBase* hand = Hand(1);
    DrawOnce(hand);
    ZMObjectBase* shot = Make(obj::obj_183, Get(hand, "x") - 8, kHandY - 8);
    DrawOnce(hand, 5);
    EXPECT_EQ(Number(hand, "hp"), 25);
    EXPECT_GT(Number(hand, "hit"), 0.9);  // set, then the hit effect fades it
    SetInstanceValue(hand, "hp", 1);
    DrawOnce(hand);  // the last hit point, still fading in
    EXPECT_EQ(Number(hand, "hp"), 0);
    CallBuiltin("instance_destroy", {Id(shot)});
    Set(m_player, "x", Get(hand, "x"));
    Set(m_player, "y", kHandY);
    const double alpha = Get(hand, "image_alpha");
    const double id = Id(hand);
    DrawOnce(hand);
    EXPECT_NEAR(Get(hand, "image_alpha"), alpha - 0.05, 1e-6);
    FramesUntil(hand, 100, [&] { return !Exists(id); });
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->CountBy("scr_hpup", hand), 0u);
}

TEST_F(SwampHandTest, WithoutTheBossItGoesAtOnceAndWhileStoppedItOnlyDraws) {
    ZMObjectBase* hand = Hand(1);
    DrawOnce(hand, 3);
    const double alpha = Get(hand, "image_alpha");
    Make(obj::obj_183, Get(hand, "x") - 8, kHandY - 8);
    SetGlobal("stop", 1);
    Kill(obj::o_enemy_swampboss);
    m_spy->Clear();
    DrawOnce(hand, 4);
    EXPECT_TRUE(Exists(Id(hand)));
    EXPECT_EQ(Get(hand, "image_alpha"), alpha);
    EXPECT_EQ(Number(hand, "hp"), 30);
    EXPECT_EQ(m_spy->CountBy("draw_self", hand), 4u);
    EXPECT_EQ(m_spy->CountBy("scr_fx_hit", hand), 4u);
    SetGlobal("stop", 0);
    DrawOnce(hand);
    EXPECT_FALSE(Exists(Id(hand)));
}

}  // namespace
