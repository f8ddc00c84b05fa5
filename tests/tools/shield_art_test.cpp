// The psi shield: the arc lies ahead of its middle, towards the right that
// the shield's angle turns to its aim; coming up, it opens out from its middle
// frame by frame into the whole arc; the tables centre every shield sprite.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/shield_art.h"

namespace {
namespace shield_art_test {

using committed_content::PaintedPixels;
using content::Picture;

Picture ShieldFrame(const std::string& kind, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_ShieldFrame(kind, 32, 32, frame, frames, &p)) << kind;
    return p;
}

TEST(ShieldArtTest, TheArcLiesAheadAndOpensOutFromItsMiddle) {
    const Picture arc = ShieldFrame("shield:arc:60C8FF");
    ASSERT_GT(PaintedPixels(arc), 0);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 16; ++x) EXPECT_EQ(arc.Alpha(x, y), 0) << x << "," << y << ": behind the middle";
    int32_t before = 0;
    for (int32_t f = 0; f < 6; ++f) {
        const Picture up = ShieldFrame("shield:up:60C8FF", f, 6);
        EXPECT_GT(PaintedPixels(up), before) << "frame " << f << " opens further";
        before = PaintedPixels(up);
        EXPECT_NE(up.Alpha(30, 16), 0) << "frame " << f << " holds the middle of the arc";
    }
    EXPECT_EQ(ShieldFrame("shield:up:60C8FF", 5, 6).rgba, arc.rgba) << "the last frame is the whole arc";
    for (const char* kind : {"shield:arc", "shield:arc:60C8F", "shield:down:60C8FF", "shields:arc:60C8FF"}) {
        EXPECT_FALSE(content::Art_IsShieldKind(kind)) << kind;
        Picture untouched;
        EXPECT_FALSE(content::Art_ShieldFrame(kind, 32, 32, 0, 1, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
}

// The shield, its low-gravity form, its coming up and its glow turn about
// their middle with the shield's angle.
TEST(ShieldArtTest, TheTablesCentreEveryShieldSprite) {
    for (int32_t index : {554, 1412, 1460, 1539})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 32, 32, 16, 16);
    for (int32_t index : {554, 1412, 1460})
        EXPECT_TRUE(content::Art_IsShieldKind(committed_content::SpriteRows().at(index).kind)) << index;
}

}  // namespace shield_art_test
}  // namespace
