// The guardians' large parts fill their pictures: a hull stands on its bottom
// row with its eyes glowing up and down, a fist's knuckles face right, tracks
// roll, a great eye looks round and a cell's bars lift when it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/boss_art.h"

namespace {
namespace boss_art_test {

using committed_content::ColumnOf;
using committed_content::PaintedPixels;
using content::Picture;

Picture BossFrame(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_BossFrame(kind, w, h, frame, frames, &p)) << kind;
    return p;
}

TEST(BossArtTest, PartsFillTheirPicturesAndMove) {
    const Picture hull = BossFrame("boss:hull:7A8A5A", 48, 24, 0, 4);
    EXPECT_NE(hull.Alpha(24, 23), 0) << "it stands on its bottom row";
    EXPECT_EQ(hull.Alpha(0, 0), 0) << "its corners are rounded";
    EXPECT_GT(PaintedPixels(hull), 48 * 24 * 8 / 10);
    EXPECT_NE(hull.rgba, BossFrame("boss:hull:7A8A5A", 48, 24, 2, 4).rgba) << "its eyes glow up";
    EXPECT_EQ(BossFrame("boss:hull:7A8A5A", 48, 24, 1, 4).rgba, BossFrame("boss:hull:7A8A5A", 48, 24, 3, 4).rgba)
        << "and down the same way";
    double left = 0, right = 0;
    const Picture fist = BossFrame("boss:fist:4A8A6A", 24, 24);
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 24; ++x) (x < 12 ? left : right) += fist.Alpha(x, y) != 0;
    EXPECT_GT(right, left) << "the knuckles lie to the right of the wrist";
    EXPECT_NE(BossFrame("boss:tracks", 48, 12, 0).rgba, BossFrame("boss:tracks", 48, 12, 1).rgba) << "tracks roll";
    const double before = ColumnOf(BossFrame("boss:eye:7A8AA0", 32, 32, 0, 10), 0x000000FF);
    const double after = ColumnOf(BossFrame("boss:eye:7A8AA0", 32, 32, 5, 10), 0x000000FF);
    EXPECT_GT(before, 16) << "the pupil starts to the right";
    EXPECT_LT(after, 16) << "and looks round to the left";
    const Picture sealed = BossFrame("boss:cell", 64, 64, 0), open = BossFrame("boss:cell", 64, 64, 1);
    EXPECT_GT(PaintedPixels(sealed), PaintedPixels(open) + 200) << "the bars lift";
    for (const char* kind : {"boss:hull", "boss:hull:7A8A5", "boss:arm:7A8A5A", "boss:tracks:1", "bosses:cell"}) {
        EXPECT_FALSE(content::Art_IsBossKind(kind)) << kind;
        Picture untouched;
        EXPECT_FALSE(content::Art_BossFrame(kind, 16, 16, 0, 1, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
    for (int32_t index : {747, 799, 813, 7502, 7850, 7802, 1473})
        EXPECT_TRUE(content::Art_IsBossKind(committed_content::SpriteRows().at(index).kind)) << index;
}

// The guardians' overlays, drawn over their bodies with the bodies' frames,
// show nothing rather than a numbered box over the guardian; the swamp
// guardian's hurt body is its body in another colour.
TEST(BossArtTest, OverlaysOverTheGuardiansAreClear) {
    for (int32_t index : {550, 608, 723, 733, 763, 765, 766, 808, 1313}) {
        std::vector<uint32_t> colours;
        ASSERT_TRUE(content::Art_FlatColours(committed_content::SpriteRows().at(index).kind, &colours)) << index;
        for (uint32_t c : colours) EXPECT_EQ(c & 0xFFu, 0u) << index;
    }
    const content::SpriteRow& body = committed_content::SpriteRows().at(727);
    const content::SpriteRow& hurt = committed_content::SpriteRows().at(728);
    EXPECT_EQ(hurt.kind.substr(0, 14), body.kind.substr(0, 14));
    EXPECT_NE(hurt.kind, body.kind);
    committed_content::ExpectPlacement(hurt, body.width, body.height, body.xOrigin, body.yOrigin);
}

// The fourth guardian changes sprites between lying dormant, waking, drilling
// and sweeping its beam: each keeps the dormant body's size and its feet, so
// its box does not jump when it changes.
TEST(BossArtTest, TheFourthGuardianKeepsItsBodyThroughItsStates) {
    const content::SpriteRow& dormant = committed_content::SpriteRows().at(799);
    for (int32_t index : {801, 802, 804}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        committed_content::ExpectPlacement(row, dormant.width, dormant.height, dormant.xOrigin, dormant.yOrigin);
        EXPECT_TRUE(content::Art_IsBossKind(row.kind)) << index;
    }
}

}  // namespace boss_art_test
}  // namespace
