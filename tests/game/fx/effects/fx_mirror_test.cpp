// The mirror: when its reflection fades in and out, the copy of the strip
// above its line at the picture's own scale, and its surface's lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Runs a real mirror object step by step and reads its reflectionAlpha, its surface and its draw
// calls. SetUp clears the menu flags, puts the player above the mirror line and remembers the
// view, and Mirror places a mirror a given distance below the view's top. Tests then break one
// condition at a time and watch the alpha move by 0.02 per step, up or down.
class MirrorTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"inventory", "pause", "store_open"}) SetGlobal(name, 0);
        SetGlobal("console", 1);  // the window counts as focused
        viewX = GlobalValue("view_x").real();
        viewY = GlobalValue("view_y").real();
        viewXW = GlobalValue("view_xw").real();
        // All mirrors here stand at least 127 px below the view's top, so a player at 50 is above
        // the line and does not cause a fade by itself.
        SetGlobal("playery", viewY + 50);
    }
    // The argument is the distance from the view's top edge to the mirror line. The mirror's x is
    // the view's left edge.
    ZMObjectBase* Mirror(double below) {
        return Instance_Find(CallBuiltin("instance_create_depth", {viewX, viewY + below, 0, obj::objFxMirror}).toInt());
    }
    static double Alpha(ZMObjectBase* mirror) { return Number(mirror, "reflectionAlpha"); }
    double viewX = 0, viewY = 0, viewXW = 0;
};

// The reflected strip is 128 px high. With the line at 127 its top edge is 1 px above the view, at
// 128 it just fits. Starting from 0.2 leaves room both ways, so five steps of 0.02 end at 0.3 or
// 0.1.
TEST_F(MirrorTest, TheReflectionFadesInOnceTheStripIsInView) {
    struct Case {
        double below;
        bool shown;
    };
    for (const Case& c : {Case{127, false}, Case{128, true}}) {
        ZMObjectBase* mirror = Mirror(c.below);
        SetInstanceValue(mirror, "reflectionAlpha", 0.2);
        Run(5);
        EXPECT_NEAR(Alpha(mirror), c.shown ? 0.3 : 0.1, 1e-9) << c.below;
        CallBuiltin("instance_destroy", {obj::objFxMirror});
        Run(1);
    }
}

TEST_F(MirrorTest, ThePlayerBelowTheLineFadesItOut) {
    ZMObjectBase* mirror = Mirror(200);
    // Thirty steps of 0.02 would reach 0.6, so the 0.4 also shows the upper limit of the alpha.
    Run(30);
    EXPECT_NEAR(Alpha(mirror), 0.4, 1e-9);
    // One pixel below the line at 200 is enough to turn the fade round.
    SetGlobal("playery", viewY + 201);
    Run(5);
    EXPECT_NEAR(Alpha(mirror), 0.3, 1e-9);
}

// Both limits have a tolerance of 32 px: the reflection stays while the view's right edge is at
// most 32 px past xCutR and its left edge at most 32 px before xCutL. The 33 px cases fade. Three
// steps of 0.02 from 0.2 give 0.26 or 0.14.
TEST_F(MirrorTest, TheViewPassingALimitFadesItOut) {
    struct Case {
        const char* limit;
        double value;
        bool shown;
    };
    const Case cases[] = {
        {"xCutR", viewXW - 33, false},
        {"xCutR", viewXW - 32, true},
        {"xCutL", viewX + 33, false},
        {"xCutL", viewX + 32, true},
    };
    for (const Case& c : cases) {
        ZMObjectBase* mirror = Mirror(200);
        SetInstanceValue(mirror, c.limit, c.value);
        SetInstanceValue(mirror, "reflectionAlpha", 0.2);
        Run(3);
        EXPECT_NEAR(Alpha(mirror), c.shown ? 0.26 : 0.14, 1e-9) << c.limit << " " << c.value;
        CallBuiltin("instance_destroy", {obj::objFxMirror});
        Run(1);
    }
}

TEST_F(MirrorTest, MenuScreensFreezeTheReflection) {
    ZMObjectBase* mirror = Mirror(200);
    // Gets the alpha off zero and under its limit, so that a fade in either direction would show.
    Run(5);
    for (const char* screen : {"inventory", "pause", "store_open"}) {
        SetGlobal(screen, 1);
        CallSpy spy({"draw_surface_ext"});
        const double alpha = Alpha(mirror);
        Run(3);
        EXPECT_EQ(Alpha(mirror), alpha) << screen;
        EXPECT_EQ(spy.Count("draw_surface_ext"), 0u) << screen;
        // Only one screen flag is set at a time, so each is shown to freeze the mirror by itself.
        SetGlobal(screen, 0);
    }
}

// The scale is the application surface's width divided by the view's width. Sizes and source
// positions on the surface are multiplied by it, and the drawing scales are divided by it, so the
// reflection covers the same 384 by 128 room pixels at either scale.
TEST_F(MirrorTest, TheStripIsCopiedAtThePicturesScale) {
    const double viewW = GlobalValue("view_w").real();
    // The expected sizes below are written out for this width.
    ASSERT_EQ(viewW, 384);
    // The picture one room pixel per pixel, and three times as wide, as a
    // 1152-pixel window gives it (the size answered for the application surface).
    for (double scale : {1.0, 3.0}) {
        SCOPED_TRACE(scale);
        CallSpy spy({"surface_create", "surface_copy_part", "draw_surface_ext", "surface_get_width"});
        // The answer ignores which surface is asked about, so any width query gets the picture's
        // width.
        spy.Answer("surface_get_width", [&](const CallSpy::Args&) { return CValue(viewW * scale); });
        Mirror(200);
        Run(1);
        ASSERT_EQ(spy.Count("surface_create"), 1u);
        EXPECT_EQ(spy.Calls("surface_create")[0][0].real(), 384 * scale);
        EXPECT_EQ(spy.Calls("surface_create")[0][1].real(), 128 * scale);
        EXPECT_EQ(spy.Count("draw_surface_ext"), 0u) << "the first frame only makes the surface";
        Run(1);
        ASSERT_EQ(spy.Count("surface_copy_part"), 1u);
        const CallSpy::Args& copy = spy.Calls("surface_copy_part")[0];
        // At scale 3 the copy starts at (200 - 128) * 3 = 216 and is 384 high, ending at 600,
        // which is the line at 200 in surface pixels.
        EXPECT_EQ(copy[5].real(), (200 - 128) * scale) << "the strip ends at the mirror line";
        EXPECT_EQ(copy[6].real(), 384 * scale);
        EXPECT_EQ(copy[7].real(), 128 * scale);
        ASSERT_EQ(spy.Count("draw_surface_ext"), 1u);
        const CallSpy::Args& draw = spy.Calls("draw_surface_ext")[0];
        EXPECT_EQ(draw[1].real(), GlobalValue("view_x").real());
        // The negative vertical scale draws upwards from this point, so the y is the bottom of the
        // reflection: it runs from 328 up to the line at 200, below the view's top.
        EXPECT_EQ(draw[2].real(), viewY + 200 + 128);
        EXPECT_NEAR(draw[3].real(), 1 / scale, 1e-9);
        EXPECT_NEAR(draw[4].real(), -1 / scale, 1e-9);
        // Two steps of 0.02: the alpha already rose in the first frame, which drew nothing.
        EXPECT_NEAR(draw[7].real(), 0.04, 1e-9);
        CallBuiltin("instance_destroy", {obj::objFxMirror});
        Run(1);
    }
}

// The mirror looks up stage_unlock by stage and then by its unlockid. Only entry 2 of the row is
// set, and the mirror is given that id, so it must be gone after one step.
TEST_F(MirrorTest, AnUnlockedMirrorGoesAtItsFirstDrawWithoutASurface) {
    // The stage id is used as an array index below, so a negative one is raised to 0 and written
    // back for the mirror to read the same row.
    const int32_t stage = std::max(0, GlobalValue("stage_id").toInt());
    SetGlobal("stage_id", stage);
    CValue flags = CallBuiltin("array_create", {21, 0});
    flags[2] = 1;
    CValue table = GlobalValue("stage_unlock");  // the game's own table: other rows are read every step
    table[stage] = flags;
    SetGlobal("stage_unlock", table);
    ZMObjectBase* mirror = Mirror(200);
    SetInstanceValue(mirror, "unlockid", 2);
    SetInstanceValue(mirror, "reflectionAlpha", 0.3);
    CallSpy spy({"surface_create"});
    Run(1);
    EXPECT_EQ(Live(obj::objFxMirror), 0);
    EXPECT_EQ(spy.Count("surface_create"), 0u);
}

TEST_F(MirrorTest, TheSurfaceIsFreedWhenHiddenAndAtRoomEnd) {
    ZMObjectBase* mirror = Mirror(200);
    Run(3);
    const CValue surface = InstanceValue(mirror, "tempSurf");
    // Without a surface at this point the later check that it is gone would pass for nothing.
    ASSERT_TRUE(CallBuiltin("surface_exists", {surface}).truth());
    // With "console" off the real focus query counts, and the spy answers it with false.
    SetGlobal("console", 0);
    CallSpy focus({"window_has_focus"});
    focus.Answer("window_has_focus", [](const CallSpy::Args&) { return CValue(false); });
    Run(1);
    EXPECT_FALSE(CallBuiltin("surface_exists", {surface}).truth()) << "no focus frees it";
    // The spy still answers false, but "console" overrides it, so the mirror makes a surface
    // again.
    SetGlobal("console", 1);
    Run(2);
    // Read anew, because the surface made after the loss of focus need not have the old handle.
    const CValue again = InstanceValue(mirror, "tempSurf");
    ASSERT_TRUE(CallBuiltin("surface_exists", {again}).truth());
    Enter(rm::rm_stage_start);
    EXPECT_FALSE(CallBuiltin("surface_exists", {again}).truth()) << "the room's end frees it";
}

}  // namespace
