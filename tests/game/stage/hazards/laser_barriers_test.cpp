// Laser barriers: switch-off by flag, lock and pass band every 20 steps, the
// hand-over to the off state and back, what the 48 family does otherwise, and
// the debug labels.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Follows barriers as they are replaced by a separate off object and back again. An on barrier
// looks at its flags and the player every 20 steps, whereas an off one answers in the next step,
// which is why the tests run 20 steps to open and 1 to close. Each hand-over makes a new instance,
// so a pointer to the old one must not be used afterwards; the tests look the new one up and check
// that scale, angle and links came along. The player is just two globals, moved to either side of
// the barrier.
class LaserBarrierTest : public HazardTest {
protected:
    static constexpr double kX = 160, kY = 96;

    void SetUp() override {
        HazardTest::SetUp();
        if (HasFatalFailure()) return;
        SetFlag(2, 0);
        PlayerAt(40, 300);
    }
    // The player's position as the barriers read it (no player object here).
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    static ZMObjectBase* Barrier(int32_t object, std::initializer_list<std::pair<const char*, double>> vars = {}) {
        ZMObjectBase* b = Instance_Find(CallBuiltin("instance_create_depth", {kX, kY, 0, object}).toInt());
        // A scale and angle unlike the defaults, so that a hand-over which dropped them would
        // show.
        Set(b, "image_yscale", 3);
        Set(b, "image_angle", 90);
        // Set after creation and before the first step, so the barrier's first check already sees
        // them.
        for (const auto& [name, value] : vars) SetInstanceValue(b, name, value);
        return b;
    }
    static int Sounds(const CallSpy& spy, double code) {
        int n = 0;
        // Counts calls from every instance, because the one that plays the sound may be replaced
        // by its other state during the test.
        for (const auto& args : spy.Calls("scr_sfx")) n += args.at(0).real() == code;
        return n;
    }
};

TEST_F(LaserBarrierTest, AStandardBarrierWithItsFlagSetSwitchesOffAtStepTwenty) {
    for (int noCam : {0, 1}) {
        SetFlag(1, 1);
        Barrier(obj::o_laserbarrier, {{"unlockid", 1}, {"noCam", noCam}});
        CallSpy spy({"scr_camove", "scr_sfx"});
        // Nothing may happen for 19 steps although the flag was set from the start; the next step
        // is the twentieth.
        Run(19);
        EXPECT_EQ(Live(obj::o_laserbarrier), 1);
        Run(1);
        EXPECT_EQ(Live(obj::o_laserbarrier), 0);
        ZMObjectBase* off = FirstInstance(obj::o_laserbarrier_off);
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(Get(off, "depth"), 1000);
        EXPECT_EQ(Get(off, "image_yscale"), 3);
        EXPECT_EQ(Get(off, "image_angle"), 90);
        EXPECT_EQ(Number(off, "unlockid"), 1);
        // noCam 1 suppresses the camera move, and without it there is exactly one.
        EXPECT_EQ(spy.Count("scr_camove"), noCam ? 0u : 1u);
        Run(40);
        EXPECT_EQ(Live(obj::o_laserbarrier_off), 1) << "stays off while the flag is set";
        SetFlag(1, 0);
        // A single step is enough to switch back on, against the 20 needed to switch off.
        Run(1);
        EXPECT_EQ(Live(obj::o_laserbarrier_off), 0);
        ZMObjectBase* on = FirstInstance(obj::o_laserbarrier);
        ASSERT_NE(on, nullptr);
        // The two states lie at different depths, 1000 when off and 1100 when on, so depth is the
        // one thing here that is not carried over.
        EXPECT_EQ(Get(on, "depth"), 1100);
        // The value has passed through two hand-overs by now, on to off and off to on.
        EXPECT_EQ(Number(on, "noCam"), noCam);
        EXPECT_EQ(Sounds(spy, 74), 1);
        CallBuiltin("instance_destroy", {Get(on, "id")});
        Run(1);
    }
}

TEST_F(LaserBarrierTest, ALockedBarrierIsOffWhileItsLockFlagIsClear) {
    // Flag 2 was cleared in SetUp, so the lock is not met and the barrier goes off at its first
    // check.
    Barrier(obj::o_laserbarrier, {{"lockid", 2}});
    Run(20);
    EXPECT_EQ(Live(obj::o_laserbarrier_off), 1);
    SetFlag(2, 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_laserbarrier), 1);
    // 60 steps cover three checks, showing that a met lock keeps it on.
    Run(60);
    EXPECT_EQ(Live(obj::o_laserbarrier), 1);
}

TEST_F(LaserBarrierTest, PassBandOfTheStandardBarrier) {
    struct Case {
        double px, py;
        bool opens;
    };
    const Case cases[] = {
        {kX + 3, kY, true},       {-500, kY + 47, true},   {kX + 4, kY, false},
        {kX + 3, kY + 48, false}, {kX + 3, kY - 48, false}, {kX + 16, kY, false},
    };
    // With the barrier at (160, 96), x 163 opens it and 164 does not, however far left the player
    // stands. Vertically the distance must be under 48: 143 opens, while 144 and 48 do not.
    for (const Case& c : cases) {
        PlayerAt(c.px, c.py);
        Barrier(obj::o_laserbarrier, {{"playerpass", 1}});
        Run(20);
        EXPECT_EQ(Live(obj::o_laserbarrier_off), c.opens ? 1 : 0) << c.px << " " << c.py;
        // A case can end in either state, so both kinds are cleared before the next one is
        // counted.
        for (int32_t o : {obj::o_laserbarrier, obj::o_laserbarrier_off})
            if (ZMObjectBase* i = FirstInstance(o)) CallBuiltin("instance_destroy", {Get(i, "id")});
        Run(1);
    }
    // Open, it closes once the player is right of x + 16 inside the band.
    PlayerAt(kX, kY);
    Barrier(obj::o_laserbarrier, {{"playerpass", 1}});
    Run(20);
    ASSERT_EQ(Live(obj::o_laserbarrier_off), 1);
    // Exactly x + 16 = 176 leaves it open for all five steps; 177 closes it in one.
    PlayerAt(kX + 16, kY);
    Run(5);
    EXPECT_EQ(Live(obj::o_laserbarrier_off), 1);
    PlayerAt(kX + 17, kY);
    Run(1);
    EXPECT_EQ(Live(obj::o_laserbarrier), 1);
}

TEST_F(LaserBarrierTest, The48BarrierWithPassAndUnlockAtOnceMakesTwoOffInstances) {
    SetFlag(1, 1);
    PlayerAt(kX - 10, kY);
    // Both reasons to open hold at the same check, and each one makes its own off instance, yet
    // the sound and the camera move happen once.
    Barrier(obj::o_laserbarrier48, {{"playerpass", 1}, {"unlockid", 1}});
    CallSpy spy({"scr_sfx", "scr_camove"});
    Run(20);
    EXPECT_EQ(Live(obj::o_laserbarrier48), 0);
    EXPECT_EQ(Live(obj::o_laserbarrier_o48), 2);
    EXPECT_EQ(Sounds(spy, 82), 1);
    EXPECT_EQ(spy.Count("scr_camove"), 1u);
    // The pass one closes behind the player; the unlock one stays off.
    PlayerAt(kX + 17, kY + 200);
    Run(1);
    EXPECT_EQ(Live(obj::o_laserbarrier48), 1);
    EXPECT_EQ(Live(obj::o_laserbarrier_o48), 1);
    SetFlag(1, 0);
    // Unlike the standard kind, an off instance made by the unlock does not come back when its
    // flag is cleared.
    Run(30);
    EXPECT_EQ(Live(obj::o_laserbarrier_o48), 1);
}

TEST_F(LaserBarrierTest, DuringAStopOnlyThe48OffStateSwitchesOn) {
    // At x itself the standard barrier opens, since its limit is x + 4, but the 48 kind does not.
    PlayerAt(kX, kY);
    Barrier(obj::o_laserbarrier, {{"playerpass", 1}});
    Barrier(obj::o_laserbarrier48, {{"playerpass", 1}});
    Run(20);
    ASSERT_EQ(Live(obj::o_laserbarrier_off), 1);
    ASSERT_EQ(Live(obj::o_laserbarrier_o48), 0) << "48 opens only left of x";
    PlayerAt(kX - 10, kY);
    Run(20);
    ASSERT_EQ(Live(obj::o_laserbarrier_o48), 1);
    Freeze(true);
    // x + 20 is past the closing limit of both kinds, so the stop alone decides which of them
    // reacts.
    PlayerAt(kX + 20, kY);
    Run(3);
    EXPECT_EQ(Live(obj::o_laserbarrier_off), 1);
    EXPECT_EQ(Live(obj::o_laserbarrier_o48), 0);
    Freeze(false);
    // Once the stop ends, the standard barrier closes too, as the player is still on its right.
    Run(2);
    EXPECT_EQ(Live(obj::o_laserbarrier_off), 0);
}

TEST_F(LaserBarrierTest, ScaleAndAngleSurviveTenCycles) {
    Run(1);
    // Taken before any barrier exists, as the base for the count at the end.
    const int lights = Live(obj::o_fx_light);
    Barrier(obj::o_laserbarrier, {{"lockid", 2}});
    SetFlag(2, 1);
    for (int i = 0; i < 10; ++i) {
        SetFlag(2, 0);
        // The barrier is a new instance after each cycle and its 20 steps start again, so every
        // round needs the full wait.
        Run(20);
        ASSERT_EQ(Live(obj::o_laserbarrier_off), 1) << i;
        SetFlag(2, 1);
        Run(1);
        ASSERT_EQ(Live(obj::o_laserbarrier), 1) << i;
    }
    ZMObjectBase* on = FirstInstance(obj::o_laserbarrier);
    EXPECT_EQ(Get(on, "image_yscale"), 3);
    EXPECT_EQ(Get(on, "image_angle"), 90);
    EXPECT_EQ(Number(on, "lockid"), 2);
    EXPECT_EQ(Live(obj::o_fx_light), lights + 1) << "one light per on barrier, none left behind";
}

// Every barrier kind draws its debug label, and builds the label's text, only
// while debug mode is on.
TEST_F(LaserBarrierTest, TheDebugLabelIsDrawnAndItsTextMadeOnlyInDebugMode) {
    // The on kinds are held on by their set lock flag; the off kinds stay off
    // with no flags.
    struct Case {
        int32_t object;
        double lockid;
        const char* first;
        const char* gap;
        const char* second;
    };
    for (const Case& c : {Case{obj::o_laserbarrier, 2, "unlockid", " ", "playerpass"},
                          Case{obj::objLaser, 2, "unlockid", " ", "playerpass"},
                          Case{obj::o_laserbarrier_off, 0, "unlockid", " ", "lockid"},
                          Case{obj::objLaserOff, 0, "unlockid", " ", "lockid"},
                          Case{obj::o_laserbarrier_mod, 0, "xmode", "#", "sprite_img"},
                          Case{obj::o_laserbarrier_m48, 0, "xmode", "#", "sprite_img"}}) {
        ZMObjectBase* barrier = Barrier(c.object, {{"lockid", c.lockid}});
        // Set before the first step, so the kinds given lockid 2 find their lock met and stay on
        // while the label is checked.
        SetFlag(2, 1);
        // Recording string as well as the drawing call shows that the text is not even built while
        // zdebug is 0.
        CallSpy spy({"draw_text_pixel", "string"});
        SetGlobal("zdebug", 0);
        Run(1);
        EXPECT_EQ(spy.CountBy("draw_text_pixel", barrier), 0u) << c.object;
        EXPECT_EQ(spy.CountBy("string", barrier), 0u) << c.object << ": no label text is made";
        SetGlobal("zdebug", 1);
        Run(1);
        const auto labels = spy.CallsBy("draw_text_pixel", barrier);
        ASSERT_EQ(labels.size(), 1u) << c.object;
        // The expected label comes from the barrier's own values through the game's string
        // function, so number formatting and unset defaults match whatever the kind holds.
        const std::string expected = std::string(CallBuiltin("string", {InstanceValue(barrier, c.first)}).text()) +
                                     c.gap + CallBuiltin("string", {InstanceValue(barrier, c.second)}).text();
        EXPECT_EQ(std::string(labels[0][0].text()), expected) << c.object;
        SetGlobal("zdebug", 0);
        CallBuiltin("instance_destroy", {Get(barrier, "id")});
        Run(1);
    }
}

}  // namespace
