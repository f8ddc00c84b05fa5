// The parallax driver, the placeholder and the debug marker: the parallax is
// set up once when the driver is created and drawn at the start of every
// draw pass; the placeholder keeps its first frame; the marker draws itself
// only in debug mode.
#include <gtest/gtest.h>

#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

class PlaceholderObjectsTest : public UtilityTest {
protected:
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(PlaceholderObjectsTest, TheParallaxIsSetUpOnceAndDrawnEveryFrame) {
    CallSpy spy({"scr_parallax_init", "scr_parallax_draw"});
    ZMObjectBase* driver = Make(obj::o_control_backgrounds, 0, 0);
    EXPECT_EQ(spy.CountBy("scr_parallax_init", driver), 1u) << "set up by Create";
    EXPECT_EQ(spy.CountBy("scr_parallax_draw", driver), 0u);
    Run(3);
    EXPECT_EQ(spy.CountBy("scr_parallax_init", driver), 1u) << "never again";
    EXPECT_EQ(spy.CountBy("scr_parallax_draw", driver), 3u);
}

TEST_F(PlaceholderObjectsTest, ThePlaceholderStaysOnItsFirstFrame) {
    // A sprite of many frames, which an instance with its own speed runs through.
    ZMObjectBase* placeholder = Make(obj::o_empty, 0, 0, spr::spr_983);
    ZMObjectBase* runner = Make(obj::o_control_backgrounds, 0, 0, spr::spr_983);
    EXPECT_EQ(Get(placeholder, "image_speed"), 0);
    Run(5);
    EXPECT_EQ(Get(placeholder, "image_index"), 0);
    EXPECT_GT(Get(runner, "image_index"), 0) << "the sprite does animate";
}

TEST_F(PlaceholderObjectsTest, TheMarkerHasASpriteAndDrawsItOnlyInDebugMode) {
    const CValue sprite = CallBuiltin("object_get_sprite", {obj::o_marker});
    EXPECT_EQ(sprite.real(), spr::spr_marker);
    EXPECT_TRUE(CallBuiltin("sprite_exists", {sprite}).truth());
    CallBuiltin("instance_create_depth", {48, 48, 0, obj::o_marker});
    ZMObjectBase* marker = FirstInstance(obj::o_marker);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Get(marker, "sprite_index"), spr::spr_marker);
    CallSpy spy({"draw_self"});
    for (double zdebug : {0.0, 1.0, 0.0, 2.0}) {
        SetGlobal("zdebug", zdebug);
        spy.Clear();
        Run(1);
        EXPECT_EQ(spy.CountBy("draw_self", marker), zdebug > 0 ? 1u : 0u) << "zdebug " << zdebug;
    }
    SetGlobal("zdebug", 0);
}

}  // namespace
