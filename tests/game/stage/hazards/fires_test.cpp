// Fires: the linked fire goes out in its first step near the view, the view
// margin is strict, and the flicker's rhythm.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Creates fires around the view's right edge and watches three things: how many remain, how many
// lights remain, and the changecd countdown behind the flicker. A fire's unlockid names the stage
// flag that puts it out, with 0 meaning no link, and both the flag and the countdown wait while
// the game is stopped or the fire is out of view.
class FireTest : public HazardTest {
protected:
    static ZMObjectBase* Fire(double x, double y, double unlockid = 0) {
        ZMObjectBase* fire = Make(obj::o_fire, x, y, spr::spr_stage_fire);
        SetInstanceValue(fire, "unlockid", unlockid);
        return fire;
    }
};

TEST_F(FireTest, ALinkedFireGoesOutInItsFirstStepNearTheView) {
    Run(1);
    const double right = GlobalValue("view_xw").real();
    SetFlag(1, 1);
    // The margin is 32 and strict: a fire at right + 32 does no work, while one at right + 31
    // does.
    ZMObjectBase* far = Fire(right + 32, 100, 1);
    ZMObjectBase* near = Fire(right + 31, 100, 1);
    Fire(100, 100, 0);
    // Counted with all three fires standing; the step that puts the near one out leaves two lights
    // fewer.
    const int lights = Live(obj::o_fx_light);
    Run(1);
    EXPECT_EQ(Live(obj::o_fire), 2) << "the near linked fire is out";
    EXPECT_EQ(Live(obj::o_fx_light), lights - 2);
    EXPECT_EQ(Number(far, "changecd"), 10) << "out of view: no work at all";
    (void)near;
    Run(50);
    EXPECT_EQ(Live(obj::o_fire), 2);
    // Sets flag 0 itself, to show that unlockid 0 is not read as a link to it.
    SetFlag(0, 1);
    Run(5);
    EXPECT_EQ(Live(obj::o_fire), 2) << "unlockid 0 never goes out";
}

TEST_F(FireTest, TheFirstFrameChangeComesAtStepElevenThenEverySixToEleven) {
    ZMObjectBase* fire = Fire(100, 100);
    // The frame number is wrapped by the sprite's frame count, so an image_index that runs past
    // the end still compares as the picture shown.
    auto shown = [&] { return std::fmod(Get(fire, "image_index"), CallBuiltin("sprite_get_number", {spr::spr_stage_fire}).real()); };
    double frame = shown();
    std::vector<int> changes;
    for (int step = 1; step <= 200; ++step) {
        Run(1);
        if (shown() != frame) {
            changes.push_back(step);
            frame = shown();
        }
    }
    ASSERT_GE(changes.size(), 10u);
    EXPECT_EQ(changes[0], 11);
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 6);
        EXPECT_LE(changes[i] - changes[i - 1], 11);
    }
}

TEST_F(FireTest, AStopHoldsTheFireAndItsFlag) {
    SetFlag(1, 1);
    Freeze(true);
    ZMObjectBase* fire = Fire(100, 100, 1);
    // 30 steps are well past the eleventh, when a running fire would have changed frame, yet
    // changecd must still be 10.
    Run(30);
    EXPECT_EQ(Live(obj::o_fire), 1);
    EXPECT_EQ(Number(fire, "changecd"), 10);
    Freeze(false);
    Run(2);
    EXPECT_EQ(Live(obj::o_fire), 0);
}

}  // namespace
