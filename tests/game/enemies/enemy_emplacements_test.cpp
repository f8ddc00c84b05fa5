// The stationary enemies over frames: the turret's zone, cadence, closing
// and wreck; the glob's bites and death; the spawner's releases, boost and
// crowd limit; the repair drone's rebuild and descent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

class EnemyEmplacementTest : public EnemyPatternTest {
protected:
    // Raises the animation-end event at once, so a test need not run through the frames of the
    // animation.
    static void AnimationEnd(ZMObjectBase* e) { Event_Perform(e, e, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }
    // The turret's box spans x 200 to 216 and y 100 to 116.
    static ZMObjectBase* Turret(double yscale = 1, double angle = 0) {
        // Scale and angle choose the mounting: yscale -1 hangs from the ceiling, an angle of 90 or
        // 270 sits on a wall. Both are set once the turret exists and before any step runs.
        ZMObjectBase* t = Placed(obj::o_enemy_turret, 200, 100);
        Set(t, "image_yscale", yscale);
        Set(t, "image_angle", angle);
        return t;
    }
};

// --- turret -------------------------------------------------------------------------

TEST_F(EnemyEmplacementTest, TheTurretOpensForAPlayerNearAndLevelWithIt) {
    struct Case {
        double yscale, angle, px, py;
        bool hurt;
        double state;
    };
    // The cases lie on both sides of each limit. Reach counts from the box's right edge: at 159 px
    // it opens, at 160 it does not. The last case, turned by 180, opens for a player 47 below.
    const Case cases[] = {
        {1, 0, 300, 116, false, 1},     // floor: y + 16 is level
        {1, 0, 300, 52, false, 0},      // y - 48 is not
        {1, 0, 216 + 160, 108, false, 0},  // 160 px away is out of reach
        {1, 0, 216 + 159, 108, false, 1},
        {1, 0, 900, 108, true, 1},      // hurt, it opens at any distance
        {-1, 0, 300, 84, false, 1},     // ceiling: y - 16 is level
        {-1, 0, 300, 148, false, 0},    // y + 48 is not
        {1, 180, 300, 147, false, 1},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.yscale) + " " + std::to_string(c.angle) + " " +
                                 std::to_string(c.px) + " " + std::to_string(c.py);
        ZMObjectBase* t = Turret(c.yscale, c.angle);
        // 15 points count as hurt, and this alone opens the turret for a player 684 px from its
        // right edge.
        if (c.hurt) SetInstanceValue(t, "hp", 15);
        PlayerPoint(c.px, c.py);
        Run(1);
        EXPECT_EQ(Number(t, "state"), c.state) << what;
        // The turret is removed and a step run, so that the next case finds itself alone in the
        // room.
        Kill(obj::o_enemy_turret);
        Run(1);
    }
}

TEST_F(EnemyEmplacementTest, AnOpenTurretFiresEvery61StepsAndCarriesItsLight) {
    ZMObjectBase* t = Turret();
    SetInstanceValue(t, "state", 2);
    // With the countdown at 0 the first shot comes in the very next step.
    SetInstanceValue(t, "firecd", 0);
    Spy({"scr_create_depth", "scr_light_create"});
    PlayerPoint(300, 112);  // level, and more than 8 px below: the shot tilts down
    Run(1);
    ASSERT_EQ(Created(obj::obj_492), 1);
    // Taken as a copy, so it stays readable while the steps below add more calls to the spy.
    const CallSpy::Args shot = FirstCreated(obj::obj_492);
    EXPECT_EQ(shot.at(0).real(), 200);
    EXPECT_EQ(shot.at(1).real(), 100 - 9);
    EXPECT_EQ(shot.at(2).real(), -400);
    ZMObjectBase* first = LiveOne(obj::obj_492);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Get(first, "hspeed"), 12);
    EXPECT_EQ(Get(first, "vspeed"), 1);
    // Two more periods of 61 steps, so two more shots after the first: three in all.
    Run(122);
    EXPECT_EQ(Created(obj::obj_492), 3);
    ASSERT_EQ(m_spy->Count("scr_light_create"), 1u) << "an open turret keeps the one light it made";
    const CallSpy::Args light = m_spy->Calls("scr_light_create").at(0);
    EXPECT_EQ(light.at(0).real(), spr::spr_167);
    EXPECT_EQ(light.at(2).real(), 100 - 16);
    EXPECT_EQ(light.at(4).real(), 255);
    // The turret holds the light's id, and the light is still there after 123 steps.
    EXPECT_TRUE(Exists(Number(t, "mylight")));
}

TEST_F(EnemyEmplacementTest, AWallTurretFiresVertically) {
    for (double angle : {90.0, 270.0}) {
        ZMObjectBase* t = Turret(1, angle);
        SetInstanceValue(t, "state", 2);
        SetInstanceValue(t, "firecd", 0);
        Spy({"scr_create_depth"});
        PlayerPoint(300, 110);
        Run(1);
        ASSERT_EQ(Created(obj::obj_492), 1) << angle;
        // The muzzle lies 9 px to the side of the turret's origin: at angle 90 to the left (191),
        // at 270 to the right (209).
        EXPECT_EQ(FirstCreated(obj::obj_492).at(0).real(), angle == 90 ? 200 - 9 : 200 + 9);
        const CObject* record = Object_GetByIndex(obj::obj_492);
        EXPECT_EQ(Get(record->m_instances.first->instance, "vspeed"), 12) << angle;
        // The spy is dropped with its calls, because the next angle expects a count of exactly one
        // shot. Turret and shot go too, so that the first instance found is the new one.
        m_spy.reset();
        Kill(obj::o_enemy_turret);
        Kill(obj::obj_492);
        Run(1);
    }
}

TEST_F(EnemyEmplacementTest, InADialogueTheTurretHoldsFireButStillCloses) {
    ZMObjectBase* t = Turret();
    SetInstanceValue(t, "state", 2);
    SetInstanceValue(t, "firecd", 5);
    // With the animation stopped the closing cannot finish by itself; the turret stays in state 3
    // until the test raises the animation end.
    Set(t, "image_speed", 0);
    Spy({"scr_create_depth"});
    SetGlobal("dialog", "Hello");
    PlayerPoint(900, 500);  // no target
    Run(10);
    // The dialogue holds the firing countdown at 5, while the closing countdown runs on by one a
    // step and stands at 50 after ten.
    EXPECT_EQ(Number(t, "firecd"), 5);
    EXPECT_EQ(Number(t, "reset_cd"), 50);
    // The countdown has 50 left and the turret closes within these 51 steps. Closing also winds
    // the firing countdown back to 60.
    Run(51);
    EXPECT_EQ(Number(t, "state"), 3);
    EXPECT_EQ(Number(t, "firecd"), 60);
    EXPECT_EQ(Created(obj::obj_492), 0);
    SetGlobal("dialog", "");
    // The closing animation ends it closed; there the light goes.
    const double light = Number(t, "mylight");
    EXPECT_TRUE(Exists(light));
    AnimationEnd(t);
    EXPECT_EQ(Number(t, "state"), 0);
    Run(2);
    EXPECT_FALSE(Exists(light));
}

TEST_F(EnemyEmplacementTest, AFrozenTurretKeepsItsStateButStillDiesIntoItsWreck) {
    // Pairs of detail level and expected explosions; more detail gives more of them.
    const double explosions[][2] = {{0, 3}, {2, 4}, {5, 6}};
    for (const auto& e : explosions) {
        SetGlobal("details", e[0]);
        SetGlobal("hardmode", 1);  // the controller keeps the freeze only in hard mode
        SetGlobal("stop", 1);
        ZMObjectBase* t = Turret(-1, 0);
        Set(t, "image_xscale", -1);
        SetInstanceValue(t, "heads", 1);
        SetInstanceValue(t, "hoffy", -7);
        // Near and level enough that a running turret could open. That it stays in state 0 for two
        // steps is due to the freeze.
        PlayerPoint(300, 90);
        Run(2);
        EXPECT_EQ(Number(t, "state"), 0);
        Spy({"scr_create_depth"});
        SetInstanceValue(t, "iDestroy", 1);
        // The id is noted beforehand, because the pointer must not be used once the step has
        // removed the turret.
        const double id = Id(t);
        Run(1);
        EXPECT_FALSE(Exists(id));
        EXPECT_EQ(Created(obj::o_fx_explosion), int(e[1])) << e[0];
        ASSERT_EQ(Created(obj::o_enemy_down), 1);
        ZMObjectBase* wreck = LiveOne(obj::o_enemy_down);
        ASSERT_NE(wreck, nullptr);
        EXPECT_EQ(Number(wreck, "object"), obj::o_enemy_turret);
        EXPECT_EQ(Get(wreck, "sprite_index"), spr::spr_713);
        // The wreck takes over the heads, their offset and both scales, so it lies mirrored just
        // as the turret hung.
        EXPECT_EQ(Number(wreck, "heads"), 1);
        EXPECT_EQ(Number(wreck, "hoffy"), -7);
        EXPECT_EQ(Get(wreck, "image_yscale"), -1);
        EXPECT_EQ(Get(wreck, "image_xscale"), -1);
        m_spy.reset();
        // The freeze is lifted before clearing up, so every round starts from a running game and
        // freezes it anew.
        SetGlobal("stop", 0);
        Kill(obj::o_enemy_down);
        Run(1);
    }
    SetGlobal("details", 0);
}

// Running out of points and being told to go are separate ends: at 0 points the turret is gone
// after one step, with no coin and no kill counted.
TEST_F(EnemyEmplacementTest, ATurretShotToNoHitPointsDiesAtOnceWithoutDropsOrKill) {
    ZMObjectBase* t = Turret();
    SetInstanceValue(t, "hp", 0);
    const double id = Id(t);
    Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 0);
    EXPECT_EQ(GlobalValue("stats_kills").real(), 0);
    // Everything goes: a level-wide kill wrecks a turret too.
    ZMObjectBase* other = Turret();
    SetGlobal("killall", 1);
    const double otherId = Id(other);
    Run(1);
    SetGlobal("killall", 0);
    EXPECT_FALSE(Exists(otherId));
}

// --- glob ---------------------------------------------------------------------------

class EnemyGlobTest : public EnemyEmplacementTest {
protected:
    void SetUp() override {
        EnemyEmplacementTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = PlayerAt(200);
        ASSERT_NE(m_player, nullptr);
        // Every bite costs 24, so this many points keep the player alive through the whole test.
        SetGlobal("player_hp", 100000);
        SetGlobal("player_hpmax", 100000);
    }
    ZMObjectBase* GlobOnThePlayer() {
        // Set 8 above the player's origin so that they overlap. The block's mask replaces the
        // glob's own collision shape, which keeps the contact the same whichever frame is shown.
        ZMObjectBase* g = Fresh(obj::o_enemy_glob, Get(m_player, "x"), Get(m_player, "y") - 8);
        Set(g, "mask_index", spr::spr_block);
        return g;
    }
    ZMObjectBase* m_player = nullptr;
};

TEST_F(EnemyGlobTest, APlayerWhoStaysIsBittenAgainOnceTheAttackReturnsToABitingFrame) {
    ZMObjectBase* g = GlobOnThePlayer();
    EXPECT_EQ(Number(g, "range"), 48);
    const double px = Get(m_player, "x");
    const double py = Get(m_player, "y");
    Spy({"scr_hpup", "scr_sfx"});
    std::vector<int> bites;
    double rate = 0;
    // Stops at the third bite, which gives two intervals to compare; 400 frames are the limit if
    // the bites fail to come.
    for (int frame = 0; frame < 400 && bites.size() < 3; ++frame) {
        // The player stays: held where the glob bites.
        Set(m_player, "x", px);
        Set(m_player, "y", py);
        const size_t before = m_spy->CountBy("scr_hpup", g);
        const double index = Get(g, "image_index");
        Run(1);
        // The rate is measured from the first frame in which the image moves forward, not assumed,
        // since the interval expected below depends on it.
        if (rate == 0 && Get(g, "image_index") > index) rate = Get(g, "image_index") - index;
        if (m_spy->CountBy("scr_hpup", g) > before) bites.push_back(frame);
    }
    ASSERT_EQ(bites.size(), 3u);
    for (const CallSpy::Args& a : m_spy->CallsBy("scr_hpup", g)) EXPECT_EQ(a.at(0).real(), -24);
    // From frame 14 back past frame 21: 36 steps at the full 0.2 a step.
    ASSERT_GT(rate, 0);
    // Counts the steps needed to get strictly past 21. At 0.2 a step, 35 steps only reach 14 + 7 =
    // 21 and the small margin rejects that, so it takes 36.
    int steps = 1;
    while (!(14 + steps * rate > 21 + 1e-5)) ++steps;
    // (The engine keeps the frame in single precision: one step less may do.)
    EXPECT_EQ(bites[1] - bites[0], bites[2] - bites[1]);
    EXPECT_GE(bites[1] - bites[0], steps - 1);
    EXPECT_LE(bites[1] - bites[0], steps);
    if (std::fabs(rate - 0.2) < 1e-6) { EXPECT_EQ(steps, 36); }
    // The attack sound came once, with the first attack.
    EXPECT_EQ(CountSound(*m_spy, 46), 1);
}

TEST_F(EnemyGlobTest, ItFacesThePlayerAndAnAttackAlwaysPlaysToItsLastFrame) {
    ZMObjectBase* g = Fresh(obj::o_enemy_glob, 300, 100);  // the player stands at 200
    Run(1);
    EXPECT_EQ(Get(g, "image_xscale"), -1);
    EXPECT_EQ(Number(g, "attack"), 0);
    // Out of reach with an attack running, it plays on to the end and stops.
    SetInstanceValue(g, "attack", 1);
    // Starts partway through an attack: three steps later it still runs, and 60 steps more are
    // enough for it to end, back on frame 0 with the animation stopped.
    Set(g, "image_index", 20);
    Run(3);
    EXPECT_EQ(Number(g, "attack"), 1);
    EXPECT_GT(Get(g, "image_index"), 20);
    Run(60);
    EXPECT_EQ(Number(g, "attack"), 0);
    EXPECT_EQ(Get(g, "image_index"), 0);
    EXPECT_EQ(Get(g, "image_speed"), 0);
}

TEST_F(EnemyGlobTest, FrozenItHoldsButARaisedDeathStillKillsIt) {
    SetGlobal("hardmode", 1);
    SetGlobal("stop", 1);
    ZMObjectBase* g = GlobOnThePlayer();
    // Facing, attack and bites must all stay as they are, although the player stands right in the
    // glob's reach.
    Set(g, "image_xscale", -1);
    Spy({"scr_hpup", "scr_create_depth", "scr_sfx"});
    Run(5);
    EXPECT_EQ(Number(g, "attack"), 0);
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
    EXPECT_EQ(Get(g, "image_xscale"), -1);
    // A level-wide kill leaves it.
    SetGlobal("killall", 1);
    Run(1);
    SetGlobal("killall", 0);
    // Here the glob differs from the turret, which the same level-wide kill does remove.
    ASSERT_TRUE(Exists(Id(g)));
    SetGlobal("details", 2);
    // Set while the game is still frozen: the freeze holds back the attack but not the death.
    SetInstanceValue(g, "iDestroy", 1);
    const double id = Id(g);
    Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Created(obj::o_fx_explosion), 1);
    EXPECT_EQ(Created(obj::o_fx_parts), 4);
    for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
        if (a.at(3).real() == obj::o_fx_parts) { EXPECT_EQ(a.at(2).real(), 800); }
    ZMObjectBase* wreck = LiveOne(obj::o_enemy_down);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(Number(wreck, "object"), obj::o_enemy_glob);
    EXPECT_EQ(Get(wreck, "sprite_index"), spr::spr_635);
    EXPECT_NEAR(Get(wreck, "image_speed"), 0.6, 1e-6);
    EXPECT_EQ(Get(wreck, "image_xscale"), -1);
    EXPECT_EQ(CountSound(*m_spy, 110), 1);
    SetGlobal("stop", 0);
    SetGlobal("details", 0);
}

// Needs no freeze, player or shot: 0 points are enough, as with the turret.
TEST_F(EnemyGlobTest, AGlobShotToNoHitPointsDiesInThatStep) {
    ZMObjectBase* g = Fresh(obj::o_enemy_glob, 100, 100);
    SetInstanceValue(g, "hp", 0);
    const double id = Id(g);
    Run(1);
    EXPECT_FALSE(Exists(id));
}

// --- spawner ------------------------------------------------------------------------

class EnemySpawnerTest : public EnemyEmplacementTest {
protected:
    ZMObjectBase* Spawner(double x = 200, double y = 100) {
        ZMObjectBase* s = Placed(obj::o_enemy_spawn, x, y);
        // Replaces the enemy chosen at creation, which depends on the hard mode, by a dummy whose
        // instances are easy to count.
        SetInstanceValue(s, "ienemy", obj::objEnemyDummy);
        return s;
    }
};

TEST_F(EnemySpawnerTest, EachEndInViewReleasesOneEnemyAndWaitsForIt) {
    ZMObjectBase* s = Spawner();
    EXPECT_EQ(Get(s, "image_speed"), 0);
    EXPECT_EQ(Number(s, "ispawnInit"), 180);
    Spy({"scr_create_depth"});
    // Any frame but 0 would do; it lets the check below see that the release sets the animation
    // back.
    Set(s, "image_index", 3);
    AnimationEnd(s);
    ASSERT_EQ(Created(obj::objEnemyDummy), 1);
    const CallSpy::Args a = FirstCreated(obj::objEnemyDummy);
    EXPECT_EQ(a.at(0).real(), 200);
    // The enemy appears 24 below the spawner's origin, at depth 600; the flyer further down gets
    // 300, and a lower depth is drawn in front.
    EXPECT_EQ(a.at(1).real(), 124);
    EXPECT_EQ(a.at(2).real(), 600);
    ZMObjectBase* e = LiveOne(obj::objEnemyDummy);
    // Released enemies carry neither coins nor drops, so waiting at a spawner earns nothing.
    EXPECT_EQ(Number(e, "dropcoin"), 0);
    EXPECT_EQ(Number(e, "dropChance"), 0);
    EXPECT_EQ(Number(e, "mgame"), 0);
    EXPECT_EQ(Number(s, "ispawn"), 1);
    EXPECT_EQ(Number(s, "icreated"), 1);
    EXPECT_EQ(Get(s, "image_index"), 0);
    // With it alive, no second.
    AnimationEnd(s);
    EXPECT_EQ(Created(obj::objEnemyDummy), 1);
    // A flyer stands in front.
    m_spy->Clear();
    SetInstanceValue(s, "ienemy", obj::o_enemy_ram);
    // The earlier enemy has to go first, because the spawner releases no other while it lives.
    Kill(obj::objEnemyDummy);
    AnimationEnd(s);
    ASSERT_EQ(Created(obj::o_enemy_ram), 1);
    EXPECT_EQ(FirstCreated(obj::o_enemy_ram).at(2).real(), 300);
}

TEST_F(EnemySpawnerTest, OffScreenInADialogueOrLockedItReleasesNothing) {
    Spy({"scr_create_depth"});
    // The view ends at 384. 33 px beyond it nothing is released, at 31 px the spawner still works;
    // the animation is set back even when it is too far out.
    ZMObjectBase* far = Spawner(384 + 33, 100);
    Set(far, "image_index", 3);
    AnimationEnd(far);
    EXPECT_EQ(Created(obj::objEnemyDummy), 0);
    EXPECT_EQ(Get(far, "image_index"), 0);
    ZMObjectBase* edge = Spawner(384 + 31, 100);
    AnimationEnd(edge);
    EXPECT_EQ(Created(obj::objEnemyDummy), 1);
    ZMObjectBase* talk = Spawner(100, 100);
    SetGlobal("dialog", "Hello");
    AnimationEnd(talk);
    // The dialogue is cleared again before the locked spawner's turn, so that the lock alone holds
    // that one back.
    SetGlobal("dialog", "");
    EXPECT_EQ(Created(obj::objEnemyDummy), 1);
    // An unset unlock flag holds even the animation's reset.
    ZMObjectBase* locked = Spawner(100, 60);
    SetInstanceValue(locked, "unlockid", 6);
    Set(locked, "image_index", 3);
    AnimationEnd(locked);
    EXPECT_EQ(Get(locked, "image_index"), 3);
    EXPECT_EQ(Created(obj::objEnemyDummy), 1);
    // Sets flag 6 in the row of stage 0. The same spawner then releases, and the running total
    // rises from 1 to 2.
    SetCell("stage_unlock", 0, 6, 1);
    AnimationEnd(locked);
    EXPECT_EQ(Created(obj::objEnemyDummy), 2);
}

TEST_F(EnemySpawnerTest, InHardModeItReleasesTheKamikaze) {
    // The mode is read when the spawner is made, so it has to be set before Placed.
    SetGlobal("hardmode", 1);
    ZMObjectBase* s = Placed(obj::o_enemy_spawn, 200, 100);
    EXPECT_EQ(Number(s, "ienemy"), obj::o_enemy_kamika);
    SetGlobal("hardmode", 0);
    ZMObjectBase* plain = Placed(obj::o_enemy_spawn, 100, 100);
    EXPECT_EQ(Number(plain, "ienemy"), obj::o_enemy_drone);
}

TEST_F(EnemySpawnerTest, BoostedByARepairEnemyItSpeedsHealsAndStopsAtTwelve) {
    ZMObjectBase* s = Spawner();
    SetInstanceValue(s, "hp", 5);
    ZMObjectBase* bot = Placed(obj::objBossBot, 200, 100);
    // The repair enemy is held still on top of the spawner, since the boost lasts only while it is
    // near.
    SetInstanceValue(bot, "dontmove", 1);
    Set(bot, "visible", 0);
    SetInstanceValue(s, "ispawnow", 1);
    Run(1);
    EXPECT_EQ(Number(s, "iBoost"), 1);
    EXPECT_EQ(Number(s, "sprite"), spr::spr_1333);
    EXPECT_EQ(Get(s, "image_speed"), 2);
    // The boost gives back one point in this single step: 5 becomes 6.
    EXPECT_EQ(Number(s, "hp"), 6);
    int most = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Run(1);
        // Keeps the highest number alive at once. Comparing it for equality shows that the crowd
        // does grow to twelve and never passes it in 600 frames.
        most = std::max(most, Live(obj::objEnemyDummy));
    }
    EXPECT_EQ(most, 12);
    // Away from the repair enemy the boost ends.
    Set(bot, "x", -400);
    Run(1);
    EXPECT_EQ(Number(s, "iBoost"), 0);
    EXPECT_EQ(Number(s, "sprite"), spr::spr_642);
}

TEST_F(EnemySpawnerTest, InTheMiniGameItIsAlwaysOnAndItsEnemiesCount) {
    Enter(rm::rm_stage_minigame);
    SetGlobal("mouselock", 0);
    SetGlobal("dialog", "Hello");
    ZMObjectBase* s = Placed(obj::o_enemy_spawn, 2000, 2000);  // far outside the view, in a dialogue
    SetInstanceValue(s, "ienemy", obj::objEnemyDummy);
    EXPECT_EQ(Number(s, "ispawnInit"), 60);
    // The first wait is longer than the later ones: the countdown starts at 180 and is set to 60,
    // the value of ispawnInit, by the release.
    EXPECT_EQ(Number(s, "ispawnCd"), 180);
    Event_Perform(s, s, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
    SetGlobal("dialog", "");
    // The spawner keeps the id of what it released, so the enemy is found through it and not by
    // searching the room.
    ZMObjectBase* e = Instance_Find(int32_t(Number(s, "imyspawn")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Number(e, "mgame"), 1);
    EXPECT_EQ(Number(s, "ispawnCd"), 60);
}

// --- repair -------------------------------------------------------------------------

class EnemyRepairTest : public EnemyEmplacementTest {
protected:
    // Makes a repair as a wreck would need it: what to rebuild, the sprite of the fallen enemy
    // and, for the drone, its heads. The values are set before the first step, which already acts
    // on them.
    static ZMObjectBase* Repair(double object, double downanim, double heads = 0) {
        ZMObjectBase* r = Fresh(obj::o_enemy_repair, 200, 100);
        SetInstanceValue(r, "object", object);
        SetInstanceValue(r, "downanim", downanim);
        SetInstanceValue(r, "heads", heads);
        return r;
    }
};

TEST_F(EnemyRepairTest, ARepairWithNothingToRebuildNeverMovesOn) {
    ZMObjectBase* r = Fresh(obj::o_enemy_repair, 200, 100);
    // The plain block is the value a new repair starts with and counts as nothing to rebuild, so
    // 200 steps leave it where it was.
    EXPECT_EQ(Number(r, "object"), obj::o_block_1616);
    Run(200);
    EXPECT_TRUE(Exists(Id(r)));
    EXPECT_EQ(Number(r, "start"), 0);
}

TEST_F(EnemyRepairTest, TheDownAnimationSetsTheRepairTime) {
    // One frame: the first running step rebuilds.
    ZMObjectBase* quick = Repair(obj::objEnemyDummy, spr::spr_block);
    // The rebuilt enemy must take over the mirroring and the angle, so both are given values
    // unlike the usual ones.
    Set(quick, "image_xscale", -1);
    Set(quick, "image_angle", 90);
    const double id = Id(quick);
    Run(1);
    EXPECT_FALSE(Exists(id));
    ZMObjectBase* e = LiveOne(obj::objEnemyDummy);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Number(e, "dropcoin"), 1);
    EXPECT_EQ(Number(e, "dropChance"), 0);
    EXPECT_EQ(Number(e, "hit"), 1);
    EXPECT_EQ(Number(e, "allFresh"), 240);
    EXPECT_EQ(Get(e, "image_xscale"), -1);
    EXPECT_EQ(Get(e, "image_angle"), 90);
    // Removed so that the count at the end shows the second rebuild alone.
    Kill(obj::objEnemyDummy);
    // Twelve frames: the 110th running step, shown as frame 10 at most.
    ZMObjectBase* slow = Repair(obj::objEnemyDummy, spr::spr_730);
    const double slowId = Id(slow);
    // The highest frame is 11 and every frame takes ten steps, which makes 110. The animation runs
    // backwards, so the first step already shows frame 10.
    Run(1);
    EXPECT_EQ(Number(slow, "images_max"), 11);
    EXPECT_EQ(Get(slow, "image_index"), 10);
    // 1 + 108 = 109 steps: the repair is still there, and the next step, the 110th, replaces it by
    // the enemy.
    Run(108);
    EXPECT_TRUE(Exists(slowId));
    Run(1);
    EXPECT_FALSE(Exists(slowId));
    EXPECT_EQ(Live(obj::objEnemyDummy), 1);
}

TEST_F(EnemyRepairTest, TheDroneDescendsBetweenTwoBeamsAndHoldsWhileFrozen) {
    ZMObjectBase* r = Repair(obj::objEnemyDummy, spr::spr_730, 1);
    SetInstanceValue(r, "hoffy", -20);
    EXPECT_EQ(Number(r, "imanum"), 1);
    Spy({"draw_sprite", "draw_line_width_colour"});
    Run(1);
    ASSERT_EQ(m_spy->CountBy("draw_sprite", r), 1u);
    EXPECT_EQ(m_spy->CallsBy("draw_sprite", r).at(0).at(0).real(), spr::spr_591);
    // The drone starts 48 above the head point, here 100 - 20 = 80, and comes down by 4.8 a step.
    // After the first step it is drawn at 36.8.
    EXPECT_NEAR(m_spy->CallsBy("draw_sprite", r).at(0).at(3).real(), 100 - 20 - 48 + 4.8, 1e-6);
    EXPECT_EQ(m_spy->CountBy("draw_line_width_colour", r), 2u);
    // Ten steps cover the 48 px, so after 13 it has arrived. The tiny margin allows for rounding
    // in the repeated subtraction.
    Run(12);
    EXPECT_LE(Number(r, "drop"), 1e-6);
    // Frozen: drawing goes on, progress and descent stop.
    SetGlobal("hardmode", 1);
    SetGlobal("stop", 1);
    const double images = Number(r, "images");
    m_spy->Clear();
    Run(5);
    EXPECT_EQ(Number(r, "images"), images);
    // Five frozen steps draw the drone five times while its progress stands still, so drawing and
    // progress are independent.
    EXPECT_EQ(m_spy->CountBy("draw_sprite", r), 5u);
    SetGlobal("stop", 0);
    // Without a head point nothing but the wreck is drawn.
    ZMObjectBase* plain = Repair(obj::objEnemyDummy, spr::spr_730, 0);
    m_spy->Clear();
    Run(3);
    EXPECT_EQ(m_spy->CountBy("draw_sprite", plain), 0u);
    EXPECT_EQ(m_spy->CountBy("draw_line_width_colour", plain), 0u);
    // Shows that the plain repair is at work all the same: it lacks the drone and its beams, not
    // the progress.
    EXPECT_GT(Number(plain, "start"), 0);
}

}  // namespace
