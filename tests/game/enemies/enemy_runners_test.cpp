// Runners and risers: the kamikaze, the fleeing and charging runners, the
// jumper, the bouncer, the ghost, the drill, the loot enemy and the lift
// enemy.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

// An empty subclass gives these tests a suite name of their own, while the helpers used below
// (Placed, PlayerPoint, Spy, Call) come from the base. A helper needed by several enemy tests
// belongs there, not here.
class EnemyRunnerTest : public EnemyPatternTest {};

TEST_F(EnemyRunnerTest, TheKamikazeWakesRunsAcceleratingAndExplodesOnContact) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* k = Placed(obj::o_enemy_kamika, 100, 160, 27);
    // The sleeping pose has to equal the enemy's normal sprite, so the assertion stops the test
    // early if the set-up ever gives this kind another one.
    Set(k, "sprite_index", spr::spr_611);
    ASSERT_EQ(Number(k, "sprite"), spr::spr_611);
    Spy({"scr_sfx", "scr_psimod", "scr_hpup"});
    // Out of reach in height it sleeps on frame 0.
    PlayerPoint(150, 160 + 16 + 40);
    // The player is 50 px to the side but 56 px lower, so the height difference is what keeps the
    // enemy asleep.
    Call(k, "scr_enemy_move_kamika");
    EXPECT_EQ(Number(k, "phase"), 0);
    EXPECT_EQ(Get(k, "image_index"), 0);
    // In reach it wakes with effect 91; at the end of the waking animation it runs.
    PlayerPoint(200, 170);
    Call(k, "scr_enemy_move_kamika");
    EXPECT_EQ(Number(k, "phase"), 2);
    EXPECT_EQ(CountSound(*m_spy, 91), 1);
    // Waking and running are separate: the call that moves it to phase 2 leaves it standing still.
    EXPECT_EQ(Get(k, "hspeed"), 0);
    // Direct script calls do not play the waking animation, so the running sprite is set by hand
    // to bring the enemy to the point where that animation has ended.
    SetInstanceValue(k, "sprite", spr::spr_609);
    std::vector<double> speeds;
    for (int step = 0; step < 25; ++step) {
        Call(k, "scr_enemy_move_kamika");
        speeds.push_back(Get(k, "hspeed"));
    }
    // The run gains 0.1 a step: step 1 gives 0.1, step 20 gives 20 * 0.1 = 2, and step 25 still
    // gives 2, which shows the cap. The tolerance is there because repeated sums of 0.1 are not
    // exact in binary.
    EXPECT_NEAR(speeds[0], 0.1, 1e-5);
    EXPECT_NEAR(speeds[19], 2, 1e-5);
    EXPECT_NEAR(speeds[24], 2, 1e-5);
    EXPECT_EQ(Number(k, "dir"), 1);
    // Sound 89 belongs to the running steps, one for each of the 25 calls. The waking call added
    // none, as this spy was already counting then.
    EXPECT_EQ(CountSound(*m_spy, 89), 25);
    // Contact: psi and hit points, three explosions, no drops.
    m_spy.reset();
    // The player at (300, 175) overlaps the enemies placed at (292, 160) below, so one call of the
    // script is enough for contact.
    ThePlayer(300, 175);
    Spy({"scr_sfx", "scr_psimod", "scr_hpup", "scr_create_depth"});
    for (double hard : {0.0, 1.0}) {
        m_spy->Clear();
        SetGlobal("hardmode", hard);
        // Each round needs a new enemy, since contact marks the old one for removal and clears its
        // drops. The spy is cleared as well, or the second round would count two psi calls.
        ZMObjectBase* e = Placed(obj::o_enemy_kamika, 292, 160, 27);
        Call(e, "scr_enemy_move_kamika");
        ASSERT_EQ(m_spy->Count("scr_psimod"), 1u);
        // Hard mode raises the psi loss from 120 to 220, while the loss of 10 hit points is the
        // same in both modes.
        EXPECT_EQ(m_spy->Calls("scr_psimod").at(0).at(0).real(), hard > 0 ? -220 : -120);
        EXPECT_EQ(m_spy->Calls("scr_hpup").at(0).at(0).real(), -10);
        EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 3);
        EXPECT_EQ(Created(obj::o_attack_circle), 1);
        EXPECT_EQ(Number(e, "iDestroy"), 1);
        EXPECT_EQ(Number(e, "dropcoin"), 0);
        EXPECT_EQ(Number(e, "dropChance"), 0);
    }
    SetGlobal("hardmode", 0);
}

TEST_F(EnemyRunnerTest, TheKamikazeTurnsAtAWallKeepingItsSpeed) {
    ZMObjectBase* k = Placed(obj::o_enemy_kamika, 100, 100, 27);
    SetInstanceValue(k, "phase", 2);
    SetInstanceValue(k, "sprite", spr::spr_609);
    SetInstanceValue(k, "dir", 1);
    Set(k, "hspeed", 2);
    PlayerPoint(100, -500);  // level with its x: neither branch changes it
    // The solid stands just ahead of an enemy that runs right at 2. The call flips dir to -1 but
    // leaves hspeed at +2, so the turn itself does not touch the speed.
    Make(obj::obj_184, 117, 90);
    Call(k, "scr_enemy_move_kamika");
    EXPECT_EQ(Number(k, "dir"), -1);
    EXPECT_EQ(Get(k, "hspeed"), 2);
    // Meeting a wall must not count as contact, which would have marked the enemy for removal.
    EXPECT_EQ(Number(k, "iDestroy"), 0);
}

TEST_F(EnemyRunnerTest, TheFleeingRunnerBoltsFasterWhenNearOrHurt) {
    struct Case {
        const char* name;
        double gap, hpShare;
        bool ground;
        double speed;
    };
    // Distance and health are tested apart: the first three rows keep full health, the health rows
    // keep the player 200 px away. Either cause alone gives 2 or 3 instead of the base speed 1.
    // The last row repeats the 47 px gap off the ground, so the drop from 3 to 2 comes from being
    // airborne.
    const Case cases[] = {
        {"far, healthy", 100, 1, true, 1},        {"79 px", 79, 1, true, 2},
        {"47 px", 47, 1, true, 3},                {"half health", 200, 0.45, true, 2},
        {"below a fifth", 200, 0.15, true, 3},    {"47 px in the air", 47, 1, false, 2},
    };
    for (const Case& c : cases) {
        ZMObjectBase* e = Placed(obj::objEnemyFlee, 200, c.ground ? 160 : 100, 66);
        SetInstanceValue(e, "iFlee", 1);
        SetInstanceValue(e, "hit", 0);
        SetInstanceValue(e, "hp", Number(e, "hpmax") * c.hpShare);
        Set(e, "image_xscale", 1);
        // An airborne runner is made by two changes together, a start at height 100 and a falling
        // speed of 1. The player's height moves along with it, 8 px below the enemy's y in both
        // cases.
        Set(e, "vspeed", c.ground ? 0 : 1);
        // The player stands to the left and the enemy faces right, so fleeing gives a positive
        // hspeed that can be compared without its sign.
        PlayerPoint(200 - c.gap, c.ground ? 168 : 108);
        Call(e, "scrEnemyMoveFlee");
        EXPECT_EQ(Get(e, "hspeed"), c.speed) << c.name;
        Kill(obj::objEnemyFlee);
    }
}

TEST_F(EnemyRunnerTest, TheFleeingRunnerWaitsFacingAwayHopsAndLeavesTheRoom) {
    ZMObjectBase* e = Placed(obj::objEnemyFlee, 200, 160, 66);
    SetInstanceValue(e, "attack_range", 128);
    // The player is 150 px away, beyond the range of 128 just set, so the runner waits. It already
    // faces left, away from the player.
    PlayerPoint(350, 168);
    Call(e, "scrEnemyMoveFlee");
    EXPECT_EQ(Number(e, "iFlee"), 0);
    EXPECT_EQ(Get(e, "image_xscale"), -1);
    // Hurt once it flees whatever the distance, the way it faced.
    SetInstanceValue(e, "hp", Number(e, "hpmax") - 1);
    // The player has not moved, so the single lost hit point is what starts the flight.
    Call(e, "scrEnemyMoveFlee");
    EXPECT_EQ(Number(e, "iFlee"), 1);
    EXPECT_LT(Get(e, "hspeed"), 0);
    // A hop marker under it: up at 6.
    Make(obj::obj_208, Get(e, "x") - 8, Get(e, "y"));  // its box lies left of x while it faces left
    Call(e, "scrEnemyMoveFlee");
    EXPECT_EQ(Get(e, "vspeed"), -6);
    Kill(obj::obj_208);
    // Frozen: held at the height of its last fleeing step.
    SetGlobal("stop", 1);
    // Height and gravity are disturbed on purpose so that the freeze has something to undo: y goes
    // back from 150 to 160 and gravity from 0.5 to 0.
    Set(e, "y", 150);
    Set(e, "gravity", 0.5);
    Call(e, "scrEnemyMoveFlee");
    EXPECT_EQ(Get(e, "y"), 160);
    EXPECT_EQ(Get(e, "gravity"), 0);
    SetGlobal("stop", 0);
    // Leaving left keeps it; past the right edge it is removed without coins.
    const double rw = Get(e, "room_width");
    // The two edges differ: 40 px past the left one the runner stays, 1 px past the right one it
    // is gone.
    Set(e, "x", -40);
    Call(e, "scrEnemyMoveFlee");
    EXPECT_TRUE(Exists(Id(e)));
    ZMObjectBase* right = Placed(obj::objEnemyFlee, rw + 1, 160, 66);
    SetInstanceValue(right, "iFlee", 1);
    Set(right, "image_xscale", 1);
    // The id is read before the call, because the call removes the instance and its existence is
    // then asked for by id.
    const double id = Id(right);
    Call(right, "scrEnemyMoveFlee");
    EXPECT_EQ(Number(right, "dropcoin"), 0);
    EXPECT_FALSE(Exists(id));
}

TEST_F(EnemyRunnerTest, TheChargingRunnerChargesALevelPlayerAndEndsAtTerrain) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100);
    SetInstanceValue(e, "attack_range", 64);
    SetInstanceValue(e, "charge", 0);
    SetInstanceValue(e, "setdir", 0);
    // The player is 50 px to the side, inside the range of 64, so height alone decides: a gap of
    // 16 returns 1 and waits, a gap of 15 returns 0 and starts the charge.
    PlayerPoint(150, 100 - 16);
    EXPECT_EQ(Call(e, "scr_enemy_move_shield").real(), 1);  // 16 px above: waits
    PlayerPoint(150, 100 - 15);
    EXPECT_EQ(Call(e, "scr_enemy_move_shield").real(), 0);
    EXPECT_EQ(Number(e, "charge"), 1);
    // The charge takes three calls: the first sets charge, the second aims and sets dir, the third
    // gives the speed of 2. Checking hspeed one call earlier would be too soon.
    Call(e, "scr_enemy_move_shield");
    EXPECT_EQ(Number(e, "dir"), 1);
    Call(e, "scr_enemy_move_shield");
    EXPECT_EQ(Get(e, "hspeed"), 2);
    // Terrain ahead ends the charge: dir = 1 - dir gives 0.
    Make(obj::obj_184, 102, 101);
    // aggro is raised first so that the 0 read below proves that the end of the charge clears it.
    SetInstanceValue(e, "aggro", 1);
    Call(e, "scr_enemy_move_shield");
    EXPECT_EQ(Get(e, "hspeed"), 0);
    EXPECT_EQ(Number(e, "dir"), 0);
    EXPECT_EQ(Number(e, "charge"), 0);
    EXPECT_EQ(Number(e, "aggro"), 0);
    EXPECT_EQ(Get(e, "image_xscale"), 0);
    // Charging left the same way gives 2.
    SetInstanceValue(e, "charge", 1);
    // charge, setdir and dir are set by hand, so a single call lands in the running part without
    // the detecting and aiming calls.
    SetInstanceValue(e, "setdir", 1);
    SetInstanceValue(e, "dir", -1);
    Set(e, "image_xscale", -1);  // as the aiming step leaves it
    Make(obj::obj_184, 84, 101);
    Call(e, "scr_enemy_move_shield");
    // Here 1 - (-1) gives 2, while the scale becomes 1, so dir and image_xscale do not hold the
    // same number after a charge to the left.
    EXPECT_EQ(Number(e, "dir"), 2);
    EXPECT_EQ(Get(e, "image_xscale"), 1);
}

TEST_F(EnemyRunnerTest, TheJumperRisesHangsAndSinksToAPixelAboveItsRest) {
    ZMObjectBase* e = Placed(obj::o_enemy_jump, 100, 120, 38);
    SetInstanceValue(e, "attack_range", 16);
    PlayerPoint(100, 120 + 31);  // close, 31 px below
    Call(e, "scr_enemy_move_jump");
    EXPECT_EQ(Number(e, "jumpDo"), 1);
    EXPECT_EQ(Get(e, "y"), 119);
    EXPECT_EQ(Get(e, "sprite_index"), spr::spr_606);
    PlayerPoint(-500, -500);
    // The count starts at 1 because the triggering call above already rose one pixel. From 120 to
    // 56 at 1 px a call makes 64; the bound of 200 keeps a broken rise from looping for ever.
    int steps = 1;
    while (Get(e, "y") > 56 && steps < 200) {
        Call(e, "scr_enemy_move_jump");
        ++steps;
    }
    EXPECT_EQ(steps, 64);
    // All 180 hanging calls stay at 56, and the next one switches to sinking and moves to 57 at
    // once.
    for (int hang = 0; hang < 180; ++hang) Call(e, "scr_enemy_move_jump");
    EXPECT_EQ(Get(e, "y"), 56);
    EXPECT_EQ(Number(e, "jumpDo"), 1);
    Call(e, "scr_enemy_move_jump");
    EXPECT_EQ(Number(e, "jumpDo"), 2);
    EXPECT_EQ(Get(e, "y"), 57);
    // Sinking from 57 to 119 needs 62 calls; the rest show that it stays at rest there, as the
    // player is far away.
    for (int sink = 0; sink < 100; ++sink) Call(e, "scr_enemy_move_jump");
    EXPECT_EQ(Get(e, "y"), 119);
    EXPECT_EQ(Number(e, "jumpDo"), 0);
    // A player 64 px above or 32 px below does not trigger it; equality of
    // the range does.
    for (double dy : {-64.0, 32.0}) {
        PlayerPoint(100, 119 + dy);
        // A range of 200 with the player at the same x rules out the horizontal test, so the
        // height limits are checked alone.
        SetInstanceValue(e, "attack_range", 200);
        Call(e, "scr_enemy_move_jump");
        EXPECT_EQ(Number(e, "jumpDo"), 0) << dy;
    }
    PlayerPoint(Get(e, "bbox_right") + 16, 119 + 8 + 12);  // the point 12 above: 16 px right of the box
    SetInstanceValue(e, "attack_range", 16);
    Call(e, "scr_enemy_move_jump");
    EXPECT_EQ(Number(e, "jumpDo"), 1);
}

TEST_F(EnemyRunnerTest, TheBouncerLaunchesInViewAndIsRemovedPastTheEdge) {
    ZMObjectBase* out = Placed(obj::o_enemy_bounce, 500, 100, 35);
    ZMObjectBase* in = Placed(obj::o_enemy_bounce, 100, 100, 35);
    PlayerPoint(100, 216);
    Call(out, "scr_enemy_move_bounce");
    Call(in, "scr_enemy_move_bounce");
    EXPECT_EQ(Get(out, "speed"), 0);
    EXPECT_NEAR(Get(in, "speed"), 2, 1e-5);
    // Directions count anticlockwise from the right, so 270 is straight down, towards a point at
    // (100, 200).
    EXPECT_NEAR(Get(in, "direction"), 270, 1e-5);  // at 16 px above the player
    // Pressed between two solids it reverses every step.
    Make(obj::obj_184, 84, 100);
    Make(obj::obj_184, 116, 100);
    // The solids are 16 px away on either side, so hspeed goes 1, -1, 1: every call finds one and
    // flips the sign.
    Set(in, "hspeed", 1);
    Set(in, "vspeed", 0.5);
    Call(in, "scr_enemy_move_bounce");
    EXPECT_EQ(Get(in, "hspeed"), -1);
    Call(in, "scr_enemy_move_bounce");
    EXPECT_EQ(Get(in, "hspeed"), 1);
    const double rw = Get(in, "room_width");
    ZMObjectBase* edge = Placed(obj::o_enemy_bounce, rw, 100, 35);
    ZMObjectBase* beyond = Placed(obj::o_enemy_bounce, rw + 1, 100, 35);
    // The limit is strict: x equal to the room width survives, one more pixel does not. Both ids
    // are saved before a call can remove an instance.
    const double edgeId = Id(edge), beyondId = Id(beyond);
    Call(edge, "scr_enemy_move_bounce");
    Call(beyond, "scr_enemy_move_bounce");
    EXPECT_TRUE(Exists(edgeId));
    EXPECT_FALSE(Exists(beyondId));
}

TEST_F(EnemyRunnerTest, TheGhostWakesAtNoiseDriftsAfterThePlayerAndFreezes) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* g = Placed(obj::o_enemy_ghost, 100, 100, 45);
    Set(g, "sprite_index", spr::spr_673);
    // Walking past makes no noise; jumping within 128 px does, once the room
    // is older than 2 seconds.
    PlayerPoint(200, 112 + 12);
    Call(g, "scr_enemy_move_ghost");
    EXPECT_EQ(Number(g, "isAwake"), 0);
    SetGlobal("move_jump", 1);
    // One condition changes at a time: a room time of 2 with the jump still fails, so the test is
    // strictly greater. Then 128 px from the right side of the box fails and 127 succeeds.
    SetGlobal("time_room", 2);
    Call(g, "scr_enemy_move_ghost");
    EXPECT_EQ(Number(g, "isAwake"), 0);
    SetGlobal("time_room", 3);
    const double right = Get(g, "bbox_right");
    PlayerPoint(right + 128, 112 + 12);
    Call(g, "scr_enemy_move_ghost");
    EXPECT_EQ(Number(g, "isAwake"), 0);
    PlayerPoint(right + 127, 112 + 12);
    Call(g, "scr_enemy_move_ghost");
    EXPECT_EQ(Number(g, "isAwake"), 1);
    SetGlobal("move_jump", 0);
    // The animation ends take it through waking to awake.
    for (int frame = 0; frame < 40 && Number(g, "isAwake") != 2; ++frame) Run(1);
    ASSERT_EQ(Number(g, "isAwake"), 2);
    ASSERT_EQ(Get(g, "sprite_index"), spr::spr_675);
    Call(g, "scr_enemy_move_ghost");
    EXPECT_NEAR(Get(g, "speed"), 0.5, 1e-5);
    // Within 4 px of the point it falls asleep.
    PlayerPoint(118, 112 + 12);
    Call(g, "scr_enemy_move_ghost");
    EXPECT_EQ(Number(g, "isAwake"), 3);
    EXPECT_EQ(Get(g, "speed"), 0);
    // A charged shot freezes it only with the cryo item.
    for (double cryo : {0.0, 1.0}) {
        SetGlobal("player_cryo", cryo);
        ZMObjectBase* shot = Make(obj::o_bullet_charge, 100, 100);
        // freezed is reset each round and the shot destroyed at its end, so the 24 steps of
        // freezing in the second round come from that round's shot.
        SetInstanceValue(g, "freezed", 0);
        Call(g, "scr_enemy_move_ghost");
        EXPECT_EQ(Number(g, "freezed"), cryo > 0 ? 24 : 0);
        if (cryo > 0) { EXPECT_EQ(Get(g, "sprite_index"), spr::spr_674); }
        CallBuiltin("instance_destroy", {Id(shot)});
    }
}

TEST_F(EnemyRunnerTest, TheDrillBoresOutOpensItsDoorAndReleasesOneEnemyAtATime) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* d = Placed(obj::o_enemy_drill, 200, 150, 20);
    ASSERT_EQ(Number(d, "yy"), 86);
    // No player exists here, so this flag stands in for one entering the drill's window, which the
    // next test covers.
    SetInstanceValue(d, "dontWait", 1);
    Spy({"scr_sfx", "scr_create_depth"});
    int boring = 0;
    while (Number(d, "moveTrigger") != 2 && boring < 400) {
        Call(d, "scr_enemy_move_drill");
        ++boring;
        EXPECT_LE(Live(obj::o_fx_explosion_dmgblu), 1);
    }
    EXPECT_EQ(boring, 129);  // 128 steps of 0.5 px, then out
    EXPECT_EQ(Get(d, "y"), 86);
    EXPECT_EQ(CountSound(*m_spy, 95), 128);
    EXPECT_EQ(CreatedBy(obj::o_fx_parts, d), 128);
    int opening = 0;
    while (Live(obj::o_enemy_v1) == 0 && opening < 400) {
        Call(d, "scr_enemy_move_drill");
        ++opening;
    }
    EXPECT_EQ(opening, 120);  // 120 steps of 0.15 frames (the first in the step it came out), then the release
    EXPECT_EQ(Number(d, "doorImg"), 19);
    ZMObjectBase* spawn = LiveOne(obj::o_enemy_v1);
    // The released walker is hostile from the start and carries no coins, whereas a walker set up
    // on its own gets 9.
    EXPECT_EQ(Number(spawn, "aggro"), 1);
    EXPECT_EQ(Number(spawn, "dropcoin"), 0);
    // While the first walker lives no second one comes, yet the door runs on from frame 19 to 23.
    // Once it is destroyed, the next call clears mySpawn to -2 and shuts the door.
    for (int step = 0; step < 100; ++step) Call(d, "scr_enemy_move_drill");
    EXPECT_EQ(Live(obj::o_enemy_v1), 1);
    EXPECT_EQ(Number(d, "doorImg"), 23);
    CallBuiltin("instance_destroy", {Id(spawn)});
    Call(d, "scr_enemy_move_drill");
    EXPECT_EQ(Number(d, "mySpawn"), -2);
    EXPECT_EQ(Number(d, "doorImg"), 0);
    // With twenty released enemies about, the door waits at frame 19.
    for (int i = 0; i < 20; ++i) Make(obj::o_enemy_v1, 10 * i, 10);
    Run(1);
    // 150 calls are more than the 120 the door needed before, so a release would have happened by
    // now if the twenty walkers did not block it.
    for (int step = 0; step < 150; ++step) Call(d, "scr_enemy_move_drill");
    EXPECT_EQ(Live(obj::o_enemy_v1), 20);
    EXPECT_EQ(Number(d, "doorImg"), 19);
}

TEST_F(EnemyRunnerTest, APlayerInTheDrillsWindowTriggersIt) {
    ZMObjectBase* d = Placed(obj::o_enemy_drill, 200, 150, 20);
    SetInstanceValue(d, "attack_range", 64);
    struct Case {
        double px, py;
        double trigger;
    };
    // Vertical gap below 21 (64 / 3 rounded down), horizontal below 72.
    const double right = Get(d, "bbox_right");
    // The height test takes 14 off the player's y: 144 - 14 = 130 is 20 px above 150 and triggers,
    // 143 - 14 = 129 is 21 px above and does not. The second row fails on width alone.
    const Case cases[] = {{right + 71, 150 + 14 - 20, 1}, {right + 72, 150 + 14 - 20, 0}, {210, 150 - 21 + 14, 0}};
    for (const Case& c : cases) {
        // Trigger and height are put back for each case, because a triggered drill would otherwise
        // carry its state into the next one.
        SetInstanceValue(d, "moveTrigger", 0);
        Set(d, "y", 150);
        PlayerPoint(c.px, c.py);
        Call(d, "scr_enemy_move_drill");
        EXPECT_EQ(Number(d, "moveTrigger"), c.trigger) << c.px << " " << c.py;
    }
}

TEST_F(EnemyRunnerTest, TheLootEnemyRunsAtThePlayerAndLeavesFlamesAtItsAnimationEnds) {
    EXPECT_EQ(Get(Fresh(obj::o_enemy_loot, 300, 40), "image_index"), 9);
    ZMObjectBase* e = Placed(obj::o_enemy_loot, 100, 100);
    Spy({"scr_sfx"});
    struct Case {
        double playerx, hspeedAfter;
    };
    // The enemy stands at x 100 and the limit lies 16 px to its right: 116 still sends it left,
    // 117 sends it right.
    const Case cases[] = {{80, -3}, {116, -3}, {117, 3}};
    for (const Case& c : cases) {
        PlayerPoint(c.playerx, 108);
        Call(e, "scr_enemy_move_loot");
        EXPECT_EQ(Get(e, "hspeed"), c.hspeedAfter) << c.playerx;
    }
    EXPECT_EQ(CountSound(*m_spy, 46), 3);
    // Three calls give three sounds but one flame, as script calls alone do not move the enemy and
    // the flame is already there.
    EXPECT_EQ(Live(obj::o_stage_fire), 1);  // one flame where it stands
    // A solid 8 px towards the player keeps the old speed.
    Make(obj::obj_184, 108, 98);
    PlayerPoint(200, 108);
    // The player is to the right, so a free path would give +3; the old -3 shows that the solid
    // blocked the change.
    Set(e, "hspeed", -3);
    Call(e, "scr_enemy_move_loot");
    EXPECT_EQ(Get(e, "hspeed"), -3);
    // Out of view: nothing on the first end, then its animation stops.
    Set(e, "x", 900);
    m_spy->Clear();
    Call(e, "scr_enemy_move_loot");
    EXPECT_NE(Get(e, "image_speed"), 0);
    SetInstanceValue(e, "animEnd", 1);
    Call(e, "scr_enemy_move_loot");
    EXPECT_EQ(Get(e, "image_speed"), 0);
    EXPECT_EQ(CountSound(*m_spy, 46), 0);
}

TEST_F(EnemyRunnerTest, TheLiftEnemyFallsGlidesAndBurstsNearThePlayer) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, -40);
    PlayerPoint(150, 100);
    Call(e, "scrEnemyMoveLift");
    EXPECT_EQ(Get(e, "vspeed"), 2);
    EXPECT_EQ(Get(e, "hspeed"), 0);
    EXPECT_EQ(Get(e, "image_xscale"), -1);
    // Higher up it falls at 2 without drifting; at height 20 it slows to 1 and glides at 1 towards
    // the player on its right.
    Set(e, "y", 20);
    Call(e, "scrEnemyMoveLift");
    EXPECT_EQ(Get(e, "vspeed"), 1);
    EXPECT_EQ(Get(e, "hspeed"), 1);
    for (double gap : {100.0, 200.0}) {
        SetGlobal("screenshake", 0);
        SetGlobal("glitch", 0);
        Spy({"scr_sfx", "scr_create_depth"});
        // The gap is taken from a point 16 px left of the player: x 34 gives 100, inside the limit
        // of 128 for shake and glitch, and x -66 gives 200, outside it.
        ZMObjectBase* dying = Placed(obj::objEnemyDummy, 150 - 16 - gap, 100);
        SetInstanceValue(dying, "hp", 0);
        // The counts below cover both calls: two of each effect, but one sound, picked from three
        // codes.
        Call(dying, "scrEnemyMoveLift");
        Call(dying, "scrEnemyMoveLift");
        EXPECT_EQ(CreatedBy(obj::o_fx_explosion, dying), 2);
        EXPECT_EQ(CreatedBy(obj::o_fx_explosion_mini, dying), 2);
        EXPECT_EQ(CreatedBy(obj::o_fx_parts, dying), 2);
        const std::vector<CallSpy::Args> sounds = m_spy->CallsBy("scr_sfx", dying);
        ASSERT_EQ(sounds.size(), 1u);
        const double code = sounds[0].at(0).real();
        EXPECT_TRUE(code == 14 || code == 68 || code == 69) << code;
        EXPECT_EQ(GlobalValue("glitch").real(), gap < 128 ? 60 : 0);
        EXPECT_EQ(GlobalValue("screenshake").real(), gap < 128 ? 1 : 0);
        EXPECT_EQ(Number(dying, "iDestroy"), 1);
        m_spy.reset();
    }
    // Below the view with hit points left: removed, no burst.
    Set(e, "y", 216 + 33);
    Call(e, "scrEnemyMoveLift");
    EXPECT_EQ(Number(e, "iDestroy"), 1);
}

}  // namespace
