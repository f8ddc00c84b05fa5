// The final fade freezes the game while its overlay fades in and then asks
// for the last outro room every frame; the outro figure drifts, floats and
// fades to its lower alpha once told to.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

// Drives the fade overlay and the outro figures frame by frame through Run and reads the results
// back from instance variables, globals and the spy. The fade tests answer scr_goto with an empty
// value, so the request for the outro room can repeat frame after frame and be counted. Player
// health has to be set before a fade is made, because Create keeps it in sethp and the fade writes
// it back while it runs. Where a figure test needs exact positions, it overwrites the random
// offsets after Create and before the first frame.
class FinalFadeTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_goto"}; }
    void SetUp() override {
        StoryTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the next lines could use a spy that was not made.
        if (HasFatalFailure()) return;
        m_spy->Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
        SetGlobal("player_hp", 40);
    }
    std::vector<double> Gotos() const {
        std::vector<double> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_goto")) out.push_back(a[0].real());
        return out;
    }
    // Each of these is set to 1 before a frame and must read 0 after it, so a name added here
    // needs the fade to clear it too.
    static constexpr const char* kFrozen[] = {"move_left", "move_right", "move_up",    "move_down",
                                              "move_fire", "move_jump",  "move_back",  "inventory",
                                              "store_open", "stop",      "move_switch", "move_switch_down"};
};

TEST_F(FinalFadeTest, CreateCoversTheRoomFromItsCornerAndHidesTheInterface) {
    SetInstanceValue(m_control, "showUi", 1);
    ZMObjectBase* fade = Make(obj::o_finalfade, 100, 80, spr::spr_finalfade);
    EXPECT_DOUBLE_EQ(Get(fade, "image_alpha"), 0);
    EXPECT_DOUBLE_EQ(Get(fade, "x"), -16);
    EXPECT_DOUBLE_EQ(Get(fade, "y"), -16);
    // The scale is the room size measured in setview units: a room twice as wide as setview_w
    // needs an image_xscale of 2.
    EXPECT_NEAR(Get(fade, "image_xscale"), Get(fade, "room_width") / G("setview_w"), 1e-6);
    EXPECT_NEAR(Get(fade, "image_yscale"), Get(fade, "room_height") / G("setview_h"), 1e-6);
    EXPECT_DOUBLE_EQ(InstanceValue(fade, "sethp").real(), 40);
    EXPECT_DOUBLE_EQ(InstanceValue(m_control, "showUi").real(), 0);
}

TEST_F(FinalFadeTest, WhileFadingNoInputReachesTheGameAndDamageIsUndone) {
    ZMObjectBase* fade = Make(obj::o_finalfade, 0, 0, spr::spr_finalfade);
    for (int frame = 0; frame < 3; ++frame) {
        // Set again in each pass, because the frame before has already cleared them; this shows
        // that the fade holds them down every frame and not just once.
        for (const char* name : kFrozen) SetGlobal(name, 1);
        SetGlobal("player_hp", 12);
        SetGlobal("player_move", 1);
        SetGlobal("screenshake", 0);
        Run(1);
        for (const char* name : kFrozen) EXPECT_DOUBLE_EQ(G(name), 0) << name;
        EXPECT_DOUBLE_EQ(G("player_hp"), 40);
        EXPECT_DOUBLE_EQ(G("player_move"), 0);
        EXPECT_DOUBLE_EQ(G("screenshake"), 1);
    }
    EXPECT_NEAR(Get(fade, "image_alpha"), 0.006, 1e-9);
    EXPECT_TRUE(Gotos().empty());
}

TEST_F(FinalFadeTest, TheOverlayIsOpaqueAfterFiveHundredFramesThenTheOutroIsAskedForEveryFrame) {
    ZMObjectBase* fade = Make(obj::o_finalfade, 0, 0, spr::spr_finalfade);
    // Alpha grows by 0.002 a frame, so 498 frames give about 0.996, still short of opaque.
    Run(498);
    EXPECT_LT(Get(fade, "image_alpha"), 1);
    EXPECT_TRUE(Gotos().empty());
    Run(2);
    Run(3);
    EXPECT_NEAR(Get(fade, "image_alpha"), 1, 1e-4);  // alpha is single precision
    // Rounding in the summed alpha can move the first request by a frame. Of the 503 frames run so
    // far, either the last three or the last four ask for the room.
    ASSERT_GE(Gotos().size(), 3u);
    ASSERT_LE(Gotos().size(), 4u);
    for (double room : Gotos()) EXPECT_EQ(room, rm::rm_outro3);
    // Once opaque it stops holding the inputs.
    SetGlobal("move_left", 1);
    Run(1);
    EXPECT_DOUBLE_EQ(G("move_left"), 1);
}

TEST_F(FinalFadeTest, ThePauseIsRefusedWhileTheFadeExists) {
    for (const char* name : {"loading", "store_open", "scorecap", "iOnline", "inventory", "playIntro", "pause"})
        SetGlobal(name, 0);
    SetGlobal("player_exists", 1);
    Story("scr_control_pause");
    ASSERT_DOUBLE_EQ(G("pause"), 1);  // without the fade the toggle works
    // Both are reset by hand so that nothing left by the first toggle can refuse the second; the
    // fade is then what differs between the two calls.
    SetGlobal("pause", 0);
    SetGlobal("stop", 0);
    Make(obj::o_finalfade, 0, 0, spr::spr_finalfade);
    Story("scr_control_pause");
    EXPECT_DOUBLE_EQ(G("pause"), 0);
}

class OutroFigureTest : public StoryTest {
protected:
    // A figure at (x, y) that starts at rest with no horizontal offset.
    ZMObjectBase* Figure(double x, double y) {
        ZMObjectBase* figure = Make(obj::objVantorOutro, x, y, spr::spr_vantor_outro);
        // Create rolls a whole number from -24 to 24 here; zeroing it before the first step makes
        // the drift start from x itself. The vertical iWiggle stays random unless a test sets it.
        SetInstanceValue(figure, "iWiggleX", 0);
        return figure;
    }
};

TEST_F(OutroFigureTest, CreateSetsTheRestPositionTheConstantsAndRandomOffsets) {
    // The offsets are random, so one figure could land in range by luck; twenty make a wrong range
    // or a fractional value likely to show.
    for (int i = 0; i < 20; ++i) {
        ZMObjectBase* figure = Make(obj::objVantorOutro, 100, 90, spr::spr_vantor_outro);
        EXPECT_DOUBLE_EQ(InstanceValue(figure, "tarX").real(), 100);
        EXPECT_DOUBLE_EQ(InstanceValue(figure, "lerpSpeed").real(), 0.008);
        EXPECT_DOUBLE_EQ(InstanceValue(figure, "lerpMin").real(), 0.1);
        EXPECT_DOUBLE_EQ(InstanceValue(figure, "iWigMin").real(), 12);
        EXPECT_DOUBLE_EQ(InstanceValue(figure, "iWigMax").real(), 24);
        EXPECT_DOUBLE_EQ(InstanceValue(figure, "blendOut").real(), 0);
        const double wiggle = InstanceValue(figure, "iWiggle").real(), wiggleX = InstanceValue(figure, "iWiggleX").real();
        EXPECT_TRUE(wiggle >= -12 && wiggle <= 12 && wiggle == int(wiggle)) << wiggle;
        EXPECT_TRUE(wiggleX >= -24 && wiggleX <= 24 && wiggleX == int(wiggleX)) << wiggleX;
        EXPECT_GE(Get(figure, "image_speed"), 0.8);
        EXPECT_LE(Get(figure, "image_speed"), 1);
    }
}

TEST_F(OutroFigureTest, AFigureAtTheRightEndDriftsLeftAtOnceAndOneInsideDriftsRight) {
    ZMObjectBase* right = Figure(328, 100);
    ZMObjectBase* inside = Figure(200, 100);
    Run(1);
    EXPECT_DOUBLE_EQ(InstanceValue(right, "setX").real(), 1);
    EXPECT_NEAR(Get(right, "x"), 328 - 0.02, 1e-4);
    EXPECT_NEAR(InstanceValue(right, "tarX").real(), 328 - 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(InstanceValue(inside, "setX").real(), 0);
    EXPECT_NEAR(Get(inside, "x"), 200.02, 1e-4);
}

TEST_F(OutroFigureTest, TheFloatTurnsBackWhenTheRoundedHeightMeetsItsTarget) {
    ZMObjectBase* figure = Figure(200, 100);
    SetInstanceValue(figure, "iWiggle", 12);
    Run(1);
    EXPECT_NEAR(Get(figure, "y"), 100 + 12 * 0.008, 1e-4);
    EXPECT_DOUBLE_EQ(InstanceValue(figure, "setY").real(), 0);
    int frames = 1;
    // The limit turns a figure that never turns back into a failure instead of an endless loop. If
    // each step closes 0.8 percent of the gap, 12 px shrink to the 0.5 px that round to the target
    // in about 396 frames.
    while (InstanceValue(figure, "setY").real() == 0 && frames < 2000) {
        Run(1);
        ++frames;
    }
    ASSERT_LT(frames, 2000);
    // It turned when y rounded to 112 (never reaching it) and began the way
    // back in the same step.
    EXPECT_GT(Get(figure, "y"), 111.3);
    EXPECT_LT(Get(figure, "y"), 111.5);
}

TEST_F(OutroFigureTest, BlendOutLowersTheAlphaAThousandthAFrameDownToSixTenths) {
    ZMObjectBase* figure = Figure(200, 100);
    ZMObjectBase* untouched = Figure(150, 100);
    SetInstanceValue(figure, "blendOut", 1);
    Run(100);
    EXPECT_NEAR(Get(figure, "image_alpha"), 0.9, 1e-4);
    EXPECT_DOUBLE_EQ(Get(untouched, "image_alpha"), 1);
    // After 700 frames an unlimited fade would stand at 0.3; the floor of 0.6 is met after about
    // 400.
    Run(600);
    EXPECT_NEAR(Get(figure, "image_alpha"), 0.6, 1e-4);
    Run(100);
    EXPECT_NEAR(Get(figure, "image_alpha"), 0.6, 1e-4);
}

}  // namespace
