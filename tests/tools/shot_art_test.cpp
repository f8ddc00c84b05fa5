// Shots and guns: bolts and missiles point their nose right, the way an
// unturned shot flies; pellets shrink over their life and bombs blink; every
// gun of the weapon classes is held at its origin and points its barrel to the
// right edge; the shots and guns of the tables are these kinds.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/shot_art.h"

namespace {
namespace shot_art_test {

using committed_content::ColumnOf;
using committed_content::PaintedPixels;
using content::Picture;

Picture ShotFrame(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_ShotFrame(kind, w, h, frame, frames, &p)) << kind;
    return p;
}

TEST(ShotArtTest, ShotsFlyRightAndLiveOutTheirFrames) {
    EXPECT_GT(ColumnOf(ShotFrame("shot:missile:FF4030", 16, 8), 0xFF4030FF), 8) << "the missile's nose";
    const Picture bolt = ShotFrame("shot:bolt:60D0FF", 8, 4);
    double weight = 0;
    int32_t count = 0;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            if (bolt.Alpha(x, y) == 255) weight += x, ++count;
    EXPECT_GT(weight / count, 3.5) << "the bolt's solid head lies ahead";
    int32_t before = PaintedPixels(ShotFrame("shot:pellet:FFD060", 6, 6, 0, 12));
    EXPECT_GT(before, PaintedPixels(ShotFrame("shot:pellet:FFD060", 6, 6, 11, 12)))
        << "a pellet shrinks";
    for (int32_t f = 1; f < 12; ++f) {
        const int32_t now = PaintedPixels(ShotFrame("shot:pellet:FFD060", 6, 6, f, 12));
        EXPECT_LE(now, before) << f;
        before = now;
    }
    for (const char* kind : {"shot:bomb:FF3020", "shot:orb:FF5030", "shot:bolt:60D0FF"})
        EXPECT_NE(ShotFrame(kind, 12, 12, 0, 2).rgba, ShotFrame(kind, 12, 12, 1, 2).rgba) << kind << " flickers";
    for (const char* kind : {"shot:orb", "shot:orb:FF503", "shot:ray:FF5030", "gun:rifle", "gun:blaster:1"}) {
        EXPECT_FALSE(content::Art_IsShotKind(kind)) << kind;
        Picture untouched;
        EXPECT_FALSE(content::Art_ShotFrame(kind, 8, 8, 0, 1, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
}

// The gun object draws a weapon's gun at the hand: the grip hangs from the
// origin and the barrel runs forward to the picture's right edge.
TEST(ShotArtTest, EveryClassGunIsHeldAtItsOriginAndPointsAhead) {
    for (int32_t index : {168, 897, 1024, 1068, 1425}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        ASSERT_TRUE(content::Art_IsShotKind(row.kind)) << index;
        committed_content::ExpectPlacement(row, 16, 8, 4, 4);
        const Picture gun = committed_content::Frame(index, 0);
        for (int32_t y = row.yOrigin; y < row.height; ++y)
            EXPECT_TRUE(gun.Alpha(row.xOrigin, y) != 0 || gun.Alpha(row.xOrigin - 1, y) != 0)
                << index << ": the grip at row " << y;
        bool muzzle = false;
        for (int32_t y = 0; y <= row.yOrigin; ++y) muzzle = muzzle || gun.Alpha(row.width - 1, y) != 0;
        EXPECT_TRUE(muzzle) << index << ": the barrel reaches the right edge";
    }
    for (int32_t index : {4700, 1148, 1378, 796, 4706, 4703, 4705, 4500, 4501, 5408, 5411, 5414, 1299, 383})
        EXPECT_TRUE(content::Art_IsShotKind(committed_content::SpriteRows().at(index).kind)) << index;
}

}  // namespace shot_art_test
}  // namespace
