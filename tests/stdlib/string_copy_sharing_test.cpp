// Substrings cut from texts by string_copy and string_char_at: the whole text is
// its own record, a substring made again takes the record kept for the same
// bytes, and no holder of a shared substring sees it change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/memory/allocation_count.h"
#include "engine/value/operators.h"
#include "engine/value/shared_text.h"
#include "tests/stdlib/stdlib_fixture.h"
#include "tests/support/own_text.h"

namespace {

class StringCopySharingTest : public StdlibTest {
protected:
    void TearDown() override {
        SharedText_Clear();
        StdlibTest::TearDown();
    }
};

// U+00E9 (2 bytes) and U+20AC (3 bytes).
#define SHARING_E_ACUTE "\xC3\xA9"
#define SHARING_EURO "\xE2\x82\xAC"

TEST_F(StringCopySharingTest, ACopyOfTheWholeTextIsTheTextsOwnRecord) {
    const CValue line = OwnText("a line " SHARING_EURO " typed out");
    const RefString* record = line.raw()->str;
    struct Copy {
        double position;
        double count;
    };
    // From the first character (or before it) to the end or past it.
    for (const Copy& c : {Copy{1, 18}, Copy{1, 99}, Copy{0, 18}, Copy{-3, 1000}}) {
        SCOPED_TRACE(std::to_string(c.position) + " " + std::to_string(c.count));
        const int64_t allocations = MemoryManager_AllocationCount();
        const CValue copy = Call("string_copy", {line, c.position, c.count});
        EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
        ASSERT_TRUE(copy.isString());
        EXPECT_EQ(copy.raw()->str, record);
        EXPECT_EQ(Str(copy), Str(line));
    }
    // One character short of the end: a text of its own.
    const CValue shorter = Call("string_copy", {line, 1.0, 17.0});
    EXPECT_NE(shorter.raw()->str, record);
    EXPECT_EQ(Str(shorter), "a line " SHARING_EURO " typed ou");
    // A number's text is no string to share.
    EXPECT_EQ(Str(Call("string_copy", {CValue(12.5), 1.0, 9.0})), "12.50");

    // Appending to the copy leaves the line as it was.
    CValue copy = Call("string_copy", {line, 1.0, 18.0});
    RValue_AddAssign(copy.raw(), CValue("!").raw());
    EXPECT_EQ(Str(copy), "a line " SHARING_EURO " typed out!");
    EXPECT_EQ(Str(line), "a line " SHARING_EURO " typed out");
    EXPECT_EQ(line.raw()->str, record);
}

// A line typed out a letter a frame asks for each of its beginnings, each
// for two frames, round after round: after the first round no beginning is
// made again, at every length up to the longest kept substring, and every substring
// holds exactly its bytes.
TEST_F(StringCopySharingTest, BeginningsOfALineTypedAgainAreTheKeptRecords) {
    std::string text;
    while (text.size() < SHARED_SUBSTRING_MAX - 3) text += text.size() % 40 == 7 ? SHARING_E_ACUTE : "w";
    const CValue line = OwnText(text.c_str());
    const double characters = Call("string_length", {line}).real();
    std::vector<std::string> expected;
    for (int shown = 0; shown < characters; ++shown) expected.push_back(Str(Call("string_copy", {line, 1.0, double(shown)})));
    for (int round = 0; round < 2; ++round) {
        int64_t made = 0;
        CValue typed;
        for (int shown = 0; shown < characters; ++shown) {
            for (int frame = 0; frame < 2; ++frame) {
                const int64_t allocations = MemoryManager_AllocationCount();
                typed = Call("string_copy", {line, 1.0, double(shown)});
                made += MemoryManager_AllocationCount() - allocations;
                ASSERT_EQ(Str(typed), expected[size_t(shown)]) << round << " " << shown;
            }
        }
        EXPECT_EQ(made, 0) << round;
    }
    // The character a frame draws next, too.
    std::vector<const RefString*> letters;
    for (double at : {1.0, 8.0, 9.0}) letters.push_back(Call("string_char_at", {line, at}).raw()->str);
    const int64_t allocations = MemoryManager_AllocationCount();
    for (int i = 0; i < 3; ++i) {
        const double at = i == 0 ? 1.0 : i == 1 ? 8.0 : 9.0;
        const CValue letter = Call("string_char_at", {line, at});
        EXPECT_EQ(letter.raw()->str, letters[size_t(i)]);
        EXPECT_EQ(Str(letter), i == 1 ? SHARING_E_ACUTE : "w");
    }
    EXPECT_EQ(MemoryManager_AllocationCount() - allocations, 0);
}

TEST_F(StringCopySharingTest, LongSubstringsAreTextsOfTheirOwnAndSharedSubstringsNeverChange) {
    const std::string text(SHARED_SUBSTRING_MAX + 10, 'z');
    const CValue line = OwnText(text.c_str());
    const CValue a = Call("string_copy", {line, 2.0, double(SHARED_SUBSTRING_MAX + 1)});
    const CValue b = Call("string_copy", {line, 2.0, double(SHARED_SUBSTRING_MAX + 1)});
    EXPECT_NE(a.raw()->str, b.raw()->str);
    EXPECT_EQ(a.raw()->str->m_refCount.load(), 1);
    EXPECT_EQ(Str(a), std::string(SHARED_SUBSTRING_MAX + 1, 'z'));

    // Two holders of one shared substring: appending through either leaves the
    // other's text as it was.
    CValue first = Call("string_copy", {OwnText("abcdef"), 2.0, 3.0});
    const CValue second = Call("string_copy", {OwnText("xbcdy"), 2.0, 3.0});
    ASSERT_EQ(first.raw()->str, second.raw()->str);
    RValue_AddAssign(first.raw(), CValue("!").raw());
    EXPECT_EQ(Str(first), "bcd!");
    EXPECT_EQ(Str(second), "bcd");
    EXPECT_EQ(Str(Call("string_copy", {OwnText("abcdef"), 2.0, 3.0})), "bcd");
}

}  // namespace
