// Fire, ice and scenery: a fire pillar stands full height exactly in the
// frames it burns, and the flame the ice holds has the pillar's outline; the
// ice pillar and the axe keep still; rails, clouds and bubbles move and come
// back round; the committed pictures line up with what the code draws them over.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/scenery_art.h"

namespace {
namespace scenery_art_test {

using committed_content::TopRow;
using content::Picture;

Picture Scenery(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_SceneryFrame(kind, w, h, frame, frames, &p)) << kind;
    return p;
}

bool SameOutline(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            if ((a.Alpha(x, y) != 0) != (b.Alpha(x, y) != 0)) return false;
    return true;
}

TEST(SceneryArtTest, KindsAreKnownAndOthersAreNot) {
    for (const char* kind : {"flame", "flame:pillar", "flame:pillar:below", "icepillar", "axe", "axe:frozen",
                             "stonespawner", "energyrail", "cloud", "oxygen", "portal:purple", "car", "bin",
                             "hoverboard", "hoverboard:rising"})
        EXPECT_TRUE(content::Art_IsSceneryKind(kind)) << kind;
    for (const char* kind : {"flame:", "flame:pillar:", "axe:", "portal", "portal:green", "hoverboard:"})
        EXPECT_FALSE(content::Art_IsSceneryKind(kind)) << kind;
}

TEST(SceneryArtTest, TheFirePillarIsFullHeightExactlyWhileItBurns) {
    for (int32_t f = 0; f < 30; ++f) {
        SCOPED_TRACE(f);
        const Picture pillar = Scenery("flame:pillar", 16, 32, f, 30);
        const bool burning = f >= content::kPillarFullFrom && f <= content::kPillarFullTo;
        if (burning) EXPECT_EQ(TopRow(pillar), 0);
        else EXPECT_GT(TopRow(pillar), 0);
        const Picture held = Scenery("flame:pillar:below", 16, 32, f, 30);
        EXPECT_TRUE(SameOutline(pillar, held)) << "the ice holds the flame of its frame";
        EXPECT_NE(pillar.rgba, held.rgba);
    }
    EXPECT_GT(TopRow(Scenery("flame:pillar", 16, 32, 0, 30)), 24) << "only a pilot flame between bursts";
    const Picture ice = Scenery("icepillar", 16, 32, 0, 30);
    for (int32_t f = 1; f < 30; ++f) EXPECT_EQ(Scenery("icepillar", 16, 32, f, 30).rgba, ice.rgba) << f;
}

TEST(SceneryArtTest, MovingSceneryComesBackRound) {
    struct Case {
        const char* kind;
        int32_t w, h, frames;
    };
    for (const Case& c : {Case{"energyrail", 16, 16, 4}, Case{"cloud", 64, 32, 4}, Case{"oxygen", 16, 32, 4},
                          Case{"portal:purple", 64, 64, 6}, Case{"flame", 16, 16, 4}, Case{"bin", 16, 16, 4}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_NE(Scenery(c.kind, c.w, c.h, 0, c.frames).rgba, Scenery(c.kind, c.w, c.h, 1, c.frames).rgba);
        EXPECT_EQ(Scenery(c.kind, c.w, c.h, 0, c.frames).rgba, Scenery(c.kind, c.w, c.h, c.frames, c.frames).rgba);
    }
    // The axe hangs from the middle of its top row and is widest at its blade.
    const Picture axe = Scenery("axe", 32, 96);
    EXPECT_NE(axe.Alpha(16, 0), 0);
    int32_t widest = 0, row = 0;
    for (int32_t y = 0; y < 96; ++y) {
        int32_t n = 0;
        for (int32_t x = 0; x < 32; ++x) n += axe.Alpha(x, y) != 0;
        if (n > widest) widest = n, row = y;
    }
    EXPECT_GT(row, 96 - 30);
    EXPECT_TRUE(SameOutline(axe, Scenery("axe:frozen", 32, 96)));
    // Rising, the hoverboard's jets flare further below it.
    EXPECT_GT(committed_content::PaintedPixels(Scenery("hoverboard:rising", 16, 16)),
              committed_content::PaintedPixels(Scenery("hoverboard", 16, 16)));
}

TEST(SceneryArtTest, TheCommittedPicturesLineUpWithWhatTheyAreDrawnOver) {
    const auto& rows = committed_content::SpriteRows();
    // The flame under the ice is drawn with the pillar's frame at its place.
    const content::SpriteRow& pillar = rows.at(4720);
    for (int32_t index : {456, 4721}) {
        SCOPED_TRACE(index);
        committed_content::ExpectPlacement(rows.at(index), pillar.width, pillar.height, pillar.xOrigin, pillar.yOrigin);
        EXPECT_EQ(rows.at(index).frames, pillar.frames);
    }
    // The frozen axe is drawn over the axe with its angle and scale.
    const content::SpriteRow& axe = rows.at(4724);
    committed_content::ExpectPlacement(rows.at(472), axe.width, axe.height, axe.xOrigin, axe.yOrigin);
    // The hoverboard is drawn at the player's feet: its deck starts on their row.
    for (int32_t board : {525, 528}) EXPECT_EQ(committed_content::PaintedBox(board, 0, 0, 0).top, 0) << board;
}

}  // namespace scenery_art_test
}  // namespace
