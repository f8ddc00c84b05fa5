// The common enemy step over frames with the real player: activity outside
// the room and its limits, contact damage, the catapult, the sentinel, the
// freeze and dialogue holds, removal requests and what a death counts, and
// death whatever brought the hit points down.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/enemy_fixture.h"

namespace {

// Places enemies at chosen points, sets the instance variables a rule depends on, runs whole
// frames and then reads what the step left behind: existence, hit points, globals and the calls
// the spy caught. Ids are taken before the frames that may remove an enemy, since existence is
// asked by id afterwards. Spies go in before the frames whose calls they count. Several limits are
// pinned from both sides, with one enemy just inside and one just outside, so moving a limit by a
// pixel shows up here.
class EnemyStepTest : public EnemyTest {
protected:
    // An enemy that neither falls nor shoots, placed at (x, y); a dummy
    // steps as a standard enemy.
    static ZMObjectBase* Still(int32_t object, double x, double y) {
        ZMObjectBase* e = Enemy(object, x, y);
        if (object == obj::objEnemyDummy) Stepping(e);
        // Gravity and shooting are switched off after creation, so the enemy keeps the height the
        // test chose and no shots of its own disturb the counts.
        SetInstanceValue(e, "grav", 0);
        SetInstanceValue(e, "canShoot", 0);
        return e;
    }
    static int Calls(const CallSpy& spy, const char* name, double first) {
        int n = 0;
        // The first argument is compared exactly, so an amount such as -0.6 must come out of the
        // step as the same double that the test writes.
        for (const CallSpy::Args& a : spy.Calls(name)) n += a.at(0).real() == first ? 1 : 0;
        return n;
    }
};

TEST_F(EnemyStepTest, AnEnemyFarOutsideTheRoomWaitsUnlessItMayActThere) {
    Spy({"scr_enemy_destroyfx", "scr_enemy_move"});
    ZMObjectBase* idle = Still(obj::objEnemyDummy, -100, 100);
    // The removal request is what makes waiting visible: an enemy that stepped normally would be
    // gone after the first frame.
    SetInstanceValue(idle, "iDestroy", 1);
    const double idleId = Id(idle);
    Run(3);
    EXPECT_TRUE(Exists(idleId));
    EXPECT_EQ(Number(idle, "oov"), 1);
    EXPECT_EQ(m_spy->Count("scr_enemy_move"), 0u);
    // Allowed to act outside: it removes itself at once, with no death effects.
    ZMObjectBase* active = Still(obj::objEnemyDummy, -100, 120);
    SetInstanceValue(active, "outOfRoomActivity", 1);
    const double activeId = Id(active);
    Run(1);
    EXPECT_FALSE(Exists(activeId));
    EXPECT_EQ(m_spy->Count("scr_enemy_destroyfx"), 0u);
}

TEST_F(EnemyStepTest, AnEnemyLostFarOutsideTheRoomIsDroppedWithoutCounting) {
    Spy({"scr_enemy_destroyfx"});
    const double lost = Id(Still(obj::objEnemyDummy, -1100, 100));
    const double near = Id(Still(obj::objEnemyDummy, -1000, 100));
    // Placed as far beyond the right side as the lost dummy is beyond the left one, so its
    // survival shows that this boss is exempt and not merely nearer.
    const double boss = Id(Still(obj::o_enemy_arkboss, 384 + 1100, 100));
    Run(1);
    EXPECT_FALSE(Exists(lost));
    EXPECT_TRUE(Exists(near));
    EXPECT_TRUE(Exists(boss));
    EXPECT_EQ(GlobalValue("stats_kills").real(), 0);
    EXPECT_EQ(m_spy->Count("scr_enemy_destroyfx"), 0u);
}

TEST_F(EnemyStepTest, FallingBelowTheRoomRemovesWithoutDrops) {
    Spy({"scr_inv_loot", "scr_inv_drop"});
    // The limit lies between 16 and 17 pixels below a room bottom of 216: at 233 the enemy is
    // removed, at 232 it stays. The drill at 233 shows the exemption.
    const double below17 = Id(Still(obj::o_enemy_v1, 40, 216 + 17));
    const double below16 = Id(Still(obj::o_enemy_v1, 80, 216 + 16));
    const double drill = Id(Still(obj::o_enemy_drill, 120, 216 + 17));
    Run(1);
    EXPECT_FALSE(Exists(below17));
    EXPECT_TRUE(Exists(below16));
    EXPECT_TRUE(Exists(drill));
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 0);
    EXPECT_EQ(m_spy->Count("scr_inv_loot"), 0u);
}

TEST_F(EnemyStepTest, ContactCostsThePlayerEveryFrameAndStrongContactRemovesTheEnemy) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    Spy({"scr_hpup"});
    const double px = Get(player, "x");
    const double py = Get(player, "y");
    ZMObjectBase* weak = Still(obj::objEnemyDummy, px - 8, py - 12);
    SetInstanceValue(weak, "kitype", 11);  // a kind without a movement rule: it stays in contact
    SetInstanceValue(weak, "collisionDmg", 1);
    const double weakId = Id(weak);
    Run(3);
    EXPECT_TRUE(Exists(weakId));
    EXPECT_EQ(Calls(*m_spy, "scr_hpup", -0.6), 3);
    // The weak enemy has to be gone and the spy emptied before the second half, so that what
    // follows comes from the strong enemy alone.
    Kill(kStepper);
    Run(1);
    m_spy->Clear();
    ZMObjectBase* strong = Still(obj::objEnemyDummy, px - 8, py - 12);
    SetInstanceValue(strong, "kitype", 11);
    // The cost grows with collisionDmg: 1 gives 0.6 and 2 gives 1.2 a frame. At 2 the enemy is
    // also used up by the contact, within the same frame, and leaves one damaging explosion.
    SetInstanceValue(strong, "collisionDmg", 2);
    const double strongId = Id(strong);
    Run(1);
    EXPECT_EQ(Calls(*m_spy, "scr_hpup", -1.2), 1);
    EXPECT_FALSE(Exists(strongId));
    EXPECT_EQ(InstanceCount(obj::o_fx_explosion_dmg), 1);
}

TEST_F(EnemyStepTest, AThrowCostsTheCatapultDamageOrTheEnemy) {
    Spy({"scr_player_remote_catapult"});
    // Answering 1 makes the throw succeed for both enemies without needing a real catapult. The
    // eye ends at 7.2 - 2 = 5.2 and lives; the mine would end at 5 - 8 = -3 and is removed.
    m_spy->Answer("scr_player_remote_catapult", [](const CallSpy::Args&) { return CValue(1); });
    ZMObjectBase* eye = Still(obj::objEnemyEye, 40, 60);  // 7.2 hit points, loses 2 a throw
    ZMObjectBase* mine = Still(obj::o_enemy_mine, 120, 60);  // 5 hit points, loses 8 a throw
    const double mineId = Id(mine);
    Run(1);
    EXPECT_NEAR(Number(eye, "hp"), 5.2, 1e-9);
    EXPECT_FALSE(Exists(mineId));
    // The strength passed: the enemy's plus one when the throw kills; contact 1 - catapultContact.
    bool sawMine = false;
    for (const CallSpy::Args& a : m_spy->Calls("scr_player_remote_catapult")) {
        // Strength 6 picks out the mine's call among those recorded. The flag then proves that
        // such a call was made, as the loop alone would pass with no match.
        if (a.at(0).real() == 6) {
            sawMine = true;
            EXPECT_EQ(a.at(2).real(), 0);
        }
    }
    EXPECT_TRUE(sawMine);
}

TEST_F(EnemyStepTest, TheSentinelHurtsOnlyWhileTheHitFlashIsExactlyOut) {
    Spy({"scr_skill_active"});
    // Only skill 38 is reported as active, so other skills that the step asks about cannot change
    // the damage.
    m_spy->Answer("scr_skill_active", [](const CallSpy::Args& a) { return CValue(a.at(0).real() == 38 ? 1 : 0); });
    ZMObjectBase* e = Still(obj::o_enemy_v1, 200, 100);
    // Forty hit points keep the enemy alive through the hit, so the loss can be read from hp. It
    // is accepted anywhere from 2 to 4.
    SetInstanceValue(e, "hp", 40);
    SetInstanceValue(e, "hpmax", 40);
    ZMObjectBase* sentinel = Make(obj::o_player_sentinel, 200, 100);
    Run(1);
    const double lost = 40 - Number(e, "hp");
    EXPECT_TRUE(lost >= 2 && lost <= 4) << lost;
    // A flash that ran down from 1 in steps of 0.067 stops just below 0.
    SetInstanceValue(e, "hit", -0.005);
    const double before = Number(e, "hp");
    // The sentinel is put back on the enemy in case the first frame moved it; otherwise unchanged
    // hit points could simply mean that the two no longer touched.
    Set(sentinel, "x", 200);
    Set(sentinel, "y", 100);
    Run(1);
    EXPECT_EQ(Number(e, "hp"), before);
}

TEST_F(EnemyStepTest, WhateverEmptiesTheHitPointsTheEnemyDiesOnItsNextLiveFrame) {
    Spy({"scr_enemy_destroyfx"});
    // The eye's burst sets its hit points to 0 and leaves the death to the step.
    ZMObjectBase* eye = Still(obj::objEnemyEye, 40, 60);
    // No iDestroy is set on either enemy, so the deaths follow from the hit points alone. Both
    // exactly 0 and a value below 0 must count as dead.
    SetInstanceValue(eye, "hp", 0);
    const double eyeId = Id(eye);
    // A last step of damage that ends below 0 with no shot left to touch it.
    ZMObjectBase* hurt = Still(obj::o_enemy_v1, 120, 60);
    SetInstanceValue(hurt, "hp", -1.1);
    const double hurtId = Id(hurt);
    Run(1);
    EXPECT_FALSE(Exists(eyeId));
    EXPECT_FALSE(Exists(hurtId));
    EXPECT_EQ(m_spy->Count("scr_enemy_destroyfx"), 2u);
    EXPECT_EQ(GlobalValue("stats_kills").real(), 2);
}

TEST_F(EnemyStepTest, ADroneThatTouchesThePlayerDiesTheFrameAfter) {
    ZMObjectBase* player = PlayerAt(100);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* drone = Still(obj::o_enemy_drone, Get(player, "x") - 8, Get(player, "y") - 12);
    // Its walk pacing keeps it in contact: no speed, facing as placed.
    SetInstanceValue(drone, "speedUp", 0);
    SetInstanceValue(drone, "dir", 1);
    const double id = Id(drone);
    Run(1);
    EXPECT_TRUE(Exists(id));
    // The contact empties the hit points but the drone outlives that frame; the next step finds 0
    // and removes it.
    EXPECT_EQ(Number(drone, "hp"), 0);
    Run(1);
    EXPECT_FALSE(Exists(id));
}

TEST_F(EnemyStepTest, FreezeAndDialogueHoldEverything) {
    SetGlobal("hardmode", 1);  // the controller keeps the freeze only in hard mode
    ZMObjectBase* e = Still(obj::objEnemyDummy, 200, 100);
    // The request is made before the holds and stays pending through five held frames: three with
    // stop set, two with a dialogue open. The first free frame carries it out.
    SetInstanceValue(e, "iDestroy", 1);
    const double id = Id(e);
    SetGlobal("stop", 1);
    Run(3);
    EXPECT_TRUE(Exists(id));
    SetGlobal("stop", 0);
    SetGlobal("dialog", "Hello");
    // A speed is given so that the dialogue hold has something to cancel; a hold that merely
    // skipped the step would let the enemy drift on.
    Set(e, "hspeed", 2);
    Run(2);
    EXPECT_TRUE(Exists(id));
    EXPECT_EQ(Get(e, "hspeed"), 0);
    SetGlobal("dialog", "");
    Run(1);
    EXPECT_FALSE(Exists(id));
}

TEST_F(EnemyStepTest, APathFlyerStopsItsPathWhileFrozen) {
    SetGlobal("hardmode", 1);
    ZMObjectBase* bee = Still(obj::o_enemy_bee, 200, 100);
    // Path movement has its own speed, separate from hspeed, so the freeze has to stop it as well.
    Set(bee, "path_speed", 3);
    SetGlobal("stop", 1);
    Run(1);
    EXPECT_EQ(Get(bee, "path_speed"), 0);
}

TEST_F(EnemyStepTest, KillAllRemovesWithoutDropsOrKillCountButCountsBosses) {
    Spy({"scr_inv_loot"});
    Still(obj::o_enemy_v1, 40, 60);
    ZMObjectBase* boss = Still(obj::o_enemy_arkboss, 200, 60);
    SetInstanceValue(boss, "dropChance", 0);
    // killall is set once both enemies stand, and a single frame clears them. The boss raises
    // stats_bosskills although stats_kills stays at 0, so the two counters are independent here.
    SetGlobal("killall", 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_enemy_v1), 0);
    EXPECT_EQ(Live(obj::o_enemy_arkboss), 0);
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 0);
    EXPECT_EQ(GlobalValue("stats_kills").real(), 0);
    EXPECT_EQ(GlobalValue("stats_bosskills").real(), 1);
}

TEST_F(EnemyStepTest, ARemovalInTheRoomsFirstSecondMakesNoEffectsButCounts) {
    Spy({"scr_enemy_destroyfx", "scr_light_destroy", "scr_sfx"});
    // With time_room at 0 the removal is quiet: no death effects and no slow motion. Unlike a
    // killall removal it still raises stats_kills, along with the boss count.
    SetGlobal("time_room", 0);
    ZMObjectBase* boss = Still(obj::o_enemy_arkboss, 200, 60);
    SetInstanceValue(boss, "iDestroy", 1);
    SetInstanceValue(boss, "mylal", 0);
    Run(1);
    EXPECT_EQ(m_spy->Count("scr_enemy_destroyfx"), 0u);
    EXPECT_EQ(GlobalValue("timelapse").real(), 0);
    EXPECT_EQ(GlobalValue("stats_kills").real(), 1);
    EXPECT_EQ(GlobalValue("stats_bosskills").real(), 1);
}

TEST_F(EnemyStepTest, ABossDeathStartsTheSlowMotionOnce) {
    Spy({"scr_sfx"});
    ZMObjectBase* boss = Still(obj::o_enemy_arkboss, 200, 60);
    SetInstanceValue(boss, "dropChance", 0);
    SetInstanceValue(boss, "iDestroy", 1);
    Run(1);
    EXPECT_EQ(GlobalValue("timelapse").real(), 9);
    EXPECT_EQ(GlobalValue("glitch").real(), 80);
    int s58 = 0, s56 = 0;
    // Other sounds may play in the same frame, so the two death sounds are counted by number, each
    // exactly once.
    for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) {
        s58 += a.at(0).real() == 58;
        s56 += a.at(0).real() == 56;
    }
    EXPECT_EQ(s58, 1);
    EXPECT_EQ(s56, 1);
}

TEST_F(EnemyStepTest, SinkingBossesWaitForTheBottomOfTheRoom) {
    for (int32_t object : {obj::objBossShip, obj::objBossIcebreaker, obj::objBossIceTarget}) {
        SetGlobal("timelapse", 0);  // the slow motion of the boss before
        // One pixel above the limit of 216 - 64 = 152 the request has to wait. Two frames are run
        // there, so a delay of a single frame would not pass as waiting.
        ZMObjectBase* boss = Still(object, 200, 216 - 65);
        SetInstanceValue(boss, "dropChance", 0);
        SetInstanceValue(boss, "iDestroy", 1);
        const double id = Id(boss);
        // The ice target has no step event of its own: the test runs the common step for it.
        const bool ownStep = object != obj::objBossIceTarget;
        auto frame = [&] {
            if (!ownStep) Call(boss, "scr_enemy_step");
            Run(1);
        };
        frame();
        frame();
        EXPECT_TRUE(Exists(id)) << object;
        Set(boss, "y", 216 - 64);
        frame();
        EXPECT_FALSE(Exists(id)) << object;
    }
}

TEST_F(EnemyStepTest, EditorPlacedEnemiesDropAtMostOneCoin) {
    ZMObjectBase* e = Still(obj::o_enemy_loot, 200, 60);
    SetInstanceValue(e, "createdByPlayer", 1);
    // The first frame rewrites the drop settings, and the request comes afterwards so that the
    // death already works with them.
    Run(1);
    EXPECT_EQ(Number(e, "dropChance"), 0);
    EXPECT_EQ(Number(e, "dropcoin"), 1);
    SetInstanceValue(e, "iDestroy", 1);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_item_coin), 1);
}

TEST_F(EnemyStepTest, TheMuzzleOffsetTurnsOnceWithThePlacement) {
    struct Case {
        double angle, yscale, x, y;
    };
    // Starting from (0, -14), a yscale of -1 first flips the offset to (0, 14), then the angle
    // turns it counter-clockwise on screen. At 90 degrees, (0, -14) becomes (-14, 0) and the
    // flipped one (14, 0).
    const Case cases[] = {{90, -1, 14, 0}, {90, 1, -14, 0}, {270, -1, -14, 0},
                          {270, 1, 14, 0}, {180, 1, 0, 14}, {0, -1, 0, 14}};
    for (const Case& c : cases) {
        ZMObjectBase* e = Still(obj::objEnemyDummy, 200, 60);
        Set(e, "image_angle", c.angle);
        Set(e, "image_yscale", c.yscale);
        SetInstanceValue(e, "fireoffsety", -14);
        // setOffset requests the turn and is cleared by it. If it stayed set, the offset would be
        // turned again on the next frame.
        SetInstanceValue(e, "setOffset", 1);
        Run(1);
        EXPECT_EQ(Number(e, "fireoffsetx"), c.x) << c.angle << " " << c.yscale;
        EXPECT_EQ(Number(e, "fireoffsety"), c.y) << c.angle << " " << c.yscale;
        EXPECT_EQ(Number(e, "setOffset"), 0);
        Kill(kStepper);
        Run(1);
    }
}

TEST_F(EnemyStepTest, TheSweeperHumsEveryActiveFrameAlsoWhileFrozen) {
    SetGlobal("hardmode", 1);
    Spy({"scr_sfx"});
    Still(obj::o_enemy_prime, 200, 60);
    // The freeze holds movement and removal but not this sound: three frozen frames give three
    // calls with sound 106.
    SetGlobal("stop", 1);
    Run(3);
    int hums = 0;
    for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) hums += a.at(0).real() == 106;
    EXPECT_EQ(hums, 3);
}

TEST_F(EnemyStepTest, ABadlyDamagedBossThrowsMiniExplosions) {
    ZMObjectBase* boss = Still(obj::o_enemy_arkboss, 200, 60);
    SetInstanceValue(boss, "hp", 10);
    SetInstanceValue(boss, "canShoot", 0);
    SetInstanceValue(boss, "kitype", 99);  // no movement: the ark boss would drift off
    Spy({"scr_create_depth"});
    // The explosions come at random, so a long run with wide bounds is used: 21 to 89 in 1010
    // frames, or roughly one in 48 to one in 11.
    Run(1010);
    int minis = 0;
    for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth")) {
        // The spied script creates other objects too, so calls are filtered by the fourth
        // argument, the object; the first is the x position and the third the depth.
        if (a.at(3).real() != obj::o_fx_explosion_mini) continue;
        ++minis;
        EXPECT_LE(std::fabs(a.at(0).real() - 200), 6.0);  // 40 % of the 16 px sprite, truncated
        EXPECT_EQ(a.at(2).real(), -400);
    }
    EXPECT_GT(minis, 20);
    EXPECT_LT(minis, 90);
}

}  // namespace
