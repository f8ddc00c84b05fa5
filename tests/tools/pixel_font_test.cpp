// The pixel font's glyphs as the glyph sprites hold them: at every cell size
// the committed sprites draw, each letter and digit differs from every other
// character in several pixels, and a blank column keeps neighbours apart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/pixel_font.h"
#include "tools/content/placeholder_art.h"

namespace {

using namespace content;

// Fewest pixels in which two letters or digits may differ, and in which any
// other two characters (signs, umlauts) may differ.
constexpr int32_t kLetterMargin = 3, kSignMargin = 2;

Picture Glyph(int32_t frame, int32_t width, int32_t height) {
    return PixelFont_Cell(Art_GlyphCodepoint(frame), width, height);
}

// The cell sizes of the committed glyph sprites.
std::set<std::pair<int32_t, int32_t>> GlyphSizes() {
    std::set<std::pair<int32_t, int32_t>> sizes;
    for (const auto& [index, row] : committed_content::SpriteRows())
        if (row.kind == "glyph") sizes.insert({row.width, row.height});
    return sizes;
}

// The frames of distinct characters: the letters and digits, then the signs
// and umlauts (the blank, the line break and the button icons, which repeat
// letters, are left out).
std::vector<int32_t> LetterFrames() {
    std::vector<int32_t> frames;
    for (int32_t f = 1; f <= 36; ++f) frames.push_back(f);
    return frames;
}
std::vector<int32_t> SignFrames() {
    std::vector<int32_t> frames;
    for (int32_t f = 38; f <= 53; ++f) frames.push_back(f);
    for (int32_t f : {58, 59, 68, 69, 70, 71, 72}) frames.push_back(f);
    return frames;
}

int32_t Differing(const Picture& a, const Picture& b) {
    int32_t n = 0;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x) n += (a.Alpha(x, y) != 0) != (b.Alpha(x, y) != 0);
    return n;
}

std::string Name(int32_t frame) {
    const uint32_t c = Art_GlyphCodepoint(frame);
    return c < 128 ? std::string(1, char(c)) : "frame " + std::to_string(frame);
}

TEST(PixelFontTest, EveryCharacterIsToldApartAtEveryCellSize) {
    const std::set<std::pair<int32_t, int32_t>> sizes = GlyphSizes();
    ASSERT_EQ(sizes, (std::set<std::pair<int32_t, int32_t>>{{5, 6}, {12, 12}, {19, 19}}));
    std::vector<int32_t> all = LetterFrames();
    const std::vector<int32_t> signs = SignFrames();
    all.insert(all.end(), signs.begin(), signs.end());
    for (const auto& [w, h] : sizes) {
        std::vector<Picture> pictures;
        for (int32_t f : all) pictures.push_back(Glyph(f, w, h));
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const int32_t margin = all[i] <= 36 && all[j] <= 36 ? kLetterMargin : kSignMargin;
                EXPECT_GE(Differing(pictures[i], pictures[j]), margin)
                    << Name(all[i]) << " and " << Name(all[j]) << " in a " << w << "x" << h << " cell";
            }
    }
}

TEST(PixelFontTest, GlyphsKeepABlankColumnAndEveryCharacterHasItsOwnBitmap) {
    for (const auto& [w, h] : GlyphSizes())
        for (int32_t f = 0; f < kGlyphFrameCount; ++f) {
            const Picture p = Glyph(f, w, h);
            ASSERT_EQ(p.width, w);
            ASSERT_EQ(p.height, h);
            for (int32_t y = 0; y < h; ++y) EXPECT_EQ(p.Alpha(w - 1, y), 0) << Name(f) << " touches its neighbour";
        }
    for (int32_t f = 1; f < kGlyphFrameCount; ++f)
        if (f != 37) {
            EXPECT_TRUE(PixelFont_Has(Art_GlyphCodepoint(f))) << Name(f);
        }
    EXPECT_EQ(committed_content::PaintedPixels(Glyph(0, 5, 6)), 0);
    EXPECT_EQ(committed_content::PaintedPixels(Glyph(37, 5, 6)), 0) << "the line break is blank";
    EXPECT_EQ(PixelFont_Cell(0x00DF, 5, 6).rgba, Glyph(42, 5, 6).rgba) << "an unknown character is the question mark";
}

}  // namespace
