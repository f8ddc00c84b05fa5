// Ladder pieces: the committed pieces repeat every 8 rows, so that pieces the
// tables stack 32 apart join into one ladder, with both rails unbroken and
// clear space between the rungs to see through.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"
#include "tools/content/ladder_art.h"

namespace {
namespace ladder_art_test {

TEST(LadderArtTest, PiecesRepeatEveryEightRowsWithUnbrokenRails) {
    for (int32_t index : {260, 262, 1274, 1413}) {
        SCOPED_TRACE(index);
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        ASSERT_EQ(row.height % content::kLadderRungPitch, 0);
        content::Picture p;
        ASSERT_TRUE(content::Art_InterfaceFrame(row.kind, row.name, row.width, row.height, 0, row.frames, &p));
        const size_t rowBytes = size_t(p.width) * 4;
        for (int32_t y = 0; y + content::kLadderRungPitch < p.height; ++y)
            EXPECT_EQ(std::memcmp(&p.rgba[y * rowBytes], &p.rgba[(y + content::kLadderRungPitch) * rowBytes], rowBytes), 0)
                << "row " << y;
        int32_t clearRows = 0;
        for (int32_t y = 0; y < p.height; ++y) {
            EXPECT_EQ(p.Alpha(p.width / 8, y), 255) << "left rail, row " << y;
            EXPECT_EQ(p.Alpha(p.width - 1 - p.width / 8, y), 255) << "right rail, row " << y;
            clearRows += p.Alpha(p.width / 2, y) == 0;
        }
        EXPECT_GE(clearRows, p.height / 2) << "see-through between the rungs";
    }
    content::Picture untouched;
    EXPECT_FALSE(content::Art_LadderFrame("ladder:12345", 16, 32, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

}  // namespace ladder_art_test
}  // namespace
