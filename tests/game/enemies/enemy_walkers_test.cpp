// The ground walkers: walk pacing and the cooperative stop, the patrol
// walker's turn rules, the turn-sprite walkers and the clone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

// Drives the movement scripts of walking enemies mostly by direct calls, so one call stands for
// one step and cooldowns can be counted exactly; a few tests run real frames to cover the dispatch
// and animation ends. A walker is put in a known state on a known platform, the player's point is
// set near or far, and the resulting direction, speed and counters are read. Walkers are placed by
// their left top corner with a 16 px box, so one at x 120 reaches 136 and hangs over the
// platform's end at 128. Direction, facing and speed are separate values, and several tests depend
// on setting one without the others.
class EnemyWalkerTest : public EnemyPatternTest {
protected:
    // A walker standing on a platform whose top is at 100 and which spans
    // x 32 to 128, facing right at rest.
    ZMObjectBase* OnPlatform(double x, int32_t object = obj::objEnemyDummy) {
        // The row is laid only while fewer than 30 blocks are live, so that placing a further
        // walker in the same test need not stack a second platform on the first.
        if (Live(obj::obj_184) < 30) Row(32, 128, 100);
        ZMObjectBase* e = Placed(object, x, 84);
        SetInstanceValue(e, "grav", 1);
        SetInstanceValue(e, "dir", 1);
        // The cooldown and pending turn are cleared so that the first call may turn at once; left
        // over values would delay or force a turn.
        SetInstanceValue(e, "change_cd", 0);
        SetInstanceValue(e, "change_dir", 0);
        SetInstanceValue(e, "aggro", 0);
        SetInstanceValue(e, "attacked", 0);
        SetInstanceValue(e, "hit", 0);
        Set(e, "hspeed", 0);
        Set(e, "image_xscale", 1);
        return e;
    }
    static void Pace(ZMObjectBase* e, double dir, double speedUp, double every) {
        SetInstanceValue(e, "dir", dir);
        SetInstanceValue(e, "speedUp", speedUp);
        // The same length is used for walking and for waiting, and the running counter starts
        // full. Speed and ramp begin at zero, so a test can predict the speed from the number of
        // calls.
        SetInstanceValue(e, "walkIntSet", every);
        SetInstanceValue(e, "walkInterval", every);
        SetInstanceValue(e, "walkIntWait", every);
        SetInstanceValue(e, "walkSpeedSet", 0);
        Set(e, "hspeed", 0);
    }
};

TEST_F(EnemyWalkerTest, PacingEasesToTheCruisingSpeedAndNeverSettlesAbove) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 200, 100);
    struct Case {
        double dir, speedUp;
        int steps;
        double before, settled;
    };
    // Each step adds 0.015. To the right, 65 steps give 0.975 and the 66th gives 0.99; to the
    // left, 33 give -0.495 and the 34th gives -0.51. Forty further calls must leave those values
    // unchanged.
    const Case cases[] = {{1, 1, 66, 0.975, 0.99}, {-1, 0.5, 34, -0.495, -0.51}, {0, 1, 3, 0, 0}};
    for (const Case& c : cases) {
        Pace(e, c.dir, c.speedUp, 0);
        Repeat(e, "scrEnemyMoveDir", c.steps - 1);
        // Speeds are kept in single precision.
        EXPECT_NEAR(Get(e, "hspeed"), c.before, 1e-5) << c.speedUp;
        Call(e, "scrEnemyMoveDir");
        EXPECT_NEAR(Get(e, "hspeed"), c.settled, 1e-5) << c.speedUp;
        Repeat(e, "scrEnemyMoveDir", 40);
        EXPECT_NEAR(Get(e, "hspeed"), c.settled, 1e-5) << c.speedUp;
    }
    // No direction: the sprite keeps its facing.
    Set(e, "image_xscale", -1);
    Pace(e, 0, 1, 0);
    Call(e, "scrEnemyMoveDir");
    EXPECT_EQ(Get(e, "image_xscale"), -1);
}

TEST_F(EnemyWalkerTest, PacingPausesByItsIntervalAndTurnsTheSpriteUnlessATurnPlays) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 200, 100);
    Pace(e, 1, 1, 3);
    std::vector<bool> walking;
    for (int step = 1; step <= 12; ++step) {
        Call(e, "scrEnemyMoveDir");
        walking.push_back(Get(e, "hspeed") != 0);
    }
    // With an interval of 3 the walker stands for steps 1 to 3, walks for 4 to 7, stands for 8 to
    // 10 and walks again from 11. The walking stretch is one step longer than the pause.
    const std::vector<bool> expected = {false, false, false, true,  true,  true,
                                        true,  false, false, false, true,  true};
    EXPECT_EQ(walking, expected);
    // A pause longer than a step restarts from rest.
    EXPECT_NEAR(Get(e, "hspeed"), 0.03, 1e-5);

    Set(e, "image_xscale", -1);
    // While spriteTurn is not 0 the turn animation owns the facing, so pacing leaves image_xscale
    // at -1 although dir is 1. Once it is 0 the next call mirrors the sprite.
    SetInstanceValue(e, "spriteTurn", 1);
    Call(e, "scrEnemyMoveDir");
    EXPECT_EQ(Get(e, "image_xscale"), -1);
    SetInstanceValue(e, "spriteTurn", 0);
    Call(e, "scrEnemyMoveDir");
    EXPECT_EQ(Get(e, "image_xscale"), 1);
}

TEST_F(EnemyWalkerTest, APlayerInAttackRangeHoldsAWalkerWithoutGunrun) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 200, 100);
    for (double gunrun : {0.0, 1.0}) {
        Pace(e, 1, 1, 0);
        // A speed already under way shows the difference: without gunrun the first call cuts it to
        // 0, with gunrun it goes on growing.
        Set(e, "hspeed", 0.5);
        SetInstanceValue(e, "gunrun", gunrun);
        SetInstanceValue(e, "attack_range", 16);
        PlayerPoint(220, 108);  // 4 px beside the box
        for (int step = 1; step <= 5; ++step) {
            Call(e, "scrEnemyMoveDir");
            if (gunrun == 0) {
                EXPECT_EQ(Get(e, "hspeed"), 0) << step;
                // The interval keeps counting below zero while the walker is held, so no fresh
                // pause is due when the player leaves.
                EXPECT_EQ(Number(e, "walkInterval"), -step);
            } else {
                EXPECT_GT(Get(e, "hspeed"), 0.5) << step;
            }
        }
        PlayerPoint(-500, -500);
        Call(e, "scrEnemyMoveDir");
        if (gunrun == 0) { EXPECT_NEAR(Get(e, "hspeed"), 0.015, 1e-5); }  // walks at once, from rest
    }
}

TEST_F(EnemyWalkerTest, TheCooperativeStopHoldsOneOfTwoTouchingWalkers) {
    ZMObjectBase* a = Placed(obj::objEnemyDummy, 100, 100);
    // One pixel lies between the two 16 px boxes, 100 to 116 and 117 to 133, which is close enough
    // to count as touching.
    ZMObjectBase* b = Placed(obj::objEnemyDummy, 117, 100);
    for (ZMObjectBase* e : {a, b}) SetInstanceValue(e, "grav", 1);
    Call(a, "scr_enemy_move_coop");
    // The order of calls matters: a has already stopped when b is asked, and b must stay free, or
    // the pair would hold each other.
    Call(b, "scr_enemy_move_coop");
    EXPECT_EQ(Number(a, "dontmove"), 1);
    EXPECT_EQ(Number(a, "movecd"), 30);
    // room_speed is the number of steps in a second, so the stopped walker also gets a wait of one
    // second.
    EXPECT_EQ(Number(a, "walkIntWait"), Get(a, "room_speed"));
    EXPECT_EQ(Number(b, "dontmove"), 0);
    Set(b, "x", 160);
    Call(a, "scr_enemy_move_coop");
    EXPECT_EQ(Number(a, "dontmove"), 0);
    // Bosses and walkers without gravity are left alone.
    Set(b, "x", 117);
    SetInstanceValue(a, "grav", 0);
    Call(a, "scr_enemy_move_coop");
    SetInstanceValue(a, "grav", 1);
    SetInstanceValue(a, "iamboss", 1);
    Call(a, "scr_enemy_move_coop");
    EXPECT_EQ(Number(a, "dontmove"), 0);
}

TEST_F(EnemyWalkerTest, ThePatrolWalkerTurnsAtItsObstacles) {
    // The room width is read through a temporary instance, which is removed again so that it
    // cannot stand in the way of the cases.
    const double rw = [&] {
        ZMObjectBase* probe = Placed(obj::objEnemyDummy, 0, 0);
        const double w = Get(probe, "room_width");
        Kill(obj::objEnemyDummy);
        return w;
    }();
    struct Case {
        const char* name;
        // Each case is a function because its objects may exist only while that case runs;
        // building them with the table would put them all in the room together.
        std::function<ZMObjectBase*()> place;
        double dirAfter;
    };
    const std::vector<Case> cases = {
        {"open ground", [&] { return OnPlatform(80); }, 1},
        {"ledge", [&] { return OnPlatform(120); }, -1},
        {"ledge without gravity",
         [&] {
             ZMObjectBase* e = OnPlatform(120);
             // Without gravity the platform's end is no obstacle. The border cases use this as
             // well, since no platform lies under them and the ledge rule would otherwise turn
             // both.
             SetInstanceValue(e, "grav", 0);
             return e;
         },
         1},
        {"slope",
         [&] {
             Make(obj::o_block_16162, 110, 99);
             return OnPlatform(100);
         },
         -1},
        {"wall",
         [&] {
             // The block stands level with the walker and starts at 112, within the box from 100
             // to 116.
             Make(obj::obj_184, 112, 84);
             return OnPlatform(100);
         },
         -1},
        {"inside the border",
         [&] {
             ZMObjectBase* e = OnPlatform(rw - 8);
             SetInstanceValue(e, "grav", 0);
             return e;
         },
         1},
        {"past the border",
         [&] {
             ZMObjectBase* e = OnPlatform(rw - 7);
             SetInstanceValue(e, "grav", 0);
             return e;
         },
         -1},
        {"aggressive, player 5 px behind",
         [&] {
             ZMObjectBase* e = OnPlatform(80);
             SetInstanceValue(e, "aggro", 1);
             // An aggressive walker leaves a few pixels of slack: 5 behind turns it, 3 does not.
             // Without the slack it would flip back and forth over a player standing on its spot.
             PlayerPoint(75, 90);
             return e;
         },
         -1},
        {"aggressive, player 3 px behind",
         [&] {
             ZMObjectBase* e = OnPlatform(80);
             SetInstanceValue(e, "aggro", 1);
             PlayerPoint(77, 90);
             return e;
         },
         1},
        {"hit window, player behind",
         [&] {
             ZMObjectBase* e = OnPlatform(80);
             // In the hit window the slack is gone and a player 1 px behind is enough. At 0.4 the
             // window is over, and even 20 px behind has no effect.
             SetInstanceValue(e, "hit", 0.3);
             PlayerPoint(79, 90);
             return e;
         },
         -1},
        {"hit window, player level",
         [&] {
             ZMObjectBase* e = OnPlatform(80);
             SetInstanceValue(e, "hit", 0.3);
             PlayerPoint(80.000001, 90);
             return e;
         },
         1},
        {"after the hit window",
         [&] {
             ZMObjectBase* e = OnPlatform(80);
             SetInstanceValue(e, "hit", 0.4);
             PlayerPoint(60, 90);
             return e;
         },
         1},
    };
    for (const Case& c : cases) {
        PlayerPoint(-500, -500);
        ZMObjectBase* e = c.place();
        Call(e, "scr_enemy_move_pong");
        EXPECT_EQ(Number(e, "dir"), c.dirAfter) << c.name;
        // A turn starts a cooldown of 30, and the same call already counts one off.
        if (c.dirAfter < 0) { EXPECT_EQ(Number(e, "change_cd"), 29) << c.name; }
        Kill(obj::objEnemyDummy);
        Kill(obj::o_block_16162);
        // Removing the blocks takes the floor and the platform too. The floor is laid again here,
        // and the platform by the next OnPlatform, which finds the count low.
        Kill(obj::obj_184);
        Row(0, 384, kFloor);
    }
}

TEST_F(EnemyWalkerTest, AnObstacleTurnsTheWalkerOnFourRollsInAHundredAndOne) {
    ZMObjectBase* e = OnPlatform(80);
    Make(obj::obj_21, 92, 84);
    Spy({"irandom"});
    // The roll runs from 0 to 100, which makes 101 values, and turns the walker above 96: 97, 98,
    // 99 and 100. The two answers sit on either side of that limit.
    for (double roll : {96.0, 97.0}) {
        m_spy->Answer("irandom", [roll](const CallSpy::Args&) { return CValue(roll); });
        SetInstanceValue(e, "dir", 1);
        // The first roll leaves its own cooldown and direction behind, so both are reset to give
        // the second roll the same start.
        SetInstanceValue(e, "change_cd", 0);
        Call(e, "scr_enemy_move_pong");
        EXPECT_EQ(Number(e, "dir"), roll > 96 ? -1 : 1) << roll;
    }
    EXPECT_EQ(m_spy->Count("irandom"), 2u);
    Kill(obj::obj_21);
    Call(e, "scr_enemy_move_pong");
    EXPECT_EQ(m_spy->Count("irandom"), 2u);  // no roll without the obstacle
}

TEST_F(EnemyWalkerTest, ATurnCostsThirtyStepsAndAPendingTurnHoldsTheWalker) {
    ZMObjectBase* e = OnPlatform(120);
    Call(e, "scr_enemy_move_pong");
    ASSERT_EQ(Number(e, "dir"), -1);
    // Still facing the ledge (its sprite is not turned here): the next request
    // waits for the cooldown with the walker held.
    int calls = 0;
    // The cooldown stands at 29 after the turn. Calls 1 to 29 bring it to 0 with the walker held,
    // and call 30 turns it back. The limit of 100 ends the loop if no turn comes.
    while (Number(e, "dir") == -1 && calls < 100) {
        Set(e, "hspeed", 0.5);
        Call(e, "scr_enemy_move_pong");
        ++calls;
        if (Number(e, "dir") == -1) { EXPECT_EQ(Get(e, "hspeed"), 0); }
    }
    EXPECT_EQ(calls, 30);
    // A damaged walker turns to face the player, which may keep its direction.
    SetInstanceValue(e, "change_cd", 0);
    SetInstanceValue(e, "dir", 1);
    SetInstanceValue(e, "attacked", 1);
    PlayerPoint(300, 90);
    Call(e, "scr_enemy_move_pong");
    EXPECT_EQ(Number(e, "dir"), 1);
    EXPECT_EQ(Number(e, "attacked"), 0);
    // The answer to damage costs a full cooldown even when the direction stays the same, and the
    // attacked mark is used up by it.
    EXPECT_EQ(Number(e, "change_cd"), 29);
}

TEST_F(EnemyWalkerTest, AWalkerPatrolsItsPlatformThroughTheDispatch) {
    SetGlobal("player_exists", 0);
    // The same walk is run with and without gravity: with it the platform's end turns the walker,
    // without it the walker goes straight on through the air.
    for (double grav : {1.0, 0.0}) {
        ZMObjectBase* e = Stepping(OnPlatform(64));
        SetInstanceValue(e, "grav", grav);
        SetInstanceValue(e, "walkAnim", 1);
        double minX = 1e9, maxX = -1e9;
        bool turned = false;
        for (int frame = 0; frame < 240; ++frame) {
            Run(1);
            // Stops reading positions as soon as the walker has left the room and been removed.
            if (!Exists(Id(e))) break;
            minX = std::min(minX, Get(e, "x"));
            maxX = std::max(maxX, Get(e, "x"));
            turned = turned || Number(e, "dir") == -1;
        }
        if (grav > 0) {
            EXPECT_TRUE(turned);
            EXPECT_LE(maxX, 128);  // turned before its box left the platform
            EXPECT_LE(Get(e, "y"), 100);  // still on the platform
        } else {
            EXPECT_GT(maxX, 140);  // walked off the platform's end
        }
        Kill(kStepper);
    }
}

TEST_F(EnemyWalkerTest, TheReducedWalkerDropsRequestsDuringItsCooldown) {
    ZMObjectBase* e = OnPlatform(120);
    SetInstanceValue(e, "change_cd", 10);
    SetInstanceValue(e, "kitype", 17);
    Call(e, "scr_enemy_move_player");
    // A running cooldown loses two in one call, 10 to 8, and the turn asked for by the ledge is
    // forgotten: change_dir stays 0, where the patrol walker would keep it pending.
    EXPECT_EQ(Number(e, "change_cd"), 8);
    EXPECT_EQ(Number(e, "change_dir"), 0);
    EXPECT_EQ(Number(e, "dir"), 1);
    EXPECT_EQ(Get(e, "image_speed"), 0);
    SetInstanceValue(e, "change_cd", 0);
    Call(e, "scr_enemy_move_player");
    EXPECT_EQ(Number(e, "dir"), -1);
    EXPECT_EQ(Number(e, "change_cd"), 29);
}

TEST_F(EnemyWalkerTest, TheBouncerOfKindFiveTurnsAtSolidsAboveOrBelowTwoStepsOn) {
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100);
    SetInstanceValue(e, "dir", 1);
    Set(e, "hspeed", 1);
    // The box spans 100 to 116 both ways. Two steps at speed 1 and one pixel down give 102 to 118
    // and 101 to 117, which overlaps the block's corner at (117, 115).
    Make(obj::obj_184, 117, 115);  // touches the box moved 2 right and 1 down
    SetInstanceValue(e, "change_cd", 5);
    for (int call = 1; call <= 5; ++call) {
        Call(e, "scr_enemy_move_topong");
        EXPECT_EQ(Number(e, "dir"), 1) << call;
        // Unlike the patrol walker, this one keeps its speed during the cooldown. Five calls use
        // up the 5, and the sixth turns it and stops it.
        EXPECT_EQ(Get(e, "hspeed"), 1);
    }
    Call(e, "scr_enemy_move_topong");
    EXPECT_EQ(Number(e, "dir"), -1);
    EXPECT_EQ(Get(e, "hspeed"), 0);
    EXPECT_EQ(Number(e, "change_cd"), 29);
}

TEST_F(EnemyWalkerTest, SkewerStopsAtLedgesAndTurnsOnlyTowardsAPlayerBehind) {
    struct Case {
        const char* name;
        double x, aggro, hit, playerx, dirAfter;
        bool held;
    };
    // The ledge comes first: the walker stops there and does not turn even with the player 60 px
    // behind. On open ground aggression needs more than 4 px, while the hit window follows the
    // player's side.
    const Case cases[] = {
        {"ledge with aggro and the player behind", 120, 1, 0, 60, 1, true},
        {"open ground, aggro, player 5 px behind", 80, 1, 0, 75, -1, false},
        {"open ground, aggro, player 4 px behind", 80, 1, 0, 76, 1, false},
        {"hit window, player ahead", 80, 0, 0.3, 120, 1, false},
        {"hit window, player behind", 80, 0, 0.3, 60, -1, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* e = OnPlatform(c.x, obj::objEnemySpear);
        SetInstanceValue(e, "aggro", c.aggro);
        SetInstanceValue(e, "hit", c.hit);
        Set(e, "hspeed", 0.5);
        PlayerPoint(c.playerx, 90);
        Call(e, "scr_enemy_move_pog");
        EXPECT_EQ(Number(e, "dir"), c.dirAfter) << c.name;
        // The call that starts a turn leaves the speed alone; the stop comes with the next call,
        // which is why that is checked separately below.
        EXPECT_EQ(Get(e, "hspeed"), c.held ? 0 : 0.5) << c.name;
        if (c.dirAfter < 0) {
            EXPECT_EQ(Number(e, "sprite"), Number(e, "spriteTurnAnim")) << c.name;
            EXPECT_EQ(Get(e, "sprite_index"), Number(e, "spriteTurnAnim")) << c.name;
            EXPECT_EQ(Number(e, "spriteTurn"), Number(e, "spriteTurnSet")) << c.name;
            // Standing while the turn plays.
            Set(e, "hspeed", 0.5);
            Call(e, "scr_enemy_move_pog");
            EXPECT_EQ(Get(e, "hspeed"), 0) << c.name;
        }
        Kill(obj::objEnemySpear);
    }
}

TEST_F(EnemyWalkerTest, BurnerTurnsAtLedgesAndWallsPlaysItsTurnAndPausesNinetyCalls) {
    SetGlobal("player_exists", 0);
    ZMObjectBase* ledge = OnPlatform(124, obj::objEnemyFace);
    // The turn must have a length, or the checks on the turn sprite would say nothing.
    ASSERT_GT(Number(ledge, "spriteTurnSet"), 0);
    Call(ledge, "scrEnemyMoveFace");
    EXPECT_EQ(Number(ledge, "dir"), -1);
    EXPECT_EQ(Get(ledge, "sprite_index"), Number(ledge, "spriteTurnAnim"));
    Kill(obj::objEnemyFace);
    // A wall turns it even without gravity.
    ZMObjectBase* e = OnPlatform(70, obj::objEnemyFace);
    SetInstanceValue(e, "grav", 0);
    // The wall starts at 82, inside the box from 70 to 86, and with gravity off the ledge rule
    // cannot be what turns the walker.
    Make(obj::obj_184, 82, 84);
    Call(e, "scrEnemyMoveFace");
    EXPECT_EQ(Number(e, "dir"), -1);
    // Frames run the real step and the turn sprite's animation end.
    int frames = 0;
    // spriteTurn returns to 0 when the turn animation ends, which needs real frames; the limit of
    // 300 keeps a missing end from hanging the test.
    while (Number(e, "spriteTurn") != 0 && frames < 300) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Number(e, "spriteTurn"), 0);
    EXPECT_EQ(Get(e, "sprite_index"), spr::spr_1131);
    // The step of the frame in which the turn ended already counted once.
    EXPECT_EQ(Number(e, "change_cd"), 89);
    int paused = 0;
    while (Number(e, "change_cd") > 0 && paused < 200) {
        // The flame flag is raised before each call to prove that the pause clears it each time,
        // not just once at the start.
        SetInstanceValue(e, "wildfire", 1);
        Call(e, "scr_enemy_move");
        ++paused;
        // Held: each call stops it before the pacing adds its first 0.015.
        if (Number(e, "change_cd") > 0) {
            // Skipped on the last call, when the cooldown reaches 0 and the hold no longer has to
            // apply.
            EXPECT_EQ(Number(e, "wildfire"), 0);
            EXPECT_NEAR(Get(e, "hspeed"), -0.015, 1e-5);
        }
    }
    EXPECT_EQ(paused, 89);
    EXPECT_EQ(Get(e, "image_xscale"), -1);
}

TEST_F(EnemyWalkerTest, TheCloneStrikesUpCloseThenWaits) {
    ZMObjectBase* e = OnPlatform(80, obj::objEnemyClone);
    Spy({"scr_sfx"});
    // The player stays here through all the strikes below, so the wait alone decides when the next
    // one comes.
    PlayerPoint(90, 100);  // the point 12 above the player is inside 16 px
    Call(e, "scrEnemyMoveClone");
    EXPECT_EQ(Number(e, "sprite"), spr::spr_1445);
    EXPECT_EQ(Get(e, "sprite_index"), spr::spr_1445);
    EXPECT_EQ(Number(e, "customWait"), 180);
    EXPECT_EQ(CountSound(*m_spy, 88), 1);
    Set(e, "hspeed", 1);
    Call(e, "scrEnemyMoveClone");
    // The contact damage belongs to the strike pose, so it appears on the call after the strike
    // begins and is gone again once another sprite is shown.
    EXPECT_EQ(Number(e, "collisionDmg"), 1);
    EXPECT_EQ(Get(e, "hspeed"), 0);
    // The pose ends at its animation end; the clone then walks past the player.
    SetInstanceValue(e, "sprite", spr::spr_898);
    // The second call left the wait at 179, so 178 more bring it to 1. The call after that reaches
    // 0 and strikes again.
    for (int call = 0; call < 178; ++call) Call(e, "scrEnemyMoveClone");
    EXPECT_EQ(Number(e, "customWait"), 1);
    EXPECT_EQ(Number(e, "collisionDmg"), 0);
    EXPECT_NE(Number(e, "sprite"), spr::spr_1445);
    Call(e, "scrEnemyMoveClone");
    EXPECT_EQ(Number(e, "sprite"), spr::spr_1445);  // 180 steps after the last strike
    // Off the ground it shows its jump sprite; far from the player it never strikes.
    SetInstanceValue(e, "sprite", spr::spr_898);
    // With the wait cleared, only the distance can prevent a strike: at y 40 the box ends at 56,
    // well above the point at 88.
    SetInstanceValue(e, "customWait", 0);
    Set(e, "y", 40);
    Call(e, "scrEnemyMoveClone");
    EXPECT_EQ(Number(e, "sprite"), spr::spr_1105);
}

TEST_F(EnemyWalkerTest, TheCloneHopsAtItsMarkersJumpsHighAndRisesOutOfTheGround) {
    struct Case {
        int32_t marker;
        double hspeed, dir, vspeed, hspeedAfter;
        int sound81;
    };
    // The side markers act only on a clone moving their way: -1 becomes -3 with a hop of -4, while
    // +1 passes the left marker unchanged. The other two give a rise of -8, keep the horizontal
    // speed and play sound 81.
    const Case cases[] = {
        {obj::o_anker_left, -1, -1, -4, -3, 0},   {obj::o_anker_left, 1, 1, 0, 1, 0},
        {obj::o_anker_right, 1, 1, -4, 3, 0},     {obj::o_anker_right, -1, -1, 0, -1, 0},
        {obj::obj_261, 0, 1, -8, 0, 1},           {obj::o_stage_jumpmove, -1, -1, -8, -1, 1},
    };
    PlayerPoint(-500, -500);
    for (const Case& c : cases) {
        ZMObjectBase* e = OnPlatform(80, obj::objEnemyClone);
        // A running wait and a distant player keep the strike out, and the cooldown keeps a turn
        // from changing the speed under test.
        SetInstanceValue(e, "customWait", 100);
        SetInstanceValue(e, "dir", c.dir);
        SetInstanceValue(e, "change_cd", 5);
        Set(e, "hspeed", c.hspeed);
        Set(e, "vspeed", 0);
        // The marker is shifted two pixels in the walking direction, so it overlaps the clone and
        // lies slightly ahead of it.
        Make(c.marker, 80 + 2 * c.dir, 85);
        Spy({"scr_sfx"});
        Call(e, "scrEnemyMoveClone");
        EXPECT_EQ(Get(e, "vspeed"), c.vspeed) << c.marker << " " << c.hspeed;
        EXPECT_EQ(Get(e, "hspeed"), c.hspeedAfter) << c.marker << " " << c.hspeed;
        EXPECT_EQ(CountSound(*m_spy, 81), c.sound81);
        // The spy is dropped before the next case installs its own, so sounds are counted per
        // case.
        m_spy.reset();
        Kill(c.marker);
        Kill(obj::objEnemyClone);
    }
    // Sunk into the ground: it rises a pixel per call and does not walk.
    ZMObjectBase* e = OnPlatform(80, obj::objEnemyClone);
    // Standing height is 84, so at 96 the clone is 12 px deep in the platform. Three calls bring
    // it to 93, still sunk, and the walking rule must not have been called by then.
    Set(e, "y", 96);
    Spy({"scr_enemy_move_pong"});
    for (int call = 1; call <= 3; ++call) {
        Call(e, "scrEnemyMoveClone");
        EXPECT_EQ(Get(e, "y"), 96 - call);
    }
    EXPECT_EQ(m_spy->Count("scr_enemy_move_pong"), 0u);
}

}  // namespace
