// The item tooltip's pictures: every weapon has its own picture inside the
// picture frame, outlined, and each class icon sits on the disc drawn behind
// it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/content/tooltip_art.h"

namespace {

using namespace content;

uint8_t TooltipAlpha(const Picture& p, int32_t x, int32_t y) {
    return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3];
}

// The box of painted pixels: left, top, right, bottom (inclusive).
std::vector<int32_t> PaintedBox(const Picture& p) {
    std::vector<int32_t> box = {p.width, p.height, -1, -1};
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (TooltipAlpha(p, x, y) != 0) {
                box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
            }
    return box;
}

TEST(TooltipArtTest, EachWeaponHasItsOwnPictureInsideThePictureFrame) {
    const std::vector<int32_t> frame = PaintedBox(Art_Tooltip(84, 52, 18));
    std::set<std::vector<uint8_t>> pictures;
    for (int32_t weapon = 0; weapon < 16; ++weapon) {
        SCOPED_TRACE(weapon);
        const Picture picture = Art_Tooltip(84, 52, weapon);
        const std::vector<int32_t> box = PaintedBox(picture);
        ASSERT_GE(box[2], 0) << "nothing drawn";
        EXPECT_GT(box[0], frame[0]);
        EXPECT_GT(box[1], frame[1]);
        EXPECT_LT(box[2], frame[2]);
        EXPECT_LT(box[3], frame[3]);
        // Outlined: the picture's outermost pixels are the dark edge.
        for (int32_t x = box[0]; x <= box[2]; ++x)
            if (TooltipAlpha(picture, x, box[3]) != 0) {
                EXPECT_EQ(picture.rgba[(size_t(box[3]) * 84 + size_t(x)) * 4], 0x10) << x;
            }
        pictures.insert(picture.rgba);
    }
    EXPECT_EQ(pictures.size(), 16u);
}

// The class icon is drawn 7 pixels right of and 3 below the disc's draw
// point: the icon's middle lies within a pixel of the disc's.
TEST(TooltipArtTest, ClassIconsSitOnTheirDisc) {
    const std::vector<int32_t> disc = PaintedBox(Art_WeaponClass(24, 16, 4));
    ASSERT_GE(disc[2], 0);
    for (int32_t cls = 0; cls < 4; ++cls) {
        SCOPED_TRACE(cls);
        const std::vector<int32_t> icon = PaintedBox(Art_WeaponClass(24, 16, cls));
        ASSERT_GE(icon[2], 0);
        EXPECT_GE(icon[0] + 7, disc[0]);
        EXPECT_LE(icon[2] + 7, disc[2]);
        EXPECT_GE(icon[1] + 3, disc[1]);
        EXPECT_LE(icon[3] + 3, disc[3]);
        EXPECT_LE(std::abs((icon[0] + icon[2]) / 2 + 7 - (disc[0] + disc[2]) / 2), 1);
        EXPECT_LE(std::abs((icon[1] + icon[3]) / 2 + 3 - (disc[1] + disc[3]) / 2), 1);
    }
}

}  // namespace
