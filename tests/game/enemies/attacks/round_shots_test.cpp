// The round shots: tests every few steps after the first 30, penetration,
// the parry at the body part, the red round shot's fizzle and the parried
// form, which hurts enemies as a player shot.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Lets round shots rest on a player, a stopper or nothing, and checks on which step they end, what
// they hurt and what they leave behind. Tests begin on step 31 and come 5 steps apart, so many
// cases run 30 quiet steps or count frames to 31, 36 or 41. The spy is armed after the launch
// where only the end effects matter, and before it where the creation itself is checked. Cases
// that share one test remove their player and stoppers before the next pass.
class RoundShotTest : public AttackTest {
protected:
    // Makes the player and launches the shot over them, at rest unless a speed is given. The check
    // is EXPECT because GoogleTest's ASSERT forms need a function that returns void.
    ZMObjectBase* OnPlayer(int32_t object, double speed = 0) {
        ZMObjectBase* player = PlayerAt(100);
        EXPECT_NE(player, nullptr);
        return Launch(object, Get(player, "x") - 8, Get(player, "y") - 20, speed);
    }
    // Frames until the object has no live instance (at most `limit`).
    static int FramesToEnd(int32_t object, int limit = 200) {
        int frames = 0;
        while (Live(object) > 0 && frames < limit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(RoundShotTest, RestingOnThePlayerItHitsAtSteps31And36ThenEndsThreeTimesOnHardTwo) {
    struct Case {
        double hardmode;
        int hits, end;
        double damage;
    };
    for (const Case& c : {Case{0, 2, 36, -1}, Case{1, 2, 36, -2}, Case{2, 3, 41, -2}}) {
        SetGlobal("hardmode", c.hardmode);
        OnPlayer(obj::o_bulletround);
        SpyAttacks();
        Run(30);
        EXPECT_TRUE(Hits().empty()) << "no test before the 31st step";
        // The 30 steps already run are added back, so the end is counted from the launch: 36 with
        // two tests, 41 with three.
        EXPECT_EQ(FramesToEnd(obj::o_bulletround) + 30, c.end) << c.hardmode;
        EXPECT_EQ(Hits(), std::vector<double>(c.hits, c.damage)) << c.hardmode;
        EXPECT_EQ(Created(obj::obj_762), 1);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(RoundShotTest, AtRestInOpenAirItEndsAfterItsPenetrationAndTheParriedFormAtStep37) {
    Launch(obj::o_bulletround, 100, 60);
    // Nothing is touched here, yet the end comes on the same step as on a player at hard 0, so the
    // tests at 31 and 36 use the shot up by themselves.
    EXPECT_EQ(FramesToEnd(obj::o_bulletround), 36);
    Launch(obj::o_bulletroundParry, 100, 60);
    // Armed after the first shot has gone, or its obj_762 would spoil the zero expected below.
    SpyAttacks();
    EXPECT_EQ(FramesToEnd(obj::o_bulletroundParry), 37);
    EXPECT_EQ(Created(obj::obj_761), 1);
    EXPECT_EQ(Created(obj::obj_762), 0);
}

TEST_F(RoundShotTest, ADoorCostsPenetrationWithoutDamage) {
    Launch(obj::o_bulletround, 100, 60);
    Make(obj::o_stage_door_open, 100, 60);
    SpyAttacks();
    EXPECT_EQ(FramesToEnd(obj::o_bulletround), 36);
    EXPECT_TRUE(Hits().empty());
}

TEST_F(RoundShotTest, ALaserABlockOrTheShieldAloneEndItAtTheFirstTestWithoutDamage) {
    for (int32_t stopper : {obj::obj_44, obj::obj_184, obj::obj_186}) {
        Launch(obj::o_bulletround, 100, 60, 0.0001);
        Make(stopper, 100, 60);
        // The parry is made ready on purpose: without the body part on the shot it must not
        // trigger, so scr_psimod is never called.
        SetGlobal("player_parry", 5);
        SpyAttacks();
        EXPECT_EQ(FramesToEnd(obj::o_bulletround), 31) << stopper;
        EXPECT_TRUE(Hits().empty());
        EXPECT_EQ(m_spy->Count("scr_psimod"), 0u);
        Kill(stopper);
    }
    SetGlobal("player_parry", 0);
}

TEST_F(RoundShotTest, TheBodyPartWithTheShieldIsJudgedByTheBodyPartAndAParryCostsLessWithSkill22) {
    for (bool skill : {false, true}) {
        // Once learned, the skill stays for the rest of the test, so the pass without it has to
        // come first.
        if (skill) Learn(22);
        ZMObjectBase* shot = OnPlayer(obj::o_bulletround, 2);
        // Stopping the shot keeps it on the body part until its first test. The parried form must
        // still leave at 2, the launch speed, and not at 0.
        Set(shot, "speed", 0);
        ZMObjectBase* body = LiveOne(obj::o_player_front);
        ASSERT_NE(body, nullptr);
        Set(body, "mask_index", spr::spr_block);
        Set(body, "x", Get(shot, "x"));
        Set(body, "y", Get(shot, "y"));
        Make(obj::obj_186, Get(shot, "x"), Get(shot, "y"));
        Run(30);
        // The front layer's own step puts back its no-collision mask (which
        // meets nothing): the test gives it a body again.
        Set(body, "mask_index", spr::spr_block);
        Set(body, "x", Get(shot, "x"));
        Set(body, "y", Get(shot, "y"));
        // Set just before step 31, so the parry is ready on the very step that tests for it.
        SetGlobal("player_parry", 5);
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(obj::o_bulletround), 0);
        EXPECT_TRUE(Hits().empty());
        ASSERT_EQ(Live(obj::o_bulletroundParry), 1);
        EXPECT_NEAR(Get(LiveOne(obj::o_bulletroundParry), "speed"), 2, 1e-6);
        ASSERT_EQ(m_spy->Count("scr_psimod"), 1u);
        // The parry costs 30 without the skill and 24 with it, a fifth less.
        EXPECT_EQ(m_spy->Calls("scr_psimod")[0].at(0).real(), skill ? -24 : -30);
        Kill(obj::o_bulletroundParry);
        Kill(obj::obj_186);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(RoundShotTest, TheRedRoundShotHurtsOnlyOnHardAndFizzlesOnAnEnemyInTheSameTest) {
    for (double hardmode : {0.0, 1.0}) {
        SetGlobal("hardmode", hardmode);
        ZMObjectBase* shot = OnPlayer(obj::o_bulletround2);
        Make(obj::obj_192, Get(shot, "x"), Get(shot, "y"));
        SpyAttacks();
        EXPECT_EQ(FramesToEnd(obj::o_bulletround2), 31);
        // On hard 0 a hit is still recorded, with an amount of 0, so the list holds one entry in
        // both passes.
        EXPECT_EQ(Hits(), std::vector<double>{hardmode > 0 ? -1.0 : 0.0});
        EXPECT_EQ(Created(obj::obj_229), 1);
        EXPECT_EQ(Created(obj::obj_762), 1);
        Kill(obj::obj_192);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(RoundShotTest, LeavingTheViewStillLeavesTheEndEffectAheadOfTheShot) {
    for (int32_t object : {obj::o_bulletround, obj::o_bulletroundParry}) {
        Launch(object, 380, 60, 4);
        SpyAttacks();
        FramesToEnd(object);
        // The plain shot leaves obj_762 and the parried one obj_761, once each, even when nothing
        // was hit.
        EXPECT_EQ(Created(object == obj::o_bulletround ? obj::obj_762 : obj::obj_761), 1) << object;
    }
}

TEST_F(RoundShotTest, TheOrangeShotLightsInOrangeAndTheParriedFormInAqua) {
    SpyAttacks();
    Launch(obj::o_bulletround, 100, 60);
    Launch(obj::o_bulletroundParry, 100, 60);
    Launch(obj::o_bulletround2, 100, 60);
    const auto& lights = m_spy->Calls("scr_light_create_ext");
    ASSERT_EQ(lights.size(), 3u);
    // Colours keep red in the lowest byte, then green, then blue. This one is red 255 and green
    // 96; 16776960 is green 255 and blue 255 without red; 4235519 is red 255, green 160 and blue
    // 64.
    EXPECT_EQ(lights[0].at(5).real(), 255 + 96 * 256);
    EXPECT_EQ(lights[1].at(5).real(), 16776960);
    EXPECT_EQ(lights[2].at(5).real(), 4235519);
    EXPECT_EQ(Created(obj::obj_20), 1) << "only the orange shot flashes at its start";
    EXPECT_EQ(CountSound(*m_spy, 119), 3);
}

TEST_F(RoundShotTest, TheParriedFormHurtsAnEnemyAsAPlayerShot) {
    ZMObjectBase* enemy = Enemy(obj::o_enemy_v1, 200, 100);
    ASSERT_NE(enemy, nullptr);
    const double hp = Number(enemy, "hp");
    Launch(obj::o_bulletroundParry, 200, 100);
    // Three steps are enough, so the parried form does not wait for step 31 before it hurts an
    // enemy.
    Run(3);
    EXPECT_LT(Number(enemy, "hp"), hp);
}

}  // namespace
