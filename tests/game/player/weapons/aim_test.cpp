// Where the gun is held and where it points: the placement from the movement
// and look inputs, the holster, and auto aim's target choice and easing.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player/weapons/weapon_fixture.h"

namespace {

// Arms item 61, waits for the player's gun to appear and then drives the placement, holster and
// auto aim scripts directly, comparing what they leave on the gun, the player and the globals.
// Inputs() writes the player's pmov_ values, Place() then runs scr_player_weapons once without
// advancing a frame, and the checks read the result, so the inputs must be set before the
// placement. The global aimDir links both halves: the placement reads and writes it, and the
// easing turns it towards the player's aimDirRaw. AutoAimTest builds on the same setup and adds
// helpers that repeat the easing.
class AimTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        if (HasFatalFailure()) return;
        Arm(61);
        m_player = PlayerAt(100);
        ASSERT_NE(m_player, nullptr);
        SetInstanceValue(m_player, "spawn", 0);
        // Stops at the first frame that has a gun, so the tests start from a fresh one; after five
        // frames without it the assertion below ends the setup.
        for (int i = 0; i < 5 && !FirstInstance(obj::o_weapon_gun); ++i) Run(1);
        m_gun = FirstInstance(obj::o_weapon_gun);
        ASSERT_NE(m_gun, nullptr);
        SetGlobal("player_move", 1);
    }
    // The player's own input snapshot, as scr_pmov_step would leave it.
    void Inputs(double left, double right, double up, double down, double lookup = 0, double lookdown = 0) {
        SetInstanceValue(m_player, "pmov_left", left);
        SetInstanceValue(m_player, "pmov_right", right);
        SetInstanceValue(m_player, "pmov_up", up);
        SetInstanceValue(m_player, "pmov_down", down);
        SetInstanceValue(m_player, "pmov_lookup", lookup);
        SetInstanceValue(m_player, "pmov_lookdown", lookdown);
        // Sideways look is cleared on each call, so a value left by the player's own step cannot
        // disturb the placement.
        SetInstanceValue(m_player, "pmov_lookleft", 0);
        SetInstanceValue(m_player, "pmov_lookright", 0);
    }
    void Place() { Call(m_player, "scr_player_weapons"); }
    double PX() { return Get(m_player, "x"); }
    double PY() { return Get(m_player, "y"); }

    ZMObjectBase* m_player = nullptr;
    ZMObjectBase* m_gun = nullptr;
};

TEST_F(AimTest, MovingWithUpOrDownAimsDiagonally) {
    struct Case {
        double facing, up, down, angle, yscale;
    };
    // With up and down both held, down wins: the last two rows expect 315 and 225, the same as
    // down alone. Angles pointing left come with a yscale of -1.
    const Case cases[] = {{1, 1, 0, 45, 1}, {-1, 1, 0, 135, -1}, {1, 0, 1, 315, 1},
                          {-1, 0, 1, 225, -1}, {1, 1, 1, 315, 1}, {-1, 1, 1, 225, -1}};
    for (const Case& c : cases) {
        // The placement overwrites aimDir with the diagonal's angle, so it is put back before each
        // case; the next test shows that an angle already there, such as 200, is kept.
        SetGlobal("aimDir", 990);
        SetGlobal("look_dir", c.facing);
        Inputs(c.facing < 0, c.facing > 0, c.up, c.down);
        Place();
        EXPECT_EQ(GlobalValue("aimDir").real(), c.angle);
        EXPECT_EQ(Get(m_gun, "image_angle"), c.angle);
        EXPECT_EQ(Get(m_gun, "image_yscale"), c.yscale);
        const double rad = c.angle * M_PI / 180;
        // The gun circles a point 18 px above the player's y at a radius of 8. Room y grows
        // downward, so the sine is subtracted: 45 degrees gives about x + 5.66 and y - 23.66, 315
        // degrees gives y - 12.34.
        EXPECT_NEAR(Get(m_gun, "x"), PX() + 8 * std::cos(rad), 1e-4);
        EXPECT_NEAR(Get(m_gun, "y"), PY() - 18 - 8 * std::sin(rad), 1e-4);
    }
}

TEST_F(AimTest, TheDiagonalWaitsForNoLookInputAndNoFreeAim) {
    SetGlobal("aimDir", 990);
    // Right and up would give the 45 degree diagonal, but the look-up input in the last argument
    // suppresses it and aimDir keeps its 990.
    Inputs(0, 1, 1, 0, 1);
    Place();
    EXPECT_EQ(GlobalValue("aimDir").real(), 990);
    // No look input this time; the aim of 200 alone holds the diagonal off. It points left, hence
    // the flipped yscale.
    SetGlobal("aimDir", 200);
    Inputs(0, 1, 1, 0);
    Place();
    EXPECT_EQ(GlobalValue("aimDir").real(), 200);
    EXPECT_EQ(Get(m_gun, "image_yscale"), -1);
}

TEST_F(AimTest, HoldsUpDownAndLevel) {
    SetGlobal("aimDir", 990);
    SetGlobal("look_dir", 1);
    Inputs(0, 0, 0, 0, 1, 0);
    Place();
    EXPECT_EQ(Get(m_gun, "x"), PX());
    // The vertical holds sit 10 px either side of the level height of 18: 28 above the player's y
    // when looking up, 8 when looking down.
    EXPECT_EQ(Get(m_gun, "y"), PY() - 28);
    Inputs(0, 0, 0, 0, 0, 1);
    Place();
    EXPECT_EQ(Get(m_gun, "y"), PY() - 8);
    Inputs(0, 0, 0, 0);
    // Sprinting pushes the level hold forward by its own value: 8 + 3 = 11 here, and the plain 8
    // on the left side once it is back at 0.
    SetInstanceValue(m_player, "sprinting", 3);
    Place();
    EXPECT_EQ(Get(m_gun, "x"), PX() + 11);
    EXPECT_EQ(Get(m_gun, "y"), PY() - 18);
    EXPECT_EQ(Get(m_gun, "image_angle"), 0);
    SetGlobal("look_dir", -1);
    SetInstanceValue(m_player, "sprinting", 0);
    Place();
    EXPECT_EQ(Get(m_gun, "x"), PX() - 8);
    EXPECT_EQ(Get(m_gun, "image_xscale"), -1);
}

TEST_F(AimTest, FacingLeftTheVerticalHoldTurnsTheOtherWay) {
    SetGlobal("aimDir", 990);
    Set(m_player, "image_xscale", -1);
    Inputs(0, 0, 0, 0, 1, 0);
    Place();
    // This is the angle straight after the placement. The next test runs whole frames and finds 90
    // for looking up and 270 for looking down, so a later part of the frame changes it.
    EXPECT_EQ(Get(m_gun, "image_angle"), 270);
    Inputs(0, 0, 0, 0, 0, 1);
    Place();
    EXPECT_EQ(Get(m_gun, "image_angle"), 90);
}

TEST_F(AimTest, FacingLeftAndLookingUpTheGunEndsTheStepPointingUp) {
    // The inputs as the test sets them: the controls would sample the (idle) devices.
    Spy({"scr_controls"});
    m_spy->Answer("scr_controls", [](const CallSpy::Args&) { return CValue(); });
    SetGlobal("aimDir", 990);
    // The player is turned by walking, not by writing image_xscale, and the assertion confirms
    // that it still faces left after the input is let go.
    SetGlobal("move_left", 1);
    Run(3);
    SetGlobal("move_left", 0);
    Run(1);
    ASSERT_EQ(Get(m_player, "image_xscale"), -1);
    SetGlobal("look_up", 1);
    Run(3);
    EXPECT_EQ(Get(m_gun, "image_angle"), 90);
    SetGlobal("look_up", 0);
    SetGlobal("look_down", 1);
    Run(3);
    EXPECT_EQ(Get(m_gun, "image_angle"), 270);
}

TEST_F(AimTest, AtATerminalWithUpHeldTheGunIsPutAway) {
    SetGlobal("terminal", 1);
    SetGlobal("move_up", 1);
    Place();
    EXPECT_EQ(Number(m_player, "holster"), 1);
    EXPECT_EQ(Number(m_gun, "holster"), 1);
    EXPECT_EQ(Get(m_gun, "image_alpha"), 0);
    // The holstered gun never fires, latch or not.
    Spy({"scr_player_fire"});
    SetInstanceValue(m_gun, "fire", 1);
    // Without the terminal and the held up input the gun would come out again, so a holster still
    // at 1 after the next placement is due to edit alone.
    SetGlobal("terminal", 0);
    SetGlobal("move_up", 0);
    SetGlobal("edit", 1);  // in the editor the holster state is frozen
    Place();
    EXPECT_EQ(Number(m_player, "holster"), 1);
    SetGlobal("edit", 0);
    Place();
    EXPECT_EQ(Number(m_player, "holster"), 0);
    EXPECT_EQ(Get(m_gun, "image_alpha"), 1);
}

TEST_F(AimTest, NoGunMeansANewOneAndTheMeleeWeaponGoes) {
    Make(obj::o_weapon_melee, 50, 50, spr::spr_1159);
    // An id of 0 makes the placement treat the player as having no gun. The old gun is not
    // destroyed, only no longer referenced, which is why two are live below.
    SetInstanceValue(m_player, "mygun", 0);
    Place();
    EXPECT_EQ(Live(obj::o_weapon_melee), 0);
    EXPECT_EQ(Number(m_player, "mywea"), -1);
    EXPECT_EQ(Live(obj::o_weapon_gun), 2);
    ZMObjectBase* fresh = Instance_Find(int32_t(Number(m_player, "mygun")));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, m_gun);
    EXPECT_EQ(Get(fresh, "depth"), 538);
}

// --- auto aim -------------------------------------------------------------------------------

class AutoAimTest : public AimTest {
protected:
    // One easing step from a chosen aim towards a chosen raw direction; both ends are written
    // first, so calls do not depend on each other.
    double Lerp(double aim, double raw) {
        SetGlobal("aimDir", aim);
        SetInstanceValue(m_player, "aimDirRaw", raw);
        Call(m_player, "scrAutoAimLerp");
        return GlobalValue("aimDir").real();
    }
    std::vector<double> Ease(double aim, double raw, int steps) {
        std::vector<double> seen;
        // The assignment inside the call feeds each eased aim into the next step.
        for (int i = 0; i < steps; ++i) seen.push_back(aim = Lerp(aim, raw));
        return seen;
    }
};

TEST_F(AutoAimTest, EasingSequences) {
    // The values fit a step of a fifth of the gap, rounded: 20 gives 4, 16 gives 3, 13 gives 3.
    // From 28 a fifth of 2 would round to 0, so the last step lands on the target instead.
    EXPECT_EQ(Ease(10, 30, 10), (std::vector<double>{14, 17, 20, 22, 24, 25, 26, 27, 28, 30}));
    // Here the aim stalls: at 28 the gap is 2.4, a fifth of it rounds to 0, and the gap is too
    // wide for the final jump.
    EXPECT_EQ(Ease(10, 30.4, 12).back(), 28);
    // Turning towards a smaller angle is not eased; a fifth of the gap would have given 6. The 40
    // to 10 case below jumps likewise.
    EXPECT_EQ(Lerp(10, 350), 350);
    // Easing upwards passes through 360: 350 + 6 = 356, then 356 + 5 = 361, which wraps to 1.
    EXPECT_EQ(Ease(350, 20, 4), (std::vector<double>{356, 1, 5, 8}));
    EXPECT_EQ(Lerp(990, 123), 123);
    EXPECT_EQ(Lerp(40, 370), 10);  // the raw direction is wrapped first
    // A charged third slot is aimed at once.
    SetGlobal("firemode", 3);
    SetGlobal("autoAim", 1);
    SetGlobal("charge", 5);
    EXPECT_EQ(Lerp(10, 30), 30);
}

TEST_F(AutoAimTest, TheNearestVisibleEnemyIsTheTarget) {
    const double cx = PX(), cy = PY() - 18;
    ZMObjectBase* nearer = Target(cx + 40, cy - 8);
    ZMObjectBase* farther = Target(cx - 70, cy - 8);
    EXPECT_EQ(Call(m_player, "scrAutoAimPro", {cx, cy}).real(), Id(nearer));
    // A wall between the player and the nearer one hides it.
    Make(obj::obj_184, cx + 20, cy - 30);
    Make(obj::obj_184, cx + 20, cy - 14);
    EXPECT_EQ(Call(m_player, "scrAutoAimPro", {cx, cy}).real(), Id(farther));
    // The aim point is cy - 1, so the expected direction is atan2(1, -70), about 179.18 degrees;
    // adding 360 before fmod keeps negative results in range.
    const double aimY = cy - 8 + (8 - 0 - 1);  // a 16 px sprite with its origin at the top
    EXPECT_NEAR(Number(m_player, "aimDirRaw"),
                std::fmod(std::atan2(-(aimY - cy), (cx - 70) - cx) * 180 / M_PI + 360, 360), 1e-3);
}

TEST_F(AutoAimTest, CandidatesMustLieNearTheView) {
    // A range this large leaves only the view to reject a target: 16 px past x = 384 is refused,
    // 10 px past it is accepted.
    SetGlobal("autoAimRange", 1000);
    ZMObjectBase* outside = Target(384 + 16, 100);
    EXPECT_EQ(Call(m_player, "scrAutoAimPro", {PX(), PY()}).real(), -4);
    Set(outside, "x", 384 + 10);
    EXPECT_EQ(Call(m_player, "scrAutoAimPro", {PX(), PY()}).real(), Id(outside));
}

TEST_F(AutoAimTest, AimPointsByObject) {
    struct Case {
        int32_t object;
        double angle, yscale;
        double dx, dy;
    };
    // dx and dy are offsets from the instance's position. For the turret a half turn and a flipped
    // yscale cancel out, while the flip alone moves the point from -16 to 16; for o_enemy_spimin
    // the 7 px offset turns with the angle.
    const Case cases[] = {
        {obj::objEnemyDummy, 0, 1, 0, 7},  // round(16 / 2) - 0 - 1
        {obj::o_enemy_tankboss, 0, 1, 0, 12},
        {obj::o_enemy_tankhead, 0, 1, 0, 4},
        {obj::objEnemyFlee, 0, 1, 0, -8},
        {obj::objEnemyZombie2, 0, 1, 0, -2},
        {obj::objEnemyZombieLegs, 0, 1, 0, -21},
        {obj::o_enemy_door_head, 0, 1, 0, -56},
        {obj::o_enemy_loot, 0, 1, 0, -8},
        {obj::o_enemy_turret, 0, 1, 0, -16},
        {obj::o_enemy_turret, 180, -1, 0, -16},
        {obj::o_enemy_turret, 0, -1, 0, 16},
        {obj::objBossIcebreaker, 0, 1, 220, 7},
        {obj::o_enemy_spimin, 90, 1, 7, 0},
        {obj::o_enemy_spimin, 270, 1, -7, 0},
        {obj::o_enemy_spimin, 180, 1, 0, -7},
        {obj::o_enemy_spimin, 0, -1, 0, -7},
    };
    for (const Case& c : cases) {
        ZMObjectBase* e = Instance_Find(CallBuiltin("instance_create_depth", {150, 90, 0, c.object}).toInt());
        ASSERT_NE(e, nullptr);
        // One common sprite for every object, so differences between the rows come from the
        // object, angle and scale.
        Set(e, "sprite_index", spr::spr_block);
        Set(e, "image_angle", c.angle);
        Set(e, "image_yscale", c.yscale);
        // The position is written again so that anything the object does on creation cannot shift
        // the expected point.
        Set(e, "x", 150);
        Set(e, "y", 90);
        const CValue point = CallScript("scrAutoAimPositionObject", {Id(e)});
        EXPECT_EQ(point[0].real(), 150 + c.dx) << c.object << " " << c.angle;
        EXPECT_EQ(point[1].real(), 90 + c.dy) << c.object << " " << c.angle;
        CallBuiltin("instance_destroy", {Id(e)});
    }
    // Without a sprite the vertical offset is 0; a vanished instance gives (0, 0).
    ZMObjectBase* bare = Instance_Find(CallBuiltin("instance_create_depth", {150, 90, 0, obj::objEnemyDummy}).toInt());
    Set(bare, "sprite_index", -1);
    EXPECT_EQ(CallScript("scrAutoAimPosition", {Id(bare)}).real(), 0);
    // The id is read while the instance still exists, since the pointer must not be used after the
    // destroy.
    const double id = Id(bare);
    CallBuiltin("instance_destroy", {id});
    const CValue gone = CallScript("scrAutoAimPositionObject", {id});
    EXPECT_EQ(gone[0].real(), 0);
    EXPECT_EQ(gone[1].real(), 0);
}

TEST_F(AutoAimTest, TheDriverTurnsTheAimAndSwitchesOffWithoutATarget) {
    SetGlobal("autoAim", 1);
    SetGlobal("aimDir", 990);
    // The aim point lies 7 px below the target's y, so this height puts it level with the gun's
    // pivot and the expected aim is exactly 0. An aim of 990 is replaced at once, so one call is
    // enough.
    ZMObjectBase* e = Target(PX() + 60, PY() - 18 - 7);
    Call(m_player, "scrAutoAim");
    EXPECT_EQ(GlobalValue("autoAimTarget").real(), Id(e));
    EXPECT_NEAR(GlobalValue("aimDir").real(), 0, 1e-3);
    EXPECT_EQ(GlobalValue("autoAim").real(), 1);
    CallBuiltin("instance_destroy", {Id(e)});
    Call(m_player, "scrAutoAim");
    EXPECT_EQ(GlobalValue("autoAimTarget").real(), -4);
    EXPECT_EQ(GlobalValue("autoAim").real(), 0);
    EXPECT_NEAR(GlobalValue("aimDir").real(), 0, 1e-3) << "the aim stays where it was";
    SetGlobal("autoAim", 1);
    SetGlobal("edit", 1);
    Call(m_player, "scrAutoAim");
    EXPECT_EQ(GlobalValue("autoAim").real(), 0);
}

}  // namespace
