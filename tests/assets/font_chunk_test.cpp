// The FONT chunk: writer-made fonts load through the real chunk walk in both
// entry layouts, empty slots keep later ids, glyph look-up falls back to the
// replacement character, kerning is found by the preceding character, and a
// damaged chunk fails the load with a message instead of crashing.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/texture_page.h"
#include "tests/support/font_fixture.h"

using namespace font_fixture;

namespace {

TEST_F(FontTest, CurrentLayoutLoadsEveryFieldAndKeepsEmptySlots) {
    // The empty optional writes a slot with no font, which still takes up id 1, so fnt_other keeps
    // id 2.
    ASSERT_TRUE(Load(WriteFontFile({TestFont("fnt_main"), std::nullopt, TestFont("fnt_other")}))) << DataFile_Error();
    ASSERT_EQ(Font_Count(), 3);
    EXPECT_FALSE(Font_Exists(1));
    // An empty slot has a placeholder name, so the result can be printed without a null check.
    EXPECT_STREQ(Font_GetName(1), "<undefined>");
    EXPECT_EQ(Font_FindByName("fnt_other"), 2);
    EXPECT_EQ(Font_FindByName("fnt_none"), -1);
    const CFontQX* f = Font_Data(0);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(Font_GetName(0), "fnt_main");
    // The font's own name is the typeface; the asset name, which Font_FindByName searches, is read
    // through Font_GetName.
    EXPECT_EQ(f->name, "Test Face");
    EXPECT_FLOAT_EQ(f->size, 14.5f);
    EXPECT_TRUE(f->bold);
    EXPECT_FALSE(f->italic);
    EXPECT_EQ(f->first, 32);
    EXPECT_EQ(f->charset, 3);
    EXPECT_EQ(f->antiAlias, 1);
    EXPECT_EQ(f->last, 0x25AF);
    EXPECT_EQ(f->ascenderOffset, 2);
    EXPECT_EQ(f->ascender, 9);
    EXPECT_EQ(f->lineHeight, 12) << "line height 0 becomes the largest glyph height";
    EXPECT_FALSE(f->sdfEnabled);
    EXPECT_FALSE(f->IsFreeType());
    EXPECT_FLOAT_EQ(f->texelMargin, 0.5f);
    ASSERT_NE(f->pageEntry, nullptr);
    // The loaded font refers to an entry that the texture page code recognises.
    EXPECT_TRUE(TPageEntry_IsKnown(f->pageEntry));
    EXPECT_EQ(f->pageEntry->x, kPageX);
    EXPECT_EQ(f->glyphs.size(), 5u);
}

TEST_F(FontTest, OlderLayoutReadsAnIntegerSizeAndNoAscenderFields) {
    datafile::FontEntry font = TestFont("fnt_old");
    // A whole number, because the older layout stores the size as an integer and would lose the .5
    // of the usual 14.5.
    font.size = 17.0f;
    font.lineHeight = 40;  // not in the old layout
    ASSERT_TRUE(Load(WriteFontFile({font}, true, 16))) << DataFile_Error();
    const CFontQX* f = Font_Data(0);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->size, 17.0f);
    EXPECT_EQ(f->ascenderOffset, 0);
    // The 40 above never reaches the file, so the height falls back to the largest glyph, as it
    // does for a stored 0.
    EXPECT_EQ(f->lineHeight, 12);
    EXPECT_EQ(f->glyphs.size(), 5u);
    // With no spread in the old layout, the font starts with the default one.
    EXPECT_EQ(f->sdfSpread, FreeType_DefaultSpread());
}

TEST_F(FontTest, SpreadAboveZeroTurnsDistanceFieldsOn) {
    datafile::FontEntry font = TestFont("fnt_sdf");
    // The file has no separate on/off flag in this test: a spread above zero is what enables the
    // mode.
    font.sdfSpread = 6;
    font.lineHeight = 20;
    ASSERT_TRUE(Load(WriteFontFile({font}))) << DataFile_Error();
    EXPECT_TRUE(Font_Data(0)->sdfEnabled);
    EXPECT_EQ(Font_Data(0)->sdfSpread, 6);
    // A line height above 0 is kept as written, even though the tallest glyph is 12.
    EXPECT_EQ(Font_Data(0)->lineHeight, 20);
}

TEST_F(FontTest, MissingCharactersFallBackToTheReplacementGlyph) {
    datafile::FontEntry without = TestFont("fnt_plain");
    // The replacement character U+25AF is the last glyph of the test font, so this removes the
    // fallback.
    without.glyphs.pop_back();
    ASSERT_TRUE(Load(WriteFontFile({TestFont("fnt_main"), without}))) << DataFile_Error();
    CFontQX* f = Font_Data(0);
    ASSERT_NE(f->GetGlyph('A'), nullptr);
    EXPECT_EQ(f->GetGlyph('A')->ch, 'A');
    ASSERT_NE(f->GetGlyph('z'), nullptr);
    EXPECT_EQ(f->GetGlyph('z')->ch, 0x25AF);
    // Cut to 16 bits, 0x1F600 would become 0xF600; it has to be treated as missing and give the
    // same glyph as U+25AF.
    EXPECT_EQ(f->GetGlyph(0x1F600), f->GetGlyph(0x25AF)) << "characters past 16 bits are missing too";
    // Measuring uses the same fallback, so the advance matches the glyph that is drawn.
    EXPECT_EQ(f->GetCharShift('z'), 5);
    CFontQX* plain = Font_Data(1);
    // Without a replacement glyph the result is null, and callers must check for it; the advance
    // is then 0.
    EXPECT_EQ(plain->GetGlyph('z'), nullptr);
    EXPECT_EQ(plain->GetGlyph(0x25AF), nullptr);
    EXPECT_EQ(plain->GetCharShift('z'), 0);
}

TEST_F(FontTest, KerningIsLookedUpByThePrecedingCharacter) {
    ASSERT_TRUE(Load(WriteFontFile({TestFont("fnt_main")}))) << DataFile_Error();
    CFontQX* f = Font_Data(0);
    // The pair is stored with the second glyph: for the text "AB", B's list is searched for 'A'
    // and yields -2.
    const FontKerning* pair = Font_FindKerning(f, 'A', f->GetGlyph('B'));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->amount, -2);
    EXPECT_EQ(Font_FindKerning(f, 'B', f->GetGlyph('A')), nullptr) << "never the reverse";
    EXPECT_EQ(Font_FindKerning(f, 'M', f->GetGlyph('B')), nullptr);
}

// Offsets inside the written FONT chunk of a one-font file.
struct Damage {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture and get all they need from the
    // arguments. chunk is the offset of the payload, past the tag and length.
    void (*apply)(std::vector<uint8_t>& file, size_t chunk);
};

uint32_t Word(const std::vector<uint8_t>& file, size_t at) {
    uint32_t v;
    // memcpy reads the word at any offset, aligned or not. The offset is not checked, so it must
    // lie at least 4 bytes before the end.
    std::memcpy(&v, file.data() + at, 4);
    return v;
}
void SetWord(std::vector<uint8_t>& file, size_t at, uint32_t v) { std::memcpy(file.data() + at, &v, 4); }

TEST_F(FontTest, DamagedChunksFailTheLoadWithAMessage) {
    // The payload begins with the entry count, followed by the file offsets of the entries, so
    // Word(f, c + 4) finds the first font. In that entry the glyph count is at 0x38 and the glyph
    // offsets start at 0x3C.
    const Damage cases[] = {
        {"entry count past the chunk end", [](std::vector<uint8_t>& f, size_t c) { SetWord(f, c, 1000000); }},
        {"entry outside the file", [](std::vector<uint8_t>& f, size_t c) { SetWord(f, c + 4, 0xFFFFFF00u); }},
        {"glyph count past the end",
         [](std::vector<uint8_t>& f, size_t c) { SetWord(f, Word(f, c + 4) + 0x38, 0x40000000u); }},
        {"glyph record outside the file",
         [](std::vector<uint8_t>& f, size_t c) { SetWord(f, Word(f, c + 4) + 0x3C, uint32_t(f.size() - 4)); }},
        {"kerning pairs past the end",
         [](std::vector<uint8_t>& f, size_t c) {
             // The kerning count sits 14 bytes into a glyph record, so in a record 16 bytes before
             // the end it fills the last two bytes and no pair can follow.
             const uint32_t last = uint32_t(f.size() - 16);  // a record whose pairs would run past the end
             const int16_t many = 0x7FFF;
             std::memcpy(f.data() + last + 14, &many, 2);
             // Points the third glyph offset, at 0x3C + 8, to the record just made.
             SetWord(f, Word(f, c + 4) + 0x3C + 8, last);
         }},
        {"negative kerning count",
         [](std::vector<uint8_t>& f, size_t c) {
             // Follows the same third offset to the real record, because here the record stays in
             // place and just its count turns negative.
             const uint32_t glyph = Word(f, Word(f, c + 4) + 0x3C + 8);
             const int16_t negative = -3;
             std::memcpy(f.data() + glyph + 14, &negative, 2);
         }},
        {"name outside the file", [](std::vector<uint8_t>& f, size_t c) { SetWord(f, Word(f, c + 4), 0xFFFFFFF0u); }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        // A fresh file for each case, so that one kind of damage cannot hide another.
        std::vector<uint8_t> file = WriteFontFile({TestFont("fnt_main")});
        // Skips the 8-byte file header. Each chunk then has a 4-byte tag and a 4-byte length, so
        // the next one is 8 + length further on.
        size_t at = 8;
        while (at + 8 <= file.size() && std::memcmp(file.data() + at, "FONT", 4) != 0) at += 8 + Word(file, at + 4);
        // Stops the test if the walk ran off the end without finding the chunk, before any bytes
        // are changed.
        ASSERT_LT(at + 8, file.size());
        d.apply(file, at + 8);
        EXPECT_FALSE(Load(file));
        // The error has to name the chunk, so that a failed load can be traced to the fonts.
        EXPECT_NE(std::string(DataFile_Error()).find("FONT"), std::string::npos) << DataFile_Error();
        EXPECT_EQ(Font_Count(), 0) << "nothing half-loaded is kept";
    }
}

}  // namespace
