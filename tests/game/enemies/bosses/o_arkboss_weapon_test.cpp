// The ark boss's disc: it takes the arena from its two markers, bounces off
// its walls (one sound for a frame's bounces, top and bottom speeding it up),
// hurts the player or is charged by shots and by a shielded or dashing
// touch, flies back into the boss and explodes there leaving the boss
// charged, bursts into eight shots without a boss, and splits when thrown
// below half the boss's health.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// The arena: left 40, top 30, right 340, bottom 170.
constexpr double kLeft = 40, kTop = 30, kRight = 340, kBottom = 170;

// Puts a disc into a small arena marked by two anchors and performs its Draw event by hand, where
// bounces, touches, shots, countdowns and the way back to the boss are handled. A disc's life runs
// through its variables: bounce, hp and timeout count down, iDestroy sends it back or bursts it,
// and charged is handed on to the boss. Since Draw alone does not move the disc, a test places it
// where it wants the next event to happen.
class ArkDiscTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        // Two markers give four bounds: the left one supplies left and bottom, the top one right
        // and top. They have to be there before a disc is made, as its Create already reads them.
        Marker(obj::o_anker_left, kLeft, kBottom);
        Marker(obj::o_anker_top, kRight, kTop);
        Watch();
    }
    void Watch() {
        m_spy.reset();
        Spy({"scr_sfx", "scr_create_depth", "scr_light_create", "scr_light_destroy", "scr_hpup", "scrDot",
             "scrExplosionMulti", "scr_enemy_attack_multi"});
        // Both answers belong to this spy and have to be set again with each new one, which is why
        // they are here and not in SetUp.
        m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scrDot", [](const CallSpy::Args&) { return CValue(); });
    }
    // A disc at (x, y) moving by (hs, vs).
    static ZMObjectBase* Disc(double x, double y, double hs = 1, double vs = -3) {
        ZMObjectBase* disc = Fresh(obj::o_arkboss_weapon, x, y);
        Set(disc, "hspeed", hs);
        Set(disc, "vspeed", vs);
        return disc;
    }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    // The bounds in the order the disc keeps them: left, top, right, bottom.
    static std::vector<double> Anker(ZMObjectBase* disc) {
        const CValue a = InstanceValue(disc, "anker");
        return {a[0].real(), a[1].real(), a[2].real(), a[3].real()};
    }
    // The values of the first argument of each call of a script.
    std::vector<double> Firsts(const char* name) const {
        std::vector<double> values;
        for (const CallSpy::Args& a : m_spy->Calls(name)) values.push_back(a.at(0).real());
        return values;
    }
};

TEST_F(ArkDiscTest, CreateTakesTheArenaFromItsMarkersAndThrowsTheDiscUpward) {
    ZMObjectBase* disc = Fresh(obj::o_arkboss_weapon, 200, 100);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(Anker(disc), (std::vector<double>{kLeft, kTop, kRight, kBottom}));
    EXPECT_EQ(Get(disc, "vspeed"), -3);
    // Create picks the side at random, so only the size is fixed here; the loop at the end looks
    // for both signs.
    EXPECT_EQ(std::abs(Get(disc, "hspeed")), 1);
    EXPECT_EQ(Get(disc, "image_speed"), 1);
    for (const char* name : {"iDestroy", "refresh", "charged", "second", "backtoboss", "spawn"})
        EXPECT_EQ(Number(disc, name), 0) << name;
    EXPECT_EQ(Number(disc, "bounce"), 20);
    EXPECT_EQ(Number(disc, "bounceset"), 20);
    EXPECT_EQ(Number(disc, "hp"), 8);
    EXPECT_EQ(Number(disc, "timeout"), 30);
    EXPECT_EQ(Number(disc, "hsp"), 1);
    EXPECT_EQ(Number(disc, "otfx"), 1);
    ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
    const CallSpy::Args light = m_spy->Calls("scr_light_create")[0];
    EXPECT_EQ(light, (CallSpy::Args{spr::spr_1442, 200, 100, 1, 0x800080}));
    // Both throws happen.
    std::vector<double> sides;
    // If both sides are equally likely, twenty throws all to one side happen about once in 500,000
    // runs.
    for (int i = 0; i < 20; ++i) sides.push_back(Get(Fresh(obj::o_arkboss_weapon, 200, 100), "hspeed"));
    EXPECT_NE(std::find(sides.begin(), sides.end(), 1), sides.end());
    EXPECT_NE(std::find(sides.begin(), sides.end(), -1), sides.end());
}

TEST_F(ArkDiscTest, TheBoundsAreReadAgainInTheFirstDrawAndEvery61st) {
    ZMObjectBase* disc = Disc(200, 100);
    ZMObjectBase* left = LiveOne(obj::o_anker_left);
    // Moved after Create has read 40, so the 60 seen below can only come from the first Draw.
    Set(left, "x", 60);
    DrawOnce(disc);
    EXPECT_EQ(Anker(disc)[0], 60);
    EXPECT_EQ(Number(disc, "refresh"), 60);
    Set(left, "x", 80);
    // These 60 Draws count refresh down from 60 to 0 and still use the old bound, though the
    // marker is already at 80; the Draw after them reads it again.
    DrawOnce(disc, 60);
    EXPECT_EQ(Anker(disc)[0], 60);
    DrawOnce(disc);
    EXPECT_EQ(Anker(disc)[0], 80);
    // Without markers every bound stays 0.
    Kill(obj::o_anker_left);
    Kill(obj::o_anker_top);
    EXPECT_EQ(Anker(Disc(200, 100)), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(ArkDiscTest, WallsTurnTheDiscWithOneSoundPerFrameAndTopAndBottomSpeedItUp) {
    struct Case {
        const char* name;
        // Position, speeds and hsp before the Draw, then the same speeds, hsp and the bounces left
        // after it.
        double x, y, hs, vs, hsp;
        double hs2, vs2, hsp2, bounce;
    };
    // Top and bottom turn vspeed and add 0.5 to hsp, up to 3; a side wall sets hspeed to hsp,
    // pointing inward. In the corner the top comes first, so the side already uses 1.5 and two
    // bounces are spent. A disc beyond a wall but moving inward is not turned, or it would be sent
    // back out.
    const Case cases[] = {
        {"top", 200, 20, 1, -3, 1, 1, 3, 1.5, 19},
        {"bottom", 200, 180, 1, 3, 2.5, 1, -3, 3, 19},
        {"bottom at the top speed", 200, 180, 1, 3, 3, 1, -3, 3, 19},
        {"left", 30, 100, -1, -3, 2, 2, -3, 2, 19},
        {"right", 350, 100, 1, 3, 1, -1, 3, 1, 19},
        {"top-left corner", 30, 20, -1, -3, 1, 1.5, 3, 1.5, 18},
        {"inside", 200, 100, 1, -3, 1, 1, -3, 1, 20},
        {"leaving the left wall", 30, 100, 1, 3, 1, 1, 3, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZMObjectBase* disc = Disc(c.x, c.y, c.hs, c.vs);
        SetInstanceValue(disc, "hsp", c.hsp);
        m_spy->Clear();
        DrawOnce(disc);
        EXPECT_DOUBLE_EQ(Get(disc, "hspeed"), c.hs2);
        EXPECT_DOUBLE_EQ(Get(disc, "vspeed"), c.vs2);
        EXPECT_DOUBLE_EQ(Number(disc, "hsp"), c.hsp2);
        EXPECT_EQ(Number(disc, "bounce"), c.bounce);
        // The two counters go down together; tests that set one of them by hand set the other as
        // well.
        EXPECT_EQ(Number(disc, "bounceset"), c.bounce);
        // The corner spends two bounces but still makes one sound.
        EXPECT_EQ(CountSound(*m_spy, 50), c.bounce < 20 ? 1 : 0);
        EXPECT_EQ(Created(obj::o_fx_ping), 0);  // the player is far away
        Kill(obj::o_arkboss_weapon);
    }
    EXPECT_EQ(GlobalValue("screenshake").real(), 0);
}

TEST_F(ArkDiscTest, ABounceNearThePlayerShakesTheScreenAndPings) {
    // Distances from the disc's box, which ends 8 px right of its centre.
    for (double distance : {40.0, 100.0}) {
        SCOPED_TRACE(distance);
        // The near case runs first and leaves a 1 behind, which the far case must not see.
        SetGlobal("screenshake", 0);
        // The disc at x 200 reaches to 208, so the player's point is at 248 or 308, on either side
        // of the 64 px limit.
        PlayerPoint(208 + distance, 20);
        ZMObjectBase* disc = Disc(200, 20);
        m_spy->Clear();
        DrawOnce(disc);
        EXPECT_EQ(CountSound(*m_spy, 50), 1);
        EXPECT_EQ(GlobalValue("screenshake").real(), distance < 64 ? 1 : 0);
        EXPECT_EQ(Created(obj::o_fx_ping), distance < 64 ? 1 : 0);
        if (distance < 64) { EXPECT_EQ(FirstCreated(obj::o_fx_ping), (CallSpy::Args{200, 20, -400, obj::o_fx_ping})); }
        Kill(obj::o_arkboss_weapon);
    }
}

TEST_F(ArkDiscTest, OutOfBouncesItHomesOnTheBossAtThreeAndExplodesIntoIt) {
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 300, 100);
    ASSERT_NE(boss, nullptr);
    // Above the top bound of 30 and moving up, so the first Draw bounces it and spends the single
    // bounce left below.
    ZMObjectBase* disc = Disc(200, 20);  // hits the top
    SetInstanceValue(disc, "bounce", 1);
    SetInstanceValue(disc, "bounceset", 1);
    m_spy->Clear();
    DrawOnce(disc);
    EXPECT_EQ(Number(disc, "iDestroy"), 1);
    EXPECT_EQ(Number(disc, "charged"), 0);
    EXPECT_EQ(Get(disc, "speed"), 3);
    // The new course is a straight line to the boss's position and replaces the direction of the
    // bounce made in the same Draw.
    EXPECT_NEAR(Get(disc, "direction"), CallBuiltin("point_direction", {200, 20, 300, 100}).real(), 1e-9);
    EXPECT_EQ(Number(disc, "backtoboss"), 1);
    EXPECT_EQ(Get(disc, "image_angle"), -1);
    EXPECT_EQ(Created(obj::o_fx_ping), 1);  // the larger effect on the first frame of the way back
    EXPECT_EQ(CountSound(*m_spy, 50), 1);
    DrawOnce(disc, 2);
    EXPECT_EQ(Created(obj::o_fx_ping), 1);
    // The spy still holds all three Draws: the first made the ping, the next two an explosion
    // each.
    EXPECT_EQ(Created(obj::o_fx_explosion), 2);
    // The first Draw both bounced and began the way back, yet added only one sound, so three Draws
    // give three.
    EXPECT_EQ(CountSound(*m_spy, 50), 3);  // every frame of the way back
    // It reaches the boss.
    const double id = Id(disc);
    // Moved onto the boss by hand, 2 px off its position, so the effects below can be told apart
    // from ones made at the boss's own position.
    Set(disc, "x", 302);
    Set(disc, "y", 102);
    m_spy->Clear();
    DrawOnce(disc);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(CountSound(*m_spy, 10), 1);
    EXPECT_EQ(FirstCreated(obj::obj_751), (CallSpy::Args{302, 102, 200, obj::obj_751}));
    EXPECT_EQ(GlobalValue("screenshake").real(), 3);
    EXPECT_DOUBLE_EQ(GlobalValue("stage_flash").real(), 0.1);
    EXPECT_EQ(m_spy->Calls("scrExplosionMulti"), (std::vector<CallSpy::Args>{{302, 102, 96, 96, 160}}));
    EXPECT_EQ(m_spy->Count("scr_light_destroy"), 1u);
    // The disc does not take the boss's health itself; it leaves this mark, which the boss turns
    // into damage in its own Draw.
    EXPECT_EQ(Number(boss, "charged"), 1);
    // A charged disc comes back faster.
    ZMObjectBase* charged = Disc(100, 100);
    // Both are set by hand: iDestroy starts the way back and charged raises its speed from 3 to 5.
    SetInstanceValue(charged, "charged", 1);
    SetInstanceValue(charged, "iDestroy", 1);
    DrawOnce(charged);
    EXPECT_EQ(Get(charged, "speed"), 5);
    // Removed before a whole frame runs, so the loss of health measured below comes from one
    // charge only.
    Kill(obj::o_arkboss_weapon);
    // The boss's own Draw takes the charged hit: a tenth of its health.
    const double hp = Number(boss, "hp");
    Run(1);
    EXPECT_NEAR(Number(boss, "hp"), hp - Number(boss, "hpmax") * 0.1, 1e-6);
    EXPECT_EQ(Number(boss, "charged"), 0);
}

TEST_F(ArkDiscTest, TouchingTheBossExplodesTheDiscOnlyFromItsFifthBounce) {
    ZMObjectBase* boss = Boss(obj::o_enemy_arkboss, 200, 100);
    // Bounces count down from 20, so 16 means four spent and 15 means five. Until then a disc can
    // overlap the boss that threw it without exploding.
    for (double bounce : {20.0, 16.0, 15.0}) {
        SCOPED_TRACE(bounce);
        // The boss is shared by the three passes, and a mark from an earlier one would hide a
        // missing or extra charge.
        SetInstanceValue(boss, "charged", 0);
        ZMObjectBase* disc = Disc(202, 102);
        SetInstanceValue(disc, "bounce", bounce);
        SetInstanceValue(disc, "bounceset", bounce);
        const double id = Id(disc);
        DrawOnce(disc);
        EXPECT_EQ(Exists(id), bounce >= 16);
        EXPECT_EQ(Number(boss, "charged"), bounce < 16 ? 1 : 0);
        Kill(obj::o_arkboss_weapon);
    }
}

TEST_F(ArkDiscTest, ThePlayersTouchHurtsOrChargesTheDiscWhenShieldedOrDashing) {
    struct Case {
        double shield, dash, burn, stop;
        std::vector<double> hpup;
        size_t dots;
        bool charged;
    };
    // A plain touch costs 2 and starts a dot, unless the player already burns. A shield or a dash
    // costs 10 and charges the disc instead. While stopped, the shielded touch still charges but
    // costs nothing.
    const Case cases[] = {
        {0, 0, 0, 0, {-2}, 1, false}, {0, 0, 2, 0, {-2}, 0, false}, {1, 0, 0, 0, {-10}, 0, true},
        {0, 1, 0, 0, {-10}, 0, true},  {1, 0, 0, 1, {}, 0, true},
    };
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    Boss(obj::o_enemy_arkboss, 330, 40);  // a charged disc flies back to it
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shield << c.dash << c.burn << c.stop);
        SetGlobal("player_shield", c.shield);
        SetGlobal("player_dash", c.dash);
        SetGlobal("player_burn", c.burn);
        SetGlobal("stop", c.stop);
        // 8 px above the player's position, which overlaps it, so the very first Draw is already a
        // touch.
        ZMObjectBase* disc = Disc(Get(player, "x"), Get(player, "y") - 8);
        m_spy->Clear();
        DrawOnce(disc);
        EXPECT_EQ(Firsts("scr_hpup"), c.hpup);
        EXPECT_EQ(m_spy->Count("scrDot"), c.dots);
        if (c.dots) { EXPECT_EQ(m_spy->Calls("scrDot")[0], (CallSpy::Args{1, 1})); }
        EXPECT_EQ(Number(disc, "charged"), c.charged ? 1 : 0);
        EXPECT_EQ(Number(disc, "iDestroy"), c.charged ? 1 : 0);
        if (c.charged) {
            EXPECT_EQ(Get(disc, "sprite_index"), spr::spr_1010);
            // Charging swaps the light: the old one is destroyed and one with another sprite and
            // colour is made, each exactly once by this disc.
            const std::vector<CallSpy::Args> lights = m_spy->CallsBy("scr_light_create", disc);
            ASSERT_EQ(lights.size(), 1u);
            EXPECT_EQ(lights[0].at(0).real(), spr::spr_167);
            EXPECT_EQ(lights[0].at(4).real(), 0xFFFF00);
            EXPECT_EQ(m_spy->CountBy("scr_light_destroy", disc), 1u);
            // Charged, the touches no longer count.
            m_spy->Clear();
            // The disc still overlaps the player, so no further cost shows that the charge has
            // switched the touch off.
            DrawOnce(disc);
            EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
        }
        Kill(obj::o_arkboss_weapon);
    }
}

TEST_F(ArkDiscTest, EightShotFramesWearItDownAndTheNinthChargesIt) {
    // No boss is needed: nine Draws stay well below the 30 after which a disc without one bursts.
    ZMObjectBase* disc = Disc(200, 100);
    Make(obj::obj_183, 196, 96);
    for (int frame = 1; frame <= 8; ++frame) {
        // Cleared before each Draw, so the positive value checked afterwards was set by this
        // frame's hit.
        SetInstanceValue(disc, "hit", 0);
        DrawOnce(disc);
        EXPECT_EQ(Number(disc, "hp"), 8 - frame);
        EXPECT_GT(Number(disc, "hit"), 0);
        EXPECT_EQ(Number(disc, "charged"), 0);
    }
    // The eighth hit brought hp to 0 without charging; the charge comes in the Draw that finds it
    // already at 0.
    DrawOnce(disc);
    EXPECT_EQ(Number(disc, "charged"), 1);
    EXPECT_EQ(Number(disc, "iDestroy"), 1);
    EXPECT_EQ(Get(disc, "sprite_index"), spr::spr_1010);
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);  // a shot's charge costs the player nothing
}

TEST_F(ArkDiscTest, WithoutABossItBurstsAfter30FramesIntoEightShots) {
    ZMObjectBase* disc = Disc(200, 100);
    const double id = Id(disc);
    // The timeout starts at 30, so 29 Draws leave 1. The 30th reaches 0 and only sets iDestroy;
    // the burst itself waits for the 31st.
    DrawOnce(disc, 29);
    EXPECT_EQ(Number(disc, "timeout"), 1);
    EXPECT_EQ(Number(disc, "iDestroy"), 0);
    DrawOnce(disc);
    EXPECT_EQ(Number(disc, "timeout"), 0);
    EXPECT_EQ(Number(disc, "iDestroy"), 1);
    ASSERT_TRUE(Exists(id));
    m_spy->Clear();
    DrawOnce(disc);
    EXPECT_FALSE(Exists(id));
    // Filtered by caller, so only sounds the disc itself asked for are compared, not those of the
    // objects it creates.
    const std::vector<CallSpy::Args> sounds = m_spy->CallsBy("scr_sfx", disc);
    EXPECT_EQ(sounds, (std::vector<CallSpy::Args>{{14}}));
    EXPECT_EQ(CreatedBy(obj::o_fx_ping, disc), 1);
    EXPECT_EQ(CreatedBy(obj::o_fx_explosion, disc), 1);
    EXPECT_EQ(m_spy->Calls("scr_enemy_attack_multi"), (std::vector<CallSpy::Args>{{0, 45, 8, 3, 0.1}}));
    // The spied script really ran: its recorded call is matched by eight live shots.
    EXPECT_EQ(Live(obj::obj_494), 8);
    EXPECT_EQ(m_spy->CountBy("scr_light_destroy", disc), 1u);
}

TEST_F(ArkDiscTest, ADiscMarkedSecondSplitsInItsFirstFrameIntoAnOrdinaryCopyFlyingBack) {
    ZMObjectBase* disc = Disc(200, 100, 1, -3);
    SetInstanceValue(disc, "second", 1);
    DrawOnce(disc);
    EXPECT_EQ(Number(disc, "second"), 0);
    ASSERT_EQ(InstanceCount(obj::o_arkboss_weapon), 2);
    EXPECT_EQ(FirstCreated(obj::o_arkboss_weapon), (CallSpy::Args{200, 100, -200, obj::o_arkboss_weapon}));
    ZMObjectBase* copy = nullptr;
    // Which of the two comes first in instance_find is not relied on; the copy is the one that is
    // not the original.
    for (int i = 0; i < 2; ++i) {
        ZMObjectBase* d = Instance_Find(CallBuiltin("instance_find", {obj::o_arkboss_weapon, i}).toInt());
        if (d != disc) copy = d;
    }
    ASSERT_NE(copy, nullptr);
    // The copy flies exactly opposite to the original: (1, -3) becomes (-1, 3).
    EXPECT_EQ(Get(copy, "hspeed"), -1);
    EXPECT_EQ(Get(copy, "vspeed"), 3);
    // Were the mark copied too, each copy would split again in its own first Draw.
    EXPECT_EQ(Number(copy, "second"), 0);
    DrawOnce(disc, 61);
    EXPECT_EQ(InstanceCount(obj::o_arkboss_weapon), 2);  // the split happens once
}

TEST_F(ArkDiscTest, TheBossThrowsADiscThatSplitsOnlyBelowHalfItsHealth) {
    // Just below half and exactly half: the comparison is strict, so a boss at 0.5 throws an
    // ordinary disc.
    for (double share : {0.49, 0.5}) {
        SCOPED_TRACE(share);
        ZMObjectBase* boss = Enemy(obj::o_enemy_arkboss, 200, 100);  // armed, as placed
        // Without gravity the boss stays where it was placed while the test makes it shoot.
        SetInstanceValue(boss, "grav", 0);
        SetInstanceValue(boss, "hp", Number(boss, "hpmax") * share);
        PlayerPoint(210, 108);
        int shots = 0;
        // One call need not throw a disc, so it is repeated; the limit of 20 turns a boss that
        // never does into a failure instead of an endless loop.
        while (InstanceCount(obj::o_arkboss_weapon) == 0 && shots < 20) {
            // Reset before each call, so the wait after one shot does not hold back the next.
            SetInstanceValue(boss, "firecd", 0);
            Call(boss, "scr_enemy_shoot");
            ++shots;
        }
        ASSERT_EQ(InstanceCount(obj::o_arkboss_weapon), 1);
        ZMObjectBase* disc = Instance_Find(CallBuiltin("instance_find", {obj::o_arkboss_weapon, 0}).toInt());
        ASSERT_NE(disc, nullptr);
        // The boss sets the mark when throwing; the split itself is left to the disc's first Draw
        // below.
        EXPECT_EQ(Number(disc, "second"), share < 0.5 ? 1 : 0);
        DrawOnce(disc);
        EXPECT_EQ(InstanceCount(obj::o_arkboss_weapon), share < 0.5 ? 2 : 1);
        Kill(obj::o_arkboss_weapon);
        Kill(obj::o_enemy_arkboss);
        Kill(obj::obj_506);
        Run(1);
    }
}

TEST_F(ArkDiscTest, StoppedItStandsStillButItsTouchesAndCountdownsGoOn) {
    ZMObjectBase* player = PlayerAt(200);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* disc = Disc(Get(player, "x"), Get(player, "y") - 8, 1, -3);
    SetGlobal("stop", 1);
    SetGlobal("stoptime", 1000000);  // the controller keeps the world stopped
    Run(1);
    // Baselines are taken after one stopped frame, so the first Draw, which sets refresh to 60, is
    // already behind.
    const double x = Get(disc, "x");
    const double y = Get(disc, "y");
    const double timeout = Number(disc, "timeout");
    const double refresh = Number(disc, "refresh");
    m_spy->Clear();
    Run(10);
    EXPECT_EQ(Get(disc, "x"), x);
    EXPECT_EQ(Get(disc, "y"), y);
    // Without a boss the timeout keeps falling even while stopped. Eleven frames in all leave it
    // above 0, so the disc does not burst during the test.
    EXPECT_EQ(Number(disc, "timeout"), timeout - 10);
    EXPECT_EQ(Number(disc, "refresh"), refresh - 10);
    // The player is neither shielded nor dashing, so the disc is never charged and the touch
    // counts anew in each of the ten frames.
    EXPECT_EQ(m_spy->Count("scr_hpup"), 10u);
}

}  // namespace
