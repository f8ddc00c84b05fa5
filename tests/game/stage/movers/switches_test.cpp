// Switches and buttons: the press by contact or by a set flag, the flag
// written on the last animation frame, the lights and sounds, the button's
// view margin, second flag and puzzle sound, and its reset after a relock.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Presses switches and buttons in two ways, by a shot laid over them or by a flag set from
// outside, and reads back the flags, the last animation frame, the sounds and the lights. The
// helpers share one default spot, so a shot made without arguments lies on the object under test.
// The set-up clears flags 0 and 2, and the loops that press repeatedly clear flag 1 themselves.
// Spies are made before the frame in which the press starts, because they must catch its sound and
// light.
constexpr int32_t kAqua = 16776960;

class SwitchTest : public MoverTest {
protected:
    static constexpr double kX = 160, kY = 96;

    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetFlag(0, 0);
        SetFlag(2, 0);
        PlayerAt(-500, -500);
        Run(1);  // the view is set
    }
    static ZMObjectBase* Switch(double unlockid, double x = kX, double y = kY) {
        return Place(obj::o_stage_switch, x, y, spr::spr_stage_switch, {{"unlockid", unlockid}});
    }
    static ZMObjectBase* Button(std::initializer_list<std::pair<const char*, double>> vars, double x = kX,
                                double y = kY) {
        return Place(obj::o_stage_button, x, y, spr::spr_stage_button, vars);
    }
    // A player shot over (x, y).
    static ZMObjectBase* Shot(double x = kX, double y = kY) { return Make(obj::obj_183, x, y); }
    // Destroys by id and runs a frame, so the instance is gone before the test goes on.
    static void Remove(ZMObjectBase* instance) {
        CallBuiltin("instance_destroy", {Get(instance, "id")});
        Run(1);
    }
    // The colour of the last light made with sprite 1431.
    static double LastLightColour(const CallSpy& spy) {
        // Stays -1 when no such light was made, so a missing light fails the comparison instead of
        // matching a colour.
        double colour = -1;
        // Later matches overwrite earlier ones. Argument 0 is the sprite and argument 4 the
        // colour.
        for (const auto& a : spy.Calls("scr_light_create"))
            if (a.at(0).real() == spr::spr_1431) colour = a.at(4).real();
        return colour;
    }
};

TEST_F(SwitchTest, AShotPressesTheSwitchWhichWritesItsFlagOnFrameSeven) {
    ZMObjectBase* sw = Switch(1);
    CallSpy spy({"scr_sfx", "scr_light_create"});
    Shot();
    const int frames = FramesUntil([] { return Flag(1) == 1; });
    // Seven pictures in 34 to 37 frames is about five frames a picture; the button needs only 5 or
    // 6 frames for its five.
    EXPECT_GE(frames, 34);
    EXPECT_LE(frames, 37);
    EXPECT_EQ(Get(sw, "image_index"), 7);
    EXPECT_EQ(Get(sw, "image_speed"), 0);
    EXPECT_EQ(CountSound(spy, 27), 1);
    EXPECT_EQ(LastLightColour(spy), kAqua);
    EXPECT_EQ(Number(sw, "changes"), 0);
}

TEST_F(SwitchTest, ASetFlagPressesTheSwitchByItselfAndClearingItChangesNothing) {
    SetFlag(1, 1);
    ZMObjectBase* sw = Switch(1);
    CallSpy spy({"scr_sfx"});
    // Longer than the 37 frames a press may take, so the animation has ended before the flag is
    // cleared.
    Run(40);
    EXPECT_EQ(Get(sw, "image_index"), 7);
    EXPECT_EQ(CountSound(spy, 27), 1);
    SetFlag(1, 0);
    Run(10);
    EXPECT_EQ(Get(sw, "image_index"), 7);
    EXPECT_EQ(Flag(1), 0) << "the press was completed before; nothing writes it again";
    // A button is replaced when its flag is cleared, but a switch stays as it is, on its last
    // picture.
    EXPECT_EQ(Live(obj::o_stage_switch), 1);
}

TEST_F(SwitchTest, UnlockIdZeroWritesNothingYetFollowsEntryZero) {
    ZMObjectBase* touched = Switch(0);
    Shot();
    Run(40);
    // The press plays to its end as usual; with unlockid 0 only the write is left out, so entry 0
    // and its neighbour stay 0.
    EXPECT_EQ(Get(touched, "image_index"), 7);
    EXPECT_EQ(Flag(0), 0);
    EXPECT_EQ(Flag(1), 0);
    // Placed away from the shot that still lies on the first switch, so that only entry 0 can
    // press this one.
    ZMObjectBase* far = Switch(0, 300, 40);
    SetFlag(0, 1);
    Run(40);
    EXPECT_EQ(Get(far, "image_index"), 7) << "entry 0 at 1 presses every switch without a flag";
}

TEST_F(SwitchTest, TheButtonWritesBothFlagsOnFrameFiveAndPlaysThePuzzleSoundPerFlag) {
    struct Case {
        double puzzle;
        int sound36;
    };
    // Both rounds write two flags. With puzzle at 1 sound 36 is played once per flag, hence 2, and
    // with puzzle at 0 not at all, while the press sound 27 comes once either way.
    for (const Case c : {Case{0, 0}, Case{1, 2}}) {
        SetFlag(1, 0);
        SetFlag(2, 0);
        ZMObjectBase* b = Button({{"unlockid", 1}, {"unlockid2", 2}, {"puzzle", c.puzzle}});
        CallSpy spy({"scr_sfx", "scr_light_create", "scr_popup"});
        ZMObjectBase* shot = Shot();
        const int frames = FramesUntil([] { return Flag(1) == 1; }, 20);
        EXPECT_GE(frames, 5);
        EXPECT_LE(frames, 6);
        EXPECT_EQ(Flag(2), 1);
        EXPECT_EQ(Get(b, "image_index"), 5);
        EXPECT_EQ(CountSound(spy, 27), 1);
        EXPECT_EQ(CountSound(spy, 36), c.sound36) << c.puzzle;
        EXPECT_EQ(LastLightColour(spy), kAqua);
        // No showMsg was given to this button, so its press brings no message.
        EXPECT_EQ(spy.Count("scr_popup"), 0u);
        // The shot goes before the next round, since a leftover one would lie on the new button
        // and press it.
        Remove(shot);
        CallBuiltin("instance_destroy", {Get(b, "id")});
        Run(1);
    }
}

TEST_F(SwitchTest, TheButtonIsPressedByContactOnlyWithinTwelvePixelsOfTheView) {
    const double right = GlobalValue("view_xw").real();
    struct Case {
        double x;
        bool pressed;
    };
    // The limit is exclusive: 11 pixels past the right edge still counts and 12 does not. The shot
    // lies on the button in both cases, so only the distance to the view differs.
    for (const Case c : {Case{right + 11, true}, Case{right + 12, false}}) {
        SetFlag(1, 0);
        ZMObjectBase* b = Button({{"unlockid", 1}}, c.x, kY);
        ZMObjectBase* shot = Shot(c.x, kY);
        Run(10);
        EXPECT_EQ(Flag(1) == 1, c.pressed) << c.x - right;
        EXPECT_EQ(Get(b, "image_index") == 5, c.pressed);
        Remove(shot);
        CallBuiltin("instance_destroy", {Get(b, "id")});
        Run(1);
    }
    SetFlag(1, 1);
    // There is no shot here and the button is far outside the margin, which leaves the flag as the
    // only cause.
    ZMObjectBase* outside = Button({{"unlockid", 1}}, right + 100, kY);
    Run(10);
    EXPECT_EQ(Get(outside, "image_index"), 5) << "a set flag presses it anywhere";
}

TEST_F(SwitchTest, ClearingTheButtonsFlagBringsAFreshButtonTheNextFrame) {
    ZMObjectBase* b = Button({{"unlockid", 1}, {"unlockid2", 2}, {"puzzle", 1}});
    // Mirroring is set so that the test can see whether the replacement button inherits it.
    Set(b, "image_xscale", -1);
    SetInstanceValue(b, "showMsg", "Gate open");
    CallSpy spy({"scr_popup"});
    ZMObjectBase* shot = Shot(kX - 8, kY);  // the mirrored button lies left of its x
    ASSERT_GT(FramesUntil([] { return Flag(1) == 1; }, 20), 0);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "Gate open");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 16777215);
    Remove(shot);
    // The id is kept as a number because the instance behind b is replaced once flag 1 is cleared;
    // b must not be read after that.
    const double oldId = Get(b, "id");
    SetFlag(2, 0);
    Run(3);
    EXPECT_EQ(Live(obj::o_stage_button), 1) << "clearing only the second flag changes nothing";
    SetFlag(1, 0);
    Run(1);
    ASSERT_EQ(Live(obj::o_stage_button), 1);
    ZMObjectBase* fresh = Instance_Find(CallBuiltin("instance_find", {obj::o_stage_button, 0}).toInt());
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(Get(fresh, "id"), oldId);
    EXPECT_EQ(Get(fresh, "depth"), 2000);
    EXPECT_EQ(Get(fresh, "image_xscale"), -1);
    EXPECT_EQ(Get(fresh, "image_index"), 0);
    // The replacement keeps the first flag's id and the mirroring, but the second id falls from 2
    // to 0 and puzzle from 1 to 0.
    EXPECT_EQ(Number(fresh, "unlockid"), 1);
    EXPECT_EQ(Number(fresh, "unlockid2"), 0);
    EXPECT_EQ(Number(fresh, "puzzle"), 0);
    // This button was made by the game and not by Place with a sprite, so the test gives it the
    // picture and mask that the shot has to touch.
    Set(fresh, "sprite_index", spr::spr_stage_button);
    Set(fresh, "mask_index", spr::spr_stage_button);
    Shot(kX - 8, kY);
    const int again = FramesUntil([] { return Flag(1) == 1; }, 20);
    EXPECT_GT(again, 0) << "pressed again, it writes the flag again " << Get(fresh, "image_index") << " "
                        << Number(fresh, "changed") << " " << Number(fresh, "changes");
}

TEST_F(SwitchTest, TheShieldFlashesAnIdleButtonNearThePlayer) {
    ZMObjectBase* b = Button({{"unlockid", 1}});
    SetGlobal("player_shield", 1);
    // The shield is already on at 200 pixels and hit stays 0, so it is the move to 100 pixels that
    // starts the flash.
    PlayerAt(kX + 200, kY);
    Run(1);
    EXPECT_EQ(Number(b, "hit"), 0);
    PlayerAt(kX + 100, kY);
    Run(1);
    EXPECT_GT(Number(b, "hit"), 0);
}

}  // namespace
