// Flyers, swimmers, the water mine and the bird hover.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

// Runs the enemy movement scripts one call at a time on enemies placed by hand and checks the
// speeds, facing and counters they leave behind. A test places an enemy, sets the player's
// position with PlayerPoint, runs the script through Call and reads the instance back, so no frame
// has to pass. The scripts keep their state in instance variables such as thsp, tvsp, twoStep and
// canSplash, and the tests write these to start from a known point. Enemies share one room, so the
// table-driven loops kill theirs before the next case.
class EnemyFlyerTest : public EnemyPatternTest {
protected:
    // A flyer awake (aggressive) at (x, y) with no random offset and no speed.
    static ZMObjectBase* Flyer(int32_t object, double x, double y, double kind = 4) {
        ZMObjectBase* e = Placed(object, x, y, kind);
        SetInstanceValue(e, "aggro", 1);
        SetInstanceValue(e, "rax", 0);
        SetInstanceValue(e, "ray", 0);
        SetInstanceValue(e, "thsp", 0);
        SetInstanceValue(e, "tvsp", 0);
        // With twoStep at 0 the next call of scr_enemy_move_fly updates the steering and the call
        // after it does not. Tests that need an update on each call write 0 again first.
        SetInstanceValue(e, "twoStep", 0);
        return e;
    }
    // An instance of an object without events of its own set up as an enemy.
    static ZMObjectBase* SetUp(int32_t object, double x, double y, double kind) {
        ZMObjectBase* e = Make(object, x, y);
        Call(e, "scr_enemy_init");
        // Kind and gravity are written after the init script, so its own values cannot replace
        // them.
        SetInstanceValue(e, "kitype", kind);
        SetInstanceValue(e, "grav", 0);
        return e;
    }
    // Water blocks covering x0..x1, y0..y1.
    static void Water(double x0, double x1, double y0, double y1) {
        // The end bounds are exclusive: 64 to 176 gives seven 16 px blocks a side, the last
        // starting at 160 and ending at 176.
        for (double y = y0; y < y1; y += 16)
            for (double x = x0; x < x1; x += 16) Make(obj::o_water, x, y);
    }
};

TEST_F(EnemyFlyerTest, AFlyerSleepsUntilWokenAndOutsideTheRoomForGood) {
    struct Case {
        const char* name;
        double kind, aggro, hurt, oov, playerDy;
        bool awake;
    };
    // Waking takes aggro, lost hp or, for kind 25, a player far enough below: 40 px wakes it and
    // 32 px does not. The oov row sets both aggro and hurt, to show that being out of the room
    // overrides them together.
    const Case cases[] = {
        {"asleep", 4, 0, 0, 0, 40, false},
        {"aggressive", 4, 1, 0, 0, 0, true},
        {"hurt", 4, 0, 1, 0, 0, true},
        {"hurt but out of the room", 4, 1, 1, 1, 0, false},
        {"kind 25, player 40 px below", 25, 0, 0, 0, 40, true},
        {"kind 25, player 32 px below", 25, 0, 0, 0, 32, false},
        {"kind 4, player 40 px below", 4, 0, 0, 0, 40, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* e = Flyer(obj::objEnemyDummy, 100, 100, c.kind);
        SetInstanceValue(e, "aggro", c.aggro);
        SetInstanceValue(e, "oov", c.oov);
        if (c.hurt > 0) SetInstanceValue(e, "hp", Number(e, "hpmax") - 1);
        // The starting 0.7 matches neither outcome: an awake flyer's speed becomes its first
        // steering step of 0.1, a sleeping one's becomes 0. A script that left hspeed alone would
        // fail every row.
        Set(e, "hspeed", 0.7);
        PlayerPoint(200, 100 + c.playerDy);
        Call(e, "scr_enemy_move_fly");
        if (c.awake)
            EXPECT_NEAR(Get(e, "hspeed"), 0.1, 1e-5) << c.name;
        else
            EXPECT_EQ(Get(e, "hspeed"), 0) << c.name;
        Kill(obj::objEnemyDummy);
    }
}

TEST_F(EnemyFlyerTest, SpeedBuildsOnEverySecondCallToOnePixelPerAxis) {
    ZMObjectBase* e = Flyer(obj::objEnemyDummy, 100, 100);
    PlayerPoint(400, 400);
    std::vector<double> speeds;
    // Odd calls update, so speeds[2k] holds the result of update k + 1. speeds[16] is call 17, the
    // ninth update, at about 0.9; speeds[18] is call 19, the tenth, which reaches 1. The remaining
    // calls check that the speed stays capped.
    for (int call = 1; call <= 24; ++call) {
        Call(e, "scr_enemy_move_fly");
        speeds.push_back(Get(e, "hspeed"));
        EXPECT_LE(Get(e, "hspeed"), 1 + 1e-5);
        EXPECT_LE(Get(e, "vspeed"), 1 + 1e-5);
    }
    EXPECT_NEAR(speeds[0], 0.1, 1e-5);
    EXPECT_NEAR(speeds[1], 0.1, 1e-5);  // no update between
    EXPECT_NEAR(speeds[2], 0.2, 1e-5);
    EXPECT_LT(speeds[16], 1 - 1e-3);
    EXPECT_NEAR(speeds[18], 1, 1e-5);  // the tenth update
    EXPECT_NEAR(Number(e, "thsp"), 1, 1e-5);
    // Asleep it stops but keeps its steering speeds.
    SetInstanceValue(e, "aggro", 0);
    // Two calls cover both halves of the two-call cycle, so the result does not depend on which
    // half comes first.
    Call(e, "scr_enemy_move_fly");
    Call(e, "scr_enemy_move_fly");
    EXPECT_EQ(Get(e, "hspeed"), 0);
    EXPECT_NEAR(Number(e, "thsp"), 1, 1e-5);
}

TEST_F(EnemyFlyerTest, TargetHeightAndFacingToleranceComeFromTheObject) {
    struct Case {
        int32_t object;
        const char* script;
        double offset, tolerance;
    };
    // The offset is added to the player's y. The prime appears twice because its height also
    // depends on the script: 32 px above the player with one and 16 px with the other.
    const Case cases[] = {
        {obj::objEnemyDummy, "scr_enemy_move_fly", -16, 8},
        {obj::o_enemy_prime, "scr_enemy_move_fly", -32, 8},
        {obj::o_enemy_lasball, "scr_enemy_move_fly", -64, 4},
        {obj::o_enemy_prime, "scr_enemy_move_flynew", -16, 8},
    };
    PlayerPoint(200, 300);
    for (const Case& c : cases) {
        const double target = 300 + c.offset;
        struct Probe {
            // For the dummy the target is 300 - 16 = 284, so the probes sit at y 275, 277 and 293.
            // With y growing downwards they give 0.1, 0 and -0.1.
            double y, tvsp;
        };
        // The band is half the 16 px box: 9 px above the target steers down,
        // 7 px above does not.
        for (const Probe& p : {Probe{target - 9, 0.1}, Probe{target - 7, 0}, Probe{target + 9, -0.1}}) {
            ZMObjectBase* e = Flyer(c.object, 150, p.y);
            Call(e, c.script);
            EXPECT_NEAR(Number(e, "tvsp"), p.tvsp, 1e-5) << c.object << " " << c.script << " " << p.y;
            Kill(c.object);
        }
        // The enemy stands left of the player but faces left. With a tolerance of 8, 8.5 px away
        // turns it to 1 and 7.5 px away leaves it at -1.
        for (double dx : {c.tolerance + 0.5, c.tolerance - 0.5}) {
            ZMObjectBase* e = Flyer(c.object, 200 - dx, 250);
            Set(e, "image_xscale", -1);
            Call(e, c.script);
            EXPECT_EQ(Get(e, "image_xscale"), dx > c.tolerance ? 1 : -1) << c.object << " " << dx;
            Kill(c.object);
        }
    }
}

TEST_F(EnemyFlyerTest, InsideTheDeadBandAFlyerFacingLeftBrakesAndOneFacingRightCoasts) {
    PlayerPoint(204, 300);
    for (double facing : {1.0, -1.0}) {
        // Both starts are 7 px from the player at 204, inside the 8 px tolerance, and at the
        // target height of 300 - 16 = 284. The facing therefore stays as set, and only thsp tells
        // the two apart.
        ZMObjectBase* e = Flyer(obj::objEnemyDummy, facing > 0 ? 197 : 211, 284);
        Set(e, "image_xscale", facing);
        SetInstanceValue(e, "thsp", 1);
        Call(e, "scr_enemy_move_fly");
        EXPECT_EQ(Get(e, "image_xscale"), facing);
        EXPECT_NEAR(Number(e, "thsp"), facing > 0 ? 1 : 0.9, 1e-5) << facing;
        Kill(obj::objEnemyDummy);
    }
    // On the target point it picks a new offset and rises a pixel.
    ZMObjectBase* e = Flyer(obj::objEnemyDummy, 204, 284);
    Call(e, "scr_enemy_move_fly");
    EXPECT_EQ(Get(e, "y"), 283);
    // The debug marker is drawn only with the debug flag.
    Spy({"draw_sprite"});
    SetGlobal("zdebug", 1);
    // The call before this one used up the update, so twoStep goes back to 0.
    SetInstanceValue(e, "twoStep", 0);
    Call(e, "scr_enemy_move_fly");
    EXPECT_EQ(m_spy->Count("draw_sprite"), 1u);
    EXPECT_EQ(m_spy->Calls("draw_sprite").at(0).at(0).real(), spr::spr_340);
}

TEST_F(EnemyFlyerTest, TheWaterFlyerSinksOutOfWaterAndSplashesAfterThreeUpdates) {
    Water(64, 176, 64, 176);
    PlayerPoint(120, 140);
    // Two updates outside are one short of a splash and three are just enough.
    for (int outside : {2, 3}) {
        ZMObjectBase* e = SetUp(obj::o_enemy_fish, 100, 40, 4);
        SetInstanceValue(e, "aggro", 1);
        for (int update = 0; update < outside; ++update) {
            SetInstanceValue(e, "twoStep", 0);
            Call(e, "scr_enemy_move_fly");
            EXPECT_EQ(Get(e, "vspeed"), 1);
            // The flyer is put back after each update, so the next one also starts above the
            // water, whose top is at 64.
            Set(e, "x", 100);
            Set(e, "y", 40);
        }
        EXPECT_EQ(Number(e, "canSplash"), outside);
        Set(e, "y", 100);
        Set(e, "vspeed", 0);
        Set(e, "hspeed", 0);
        SetInstanceValue(e, "twoStep", 0);
        // Splashes from an earlier pass may still be alive, so only the difference counts.
        const int before = Live(obj::o_fx_splash);
        Call(e, "scr_enemy_move_fly");
        EXPECT_EQ(Live(obj::o_fx_splash) - before, outside >= 3 ? 1 : 0) << outside;
        // Re-entry clears the counter even when it was too low for a splash, so separate short
        // hops do not add up.
        EXPECT_EQ(Number(e, "canSplash"), 0);
        Kill(obj::o_enemy_fish);
    }
}

TEST_F(EnemyFlyerTest, TheSwimmerMovesOnlyIntoWaterAndSplashesAfterThreeSurfaceSteps) {
    Water(64, 176, 64, 176);
    // Provoked by the player's side distance alone.
    ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100, 46);
    // The player is 50 px to the side but 500 px below, so height plays no part in the
    // provocation.
    PlayerPoint(150, 600);
    SetInstanceValue(e, "thsp", 0.5);
    Call(e, "scr_enemy_move_swim");
    EXPECT_GT(Get(e, "hspeed"), 0.5);
    // Out of the room it stays still even when hurt.
    SetInstanceValue(e, "oov", 1);
    SetInstanceValue(e, "hp", Number(e, "hpmax") - 1);
    Call(e, "scr_enemy_move_swim");
    EXPECT_EQ(Get(e, "hspeed"), 0);
    SetInstanceValue(e, "oov", 0);
    // Water on neither side: no sideways motion; on both: the steering speed.
    Set(e, "hspeed", 0);
    Set(e, "vspeed", 0);
    Set(e, "x", 300);
    Set(e, "y", 100);
    // A steering speed of 0.7 shows that the zero hspeed at x 300, well right of the water's edge
    // at 176, comes from the missing water and not from a lack of steering.
    SetInstanceValue(e, "thsp", 0.7);
    PlayerPoint(300, 400);
    Call(e, "scr_enemy_move_swim");
    EXPECT_EQ(Get(e, "hspeed"), 0);
    Set(e, "x", 100);
    Call(e, "scr_enemy_move_swim");
    EXPECT_NEAR(Get(e, "hspeed"), 0.8, 1e-5);  // steered on by 0.1 towards the player
    EXPECT_NEAR(Number(e, "thsp"), 0.8, 1e-5);
    // At the surface it is pushed down; back under water after three
    // surface steps it splashes once.
    Set(e, "hspeed", 0);
    // Earlier calls out of the water may have raised the counter; from 0, the three steps below
    // are the whole count.
    SetInstanceValue(e, "canSplash", 0);
    for (int step = 0; step < 3; ++step) {
        Set(e, "y", 56);
        Set(e, "vspeed", 0);
        Call(e, "scr_enemy_move_swim");
        EXPECT_EQ(Get(e, "vspeed"), 1);
    }
    Set(e, "y", 100);
    Set(e, "vspeed", 0);
    const int before = Live(obj::o_fx_splash);
    Call(e, "scr_enemy_move_swim");
    EXPECT_EQ(Live(obj::o_fx_splash) - before, 1);
    EXPECT_EQ(Number(e, "canSplash"), 0);
}

TEST_F(EnemyFlyerTest, TheWaterMineHomesFasterNearerAndWaitsAfterSurfacing) {
    Water(32, 320, 32, 176);
    ZMObjectBase* mine = Placed(obj::o_enemy_watermine, 100, 100, 39);
    SetInstanceValue(mine, "attack_range", 200);
    // A wait left in fireCountAll would hold back the homing calls counted below.
    SetInstanceValue(mine, "fireCountAll", 0);
    Spy({"scrMove"});
    struct Case {
        double gap, speed;
    };
    // Gaps of 64 and 63 px pin the edge of the first speed-up; the others sample bands 8 px
    // further in. The gap runs from the mine's right side, not from its x.
    const Case cases[] = {{64, 0.12}, {63, 0.16}, {55, 0.2}, {47, 0.24}, {39, 0.32}, {31, 0.52}};
    const double right = Get(mine, "bbox_right");
    for (const Case& c : cases) {
        m_spy->Clear();
        PlayerPoint(right + c.gap, 108);
        Call(mine, "scr_enemy_move_watermine");
        ASSERT_EQ(m_spy->Count("scrMove"), 1u) << c.gap;
        EXPECT_NEAR(m_spy->Calls("scrMove").at(0).at(2).real(), c.speed, 1e-5) << c.gap;
    }
    // Out of the water it drifts right and waits 60 steps after re-entering.
    Set(mine, "y", 0);
    Call(mine, "scr_enemy_move_watermine");
    EXPECT_EQ(Get(mine, "hspeed"), 1);
    EXPECT_EQ(Number(mine, "fireCountAll"), 60);
    Set(mine, "y", 100);
    m_spy->Clear();
    // The 60 calls use up the wait without a single scrMove, and the 61st call homes again.
    for (int step = 0; step < 60; ++step) Call(mine, "scr_enemy_move_watermine");
    EXPECT_EQ(m_spy->Count("scrMove"), 0u);
    Call(mine, "scr_enemy_move_watermine");
    EXPECT_EQ(m_spy->Count("scrMove"), 1u);
}

TEST_F(EnemyFlyerTest, TheWaterMineBurstsOnceIntoEightShots) {
    ZMObjectBase* mine = Placed(obj::o_enemy_watermine, 100, 100, 39);
    PlayerPoint(-500, -500);
    SetInstanceValue(mine, "hp", Number(mine, "hpmax") * 0.19);
    Spy({"scr_sfx", "scr_create_depth"});
    Call(mine, "scr_enemy_move_watermine");
    // The second call shows that iDestroy bars a repeat: the counts below stay at eight shots, one
    // circle and one sound.
    Call(mine, "scr_enemy_move_watermine");
    EXPECT_EQ(Created(obj::obj_494), 8);
    EXPECT_EQ(Created(obj::o_attack_circle), 1);
    EXPECT_EQ(CountSound(*m_spy, 119), 1);
    EXPECT_EQ(Number(mine, "iDestroy"), 1);
    std::vector<std::pair<double, double>> speeds;
    const CObject* record = Object_GetByIndex(obj::obj_494);
    for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next)
        speeds.emplace_back(Get(node->instance, "hspeed"), Get(node->instance, "vspeed"));
    // The comparison is exact and in instance list order, so creating the diagonal shots after the
    // straight ones would fail it too.
    const std::vector<std::pair<double, double>> expected = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1},
                                                             {0, -1},  {0, 1},  {-1, 0}, {1, 0}};
    EXPECT_EQ(speeds, expected);
    // A solid ends it even with the player out of range.
    ZMObjectBase* other = Placed(obj::o_enemy_watermine, 200, 100, 39);
    // The solid's corner falls within the mine's 16 px box. This mine still has full hp, so the
    // drop to 0 comes from the contact.
    Make(obj::obj_184, 204, 104);
    Call(other, "scr_enemy_move_watermine");
    EXPECT_EQ(Number(other, "hp"), 0);
    EXPECT_EQ(Number(other, "iDestroy"), 1);
}

TEST_F(EnemyFlyerTest, TheBirdKeepsFortyEightPixelsAboveANearbyPlayer) {
    struct Case {
        const char* name;
        double playerx, playery, vspeedAfter;
        bool blockBelow;
    };
    // The bird is at y 100. A player at 148 puts the hover height at 148 - 48 = 100, so it stops;
    // at 200 the height is 152 and it sinks, at 60 it is 12 and it climbs. The first two rows
    // expect the starting 0.5 back, meaning the script left the speed alone.
    const Case cases[] = {
        {"far away", 400, 100, 0.5, false},       {"right under it", 108, 150, 0.5, false},
        {"below, beside it", 130, 200, 1, false}, {"below, ground under it", 130, 200, 0, true},
        {"above", 130, 60, -1, false},            {"at the hover height", 130, 148, 0, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* e = Placed(obj::objEnemyDummy, 100, 100);
        if (c.blockBelow) Make(obj::obj_184, 100, 117);
        Set(e, "vspeed", 0.5);
        PlayerPoint(c.playerx, c.playery);
        Call(e, "scr_enemy_move_bird");
        EXPECT_EQ(Get(e, "vspeed"), c.vspeedAfter) << c.name;
        Kill(obj::objEnemyDummy);
        if (c.blockBelow) {
            // Destroying by object takes every instance of it, which would include a floor built
            // from the same blocks, so the row is laid again for the next case.
            Kill(obj::obj_184);
            Row(0, 384, kFloor);
        }
    }
}

}  // namespace
