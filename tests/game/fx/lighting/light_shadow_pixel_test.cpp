// The light-and-shadow system drawn for real: the game started on the OpenGL
// device (EGL surfaceless on llvmpipe when headless) compiles the game's
// shadow-colour shader, and a light beside a box caster renders its surface
// with the shadow cut out behind the box, which the controller's composite
// carries.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/host/host_provider_install.h"
#include "engine/room/room_draw_state.h"
#include "platform/gpu/gl/gl_system.h"
#include "tests/game/gl_utility_fixture.h"

namespace {

class LightShadowPixelTest : public GlUtilityTest {
protected:
    // The alpha of a surface's pixel, 0 to 255.
    static double Alpha(const CValue& surface, double x, double y) {
        const double pixel = CallBuiltin("surface_getpixel_ext", {surface, x, y}).real();
        return double(uint32_t(pixel) >> 24);
    }

    // The red channel of a surface's pixel, 0 to 255.
    static double Red(const CValue& surface, double x, double y) {
        return double(uint32_t(CallBuiltin("surface_getpixel", {surface, x, y}).real()) & 0xFF);
    }
};

TEST_F(LightShadowPixelTest, ALightBesideACasterDrawsItsShadowBehindIt) {
    ASSERT_TRUE(CallBuiltin("shader_is_compiled", {shd::shd_4}).truth()) << "the shadow-colour shader builds on OpenGL";
    SetGlobal("fx_shadows", 1);
    SetGlobal("stop", 0);
    SetGlobal("pause", 0);
    SetGlobal("loading", 0);
    const double viewX = CallScript("__view_get", {0, 0}).real();
    const double viewY = CallScript("__view_get", {1, 0}).real();
    SetGlobal("view_x", viewX);
    SetGlobal("view_y", viewY);
    SetGlobal("view_xw", viewX + 384);
    SetGlobal("view_yh", viewY + 216);
    Instance_Find(CallBuiltin("instance_create_depth", {viewX, viewY, 0, obj::obj_uls_controller}).toInt());
    ASSERT_EQ(Live(obj::obj_uls_controller), 1) << "an active controller";
    ZMObjectBase* light =
        Instance_Find(CallBuiltin("instance_create_depth", {viewX + 100, viewY + 100, 0, obj::obj_uls_light}).toInt());
    ASSERT_NE(light, nullptr);
    ASSERT_EQ(Live(obj::obj_uls_light), 1) << "a shadow-casting light, not a sprite light";
    Run(3);
    const CValue surface = InstanceValue(light, "light_surf");
    const double centre = CallBuiltin("surface_get_width", {surface}).real() / 2;
    EXPECT_GT(Alpha(surface, centre + 80, centre), 64) << "lit all round without a caster";
    // A 16 px box 40 px right of the light (its left edge at +40).
    Call(Make(obj::obj_uls_collider, viewX + 140, viewY + 92), "scr_define_corners");
    Run(3);
    EXPECT_GT(Alpha(surface, centre - 80, centre), 64) << "lit on the open side";
    EXPECT_LT(Alpha(surface, centre + 80, centre), 8) << "dark in the box's shadow";
    EXPECT_GT(Alpha(surface, centre, centre - 80), 64) << "lit above the light";
    // The composite, in view coordinates, adds the light where it falls.
    ZMObjectBase* controller = FirstInstance(obj::obj_uls_controller);
    const CValue composite = InstanceValue(controller, "surf_final_light");
    EXPECT_GT(Red(composite, 20, 100), 32) << "the composite is lit on the open side";
    EXPECT_LT(Red(composite, 180, 100), 4) << "and dark in the shadow";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
