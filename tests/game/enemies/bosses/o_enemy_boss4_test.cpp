// The fourth boss's object: its Draw runs the common step and drawing, then
// two eyes whose sprite follows the body's and whose pupils sit 3 px toward a
// point above the player (none while drilling); its debug line; and its beam,
// which hums each Draw, goes in the Draw after it is told to or its boss is
// gone, and holds its animation while the game is paused or stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class Boss4ObjectTest : public BossTest {
protected:
    static constexpr double kX = 200, kY = 150;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
    }
    // The common step and drawing are held back: the body keeps its sprite.
    void Watch() {
        m_spy.reset();
        Spy({"scr_enemy_step", "scr_enemy_draw", "draw_sprite", "draw_text_pixel", "draw_self", "scr_sfx"});
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_enemy_draw", [](const CallSpy::Args&) { return CValue(); });
    }
    static void DrawOnce(ZMObjectBase* i) { Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    struct Sprite {
        double sprite, frame, x, y;
    };
    std::vector<Sprite> Drawn(const ZMObjectBase* self) const {
        std::vector<Sprite> drawn;
        for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite", self))
            drawn.push_back({a.at(0).real(), a.at(1).real(), a.at(2).real(), a.at(3).real()});
        return drawn;
    }
};

TEST_F(Boss4ObjectTest, CreateClearsTheArenaLimits) {
    ZMObjectBase* boss = Fresh(obj::o_enemy_boss4, kX, kY);
    ASSERT_NE(boss, nullptr);
    for (const char* limit : {"xleft", "xright", "xbottom", "xtop"}) EXPECT_EQ(Number(boss, limit), 0) << limit;
    EXPECT_TRUE(InstanceValue(boss, "kitype").real() == 34);
}

TEST_F(Boss4ObjectTest, TheEyesFollowTheBodysSpriteAndNoneShowWhileItDrills) {
    struct Case {
        double body, eye;
    };
    const Case cases[] = {{spr::spr_799, spr::spr_806}, {spr::spr_804, spr::spr_809}, {spr::spr_800, spr::spr_807},
                          {spr::spr_802, -1}};
    ZMObjectBase* boss = Boss(obj::o_enemy_boss4, kX, kY);
    // The player's point (12 px above its origin) level with the eyes, far right.
    PlayerPoint(kX + 300, kY - 83 + 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Set(boss, "sprite_index", c.body);
        m_spy->Clear();
        DrawOnce(boss);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_step", boss), 1u);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", boss), 1u);
        const std::vector<Sprite> drawn = Drawn(boss);
        if (c.eye < 0) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 4u);
        for (const Sprite& s : drawn) EXPECT_EQ(s.sprite, c.eye);
        // The eyes, then the pupils 3 px toward the player.
        EXPECT_EQ(drawn[0].frame, 0);
        EXPECT_EQ(drawn[0].x, kX - 15);
        EXPECT_EQ(drawn[0].y, kY - 83);
        EXPECT_EQ(drawn[1].frame, 0);
        EXPECT_EQ(drawn[1].x, kX + 12);
        EXPECT_EQ(drawn[1].y, kY - 83);
        EXPECT_EQ(drawn[2].frame, 1);
        EXPECT_NEAR(drawn[2].x, kX - 15 + 3, 1e-6);
        EXPECT_NEAR(drawn[2].y, kY - 83, 1e-6);
        EXPECT_EQ(drawn[3].frame, 1);
        EXPECT_NEAR(drawn[3].x, kX + 12 + 3, 1e-6);
    }
}

TEST_F(Boss4ObjectTest, EachPupilLooksFromItsOwnEyeAtThePointAboveThePlayer) {
    ZMObjectBase* boss = Boss(obj::o_enemy_boss4, kX, kY);
    Set(boss, "sprite_index", spr::spr_799);
    // Straight below the left eye: its pupil drops 3 px, the right one's
    // leans left.
    PlayerPoint(kX - 15, kY - 83 + 12 + 100);
    DrawOnce(boss);
    const std::vector<Sprite> drawn = Drawn(boss);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_NEAR(drawn[2].x, kX - 15, 1e-6);
    EXPECT_NEAR(drawn[2].y, kY - 83 + 3, 1e-6);
    const double dx = drawn[3].x - (kX + 12), dy = drawn[3].y - (kY - 83);
    EXPECT_NEAR(std::hypot(dx, dy), 3, 1e-6);
    EXPECT_LT(dx, 0);
    EXPECT_NEAR(dy / dx, 100.0 / -27.0, 1e-4);
}

TEST_F(Boss4ObjectTest, TheDebugOverlayShowsTheMoveOnlyWhileOn) {
    ZMObjectBase* boss = Boss(obj::o_enemy_boss4, kX, kY);
    SetInstanceValue(boss, "move", 3);
    SetGlobal("view_x", 40);
    SetGlobal("view_y", 10);
    DrawOnce(boss);
    EXPECT_EQ(m_spy->CountBy("draw_text_pixel", boss), 0u);
    SetGlobal("zdebug", 1);
    DrawOnce(boss);
    const std::vector<CallSpy::Args> calls = m_spy->CallsBy("draw_text_pixel", boss);
    ASSERT_EQ(calls.size(), 1u);
    const CallSpy::Args& a = calls[0];
    EXPECT_STREQ(a.at(0).text(), "3");
    EXPECT_EQ(a.at(1).real(), 64);
    EXPECT_EQ(a.at(2).real(), 34);
    const double rest[] = {1, 1, 16777215, 1, 0, 0};
    ASSERT_EQ(a.size(), 9u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.at(3 + i).real(), rest[i]) << i;
}

TEST_F(Boss4ObjectTest, TheBeamGoesInTheDrawAfterItIsToldOrItsBossIsGone) {
    Boss(obj::o_enemy_boss4, kX, kY);
    for (bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "boss gone");
        ZMObjectBase* beam = Fresh(obj::o_enemy_boss4_laser, kX, kY);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(Get(beam, "image_speed"), 1);
        EXPECT_EQ(Number(beam, "iDestroy"), 0);
        m_spy->Clear();
        DrawOnce(beam);
        DrawOnce(beam);
        EXPECT_TRUE(Exists(Id(beam)));
        EXPECT_EQ(CountSound(*m_spy, 74), 2);
        if (told)
            SetInstanceValue(beam, "iDestroy", 1);
        else
            Kill(obj::o_enemy_boss4);
        const double id = Id(beam);
        DrawOnce(beam);
        EXPECT_FALSE(Exists(id));
        // That Draw still hums and draws once more.
        EXPECT_EQ(CountSound(*m_spy, 74), 3);
        EXPECT_EQ(m_spy->CountBy("draw_self", beam), 3u);
        Run(1);
    }
}

TEST_F(Boss4ObjectTest, TheBeamHoldsItsAnimationWhilePausedOrStopped) {
    Boss(obj::o_enemy_boss4, kX, kY);
    struct Case {
        double pause, stop, speed;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 0}}) {
        ZMObjectBase* beam = Fresh(obj::o_enemy_boss4_laser, kX, kY);
        SetGlobal("pause", c.pause);
        SetGlobal("stop", c.stop);
        DrawOnce(beam);
        EXPECT_EQ(Get(beam, "image_speed"), c.speed) << c.pause << " " << c.stop;
        EXPECT_TRUE(Exists(Id(beam)));
        Kill(obj::o_enemy_boss4_laser);
    }
    SetGlobal("pause", 0);
    SetGlobal("stop", 0);
}

}  // namespace
