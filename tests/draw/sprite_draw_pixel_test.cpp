// A sprite and filled shapes drawn through the builtins into a surface on the
// OpenGL device (EGL surfaceless, llvmpipe when headless) and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/code/function_table.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/view.h"
#include "engine/value/js_object.h"
#include "engine/value/variable_names.h"
#include "tests/support/draw_pixel_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

constexpr int kSize = 64;
// Each constant is the colour's bytes in the order red, green, blue, alpha, read as one
// little-endian word: kRed is 0xFF0000FF because its bytes are FF 00 00 FF.
constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

class SpritePixelTest : public DrawPixelTest {
protected:
    SpritePixelTest() : DrawPixelTest(kSize, kSize) {}

    // A 4 x 4 sprite whose quarters are red, green (top), blue and white
    // (bottom), on a texture of its own.
    int32_t MakeSprite() {
        std::vector<uint8_t> pixels(4 * 4 * 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const uint32_t c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
                // The four bytes go to offset (y * 4 + x) * 4, so pixel (2, 1) starts at byte 24
                // of 64.
                std::memcpy(pixels.data() + (y * 4 + x) * 4, &c, 4);
            }
        }
        const int32_t texture = GR_Texture_Create(4, 4, pixels.data(), pixels.size(), 6);
        // A fatal ASSERT expands to a plain return and would not compile in a function that
        // returns a value, hence the EXPECT.
        EXPECT_GE(texture, 0);
        const int32_t index = SpriteFixture_Add({.name = "spr_quarters", .width = 4, .height = 4, .frames = 1});
        // The entry holds its texture id in 16 bits, so the id must fit there. Without this line
        // the frame would not draw from the quarters.
        Sprite_Data(index)->frameEntries[0]->texture = static_cast<int16_t>(texture);
        return index;
    }
};

TEST_F(SpritePixelTest, SpritesAndShapesLandOnTheirPixels) {
    const double sprite = MakeSprite();
    const int32_t surface = Surface_Create(kSize, kSize, -1, 6);
    ASSERT_GE(surface, 0);
    ASSERT_TRUE(Surface_PushTarget(0, surface));
    CallBuiltinByName("draw_clear", {CValue(0.0)});
    CallBuiltinByName("draw_sprite", {CValue(sprite), CValue(0.0), CValue(4.0), CValue(4.0)});
    // Twice the size at (40, 4) covers x 40 to 47 and y 4 to 11, so the colours change at x = 44
    // and y = 8.
    CallBuiltinByName("draw_sprite_ext", {CValue(sprite), CValue(0.0), CValue(40.0), CValue(4.0), CValue(2.0),
                                          CValue(2.0), CValue(0.0), CValue(0xFFFFFF), CValue(1.0)});
    // The 16 x 8 target makes the quarters 8 x 4: red fills x 4 to 11 and y 40 to 43, and the last
    // column is 19.
    CallBuiltinByName("draw_sprite_stretched",
                      {CValue(sprite), CValue(0.0), CValue(4.0), CValue(40.0), CValue(16.0), CValue(8.0)});
    CallBuiltinByName("draw_set_colour", {CValue(0x00FF00)});
    // The far corner is inclusive: 20 to 29 fills ten pixels a side, and the probe at x = 30 must
    // stay black.
    CallBuiltinByName("draw_rectangle", {CValue(20.0), CValue(20.0), CValue(29.0), CValue(29.0), CValue(0.0)});
    // Colours given to the builtins have red in the lowest byte, so 0xFF0000 is blue and must read
    // back as kBlue.
    CallBuiltinByName("draw_set_colour", {CValue(0xFF0000)});
    CallBuiltinByName("draw_circle", {CValue(48.0), CValue(48.0), CValue(6.0), CValue(0.0)});
    ASSERT_TRUE(Surface_PopTarget());
    const std::vector<uint8_t> screen = ReadSurface(surface);
    // 64 * 64 * 4 = 16384 bytes; a shorter result stops the test before the probes index into it.
    ASSERT_EQ(screen.size(), static_cast<size_t>(kSize * kSize * 4));

    const struct {
        const char* what;
        int x, y;
        uint32_t colour;
    } probes[] = {
        {"sprite top-left quarter", 4, 4, kRed},      {"sprite top-right quarter", 7, 4, kGreen},
        {"sprite bottom-left", 4, 7, kBlue},          {"sprite bottom-right", 7, 7, kWhite},
        {"beside the sprite", 8, 4, kBlack},          {"above the sprite", 4, 3, kBlack},
        {"scaled sprite, red to 43", 43, 7, kRed},    {"scaled sprite, white from 44", 44, 8, kWhite},
        {"past the scaled sprite", 48, 4, kBlack},    {"stretched: 4 wide quarters", 11, 40, kRed},
        {"stretched: green from 12", 12, 43, kGreen}, {"stretched: white below", 19, 47, kWhite},
        {"stretched ends at 20", 20, 40, kBlack},     {"rectangle near corner", 20, 20, kGreen},
        {"rectangle far corner", 29, 29, kGreen},     {"past the rectangle", 30, 25, kBlack},
        {"circle centre", 49, 49, kBlue},             {"circle edge inside", 53, 49, kBlue},
        {"outside the circle", 57, 49, kBlack},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(PixelAt(screen, p.x, p.y), p.colour) << std::hex << p.what << " at " << std::dec << p.x << "," << p.y;
    }
}

TEST_F(SpritePixelTest, PixelReadsGiveTheColourWithAndWithoutAlpha) {
    GR_SetView2D(0, 0, kSize, kSize, 0);
    CallBuiltinByName("draw_clear", {CValue(0.0)});
    CallBuiltinByName("draw_set_colour", {CValue(0x20FF40)});
    CallBuiltinByName("draw_rectangle", {CValue(10.0), CValue(10.0), CValue(19.0), CValue(19.0), CValue(0.0)});
    // 4280352576 is 0xFF20FF40: the drawn colour with opaque alpha in its top byte. It must come
    // back positive, which a signed 32-bit value could not.
    EXPECT_EQ(CallBuiltinByName("draw_getpixel_ext", {CValue(12.0), CValue(12.0)}).raw()->real, 4280352576.0);
    EXPECT_EQ(CallBuiltinByName("draw_getpixel", {CValue(12.0), CValue(12.0)}).raw()->real, 0x20FF40);
    // The plain read leaves the alpha out, so cleared black is 0 here and not 0xFF000000.
    EXPECT_EQ(CallBuiltinByName("draw_getpixel", {CValue(30.0), CValue(30.0)}).raw()->real, 0.0);
    // Far outside the target nothing is read.
    EXPECT_EQ(CallBuiltinByName("draw_getpixel_ext", {CValue(1e12), CValue(-5.0)}).raw()->real, 0.0);
}

TEST_F(SpritePixelTest, EachSurfaceTargetKeepsTheNoCullFlagOfItsPush) {
    const int32_t surface = Surface_Create(kSize, kSize, -1, 6);
    ASSERT_GE(surface, 0);
    // The flag is lowered before the push so that the value belonging to this push is known; the
    // pop must bring false back although the flag was raised in between.
    GR_View_SetNoCull(false);
    ASSERT_TRUE(Surface_PushTarget(0, surface));
    GR_View_SetNoCull(true);  // as a region copy's view change raises it
    ASSERT_TRUE(Surface_PopTarget());
    EXPECT_FALSE(GR_View_NoCull());
}

}  // namespace
