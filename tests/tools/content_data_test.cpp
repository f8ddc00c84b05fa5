// The generated data file: the same manifest gives the same bytes, every
// slot up to the highest index gets a record, and the header carries the
// code's game id.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/content_data.h"

namespace {

using namespace content;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads a little-endian number byte by byte, independent of the machine's order: DE C0 00 00 gives
// 0xC0DE. Four bytes must remain from the given offset.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// File offset of a chunk's data, or 0.
size_t Chunk(const std::vector<uint8_t>& b, const char* tag) {
    // The walk starts behind the file's own 8-byte header. Each chunk is a tag, a length and that
    // many bytes, so one at 8 with length 100 is followed by one at 116. Data never starts before
    // 16, which leaves 0 free to mean not found.
    for (size_t at = 8; at + 8 <= b.size(); at += 8 + U32(b, at + 4))
        if (std::memcmp(&b[at], tag, 4) == 0) return at + 8;
    return 0;
}

// The indices leave gaps and the sprites are out of order on purpose for the slot counts: the
// highest sprite index is 6, so seven slots are expected from four rows.
Manifest Small() {
    Manifest m;
    ObjectRow o;
    o.index = 3;
    o.name = "o_a";
    o.sprite = "spr_a";
    m.objects = {o};
    SpriteRow s;
    s.index = 6;
    s.name = "spr_a";
    s.kind = "glyph";
    s.width = 12;
    s.height = 12;
    s.frames = 73;
    SpriteRow black = s;
    black.index = 2;
    black.name = "spr_black";
    black.kind = "black";
    black.frames = 1;
    SpriteRow tv = black;
    tv.index = 4;
    tv.name = "spr_tv";
    tv.kind = "scanlines";
    tv.width = 96;
    tv.height = 54;
    SpriteRow icons = black;
    icons.index = 5;
    icons.name = "spr_icons";
    icons.kind = "icons";
    icons.frames = 9;
    // The black sprite has to stay at position 1, where the page test enlarges it.
    m.sprites = {s, black, tv, icons};
    RoomRow r;
    r.index = 1;
    r.name = "rm_a";
    r.kind = "stage";
    m.rooms = {r};
    RoomLayout layout;
    layout.layers = {LayerRow{"I", 0, "instances", true, ""}};
    PlacedRow placed;
    placed.object = "o_a";
    placed.layer = "I";
    layout.instances = {placed};
    m.layouts[1] = layout;
    FontRow f;
    f.index = 1;
    f.name = "fnt_a";
    m.fonts = {f};
    return m;
}

TEST(ContentDataTest, TheSameManifestGivesTheSameBytesWithEverySlotFilled) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu face at " << kFont;
    CodeItem create;
    create.name = "tsk_Object_o_a_Create_0";
    create.kind = CodeItemKind::ObjectEvent;
    create.object = "o_a";
    create.eventType = 0;
    ContentOptions options;
    options.gameId = 0xC0DE;
    options.fontFile = kFont;
    std::string error;
    const std::vector<uint8_t> first = Content_BuildDataFile(Small(), {create}, options, &error);
    const std::vector<uint8_t> second = Content_BuildDataFile(Small(), {create}, options, &error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_EQ(first, second);

    EXPECT_EQ(U32(first, Chunk(first, "GEN8") + 20), 0xC0DEu);
    struct Count {
        const char* tag;
        uint32_t records;
    };
    // Each count is the highest index plus one: object 3 gives 4 records, sprite 6 gives 7, and
    // room 1 and font 1 give 2 each.
    for (const Count& c : {Count{"OBJT", 4}, Count{"SPRT", 7}, Count{"ROOM", 2}, Count{"FONT", 2}}) {
        const size_t at = Chunk(first, c.tag);
        ASSERT_NE(at, 0u) << c.tag;
        EXPECT_EQ(U32(first, at), c.records) << c.tag;
        // Objects, sprites and rooms have a record in every slot; fonts only where a row is.
        if (std::strcmp(c.tag, "FONT") != 0) {
            // A list is its count followed by one four-byte offset per slot, so slot i lies at 4 +
            // 4 * i; an offset of 0 marks an empty slot.
            for (uint32_t i = 0; i < c.records; ++i) EXPECT_NE(U32(first, at + 4 + 4 * i), 0u) << c.tag << " " << i;
        }
    }
}

TEST(ContentDataTest, InitialisersAreListedInTheirOrderAndScriptsByCodeIndex) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu face at " << kFont;
    std::vector<CodeItem> code(4);
    code[0] = {"tsk_Script_b", CodeItemKind::Script, "", -1, 0, "b"};
    code[1] = {"tsk_GlobalScript_a", CodeItemKind::GlobalScript, "", -1, 0, "a"};
    code[1].order = 1;
    code[2] = {"tsk_GlobalScript_b", CodeItemKind::GlobalScript, "", -1, 0, "b"};
    code[3] = {"tsk_GlobalScript_c", CodeItemKind::GlobalScript, "", -1, 0, "c"};
    code[3].order = 1;
    ContentOptions options;
    options.fontFile = kFont;
    std::string error;
    const std::vector<uint8_t> file = Content_BuildDataFile(Small(), code, options, &error);
    ASSERT_FALSE(file.empty()) << error;
    const size_t glob = Chunk(file, "GLOB");
    ASSERT_EQ(U32(file, glob), 3u);
    // Entries sort by order first: code 2 keeps the default and leads. Codes 1 and 3 tie at order
    // 1 and follow by their place in the code list, giving 2, 1, 3.
    EXPECT_EQ(U32(file, glob + 4), 2u);
    EXPECT_EQ(U32(file, glob + 8), 1u);
    EXPECT_EQ(U32(file, glob + 12), 3u);
    const size_t scpt = Chunk(file, "SCPT");
    // Only the plain script is listed here; the three initialisers are not counted.
    ASSERT_EQ(U32(file, scpt), 1u);
    // The script entry: name, then its code index.
    EXPECT_EQ(U32(file, U32(file, scpt + 4) + 4), 0u);
}

TEST(ContentDataTest, TheLargestFontAndSpriteFitTheirPages) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu face at " << kFont;
    Manifest m = Small();
    m.fonts[0].size = 64;
    m.sprites[1].width = 2048;
    m.sprites[1].height = 2048;
    ContentOptions options;
    options.fontFile = kFont;
    std::string error;
    const std::vector<uint8_t> file = Content_BuildDataFile(m, {}, options, &error);
    ASSERT_FALSE(file.empty()) << error;
    // Every texture page entry lies inside its page.
    const size_t tpag = Chunk(file, "TPAG");
    for (uint32_t i = 0; i < U32(file, tpag); ++i) {
        const size_t e = U32(file, tpag + 4 + 4 * i);
        // Two 16-bit values share each word, the first in the low half: 0x00100020 reads as x 32
        // and y 16.
        const uint16_t x = uint16_t(U32(file, e)), y = uint16_t(U32(file, e) >> 16);
        const uint16_t w = uint16_t(U32(file, e + 4)), h = uint16_t(U32(file, e + 4) >> 16);
        // The sum is computed as int, so a large position plus size cannot wrap round at 16 bits
        // and pass by accident.
        EXPECT_LE(x + w, kPageSize) << i;
        EXPECT_LE(y + h, kPageSize) << i;
    }
}

TEST(ContentDataTest, AMissingFontFaceIsAnError) {
    ContentOptions options;
    options.fontFile = "/no/such/face.ttf";
    std::string error;
    // This needs no installed font and therefore never skips. Failure is an empty result, with the
    // path named in the error text.
    EXPECT_TRUE(Content_BuildDataFile(Small(), {}, options, &error).empty());
    EXPECT_NE(error.find("/no/such/face.ttf"), std::string::npos) << error;
}

}  // namespace
