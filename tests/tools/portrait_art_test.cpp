// The speakers' portraits: the talking frames move only the mouth, the
// speakers differ, and a small portrait keeps its face inside its rim.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/content/portrait_art.h"

namespace {

using namespace content;

// The rows in which two pictures differ.
std::set<int32_t> RowsThatDiffer(const Picture& a, const Picture& b) {
    std::set<int32_t> rows;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width * 4; ++x)
            if (a.rgba[size_t(y) * size_t(a.width) * 4 + size_t(x)] != b.rgba[size_t(y) * size_t(b.width) * 4 + size_t(x)])
                rows.insert(y);
    return rows;
}

TEST(PortraitArtTest, TalkingMovesOnlyTheMouthAndEverySpeakerLooksItsOwn) {
    for (const int32_t size : {32, 16}) {
        SCOPED_TRACE(size);
        const Picture shut = Art_Portrait("spr_1026", size, size, 0), open = Art_Portrait("spr_1026", size, size, 1);
        EXPECT_EQ(Art_Portrait("spr_1026", size, size, 2).rgba, shut.rgba);
        EXPECT_EQ(Art_Portrait("spr_1026", size, size, 3).rgba, open.rgba);
        const std::set<int32_t> rows = RowsThatDiffer(shut, open);
        ASSERT_FALSE(rows.empty()) << "the mouth opens";
        EXPECT_GE(*rows.begin(), size / 2) << "below the eyes";
        EXPECT_LT(*rows.rbegin(), size - 1) << "inside the rim";
    }
    std::set<std::vector<uint8_t>> speakers;
    for (const char* name : {"spr_1026", "spr_1027", "spr_1028", "spr_1029", "spr_1031", "spr_1032"})
        speakers.insert(Art_Portrait(name, 32, 32, 0).rgba);
    EXPECT_EQ(speakers.size(), 6u);
}

}  // namespace
