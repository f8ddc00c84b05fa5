// The melee weapon of the scanner's fire mode, the Exo Bomb and its blast, and
// stage fires spreading to blocks.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player/weapons/weapon_fixture.h"

namespace {

// Sets up small scenes in a running game world and checks exact step counts, costs and positions.
// A test makes its instances, forces globals and instance values into the state it needs, then
// lets frames pass or calls a script directly and reads the result back. The two fixtures with a
// SetUp let the player settle for a frame or two before they install the call spy, so the counts
// start from a quiet world.
class MeleeWeaponTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("firemode", 0);
        ZMObjectBase* player = PlayerAt(100);
        ASSERT_NE(player, nullptr);
        SetInstanceValue(player, "spawn", 0);
        Run(2);  // the gun is made first: it would remove a melee weapon made before it
        // Higher than the psi used in these tests, so the cool-down runs at its plain rate of 1 a
        // step; a test that wants the faster one lowers it.
        SetGlobal("player_psimin", 1000);
        Spy({"scr_sfx", "scr_balance"});
        m_spy->Answer("scr_balance", [](const CallSpy::Args&) { return CValue(); });
        m_weapon = Make(obj::o_weapon_melee, 40, 100, spr::spr_1159);
    }
    ZMObjectBase* m_weapon = nullptr;
};

TEST_F(MeleeWeaponTest, ASwingLastsThirteenStepsAndCostsPsi) {
    SetGlobal("player_psi", 100);
    SetGlobal("move_fire", 1);
    // The starting cool-down of 6 runs down first; the request comes with it at 0.
    int requested = 0;
    for (int i = 1; i <= 10 && !requested; ++i) {
        Run(1);
        if (Number(m_weapon, "fire") == 1) requested = i;
    }
    ASSERT_EQ(requested, 7);
    SetGlobal("move_fire", 0);
    std::vector<double> frames;
    for (int i = 0; i < 13; ++i) {
        Run(1);
        frames.push_back(Get(m_weapon, "image_index"));
        if (i == 0) {
            // The cost of 40 is taken in the first step of the swing, the same one that makes the
            // hit box: 100 - 40 = 60.
            EXPECT_EQ(GlobalValue("player_psi").real(), 60);
            EXPECT_EQ(Live(obj::o_weapon_melee_col), 1);
            EXPECT_EQ(GlobalValue("player_fire").real(), 1);
        }
    }
    EXPECT_EQ(frames, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Number(m_weapon, "fire"), 0);
    EXPECT_EQ(Number(m_weapon, "firecd"), 11);
    EXPECT_EQ(CountSound(*m_spy, 112), 1);
    Run(1);
    EXPECT_EQ(GlobalValue("player_fire").real(), 0);
}

TEST_F(MeleeWeaponTest, SkillsLowerTheCostAndPsiAboveTheMinimumSpeedsTheCoolDown) {
    Skill(69);
    Skill(73);
    Skill(79);
    SetGlobal("player_psi", 30);
    SetInstanceValue(m_weapon, "firecd", 0);
    SetInstanceValue(m_weapon, "fire", 1);
    Run(1);
    // The three skills together halve the cost: 30 - 20 = 10, where a swing without them takes 40.
    EXPECT_EQ(GlobalValue("player_psi").real(), 10);
    // With less psi than the cost the swing still comes and leaves 0.
    ClearTable("skill", 100);
    SetInstanceValue(m_weapon, "eima", 1);
    Run(1);
    // The cost is 40 again and just 10 is left, so the result stops at 0 instead of -30.
    EXPECT_EQ(GlobalValue("player_psi").real(), 0);
    // A psi of 0 is now above the minimum, and one step takes 3 off the cool-down: 12 to 9.
    SetGlobal("player_psimin", -1);
    SetInstanceValue(m_weapon, "fire", 0);
    SetInstanceValue(m_weapon, "firecd", 12);
    Run(1);
    EXPECT_EQ(Number(m_weapon, "firecd"), 9);
}

TEST_F(MeleeWeaponTest, ContactWithAWallSoundsEveryStepAndTheCoolDownSoundOnce) {
    Make(obj::obj_184, 40, 100);
    SetInstanceValue(m_weapon, "firecd", 0);
    SetInstanceValue(m_weapon, "fire", 1);
    Run(1);
    // Two plays in the first step and one more in the second: the contact sound repeats while the
    // wall is touched, the other comes once.
    EXPECT_EQ(CountSound(*m_spy, 16), 2);
    Run(1);
    EXPECT_EQ(CountSound(*m_spy, 16), 3);
}

TEST_F(MeleeWeaponTest, ItLeavesInAnyOtherFireModeOrDuringACameraMove) {
    Equip(1, 61);
    SetGlobal("firemode", 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_weapon_melee), 0);
    SetGlobal("firemode", 0);
    ZMObjectBase* again = Make(obj::o_weapon_melee, 40, 100, spr::spr_1159);
    SetGlobal("stage_camx", 5);
    SetGlobal("stage_camy", -5);
    Run(1);
    EXPECT_TRUE(Alive(again)) << "the offsets add up to 0";
    // The offsets still add up to 0, so it is the presence of an o_camove that removes the weapon,
    // and it need not be near it.
    Make(obj::o_camove, -300, -300);
    SetGlobal("spawnx", 100000);
    Run(1);
    EXPECT_FALSE(Alive(again));
}

TEST_F(MeleeWeaponTest, TheHitBoxLivesOneRunOfItsAnimation) {
    ZMObjectBase* box = Make(obj::o_weapon_melee_col, 200, 60, spr::spr_weapon_melee_col);
    EXPECT_NEAR(Get(box, "image_speed"), 1.4, 1e-6);
    Run(1);
    const double advance = Get(box, "image_index");
    ASSERT_GT(advance, 0);
    int steps = 1;
    while (Alive(box) && steps < 100) {
        Run(1);
        ++steps;
    }
    // Seven frames at 1.4 a step.
    EXPECT_NEAR(advance, 1.4, 1e-6);
    EXPECT_EQ(steps, 5);
}

// Gives a bomb test a settled player and a spy that tells whether the bomb or its blast asked for
// the throw.
class BombTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = PlayerAt(100);
        ASSERT_NE(m_player, nullptr);
        SetInstanceValue(m_player, "spawn", 0);
        Run(1);
        Spy({"scr_player_remote_catapult", "scr_hpup"});
    }
    ZMObjectBase* Bomb(double x, double y) {
        // The builtin returns an id, which is looked up to get the instance. It goes through Kept
        // because the tests go on asking about the bomb after it has ended.
        return Kept(Instance_Find(CallBuiltin("instance_create_depth", {x, y, 200, obj::objPlayerBomb}).toInt()));
    }
    ZMObjectBase* m_player = nullptr;
};

TEST_F(BombTest, ItReactsToThePlayerOnlyPastFrameEight) {
    ZMObjectBase* bomb = Bomb(Get(m_player, "x"), Get(m_player, "y") - 10);
    // Frame 7 is short of the limit, so touching the player does nothing; 8.5 is past it and the
    // same contact ends the bomb in one step.
    Set(bomb, "image_index", 7);
    Run(1);
    EXPECT_TRUE(Alive(bomb));
    Set(bomb, "image_index", 8.5);
    Run(1);
    EXPECT_FALSE(Alive(bomb));
    EXPECT_EQ(m_spy->CountBy("scr_player_remote_catapult", bomb), 1u) << "it hangs in the air: the throw comes at once";
    EXPECT_EQ(Number(m_player, "catapultCd"), 16);
    EXPECT_EQ(Live(obj::o_fx_explosion_dmgblu), 0) << "no damaging explosion";
    EXPECT_EQ(Live(obj::objPlayerBombFx), 1);
}

TEST_F(BombTest, ThrownUpwardAtOnceOrLessUnderWater) {
    for (double water : {0.0, 1.0}) {
        SetGlobal("underwater", water);
        SetInstanceValue(m_player, "catapultCd", 0);
        ZMObjectBase* bomb = Bomb(Get(m_player, "x"), Get(m_player, "y") - 10);
        Set(bomb, "image_index", 9);
        Call(bomb, "scr_player_remote_catapult", {5, 1, 0});
        EXPECT_EQ(Get(m_player, "vspeed"), water > 0 ? -2 : -5);
        EXPECT_EQ(Number(m_player, "catapultCd"), 16);
        CallBuiltin("instance_destroy", {Id(bomb)});
    }
}

TEST_F(BombTest, AFullFuseExplodesAndTheBlastTriesOnFiveDrawnFrames) {
    ZMObjectBase* bomb = Bomb(300, 60);
    Run(1);
    const double first = Get(bomb, "image_index");  // at image speed 1 until its first Draw
    Run(1);
    const double advance = Get(bomb, "image_index") - first;  // then 1.2
    EXPECT_NEAR(advance / first, 1.2, 1e-6);
    int frames = 2;
    while (Alive(bomb) && frames < 200) {
        Run(1);
        ++frames;
    }
    // Two frames are already counted; the rest is rounded up to whole steps. With a first advance
    // of 1 and then 1.2, 21.8 frames are left, which is 18.17 steps, so 19 more and 21 in all.
    EXPECT_EQ(frames, 2 + int(std::ceil((24 - first - advance) / advance))) << "the fuse is the bomb's frames";
    EXPECT_EQ(Live(obj::o_fx_explosion), 1);
    EXPECT_EQ(Live(obj::o_fx_explosion_dmgblu), 1);
    ZMObjectBase* blast = FirstInstance(obj::objPlayerBombFx);
    ASSERT_NE(blast, nullptr);
    // The blast draws first in the frame the bomb ends; it tries five times and goes on the sixth.
    int drawn = 1;
    while (Alive(blast) && drawn < 20) {
        Run(1);
        ++drawn;
    }
    EXPECT_EQ(drawn, 6);
    EXPECT_EQ(m_spy->CountBy("scr_player_remote_catapult", blast), 5u);
    EXPECT_EQ(m_spy->CountBy("scr_player_remote_catapult", bomb), 0u);
}

TEST_F(BombTest, TheFuseHoldsWhileFrozen) {
    ZMObjectBase* bomb = Bomb(300, 60);
    Run(2);
    const double index = Get(bomb, "image_index");
    SetGlobal("stoptime", 100);  // a timed stop: the controller holds the freeze
    Run(1);
    // The bomb may advance once more before the freeze takes hold, so the index is read after one
    // frame; the 1.3 below allows for one advance of 1.2 and no second.
    const double frozen = Get(bomb, "image_index");
    Run(10);
    EXPECT_EQ(Get(bomb, "image_index"), frozen);
    EXPECT_LT(frozen - index, 1.3);
}

TEST_F(BombTest, UsingTheExoBombPlacesItAtThePlayer) {
    SetGlobal("playerx", 140);
    SetGlobal("playery", 120);
    CallScript("scr_inv_init");  // the real item use takes the used unit from the grid
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    CallScriptAs(control, "scr_inv_useitem", {53, 0});  // an instance's script: its sound is asked as that instance
    ZMObjectBase* bomb = FirstInstance(obj::objPlayerBomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(Get(bomb, "x"), 140);
    // 4 px above playery: 120 - 4.
    EXPECT_EQ(Get(bomb, "y"), 116);
    EXPECT_EQ(Get(bomb, "depth"), 200);
}

// Makers for the fire that spreads, the block it touches and the small fire it leaves there, which
// the tests count.
class FireSpreadTest : public WeaponTest {
protected:
    ZMObjectBase* Fire(double x, double y) { return Make(obj::o_stage_firepa, x, y); }
    ZMObjectBase* Block(double x, double y) { return Make(obj::o_block_16161, x, y); }
    ZMObjectBase* SmallFire(double x, double y) { return Make(obj::o_stage_fire, x, y); }
};

TEST_F(FireSpreadTest, TheNearestTouchedBlockCatchesFire) {
    ZMObjectBase* fire = Fire(100, 60);
    Block(110, 50);  // nearer to the fire's origin
    // About 17.2 px from (100, 60), against 14.1 for the block above.
    Block(86, 70);
    Call(fire, "scr_spreadfire");
    ZMObjectBase* lit = FirstInstance(obj::o_stage_fire);
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(Get(lit, "x"), 110);
    // The new fire keeps the block's x and stands 8 px below its y: 50 + 8.
    EXPECT_EQ(Get(lit, "y"), 58);
    EXPECT_EQ(Get(lit, "depth"), 600);
    Call(fire, "scr_spreadfire");
    EXPECT_EQ(Live(obj::o_stage_fire), 1) << "that spot already burns";
}

TEST_F(FireSpreadTest, NoneWhileFourBurnAndNoneWithoutABlock) {
    ZMObjectBase* fire = Fire(100, 60);
    Call(fire, "scr_spreadfire");
    EXPECT_EQ(Live(obj::o_stage_fire), 0);
    Block(104, 64);
    // Three fires far from the block leave room for one more, so the spread brings the count to 4.
    for (int i = 0; i < 3; ++i) SmallFire(300 + 20 * i, 60);
    Call(fire, "scr_spreadfire");
    EXPECT_EQ(Live(obj::o_stage_fire), 4);
    CallBuiltin("instance_destroy", {obj::o_stage_fire});
    Run(1);
    for (int i = 0; i < 4; ++i) SmallFire(300 + 20 * i, 60);
    // The block is still there, so the count staying at 4 comes from the limit and not from a lack
    // of something to burn.
    Call(fire, "scr_spreadfire");
    EXPECT_EQ(Live(obj::o_stage_fire), 4);
}

}  // namespace
