// A light's surface that lands outside the light composite is not redrawn:
// frames of lights moving in and out of the composite across its four edges,
// with the view moving, are drawn on the OpenGL device (EGL surfaceless on
// llvmpipe when headless) with the redraw left out and with every surface
// drawn, and the composite and the application surface are compared byte for
// byte after every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/host/host_provider_install.h"
#include "engine/room/room_draw_state.h"
#include "game/fx/lighting/composite_reach.h"
#include "platform/gpu/gl/gl_system.h"
#include "tests/game/call_spy.h"
#include "tests/game/gl_utility_fixture.h"

namespace {

class LightCompositeReachPixelTest : public GlUtilityTest {
protected:
    // The composite's size: the view's.
    static constexpr double kCompositeW = 384;
    static constexpr double kCompositeH = 216;
    // The side of a light's surface for the default radius of 128.
    static constexpr double kSurfaceSide = 320;

    // Where a light's surface lies in the composite in a frame (its top-left
    // corner), and the angle its sprite is drawn at.
    struct Place {
        double left;
        double top;
        double angle;
    };

    // What reached the screen after a frame: every byte of the composite and of
    // the application surface.
    struct FrameBytes {
        std::vector<uint8_t> composite;
        std::vector<uint8_t> application;
    };
    // The lights' shapes drawn over a run: the sprite light's and the plain light's.
    struct Shapes {
        size_t sprite = 0;
        size_t disc = 0;
    };

    void SetUp() override {
        GlUtilityTest::SetUp();
        if (!OnGl() || HasFatalFailure()) return;
        SetGlobal("fx_shadows", 1);
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        SetGlobal("loading", 0);
        m_camera = CallBuiltin("view_get_camera", {0});
        m_viewX = CallBuiltin("camera_get_view_x", {m_camera}).real();
        m_viewY = CallBuiltin("camera_get_view_y", {m_camera}).real();
        // Only the glitch controller stays: the others draw by the frames since
        // the room began, which differ between the runs, and the room's
        // controller would keep the camera inside this small room.
        for (int32_t object : {obj::o_control, obj::objStats, obj::o_ui_black, obj::o_control_backgrounds,
                               obj::o_light_parent, obj::o_mouse})
            CallBuiltin("instance_destroy", {object});
        Run(1);
    }
    void TearDown() override {
        if (OnGl()) lighting_set_composite_reach(true);
        GlUtilityTest::TearDown();
    }

    static ZMObjectBase* Spawn(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // A 64 x 64 sprite of 8 x 8 blocks of different opaque colours, its origin
    // 20 pixels left of its left edge and half-way down: drawn at the scale of
    // a light of radius 128 it reaches from 40 to 168 pixels beyond the
    // light's centre, so it colours the edge of the light's surface it points
    // at, differently at every angle.
    static CValue PatternSprite() {
        const CValue surface = CallBuiltin("surface_create", {64, 64});
        CallBuiltin("surface_set_target", {surface});
        CallBuiltin("draw_clear_alpha", {0, 0});
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                const CValue colour = CallBuiltin("make_colour_rgb", {(i * 37 + j * 11) % 256, (i * 13 + j * 71) % 256,
                                                                      (i * 101 + j * 29 + 40) % 256});
                CallBuiltin("draw_rectangle_colour",
                            {i * 8, j * 8, i * 8 + 7, j * 8 + 7, colour, colour, colour, colour, false});
            }
        CallBuiltin("surface_reset_target");
        const CValue sprite = CallBuiltin("sprite_create_from_surface", {surface, 0, 0, 64, 64, false, false, -20, 32});
        CallBuiltin("surface_free", {surface});
        return sprite;
    }
    // Moves the camera as the room controller's step does: the view published
    // for the frame is where the camera stood before it moved.
    void MoveCamera(double x, double y) {
        const double oldX = CallBuiltin("camera_get_view_x", {m_camera}).real();
        const double oldY = CallBuiltin("camera_get_view_y", {m_camera}).real();
        SetGlobal("view_x", oldX);
        SetGlobal("view_y", oldY);
        SetGlobal("view_xw", oldX + kCompositeW);
        SetGlobal("view_yh", oldY + kCompositeH);
        CallBuiltin("camera_set_view_pos", {m_camera, x, y});
    }

    // Runs the scene: a light with the pattern sprite through the places
    // given, a plain light and a box caster the view passes, the view moving
    // by fractions of a pixel; the bytes after every frame.
    std::vector<FrameBytes> RunScene(const std::vector<Place>& places, bool reach, Shapes* shapes) {
        lighting_set_composite_reach(reach);
        CallBuiltin("random_set_seed", {7});
        CallBuiltin("camera_set_view_pos", {m_camera, m_viewX, m_viewY});
        MoveCamera(m_viewX, m_viewY);
        const CValue sprite = PatternSprite();
        ZMObjectBase* controller = Spawn(obj::obj_uls_controller, m_viewX, m_viewY);
        ZMObjectBase* shaped = Spawn(obj::obj_uls_light, m_viewX - 400, m_viewY);
        Set(shaped, "sprite_index", sprite);
        ZMObjectBase* plain = Spawn(obj::obj_uls_light, m_viewX + 100, m_viewY + 100);
        ZMObjectBase* caster = Make(obj::obj_uls_collider, m_viewX + 150, m_viewY + 92);
        Call(caster, "scr_define_corners");
        std::vector<FrameBytes> frames;
        CallSpy spy({"draw_sprite_ext", "draw_circle_color"});
        for (size_t i = 0; i < places.size(); ++i) {
            const double camX = m_viewX + 0.75 * double(i % 7) - 2;
            const double camY = m_viewY + 0.5 * double(i % 5) - 1;
            MoveCamera(camX, camY);
            const Place& p = places[i];
            Set(shaped, "x", camX + p.left + kSurfaceSide / 2);
            Set(shaped, "y", camY + p.top + kSurfaceSide / 2);
            Set(shaped, "image_angle", p.angle);
            // The plain light sweeps left and right past the composite's edges.
            Set(plain, "x", m_viewX + 192 + 520 * std::sin(double(i) * 0.11));
            Run(1);
            EXPECT_EQ(CallBuiltin("camera_get_view_x", {m_camera}).real(), camX) << "the view moves, frame " << i;
            const CValue composite = InstanceValue(controller, "surf_final_light");
            EXPECT_GE(RoomDraw_State().appSurface, 0) << "the room is drawn on the application surface";
            frames.push_back({SurfaceBytes(composite), SurfaceBytes(RoomDraw_State().appSurface)});
        }
        shapes->sprite = spy.CountBy("draw_sprite_ext", shaped);
        shapes->disc = spy.CountBy("draw_circle_color", plain);
        for (ZMObjectBase* instance : {controller, shaped, plain, caster})
            CallBuiltin("instance_destroy", {Get(instance, "id")});
        Run(1);
        CallBuiltin("sprite_delete", {sprite});
        lighting_set_composite_reach(true);
        return frames;
    }

    // The places of the sprite light: across each edge of the composite a pixel
    // at a frame, from three pixels outside to three inside and back, its sprite
    // pointing at the edge that comes in and turning a little every frame; then
    // far out (past twice its radius) and back.
    static std::vector<Place> EdgeCrossings() {
        std::vector<Place> places;
        const double midX = (kCompositeW - kSurfaceSide) / 2;
        const double midY = (kCompositeH - kSurfaceSide) / 2;
        struct Edge {
            double left0, top0;  // where the surface just touches the edge from outside
            double dx, dy;       // a pixel inwards
            double angle;        // the sprite pointing at the surface's edge that comes in
        };
        const Edge edges[] = {
            {-kSurfaceSide, midY, 1, 0, 0},    // the composite's left edge: the surface's right edge comes in
            {kCompositeW, midY, -1, 0, 180},   // the right edge
            {midX, -kSurfaceSide, 0, 1, 270},  // the top edge: the surface's bottom edge comes in
            {midX, kCompositeH, 0, -1, 90},    // the bottom edge
        };
        int turn = 0;
        for (const Edge& e : edges) {
            for (int step : {-3, -2, -1, 0, 1, 2, 3, 2, 1, 0, -1, 1, -2, 0, 1}) {
                places.push_back({e.left0 + e.dx * step, e.top0 + e.dy * step, e.angle + double(turn % 9) * 4 - 16});
                ++turn;
            }
            places.push_back({e.left0 - e.dx * 600, e.top0 - e.dy * 600, e.angle});
            places.push_back({e.left0 + e.dx, e.top0 + e.dy, e.angle + 9});
        }
        return places;
    }

    CValue m_camera;
    double m_viewX = 0;
    double m_viewY = 0;
};

TEST_F(LightCompositeReachPixelTest, SurfacesOutsideTheCompositeLeaveEveryByteAsDrawingThemDoes) {
    ASSERT_TRUE(CallBuiltin("shader_is_compiled", {shd::shd_4}).truth());
    const std::vector<Place> places = EdgeCrossings();
    Shapes all, some;
    const std::vector<FrameBytes> drawn = RunScene(places, false, &all);
    const std::vector<FrameBytes> left = RunScene(places, true, &some);
    // Both lights are left undrawn in some frames, and drawn in others.
    EXPECT_LT(some.sprite, all.sprite);
    EXPECT_GT(some.sprite, 0u);
    EXPECT_LT(some.disc, all.disc);
    EXPECT_GT(some.disc, 0u);
    ASSERT_EQ(drawn.size(), left.size());
    size_t lit = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_EQ(drawn[i].composite.size(), size_t(kCompositeW * kCompositeH * 4)) << i;
        EXPECT_TRUE(drawn[i].composite == left[i].composite) << "the composite differs after frame " << i;
        EXPECT_TRUE(drawn[i].application == left[i].application) << "the application surface differs after frame " << i;
        for (size_t b = 0; b < drawn[i].composite.size(); b += 4)
            if (drawn[i].composite[b] | drawn[i].composite[b + 1] | drawn[i].composite[b + 2]) ++lit;
    }
    EXPECT_GT(lit, 0u) << "the lights reach the composite";
    EXPECT_EQ(Errors(), "");
}

// A light left undrawn leaves the blend mode as its drawing does: the shadow
// pass ends in the normal mode, a light without casters changes none.
TEST_F(LightCompositeReachPixelTest, ALightLeftUndrawnLeavesTheBlendModeItsDrawingLeaves) {
    struct Case {
        double left;  // the surface's corner in the composite
        bool caster;
    };
    const Case cases[] = {{-400, true}, {-400, false}, {10, true}, {10, false}};
    ZMObjectBase* controller = Spawn(obj::obj_uls_controller, m_viewX, m_viewY);
    Run(1);
    ASSERT_TRUE(CallBuiltin("surface_exists", {InstanceValue(controller, "surf_final_light")}).truth());
    for (const Case& c : cases) {
        ZMObjectBase* light = Spawn(obj::obj_uls_light, m_viewX + c.left + kSurfaceSide / 2, m_viewY + 50);
        ZMObjectBase* caster = c.caster ? Make(obj::obj_uls_collider, m_viewX + 300, m_viewY + 60) : nullptr;
        if (caster) Call(caster, "scr_define_corners");
        double after[2] = {0, 0};
        for (const bool reach : {false, true}) {
            lighting_set_composite_reach(reach);
            CallBuiltin("gpu_set_blendmode", {1});
            CallBuiltinAs(light, "event_perform", {8, 0});
            after[reach] = CallBuiltin("gpu_get_blendmode").real();
        }
        lighting_set_composite_reach(true);
        CallBuiltin("gpu_set_blendmode", {0});
        EXPECT_EQ(after[1], after[0]) << c.left << " " << c.caster;
        EXPECT_EQ(after[0], c.caster ? 0 : 1) << c.left << " " << c.caster;
        CallBuiltin("instance_destroy", {Get(light, "id")});
        if (caster) CallBuiltin("instance_destroy", {Get(caster, "id")});
        Run(1);
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
