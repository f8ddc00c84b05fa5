// Route movers, the spawner, the mirror enemies, the turret, the psi orb and
// the eye.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

// Exercises scripted enemy movement rules in two ways: a direct Call advances one rule by exactly
// one step, while Run lets whole frames pass, so built-in motion and animation take part as well.
// Tests that count steps exactly mostly use direct calls and place the enemy by hand, because
// speed set by a script is then not turned into travel. Loops that wait for a state carry a frame
// limit, so a rule that never gets there fails an expectation instead of hanging. Spies are
// started after the setup whose calls must not be counted, and global switches such as stop,
// killall and hardmode are put back once used.
class EnemyRouteTest : public EnemyPatternTest {
protected:
    // Builds the nested array a point-list mover reads from cpo: entry i holds x at [0] and y at
    // [1]. A new point value is made on each turn of the loop, so no two entries can share one
    // array.
    static CValue Points(std::initializer_list<std::pair<double, double>> points) {
        CValue list;
        int32_t i = 0;
        for (const auto& p : points) {
            CValue point;
            point[0] = p.first;
            point[1] = p.second;
            list[i++] = point;
        }
        return list;
    }
    // Puts the enemy on a spot without touching its speed or direction, which lets a test skip the
    // travel between two points.
    static void At(ZMObjectBase* e, double x, double y) {
        Set(e, "x", x);
        Set(e, "y", y);
    }
};

TEST_F(EnemyRouteTest, ThePathFollowerStartsOnceKeepsItsSpeedAndFacesByX) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* e = Stepping(Placed(obj::objEnemyDummy, 100, 100, 9));
    SetInstanceValue(e, "impulse", 0);
    // With impulse at 0 the path must not start, however many frames pass.
    Run(5);
    EXPECT_EQ(Number(e, "path_run"), 0);
    EXPECT_EQ(Get(e, "x"), 100);
    SetInstanceValue(e, "impulse", 1);
    // Eleven frames at one pixel each from x = 100 end near 110 when the frame that starts the
    // path does not travel itself; the tolerance of 1.01 accepts one step either way. The impulse
    // reads 0 afterwards because starting the path uses it up.
    Run(11);
    EXPECT_EQ(Number(e, "path_run"), 1);
    EXPECT_EQ(Number(e, "impulse"), 0);
    EXPECT_NEAR(Get(e, "x"), 110, 1.01);
    EXPECT_EQ(Get(e, "image_xscale"), 1);
    EXPECT_EQ(Number(e, "pathspeed"), 1);
    // Set to 0 from outside, the path speed comes back.
    Set(e, "path_speed", 0);
    Call(e, "scr_enemy_move_path", {pth::pth_1, 1, 1});
    EXPECT_EQ(Get(e, "path_speed"), 1);
    // Moving left turns it; standing keeps the facing.
    Set(e, "path_speed", 0);
    // pathspeed is the enemy's own variable, separate from the built-in path_speed. Both are
    // zeroed here, leaving the shift made by hand below as the x change to react to.
    SetInstanceValue(e, "pathspeed", 0);
    const double x = Get(e, "x");
    // The facing comes from the change in x since the previous call. Three pixels to the left give
    // -1; the second call sees no change and must keep -1 rather than fall back to 1.
    Set(e, "x", x - 3);
    Call(e, "scr_enemy_move_path", {pth::pth_1, 1, 1});
    EXPECT_EQ(Get(e, "image_xscale"), -1);
    Call(e, "scr_enemy_move_path", {pth::pth_1, 1, 1});
    EXPECT_EQ(Get(e, "image_xscale"), -1);
}

TEST_F(EnemyRouteTest, TheWaypointShuttleTurnsAtTheTargetAndRestsAStepAtHome) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100, 36);
    SetInstanceValue(e, "waypoint_tx", 196);
    SetInstanceValue(e, "waypoint_ty", 196);
    auto where = [&] { return std::make_pair(Get(e, "x"), Get(e, "y")); };
    // The first call only prepares the trip: it sets the direction and leaves the position alone,
    // so the travel counts below start from the second call.
    Call(e, "scr_enemy_move_wp");
    EXPECT_EQ(Number(e, "waypoint_dir"), 1);
    EXPECT_EQ(where(), std::make_pair(100.0, 100.0));
    // The target is 96 pixels away on both axes and each call moves one pixel on each, so 96 calls
    // land exactly on (196, 196).
    Repeat(e, "scr_enemy_move_wp", 96);
    EXPECT_EQ(where(), std::make_pair(196.0, 196.0));
    // There is no rest at the far end: the very next call is already on its way back, and
    // waypoint_set marks the return leg.
    Call(e, "scr_enemy_move_wp");
    EXPECT_EQ(where(), std::make_pair(195.0, 195.0));
    EXPECT_EQ(Number(e, "waypoint_set"), 1);
    // One pixel of the way back is already done, so 95 calls cover 195 to 100.
    Repeat(e, "scr_enemy_move_wp", 95);
    EXPECT_EQ(where(), std::make_pair(100.0, 100.0));
    // The rest at home takes one call, which clears waypoint_set; the call after it sets out
    // again.
    Call(e, "scr_enemy_move_wp");
    EXPECT_EQ(where(), std::make_pair(100.0, 100.0));
    EXPECT_EQ(Number(e, "waypoint_set"), 0);
    Call(e, "scr_enemy_move_wp");
    EXPECT_EQ(where(), std::make_pair(101.0, 101.0));
    // A target on one axis only, or right of and above the start: it stays.
    struct Case {
        double tx, ty;
    };
    // Each case gets a new enemy, so no direction or waypoint state carries over from the shuttle
    // above.
    for (const Case& c : {Case{100, 36}, Case{164, 36}}) {
        ZMObjectBase* s = Placed(obj::objEnemyDummy, 100, 100, 36);
        SetInstanceValue(s, "waypoint_tx", c.tx);
        SetInstanceValue(s, "waypoint_ty", c.ty);
        Repeat(s, "scr_enemy_move_wp", 10);
        EXPECT_EQ(Get(s, "x"), 100) << c.tx;
        EXPECT_EQ(Get(s, "y"), 100) << c.tx;
    }
}

TEST_F(EnemyRouteTest, TheDiagonalShuttleRunsThereAndBackAtOnePixelPerStep) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* e = Placed(obj::objEnemyDiagon, 100, 150, 53);
    SetInstanceValue(e, "waypoint_tx", 196);
    SetInstanceValue(e, "waypoint_ty", 54);
    int frames = 0;
    while (Number(e, "phase") == 0 && frames < 400) {
        Run(1);
        ++frames;
        // The limit holds for the speed along the diagonal, not for each axis; the small margin
        // absorbs floating-point rounding.
        EXPECT_LE(Get(e, "speed"), 1 + 1e-5);
    }
    EXPECT_NEAR(Get(e, "x"), 196, 2);
    EXPECT_NEAR(Get(e, "y"), 54, 2);
    // 96 across and 96 up is about 135.8 pixels of diagonal, so at one pixel per frame the trip
    // cannot take fewer than 96 frames even with the 2 pixel tolerance.
    EXPECT_GE(frames, 96);
    // The frame count runs on from the first leg, so 800 limits both legs together.
    while (Number(e, "phase") == 1 && frames < 800) {
        Run(1);
        ++frames;
    }
    EXPECT_NEAR(Get(e, "x"), 100, 2);
    EXPECT_NEAR(Get(e, "y"), 150, 2);
    // Without a target it never moves.
    ZMObjectBase* still = Placed(obj::objEnemyDummy, 300, 100, 53);
    // Phase 1 is reached on the first call already, and the later calls must neither change it nor
    // give the enemy any speed.
    for (int call = 0; call < 3; ++call) {
        Call(still, "scrEnemyMoveDiagon");
        EXPECT_EQ(Number(still, "phase"), 1);
        EXPECT_EQ(Get(still, "speed"), 0);
    }
}

TEST_F(EnemyRouteTest, APointListMoverWithoutAListCountsItsIndexRound) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100, 28);
    std::vector<double> phases;
    for (int call = 0; call < 7; ++call) {
        Call(e, "scr_enemy_move_rad");
        phases.push_back(Number(e, "phase"));
        EXPECT_EQ(Get(e, "image_speed"), 0);
    }
    // Without a list each call steps the index by one; after 5 it wraps to 0 and starts again.
    EXPECT_EQ(phases, (std::vector<double>{1, 2, 3, 4, 5, 0, 1}));
    // A list shorter than its count: the missing point counts as past the end.
    SetInstanceValue(e, "points", 2);
    // With points at 2 the mover may ask for index 2, but this list ends at index 1. The index
    // then goes on to 3, whereas a point that does exist at index 2 leads back to 0 in the looping
    // test.
    SetInstanceValue(e, "cpo", Points({{100, 100}, {140, 100}}));
    SetInstanceValue(e, "phase", 2);
    Call(e, "scr_enemy_move_rad");
    EXPECT_EQ(Number(e, "phase"), 3);
}

TEST_F(EnemyRouteTest, APingPongMoverWaitsAtItsFirstPointThenTurnsAtTheEnds) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100, 28);
    // points holds the last index of the list, not its length: 1 for two points.
    SetInstanceValue(e, "points", 1);
    SetInstanceValue(e, "mode", 1);
    SetInstanceValue(e, "cpo", Points({{100, 100}, {140.4, 100}}));
    ASSERT_EQ(Number(e, "phasecd"), 200);
    // The 200 calls only use up phasecd; the index moves on in call 201.
    Repeat(e, "scr_enemy_move_rad", 200);
    EXPECT_EQ(Number(e, "phase"), 0);
    Call(e, "scr_enemy_move_rad");
    EXPECT_EQ(Number(e, "phase"), 1);
    EXPECT_EQ(Number(e, "reverse"), 0);
    Call(e, "scr_enemy_move_rad");  // travels towards the rounded point
    EXPECT_NEAR(Get(e, "speed"), 1, 1e-5);
    EXPECT_NEAR(Get(e, "direction"), 0, 1e-5);
    EXPECT_EQ(Get(e, "image_speed"), 1);
    // The list says 140.4, but the mover compares against the rounded 140, so standing there
    // counts as arrived.
    At(e, 140, 100);
    Call(e, "scr_enemy_move_rad");  // at the end: turns
    EXPECT_EQ(Number(e, "reverse"), 1);
    EXPECT_EQ(Number(e, "phase"), 0);
    EXPECT_EQ(Number(e, "phasecd"), 10);
    At(e, 100, 100);
    // Ten calls use up the new wait of 10 with the enemy standing still; the eleventh turns it
    // round at the first point and heads for index 1 again.
    Repeat(e, "scr_enemy_move_rad", 10);
    EXPECT_EQ(Number(e, "phase"), 0);
    EXPECT_EQ(Get(e, "hspeed"), 0);
    Call(e, "scr_enemy_move_rad");
    EXPECT_EQ(Number(e, "reverse"), 0);
    EXPECT_EQ(Number(e, "phase"), 1);
}

TEST_F(EnemyRouteTest, ALoopingMoverGoesRoundAndTurnsOnFiveRollsInAHundredAndOne) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100, 28);
    SetInstanceValue(e, "points", 2);
    // Drops the initial wait, so the first call can already move the index on.
    SetInstanceValue(e, "phasecd", 0);
    const std::vector<std::pair<double, double>> spots = {{100, 100}, {140, 100}, {140, 140}};
    SetInstanceValue(e, "cpo", Points({spots[0], spots[1], spots[2]}));
    Spy({"irandom"});
    // Pins the roll at 95, the highest value that does not turn the mover. Of the rolls 0 to 100,
    // the five from 96 to 100 do.
    m_spy->Answer("irandom", [](const CallSpy::Args&) { return CValue(95); });
    std::vector<double> visits;
    for (int hop = 0; hop < 4; ++hop) {
        const double phase = Number(e, "phase");
        // Stands the mover on the point its index names, so every call counts as an arrival and
        // advances the index: 0 to 1, 1 to 2, 2 back to 0, then 1.
        At(e, spots[size_t(phase)].first, spots[size_t(phase)].second);
        Call(e, "scr_enemy_move_rad");
        visits.push_back(Number(e, "phase"));
    }
    EXPECT_EQ(visits, (std::vector<double>{1, 2, 0, 1}));
    m_spy->Answer("irandom", [](const CallSpy::Args&) { return CValue(96); });
    // The index is 1 after the fourth hop, so this is the point it is heading for. A roll of 96
    // sets reverse, and the index goes back to 0 instead of on to 2.
    At(e, 140, 100);
    Call(e, "scr_enemy_move_rad");
    EXPECT_EQ(Number(e, "reverse"), 1);
    EXPECT_EQ(Number(e, "phase"), 0);
}

TEST_F(EnemyRouteTest, TheSpawnerIsArmedByItsTriggerWhileItsUnlockAllows) {
    ZMObjectBase* s = Placed(obj::o_enemy_spawn, 200, 100, 21);
    // The near trigger is measured from the edge of the box, not from x, so its limits are built
    // on this value.
    const double right = Get(s, "bbox_right");
    struct Case {
        const char* name;
        // Type 0 fires by distance, below 136 pixels; type 1 once the player is more than 64
        // pixels right of the spawner's x of 200, so 264 is not enough and 265 is; type 2 looks at
        // the player's height, firing at y 200 but not at 224.
        double type, px, py;
        bool armed;
    };
    const Case cases[] = {
        {"near, 135 px", 0, right + 135, 108, true},  {"near, 136 px", 0, right + 136, 108, false},
        {"passed, x + 64", 1, 264, 108, false},       {"passed, x + 65", 1, 265, 108, true},
        {"passed, left", 1, 20, 108, false},          {"replacement", 2, 20, 200, true},
        {"replacement, player low", 2, 20, 224, false},
    };
    for (const Case& c : cases) {
        // Cleared before each case, or an armed case would make the next one look armed too.
        SetInstanceValue(s, "ispawnow", 0);
        SetInstanceValue(s, "spawntype", c.type);
        PlayerPoint(c.px, c.py);
        Call(s, "scr_enemy_move_spawn");
        EXPECT_EQ(Number(s, "ispawnow"), c.armed ? 1 : 0) << c.name;
        EXPECT_EQ(Get(s, "image_speed"), c.armed ? 1 : 0) << c.name;
    }
    // An enemy of its kind alive anywhere keeps the replacement from firing.
    SetInstanceValue(s, "ispawnow", 0);
    Make(obj::o_enemy_drone, 10, 10);
    Call(s, "scr_enemy_move_spawn");
    EXPECT_EQ(Number(s, "ispawnow"), 0);
    // A shut unlock entry: no trigger, the animation left alone.
    SetInstanceValue(s, "spawntype", 0);
    SetInstanceValue(s, "unlockid", 5);
    // Neither 0 nor 1, the two speeds the rule sets itself, so finding 0.5 afterwards proves that
    // the call left the animation alone.
    Set(s, "image_speed", 0.5);
    PlayerPoint(210, 108);
    Call(s, "scr_enemy_move_spawn");
    EXPECT_EQ(Number(s, "ispawnow"), 0);
    EXPECT_EQ(Get(s, "image_speed"), 0.5);
    // unlockid is the column in row 0 of stage_unlock; with that cell at 1 the same player
    // position now arms the spawner.
    SetCell("stage_unlock", 0, 5, 1);
    Call(s, "scr_enemy_move_spawn");
    EXPECT_EQ(Number(s, "ispawnow"), 1);
    // A freeze holds the animation.
    SetGlobal("stop", 1);
    Call(s, "scr_enemy_move_spawn");
    EXPECT_EQ(Get(s, "image_speed"), 0);
    SetGlobal("stop", 0);
}

TEST_F(EnemyRouteTest, TheSpawnerReleasesAtItsAnimationEndAndCoolsDownAfterTheLossOfIt) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* s = Placed(obj::o_enemy_spawn, 200, 100, 21);
    PlayerPoint(210, 108);
    int frames = 0;
    while (Live(obj::o_enemy_drone) == 0 && frames < 300) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Live(obj::o_enemy_drone), 1);
    ZMObjectBase* released = LiveOne(obj::o_enemy_drone);
    EXPECT_NEAR(Get(released, "y"), 124, 0.5) << "released at 124, then its own first flight step";
    EXPECT_EQ(Number(released, "dropcoin"), 0);
    EXPECT_EQ(Number(s, "ispawn"), 1);
    EXPECT_EQ(Number(s, "icreated"), 1);
    Run(30);
    EXPECT_EQ(Live(obj::o_enemy_drone), 1);  // one at a time
    // The released enemy gone: 180 steps of cool-down, the flag cleared in
    // step 181, the animation playing from step 182.
    CallBuiltin("instance_destroy", {Id(released)});
    // Direct calls make each turn of the loop exactly one step of the spawner, so the cool-down
    // can be checked by its count.
    for (int step = 1; step <= 182; ++step) {
        Call(s, "scr_enemy_move_spawn");
        if (step == 180) { EXPECT_EQ(Number(s, "ispawnCd"), 0); }
        if (step == 181) {
            EXPECT_EQ(Number(s, "ispawn"), 0);
            EXPECT_EQ(Get(s, "image_speed"), 0);
        }
    }
    EXPECT_EQ(Get(s, "image_speed"), 1);
}

TEST_F(EnemyRouteTest, TheMirrorEnemyCountsDownToItsTeleportAndFacesThePlayer) {
    ZMObjectBase* m = Placed(obj::o_enemy_mirror, 200, 100, 10);
    Set(m, "sprite_index", spr::spr_780);
    SetInstanceValue(m, "teleport_cd", 120);
    SetInstanceValue(m, "hp", 100);
    SetInstanceValue(m, "ammotype", obj::o_bulletred);
    PlayerPoint(204, 100);
    // A countdown of 120 takes 120 calls to reach 0 with the sprite unchanged; the switch to the
    // teleport sprite comes in the call after that.
    Repeat(m, "scr_enemy_move_mirror", 120);
    EXPECT_EQ(Get(m, "sprite_index"), spr::spr_780);
    EXPECT_EQ(Number(m, "teleport_cd"), 0);
    Call(m, "scr_enemy_move_mirror");
    EXPECT_EQ(Get(m, "sprite_index"), spr::spr_1320);
    // Low on hit points it teleports at once; its projectile picks the sprite.
    Set(m, "sprite_index", spr::spr_780);
    SetInstanceValue(m, "teleport_cd", 50);
    SetInstanceValue(m, "hp", 20);
    Call(m, "scr_enemy_move_mirror");
    EXPECT_EQ(Get(m, "sprite_index"), spr::spr_1320);
    Set(m, "sprite_index", spr::spr_780);
    SetInstanceValue(m, "hp", 100);
    SetInstanceValue(m, "ammotype", obj::obj_513);
    Call(m, "scr_enemy_move_mirror");
    EXPECT_EQ(Get(m, "sprite_index"), spr::spr_784);
    // Of the two calls since teleport_cd was set to 50, only the second lowered it: the call on
    // low hit points changed the sprite without counting down.
    EXPECT_EQ(Number(m, "teleport_cd"), 49);
    struct Case {
        double px, xscale;
    };
    Set(m, "image_xscale", -1);
    // Within 4 pixels of the enemy's x of 200 the facing is kept, so the order of the cases
    // matters: 204 keeps -1, 204.5 turns it to 1, 196 keeps that 1, and 195.5 turns it back to -1.
    for (const Case& c : {Case{204, -1}, Case{204.5, 1}, Case{196, 1}, Case{195.5, -1}}) {
        PlayerPoint(c.px, 100);
        Call(m, "scr_enemy_move_mirror");
        EXPECT_EQ(Get(m, "image_xscale"), c.xscale) << c.px;
    }
}

TEST_F(EnemyRouteTest, TheMirrorEnemyTeleportsToAMarkerAtTheEndOfItsTeleportSprite) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* m = Placed(obj::o_enemy_mirror, 200, 100, 10);
    SetInstanceValue(m, "hp", 100);
    SetInstanceValue(m, "teleport_cd", 0);
    Set(m, "sprite_index", spr::spr_780);
    // All three markers stand on one spot, so the landing position is the same whichever of them
    // is chosen.
    Make(obj::o_anker_left, 40, 60);
    Make(obj::o_anker_top, 40, 60);
    Make(obj::obj_215, 40, 60);
    PlayerPoint(300, 50);
    int frames = 0;
    while (Number(m, "sprite") != spr::spr_787 && frames < 60) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Number(m, "sprite"), spr::spr_787);
    EXPECT_EQ(Get(m, "x"), 40);
    EXPECT_EQ(Get(m, "y"), 60);
    // The player's point at x = 300 is to the right of the new x of 40.
    EXPECT_EQ(Get(m, "image_xscale"), 1);
    while (Number(m, "sprite") != spr::spr_780 && frames < 120) {
        Run(1);
        ++frames;
    }
    // The lower bound of 119 admits a countdown that began at 120 and has already lost one step.
    EXPECT_GE(Number(m, "teleport_cd"), 119);
    EXPECT_LE(Number(m, "teleport_cd"), 240);
}

TEST_F(EnemyRouteTest, TheSecondMirrorFollowsThePlayersXAndTurnsAStepLate) {
    ZMObjectBase* m = Placed(obj::o_enemy_mirror2, 200, 100, 30);
    struct Case {
        double px, hspeed;
    };
    // Up to 2 pixels from the player's x the enemy stays put; beyond that it moves at 1.6 towards
    // the player. The speed is zeroed for each case so that none inherits the last one's.
    for (const Case& c : {Case{202, 0}, Case{202.5, 1.6}, Case{197.5, -1.6}}) {
        Set(m, "hspeed", 0);
        PlayerPoint(c.px, 100);
        Call(m, "scr_enemy_move_mirror2");
        EXPECT_NEAR(Get(m, "hspeed"), c.hspeed, 1e-5) << c.px;
    }
    Set(m, "image_xscale", 1);
    Set(m, "hspeed", 1.6);
    PlayerPoint(100, 100);
    // The facing follows the speed the enemy had when the call began. This call still finds 1.6
    // and keeps 1 while reversing the speed; the next one finds a negative speed and turns.
    Call(m, "scr_enemy_move_mirror2");
    EXPECT_EQ(Get(m, "image_xscale"), 1);
    Call(m, "scr_enemy_move_mirror2");
    EXPECT_EQ(Get(m, "image_xscale"), -1);
    // While a laser exists it overrides the chase: the speed becomes -1 instead of -1.6, and the
    // sprite changes.
    Make(obj::o_bosslaser, 10, 10);
    Call(m, "scr_enemy_move_mirror2");
    EXPECT_EQ(Get(m, "hspeed"), -1);
    EXPECT_EQ(Get(m, "sprite_index"), spr::spr_776);
}

TEST_F(EnemyRouteTest, TheTurretOpensFiresAlongItsAxisAndClosesAgain) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* t = Placed(obj::o_enemy_turret, 200, 160, 16);
    ASSERT_EQ(Number(t, "range"), 160);
    // Only the turret's own light: no light or spot light of the common draw.
    SetInstanceValue(t, "lightype", -4);
    SetInstanceValue(t, "myspot", -4);
    // Level but beyond its range: closed.
    const double right = Get(t, "bbox_right");
    PlayerPoint(right + 161, 165);
    Run(3);
    EXPECT_EQ(Number(t, "state"), 0);
    PlayerPoint(right + 100, 165);
    int frames = 0;
    while (Number(t, "state") != 2 && frames < 100) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Number(t, "state"), 2);
    EXPECT_GT(Number(t, "mylight"), 0);
    Spy({"scr_create_depth"});
    // A shot sets firecd to 60, so 60 steps of countdown plus the one that fires make 61, and 183
    // frames hold three such rounds.
    Run(183);
    EXPECT_EQ(Created(obj::obj_492), 3);
    const CallSpy::Args shot = FirstCreated(obj::obj_492);
    ASSERT_FALSE(shot.empty());
    // Argument 1 is the y of the new shot: the muzzle sits 9 pixels above the turret's own y.
    EXPECT_EQ(shot.at(1).real(), 160 - 9);
    ZMObjectBase* bullet = LiveOne(obj::obj_492);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(Get(bullet, "hspeed"), 12);
    // Without a target it closes and puts its light out.
    const double light = Number(t, "mylight");
    PlayerPoint(-500, -500);
    while (Number(t, "state") != 0 && frames < 600) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Number(t, "state"), 0);
    // The light goes out one frame after the state has returned to 0.
    Run(1);
    EXPECT_EQ(Number(t, "mylight"), 0);
    EXPECT_FALSE(Exists(light));
}

TEST_F(EnemyRouteTest, AVerticalTurretFiresUpOrDownFromBesideIt) {
    struct Case {
        double angle, playery, muzzleX, vspeed;
    };
    // y grows downwards: at angle 90 the player at 300 is below, so the shot leaves 9 pixels left
    // of x = 200 and flies at +12; at angle 270 the player is above, and both the side and the
    // sign change.
    for (const Case& c : {Case{90, 300, 191, 12}, Case{270, 20, 209, 12 * -1}}) {
        ZMObjectBase* t = Placed(obj::o_enemy_turret, 200, 160, 16);
        Set(t, "image_angle", c.angle);
        // Setting the open state and an empty cool-down by hand skips the opening, so a single
        // call fires.
        SetInstanceValue(t, "state", 2);
        SetInstanceValue(t, "firecd", 0);
        PlayerPoint(200, c.playery);
        Spy({"scr_create_depth"});
        Call(t, "scrEnemyMoveTurret");
        ASSERT_EQ(Created(obj::obj_492), 1);
        EXPECT_EQ(FirstCreated(obj::obj_492).at(0).real(), c.muzzleX);
        EXPECT_EQ(Get(LiveOne(obj::obj_492), "vspeed"), c.vspeed);
        EXPECT_EQ(Number(t, "firecd"), 60);
        // Each case needs its own call count, and the old bullet and turret must be gone before
        // the next lookup by object.
        m_spy.reset();
        Kill(obj::obj_492);
        Kill(obj::o_enemy_turret);
        Run(1);
    }
}

TEST_F(EnemyRouteTest, ADestroyedTurretLeavesDebrisAndAWreck) {
    struct Case {
        double details;
        int pieces;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{5, 6}}) {
        SetGlobal("details", c.details);
        ZMObjectBase* t = Placed(obj::o_enemy_turret, 200, 160, 16);
        // An unusual value that the wreck must take over from the turret.
        Set(t, "image_yscale", -1);
        // Read before the call, since the turret is destroyed during it.
        const double id = Id(t);
        // Raised for this one call only, so nothing else in the room reacts to it.
        SetGlobal("killall", 1);
        Spy({"scr_create_depth"});
        Call(t, "scrEnemyMoveTurret");
        SetGlobal("killall", 0);
        EXPECT_EQ(Created(obj::o_fx_explosion), c.pieces) << c.details;
        EXPECT_FALSE(Exists(id));
        ZMObjectBase* wreck = LiveOne(obj::o_enemy_down);
        ASSERT_NE(wreck, nullptr);
        EXPECT_EQ(Get(wreck, "sprite_index"), spr::spr_713);
        EXPECT_EQ(Number(wreck, "object"), obj::o_enemy_turret);
        EXPECT_EQ(Get(wreck, "image_yscale"), -1);
        m_spy.reset();
        Kill(obj::o_enemy_down);
        Run(1);
    }
}

TEST_F(EnemyRouteTest, ThePsiOrbChasesAShieldedPlayerFasterAndDrainsPsiOnContact) {
    ZMObjectBase* o = Placed(obj::o_enemy_psiorb, 100, 100, 23);
    Spy({"scr_sfx", "scr_psimod", "scr_create_depth"});
    PlayerPoint(150, 150);
    Set(o, "hspeed", 1);
    Call(o, "scrEnemyMoveOrb");
    EXPECT_NEAR(Get(o, "hspeed"), 0.9, 1e-5);  // no shield: it coasts
    SetGlobal("player_shield", 1);
    std::vector<double> speeds;
    for (int step = 0; step < 35; ++step) {
        Call(o, "scrEnemyMoveOrb");
        speeds.push_back(Get(o, "speed"));
    }
    EXPECT_NEAR(speeds[0], 1, 1e-5);
    EXPECT_NEAR(speeds[1], 1.1, 1e-5);
    // Gaining 0.1 a step from 1, the speed would be 4.4 by now; it is capped at 4, reached four
    // steps earlier.
    EXPECT_NEAR(speeds[34], 4, 1e-6);
    // One sound for each shielded step; the coasting call before them was watched too and asked
    // for none.
    EXPECT_EQ(CountSound(*m_spy, 92), 35);
    SetGlobal("player_shield", 0);
    // Contact: 120 psi, or all of it on hard.
    m_spy.reset();
    ThePlayer(300);
    Spy({"scr_psimod", "scr_create_depth"});
    // Normal mode asks scr_psimod for -120 even though the player has only 100, so the request is
    // checked there; on hard the global itself must end at 0.
    for (double hard : {0.0, 1.0}) {
        SetGlobal("hardmode", hard);
        SetGlobal("player_psi", 100);
        ZMObjectBase* e = Placed(obj::o_enemy_psiorb, 292, 160, 23);
        Call(e, "scrEnemyMoveOrb");
        EXPECT_EQ(Number(e, "iDestroy"), 1);
        if (hard > 0)
            EXPECT_EQ(GlobalValue("player_psi").real(), 0);
        else
            EXPECT_EQ(m_spy->Calls("scr_psimod").back().at(0).real(), -120);
    }
    // One per contact, counted over both difficulty rounds.
    EXPECT_EQ(Created(obj::obj_751), 2);
    SetGlobal("hardmode", 0);
}

TEST_F(EnemyRouteTest, TheEyeWaitsThenHomesAndBurstsOnContact) {
    ZMObjectBase* e = Placed(obj::objEnemyEye, 100, 100, 62);
    ASSERT_EQ(Number(e, "attack_range"), 136);
    const double right = Get(e, "bbox_right");
    // The range is exclusive: at exactly 136 pixels from the box the eye stays idle, at 135 it
    // wakes.
    PlayerPoint(right + 136, 112 + 12);
    Call(e, "scrEnemyMoveEye");
    EXPECT_EQ(Number(e, "phase"), 0);
    EXPECT_EQ(Get(e, "speed"), 0);
    PlayerPoint(right + 135, 112 + 12);
    Call(e, "scrEnemyMoveEye");
    EXPECT_EQ(Number(e, "phase"), 1);
    EXPECT_NEAR(Get(e, "speed"), 0.6, 1e-5);
    PlayerPoint(-500, -500);
    Call(e, "scrEnemyMoveEye");
    EXPECT_NEAR(Get(e, "speed"), 0.6, 1e-5);  // homing for good
    ThePlayer(300);
    Spy({"scr_create_depth"});
    // Eight pixels from the player at 300, so the boxes overlap at once. The first eye is not
    // called again, so the counts belong to this one.
    ZMObjectBase* near = Placed(obj::objEnemyEye, 292, 160, 62);
    Call(near, "scrEnemyMoveEye");
    EXPECT_EQ(Created(obj::o_fx_explosion), 2);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
    EXPECT_EQ(Number(near, "hp"), 0);
}

}  // namespace
