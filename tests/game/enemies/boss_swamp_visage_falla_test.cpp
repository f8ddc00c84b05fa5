// The swamp boss's arrival, rest line and looks; the Visage's wait and homing;
// the Falla's walk, leap, landing fire and rest.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/enemies/boss_fixture2.h"

namespace {

// Drives the swamp boss's move script one frame per call. yini carries the arrival: 0 waits, 1
// fades in and rises, 2 fights. yyy is the rest line, and kStart is its value for a boss made by
// Swamp().
class SwampBossTest : public BossMoveTest {
protected:
    static constexpr double kX = 200;
    static constexpr double kStart = 164;
    // The swamp boss as its Create leaves it, placed 64 px higher: waiting,
    // faded out, the falling piece still to come.
    ZMObjectBase* Swamp() {
        // Create moves the boss 64 px down, so it is made at 100 to rest at 164, the value the
        // tests then expect in yyy and y.
        ZMObjectBase* boss = Boss(obj::o_enemy_swampboss, kX, kStart - 64, {{"yini", 0}, {"destrox", 1}});
        Set(boss, "image_alpha", 0);
        return boss;
    }
    void Frame(ZMObjectBase* boss, int n = 1) { Repeat(boss, "scr_enemy_move_swampboss", n); }
};

TEST_F(SwampBossTest, ItWaitsForThePlayerThenFadesInRisingAndAnnouncesTheFight) {
    ZMObjectBase* boss = Swamp();
    EXPECT_EQ(Number(boss, "yyy"), kStart);
    Spy({"scr_sfx", "scr_enemy_step", "scr_enemy_draw", "scr_create_depth"});
    // The common step and draw are answered by stubs: their calls are counted but do nothing, so y
    // and alpha change by the move script alone.
    m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    m_spy->Answer("scr_enemy_draw", [](const CallSpy::Args&) { return CValue(); });
    PlayerPoint(kX - 32, 100);  // not yet past x - 32
    Frame(boss, 3);
    EXPECT_EQ(Number(boss, "yini"), 0);
    EXPECT_EQ(Get(boss, "y"), kStart);
    PlayerPoint(kX - 31, 100);
    Frame(boss);
    EXPECT_EQ(Number(boss, "yini"), 1);
    // The fade-in: 100 frames of 0.01, rising one pixel a frame to 48 px up.
    Frame(boss, 48);
    EXPECT_EQ(Get(boss, "y"), kStart - 48);
    // The boss has its 48 px after the first 48 frames, since the waking frame raised nothing;
    // these 52 finish the fade alone, 100 x 0.01 = 1.
    Frame(boss, 52);
    EXPECT_EQ(Get(boss, "y"), kStart - 48);
    EXPECT_NEAR(Get(boss, "image_alpha"), 1, 1e-5);
    EXPECT_EQ(Number(boss, "yini"), 1);
    EXPECT_EQ(m_spy->Count("scr_enemy_step"), 0u);  // no common step before the fight
    // Full alpha takes effect one frame later: frame 100 leaves yini at 1, frame 101 makes it 2
    // with the sound, and frame 102 is the first to run the common step and draw.
    Frame(boss);
    EXPECT_EQ(Number(boss, "yini"), 2);
    EXPECT_EQ(CountSound(*m_spy, snd::snd_51), 1);
    Frame(boss);
    EXPECT_EQ(m_spy->Count("scr_enemy_step"), 1u);
    EXPECT_EQ(m_spy->Count("scr_enemy_draw"), 1u);
    EXPECT_EQ(CountSound(*m_spy, snd::snd_51), 1);
    // One far-back flash, made on the first frame, at or above the room's top.
    ASSERT_EQ(Where(obj::o_fx_blitz).size(), 1u);
    EXPECT_EQ(Where(obj::o_fx_blitz)[0].first, kX);
    EXPECT_LE(Where(obj::o_fx_blitz)[0].second, 0);
    EXPECT_GE(Where(obj::o_fx_blitz)[0].second, -16);
    EXPECT_EQ(Depths(obj::o_fx_blitz)[0], 2147483450);
    // The living flash holds back the next one, which is why 106 frames made just one; with it
    // gone the next frame makes another.
    Kill(obj::o_fx_blitz);
    Frame(boss);
    EXPECT_EQ(Where(obj::o_fx_blitz).size(), 2u);
}

TEST_F(SwampBossTest, WhileTheGameStopsItNeitherArrivesNorMoves) {
    ZMObjectBase* boss = Swamp();
    PlayerPoint(kX, 100);
    Frame(boss);
    ASSERT_EQ(Number(boss, "yini"), 1);
    SetGlobal("stop", 1);
    Frame(boss, 5);
    EXPECT_EQ(Get(boss, "y"), kStart);
    EXPECT_EQ(Get(boss, "image_alpha"), 0);
    // The player at y 100 is high enough to make a fighting boss rise, so a y still on the rest
    // line comes from the stop.
    SetInstanceValue(boss, "yini", 2);
    Spy({"scr_enemy_step"});
    m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    Frame(boss, 5);
    EXPECT_EQ(Get(boss, "y"), kStart);
    EXPECT_EQ(m_spy->Count("scr_enemy_step"), 5u);  // the fight's own step still runs
}

TEST_F(SwampBossTest, FightingItRisesWithAHighPlayerUnlessAHandIsOut) {
    struct Case {
        const char* name;
        double playery;
        bool hand;
        double yAfter;
    };
    // The limit lies 16 px below the rest line and is inclusive: a player at 180 still raises the
    // boss, one at 181 does not. Ten frames at one pixel each take 164 to 154.
    const Case cases[] = {
        {"player above", 100, false, kStart - 10},
        {"player exactly 16 below the rest line", kStart + 16, false, kStart - 10},
        {"player deeper", kStart + 17, false, kStart},
        {"player above, a hand out", 100, true, kStart},
    };
    for (const Case& c : cases) {
        ZMObjectBase* boss = Swamp();
        SetInstanceValue(boss, "yini", 2);
        if (c.hand) Make(obj::o_swampboss_hand, 0, 0);
        Spy({"scr_enemy_step", "scr_enemy_draw"});
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_enemy_draw", [](const CallSpy::Args&) { return CValue(); });
        PlayerPoint(kX, c.playery);
        Frame(boss, 10);
        EXPECT_EQ(Get(boss, "y"), c.yAfter) << c.name;
        // A hand left behind would hold the next boss down and make the result depend on the order
        // of the cases.
        Kill(obj::o_enemy_swampboss);
        Kill(obj::o_swampboss_hand);
    }
    // Raised, it sinks back one pixel a frame when the player goes low.
    ZMObjectBase* boss = Swamp();
    SetInstanceValue(boss, "yini", 2);
    Set(boss, "y", kStart - 48);
    Spy({"scr_enemy_step", "scr_enemy_draw"});
    m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    m_spy->Answer("scr_enemy_draw", [](const CallSpy::Args&) { return CValue(); });
    PlayerPoint(kX, kStart + 40);
    Frame(boss, 47);
    EXPECT_EQ(Get(boss, "y"), kStart - 1);
    Frame(boss, 5);
    EXPECT_EQ(Get(boss, "y"), kStart);
}

TEST_F(SwampBossTest, TheAnchorsGiveTheRestLineAndATopAnchorAloneKeepsIt) {
    ZMObjectBase* boss = Swamp();
    // The player stays left of the waking line, so the boss waits the whole time, which shows that
    // the anchors are read before the fight as well.
    PlayerPoint(0, 0);
    Make(obj::o_anker_top, 0, 40);
    Frame(boss);
    EXPECT_EQ(Number(boss, "yyy"), kStart);  // no bottom anchor: unchanged
    Make(obj::o_anker_bottom, 0, 190);
    Frame(boss);
    EXPECT_EQ(Number(boss, "yyy"), 190);
    Kill(obj::o_anker_top);
    Set(FirstInstance(obj::o_anker_bottom), "y", 150);
    Frame(boss);
    EXPECT_EQ(Number(boss, "yyy"), 190);  // only read while a top anchor exists
}

TEST_F(SwampBossTest, BelowSixtyPercentTheDamageAnimationPlaysOnceThenTheHurtBodyStays) {
    ZMObjectBase* boss = Swamp();
    PlayerPoint(0, 0);
    const double hpmax = Number(boss, "hpmax");
    Spy({"scr_sfx", "draw_sprite"});
    Frame(boss);
    ASSERT_EQ(m_spy->Count("draw_sprite"), 1u);  // the body only, even faded out
    EXPECT_EQ(m_spy->Calls("draw_sprite")[0].at(0).real(), spr::spr_727);
    EXPECT_EQ(m_spy->Calls("draw_sprite")[0].at(2).real(), kX);
    SetInstanceValue(boss, "hp", hpmax * 0.6);  // exactly 60 %: not hurt yet
    Frame(boss);
    EXPECT_EQ(Number(boss, "animInd"), 0);
    // The animation gains 0.05 a frame, so 140 frames reach 7 with one sound each. The drawn index
    // is rounded, not cut: the 11th frame has 0.55 and shows 1.
    SetInstanceValue(boss, "hp", hpmax * 0.59);
    m_spy->Clear();
    Frame(boss, 140);
    EXPECT_NEAR(Number(boss, "animInd"), 7, 1e-5);
    EXPECT_EQ(CountSound(*m_spy, snd::snd_131), 140);
    std::vector<double> frames;
    for (const CallSpy::Args& args : m_spy->Calls("draw_sprite"))
        if (args.at(0).real() == spr::spr_729) frames.push_back(args.at(1).real());
    ASSERT_EQ(frames.size(), 140u);
    EXPECT_EQ(frames[0], 0);   // 0.05 rounds down
    EXPECT_EQ(frames[10], 1);  // 0.55
    EXPECT_EQ(frames[139], 7);
    // The change takes two more frames: the first sets animEnd with the old body still in sprite,
    // the second puts in the hurt body.
    Frame(boss);
    EXPECT_EQ(Number(boss, "animEnd"), 1);
    EXPECT_EQ(Number(boss, "sprite"), spr::spr_727);
    Frame(boss);
    EXPECT_EQ(Number(boss, "sprite"), spr::spr_728);
    EXPECT_EQ(Number(boss, "sprite_fire"), spr::spr_728);
    EXPECT_EQ(Get(boss, "sprite_index"), spr::spr_728);
    EXPECT_EQ(CountSound(*m_spy, snd::snd_131), 140);
    // Healed past 60 % the body returns; hurt again, the hurt body at once.
    SetInstanceValue(boss, "hp", hpmax);
    Frame(boss);
    EXPECT_EQ(Get(boss, "sprite_index"), spr::spr_727);
    // The animation has already been played, so this second drop below 60 % goes straight to the
    // hurt body without a sound.
    SetInstanceValue(boss, "hp", hpmax * 0.5);
    m_spy->Clear();
    Frame(boss);
    EXPECT_EQ(Get(boss, "sprite_index"), spr::spr_728);
    EXPECT_EQ(m_spy->Count("scr_sfx"), 0u);
}

TEST_F(SwampBossTest, TheAlternativeLookDropsItsPieceOnceAndKeepsTheBody) {
    ZMObjectBase* boss = Swamp();
    PlayerPoint(0, 0);
    // With 1 hp the normal look would start the damage animation; the test gives it that chance,
    // and a hurt sprite to begin with, to show that phase 1 overrides both.
    SetInstanceValue(boss, "phase", 1);
    SetInstanceValue(boss, "sprite", spr::spr_728);
    SetInstanceValue(boss, "hp", 1);
    Set(boss, "depth", 300);
    Spy({"scr_create_depth", "scr_sfx", "draw_sprite"});
    // destrox is 1 from Swamp() and goes to 0 with the first piece, so three frames make just one.
    // The piece lies 50 nearer to the front than the boss: 300 - 50 = 250.
    Frame(boss, 3);
    ASSERT_EQ(Where(obj::o_enemy_swampboss_vrdo).size(), 1u);
    EXPECT_EQ(Depths(obj::o_enemy_swampboss_vrdo)[0], 250);
    EXPECT_EQ(GlobalValue("screenshake").real(), 1);
    EXPECT_EQ(Number(boss, "destrox"), 0);
    EXPECT_EQ(Number(boss, "sprite"), spr::spr_727);
    EXPECT_EQ(Number(boss, "sprite_fire"), spr::spr_727);
    EXPECT_EQ(m_spy->Count("draw_sprite"), 0u);  // no body draw, no damage animation
    EXPECT_EQ(CountSound(*m_spy, snd::snd_131), 0);  // (the piece's explosions have their own)
}

// Runs the Visage's move script alone: phase 0 waits until it is in view, phase 1 homes on the
// player, and hit sets the homing speed.
class VisageTest : public BossMoveTest {
protected:
    ZMObjectBase* Visage(double x, double y) { return Boss(obj::objBossVisage, x, y); }
};

TEST_F(VisageTest, ItWaitsUntilStrictlyInsideTheViewAndAnnouncesItselfOnce) {
    struct Case {
        const char* name;
        double x, y;
        bool wakes;
    };
    // A position equal to an edge counts as outside. Three calls are made per case, so a repeated
    // wake-up would show up as a second sound.
    const Case cases[] = {
        {"inside", 100, 100, true},         {"on the left edge", 0, 100, false},
        {"on the right edge", 384, 100, false}, {"on the top edge", 100, 0, false},
        {"below the view", 100, 300, false},
    };
    PlayerPoint(300, 150);
    for (const Case& c : cases) {
        ZMObjectBase* v = Visage(c.x, c.y);
        Spy({"scr_sfx"});
        Repeat(v, "scrEnemyMoveVisage", 3);
        EXPECT_EQ(Number(v, "phase"), c.wakes ? 1 : 0) << c.name;
        EXPECT_EQ(CountSound(*m_spy, snd::snd_51), c.wakes ? 1 : 0) << c.name;
        if (!c.wakes) { EXPECT_EQ(Get(v, "speed"), 0) << c.name; }
        Kill(obj::objBossVisage);
    }
}

TEST_F(VisageTest, ItHomesFastBeforeTheFirstHitAndSlowsRightAfterAHit) {
    struct Case {
        double hit, speed;
    };
    // Three speeds: 2 while hit is zero, 0.5 for the values above 0.9, 1 for the rest. Zero is
    // taken with a small tolerance, so 0.000001 still counts and -0.005 does not; 0.9 itself is
    // already out of the slow range.
    const Case cases[] = {{0, 2}, {0.000001, 2}, {1, 0.5}, {0.95, 0.5}, {0.9, 1}, {0.5, 1}, {-0.005, 1}};
    PlayerPoint(300, 116);
    for (const Case& c : cases) {
        ZMObjectBase* v = Visage(100, 100);
        SetInstanceValue(v, "phase", 1);
        SetInstanceValue(v, "hit", c.hit);
        Call(v, "scrEnemyMoveVisage");
        EXPECT_NEAR(Get(v, "speed"), c.speed, 1e-4) << c.hit;
        EXPECT_NEAR(Get(v, "direction"), 0, 1e-4) << c.hit;  // at 16 px above the player
        Kill(obj::objBossVisage);
    }
    ZMObjectBase* v = Visage(100, 100);
    SetInstanceValue(v, "phase", 7);
    Call(v, "scrEnemyMoveVisage");
    EXPECT_EQ(Get(v, "speed"), 0);
}

TEST_F(VisageTest, InThePrisonRoomItDoesNothing) {
    Enter(rm::rm_stage_ionLaser);
    // The view is set after the room change so that both stand strictly inside it. In the other
    // tests such a position wakes the one and sets the other homing, which leaves the room as the
    // reason that neither happens.
    SetGlobal("view_x", 0);
    SetGlobal("view_y", 0);
    SetGlobal("view_xw", 640);
    SetGlobal("view_yh", 360);
    SetGlobal("dialog", "");
    PlayerPoint(300, 116);
    ZMObjectBase* waiting = Visage(100, 100);
    ZMObjectBase* hunting = Visage(120, 100);
    SetInstanceValue(hunting, "phase", 1);
    Spy({"scr_sfx"});
    Call(waiting, "scrEnemyMoveVisage");
    Call(hunting, "scrEnemyMoveVisage");
    EXPECT_EQ(Number(waiting, "phase"), 0);
    EXPECT_EQ(Get(hunting, "speed"), 0);
    EXPECT_EQ(m_spy->Count("scr_sfx"), 0u);
}

// Steps the Falla's move script through its cycle: 0 sleeps, 1 walks, 2 leaps, 3 falls and lights
// the floor, then 4 goes back to 1 on the next call or, below half health, 5 rests first. fired
// holds the shot count that triggers the leap, and firecd also times the rest.
class FallaTest : public BossMoveTest {
protected:
    static constexpr double kFloorY = 160;
    ZMObjectBase* Falla(double x) {
        // The start height becomes the floor: tests that move y later still see the fall end at
        // 160.
        ZMObjectBase* f = Boss(obj::objBossFalla, x, kFloorY);
        SetInstanceValue(f, "phase", 1);
        return f;
    }
    // No pauses unless a test asks for one.
    void NoPauses() {
        Spy({"irandom", "irandom_range", "scr_create_depth"});
        // 50 is a roll that starts no pause, while 3 does, as the pause test shows.
        // scr_create_depth is spied too, so that new fires can be counted.
        m_spy->Answer("irandom", [](const CallSpy::Args&) { return CValue(50); });
    }
};

TEST_F(FallaTest, ItWakesWithinOneHundredTwentyEightPixels) {
    ZMObjectBase* f = Boss(obj::objBossFalla, 1000, kFloorY);
    const double right = Get(f, "bbox_right");
    PlayerPoint(right + 128, kFloorY);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Number(f, "phase"), 0);
    PlayerPoint(right + 127, kFloorY);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Number(f, "phase"), 1);
}

TEST_F(FallaTest, ItWalksInsideItsArenaOutsideTheDeadZoneUntilASolidStopsIt) {
    struct Case {
        const char* name;
        double x, playerx, xAfter;
        bool solidAhead;
    };
    // The dead zone includes its edge: 64 px away it stands, 65 px away it walks. The bounds are
    // exclusive and tested before the 2 px step, so from 1405 it ends at 1407, one past the bound,
    // while at 1406 it no longer moves right.
    const Case cases[] = {
        {"towards a player on the right", 1000, 1200, 1002, false},
        {"towards a player on the left", 1000, 800, 998, false},
        {"inside the dead zone", 1000, 1064, 1000, false},
        {"just outside the dead zone", 1000, 1065, 1002, false},
        {"at the right bound", 1406, 1600, 1406, false},
        {"just inside the right bound", 1405, 1600, 1407, false},
        {"at the left bound", 926, 600, 926, false},
        {"a solid four pixels ahead", 1000, 1200, 1000, true},
    };
    NoPauses();
    for (const Case& c : cases) {
        ZMObjectBase* f = Falla(c.x);
        if (c.solidAhead) Make(obj::obj_184, c.x + 18, kFloorY);
        PlayerPoint(c.playerx, kFloorY);
        Call(f, "scrEnemyMoveFalla");
        EXPECT_EQ(Get(f, "x"), c.xAfter) << c.name;
        EXPECT_EQ(Number(f, "takeDamage"), 1) << c.name;
        Kill(obj::objBossFalla);
        if (c.solidAhead) Kill(obj::obj_184);
    }
}

TEST_F(FallaTest, APauseStartsOnAMovingFrameAndHoldsTheWalk) {
    ZMObjectBase* f = Falla(1000);
    Spy({"irandom", "irandom_range"});
    m_spy->Answer("irandom", [](const CallSpy::Args&) { return CValue(3); });
    // The stubs fix both rolls: 3 starts a pause and 30 is its length, the shortest in the range
    // of 30 to 120.
    m_spy->Answer("irandom_range", [](const CallSpy::Args&) { return CValue(30); });
    PlayerPoint(1300, kFloorY);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Get(f, "x"), 1002);  // it still moves on the frame the pause starts
    EXPECT_EQ(Number(f, "enemyWait"), 30);
    ASSERT_EQ(m_spy->Calls("irandom_range").size(), 1u);
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(0).real(), 30);
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(1).real(), 120);
    Repeat(f, "scrEnemyMoveFalla", 30);
    EXPECT_EQ(Get(f, "x"), 1002);
    // The fourth shot still starts the leap during a pause.
    SetInstanceValue(f, "enemyWait", 10);
    SetInstanceValue(f, "fired", 3);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Number(f, "phase"), 1);
    SetInstanceValue(f, "fired", 4);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Number(f, "phase"), 2);
}

TEST_F(FallaTest, ItLeapsFallsOnThePlayerAndLightsTheFloorOnceNoFireBurns) {
    NoPauses();
    ZMObjectBase* f = Falla(1000);
    SetInstanceValue(f, "fired", 4);
    PlayerPoint(1100, kFloorY);
    Call(f, "scrEnemyMoveFalla");
    ASSERT_EQ(Number(f, "phase"), 2);
    // 2 px a frame over 256 px needs 128 calls, and one more switches to the fall. The count
    // starts after the call that changed the phase, which did not rise yet.
    const int rising = CallUntil(f, "scrEnemyMoveFalla", 400, [&] { return Number(f, "phase") != 2; });
    EXPECT_EQ(rising, 129);  // 128 frames of 2 px, then the turn
    EXPECT_EQ(Get(f, "y"), kFloorY - 256);
    EXPECT_EQ(Number(f, "sprite"), spr::spr_1267);
    EXPECT_EQ(Get(f, "sprite_index"), spr::spr_1267);
    EXPECT_EQ(Number(f, "firecd"), 100);
    // The fall: 1.6 px a frame, a tenth of the way to the player's x.
    const double top = Get(f, "x");
    // Each call closes a tenth of the remaining gap, so the sideways steps shrink: with the Falla
    // at 1000 and the player at 1100 the first would be 10 px, the next 9.
    Call(f, "scrEnemyMoveFalla");
    EXPECT_NEAR(Get(f, "y"), kFloorY - 256 + 1.6, 1e-4);
    EXPECT_NEAR(Get(f, "x"), top + (1100 - top) * 0.1, 1e-3);
    EXPECT_EQ(Number(f, "firecd"), 20);
    EXPECT_EQ(Number(f, "collisionDmg"), 1);
    // An older fire anywhere holds it on the floor, shaking the screen.
    ZMObjectBase* old = Make(obj::o_stage_fire, 40, 40);
    // 256 px at 1.6 take 160 frames, one of them already done; the small tolerance absorbs the
    // rounding of that many additions.
    CallUntil(f, "scrEnemyMoveFalla", 400, [&] { return Get(f, "y") >= kFloorY - 1e-9; });
    // Cleared so that the 3 below comes from the three held frames, one each.
    SetGlobal("screenshake", 0);
    Repeat(f, "scrEnemyMoveFalla", 3);
    EXPECT_EQ(Get(f, "y"), kFloorY);
    EXPECT_EQ(Number(f, "phase"), 3);
    EXPECT_EQ(GlobalValue("screenshake").real(), 3);
    EXPECT_EQ(Where(obj::o_stage_fire).size(), 0u);
    // The old fire came from Make, not scr_create_depth, so it is not in the log. It has to go for
    // the fall to finish, and before LiveOne below can mean the new fire.
    CallBuiltin("instance_destroy", {Id(old)});
    Set(f, "depth", 50);
    Call(f, "scrEnemyMoveFalla");
    ASSERT_EQ(Where(obj::o_stage_fire).size(), 1u);
    EXPECT_EQ(Depths(obj::o_stage_fire)[0], -50);
    ZMObjectBase* fire = LiveOne(obj::o_stage_fire);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(Number(fire, "brandL"), 4);
    EXPECT_EQ(Number(fire, "brandR"), 4);
    EXPECT_EQ(Number(f, "phase"), 4);
    // The reset of fired matters here: left at 4, the first walking call would start the next
    // leap.
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Number(f, "phase"), 1);
    EXPECT_EQ(Number(f, "sprite"), spr::spr_1137);
    EXPECT_EQ(Number(f, "firecd"), 1);
    EXPECT_EQ(Number(f, "collisionDmg"), 0);
    EXPECT_EQ(Number(f, "fired"), 0);
}

TEST_F(FallaTest, OnHardTheFallIsTwoPixelsAndTheFloorStopsIt) {
    SetGlobal("hardmode", 1);
    ZMObjectBase* f = Falla(1000);
    // Phase 3 is entered directly 3 px up: 157, 159, then 161 past the floor at 160, and the third
    // call corrects it to 160. At the normal 1.6 the first step would end at 158.6.
    SetInstanceValue(f, "phase", 3);
    Set(f, "y", kFloorY - 3);
    PlayerPoint(1000, kFloorY);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Get(f, "y"), kFloorY - 1);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Get(f, "y"), kFloorY + 1);  // overshoots, then the floor rule pulls it up
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Get(f, "y"), kFloorY);
}

TEST_F(FallaTest, BelowHalfItBurnsWiderThenRestsImmuneHealingToHalf) {
    ZMObjectBase* f = Falla(1000);
    const double hpmax = Number(f, "hpmax");
    SetInstanceValue(f, "phase", 3);
    // One hp below half selects the other outcome on landing: a fire with 16 to each side instead
    // of 4, and phase 5 instead of 4.
    SetInstanceValue(f, "hp", hpmax * 0.5 - 1);
    PlayerPoint(1000, kFloorY);
    Spy({"scr_create_depth"});
    Call(f, "scrEnemyMoveFalla");
    ZMObjectBase* fire = LiveOne(obj::o_stage_fire);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(Number(fire, "brandL"), 16);
    EXPECT_EQ(Number(fire, "brandR"), 16);
    EXPECT_EQ(Number(f, "phase"), 5);
    EXPECT_EQ(Number(f, "firecd"), 240);
    // The rest: the common step counts the cooldown down; here the test does.
    for (int i = 0; i < 20; ++i) {
        Call(f, "scrEnemyMoveFalla");
        SetInstanceValue(f, "firecd", Number(f, "firecd") - 1);
    }
    EXPECT_EQ(Number(f, "takeDamage"), 0);
    EXPECT_EQ(Number(f, "sprite"), spr::spr_1435);
    // The missing 1 hp comes back in ten heals of 0.1 and healing ends at half, so a longer rest
    // gives no more health.
    EXPECT_NEAR(Number(f, "hp"), hpmax * 0.5, 1e-5);  // ten heals, then none
    SetInstanceValue(f, "firecd", 0);
    SetInstanceValue(f, "fired", 5);
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Number(f, "phase"), 1);
    EXPECT_EQ(Number(f, "firecd"), 1);
    EXPECT_EQ(Number(f, "fired"), 0);
    EXPECT_EQ(Number(f, "collisionDmg"), 0);
    NoPauses();
    // Walking sets takeDamage to 1, which is what ends the immunity of the rest.
    Call(f, "scrEnemyMoveFalla");
    EXPECT_EQ(Number(f, "takeDamage"), 1);
}

}  // namespace
