// The texture pages of the generated data file hold no texel the game's alpha
// test rejects but clear ones, and keep the soft edges it draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/image_decode.h"
#include "tools/content/content_pictures.h"

namespace {

using namespace content;

constexpr const char* kLettersFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A glow, a haze and the letters of a font: pictures that fade to clear.
Manifest SoftPictures() {
    Manifest m;
    SpriteRow glow;
    glow.index = 0;
    glow.name = "spr_glow";
    glow.kind = "glow";
    glow.width = 64;
    glow.height = 64;
    glow.frames = 1;
    SpriteRow haze = glow;
    haze.index = 1;
    haze.name = "spr_haze";
    haze.kind = "haze";
    SpriteRow letters = glow;
    letters.index = 2;
    letters.name = "spr_letters";
    letters.kind = "glyph";
    letters.width = 12;
    letters.height = 12;
    letters.frames = 95;
    m.sprites = {glow, haze, letters};
    FontRow f;
    f.index = 0;
    f.name = "fnt_a";
    f.size = 9;
    m.fonts = {f};
    return m;
}

TEST(ContentPicturesTest, PagesHoldNoTexelTheAlphaTestRejectsButClearOnes) {
    if (!std::filesystem::exists(kLettersFace)) GTEST_SKIP() << "no DejaVu face at " << kLettersFace;
    CGlyphRenderer glyphs(kLettersFace);
    ASSERT_TRUE(glyphs.Ok());
    const ContentPictures pictures = ContentPictures_Build(SoftPictures(), &glyphs);
    ASSERT_FALSE(pictures.pages.empty());
    int64_t rejected = 0, soft = 0;
    for (const datafile::TextureEntry& page : pictures.pages) {
        ASSERT_TRUE(page.imageData.has_value());
        const DecodedImage image = Image_Decode(page.imageData->data(), page.imageData->size(), false);
        ASSERT_TRUE(image.Ok());
        for (size_t i = 3; i < image.pixels.size(); i += 4) {
            const uint8_t alpha = image.pixels[i];
            if (alpha > 0 && alpha <= 2) ++rejected;  // the game's alpha test reference is 2
            if (alpha >= 3 && alpha < 128) ++soft;
        }
    }
    EXPECT_EQ(rejected, 0);
    // The fading edges the test lets through are still there.
    EXPECT_GT(soft, 500);
}

}  // namespace
