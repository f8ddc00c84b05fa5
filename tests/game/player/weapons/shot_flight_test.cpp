// Player shots on their own: set-up, flight, contact, pierce and end, the
// special kinds (homing, bouncing, grenade) and the melee shots. Each step is
// one call of the flight step, so the engine's motion does not move the shot
// unless a test runs frames.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player/weapons/weapon_fixture.h"

namespace {

// Makes single shots and follows them to their end, checking in which step something happens and
// not just that it does. SetUp equips weapon 61; tests of other kinds arm theirs before making the
// shot, because a shot takes its looks and pierce when it is made. From then on the state is in
// the instance: penet holds the pierce left, and iSetMovement tells that the start motion has been
// applied. Fly advances one shot alone, while Run plays whole frames, which a test needs for
// drawing, for the Steps of other instances and for removing what it destroyed.
class ShotTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        if (HasFatalFailure()) return;
        Arm(61);  // a blaster: the shots are projectiles
    }
    // Steps of the flight step until the shot ends (at most `limit`).
    static int StepsToEnd(ZMObjectBase* shot, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            Fly(shot);
            if (!Alive(shot)) return i;
        }
        // -1 equals no step count, so a shot that outlives the limit fails the comparison instead
        // of looping on.
        return -1;
    }
};

TEST_F(ShotTest, NothingInTheWayEndsOnTheTwoHundredFortyFirstStep) {
    ZMObjectBase* shot = Shot(obj::o_bullet, 100, 60);
    EXPECT_EQ(Number(shot, "bulletTimer"), 240);
    // Fly does not move the shot, so it stays in view and the timer alone decides: 240 steps run
    // it down and the next one ends the shot.
    EXPECT_EQ(StepsToEnd(shot), 241);
}

TEST_F(ShotTest, FadesInOverFiveSteps) {
    ZMObjectBase* shot = Shot(obj::o_bullet, 100, 60);
    EXPECT_EQ(Get(shot, "image_alpha"), 0);
    for (int i = 0; i < 4; ++i) Fly(shot);
    EXPECT_LT(Get(shot, "image_alpha"), 1 - 1e-6);
    Fly(shot);
    EXPECT_NEAR(Get(shot, "image_alpha"), 1, 1e-9);
}

TEST_F(ShotTest, TheViewMarginIsFortyPixels) {
    // The shot stays at 384 and its next place is judged: 384 + 40 = 424 is still allowed, 424.5
    // is not.
    for (double hspeed : {40.0, 40.5}) {
        ZMObjectBase* shot = Shot(obj::o_bullet, 384, 60);
        Set(shot, "hspeed", hspeed);
        // Marks the start motion as done; otherwise the flight step would replace the hspeed set
        // above with the shot's own start values.
        SetInstanceValue(shot, "iSetMovement", 1);
        Fly(shot);
        EXPECT_EQ(Alive(shot), hspeed == 40) << hspeed;
    }
    // Beyond the margin a shot touching an enemy ends without its hit effect.
    const int ends = Live(obj::obj_737);
    Target(376, 52);
    ZMObjectBase* shot = Shot(obj::o_bullet, 384, 60);
    SetInstanceValue(shot, "penet", 0);
    Set(shot, "hspeed", 40.5);
    SetInstanceValue(shot, "iSetMovement", 1);
    Fly(shot);
    EXPECT_FALSE(Alive(shot));
    EXPECT_EQ(Live(obj::o_fx_bulletend), 0);
    EXPECT_EQ(Live(obj::obj_737), ends + 1) << "the end effect still shows";
}

TEST_F(ShotTest, APiercingShotRestsOnItsTargetOneStepPerPoint) {
    ZMObjectBase* enemy = Target(200, 100);
    ZMObjectBase* shot = Shot(obj::o_bullet, 204, 104);
    SetInstanceValue(shot, "penet", 3);
    Set(shot, "speed", 10);
    // The first contact keeps the speed of 10 in iSpeedo, stops the shot and takes one point, 3 to
    // 2; the second step takes the next, and the third spends the last and ends it.
    Fly(shot);
    EXPECT_EQ(Get(shot, "speed"), 0);
    EXPECT_EQ(Number(shot, "iSpeedo"), 10);
    EXPECT_EQ(Number(shot, "penet"), 2);
    Fly(shot);
    ASSERT_TRUE(Alive(shot));
    Fly(shot);
    // The last point is spent resting: the shot stalls and ends with its end effect only.
    EXPECT_FALSE(Alive(shot));
    EXPECT_EQ(Live(obj::o_fx_bulletend), 0);
    EXPECT_EQ(Live(obj::obj_737), 1);
    // Touching with nothing left to pierce ends it with the weapon's hit effect and particles.
    ZMObjectBase* spent = Shot(obj::o_bullet, 204, 104);
    SetInstanceValue(spent, "penet", 0);
    Set(spent, "speed", 10);
    Fly(spent);
    EXPECT_FALSE(Alive(spent));
    EXPECT_EQ(Live(obj::o_fx_bulletend), 1);
    EXPECT_EQ(Live(obj::o_fx_parts), 1);
    (void)enemy;
}

TEST_F(ShotTest, AShotWhoseTargetVanishesFliesOnWithItsPierceLeft) {
    ZMObjectBase* enemy = Target(200, 100);
    ZMObjectBase* shot = Shot(obj::o_bullet, 204, 104);
    SetInstanceValue(shot, "penet", 3);
    Set(shot, "speed", 10);
    Fly(shot);
    CallBuiltin("instance_destroy", {Id(enemy)});
    Run(1);  // the removal happens at the end of the frame
    ASSERT_TRUE(Alive(shot));
    Fly(shot);
    EXPECT_TRUE(Alive(shot));
    // The point spent on contact stays spent, 3 to 2, while the stopped shot has its speed of 10
    // back.
    EXPECT_EQ(Number(shot, "penet"), 2);
    EXPECT_EQ(Number(shot, "iSetMovement"), 1);
    EXPECT_NEAR(Get(shot, "speed"), 10, 1e-9);
}

TEST_F(ShotTest, APenetOfOneEndsInTheStepOfContact) {
    Target(200, 100);
    ZMObjectBase* shot = Shot(obj::o_bullet, 204, 104);
    SetInstanceValue(shot, "penet", 1);
    Fly(shot);
    EXPECT_FALSE(Alive(shot));
}

TEST_F(ShotTest, PiercingBlockersEndTheShotOnATestStep) {
    struct Case {
        int32_t object;
        double dx;  // where the blocker stands relative to the shot
        const char* what;
    };
    const Case cases[] = {{obj::obj_190, 0, "object 190 at the shot"},
                          {obj::obj_194, 6, "object 194 one step ahead"},
                          {obj::obj_189, 0, "object 189 at the shot"}};
    for (const Case& c : cases) {
        ZMObjectBase* shot = Shot(obj::o_bullet, 100, 60);
        // Placed 4 px left of and above the shot's point: 96 for a dx of 0, and 102 for 6, which
        // lies within the 8 px the shot would move next.
        ZMObjectBase* blocker = Make(c.object, 100 + c.dx - 4, 56);
        // Enough points that two steps of piercing cannot use them up, so a shot that ends here
        // was ended by the blocker.
        SetInstanceValue(shot, "penet", 5);
        Set(shot, "hspeed", 8);
        SetInstanceValue(shot, "iSetMovement", 1);
        Fly(shot);  // the first step runs no periodic test
        EXPECT_TRUE(Alive(shot)) << c.what;
        Fly(shot);
        if (c.object == obj::obj_189) {
            EXPECT_TRUE(Alive(shot)) << c.what << ": it only stops the shot, which pierces it";
        } else {
            EXPECT_FALSE(Alive(shot)) << c.what;
        }
        if (Alive(shot)) CallBuiltin("instance_destroy", {Id(shot)});
        CallBuiltin("instance_destroy", {Id(blocker)});
        Run(1);
    }
}

TEST_F(ShotTest, WaterHalvesTheStartMotion) {
    Make(obj::o_water, 92, 52);
    ZMObjectBase* wet = Shot(obj::o_bullet, 100, 60);
    SetInstanceValue(wet, "iHspeed", 10);
    SetInstanceValue(wet, "iVspeed", -2);
    // The first flight step turns iHspeed and iVspeed into the real motion, halved in water: 10
    // and -2 become 5 and -1.
    Fly(wet);
    EXPECT_NEAR(Get(wet, "hspeed"), 5, 1e-9);
    EXPECT_NEAR(Get(wet, "vspeed"), -1, 1e-9);
    ZMObjectBase* dry = Shot(obj::o_bullet, 300, 60);
    SetInstanceValue(dry, "iHspeed", 10);
    Fly(dry);
    EXPECT_NEAR(Get(dry, "hspeed"), 10, 1e-9);
    EXPECT_EQ(Number(dry, "iSetMovement"), 1);
}

TEST_F(ShotTest, DamageNumbersFollowTheOptionAndTheCurrentFireMode) {
    Spy({"scr_fx_dmgnum"});
    Equip(2, 62, 3);
    SetGlobal("firemode", 2);
    struct Case {
        int32_t object;
        double option;
        double shown;  // 0: no number
    };
    // Options 1 and 3 show a number, 0 and 2 do not. The charged shot shows 166 where the plain
    // one shows 22 for the same penetrationInit of 2.
    const Case cases[] = {{obj::o_bullet, 1, 22}, {obj::o_bullet, 3, 22}, {obj::o_bullet, 2, 0},
                          {obj::o_bullet, 0, 0},  {obj::o_bullet_charge, 1, 166}};
    for (const Case& c : cases) {
        m_spy->Clear();
        SetGlobal("fx_numbers", c.option);
        ZMObjectBase* enemy = Target(200, 100);
        ZMObjectBase* shot = Shot(c.object, 204, 104);
        // Fixed by hand because a critical roll raises this value when the shot is made, which
        // could change the number shown from run to run.
        SetInstanceValue(shot, "penetrationInit", 2);
        SetInstanceValue(shot, "penet", 0);
        Fly(shot);
        ASSERT_FALSE(Alive(shot));
        if (c.shown == 0) {
            EXPECT_EQ(m_spy->Count("scr_fx_dmgnum"), 0u) << c.option;
        } else {
            ASSERT_EQ(m_spy->Count("scr_fx_dmgnum"), 1u) << c.option;
            EXPECT_EQ(m_spy->Calls("scr_fx_dmgnum")[0].at(2).real(), c.shown);
        }
        CallBuiltin("instance_destroy", {Id(enemy)});
        Run(1);
    }
    // The rarity comes from the fire mode selected when the shot ends, not the one that fired it.
    m_spy->Clear();
    SetGlobal("fx_numbers", 1);
    Equip(1, 61, 0);
    Target(200, 100);
    ZMObjectBase* shot = Shot(obj::o_bullet, 204, 104);
    SetInstanceValue(shot, "penetrationInit", 2);
    SetInstanceValue(shot, "penet", 0);
    // Switched after the shot was made. Slot 1 has rarity 0, so the same penetrationInit of 2 now
    // shows 16 instead of 22.
    SetGlobal("firemode", 1);
    Fly(shot);
    ASSERT_EQ(m_spy->Count("scr_fx_dmgnum"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_fx_dmgnum")[0].at(2).real(), 16);
}

TEST_F(ShotTest, NothingExpiresDuringTheTimeLapse) {
    ZMObjectBase* shot = Shot(obj::o_bullet, 100, 60);
    SetGlobal("timelapse", 5);
    // More steps than the 241 of a normal life. When the lapse is over the shot lasts two more
    // steps and ends on the third, so it neither ends at once nor gets a new full life.
    for (int i = 0; i < 300; ++i) Fly(shot);
    ASSERT_TRUE(Alive(shot));
    SetGlobal("timelapse", 0);
    Fly(shot);
    Fly(shot);
    EXPECT_TRUE(Alive(shot));
    Fly(shot);
    EXPECT_FALSE(Alive(shot));
}

TEST_F(ShotTest, FrozenShotsHoldStill) {
    ZMObjectBase* shot = Shot(obj::o_bullet, 100, 60);
    SetGlobal("stop", 1);
    for (int i = 0; i < 300; ++i) Fly(shot);
    EXPECT_TRUE(Alive(shot));
    // A freeze holds the timer as well, so all 240 steps remain after it.
    EXPECT_EQ(Number(shot, "bulletTimer"), 240);
}

TEST_F(ShotTest, OnTheRoadAShotBelowTheRoadsEdgeEnds) {
    Enter(rm::rm_stage_road);
    SetGlobal("stop", 0);
    SetGlobal("stoptime", 0);
    SetGlobal("view_x", 0);
    SetGlobal("view_y", 0);
    // A view this large keeps both shots well inside it, so the road's edge is what tells them
    // apart.
    SetGlobal("view_xw", 2000);
    SetGlobal("view_yh", 2000);
    ZMObjectBase* low = Shot(obj::o_bullet, 100, 313);
    ZMObjectBase* high = Shot(obj::o_bullet, 100, 311);
    Fly(low);
    Fly(high);
    // The edge lies between 311 and 313. Being below it sets iDestroy in one step, and the next
    // step ends the shot.
    EXPECT_EQ(Number(low, "iDestroy"), 1);
    EXPECT_EQ(Number(high, "iDestroy"), 0);
    Fly(low);
    EXPECT_FALSE(Alive(low));
    EXPECT_TRUE(Alive(high));
}

TEST_F(ShotTest, EnemiesSeeAShotForAsManyStepsAsTheEventOrderAllows) {
    // A shot with two points rests two steps and ends in the second. An enemy whose Step
    // runs before the shot's (a lower object index) sees it twice; one whose Step runs
    // after it does not see the shot that ended in its own step.
    struct Case {
        int32_t object;
        int hits;
    };
    for (const Case& c : {Case{obj::o_enemy_spimin, 2}, Case{obj::o_enemy_crawler, 1}}) {
        // Guards the premise of the case: the expected hits follow from the object order, so a
        // change of indices fails here and not as a puzzling count.
        ASSERT_EQ(c.object < obj::o_bullet, c.hits == 2);
        ZMObjectBase* e = Enemy(c.object, 200, 100);
        SetInstanceValue(e, "grav", 0);
        SetInstanceValue(e, "canShoot", 0);
        SetInstanceValue(e, "kitype", 11);
        SetInstanceValue(e, "hp", 1000);
        SetInstanceValue(e, "hpmax", 1000);
        Run(1);
        ZMObjectBase* shot = Shot(obj::o_bullet, 204, 104);
        SetInstanceValue(shot, "penet", 2);
        int hits = 0;
        double hp = Number(e, "hp");
        // The shot ends in its second step, so four frames leave room for a late hit to show up.
        // An enemy that goes before the shot is hit in frames 1 and 2, one that goes after it in
        // frame 1 alone.
        for (int frame = 0; frame < 4; ++frame) {
            Run(1);
            if (Number(e, "hp") < hp) ++hits;
            hp = Number(e, "hp");
        }
        EXPECT_FALSE(Alive(shot));
        EXPECT_EQ(hits, c.hits) << c.object;
        CallBuiltin("instance_destroy", {Id(e)});
        Run(1);
    }
}

// --- set-up -------------------------------------------------------------------------

TEST_F(ShotTest, CriticalRollsAgainstTheChance) {
    Spy({"scrGetWeaponCrit"});
    for (double chance : {0.0, 100.0}) {
        m_spy->Answer("scrGetWeaponCrit", [chance](const CallSpy::Args& a) {
            // The third argument tells the questions apart: 1 gets the chance, anything else the
            // base pierce of 3, so a critical shot must show 3 + 1 = 4.
            return a.at(2).real() == 1 ? CValue(chance) : CValue(3);
        });
        int crits = 0;
        for (int i = 0; i < 606; ++i) {
            ZMObjectBase* shot = Shot(obj::o_bullet, 100, 60);
            const double crit = Number(shot, "weaponCrit");
            crits += crit == 1;
            EXPECT_EQ(Number(shot, "penetration"), 3 + crit);
            EXPECT_EQ(Number(shot, "penetrationInit"), 3 + crit);
            CallBuiltin("instance_destroy", {Id(shot)});
        }
        if (chance == 0) { EXPECT_EQ(crits, 0); }
        if (chance == 100) {
            // A chance of 100 still misses now and then: 591 to 605 criticals pass, so of 606
            // rolls at least 1 and at most 15 must fail.
            EXPECT_GT(crits, 590);
            EXPECT_LT(crits, 606);
        }
        Run(1);
    }
}

TEST_F(ShotTest, RarityLooks) {
    struct Case {
        int32_t object;
        double rarity;
        int32_t sprite;  // -1: the object's own
        double colour;   // -1: untouched
    };
    // Rarities 3 and 4 set the same two colours for all four kinds here. Rarity 2 differs by kind:
    // the plain shot changes its sprite, the sniper shot its colour and the shotgun shot neither.
    const Case cases[] = {
        {obj::o_bullet, 1, -1, -1},
        {obj::o_bullet, 2, spr::spr_1148, -1},
        {obj::o_bullet, 3, spr::spr_1378, 8388736},
        {obj::o_bullet, 4, spr::spr_796, 4235519},
        {obj::o_bullet_sniper, 2, -1, 16776960},
        {obj::o_bullet_sniper, 3, spr::spr_911, 8388736},
        {obj::o_bullet_sniper, 4, spr::spr_1318, 4235519},
        {obj::o_bullet_shotgun, 2, -1, -1},
        {obj::o_bullet_shotgun, 3, spr::spr_1238, 8388736},
        {obj::o_bullet_shotgun, 4, spr::spr_989, 4235519},
        {obj::o_bullet_spread, 1, -1, -1},
        {obj::o_bullet_spread, 3, spr::spr_190, 8388736},
        {obj::o_bullet_spread, 4, spr::spr_1303, 4235519},
    };
    for (const Case& c : cases) {
        Arm(61, c.rarity);
        ZMObjectBase* shot = Shot(c.object, 100, 60);
        const double own = Object_GetByIndex(c.object)->m_spriteIndex;
        EXPECT_EQ(Get(shot, "sprite_index"), c.sprite < 0 ? own : c.sprite) << c.object << " rarity " << c.rarity;
        const CValue colour = InstanceValue(shot, "bColore");
        if (c.colour < 0) {
            EXPECT_TRUE(colour.isUndefined()) << c.object << " rarity " << c.rarity;
        } else {
            EXPECT_EQ(colour.real(), c.colour) << c.object << " rarity " << c.rarity;
        }
    }
}

TEST_F(ShotTest, ChargedShotSpritesByRarityAndChargeSkills) {
    struct Case {
        double rarity;
        int skills;
        int32_t sprite;
    };
    const Case cases[] = {{1, 0, spr::spr_1299}, {2, 1, spr::spr_810}, {0, 2, spr::spr_561},
                          {3, 0, spr::spr_519},  {3, 1, spr::spr_1232}, {3, 2, spr::spr_577},
                          {4, 0, spr::spr_1573}, {4, 1, spr::spr_698}, {4, 2, spr::spr_383}};
    for (const Case& c : cases) {
        // Skills stay from case to case, so the table is cleared first. Skills and rarity are set
        // before the shot is made because it picks its sprite then.
        ClearTable("skill", 100);
        if (c.skills >= 1) Skill(51);
        if (c.skills >= 2) Skill(58);
        Arm(63, c.rarity);
        SetGlobal("charge", 7);
        ZMObjectBase* shot = Shot(obj::o_bullet_charge, 100, 60);
        EXPECT_EQ(Get(shot, "sprite_index"), c.sprite) << c.rarity << " " << c.skills;
        EXPECT_EQ(Number(shot, "bullet_type"), 3);
        // Half the charge of 7 is added and the sum rounded down: a penetration of 3 would give
        // floor(6.5) = 6.
        EXPECT_EQ(Number(shot, "penet"), std::floor(Number(shot, "penetration") + 3.5));
        EXPECT_EQ(GlobalValue("charge").real(), 0) << "firing a charged shot resets the charge";
    }
}

TEST_F(ShotTest, CasingAndLightByDetailLevel) {
    Spy({"scr_light_create_ext"});
    struct Case {
        double details;
        bool casing;
        double motion;
    };
    // The light is made at all three levels; the casing is missing at 0, and the light's motion
    // argument is 1 at level 5 alone.
    for (const Case& c : {Case{0, false, 0}, Case{3, true, 0}, Case{5, true, 1}}) {
        m_spy->Clear();
        SetGlobal("details", c.details);
        const int casings = Live(obj::o_fx_bullethull);
        Shot(obj::o_bullet, 100, 60);
        EXPECT_EQ(Live(obj::o_fx_bullethull) - casings, c.casing ? 1 : 0) << c.details;
        ASSERT_EQ(m_spy->Count("scr_light_create_ext"), 1u);
        const CallSpy::Args& a = m_spy->Calls("scr_light_create_ext")[0];
        EXPECT_EQ(a.at(0).real(), spr::spr_1442);
        EXPECT_EQ(a.at(5).real(), 16776960);
        EXPECT_EQ(a.at(6).real(), c.motion) << c.details;
        EXPECT_DOUBLE_EQ(a.at(7).real(), 0.4);
    }
}

TEST_F(ShotTest, SniperLinesByRarityFadeOverTwentyDrawnFrames) {
    Spy({"draw_set_colour", "draw_line"});
    struct Case {
        double rarity, colour;
    };
    for (const Case& c : {Case{1, 16776960}, Case{2, 16776960}, Case{3, 8388736}, Case{4, 4235519}}) {
        Arm(62, c.rarity);
        m_spy->Clear();
        ZMObjectBase* shot = Shot(obj::o_bullet_sniper, 100, 60);
        SetGlobal("stop", 1);  // the shot holds still; its line fades on
        // Five frames more than the fade takes, so the 20 lines counted below show that drawing
        // stopped; the shot is still alive, so its end is not the cause.
        Run(25);
        SetGlobal("stop", 0);
        ASSERT_TRUE(Alive(shot));
        EXPECT_EQ(m_spy->CountBy("draw_line", shot), 20u) << c.rarity;
        bool coloured = false;
        for (const CallSpy::Args& a : m_spy->CallsBy("draw_set_colour", shot)) coloured |= a.at(0).real() == c.colour;
        EXPECT_TRUE(coloured) << c.rarity;
        CallBuiltin("instance_destroy", {Id(shot)});
        Run(1);
    }
}

// --- special shots ----------------------------------------------------------------------

TEST_F(ShotTest, TheHomingShotTakesTheEnemyNearestAheadOfThePlayer) {
    SetGlobal("look_dir", 1);
    ZMObjectBase* shot = Shot(obj::o_bullet_homing, 100, 100);
    ZMObjectBase* behind = Target(80, 96);   // nearer to the shot
    ZMObjectBase* ahead = Target(136, 80);   // nearer to (132, 84)
    // By distance from the shot the one behind would win, about 20.4 px against 41.2. From (132,
    // 84) it is 53.4 against 5.7, so the one ahead is taken.
    Call(shot, "scr_bullet_special");
    EXPECT_EQ(Number(shot, "nTarget"), Id(ahead));
    (void)behind;
}

TEST_F(ShotTest, TheHomingShotIgnoresEnemiesOutOfRangeOrFarOutsideTheView) {
    ZMObjectBase* shot = Shot(obj::o_bullet_homing, 100, 100);
    Target(100 + 200, 100);  // beyond the 160 px range
    Call(shot, "scr_bullet_special");
    EXPECT_EQ(Number(shot, "nTarget"), 0);
    SetGlobal("autoAimRange", 1000);
    SetGlobal("view_xw", 200);  // the enemy at 300 lies beyond 200 + 72
    Call(shot, "scr_bullet_special");
    EXPECT_EQ(Number(shot, "nTarget"), 0);
    SetGlobal("view_xw", 240);
    // 240 + 72 = 312 takes in the enemy at 300.
    Call(shot, "scr_bullet_special");
    EXPECT_NE(Number(shot, "nTarget"), 0);
}

TEST_F(ShotTest, TheHomingShotSteersAndEndsWhenItsTargetDies) {
    ZMObjectBase* shot = Shot(obj::o_bullet_homing, 100, 100);
    ZMObjectBase* target = Target(100, 100 - 50 + 4);  // straight up from the shot (aim point y - 4)
    SetInstanceValue(shot, "nTarget", Id(target));
    SetInstanceValue(shot, "iAngle", 0);
    Set(shot, "speed", 5);
    Call(shot, "scr_bullet_special");
    // A step turns by a fifth of the angle still missing: 90 / 5 = 18 from 0, and further down 10
    // / 5 = 2 from 80. The wide turn costs 0.02 of speed, the narrow one gives it back.
    EXPECT_NEAR(Number(shot, "iAngle"), 18, 1e-4);
    EXPECT_NEAR(Get(shot, "speed"), 4.98, 1e-6);
    // A gentle turn speeds it up.
    SetInstanceValue(shot, "iAngle", 80);
    Call(shot, "scr_bullet_special");
    EXPECT_NEAR(Number(shot, "iAngle"), 82, 1e-4);
    EXPECT_NEAR(Get(shot, "speed"), 5, 1e-6);
    CallBuiltin("instance_destroy", {Id(target)});
    // No frame has run since the target was destroyed, yet the shot already ends in its next step.
    Fly(shot);
    EXPECT_FALSE(Alive(shot));
}

TEST_F(ShotTest, BouncingReachIsTheSpeedPlusOne) {
    struct Case {
        double blockRight;  // x of the block's rightmost pixel column
        bool reverses;
    };
    for (const Case& c : {Case{95, true}, Case{94, false}}) {
        // The block is 16 px wide, so its x is 15 less than its last column. At a speed of 4 the
        // reach is 5, from 100 to 95: the block ending at 95 turns the shot back, the one at 94
        // does not.
        ZMObjectBase* block = Make(obj::obj_184, c.blockRight - 15, 80);
        ZMObjectBase* shot = Shot(obj::o_bullet_bounce, 100, 88);
        Set(shot, "hspeed", -4);
        Call(shot, "scrObjectBounceSpeed");
        EXPECT_NEAR(Get(shot, "hspeed"), c.reverses ? 4 : -4, 1e-9) << c.blockRight;
        if (c.reverses) { EXPECT_NEAR(Number(shot, "iHspeed"), 4, 1e-9); }
        CallBuiltin("instance_destroy", {Id(block)});
        CallBuiltin("instance_destroy", {Id(shot)});
        Run(1);
    }
}

TEST_F(ShotTest, GrenadesFallAndExplodeWhereTheyEnd) {
    Arm(68);
    ZMObjectBase* grenade = Shot(obj::o_bullet_grenade, 100, 200);
    Call(grenade, "scr_bullet_special");
    EXPECT_NEAR(Get(grenade, "gravity"), 0.07, 1e-6);
    Spy({"scr_create_depth"});
    // Ending the grenade by hand is enough: the explosions come with its destruction and need no
    // hit.
    CallBuiltin("instance_destroy", {Id(grenade)});
    std::vector<CallSpy::Args> made = m_spy->CallsBy("scr_create_depth", grenade);
    ASSERT_EQ(made.size(), 6u);
    // The first four are scattered within 24 px to either side of the grenade and up to 16 px
    // above it, hence 76 to 124 and 184 to 200; the last two sit exactly on it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(made[i].at(3).real(), obj::o_fx_explosion_dmgblu);
        EXPECT_GE(made[i].at(0).real(), 76);
        EXPECT_LE(made[i].at(0).real(), 124);
        EXPECT_GE(made[i].at(1).real(), 184);
        EXPECT_LE(made[i].at(1).real(), 200);
    }
    EXPECT_EQ(made[4].at(3).real(), obj::o_fx_explosion_dmg);
    EXPECT_EQ(made[5].at(3).real(), obj::o_fx_explosion_dmgblu);
    for (int i = 4; i < 6; ++i) {
        EXPECT_EQ(made[i].at(0).real(), 100);
        EXPECT_EQ(made[i].at(1).real(), 200);
    }
}

// --- melee shots --------------------------------------------------------------------------

TEST_F(ShotTest, MeleeShotsNeverEndOnContact) {
    Arm(70);
    Target(200, 100);
    // An enemy and a wall are both put at the swing, so neither kind of contact may end it.
    Make(obj::obj_184, 200, 100);
    ZMObjectBase* swing = Shot(obj::o_bullet_melee, 204, 104);
    EXPECT_EQ(Number(swing, "weaponFiremode"), 0);
    for (int i = 0; i < 6; ++i) Fly(swing);
    EXPECT_TRUE(Alive(swing));
}

TEST_F(ShotTest, AWhipWithPenetOneTurnsBackInItsEleventhContactStep) {
    Arm(65);
    Target(200, 100);
    ZMObjectBase* whip = Shot(obj::o_bullet_whip, 204, 104);
    SetInstanceValue(whip, "penet", 1);
    Set(whip, "image_index", 6);
    int turned = 0;
    for (int i = 1; i <= 12 && !turned; ++i) {
        Fly(whip);
        if (Number(whip, "iReverse") == 1) turned = i;
    }
    EXPECT_EQ(turned, 11);
    EXPECT_EQ(Live(obj::objBulletWhipFx), 1);
    EXPECT_EQ(Get(whip, "image_speed"), 0);
    // It plays backwards one frame a step (the turning step already goes from 6 to 5) and ends
    // on the step after frame 0; every contact step leaves an image.
    EXPECT_EQ(Get(whip, "image_index"), 5);
    for (int i = 0; i < 5; ++i) Fly(whip);
    EXPECT_TRUE(Alive(whip));
    EXPECT_EQ(Get(whip, "image_index"), 0);
    Fly(whip);
    EXPECT_FALSE(Alive(whip));
    // One image from the turning step and one from each of the six steps after it. No frames run
    // in this test, so none of them has aged away yet.
    EXPECT_EQ(Live(obj::objBulletWhipFx), 7);
}

TEST_F(ShotTest, TheWhipsAfterImageLastsFiftyTwoSteps) {
    ZMObjectBase* image = Make(obj::objBulletWhipFx, 100, 60, spr::spr_bullet_whip);
    int steps = 0;
    while (Alive(image) && steps < 100) {
        Run(1);
        ++steps;
    }
    EXPECT_EQ(steps, 52);
}

TEST_F(ShotTest, MeleeShotsFollowTheFreeAim) {
    Arm(60);
    ZMObjectBase* swing = Shot(obj::o_bullet_melee2, 100, 60);
    SetInstanceValue(swing, "iAngle", 30);
    Set(swing, "direction", 30);
    Fly(swing);
    EXPECT_EQ(Get(swing, "direction"), 30);
    // Until here the swing kept the angle it was given; a changed aimDir then moves the drawn
    // angle and the direction together.
    SetGlobal("aimDir", 120);
    Fly(swing);
    EXPECT_EQ(Number(swing, "iAngle"), 120);
    EXPECT_EQ(Get(swing, "image_angle"), 120);
    EXPECT_EQ(Get(swing, "direction"), 120);
}

}  // namespace
