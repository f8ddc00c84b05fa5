// The sale stand's committed pictures, drawn where the stand draws them: the
// goods' icon shows in the booth's window and the kind's glow covers just that
// window, the shutter comes down until it hides the icon, and the hold bar fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"

namespace {
namespace stand_art_test {

using committed_content::Box;
Box Painted(int32_t index, int32_t frame, int32_t x, int32_t y, bool opaque = false) {
    return committed_content::PaintedBox(index, frame, x, y, opaque);
}

constexpr int32_t kStand = 320, kHoldBar = 321, kShutter = 980, kItemIcons = 1018;

TEST(StandArtTest, TheIconShowsInTheWindowAndTheShutterComesDownOverIt) {
    // The stand's foot at (0, 0); the goods' icon drawn 14 above it.
    const Box icon = Painted(kItemIcons, 1, 0, -14, true);
    const Box window = Painted(kStand, 2, 0, 0);  // the items' glow lies over the window
    ASSERT_FALSE(icon.Empty());
    EXPECT_TRUE(window.Holds(icon)) << "the icon inside the window";
    for (int32_t f : {3, 4}) {
        const Box glow = Painted(kStand, f, 0, 0);
        EXPECT_EQ(glow.left, window.left);
        EXPECT_EQ(glow.right, window.right);
        EXPECT_EQ(glow.top, window.top);
        EXPECT_EQ(glow.bottom, window.bottom);
    }
    const Box booth = Painted(kStand, 0, 0, 0);
    EXPECT_TRUE(booth.Holds(window));
    EXPECT_EQ(booth.bottom, 0) << "on the foot";
    const int32_t last = committed_content::SpriteRows().at(kShutter).frames - 1;
    EXPECT_TRUE(Painted(kShutter, 0, 0, 0).Empty() || Painted(kShutter, 0, 0, 0).bottom <= window.top)
        << "up: the window clear";
    const Box down = Painted(kShutter, last, 0, 0, true);
    EXPECT_LE(down.top, icon.top);
    EXPECT_GE(down.bottom, icon.bottom);
    EXPECT_LE(down.left, icon.left);
    EXPECT_GE(down.right, icon.right);
    // The bar, on the booth, fills frame by frame.
    const content::SpriteRow& bar = committed_content::SpriteRows().at(kHoldBar);
    int32_t lit = -1;
    for (int32_t f = 0; f < bar.frames; ++f) {
        EXPECT_TRUE(booth.Holds(Painted(kHoldBar, f, 0, 0))) << f;
        content::Picture p;
        ASSERT_TRUE(content::Art_InterfaceFrame(bar.kind, bar.name, bar.width, bar.height, f, bar.frames, &p));
        int32_t n = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) n += p.rgba[i + 1] > 0xC0 && p.rgba[i + 3] == 255;
        if (f == 0) {
            EXPECT_EQ(n, 0) << "empty";
        }
        EXPECT_GT(n, lit) << f;
        lit = n;
    }
}

}  // namespace stand_art_test
}  // namespace
