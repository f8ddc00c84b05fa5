// The wreck a dying enemy or boss leaves: the boss unlocks run exactly once
// (from the alarm after the animation, or when the wreck goes earlier), the
// explosions it throws off and their limits, how it falls, settles, sinks and
// rests, and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class WreckTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_enemy_bossunlocks", "instance_create_depth", "draw_sprite", "draw_self"});
    }
    // A wreck as the death routine leaves it: created at (x, y), then handed
    // the dead enemy's boss id and death animation.
    static ZMObjectBase* Wreck(double x, double y, double boss, int32_t sprite = spr::spr_714) {
        ZMObjectBase* wreck = Fresh(obj::o_enemy_down, x, y);
        SetInstanceValue(wreck, "iamboss", boss);
        SetInstanceValue(wreck, "downanim", sprite);
        Set(wreck, "sprite_index", sprite);
        return wreck;
    }
    size_t Unlocks() const { return m_spy->Count("scr_enemy_bossunlocks"); }
    // Explosions the wreck asked for since the spy was last cleared.
    int Explosions(const ZMObjectBase* wreck) const {
        int count = 0;
        for (const CallSpy::Args& a : m_spy->CallsBy("instance_create_depth", wreck))
            count += a.at(3).real() == obj::o_fx_explosion;
        return count;
    }
    // Runs frames with at least `n` explosions alive at the start of each.
    static void RunWithExplosions(int n, int frames) {
        for (int f = 0; f < frames; ++f) {
            while (CallBuiltin("instance_number", {obj::o_fx_explosion}).real() < n) Make(obj::o_fx_explosion, 20, 20);
            Run(1);
        }
    }
};

TEST_F(WreckTest, ABossWreckRunsTheUnlocksOnce120FramesAfterItsAnimationEnds) {
    ZMObjectBase* wreck = Wreck(100, 160, 3);
    const double id = Id(wreck);
    int frames = 0;
    while (Number(wreck, "setCd") == 0 && frames < 20) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Number(wreck, "setCd"), 1);
    // It holds the last frame of the death animation and stays.
    EXPECT_EQ(Get(wreck, "image_speed"), 0);
    EXPECT_EQ(Get(wreck, "image_index"), 1);
    // The frame of the animation's end counts the alarm's first frame.
    Run(118);
    EXPECT_EQ(Unlocks(), 0u);
    Run(1);
    EXPECT_EQ(Unlocks(), 1u);
    EXPECT_EQ(Number(wreck, "doOnce"), 1);
    Run(200);
    EXPECT_TRUE(Exists(id));
    Kill(obj::o_enemy_down);
    EXPECT_EQ(Unlocks(), 1u);
}

TEST_F(WreckTest, ABossWreckThatGoesBeforeItsAlarmRunsTheUnlocksInItsDestroyOnce) {
    struct Case {
        const char* what;
        double y;
        bool marker;  // an instance of object 159 at the wreck
    };
    const Case cases[] = {{"below the room", 216 + 16 + 8, false}, {"on the remover", 100, true}};
    for (const Case& c : cases) {
        m_spy->Clear();
        if (c.marker) Make(obj::obj_159, 92, c.y - 8);
        const double id = Id(Wreck(100, c.y, 5));
        Run(1);
        EXPECT_FALSE(Exists(id)) << c.what;
        EXPECT_EQ(Unlocks(), 1u) << c.what;
        Run(130);
        EXPECT_EQ(Unlocks(), 1u) << c.what;
        Kill(obj::obj_159);
    }
    // An ordinary wreck going the same way runs nothing.
    m_spy->Clear();
    Wreck(100, 240, 0);
    Run(2);
    EXPECT_EQ(Live(obj::o_enemy_down), 0);
    EXPECT_EQ(Unlocks(), 0u);
}

TEST_F(WreckTest, OrdinaryWrecksStopExplodingAfter80FramesAndRespectTheCapBossWrecksDoNot) {
    // The sprite holds its one frame, so the wreck rests (643 is never removed).
    ZMObjectBase* wreck = Wreck(100, 160, 0, spr::spr_643);
    SetInstanceValue(wreck, "timeOutNu", 500);
    int early = 0;
    for (int i = 0; i < 80; ++i) {
        Run(1);
        early += Explosions(wreck);
    }
    EXPECT_GT(early, 0);
    m_spy->Clear();
    Run(300);
    EXPECT_EQ(Explosions(wreck), 0);
    EXPECT_EQ(Number(wreck, "timeOutNu"), 0);
    Kill(obj::o_enemy_down);

    // With 12 explosions alive an ordinary wreck adds none, a boss wreck goes on.
    ZMObjectBase* plain = Wreck(100, 160, 0, spr::spr_643);
    ZMObjectBase* boss = Wreck(140, 160, 2, spr::spr_643);
    m_spy->Clear();
    RunWithExplosions(12, 80);
    EXPECT_EQ(Explosions(plain), 0);
    EXPECT_GT(Explosions(boss), 0);
    // A boss wreck's explosions last 160 frames.
    Run(80);
    m_spy->Clear();
    Run(100);
    EXPECT_EQ(Explosions(boss), 0);
}

TEST_F(WreckTest, BossWrecksExplodeAtTheHigherRate) {
    // Over many frames (time-out held open) the first explosion comes at
    // 12/101 per frame for a boss, 8/101 otherwise; the second at 8/101 and 4/101.
    ZMObjectBase* plain = Wreck(100, 160, 0, spr::spr_643);
    ZMObjectBase* boss = Wreck(140, 160, 2, spr::spr_643);
    std::vector<double> ids = {Id(plain), Id(boss)};
    const int frames = 3000;
    int counts[2] = {0, 0};
    for (int i = 0; i < frames; ++i) {
        SetInstanceValue(plain, "timeOutNu", 80);
        SetInstanceValue(boss, "timeOutNu", 160);
        // Explosions that end are gone; keep the count below the cap.
        CallBuiltin("instance_destroy", {obj::o_fx_explosion});
        m_spy->Clear();
        Run(1);
        counts[0] += Explosions(plain);
        counts[1] += Explosions(boss);
    }
    EXPECT_NEAR(counts[0] / double(frames), 12.0 / 101, 0.03);
    EXPECT_NEAR(counts[1] / double(frames), 20.0 / 101, 0.035);
}

TEST_F(WreckTest, FallingSettlingAndLeaving) {
    // Upside down a wreck does not fall.
    for (const char* how : {"image_angle", "image_yscale"}) {
        ZMObjectBase* w = Wreck(100, 60, 0, spr::spr_713);
        Set(w, how, std::string(how) == "image_angle" ? 180 : -1);
        Run(20);
        EXPECT_EQ(Get(w, "y"), 60) << how;
        Kill(obj::o_enemy_down);
    }
    // The same wreck the right way up falls to the floor and rests there.
    ZMObjectBase* fallen = Wreck(100, 60, 0, spr::spr_713);
    Run(60);
    EXPECT_GT(Get(fallen, "y"), 100);
    EXPECT_TRUE(Exists(Id(fallen)));
    Kill(obj::o_enemy_down);
    // 643 stays even out of the room.
    ZMObjectBase* w = Wreck(100, 400, 0, spr::spr_643);
    Run(3);
    EXPECT_TRUE(Exists(Id(w)));
    Kill(obj::o_enemy_down);

    // 649 and 707 settle exactly 64 px, then go.
    for (int32_t sprite : {spr::spr_649, spr::spr_707}) {
        ZMObjectBase* s = Wreck(100, 40, 0, sprite);
        const double id = Id(s);
        double last = 40;
        int frames = 0;
        while (Exists(id) && frames < 200) {
            last = Get(s, "y");
            Run(1);
            ++frames;
        }
        EXPECT_FALSE(Exists(id)) << sprite;
        EXPECT_EQ(last, 104) << sprite;
        EXPECT_EQ(frames, 65) << sprite;
    }
    // 1506 goes in its first step.
    const double id = Id(Wreck(100, 40, 0, spr::spr_1506));
    Run(1);
    EXPECT_FALSE(Exists(id));
}

TEST_F(WreckTest, ASinkingWreckGoes128PixelsBelowTheViewAtUpToHalfAPixelPerFrame) {
    ZMObjectBase* w = Kept(Wreck(100, 200, 4, spr::spr_block));
    SetInstanceValue(w, "iSink", 1);
    const double id = Id(w);
    double last = 200, fastest = 0;
    int frames = 0;
    while (Exists(id) && frames < 1000) {
        last = Get(w, "y");
        Run(1);
        if (Exists(id)) fastest = std::max(fastest, Get(w, "y") - last);
        ++frames;
    }
    EXPECT_FALSE(Exists(id));
    EXPECT_GE(last, 216 + 128);
    EXPECT_LT(last, 216 + 128 + 0.51);
    EXPECT_NEAR(fastest, 0.5, 1e-6);
    // The sprite is the enemy's own, not the death animation, and the boss
    // wreck's explosions never timed out while it sank.
    EXPECT_EQ(Number(w, "timeOutNu"), 160);
    EXPECT_EQ(Unlocks(), 1u);
}

TEST_F(WreckTest, AnOrdinaryMultiFrameWreckRestsOnlyOnTheGroundWhileA559Exists) {
    struct Case {
        const char* what;
        double y;  // the floor is at 176; 168 lies on it
        bool keeper;
        int32_t sprite;
        bool stays;
    };
    const Case cases[] = {
        {"on the floor with a keeper", 168, true, spr::spr_714, true},
        {"on the floor without a keeper", 168, false, spr::spr_714, false},
        {"in the air with a keeper", 40, true, spr::spr_714, false},
        {"the spawner's wreck anywhere", 40, false, spr::spr_642, true},
        {"one frame", 40, false, spr::spr_665, true},
    };
    for (const Case& c : cases) {
        if (c.keeper) Make(obj::o_enemy_spider, 300, 20);
        ZMObjectBase* w = Wreck(100, c.y, 0, c.sprite);
        if (c.sprite == spr::spr_714) Set(w, "mask_index", spr::spr_block);
        const double id = Id(w);
        Run(c.sprite == spr::spr_642 ? 12 : 4);
        EXPECT_EQ(Exists(id), c.stays) << c.what;
        Kill(obj::o_enemy_down);
        Kill(obj::o_enemy_spider);
    }
}

TEST_F(WreckTest, The722WreckDrawsItsBackgroundFirst) {
    RemovePlayer();
    ZMObjectBase* w = Wreck(100, 160, 0, spr::spr_722);
    m_spy->Clear();
    Run(1);
    std::vector<std::string> order;
    for (const std::string& name : m_spy->Order())
        if (name == "draw_sprite" || name == "draw_self") order.push_back(name);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "draw_sprite");
    EXPECT_EQ(order[1], "draw_self");
    const std::vector<CallSpy::Args> drawn = m_spy->CallsBy("draw_sprite", w);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].at(0).real(), spr::spr_723);
    EXPECT_EQ(drawn[0].at(1).real(), 0);
}

TEST_F(WreckTest, AWreckWithoutASpriteDrawsNothingAndGoesOn) {
    ZMObjectBase* w = Wreck(100, 160, 0, -1);
    m_spy->Clear();
    Run(3);
    EXPECT_EQ(m_spy->CountBy("draw_self", w), 0u);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
