// The tank boss's turret and tracks: hidden until the player reaches the
// arena, the first shot after 80 active frames, the weapon of each mode with
// its cooldown, the lance's laser sight, what holds a shot back (flash, freeze
// contact, the arena of room 44, a beaten boss), a gun's beam over the head
// freezing the tank, the mode sprites, and the tracks that roll only while the
// tank moves.
#include <gtest/gtest.h>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class TankHeadTest : public BossTest {
protected:
    static constexpr double kHeadX = 150, kHeadY = 170;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        // The intro room counts a player as present without one, so the
        // published position stays where a test puts it.
        InRoom(rm::rm_stage_ionIntro);
        Spy({"scr_create_depth", "scr_sfx", "draw_self", "draw_line"});
        // The published player is in the arena, far to the right.
        PlayerPoint(600, 600);
    }
    void InRoom(int32_t room) {
        Enter(room);
        RemovePlayer();  // a player would publish its own position
        CallBuiltin("instance_destroy", {obj::objTribbleFall});  // so would the fall scene's steered tribble
        // The tank and the switch-fired guns the fight's room places would fire beside
        // the test's head. The tank's removal hands out its rewards, the hint dialogue
        // among them.
        for (int32_t o : {obj::o_enemy_tankboss, obj::o_enemy_tankhead, obj::o_enemy_tankraupe, obj::o_boss_trigun})
            Kill(o);
        SetGlobal("dialog", "");
        SetGlobal("player_exists", 1);
        SetGlobal("time_room", 5);
        SetGlobal("loading", 0);
        SetGlobal("stop", 0);
        ClearTable("stage_boss", 24);
    }
    // The player standing at (x, 575) on a floor at the bottom of the room.
    ZMObjectBase* StandingPlayer(double x) {
        Row(x - 200, x + 200, 576);
        ZMObjectBase* player = Spawn(x, 575);
        SetGlobal("mouselock", 0);
        return player;
    }
    ZMObjectBase* Head(double mode, double yscale = 1) {
        ZMObjectBase* head = Make(obj::o_enemy_tankhead, kHeadX, kHeadY);
        SetInstanceValue(head, "mode", mode);
        Set(head, "image_yscale", yscale);
        return head;
    }
    // Frames until the first shot of a head (0 when none came in `limit`).
    int FirstShot(int limit) {
        for (int i = 1; i <= limit; ++i) {
            if (m_hold) {
                Set(m_hold, "x", 700);
                Set(m_hold, "y", 575);
            }
            Run(1);
            if (Shots() > 0) return i;
        }
        return 0;
    }
    size_t Shots() const {
        size_t n = 0;
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth")) n += IsHeadShot(a);
        return n;
    }
    // The first shot of a head since the spy was cleared.
    CallSpy::Args Shot() const {
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (IsHeadShot(a)) return a;
        return {};
    }
    static bool IsHeadShot(const CallSpy::Args& a) {
        const double o = a.at(3).real();
        return o == obj::obj_494 || o == obj::obj_496 || o == obj::obj_501 || o == obj::o_chainbomb;
    }
    static ZMObjectBase* Shooting(int32_t object) { return LiveOne(object); }
    ZMObjectBase* m_hold = nullptr;
};

TEST_F(TankHeadTest, HiddenUntilThePlayerReachesTheArenaAndTheRoomHasRunASecond) {
    struct Case {
        const char* what;
        double px, py, loading, time;
    };
    const Case cases[] = {
        {"player at x 500", 500, 600, 0, 5},
        {"player at y 570", 600, 570, 0, 5},
        {"loading", 600, 600, 1, 5},
        {"first second", 600, 600, 0, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* head = Head(0);
        m_spy->Clear();
        // Held each frame; a frame in which the room's timer counted on is
        // not judged.
        size_t draws = 0;
        for (int i = 0; i < 100; ++i) {
            PlayerPoint(c.px, c.py);
            SetGlobal("loading", c.loading);
            SetGlobal("time_room", c.time);
            const size_t before = m_spy->CountBy("draw_self", head);
            Run(1);
            if (GlobalValue("time_room").real() == c.time) draws += m_spy->CountBy("draw_self", head) - before;
        }
        EXPECT_EQ(draws, 0u) << c.what;
        EXPECT_GE(Number(head, "firecd"), 78) << c.what;
        EXPECT_EQ(m_spy->CountBy("scr_create_depth", head), 0u) << c.what;
        Kill(obj::o_enemy_tankhead);
    }
}

TEST_F(TankHeadTest, EachModeFiresItsWeaponFirstAfter80FramesThenByItsCooldown) {
    struct Case {
        double mode, yscale;
        int32_t shot;
        double cooldown;
        bool atMuzzle;
    };
    const Case cases[] = {
        {0, 1, obj::obj_494, 10, true},          {1, 1, obj::obj_494, 10, true},
        {3, 1, obj::obj_501, 60, true},          {1, -1, obj::obj_494, 10, true},
        {2, -1, obj::o_chainbomb, 30, false},    {3, -1, obj::o_chainbomb, 30, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* head = Head(c.mode, c.yscale);
        m_spy->Clear();
        EXPECT_EQ(FirstShot(200), 80) << c.mode << " " << c.yscale;
        const CallSpy::Args shot = Shot();
        EXPECT_EQ(shot.at(3).real(), c.shot) << c.mode;
        EXPECT_EQ(shot.at(2).real(), -400);
        // The muzzle: 36 px ahead (facing right), 2 px above (below when upside down).
        EXPECT_EQ(shot.at(0).real(), c.atMuzzle ? kHeadX + 36 : kHeadX) << c.mode;
        EXPECT_EQ(shot.at(1).real(), c.atMuzzle ? kHeadY - 2 * c.yscale : kHeadY) << c.mode;
        EXPECT_EQ(Number(head, "firecd"), c.cooldown);
        EXPECT_EQ(Number(head, "firecd_init"), c.cooldown);
        if (c.shot == obj::obj_494) {
            ZMObjectBase* bolt = Shooting(obj::obj_494);
            ASSERT_NE(bolt, nullptr);
            EXPECT_EQ(Get(bolt, "speed"), 3);
            const double dir = Get(bolt, "direction");
            EXPECT_TRUE((dir >= 340 && dir <= 360) || (dir >= 0 && dir <= 20)) << dir;
            bool sound = false;
            for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) sound |= a.at(0).real() == 125;
            EXPECT_TRUE(sound);
        }
        // The next shot comes one cooldown later.
        m_spy->Clear();
        EXPECT_EQ(FirstShot(100), int(c.cooldown)) << c.mode;
        Kill(obj::o_enemy_tankhead);
        for (int32_t o : {obj::obj_494, obj::obj_501, obj::o_chainbomb}) Kill(o);
    }
}

TEST_F(TankHeadTest, FacingLeftTheBlasterShootsLeftAndTheFacingHoldsWithin40Pixels) {
    PlayerPoint(600, 600);
    ZMObjectBase* head = Make(obj::o_enemy_tankhead, 700, kHeadY);
    Run(1);
    EXPECT_EQ(Get(head, "image_xscale"), -1);
    PlayerPoint(739, 600);
    Run(1);
    EXPECT_EQ(Get(head, "image_xscale"), -1);
    PlayerPoint(660, 600);
    m_spy->Clear();
    EXPECT_GT(FirstShot(100), 0);
    EXPECT_EQ(Shot().at(0).real(), 700 - 36);
    const double dir = Get(Shooting(obj::obj_494), "direction");
    EXPECT_GE(dir, 160);
    EXPECT_LE(dir, 200);
}

TEST_F(TankHeadTest, TheLanceFiresOnlyWhileItsSightSeesThePlayer) {
    Marker(obj::o_anker_dirright, 900, 570);
    ZMObjectBase* player = StandingPlayer(700);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* head = Make(obj::o_enemy_tankhead, 560, 570);
    SetInstanceValue(head, "mode", 2);
    m_spy->Clear();
    // The player is held where it stands (it would walk off the floor's end).
    m_hold = player;
    EXPECT_EQ(FirstShot(200), 80);
    EXPECT_EQ(Shot().at(3).real(), obj::obj_496);
    ZMObjectBase* lance = Shooting(obj::obj_496);
    ASSERT_NE(lance, nullptr);
    EXPECT_EQ(Get(lance, "hspeed"), 10);
    EXPECT_EQ(Number(head, "firecd"), 45);
    EXPECT_EQ(Number(head, "lmax"), 940);
    EXPECT_EQ(Number(head, "lend"), Get(player, "x"));
    EXPECT_GT(m_spy->CountBy("draw_line", head), 0u);
    Kill(obj::o_enemy_tankhead);

    // Without the player on the line the armed lance waits.
    m_hold = nullptr;
    RemovePlayer();
    SetGlobal("player_exists", 1);
    PlayerPoint(700, 600);
    head = Make(obj::o_enemy_tankhead, 560, 570);
    SetInstanceValue(head, "mode", 2);
    m_spy->Clear();
    EXPECT_EQ(FirstShot(200), 0);
    EXPECT_EQ(Number(head, "firecd"), 0);
    EXPECT_EQ(Number(head, "lend"), 940);
    // Upside down the lance mode draws no sight.
    Kill(obj::o_enemy_tankhead);
    head = Head(2, -1);
    m_spy->Clear();
    Run(5);
    EXPECT_EQ(m_spy->CountBy("draw_line", head), 0u);
}

TEST_F(TankHeadTest, AFlashHoldsAnArmedShot) {
    ZMObjectBase* head = Head(0);
    Run(79);
    m_spy->Clear();
    for (int i = 0; i < 3; ++i) {
        SetInstanceValue(head, "hit", 0.5);  // the hit effect lowers it too
        Run(1);
    }
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(Number(head, "fire"), 1);
}

TEST_F(TankHeadTest, AFreezeObjectAwayFromTheHeadHoldsTheShot) {
    ZMObjectBase* beam = Make(obj::obj_44, 20, 20);
    SetInstanceValue(beam, "life", 1000);
    ZMObjectBase* head = Head(0);
    m_spy->Clear();
    EXPECT_EQ(FirstShot(200), 0);
    EXPECT_EQ(Number(head, "freezing"), 9);
}

TEST_F(TankHeadTest, AGunsBeamOverTheHeadFreezesTheTank) {
    ZMObjectBase* body = Make(obj::o_enemy_tankboss, 300, 100);
    ZMObjectBase* head = Head(0);
    // The head's own freeze count from its creation runs out first.
    Run(61);
    ASSERT_EQ(Number(body, "freezed"), 0);
    ASSERT_EQ(Number(head, "freezing"), 0);
    // The beam as its gun makes it, with its own sprite, reaching down over the
    // head (which rides the body).
    ASSERT_NE(Fresh(obj::obj_44, Get(head, "bbox_left") + 8, Get(head, "bbox_top") - 60), nullptr);
    Run(1);
    EXPECT_EQ(Number(body, "freezed"), 60);
    Run(30);
    EXPECT_GT(Number(body, "freezed"), 50) << "the beam keeps the tank frozen while it lasts";
}

TEST_F(TankHeadTest, TheBeatenTankShowsItsWreckTurretAndNeverFires) {
    SetItem("stage_boss", 11, 1);
    ZMObjectBase* head = Head(0);
    m_spy->Clear();
    EXPECT_EQ(FirstShot(200), 0);
    EXPECT_EQ(Get(head, "sprite_index"), spr::spr_741);
}

TEST_F(TankHeadTest, InTheEmperorsRoomItFiresOnlyInsideTheArena) {
    m_spy.reset();
    InRoom(rm::rm_stage_emperor);
    m_hold = StandingPlayer(700);
    ASSERT_NE(m_hold, nullptr);
    m_spy = std::make_unique<CallSpy>(std::initializer_list<const char*>{"scr_create_depth"});
    for (double x : {490.0, 995.0, 491.0}) {
        ZMObjectBase* head = Make(obj::o_enemy_tankhead, x, 500);
        m_spy->Clear();
        const int shot = FirstShot(120);
        EXPECT_EQ(shot != 0, x == 491) << x;
        if (x != 491) { EXPECT_EQ(Number(head, "fire"), 1) << x; }
        Kill(obj::o_enemy_tankhead);
    }
}

TEST_F(TankHeadTest, AModeChangePlaysItsTransitionWithItsSoundThenLoops) {
    ZMObjectBase* head = Head(0);
    Run(12);
    EXPECT_EQ(Get(head, "sprite_index"), spr::spr_740);
    SetInstanceValue(head, "mode", 2);
    m_spy->Clear();
    Run(1);
    EXPECT_EQ(Get(head, "sprite_index"), spr::spr_742);
    Run(10);
    EXPECT_EQ(Get(head, "sprite_index"), spr::spr_743);
    int requests = 0;
    for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) requests += a.at(0).real() == 127;
    EXPECT_GE(requests, 4);
    SetInstanceValue(head, "mode", 3);
    Run(12);
    EXPECT_EQ(Get(head, "sprite_index"), spr::spr_745);
}

TEST_F(TankHeadTest, TheTracksRollOnlyWhileTheTankMoves) {
    ZMObjectBase* tracks = Make(obj::o_enemy_tankraupe, 100, 100);
    Run(1);
    EXPECT_EQ(Get(tracks, "image_speed"), 0);
    Set(tracks, "x", 102);
    Run(1);
    EXPECT_NEAR(Get(tracks, "image_speed"), 0.2, 1e-6);
    EXPECT_EQ(Number(tracks, "xx"), 102);
    Run(1);
    EXPECT_EQ(Get(tracks, "image_speed"), 0);
}

}  // namespace
