// Levers: the pull by down (not with fire) or by a shot inside the view, the
// flag written when the lever is down and cleared by the pulled lever, the
// flips a flag changed elsewhere makes, the cooldowns and camera pans that
// block pulls, the one-time end lever and the cinematic lock.
#include <gtest/gtest.h>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Puts a lever into the test room, steps frames and reads the result from stage flag 1, the live
// lever objects and the recorded scr_sfx calls. SetUp sends the player globals far off, so a pull
// needs either a spawned player holding down or a shot placed over the lever. A pull or a flag
// change can replace the lever by an instance of another object, so after a swap the tests look it
// up again instead of using the old pointer. A new lever starts with presscd at 50, and tests that
// set it to 0 skip that wait.
class LeverTest : public MoverTest {
protected:
    static constexpr double kX = 160;

    void SetUp() override {
        MoverTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would run on a fixture that was not built.
        if (HasFatalFailure()) return;
        SetFlag(0, 0);
        PlayerAt(-500, -500);
        Run(1);
    }
    static ZMObjectBase* Lever(std::initializer_list<std::pair<const char*, double>> vars, double x = kX,
                               double y = kStand - 15) {
        return Place(obj::o_stage_hebel, x, y, spr::spr_stage_hebel, vars);
    }
    // The live instance of `object`, with the lever sprite for its mask.
    static ZMObjectBase* Current(int32_t object) {
        ZMObjectBase* it = FirstInstance(object);
        // An instance made by a swap did not go through Place, so it gets its sprite and mask
        // here. With no live instance the result is null.
        if (it && Get(it, "sprite_index") != spr::spr_stage_hebel) {
            Set(it, "sprite_index", spr::spr_stage_hebel);
            Set(it, "mask_index", spr::spr_stage_hebel);
        }
        return it;
    }
    static ZMObjectBase* Shot(double x = kX, double y = kStand - 15) { return Make(obj::obj_183, x, y); }
};

TEST_F(LeverTest, DownOnTheLeverPullsItAfterItsCooldownNotWithFire) {
    Lever({{"unlockid", 1}});
    Spawn(kX + 4, kStand);
    CallSpy spy({"scr_sfx"});
    SetGlobal("move_down", 1);
    SetGlobal("move_fire", 1);
    // Sixty frames outlast the cooldown of 50, so the silence is down to move_fire and not to a
    // lever still waiting.
    Run(60);
    EXPECT_EQ(CountSound(spy, 79), 0) << "fire held";
    SetGlobal("move_fire", 0);
    const int frames = FramesUntil([] { return Flag(1) == 1; }, 20);
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(CountSound(spy, 79), 1);
    EXPECT_EQ(CountSound(spy, 27), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_hebel), 0);
    ASSERT_EQ(Live(obj::o_stage_hebel_rev), 1);
    EXPECT_EQ(Number(FirstInstance(obj::o_stage_hebel_rev), "unlockid"), 1);
}

TEST_F(LeverTest, TheCooldownStandsStillDuringACameraPan) {
    ZMObjectBase* lever = Lever({{"unlockid", 1}});
    SetGlobal("stage_camx", 100);
    Run(80);
    EXPECT_EQ(Number(lever, "presscd"), 50);
    // The shot stays over the lever for the rest of the test, so the pull comes as soon as presscd
    // allows: not yet after 49 frames without a pan, but done after 51.
    Shot();
    Run(5);
    EXPECT_EQ(Number(lever, "activated"), 0);
    SetGlobal("stage_camx", 0);
    Run(49);
    EXPECT_EQ(Number(lever, "activated"), 0);
    Run(2);
    EXPECT_EQ(Number(lever, "activated"), 1);
}

TEST_F(LeverTest, AShotPullsOnlyInsideTheViewWithoutLockPlayer) {
    const double right = GlobalValue("view_xw").real();
    struct Case {
        double x, lockPlayer;
        bool pulled;
    };
    const Case cases[] = {{kX, 0, true}, {kX, 1, false}, {right + 40, 0, false}};
    for (const Case& c : cases) {
        ZMObjectBase* lever = Lever({{"unlockid", 1}, {"presscd", 0}, {"lockPlayer", c.lockPlayer}}, c.x);
        ZMObjectBase* shot = Shot(c.x);
        Run(2);
        EXPECT_EQ(Number(lever, "activated") == 1, c.pulled) << c.x << " " << c.lockPlayer;
        // A flag 1 left set would flip the next case's lever by itself, and a leftover shot could
        // pull it.
        for (ZMObjectBase* it : {lever, shot}) CallBuiltin("instance_destroy", {Get(it, "id")});
        Run(1);
        SetFlag(1, 0);
    }
}

TEST_F(LeverTest, AFlagChangedElsewhereFlipsTheLeverBothWaysWithoutThePullSound) {
    Lever({{"unlockid", 1}});
    CallSpy spy({"scr_sfx"});
    SetFlag(1, 1);
    // The lever still has most of its cooldown left, so a flip within 10 frames shows that flag
    // changes do not wait for it.
    ASSERT_GT(FramesUntil([] { return Live(obj::o_stage_hebel_rev) == 1; }, 10), 0);
    EXPECT_EQ(Live(obj::o_stage_hebel), 0);
    SetFlag(1, 0);
    ASSERT_GT(FramesUntil([] { return Live(obj::o_stage_hebel) == 1; }, 10), 0);
    EXPECT_EQ(Live(obj::o_stage_hebel_rev), 0);
    EXPECT_EQ(CountSound(spy, 79), 0);
    EXPECT_EQ(CountSound(spy, 27), 2);
    EXPECT_EQ(Flag(1), 0);
}

TEST_F(LeverTest, ThePulledLeverNeedsDownHeldElevenStepsAndClearsTheFlag) {
    Lever({{"unlockid", 1}, {"lockPlayer", 1}, {"canActivate", 1}});
    SetFlag(1, 1);
    ASSERT_GT(FramesUntil([] { return Live(obj::o_stage_hebel_rev) == 1; }, 10), 0);
    Spawn(kX + 4, kStand);
    // Called for its side effect: the sprite and mask let the player touch the pulled lever.
    Current(obj::o_stage_hebel_rev);
    Run(50);  // its cooldown
    // Five holds of five steps add up to 25, more than eleven, so the flag would clear here if a
    // release did not start the count again.
    for (int i = 0; i < 5; ++i) {
        SetGlobal("move_down", 1);
        Run(5);
        SetGlobal("move_down", 0);
        Run(1);
    }
    EXPECT_EQ(Flag(1), 1) << "down never held more than ten steps in a row";
    SetGlobal("move_down", 1);
    ASSERT_GT(FramesUntil([] { return Flag(1) == 0; }, 15), 0);
    SetGlobal("move_down", 0);
    ASSERT_GT(FramesUntil([] { return Live(obj::o_stage_hebel) == 1; }, 10), 0);
    ZMObjectBase* again = FirstInstance(obj::o_stage_hebel);
    EXPECT_EQ(Number(again, "unlockid"), 1);
    EXPECT_EQ(Number(again, "lockPlayer"), 0) << "the recreated lever has its Create values";
    EXPECT_EQ(Number(again, "presscd"), 50);
}

TEST_F(LeverTest, AOneTimeLeverEndsAsTheEndLever) {
    Lever({{"unlockid", 1}, {"iDestroy", 1}, {"presscd", 0}});
    Shot();
    ASSERT_GT(FramesUntil([] { return Live(obj::o_stage_hebel_end) == 1; }, 12), 0);
    EXPECT_EQ(Flag(1), 1);
    EXPECT_EQ(Live(obj::o_stage_hebel_rev), 0);
    // A pulled lever would answer this by flipping back; 20 frames are twice what the other tests
    // allow for a flip.
    SetFlag(1, 0);
    Run(20);
    EXPECT_EQ(Live(obj::o_stage_hebel_end), 1) << "it never changes again";
}

TEST_F(LeverTest, ALockingLeverKeptPulledReleasesTheControlsAfter48Steps) {
    Lever({{"unlockid", 1}, {"lockPlayer", 1}, {"reverse", 0}, {"presscd", 0}});
    Spawn(kX + 4, kStand);
    SetGlobal("move_down", 1);
    Run(1);
    SetGlobal("move_down", 0);
    EXPECT_EQ(GlobalValue("cinematic").real(), 1);
    const int frames = FramesUntil([] { return GlobalValue("cinematic").real() == 0; }, 80);
    EXPECT_GE(frames, 48);
    EXPECT_LE(frames, 50);
    EXPECT_EQ(Live(obj::o_stage_hebel), 1) << "reverse 0 keeps the lever";
    EXPECT_EQ(Flag(1), 1);
}

}  // namespace
