// The player's clone: the upper body stands 14 above the legs and its torso
// covers the legs' hips, so the halves join into one figure as tall as the
// player's mask; the feet stand on the ground except in a jump; the run cycle
// moves; the air-jump level shows at the soles; the karma aura rings the pose
// it goes behind; the tables give every half the shared origin.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/clone_art.h"

namespace {
namespace clone_art_test {

using committed_content::Rgba;
using content::Picture;

constexpr int32_t kTopAbove = 14;  // where the game puts the upper body

Picture CloneFrame(const std::string& kind, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_CloneFrame(kind, 16, 16, frame, frames, &p)) << kind;
    return p;
}

bool RowHasPaint(const Picture& p, int32_t y) {
    for (int32_t x = 0; x < p.width; ++x)
        if (p.Alpha(x, y) != 0) return true;
    return false;
}

TEST(CloneArtTest, TheHalvesJoinIntoOneFigureAsTallAsTheMask) {
    const Picture legs = CloneFrame("clone:legs:stand:0");
    for (const char* pose : {"side", "move", "up", "down", "back"}) {
        SCOPED_TRACE(pose);
        const Picture top = CloneFrame(std::string("clone:top:") + pose);
        EXPECT_TRUE(RowHasPaint(top, 0)) << "the head reaches the top row";
        // The top's last rows lie on the legs' first rows; where the legs paint
        // their hips, the torso paints too.
        for (int32_t row = 0; row < content::kCloneOverlap; ++row)
            for (int32_t x = 0; x < 16; ++x)
                if (legs.Alpha(x, row) != 0) {
                    EXPECT_NE(top.Alpha(x, 16 - content::kCloneOverlap + row), 0) << "hip column " << x;
                }
        EXPECT_EQ(16 - content::kCloneOverlap, kTopAbove);
    }
}

TEST(CloneArtTest, FeetStandOnTheGroundOutsideAJumpAndTheRunCycleMoves) {
    for (const char* pose : {"stand", "run", "back", "edge", "edgeother"}) {
        const int32_t frames = std::string(pose) == "run" || std::string(pose) == "back" ? 8 : 1;
        for (int32_t f = 0; f < frames; ++f)
            EXPECT_TRUE(RowHasPaint(CloneFrame(std::string("clone:legs:") + pose + ":0", f, frames), 15))
                << pose << " frame " << f;
    }
    EXPECT_FALSE(RowHasPaint(CloneFrame("clone:legs:jump:0"), 15)) << "the knees are drawn up in a jump";
    std::set<std::vector<uint8_t>> pictures;
    for (int32_t f = 0; f < 8; ++f) pictures.insert(CloneFrame("clone:legs:run:0", f, 8).rgba);
    EXPECT_GE(pictures.size(), 6u) << "the legs move through the cycle";
    EXPECT_EQ(CloneFrame("clone:legs:back:0", 2, 8).rgba, CloneFrame("clone:legs:run:0", 6, 8).rgba)
        << "running backwards plays the cycle the other way";
}

TEST(CloneArtTest, TheAirJumpLevelShowsAtTheSolesOnly) {
    const uint32_t cyan = 0x60E0FFFF, magenta = 0xFF60D0FF;
    for (const char* pose : {"stand", "run", "jump", "edge"}) {
        SCOPED_TRACE(pose);
        const std::string base = std::string("clone:legs:") + pose + ":";
        auto count = [&](const Picture& p, uint32_t colour) {
            int32_t n = 0;
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x) n += Rgba(p, x, y) == colour;
            return n;
        };
        const Picture none = CloneFrame(base + "0"), one = CloneFrame(base + "1"), more = CloneFrame(base + "2");
        EXPECT_EQ(count(none, cyan) + count(none, magenta), 0);
        EXPECT_GT(count(one, cyan), 0);
        EXPECT_EQ(count(one, magenta), 0);
        EXPECT_GT(count(more, magenta), 0);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                if (Rgba(one, x, y) != Rgba(none, x, y)) {
                    EXPECT_GE(y, 10) << "the glow lies under the legs";
                }
    }
}

TEST(CloneArtTest, TheKarmaAuraRingsItsPoseAndIsNothingWhenNeutral) {
    for (const char* pose : {"side", "move", "up", "down"}) {
        SCOPED_TRACE(pose);
        const Picture body = CloneFrame(std::string("clone:top:") + pose);
        const Picture neutral = CloneFrame(std::string("clone:halo:") + pose + ":none");
        for (size_t i = 3; i < neutral.rgba.size(); i += 4) ASSERT_EQ(neutral.rgba[i], 0);
        for (const char* karma : {"good", "bad"}) {
            const Picture halo = CloneFrame(std::string("clone:halo:") + pose + ":" + karma);
            int32_t ring = 0;
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x) {
                    if (halo.Alpha(x, y) == 0) continue;
                    ++ring;
                    EXPECT_EQ(body.Alpha(x, y), 0) << "behind the body, not on it: " << x << "," << y;
                }
            EXPECT_GT(ring, 20) << karma;
        }
    }
}

// The scanner is held at the sprite's middle, which is its origin, and points
// the way the figure faces; only its lens changes from frame to frame.
TEST(CloneArtTest, TheScannerIsHeldAtItsOriginAndPointsAhead) {
    const content::SpriteRow& row = committed_content::SpriteRows().at(1159);
    EXPECT_EQ(row.kind, "clone:scanner");
    committed_content::ExpectPlacement(row, 16, 16, 8, 8);
    const Picture first = CloneFrame("clone:scanner", 0, row.frames);
    EXPECT_NE(first.Alpha(row.xOrigin, row.yOrigin), 0) << "the grip is at the origin";
    int32_t ahead = 0, behind = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) (x < row.xOrigin ? behind : ahead) += first.Alpha(x, y) != 0;
    EXPECT_GT(ahead, 3 * behind);
    for (int32_t f = 1; f < row.frames; ++f) {
        const Picture p = CloneFrame("clone:scanner", f, row.frames);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                if (x != 14) {
                    EXPECT_EQ(Rgba(p, x, y), Rgba(first, x, y)) << "frame " << f << " at " << x << "," << y;
                }
    }
}

// The after-image and the spawn flash show the whole figure as the halves
// make it in the game: the legs on the bottom 16 rows and the top 14 rows
// above them, in one colour. The spawn's column of light narrows onto the
// standing figure, which its last frame shows alone.
TEST(CloneArtTest, TheWholeFigureIsTheHalvesStacked) {
    auto whole = [](const std::string& kind, int32_t frame, int32_t frames) {
        Picture p;
        EXPECT_TRUE(content::Art_CloneFrame(kind, 16, 32, frame, frames, &p)) << kind;
        return p;
    };
    auto expectStacked = [](const Picture& figure, const char* top, const char* legs) {
        const Picture upper = CloneFrame(top), lower = CloneFrame(legs);
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const bool inLegs = y >= 16 && lower.Alpha(x, y - 16) != 0;
                const bool inTop = y >= 16 - kTopAbove && y < 32 - kTopAbove && upper.Alpha(x, y - 16 + kTopAbove) != 0;
                EXPECT_EQ(figure.Alpha(x, y) != 0, inLegs || inTop) << x << "," << y;
            }
    };
    const Picture after = whole("clone:silhouette:80E0FF", 0, 1);
    expectStacked(after, "clone:top:side", "clone:legs:jump:0");
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 16; ++x)
            if (after.Alpha(x, y) != 0) colours.insert(Rgba(after, x, y));
    EXPECT_EQ(colours.size(), 1u) << "one colour";

    expectStacked(whole("clone:spawn:A0F0FF", 17, 18), "clone:top:side", "clone:legs:stand:0");
    const Picture first = whole("clone:spawn:A0F0FF", 0, 18);
    for (int32_t x = 0; x < 16; ++x) EXPECT_NE(first.Alpha(x, 0), 0) << "the first frame's light fills column " << x;
    for (int32_t index : {1341, 504}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        EXPECT_TRUE(content::Art_IsCloneKind(row.kind)) << index;
        committed_content::ExpectPlacement(row, 16, 32, 8, 32);
    }
    EXPECT_EQ(committed_content::SpriteRows().at(504).frames, 18) << "the game draws its frame 17";
}

// The dead clone falls forward from standing to lying over its frames, always
// on the bottom row of its picture; the body of a death under water lies.
TEST(CloneArtTest, TheBodyFallsOntoTheGround) {
    auto fall = [](int32_t frame, int32_t frames) {
        Picture p;
        EXPECT_TRUE(content::Art_CloneFrame("clone:fall", 48, 32, frame, frames, &p));
        return p;
    };
    auto rows = [](const Picture& p) {
        int32_t n = 0;
        for (int32_t y = 0; y < p.height; ++y) n += RowHasPaint(p, y);
        return n;
    };
    int32_t height = 99;
    for (int32_t f = 0; f < 8; ++f) {
        const Picture p = fall(f, 8);
        EXPECT_TRUE(RowHasPaint(p, 31)) << f << ": on the ground";
        EXPECT_LE(rows(p), height) << f << ": lower as it falls";
        height = rows(p);
    }
    EXPECT_GE(rows(fall(0, 8)), 28) << "standing";
    EXPECT_LE(height, 12) << "lying";
    EXPECT_EQ(fall(0, 1).rgba, fall(7, 8).rgba) << "one frame: lying";
    for (int32_t index : {831, 6229})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 48, 32, 24, 31);
}

TEST(CloneArtTest, KindsOutsideTheFormAreNotClones) {
    for (const char* kind : {"clone:top", "clone:top:sit", "clone:legs:run", "clone:legs:run:3", "clone:legs:fly:0",
                             "clone:halo:side:evil", "clone:helmet:12345", "clone:jetpack:1", "clone",
                             "clone:silhouette", "clone:spawn:80E0F", "clone:silhouette:80E0FF:1",
                             "clones:top:side"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(content::Art_IsCloneKind(kind));
        Picture untouched;
        EXPECT_FALSE(content::Art_CloneFrame(kind, 16, 16, 0, 1, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
}

// Every half and layer of the figure in the tables: the clone kinds, 16 x 16,
// origin at the middle of the bottom row, the cycles with their frames.
TEST(CloneArtTest, TheTablesGiveEveryHalfTheSharedOrigin) {
    const int32_t halves[] = {835,  339, 1236, 1201, 769,  325,  659, 836, 366, 1481, 1314, 434,  1231, 1325,
                              572,  1054, 1199, 1270, 1176, 838, 1418, 1475, 1461, 557, 1245, 1493, 568,  571,
                              573,  574, 495,  1279, 1488, 626, 274,  451,  1520, 212,  565,  1102, 1524, 509,
                              534,  768, 1560, 587,  1158, 1260, 1580};
    for (int32_t index : halves) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        EXPECT_TRUE(content::Art_IsCloneKind(row.kind)) << index << " " << row.kind;
        committed_content::ExpectPlacement(row, 16, 16, 8, 16);
    }
    for (int32_t index : {626, 274, 451, 1520, 212, 1580})
        EXPECT_EQ(committed_content::SpriteRows().at(index).frames, 8) << index;
    EXPECT_EQ(committed_content::SpriteRows().at(4339).height, 16 + kTopAbove)
        << "the figure is as tall as the player's mask";
}

}  // namespace clone_art_test
}  // namespace
