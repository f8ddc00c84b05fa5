// The engine's UTF-8 helpers on zero-terminated texts: stepping never passes
// the terminator, path comparisons ignore case, and the separator search.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/utf8.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/wide_text.h"

namespace {

TEST(Utf8, GetCharStopsAtTheTerminator) {
    struct Case {
        const char* text;
        uint32_t first;
        size_t advance;
    } cases[] = {
        {"a", 'a', 1},
        {"\x7F\xC3\xA9", 0x7F, 1},  // the last one-byte character
        {"\xC3\xA9x", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xE2\x82", 0x2080, 2},   // cut short: ends at the terminator
        {"\xF0", 0, 1},            // a lone first byte
        {"\x80z", 0x3A, 2},        // a continuation byte read as a 2-byte start
        {"\xC0\xAF", 0x2F, 2},     // overlong form, decoded leniently
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(UTF8_GetChar(&cursor), c.first) << c.text;
        EXPECT_EQ(static_cast<size_t>(cursor - c.text), c.advance) << c.text;
        EXPECT_LE(cursor, c.text + std::strlen(c.text));
    }
}

TEST(Utf8, EncodeLengthAndPutCharRoundTrip) {
    for (uint32_t cp : {0x41u, 0xE9u, 0x7FFu, 0x800u, 0x20ACu, 0xFFFFu, 0x10000u, 0x1F600u}) {
        char buffer[5] = {};
        char* cursor = buffer;
        UTF8_PutChar(&cursor, cp);
        EXPECT_EQ(cursor - buffer, UTF8_EncodedLength(cp));
        EXPECT_EQ(UTF8_PeekChar(buffer), cp);
        EXPECT_EQ(UTF8_Length(buffer), 1u);
    }
    EXPECT_EQ(UTF8_Length("a\xC3\xA9\xE2\x82\xAC" "b"), 4u);
    // More than eight bytes, so the counting runs word by word.
    EXPECT_EQ(UTF8_Length("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 abc"), 9u);
}

TEST(Utf8, ComparisonsAndSearch) {
    EXPECT_EQ(UTF8_StrCmp("Dir/File.TXT", "dir/file.txt"), 0);
    EXPECT_EQ(UTF8_StrCmp("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"), 0);
    EXPECT_LT(UTF8_StrCmp("a", "b"), 0);
    EXPECT_GT(UTF8_StrCmp("ab", "a"), 0);
    EXPECT_EQ(UTF8_StrNCmp("abcX", "abcY", 3), 0);
    EXPECT_NE(UTF8_StrNCmp("abcX", "abcY", 4), 0);
    EXPECT_NE(UTF8_StrNCmp("ABC", "abc", 3), 0) << "raw points";
    const char* path = "a/b\\c\xC3\xA9/d";
    EXPECT_EQ(UTF8_FindLastOf(path, '/', '\\'), path + 7);
    EXPECT_EQ(UTF8_FindLastOf("abc", '/', '\\'), nullptr);
    EXPECT_TRUE(UTF8_IsWhiteSpaceCodePoint(0x3000));
    EXPECT_FALSE(UTF8_IsWhiteSpaceCodePoint(0x200E));
}

TEST(Utf8, WideToNarrowKeepsTheLowBytes) {
    const uint16_t wide[] = {'a', 0x00E9, 0x20AC, 'z', 0};
    char* narrow = String_WideToNarrow(wide);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(std::string(narrow), std::string("a\xE9\xAC" "z"));
    MemoryManager::Free(narrow);
}

}  // namespace
