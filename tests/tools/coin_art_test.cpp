// Coins: centred in their box, they narrow to their edge half way through the
// spin and come back face on, so the spin loops; the three coins differ in
// colour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/coin_art.h"

namespace {
namespace coin_art_test {

// Columns with paint in a picture's middle row.
int32_t Width(const content::Picture& p) {
    int32_t n = 0;
    for (int32_t x = 0; x < p.width; ++x) n += p.Alpha(x, p.height / 2) != 0;
    return n;
}

TEST(CoinArtTest, CoinsSpinInTheMiddleOfTheirBox) {
    std::set<std::vector<uint8_t>> faces;
    for (int32_t index : {1002, 998, 999}) {
        SCOPED_TRACE(index);
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        ASSERT_TRUE(content::Art_IsCoinKind(row.kind));
        ASSERT_EQ(row.frames, 8);
        committed_content::ExpectPlacement(row, 16, 16, 0, 0);
        std::vector<int32_t> widths;
        for (int32_t f = 0; f < row.frames; ++f) {
            const content::Picture p = committed_content::Frame(index, f);
            widths.push_back(Width(p));
            const committed_content::Box b = committed_content::PaintedBox(index, f, 0, 0);
            EXPECT_EQ(b.left + b.right, 16) << "centred across, frame " << f;
            EXPECT_EQ(b.top + b.bottom, 16) << "centred down, frame " << f;
        }
        for (int32_t f = 1; f <= row.frames / 2; ++f) EXPECT_LE(widths[f], widths[f - 1]) << "narrowing, frame " << f;
        for (int32_t f = row.frames / 2 + 1; f < row.frames; ++f) EXPECT_GE(widths[f], widths[f - 1]) << f;
        EXPECT_LT(widths[row.frames / 2], widths[0] / 2) << "edge on half way";
        faces.insert(committed_content::Frame(index, 0).rgba);
    }
    EXPECT_EQ(faces.size(), 3u) << "three colours";
    content::Picture untouched;
    EXPECT_FALSE(content::Art_CoinFrame("coin:GOLD00", 16, 16, 0, 8, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

}  // namespace coin_art_test
}  // namespace
