// The stage-entry overlay clears only the part of its room-sized surface the
// view reads: frames of the overlay over a surface of stale coloured bytes,
// the view moving by fractions of a pixel, by whole pixels and in jumps, point
// and linear sampling, are drawn on the OpenGL device (EGL surfaceless on
// llvmpipe when headless) with the part cleared and with the whole surface
// cleared, and the application surface is compared byte for byte after every
// frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/room/room_draw_state.h"
#include "game/core/stage_objects/darkness_clear.h"
#include "tests/game/gl_utility_fixture.h"

namespace {

class DarknessClearPixelTest : public GlUtilityTest {
protected:
    // The view's size, and the overlay's surface: a room much larger than it.
    static constexpr double kViewW = 384;
    static constexpr double kViewH = 216;
    static constexpr double kSurfaceW = 1200;
    static constexpr double kSurfaceH = 700;

    void SetUp() override {
        GlUtilityTest::SetUp();
        if (!OnGl() || HasFatalFailure()) return;
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        SetGlobal("stage", 1);
        SetGlobal("thunder", 0);
        SetGlobal("player_shield", 0);
        m_camera = CallBuiltin("view_get_camera", {0});
        // Nothing else draws: the others draw by the frames since the room
        // began, and the room's controller would keep the camera in the room.
        for (int32_t object : {obj::o_control, obj::objStats, obj::o_ui_black, obj::o_control_backgrounds,
                               obj::o_light_parent, obj::o_mouse})
            CallBuiltin("instance_destroy", {object});
        Run(1);
    }
    void TearDown() override {
        if (OnGl()) {
            darkness_set_view_clear(true);
            CallBuiltin("gpu_set_tex_filter", {false});
        }
        GlUtilityTest::TearDown();
    }

    // The overlay's surface, filled with blocks of translucent colours: a
    // texel the overlay reads without clearing it shows.
    static CValue StaleSurface() {
        const CValue surface = CallBuiltin("surface_create", {kSurfaceW, kSurfaceH});
        CallBuiltin("surface_set_target", {surface});
        CallBuiltin("draw_clear_alpha", {0x204060, 0.5});
        for (int i = 0; i < 38; ++i)
            for (int j = 0; j < 22; ++j) {
                const CValue colour =
                    CallBuiltin("make_colour_rgb", {(i * 37 + j * 11) % 256, (i * 13 + j * 71) % 256, (i * 7 + 90) % 256});
                CallBuiltin("draw_set_alpha", {0.3 + 0.1 * ((i + j) % 7)});
                CallBuiltin("draw_rectangle_colour",
                            {i * 32, j * 32, i * 32 + 31, j * 32 + 31, colour, colour, colour, colour, false});
            }
        CallBuiltin("draw_set_alpha", {1});
        CallBuiltin("surface_reset_target");
        return surface;
    }
    // Where the view stands in frame i, and whether the surface is drawn with
    // linear sampling: fractions of a pixel, whole pixels, and jumps to parts of
    // the surface not read before, ending at its edges.
    struct Frame {
        double x, y;
        bool linear;
    };
    static std::vector<Frame> Frames() {
        std::vector<Frame> frames;
        for (int i = 0; i < 12; ++i) frames.push_back({300 + 0.37 * i, 200 + 0.25 * i, i >= 6});
        for (int i = 0; i < 6; ++i) frames.push_back({304 + 3.0 * i, 203 - 2.0 * i, i % 2 == 0});
        const Frame jumps[] = {{700.5, 420.25, false}, {20, 10, true},    {816, 484, false},
                               {0, 0, true},           {300.75, 199.5, false}, {-2.5, -1.5, true}};
        for (const Frame& f : jumps) frames.push_back(f);
        return frames;
    }

    // The overlay over the stale surface through the frames; the application
    // surface's bytes after each, and how many clears of the view's part
    // were made.
    std::vector<std::vector<uint8_t>> RunOverlay(bool viewClear, uint64_t* viewClears) {
        darkness_set_view_clear(viewClear);
        SetGlobal("loading", 1);
        ZMObjectBase* overlay = Instance_Find(CallBuiltin("instance_create_depth", {0, 0, -100, obj::o_fx_darkness}).toInt());
        const CValue surface = StaleSurface();
        SetInstanceValue(overlay, "lsurf", surface);
        // Text in full strength from the first frame, and the cut-out name.
        SetInstanceValue(overlay, "isLate", 2);
        const uint64_t before = darkness_view_clears();
        std::vector<std::vector<uint8_t>> out;
        for (const Frame& f : Frames()) {
            // The view the game publishes for a frame is where the camera stood
            // before it moved; the overlay's text is placed by it.
            const double oldX = CallBuiltin("camera_get_view_x", {m_camera}).real();
            const double oldY = CallBuiltin("camera_get_view_y", {m_camera}).real();
            SetGlobal("view_x", oldX);
            SetGlobal("view_y", oldY);
            SetGlobal("view_xw2", oldX + kViewW / 2);
            CallBuiltin("camera_set_view_pos", {m_camera, f.x, f.y});
            CallBuiltin("gpu_set_tex_filter", {f.linear});
            Run(1);
            out.push_back(SurfaceBytes(RoomDraw_State().appSurface));
        }
        *viewClears = darkness_view_clears() - before;
        CallBuiltin("gpu_set_tex_filter", {false});
        CallBuiltin("instance_destroy", {Get(overlay, "id")});
        Run(1);
        if (CallBuiltin("surface_exists", {surface}).truth()) CallBuiltin("surface_free", {surface});
        darkness_set_view_clear(true);
        return out;
    }

    CValue m_camera;
};

TEST_F(DarknessClearPixelTest, TheViewsPartClearedLeavesEveryByteTheWholeClearGives) {
    uint64_t wholeClears = 0, partClears = 0;
    const std::vector<std::vector<uint8_t>> whole = RunOverlay(false, &wholeClears);
    const std::vector<std::vector<uint8_t>> part = RunOverlay(true, &partClears);
    EXPECT_EQ(wholeClears, 0u);
    EXPECT_EQ(partClears, Frames().size()) << "every frame clears only the view's part";
    ASSERT_EQ(whole.size(), part.size());
    size_t dark = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        ASSERT_EQ(whole[i].size(), size_t(kViewW * kViewH * 4)) << i;
        EXPECT_TRUE(whole[i] == part[i]) << "the application surface differs after frame " << i;
        for (size_t b = 0; b < whole[i].size(); b += 4)
            if (whole[i][b] + whole[i][b + 1] + whole[i][b + 2] < 12) ++dark;
    }
    EXPECT_GT(dark, whole.size() * size_t(kViewW * kViewH) / 2) << "the overlay darkens the view";
    EXPECT_EQ(Errors(), "");
}

// A surface no larger than the view is cleared whole.
TEST_F(DarknessClearPixelTest, ASurfaceTheViewCoversIsClearedWhole) {
    SetGlobal("loading", 1);
    ZMObjectBase* overlay = Instance_Find(CallBuiltin("instance_create_depth", {0, 0, -100, obj::o_fx_darkness}).toInt());
    const CValue surface = CallBuiltin("surface_create", {kViewW, kViewH});
    SetInstanceValue(overlay, "lsurf", surface);
    const uint64_t before = darkness_view_clears();
    Run(3);
    EXPECT_EQ(darkness_view_clears(), before);
    CallBuiltin("instance_destroy", {Get(overlay, "id")});
    Run(1);
    if (CallBuiltin("surface_exists", {surface}).truth()) CallBuiltin("surface_free", {surface});
    EXPECT_EQ(Errors(), "");
}

// The view's part cleared leaves the drawing state as the whole clear does:
// the draw colour and alpha, blending, the alpha test, fog and the write masks.
TEST_F(DarknessClearPixelTest, TheViewsPartClearedLeavesTheDrawingStateAsItWas) {
    SetGlobal("loading", 1);
    ZMObjectBase* overlay = Instance_Find(CallBuiltin("instance_create_depth", {0, 0, -100, obj::o_fx_darkness}).toInt());
    const CValue surface = CallBuiltin("surface_create", {kSurfaceW, kSurfaceH});
    SetInstanceValue(overlay, "lsurf", surface);
    std::vector<double> after[2];
    for (const bool viewClear : {false, true}) {
        darkness_set_view_clear(viewClear);
        CallBuiltin("draw_set_colour", {0x3366CC});
        CallBuiltin("draw_set_alpha", {0.5});
        CallBuiltin("gpu_set_alphatestenable", {true});
        CallBuiltin("gpu_set_alphatestref", {40});
        CallBuiltin("gpu_set_fog", {true, 0x102030, 10, 300});
        CallBuiltin("gpu_set_colourwriteenable", {true, false, true, true});
        const uint64_t before = darkness_view_clears();
        CallBuiltinAs(overlay, "event_perform", {8, 0});
        EXPECT_EQ(darkness_view_clears() - before, viewClear ? 1u : 0u);
        const CValue fog = CallBuiltin("gpu_get_fog");
        const CValue mask = CallBuiltin("gpu_get_colourwriteenable");
        after[viewClear] = {CallBuiltin("draw_get_colour").real(),
                            CallBuiltin("draw_get_alpha").real(),
                            CallBuiltin("gpu_get_blendenable").real(),
                            CallBuiltin("gpu_get_blendmode").real(),
                            CallBuiltin("gpu_get_alphatestenable").real(),
                            CallBuiltin("gpu_get_alphatestref").real(),
                            CallBuiltin("array_get", {fog, 0}).real(),
                            CallBuiltin("array_get", {fog, 1}).real(),
                            CallBuiltin("array_get", {mask, 0}).real(),
                            CallBuiltin("array_get", {mask, 1}).real()};
    }
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[0][0], double(0x3366CC));
    EXPECT_NEAR(after[0][1], 0.5, 0.01);
    EXPECT_EQ(after[0][6], 1.0) << "fog stays on";
    EXPECT_EQ(after[0][9], 0.0) << "green stays masked";
    CallBuiltin("gpu_set_alphatestenable", {false});
    CallBuiltin("gpu_set_fog", {false, 0, 0, 1});
    CallBuiltin("gpu_set_colourwriteenable", {true, true, true, true});
    CallBuiltin("draw_set_alpha", {1});
    CallBuiltin("instance_destroy", {Get(overlay, "id")});
    Run(1);
    if (CallBuiltin("surface_exists", {surface}).truth()) CallBuiltin("surface_free", {surface});
    EXPECT_EQ(Errors(), "");
}

}  // namespace
