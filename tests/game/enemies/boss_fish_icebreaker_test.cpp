// The fish boss's sway, charge, return with its ice row and its drops; the
// icebreaker's wait, rise, freeze-slowed advance and sinking; the ice target.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/boss_fixture2.h"

namespace {

// Checks the movement scripts of the fish and the icebreaker, and the life of the ice target. The
// fish goes from phase 0 swaying to 1 charging and 2 returning, then back to 0; the icebreaker
// goes from 0 waiting to 1 rising, 2 advancing and 3 sinking. Most tests call the script alone,
// where hspeed and vspeed do not move the boss, so they write x or y to reach the next stage.
// Where the enemy step itself matters, as with a dialogue or the ice target, Run plays whole
// frames.
class FishBossTest : public BossMoveTest {
protected:
    static constexpr const char* kScript = "scrEnemyMoveBossFish";
    static constexpr double kHome = 300;
    static constexpr double kY = 200;
    void SetUp() override {
        BossMoveTest::SetUp();
        // The mines of the charge and the length of the ice row depend on the view's width, so it
        // is fixed for all the fish tests.
        SetGlobal("view_w", 384);
    }
    ZMObjectBase* Fish(double phase = 0) {
        ZMObjectBase* fish = Boss(obj::objBossFish, kHome, kY);
        SetInstanceValue(fish, "phase", phase);
        return fish;
    }
};

TEST_F(FishBossTest, ItSwaysBetweenFortyEightPixelsLeftOfHomeAndHome) {
    ZMObjectBase* fish = Fish();
    // The fish keeps its starting x in xxx; sway, charge and return are all measured from it.
    EXPECT_EQ(Number(fish, "xxx"), kHome);
    PlayerPoint(-500, kY);  // level, and behind it: no drops
    // 240 calls at 0.2 px make the 48 px. The script moves x itself here, and rounding in single
    // precision asks for the tolerance below.
    Repeat(fish, kScript, 240);  // single-precision steps of 0.2
    EXPECT_NEAR(Get(fish, "x"), kHome - 48, 0.01);
    EXPECT_EQ(Number(fish, "iPhase"), 0);
    // The turn takes a call of its own: iPhase changes one call after the limit is reached.
    Call(fish, kScript);
    EXPECT_EQ(Number(fish, "iPhase"), 1);
    Repeat(fish, kScript, 240);
    EXPECT_NEAR(Get(fish, "x"), kHome, 0.01);
    Call(fish, kScript);
    EXPECT_EQ(Number(fish, "iPhase"), 0);
    // It follows the player's height: a pixel a step and the vertical speed.
    PlayerPoint(-500, kY + 40);
    Call(fish, kScript);
    EXPECT_EQ(Get(fish, "y"), kY + 1);
    EXPECT_NEAR(Get(fish, "vspeed"), 0.4, 1e-4);
    // Four calls in all give 0.8 and not 4 x 0.4 = 1.6: the vertical speed stops growing there.
    Repeat(fish, kScript, 3);
    EXPECT_NEAR(Get(fish, "vspeed"), 0.8, 1e-4);
}

// While a dialogue holds the game the boss's script still runs every frame
// through the held dispatch; an ordinary enemy's movement does not.
TEST_F(FishBossTest, ItsScriptRunsHeldWhileADialogueIsShown) {
    ZMObjectBase* fish = Fish();
    ZMObjectBase* walker = Boss(kStepper, 100, 100);
    // Without the boss flag it is an ordinary enemy, which serves as the counter-example.
    SetInstanceValue(walker, "iamboss", 0);
    PlayerPoint(-500, kY);
    // One ordinary frame before the spies are set, so that the counts below cover the held frames
    // alone.
    Run(1);
    Spy({kScript, "scr_enemy_move", "scr_enemy_shoot"});
    SetGlobal("dialog", "Hello");
    Run(5);
    // Counted per caller: one call in each of the five held frames.
    EXPECT_EQ(m_spy->CountBy(kScript, fish), 5u);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_move", walker), 0u);
    EXPECT_EQ(m_spy->Count("scr_enemy_shoot"), 0u) << "no shots while the dialogue holds";
    EXPECT_EQ(Get(fish, "hspeed"), 0);
    EXPECT_EQ(Get(fish, "vspeed"), 0);
    SetGlobal("dialog", "");
}

TEST_F(FishBossTest, AfterTheEighthShotItChargesAttackingOnItsFirstFrameOnly) {
    ZMObjectBase* fish = Fish();
    PlayerPoint(kHome + 100, kY);  // to its right, level
    // Seven shots are not enough; the call that finds eight starts the charge.
    SetInstanceValue(fish, "fireCountAll", 7);
    Call(fish, kScript);
    EXPECT_EQ(Number(fish, "phase"), 0);
    SetInstanceValue(fish, "fireCountAll", 8);
    Call(fish, kScript);
    ASSERT_EQ(Number(fish, "phase"), 1);
    Spy({"scr_create_depth"});
    Call(fish, kScript);
    // The charge gains 0.1 to the left per call, so 20 more calls give -2.1 below.
    EXPECT_NEAR(Get(fish, "hspeed"), -0.1, 1e-4);
    // Cleared at once, so that the next charge needs eight new shots.
    EXPECT_EQ(Number(fish, "fireCountAll"), 0);
    const double x = Get(fish, "x");
    const double y = Get(fish, "y");
    EXPECT_EQ(Where(obj::o_enemy_watermine), (std::vector<Point>{{x, y}}));
    // The two robots start to the right of the fish, the side on which the player stands.
    EXPECT_EQ(Where(obj::o_enemy_fish), (std::vector<Point>{{x + 16, y - 16}, {x + 32, y + 16}}));
    EXPECT_EQ(Depths(obj::o_enemy_watermine), (std::vector<double>{600}));
    Repeat(fish, kScript, 20);
    EXPECT_EQ(Created(obj::o_enemy_watermine), 1);
    EXPECT_EQ(Created(obj::o_enemy_fish), 2);
    EXPECT_NEAR(Get(fish, "hspeed"), -2.1, 1e-4);
}

TEST_F(FishBossTest, MinesNeedTheBossInViewAndRoomUnderTheCapRobotsAPlayerBehind) {
    struct Case {
        const char* name;
        double x, hardmode;
        int mines, playerx;
        int newMines, robots;
    };
    // Six mines fill the cap, and hard mode leaves room for a seventh. The robots do not depend on
    // the view: the fish at 500 is outside its 384 px and still sends two.
    const Case cases[] = {
        {"in view, player right", 300, 0, 0, 400, 1, 2},
        {"in view, player left", 300, 0, 0, 100, 1, 0},
        {"outside the view", 500, 0, 0, 600, 0, 2},
        {"six mines", 300, 0, 6, 100, 0, 0},
        {"six mines on hard", 300, 1, 6, 100, 1, 0},
        {"seven mines on hard", 300, 1, 7, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SetGlobal("hardmode", c.hardmode);
        ZMObjectBase* fish = Boss(obj::objBossFish, c.x, kY);
        SetInstanceValue(fish, "phase", 1);
        // Made before the spy is set, so Created counts just the mines the fish adds.
        for (int i = 0; i < c.mines; ++i) Make(obj::o_enemy_watermine, 0, 0);
        PlayerPoint(c.playerx, kY);
        Spy({"scr_create_depth"});
        Call(fish, kScript);
        EXPECT_EQ(Created(obj::o_enemy_watermine), c.newMines) << c.name;
        EXPECT_EQ(Created(obj::o_enemy_fish), c.robots) << c.name;
        Kill(obj::objBossFish);
        // Mines left over would count towards the cap in the next row.
        Kill(obj::o_enemy_watermine);
        Kill(obj::o_enemy_fish);
    }
}

TEST_F(FishBossTest, AtTheEndOfTheChargeItReturnsHomeUnderOneRowOfIce) {
    ZMObjectBase* fish = Fish(1);
    PlayerPoint(-500, kY);
    // One pixel short of the end: the charge runs 256 px from home, and this call must not end it
    // yet.
    Set(fish, "x", kHome - 255);
    Set(fish, "hspeed", -4);
    Set(fish, "vspeed", 0.4);
    Spy({"scr_create_depth", "irandom_range", "scr_debug_message"});
    // A fixed gap makes the row predictable: -32, 68, 168, 268 and 368 from the view's left edge.
    // The next would be 468, beyond the 384 px width, so the row ends after five.
    m_spy->Answer("irandom_range", [](const CallSpy::Args&) { return CValue(100); });
    Call(fish, kScript);  // the engine does not move it here: the test does
    Set(fish, "x", kHome - 256);
    Call(fish, kScript);
    ASSERT_EQ(Number(fish, "phase"), 2);
    EXPECT_EQ(Number(fish, "fireCount"), 0);
    // An offset view shows that the ice is placed relative to it: the row's y is 20 - 32 = -12.
    SetGlobal("view_x", 50);
    SetGlobal("view_y", 20);
    SetGlobal("screenshake", 0);
    // Starting from 0 shows the gain of 0.1 per call on the way back.
    Set(fish, "hspeed", 0);
    Set(fish, "vspeed", -0.4);
    Call(fish, kScript);
    EXPECT_EQ(GlobalValue("screenshake").real(), 2);
    const std::vector<Point> ice = {{50 - 32, -12}, {50 + 68, -12}, {50 + 168, -12}, {50 + 268, -12},
                                    {50 + 368, -12}};
    EXPECT_EQ(Where(obj::objAttackIce), ice);
    ASSERT_EQ(m_spy->Count("irandom_range"), 5u);  // the gaps: 40 to 128 px
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(0).real(), 40);
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(1).real(), 128);
    ASSERT_EQ(m_spy->Count("scr_debug_message"), 5u);
    EXPECT_STREQ(m_spy->Calls("scr_debug_message")[0].at(0).text(), "ICE CREATED D: -32");
    EXPECT_STREQ(m_spy->Calls("scr_debug_message")[1].at(0).text(), "ICE CREATED D: 68");
    EXPECT_NEAR(Get(fish, "hspeed"), 0.1, 1e-4);
    EXPECT_NEAR(Get(fish, "vspeed"), -0.4, 1e-4);  // kept: no tracking on the way home
    Repeat(fish, kScript, 20);
    // Capped at 1: without a limit, 21 calls would have reached 2.1.
    EXPECT_NEAR(Get(fish, "hspeed"), 1, 1e-4);
    // Reaching home resets the phase and stops the fish, so the sway starts again from a
    // standstill.
    Set(fish, "x", kHome);
    Call(fish, kScript);
    EXPECT_EQ(Number(fish, "phase"), 0);
    EXPECT_EQ(Get(fish, "hspeed"), 0);
    EXPECT_EQ(Where(obj::objAttackIce).size(), ice.size());  // one row for the whole return
}

TEST_F(FishBossTest, ItDropsBombsBelowAndRocketsAboveOnlyWhenNoneIsLeft) {
    struct Case {
        const char* name;
        double phase, playerx, playery;
        int bombs, rockets;
    };
    // The player must be more than 32 px lower or higher: 40 drops, 32 does not. At x 235, 65 px
    // left of the fish, nothing falls even 80 px below it. Phase 7 shows that the drops are not
    // tied to the known phases.
    const Case cases[] = {
        {"player below", 0, 300, kY + 40, 3, 0},    {"player 32 below", 0, 300, kY + 32, 0, 0},
        {"player above", 2, 300, kY - 40, 0, 3},    {"player behind it", 0, 235, kY + 80, 0, 0},
        {"another phase, below", 7, 300, kY + 80, 3, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* fish = Fish(c.phase);
        // A known depth, so the drops can be checked at 50 + 100 = 150.
        Set(fish, "depth", 50);
        PlayerPoint(c.playerx, c.playery);
        Spy({"scr_create_depth"});
        Call(fish, kScript);
        // The second call must add nothing while the first three still exist.
        Call(fish, kScript);
        EXPECT_EQ(Created(obj::o_chainbombm), c.bombs) << c.name;
        EXPECT_EQ(Created(obj::o_bossrocket_v), c.rockets) << c.name;
        // No row expects both kinds, so the spacing and depth checks need to look at one of them
        // only.
        const int32_t kind = c.bombs ? obj::o_chainbombm : obj::o_bossrocket_v;
        if (c.bombs + c.rockets) {
            const std::vector<Point> at = Where(kind);
            ASSERT_EQ(at.size(), 3u) << c.name;
            EXPECT_EQ(at[1].first - at[0].first, 40) << c.name;
            EXPECT_EQ(at[2].first - at[1].first, 40) << c.name;
            EXPECT_EQ(Depths(kind)[0], 150) << c.name;
        }
        // The drops have to go as well, or they would hold back those of the next row.
        Kill(obj::objBossFish);
        Kill(obj::o_chainbombm);
        Kill(obj::o_bossrocket_v);
    }
}

class IcebreakerTest : public BossMoveTest {
protected:
    static constexpr const char* kScript = "scrEnemyMoveIcebreaker";
    ZMObjectBase* Icebreaker(double x, double y, double phase = 0) {
        ZMObjectBase* boss = Boss(obj::objBossIcebreaker, x, y);
        SetInstanceValue(boss, "phase", phase);
        return boss;
    }
};

TEST_F(IcebreakerTest, ItWaitsForThePlayerFarRightOrAHit) {
    ZMObjectBase* boss = Icebreaker(20, 300);
    PlayerPoint(200, 100);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 0);
    // The gun is chosen while it is still waiting.
    EXPECT_EQ(Number(boss, "ammotype"), obj::obj_112);
    // Half a pixel further right is enough, so 200 itself lies just outside the trigger.
    PlayerPoint(200.5, 100);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 1);
    ZMObjectBase* hit = Icebreaker(20, 300);
    PlayerPoint(-500, 100);
    // One lost health point wakes it although the player is far to the left.
    SetInstanceValue(hit, "hp", Number(hit, "hpmax") - 1);
    Call(hit, kScript);
    EXPECT_EQ(Number(hit, "phase"), 1);
}

TEST_F(IcebreakerTest, ItRisesHalfAPixelAStepShakingAndHoldingItsGun) {
    ZMObjectBase* boss = Icebreaker(20, 290, 1);
    // Below the 10 the script restores, so the check shows the cooldown being pushed up again and
    // the gun kept from firing.
    SetInstanceValue(boss, "firecd", 4);
    PlayerPoint(-500, 100);
    Spy({"scr_sfx"});
    Call(boss, kScript);
    EXPECT_EQ(Get(boss, "y"), 289.5);
    EXPECT_EQ(GlobalValue("screenshake").real(), 1);
    EXPECT_EQ(Number(boss, "firecd"), 10);
    SetInstanceValue(boss, "hp", 1);  // low while rising: it keeps rising
    // With the first call this makes four steps of 0.5, from 290 to 288. The phase still holds,
    // and the fifth call changes it and plays the sound.
    Repeat(boss, kScript, 3);
    EXPECT_EQ(Get(boss, "y"), 288);
    EXPECT_EQ(Number(boss, "phase"), 1);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 2);
    EXPECT_EQ(Sounds(*m_spy), (std::vector<double>{snd::snd_56}));
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "phase"), 3);  // the first advancing step finds it low
    // The step that finds the health low still advances one pixel, from 20 to 21.
    EXPECT_EQ(Get(boss, "x"), 21);
}

TEST_F(IcebreakerTest, ItAdvancesToItsMarginSlowedWhileAChargeShotTouchesIt) {
    ZMObjectBase* boss = Icebreaker(60, 288, 2);  // the room is 384 wide: the margin is at 72
    PlayerPoint(-500, 100);
    Call(boss, kScript);
    EXPECT_EQ(Get(boss, "x"), 61);
    ZMObjectBase* shot = Make(obj::o_bullet_charge, 64, 290);
    // The touch sets the freeze before the move, so this same step is already slowed to 0.2 px.
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "freezed"), 56);
    EXPECT_NEAR(Get(boss, "x"), 61.2, 1e-4);
    // While the shot touches the boss it would set the freeze back to 56, so it has to go before
    // the countdown is tested.
    CallBuiltin("instance_destroy", {Id(shot)});
    SetInstanceValue(boss, "freezed", 2);
    Call(boss, kScript);  // 2 counts down to 1: not frozen any more
    EXPECT_EQ(Number(boss, "freezed"), 1);
    EXPECT_NEAR(Get(boss, "x"), 62.2, 1e-4);
    // The margin is checked before the step: from 71.5 it still moves a whole pixel to 72.5, and
    // the next call finds it past 72 and holds it.
    Set(boss, "x", 71.5);
    Call(boss, kScript);
    EXPECT_NEAR(Get(boss, "x"), 72.5, 1e-4);
    Call(boss, kScript);
    EXPECT_NEAR(Get(boss, "x"), 72.5, 1e-4);
}

TEST_F(IcebreakerTest, AtATenthItSinksAndDiesOnlyBelowTheRoom) {
    ZMObjectBase* boss = Icebreaker(60, 288, 2);
    PlayerPoint(-500, 100);
    // Exactly a tenth is already low enough to sink.
    SetInstanceValue(boss, "hp", Number(boss, "hpmax") * 0.1);
    Call(boss, kScript);
    ASSERT_EQ(Number(boss, "phase"), 3);
    Set(boss, "y", 215);
    // A value of its own, so the test can tell that sinking leaves the health alone until the end.
    SetInstanceValue(boss, "hp", 5);
    // Two calls at 0.5 px bring it from 215 to 216, level with the room's lower edge, which does
    // not kill it yet. The third call does.
    Call(boss, kScript);
    Call(boss, kScript);
    EXPECT_EQ(Get(boss, "y"), 216);  // the room is 216 high
    EXPECT_EQ(Number(boss, "hp"), 5);
    Call(boss, kScript);
    EXPECT_EQ(Number(boss, "hp"), 0);
}

TEST_F(IcebreakerTest, TheIceTargetGoesAfterFiveSecondsWithoutAnIcebreaker) {
    ZMObjectBase* target = Fresh(obj::objBossIceTarget, 100, 100);
    ASSERT_NE(target, nullptr);
    // Kept as a number, because the pointer must not be used once the target may have been
    // destroyed.
    const double id = Id(target);
    EXPECT_EQ(Number(target, "kitype"), 99);  // the enemy set-up ran
    ZMObjectBase* boss = Icebreaker(20, 300);
    SetInstanceValue(boss, "canShoot", 0);
    // The icebreaker is there for its presence alone, so it neither shoots nor moves.
    SetInstanceValue(boss, "dontmove", 1);
    // Past the five seconds already, so the icebreaker alone is what keeps the target alive.
    SetGlobal("time_room", 6);
    Run(1);
    EXPECT_TRUE(Exists(id));  // the icebreaker is there
    Kill(obj::objBossIcebreaker);
    // Exactly 5 does not count as over; 5.1 does.
    SetGlobal("time_room", 5);
    Run(1);
    EXPECT_TRUE(Exists(id));  // not yet five seconds
    SetGlobal("time_room", 5.1);
    Run(1);
    EXPECT_FALSE(Exists(id));
}

}  // namespace
