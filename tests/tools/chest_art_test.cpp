// The loot containers' committed pictures: the chests, the locker and the
// empty chest are the sprites of their objects, every state stands on the
// floor row, a chest's lid rises while it opens, the locker's door swings open
// frame by frame, and the karma sign tells good from bad karma.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"
#include "tools/content/manifest.h"

namespace {
namespace chest_art_test {

using committed_content::Frame;
using committed_content::TopRow;
bool OnTheFloor(const content::Picture& p) {
    for (int32_t x = 0; x < p.width; ++x)
        if (p.Alpha(x, p.height - 1) == 255) return true;
    return false;
}
int32_t Dark(const content::Picture& p) {
    int32_t n = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) n += p.rgba[i + 3] == 255 && p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] < 90;
    return n;
}

// By index: the small and big chest closed, opening and open, the big empty
// chest, the locker.
constexpr int32_t kSmallClosed = 263, kSmallOpening = 267, kSmallOpen = 264;
constexpr int32_t kBigClosed = 1542, kBigOpening = 235, kBigOpen = 1468, kBigEmpty = 1517;
constexpr int32_t kLocker = 238, kGlint = 1213, kKarma = 1470;

TEST(ChestArtTest, TheContainersAreTheirObjectsSpritesAndStandOnTheFloor) {
    const content::Manifest m = content::Manifest_Read(committed_content::Folder());
    const auto spriteOf = [&](const char* object) {
        for (const content::ObjectRow& row : m.objects)
            if (row.name == object) return row.sprite;
        return std::string();
    };
    const auto& rows = committed_content::SpriteRows();
    EXPECT_EQ(spriteOf("o_stage_loot"), rows.at(kSmallClosed).name);
    EXPECT_EQ(spriteOf("o_stage_loot_empty"), rows.at(kSmallOpen).name);
    EXPECT_EQ(spriteOf("o_stage_locker"), rows.at(kLocker).name) << "the locker is not a chest";
    for (int32_t index : {kSmallClosed, kSmallOpening, kSmallOpen, kBigClosed, kBigOpening, kBigOpen, kBigEmpty, kLocker}) {
        const content::SpriteRow& row = rows.at(index);
        for (int32_t f = 0; f < row.frames; ++f) EXPECT_TRUE(OnTheFloor(Frame(index, f))) << index << " frame " << f;
    }
}

TEST(ChestArtTest, LidsRiseAndTheLockerDoorSwingsOpen) {
    for (const int32_t opening : {kSmallOpening, kBigOpening}) {
        SCOPED_TRACE(opening);
        const int32_t frames = committed_content::SpriteRows().at(opening).frames;
        ASSERT_GT(frames, 1);
        int32_t last = TopRow(Frame(opening == kSmallOpening ? kSmallClosed : kBigClosed, 0));
        for (int32_t f = 0; f < frames; ++f) {
            const int32_t top = TopRow(Frame(opening, f));
            EXPECT_LE(top, last) << f;
            last = top;
        }
        EXPECT_LT(last, TopRow(Frame(opening == kSmallOpening ? kSmallClosed : kBigClosed, 0)));
    }
    // Open chests glow; the big empty one does not.
    EXPECT_NE(Frame(kBigOpen, 0).rgba, Frame(kBigEmpty, 0).rgba);
    EXPECT_NE(Frame(kBigOpen, 0).rgba, Frame(kBigOpen, 1).rgba) << "the glow flickers";
    // The locker shows more of its dark inside with each frame.
    int32_t inside = Dark(Frame(kLocker, 0));
    for (int32_t f = 1; f < 4; ++f) {
        const int32_t now = Dark(Frame(kLocker, f));
        EXPECT_GT(now, inside) << f;
        inside = now;
    }
    for (int32_t f = 1; f < 4; ++f) EXPECT_NE(Frame(kGlint, f).rgba, Frame(kGlint, f - 1).rgba) << "the glint moves";
    EXPECT_NE(Frame(kKarma, 0).rgba, Frame(kKarma, 1).rgba) << "bad and good karma";
}

}  // namespace chest_art_test
}  // namespace
