// Crates: solid boxes, as the blocks they are, whose brace changes diagonal
// from frame to frame; the explosive box carries its warning mark, the others
// none; the crates and the long breakable blocks of the tables use them.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/crate_art.h"
#include "tools/content/terrain_art.h"

namespace {
namespace crate_art_test {

using content::Picture;

TEST(CrateArtTest, CratesAreSolidAndTheirBraceTurns) {
    for (const char* kind : {"crate:wood", "crate:blast"}) {
        SCOPED_TRACE(kind);
        Picture even, odd;
        ASSERT_TRUE(content::Art_CrateFrame(kind, 16, 16, 0, &even));
        ASSERT_TRUE(content::Art_CrateFrame(kind, 16, 16, 1, &odd));
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(even.Alpha(x, y), 255) << x << "," << y;
        // The brace runs from the top left on even frames and from the top right on odd ones.
        EXPECT_NE(committed_content::Rgba(even, 3, 3), committed_content::Rgba(odd, 3, 3));
        EXPECT_NE(committed_content::Rgba(even, 12, 3), committed_content::Rgba(odd, 12, 3));
        EXPECT_EQ(committed_content::ColumnOf(even, content::kCrateWarning) >= 0, std::string(kind) == "crate:blast");
    }
    Picture untouched;
    EXPECT_FALSE(content::Art_CrateFrame("crate:steel", 16, 16, 0, &untouched));
    EXPECT_EQ(untouched.width, 0);
    const auto& rows = committed_content::SpriteRows();
    for (int32_t index : {103, 104, 110}) EXPECT_TRUE(content::Art_IsCrateKind(rows.at(index).kind)) << index;
    for (int32_t index : {116, 145}) EXPECT_TRUE(content::Art_IsTerrainKind(rows.at(index).kind)) << index;
}

}  // namespace crate_art_test
}  // namespace
