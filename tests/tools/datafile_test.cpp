// Tests of the game data file writer: the bytes it produces against layouts
// computed by hand, and round trips through small readers written here.
#include "tools/datafile/datafile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace datafile {
namespace {

// ------------------------------------------------------------------ readers
// Bounds-checked little-endian reads over a finished file.
struct Image {
    // A reference, so the vector must outlive the Image, and reads see later changes to it.
    // LinkChain patches the vector while reading through one.
    const std::vector<uint8_t>& bytes;

    uint32_t U32(uint32_t at) const {
        if (at + 4 > bytes.size()) throw std::out_of_range("read past the end");
        // A byte is promoted to int before a shift. The top byte is cast first, because a value of
        // 0x80 or more shifted by 24 would not fit a signed int.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    }
    int32_t I32(uint32_t at) const { return static_cast<int32_t>(U32(at)); }
    uint16_t U16(uint32_t at) const {
        if (at + 2 > bytes.size()) throw std::out_of_range("read past the end");
        return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
    }
    // The low word comes first. The high word is widened before the shift, since shifting a 32-bit
    // value by 32 is undefined.
    uint64_t U64(uint32_t at) const { return U32(at) | static_cast<uint64_t>(U32(at + 4)) << 32; }
    float F32(uint32_t at) const {
        uint32_t bits = U32(at);
        float value;
        // Copies the bit pattern; a cast would convert the number instead.
        std::memcpy(&value, &bits, 4);
        return value;
    }
    // Text at a string field's offset: checks the length word before it and
    // the terminator after it.
    std::string Text(uint32_t offset) const {
        // An offset below 4 leaves no room for the length word, and offset - 4 would wrap round to
        // a huge position.
        if (offset < 4 || offset >= bytes.size()) throw std::out_of_range("string offset");
        uint32_t length = U32(offset - 4);
        // Using >= keeps the terminator itself inside the file. For "ab" with its text at 32, the
        // length 2 is read at 28 and the zero byte is expected at 34.
        if (offset + length >= bytes.size() || bytes[offset + length] != 0) throw std::runtime_error("bad string");
        return std::string(reinterpret_cast<const char*>(bytes.data()) + offset, length);
    }
    // A field of 0 means that no text was given. That differs from an empty string, which has an
    // entry and an offset of its own, so the two print differently.
    std::string TextOrNull(uint32_t offset) const { return offset == 0 ? "<null>" : Text(offset); }
};

// Holds offsets instead of pointers, so an entry stays usable when the bytes are copied. The
// chunk's header begins at data - 8.
struct ChunkInfo {
    std::string tag;
    uint32_t data;  // file offset of the data
    uint32_t length;
};

// Walks the container as a loader would; fails the test on a bad form.
std::vector<ChunkInfo> ReadChunks(const std::vector<uint8_t>& bytes) {
    Image image{bytes};
    std::vector<ChunkInfo> chunks;
    EXPECT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FORM");
    // The outer length leaves out its own eight header bytes: the empty file is 20 bytes long and
    // stores 12.
    EXPECT_EQ(image.U32(4) + 8u, bytes.size());
    uint32_t at = 8;
    while (at < bytes.size()) {
        // U32 throws if fewer than eight bytes are left for a header, so a truncated tail ends the
        // test with an exception.
        ChunkInfo chunk{std::string(bytes.begin() + at, bytes.begin() + at + 4), at + 8, image.U32(at + 4)};
        EXPECT_LE(chunk.data + chunk.length, bytes.size());
        chunks.push_back(chunk);
        at = chunk.data + chunk.length;
    }
    // The loop also stops when a length runs past the end, so leaving it is not proof of a good
    // file. Landing exactly on the end is.
    EXPECT_EQ(at, bytes.size());
    return chunks;
}

ChunkInfo FindChunk(const std::vector<uint8_t>& bytes, const std::string& tag) {
    // Walks the whole file on each call, so every lookup checks the container again. The first
    // chunk with the tag wins.
    for (const ChunkInfo& chunk : ReadChunks(bytes))
        if (chunk.tag == tag) return chunk;
    ADD_FAILURE() << "no chunk " << tag;
    // The test carries on after the failure is recorded, and reads relative to data 0 then fall on
    // the outer header.
    return ChunkInfo{tag, 0, 0};
}

std::vector<std::string> Tags(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> tags;
    for (const ChunkInfo& chunk : ReadChunks(bytes)) tags.push_back(chunk.tag);
    return tags;
}

// Spells out words low byte first whatever the host's byte order is: 0x0102 becomes 2, 1, 0, 0.
// Expected bytes are built with this instead of the writer's own code.
std::vector<uint8_t> Le32(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> out;
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
    return out;
}

// ------------------------------------------------------------------ container and strings

TEST(DataFileContainer, EmptyFileHoldsAnEmptyStringTable) {
    DataFileWriter writer;
    // With nothing written, Finish still adds STRG. Its data is a single zero count, so the outer
    // length is 8 + 4 = 12.
    std::vector<uint8_t> expected = {'F', 'O', 'R', 'M', 12, 0, 0, 0, 'S', 'T', 'R', 'G', 4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(writer.Finish(), expected);
}

TEST(DataFileContainer, StringTableEntriesPointAtLengthWordsAndFieldsAtTheText) {
    DataFileWriter writer;
    writer.WriteStrings();
    StringId ab = writer.AddString("ab");
    StringId xyz = writer.AddString("xyz");
    EXPECT_EQ(writer.AddString("ab").index, ab.index) << "equal texts share one entry";
    ChunkBuilder& chunk = writer.BeginChunk("TEST");
    // The three fields cover an id from AddString, an absent text and a text given directly. The
    // last one has to find the existing "ab" entry and not add a third.
    chunk.StringRef(xyz);
    chunk.TextRef(std::nullopt);
    chunk.TextRef(std::string("ab"));
    const std::vector<uint8_t>& bytes = writer.Finish();

    // FORM(8) STRG header(8); data at 16: count, 2 offsets; "ab" entry at 28
    // (4 + 3 bytes, padded to 8), "xyz" entry at 36 (4 + 4 bytes) to 44.
    std::vector<uint8_t> strg = Le32({2, 28, 36, 2});
    strg.insert(strg.end(), {'a', 'b', 0, 0});
    std::vector<uint8_t> xyzEntry = Le32({3});
    strg.insert(strg.end(), xyzEntry.begin(), xyzEntry.end());
    strg.insert(strg.end(), {'x', 'y', 'z', 0});
    std::vector<uint8_t> expected = {'F', 'O', 'R', 'M'};
    // STRG takes 8 + 28 bytes and TEST 8 + 12, which makes 56.
    std::vector<uint8_t> rest = Le32({8 + 28 + 8 + 12});
    expected.insert(expected.end(), rest.begin(), rest.end());
    expected.insert(expected.end(), {'S', 'T', 'R', 'G', 28, 0, 0, 0});
    expected.insert(expected.end(), strg.begin(), strg.end());
    expected.insert(expected.end(), {'T', 'E', 'S', 'T', 12, 0, 0, 0});
    // Fields point four bytes past the entries at 36 and 28, straight at the text; the absent text
    // is 0.
    std::vector<uint8_t> fields = Le32({40, 0, 32});
    expected.insert(expected.end(), fields.begin(), fields.end());
    EXPECT_EQ(bytes, expected);
    // The two lookups differ by the length word: the entry of "xyz" is at 36 and its text at 40,
    // and the text of "ab" is at 32 for the entry at 28.
    EXPECT_EQ(writer.StringEntryOffset(xyz), 36u);
    EXPECT_EQ(writer.StringTextOffset(ab), 32u);
}

TEST(DataFileContainer, StringsAddedAfterTheTablePlacementStillLandInIt) {
    DataFileWriter writer;
    // The table comes before SCPT in the file though its one string is not known yet, so its size,
    // and the position of all that follows, is settled in Finish.
    writer.WriteStrings();
    writer.WriteScripts({ScriptEntry{"late", 0, false}});
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo strg = FindChunk(bytes, "STRG");
    ASSERT_EQ(image.U32(strg.data), 1u);
    // The table's offset leads to the length word and Text wants the text, hence the + 4.
    EXPECT_EQ(image.Text(image.U32(strg.data + 4) + 4), "late");
    ChunkInfo scpt = FindChunk(bytes, "SCPT");
    // Two steps: the first slot holds the record's offset, and the record's first word holds the
    // text offset of the name, which needs no + 4.
    EXPECT_EQ(image.Text(image.U32(image.U32(scpt.data + 4))), "late");
}

TEST(DataFileContainer, ChunksFollowCallOrderWithoutPadding) {
    DataFileWriter writer;
    writer.WriteRawChunk("ODD1", {1, 2, 3});
    writer.WriteGlobalInitCode({7, 9});
    writer.WriteStrings();
    writer.WriteGameEndCode({});
    writer.WriteRawChunk("ZERO", {});
    const std::vector<uint8_t>& bytes = writer.Finish();
    EXPECT_EQ(Tags(bytes), (std::vector<std::string>{"ODD1", "GLOB", "STRG", "QXEN", "ZERO"}));
    std::vector<ChunkInfo> chunks = ReadChunks(bytes);
    EXPECT_EQ(chunks[0].length, 3u);
    // The outer header, the first chunk's header, its three bytes and this chunk's header: the
    // data starts at 27, so words in a file need not be aligned.
    EXPECT_EQ(chunks[1].data, 8u + 8 + 3 + 8) << "no padding between chunks";
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + chunks[1].data, bytes.begin() + chunks[1].data + 12),
              Le32({2, 7, 9}));
    // An empty code list still stores its count of 0, four bytes, while an empty raw chunk has no
    // data at all.
    EXPECT_EQ(chunks[3].length, 4u);
    EXPECT_EQ(Image{bytes}.U32(chunks[3].data), 0u);
    EXPECT_EQ(chunks[4].length, 0u);
    // ChunkOffset counts chunks in file order from 0 and gives the header's position, eight bytes
    // before the data.
    EXPECT_EQ(writer.ChunkOffset(1), chunks[1].data - 8);
}

TEST(DataFileContainer, StringTableGoesLastWhenNeverPlaced) {
    DataFileWriter writer;
    writer.WriteGlobalInitCode({1});
    EXPECT_EQ(Tags(writer.Finish()), (std::vector<std::string>{"GLOB", "STRG"}));
}

TEST(DataFileContainer, LabelsResolveForwardBackwardAndRelative) {
    DataFileWriter writer;
    // Belongs to no place yet. It can be used in a field before it is bound, because offsets are
    // filled in by Finish.
    Label later = writer.NewLabel();
    ChunkBuilder& first = writer.BeginChunk("AAAA");
    Label start = first.Here();
    // `later` resolves to 36, and Plus(2) makes the stored value 38.
    first.OffsetOf(later.Plus(2));
    // The distance counts from the field's own position, not from the start of the chunk: the
    // field is at 20 and `start` at 16, so it holds -4.
    first.RelativeOffsetOf(start);
    ChunkBuilder& second = writer.BeginChunk("BBBB");
    second.U32(0xDEADBEEF);
    // Binds to the current end of the chunk's data, after the first word: 32 + 4 = 36.
    second.Bind(later);
    second.U32(0);
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};
    // AAAA data at 16 (8 bytes), BBBB data at 32; `later` at 36.
    EXPECT_EQ(writer.OffsetOf(start), 16u);
    EXPECT_EQ(image.U32(16), 38u);
    EXPECT_EQ(image.I32(20), -4);
}

TEST(DataFileContainer, MisuseThrows) {
    {
        DataFileWriter writer;
        writer.BeginChunk("AAAA").OffsetOf(writer.NewLabel());
        // The error comes from Finish and not from OffsetOf, since until then the label could
        // still be bound.
        EXPECT_THROW(writer.Finish(), std::logic_error) << "unbound label";
    }
    {
        DataFileWriter writer;
        ChunkBuilder& chunk = writer.BeginChunk("AAAA");
        Label label = chunk.Here();
        // Here returns a label that is already bound to the current position, so a second binding
        // is refused.
        EXPECT_THROW(chunk.Bind(label), std::logic_error) << "bound twice";
        writer.Finish();
        EXPECT_THROW(chunk.U32(1), std::logic_error) << "write after Finish";
        EXPECT_THROW(writer.WriteGlobalInitCode({}), std::logic_error);
        // Finish may be called again after the file is closed to writing; the tests rely on that
        // to fetch the bytes more than once.
        EXPECT_NO_THROW(writer.Finish());
    }
    {
        DataFileWriter writer;
        writer.WriteStrings();
        EXPECT_THROW(writer.WriteStrings(), std::logic_error);
        // No string has been added, so index 5 does not exist. The id is checked as the field is
        // written, unlike a label.
        EXPECT_THROW(writer.BeginChunk("AAAA").StringRef(StringId{5}), std::invalid_argument);
    }
    EXPECT_THROW(DataFileWriter(7), std::invalid_argument);
}

TEST(DataFileContainer, WriteToFileStoresTheFinishedBytes) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/datafile_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/data.win";
    DataFileWriter writer;
    writer.AddString("hello");
    // No Finish call comes first: WriteToFile completes the file itself, and the later Finish must
    // give the same bytes.
    ASSERT_TRUE(writer.WriteToFile(path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, writer.Finish());
    // The parent folder does not exist. Failure to open the file is reported by the return value,
    // not by an exception.
    EXPECT_FALSE(writer.WriteToFile(std::string(folder) + "/missing/data.win"));
    // rmdir removes empty folders only, so the file has to go first.
    std::remove(path.c_str());
    rmdir(folder);
}

// ------------------------------------------------------------------ GEN8

TEST(DataFileGeneral, CurrentLayoutFields) {
    DataFileWriter writer;
    GeneralInfo info;
    info.quiet = 1;
    info.configName = "Default";
    info.gameId = 0x12345678;
    info.afterGameId[0] = 0xAB;
    info.gameName = "Tessarine";
    info.majorVersion = 2;
    info.windowWidth = 1280;
    info.windowHeight = 720;
    info.windowFlags = (1u << 12) | 1u;
    info.displayName = "Tessarine Display";
    // A bit in the upper half, which would be lost if the writer or the reader treated the field
    // as 32 bits wide.
    info.featureFlags = 1ull << 57;
    info.roomOrder = {3, 1, 2};
    info.gameSpeed = 30.0f;
    writer.WriteGeneral(info);
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo gen = FindChunk(bytes, "GEN8");
    uint32_t d = gen.data;
    EXPECT_EQ(bytes[d], 1);
    EXPECT_EQ(bytes[d + 1], kCurrentFormatVersion);
    EXPECT_EQ(image.Text(image.U32(d + 8)), "Default");
    // The test sets no field to this number, so the check pins a value the writer stores by
    // default.
    EXPECT_EQ(image.U32(d + 12), 100000u);
    EXPECT_EQ(image.U32(d + 20), 0x12345678u);
    // The sixteen bytes of afterGameId run from 24 up to the game name field at 40; this is the
    // first of them.
    EXPECT_EQ(bytes[d + 24], 0xAB);
    EXPECT_EQ(image.Text(image.U32(d + 40)), "Tessarine");
    EXPECT_EQ(image.U32(d + 44), 2u);
    EXPECT_EQ(image.U32(d + 60), 1280u);
    EXPECT_EQ(image.U32(d + 64), 720u);
    EXPECT_EQ(image.U32(d + 68), (1u << 12) | 1u);
    EXPECT_EQ(image.Text(image.U32(d + 100)), "Tessarine Display");
    EXPECT_EQ(image.U64(d + 112), 1ull << 57);
    // The count is at 128 and the rooms at 132, 136 and 140, so the list ends at 144.
    EXPECT_EQ(image.U32(d + 128), 3u);
    EXPECT_EQ(image.U32(d + 132), 3u);
    EXPECT_EQ(image.U32(d + 140), 2u);
    // 8 + 32 unread bytes after the room order, then the game speed.
    EXPECT_EQ(image.F32(d + 144 + 40), 30.0f);
    // The list's end, the 40 bytes skipped before the speed, and the speed itself: 188 bytes.
    EXPECT_EQ(gen.length, 144u + 40 + 4);
}

TEST(DataFileGeneral, RoomOrderAndGameSpeedPlacedByFormatVersion) {
    struct Case {
        uint8_t version;
        uint32_t majorVersion;
        uint32_t roomCountAt;
        bool hasSpeed;
    };
    // The room count moves as later formats insert fields before it: 100, then 104 from format 10,
    // 112 from 11, 120 from 12, 124 from 13 and 128 from 14. The speed needs format 14 or later
    // together with major version 2, so the rows with major version 1 go without it even in format
    // 17.
    const Case cases[] = {
        {8, 2, 100, false}, {9, 2, 100, false},  {10, 2, 104, false}, {11, 2, 112, false}, {12, 2, 120, false},
        {13, 2, 124, false}, {14, 2, 128, true}, {14, 1, 128, false}, {15, 2, 128, true},  {17, 1, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        DataFileWriter writer(c.version);
        GeneralInfo info;
        info.majorVersion = c.majorVersion;
        info.displayName = "Shown";
        info.roomOrder = {5};
        info.gameSpeed = 75.0f;
        writer.WriteGeneral(info);
        const std::vector<uint8_t>& bytes = writer.Finish();
        Image image{bytes};
        ChunkInfo gen = FindChunk(bytes, "GEN8");
        EXPECT_EQ(bytes[gen.data + 1], c.version);
        EXPECT_EQ(image.U32(gen.data + c.roomCountAt), 1u);
        EXPECT_EQ(image.U32(gen.data + c.roomCountAt + 4), 5u);
        // The count and one room take eight bytes. In format 14 with major version 2 the list ends
        // at 136, the speed is at 136 + 40 = 176 and the chunk is 180 bytes long.
        uint32_t end = c.roomCountAt + 8;
        if (c.hasSpeed) {
            EXPECT_EQ(image.F32(gen.data + end + 40), 75.0f);
            end += 44;
        }
        EXPECT_EQ(gen.length, end);
        // In formats 8 and 9 offset 100 already holds the room count, so there is no display name
        // to look for.
        if (c.version >= 10) {
            EXPECT_EQ(image.Text(image.U32(gen.data + 100)), "Shown");
        }
    }
}

// ------------------------------------------------------------------ OPTN

TEST(DataFileOptions, CurrentForm) {
    DataFileWriter writer;
    OptionsInfo options;
    options.flags = kOptionAudioEnabled | kOptionErrorsAbort;
    options.windowColour = 0x112233;
    options.valueB = 6;
    options.valueC = 7;
    options.text = "opt";
    options.constants = {{"@@SleepMargin", "10"}, {"@@DrawColour", "0xFF"}};
    writer.WriteOptions(options);
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};
    uint32_t d = FindChunk(bytes, "OPTN").data;
    // The sign of the first word separates the forms: it is negative here and 0 in the old form.
    // The exact value is left open.
    EXPECT_LT(image.I32(d), 0);
    EXPECT_EQ(image.I32(d + 4), 2);
    // All flags share one 64-bit field here, where the old form gives them words of their own.
    EXPECT_EQ(image.U64(d + 8), kOptionAudioEnabled | kOptionErrorsAbort);
    EXPECT_EQ(image.I32(d + 16), 100);
    EXPECT_EQ(image.U32(d + 20), 0x112233u);
    EXPECT_EQ(image.I32(d + 36), 6);
    EXPECT_EQ(image.I32(d + 40), 7);
    EXPECT_EQ(image.Text(image.U32(d + 52)), "opt");
    EXPECT_EQ(image.I32(d + 56), 255);
    // Each constant is a pair of text offsets, name then value, and numbers are stored as text
    // too. Two pairs from 64 on end at 80, the length of the chunk.
    ASSERT_EQ(image.U32(d + 60), 2u);
    EXPECT_EQ(image.Text(image.U32(d + 64)), "@@SleepMargin");
    EXPECT_EQ(image.Text(image.U32(d + 68)), "10");
    EXPECT_EQ(image.Text(image.U32(d + 72)), "@@DrawColour");
    EXPECT_EQ(image.Text(image.U32(d + 76)), "0xFF");
    EXPECT_EQ(FindChunk(bytes, "OPTN").length, 80u);
}

TEST(DataFileOptions, OldFormSpreadsFlagsOverInt32Fields) {
    DataFileWriter writer;
    OptionsInfo options;
    options.form = OptionsInfo::Form::Old;
    options.flags = kOptionAudioEnabled | kOptionPauseWhenInactive | kOptionShowCursor | kOptionArrayCopyOnWrite |
                    (1ull << 23);
    options.valueA = 11;
    options.windowColour = 0xABCDEF;
    options.valueB = 12;
    options.valueC = 13;
    options.text = "s";
    options.nonzeroValue = 14;
    options.constants = {{"k", "v"}};
    writer.WriteOptions(options);
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo optn = FindChunk(bytes, "OPTN");
    // A flag that has a word in this form is stored as 1, not as its bit value. The other entries
    // are the plain values: 11 at 20, the colour at 32, 12 at 56, 13 at 84 and 14 at 112.
    std::map<uint32_t, uint32_t> expected = {{8, 1},   {16, 1},  {88, 1},        {136, 1}, {20, 11},
                                             {32, 0xABCDEF},   {56, 12},  {84, 13}, {112, 14}};
    // Covers the words from 0 to 136, so one that is missing from the map must be zero; a value
    // written to the wrong place fails twice.
    for (uint32_t at = 0; at < 140; at += 4) {
        // Holds a text offset that depends on where the string table ends up, so it is followed
        // through Text below.
        if (at == 104) continue;
        SCOPED_TRACE(at);
        EXPECT_EQ(image.U32(optn.data + at), expected.count(at) ? expected[at] : 0u);
    }
    EXPECT_EQ(image.Text(image.U32(optn.data + 104)), "s");
    // The fixed part ends at 140 with the count. One pair of text offsets follows, and 144 + 8
    // gives the length of 152.
    EXPECT_EQ(image.U32(optn.data + 140), 1u);
    EXPECT_EQ(image.Text(image.U32(optn.data + 144)), "k");
    EXPECT_EQ(image.Text(image.U32(optn.data + 148)), "v");
    EXPECT_EQ(optn.length, 152u);
}

// ------------------------------------------------------------------ LANG

TEST(DataFileLanguages, TableLayout) {
    DataFileWriter writer;
    LanguageTable table;
    table.entryNames = {"hello", "bye"};
    table.languages = {{"English", "GB", {"Hello", "Bye"}}, {"Deutsch", std::nullopt, {"Hallo", "Tschuess"}}};
    writer.WriteLanguages(table);
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo lang = FindChunk(bytes, "LANG");
    uint32_t d = lang.data;
    EXPECT_EQ(image.U32(d + 4), 2u);
    EXPECT_EQ(image.U32(d + 8), 2u);
    // The entry names stand once, at 12 and 16, ahead of the languages.
    EXPECT_EQ(image.Text(image.U32(d + 16)), "bye");
    // Language blocks of E + 2 words from 20.
    EXPECT_EQ(image.Text(image.U32(d + 20)), "English");
    // A block is the name, the region and one text per entry. With two entries that is 16 bytes,
    // so the blocks start at 20 and 36 and the chunk ends at 52.
    EXPECT_EQ(image.Text(image.U32(d + 24)), "GB");
    EXPECT_EQ(image.Text(image.U32(d + 32)), "Bye");
    EXPECT_EQ(image.Text(image.U32(d + 36)), "Deutsch");
    // An absent region is stored as 0, not as the offset of an empty string.
    EXPECT_EQ(image.U32(d + 40), 0u);
    EXPECT_EQ(image.Text(image.U32(d + 48)), "Tschuess");
    EXPECT_EQ(lang.length, 52u);

    LanguageTable broken;
    broken.entryNames = {"a"};
    // No texts for one entry name. Texts have no key besides their position, so a short list
    // cannot be stored and the writer refuses it.
    broken.languages = {{"x", "y", {}}};
    DataFileWriter other;
    EXPECT_THROW(other.WriteLanguages(broken), std::invalid_argument);
}

// ------------------------------------------------------------------ reference chains
// Links a chain as the engine does: start at the first offset, replace each
// word and move on by the distance it held. Returns the word positions seen.
std::vector<uint32_t> LinkChain(std::vector<uint8_t>& bytes, uint32_t first, uint32_t count, uint32_t wordOffset,
                                int distanceBits, uint32_t idBits, uint32_t id) {
    Image image{bytes};
    std::vector<uint32_t> seen;
    // `first` may name an instruction whose operand is the word after it (wordOffset 4) or the
    // word itself (0). Since the shift is the same for all links, the distances hold either way.
    uint32_t at = first + wordOffset;
    for (uint32_t i = 0; i < count; ++i) {
        // Has to be read before the patch below, which destroys the distance to the next link.
        uint32_t word = image.U32(at);
        seen.push_back(at);
        int64_t distance;
        uint32_t replaced;
        if (distanceBits == 32) {
            // The whole word is a signed distance and the id takes its place completely. This
            // width needs its own branch, as shifting 1u by 32 is undefined.
            distance = static_cast<int32_t>(word);
            replaced = id;
        } else {
            uint32_t low = word & ((1u << distanceBits) - 1);
            // Extends the sign by hand: if the top bit of the field is set, 2^distanceBits is
            // subtracted. With 28 bits a jump back by 40 is stored as 0x0FFFFFD8 and comes out as
            // 0x0FFFFFD8 - 0x10000000 = -40.
            distance = (low & (1u << (distanceBits - 1))) ? static_cast<int64_t>(low) - (1ll << distanceBits) : low;
            uint32_t idMask = (1u << idBits) - 1;
            // The id field is 27 bits, narrower than the distance, so a bit or two of the old
            // distance can remain above the id. Callers must mask before they compare.
            replaced = (word & ~idMask) | (id & idMask);
        }
        for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(replaced >> (8 * b));
        // The sum is taken in 64 bits, so a negative distance moves back correctly. After the last
        // link the result goes unused: the count ends the chain, not a marker in the code.
        at = static_cast<uint32_t>(at + distance);
    }
    return seen;
}

// Pairs a format with the width of the distance in its variable chains: 28 bits for 15 and 17, 29
// bits for 14.
struct ChainCase {
    uint8_t version;
    int distanceBits;
};

class DataFileVariables : public ::testing::TestWithParam<ChainCase> {};

TEST_P(DataFileVariables, ChainsRunThroughTheCodeAndKeepTheInstructionBits) {
    const ChainCase c = GetParam();
    // Decides about the layout of VARI alone; the width of the distance comes from the case.
    const bool current = c.version >= kFirstCurrentLayoutVersion;
    DataFileWriter writer(c.version);
    // Six instructions of two words each; the operand words carry top bits
    // that belong to the instruction.
    CodeEntry code;
    code.name = "gml_Script_test";
    for (uint32_t i = 0; i < 6; ++i) {
        std::vector<uint8_t> words = Le32({0xC0000000u | i, 0xA0000000u});
        code.bytecode.insert(code.bytecode.end(), words.begin(), words.end());
    }
    std::vector<Label> bytecode = writer.WriteCode({code});
    VariableTable table;
    table.globalCount = 3;
    table.instanceCount = 0;
    table.maxLocals = 4;
    // Occurrences out of file order: the chain walks backwards once.
    table.variables.push_back({"alpha", -5, 100001, {bytecode[0].Plus(8), bytecode[0].Plus(40), bytecode[0]}});
    table.variables.push_back({"beta", 0, -6, {}});
    writer.WriteVariables(table);
    // A copy, because LinkChain overwrites the operand words. `image` reads this copy, so the
    // chunk's fields must not overlap the code being patched.
    std::vector<uint8_t> bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo vari = FindChunk(bytes, "VARI");
    uint32_t code0 = writer.OffsetOf(bytecode[0]);

    uint32_t entry = vari.data;
    // An old entry is name, count and first offset. The current one has two more words after the
    // name, and a header of three words precedes the entries.
    uint32_t entrySize = 12;
    if (current) {
        EXPECT_EQ(image.U32(entry), 3u);
        EXPECT_EQ(image.U32(entry + 4), 0u);
        EXPECT_EQ(image.U32(entry + 8), 4u);
        entry += 12;
        entrySize = 20;
    }
    // 12 + 2 * 20 = 52 bytes in the current layout and 2 * 12 = 24 in the old one.
    EXPECT_EQ(vari.length, (current ? 12u : 0u) + 2 * entrySize);
    EXPECT_EQ(image.Text(image.U32(entry)), "alpha");
    if (current) {
        EXPECT_EQ(image.I32(entry + 4), -5);
        EXPECT_EQ(image.I32(entry + 8), 100001);
    }
    // Count and first offset are the last two words in both layouts, so they are found from the
    // entry's end: at 4 and 8 in an old entry, at 12 and 16 in a current one.
    uint32_t count = image.U32(entry + entrySize - 8);
    uint32_t first = image.U32(entry + entrySize - 4);
    EXPECT_EQ(count, 3u);
    // The chain begins at the occurrence listed first, not at the lowest address.
    EXPECT_EQ(first, code0 + 8);
    std::vector<uint32_t> seen = LinkChain(bytes, first, count, 4, c.distanceBits, 27, 100001);
    EXPECT_EQ(seen, (std::vector<uint32_t>{code0 + 12, code0 + 44, code0 + 4}));
    Image linked{bytes};
    for (uint32_t at : seen) EXPECT_EQ(linked.U32(at) & 0x07FFFFFFu, 100001u);
    // The instruction words are untouched and the operand words keep the
    // bits above the distance.
    uint32_t keep = c.distanceBits == 28 ? 0xF0000000u : 0xE0000000u;
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(linked.U32(code0 + 8 * i), 0xC0000000u | i);
        EXPECT_EQ(linked.U32(code0 + 8 * i + 4) & keep, 0xA0000000u & keep);
    }
    // An entry without occurrences names its variable only.
    uint32_t second = entry + entrySize;
    EXPECT_EQ(image.Text(image.U32(second)), "beta");
    // A count of 0 ends the matter for a reader, so the first offset of such an entry is not
    // checked.
    EXPECT_EQ(image.U32(second + entrySize - 8), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFileVariables,
                         ::testing::Values(ChainCase{17, 28}, ChainCase{15, 28}, ChainCase{14, 29}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                             // The suffix must be unique and made of letters, digits or
                             // underscores; no version occurs twice in the list.
                             return "format" + std::to_string(info.param.version);
                         });

TEST(DataFileFunctions, CurrentLayoutChainsAndCodeLocals) {
    DataFileWriter writer;
    CodeEntry code;
    code.name = "gml_Script_f";
    // A filler that matches neither an id nor a likely distance, so a word touched by mistake
    // stands out as something other than 0xEEEEEEEE.
    code.bytecode.assign(32, 0xEE);
    std::vector<Label> bytecode = writer.WriteCode({code});
    FunctionTable table;
    // Here the labels name the words to patch, not the instruction before them. The stored
    // distances are 28 - 4 = 24 and 12 - 28 = -16.
    table.functions.push_back({"show_debug_message", {bytecode[0].Plus(4), bytecode[0].Plus(28), bytecode[0].Plus(12)}});
    // Same name again: it gets an entry and a chain of its own and is not merged with the first,
    // though the text is shared.
    table.functions.push_back({"show_debug_message", {bytecode[0].Plus(20)}});
    table.codeLocals.push_back({"gml_Script_f", {{1, "i"}, {7, "j"}}});
    table.codeLocals.push_back({"gml_Script_g", {}});
    writer.WriteFunctions(table);
    std::vector<uint8_t> bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo func = FindChunk(bytes, "FUNC");
    uint32_t d = func.data;
    uint32_t code0 = writer.OffsetOf(bytecode[0]);
    // The count comes first, then entries of three words (name, count, first offset), so the
    // second entry starts at 16.
    ASSERT_EQ(image.U32(d), 2u);
    EXPECT_EQ(image.Text(image.U32(d + 4)), "show_debug_message");
    EXPECT_EQ(image.U32(d + 16), image.U32(d + 4)) << "one string for both entries";
    EXPECT_EQ(image.U32(d + 8), 3u);
    EXPECT_EQ(image.U32(d + 12), code0 + 4);
    std::vector<uint32_t> seen = LinkChain(bytes, code0 + 4, 3, 0, 32, 32, 42);
    EXPECT_EQ(seen, (std::vector<uint32_t>{code0 + 4, code0 + 28, code0 + 12}));
    seen = LinkChain(bytes, image.U32(d + 24), image.U32(d + 20), 0, 32, 32, 42);
    EXPECT_EQ(seen, (std::vector<uint32_t>{code0 + 20}));
    Image linked{bytes};
    // Looks at all eight words of the code, so both missed occurrences and stray writes are
    // caught.
    for (uint32_t at = code0; at < code0 + 32; at += 4) {
        bool isOccurrence = at == code0 + 4 || at == code0 + 12 || at == code0 + 20 || at == code0 + 28;
        EXPECT_EQ(linked.U32(at), isOccurrence ? 42u : 0xEEEEEEEEu) << at - code0;
    }
    // Code locals after the entries.
    uint32_t locals = d + 4 + 2 * 12;
    EXPECT_EQ(image.U32(locals), 2u);
    EXPECT_EQ(image.U32(locals + 4), 2u);
    EXPECT_EQ(image.Text(image.U32(locals + 8)), "gml_Script_f");
    EXPECT_EQ(image.U32(locals + 12), 1u);
    EXPECT_EQ(image.Text(image.U32(locals + 16)), "i");
    EXPECT_EQ(image.U32(locals + 20), 7u);
    EXPECT_EQ(image.Text(image.U32(locals + 24)), "j");
    EXPECT_EQ(image.U32(locals + 28), 0u);
    EXPECT_EQ(image.Text(image.U32(locals + 32)), "gml_Script_g");
    EXPECT_EQ(func.length, 4u + 24 + 4 + 24 + 8);
}

TEST(DataFileFunctions, OldLayoutFillsTheChunkWithEntriesAndChainsOneWordLater) {
    DataFileWriter writer(14);
    CodeEntry code;
    code.bytecode.assign(24, 0);
    std::vector<Label> bytecode = writer.WriteCode({code});
    FunctionTable table;
    table.functions.push_back({"a", {bytecode[0], bytecode[0].Plus(16)}});
    writer.WriteFunctions(table);
    std::vector<uint8_t> bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo func = FindChunk(bytes, "FUNC");
    // Three words for one entry and no count in front, so a reader has to work out the number of
    // entries from the chunk's length.
    EXPECT_EQ(func.length, 12u);
    uint32_t code0 = writer.OffsetOf(bytecode[0]);
    EXPECT_EQ(image.Text(image.U32(func.data)), "a");
    EXPECT_EQ(image.U32(func.data + 8), code0);
    // The first offset names the instruction in this format, as for variables, and the word four
    // bytes later is patched; the distance still fills all 32 bits.
    std::vector<uint32_t> seen = LinkChain(bytes, code0, 2, 4, 32, 32, 9);
    EXPECT_EQ(seen, (std::vector<uint32_t>{code0 + 4, code0 + 20}));

    // The old chunk is entries to its very end and has no place for locals, so the writer throws
    // rather than drop them.
    table.codeLocals.push_back({"x", {}});
    DataFileWriter old(14);
    EXPECT_THROW(old.WriteFunctions(table), std::invalid_argument);
}

// ------------------------------------------------------------------ CODE

TEST(DataFileCode, EntriesFindTheirBytecode) {
    for (uint8_t version : {uint8_t{17}, uint8_t{14}}) {
        SCOPED_TRACE(static_cast<int>(version));
        DataFileWriter writer(version);
        // Five bytes of bytecode, not a multiple of four, so the entries stay aligned only if the
        // writer pads.
        CodeEntry a{"code_a", {1, 2, 3, 4, 5}, 3, 0x2002, 0};
        CodeEntry b{"code_b", {9, 8, 7, 6}, 0, 1, 0};
        std::vector<Label> labels = writer.WriteCode({a, b});
        const std::vector<uint8_t>& bytes = writer.Finish();
        Image image{bytes};
        ChunkInfo chunk = FindChunk(bytes, "CODE");
        ASSERT_EQ(image.U32(chunk.data), 2u);
        for (uint32_t i = 0; i < 2; ++i) {
            const CodeEntry& expected = i == 0 ? a : b;
            // The count is followed by one file offset per entry.
            uint32_t entry = image.U32(chunk.data + 4 + 4 * i);
            EXPECT_EQ(entry % 4, 0u);
            EXPECT_EQ(image.Text(image.U32(entry)), *expected.name);
            EXPECT_EQ(image.U32(entry + 4), expected.bytecode.size());
            // In the old layout the bytecode follows the name and the length directly.
            uint32_t code = entry + 8;
            if (version >= 15) {
                EXPECT_EQ(image.U16(entry + 8), expected.localsCount);
                EXPECT_EQ(image.U16(entry + 10), expected.argumentWord);
                // The current layout stores a signed distance to the bytecode, counted from the
                // field itself at entry + 12, so the bytecode may lie before or after its entry.
                code = entry + 12 + image.I32(entry + 12);
            }
            EXPECT_EQ(code, writer.OffsetOf(labels[i]));
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + code, bytes.begin() + code + expected.bytecode.size()),
                      expected.bytecode);
        }
    }
}

// ------------------------------------------------------------------ SCPT

TEST(DataFileScripts, SlotsRecordsAndConstructorBit) {
    DataFileWriter writer;
    // The middle slot is empty. It must keep its place, because a script is found by its position
    // in the list.
    writer.WriteScripts({ScriptEntry{"tsk_Script_a", 4, false}, std::nullopt, ScriptEntry{"tsk_Script_c", 9, true}});
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};
    ChunkInfo scpt = FindChunk(bytes, "SCPT");
    ASSERT_EQ(image.U32(scpt.data), 3u);
    EXPECT_EQ(image.U32(scpt.data + 8), 0u);
    uint32_t first = image.U32(scpt.data + 4);
    uint32_t third = image.U32(scpt.data + 12);
    // The count and three offsets take 16 bytes; the empty slot has an offset word but no record.
    EXPECT_EQ(first, scpt.data + 16) << "records follow the offsets";
    EXPECT_EQ(image.Text(image.U32(first)), "tsk_Script_a");
    EXPECT_EQ(image.U32(first + 4), 4u);
    EXPECT_EQ(image.Text(image.U32(third)), "tsk_Script_c");
    // The constructor mark is the top bit of the code index word: 9 becomes 0x80000009.
    EXPECT_EQ(image.U32(third + 4), 0x80000009u);
    EXPECT_EQ(scpt.length, 16u + 16);
}

// ------------------------------------------------------------------ EXTN
// A reader of the extension chunk, as the engine reads it: packages, files,
// functions, options, with every offset checked.
std::string Base64Decode(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char ch : text) {
        size_t value = alphabet.find(ch);
        // Padding or a character outside the alphabet ends the decoding, and what was decoded so
        // far is returned. A text that starts with "!" therefore gives an empty result.
        if (ch == '=' || value == std::string::npos) break;
        // Old bits fall off the top of the unsigned buffer, which does no harm as at most the low
        // 13 or so are still needed. For "Zg==" the values 25 and 32 make 1632, and 1632 >> 4 =
        // 102 is "f"; the four bits left over are dropped.
        buffer = buffer << 6 | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>(buffer >> bits & 0xFF));
        }
    }
    return out;
}

std::string DescribeExtensions(const std::vector<uint8_t>& bytes) {
    Image image{bytes};
    ChunkInfo extn = FindChunk(bytes, "EXTN");
    std::string out;
    uint32_t n = image.U32(extn.data);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t package = image.U32(extn.data + 4 + 4 * i);
        // An offset of 0 marks an empty slot, and following it would read the file's own header.
        // The file and option lists below use the same rule.
        if (package == 0) {
            out += "[empty]\n";
            continue;
        }
        out += "package " + image.TextOrNull(image.U32(package + 4)) + " folder " +
               image.TextOrNull(image.U32(package)) + " version " + image.TextOrNull(image.U32(package + 8)) +
               " class " + image.TextOrNull(image.U32(package + 12)) + "\n";
        // The package record holds offsets to its file list and its option list. These are
        // followed without a test for 0, so the writer must store both lists even when they are
        // empty.
        uint32_t files = image.U32(package + 16);
        uint32_t fileCount = image.U32(files);
        for (uint32_t f = 0; f < fileCount; ++f) {
            uint32_t file = image.U32(files + 4 + 4 * f);
            if (file == 0) {
                out += " file [empty]\n";
                continue;
            }
            out += " file " + image.TextOrNull(image.U32(file)) + " final " + image.TextOrNull(image.U32(file + 4)) +
                   " init " + image.TextOrNull(image.U32(file + 8)) + " kind " + std::to_string(image.U32(file + 12)) +
                   "\n";
            uint32_t functionCount = image.U32(file + 16);
            for (uint32_t k = 0; k < functionCount; ++k) {
                // Unlike the lists of a package, the function offsets sit inside the file record,
                // right after the count.
                uint32_t function = image.U32(file + 20 + 4 * k);
                out += "  function " + image.TextOrNull(image.U32(function)) + " id " +
                       std::to_string(image.U32(function + 4)) + " cc " + std::to_string(image.U32(function + 8)) +
                       " returns " + std::to_string(image.U32(function + 12)) + " external " +
                       image.TextOrNull(image.U32(function + 16)) + " args";
                uint32_t argumentCount = image.U32(function + 20);
                for (uint32_t a = 0; a < argumentCount; ++a)
                    out += " " + std::to_string(image.U32(function + 24 + 4 * a));
                out += "\n";
            }
        }
        uint32_t options = image.U32(package + 20);
        uint32_t optionCount = image.U32(options);
        for (uint32_t o = 0; o < optionCount; ++o) {
            uint32_t option = image.U32(options + 4 + 4 * o);
            if (option == 0) {
                out += " option [empty]\n";
                continue;
            }
            std::string raw = image.TextOrNull(image.U32(option + 4));
            // Prints the value as stored and decoded, so the expected text shows whether it was
            // encoded.
            out += " option " + image.TextOrNull(image.U32(option)) + " = " + raw + " (" + Base64Decode(raw) +
                   ") kind " + std::to_string(image.U32(option + 8)) + "\n";
        }
    }
    return out;
}

TEST(DataFileExtensions, RoundTripThroughAReader) {
    DataFileWriter writer;
    ExtensionPackage steam;
    steam.folderName = "Steamworks";
    steam.name = "Steamworks";
    steam.version = "1.2.3";
    ExtensionFile library;
    library.fileName = "steam.dll";
    library.initFunction = "steam_init";
    library.kind = 1;
    library.functions.push_back({"steam_get_user", 3, 12, 1, "SteamGetUser", {2, 1}});
    library.functions.push_back({"steam_shutdown", 4, 11, 2, "SteamShutdown", {}});
    steam.files = {library, std::nullopt};
    // The last member is false, so the writer encodes the value itself: "480" is stored as "NDgw".
    ExtensionOption appId{"appId", "480", ExtensionOption::kNumber, false};
    ExtensionOption debug{"debug", "True", ExtensionOption::kBoolean, false};
    // Marked true, so the value goes into the file as it is. Being no base64, it prints with empty
    // parentheses.
    ExtensionOption raw{"raw", "!!not base64", ExtensionOption::kText, true};
    steam.options = {appId, std::nullopt, debug, raw};
    ExtensionPackage empty;
    // Only the name is set; the other texts must come back as null, and neither a file nor an
    // option line may appear.
    empty.name = "Empty";
    writer.WriteExtensions({std::nullopt, steam, empty});
    const std::vector<uint8_t>& bytes = writer.Finish();
    EXPECT_EQ(DescribeExtensions(bytes),
              "[empty]\n"
              "package Steamworks folder Steamworks version 1.2.3 class <null>\n"
              " file steam.dll final <null> init steam_init kind 1\n"
              "  function steam_get_user id 3 cc 12 returns 1 external SteamGetUser args 2 1\n"
              "  function steam_shutdown id 4 cc 11 returns 2 external SteamShutdown args\n"
              " file [empty]\n"
              " option appId = NDgw (480) kind 1\n"
              " option [empty]\n"
              " option debug = VHJ1ZQ== (True) kind 0\n"
              " option raw = !!not base64 () kind 2\n"
              "package Empty folder <null> version <null> class <null>\n");
}

TEST(DataFileExtensions, Base64EncodesEveryTailLength) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64_Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
}

// ------------------------------------------------------------------ TPAG / TXTR

TEST(DataFileTextures, PageEntriesAndTextureRecords) {
    DataFileWriter writer;
    TexturePageEntry first;
    first.placement = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    first.textureIndex = 1;
    TexturePageEntry second;
    second.textureIndex = 0;
    std::vector<Label> pages = writer.WriteTexturePages({first, second});
    // The length member is 0 although three bytes of data are given; the stored length must come
    // from the data. Without data, as in the next entry, the member itself is stored.
    TextureEntry withData{1, 3, 16, 8, 2, std::vector<uint8_t>{'P', 'N', 'G'}, 0};
    TextureEntry withoutData{0, 0, 64, 32, 1, std::nullopt, 4096};
    writer.WriteTextures({withData, withoutData});
    const std::vector<uint8_t>& bytes = writer.Finish();
    Image image{bytes};

    ChunkInfo tpag = FindChunk(bytes, "TPAG");
    ASSERT_EQ(image.U32(tpag.data), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        uint32_t entry = image.U32(tpag.data + 4 + 4 * i);
        // The labels returned by WriteTexturePages must lead to the same places as the chunk's
        // offset list, so that other chunks can refer to pages by label.
        EXPECT_EQ(entry, writer.OffsetOf(pages[i]));
        // An entry is ten 16-bit placement values and the texture index, 22 bytes, so the second
        // one is aligned only through padding.
        EXPECT_EQ(entry % 4, 0u);
        EXPECT_EQ(image.U16(entry + 20), i == 0 ? 1u : 0u);
    }
    EXPECT_EQ(image.U16(image.U32(tpag.data + 4) + 18), 10u);

    ChunkInfo txtr = FindChunk(bytes, "TXTR");
    ASSERT_EQ(image.U32(txtr.data), 2u);
    uint32_t record = image.U32(txtr.data + 4);
    // The third word is the data length, 3 for "PNG"; it stands between the first two fields and
    // the remaining three.
    const uint32_t expectedFirst[] = {1, 3, 3, 16, 8, 2};
    for (uint32_t w = 0; w < 6; ++w) EXPECT_EQ(image.U32(record + 4 * w), expectedFirst[w]) << w;
    uint32_t data = image.U32(record + 24);
    EXPECT_EQ(std::string(bytes.begin() + data, bytes.begin() + data + 3), "PNG");
    // The image data has to lie within the chunk, or a loader given just this chunk would read
    // past it.
    EXPECT_LE(data + 3, txtr.data + txtr.length);
    record = image.U32(txtr.data + 8);
    EXPECT_EQ(image.U32(record + 8), 4096u);
    EXPECT_EQ(image.U32(record + 12), 64u);
    // No data is stored as offset 0, even though the length word of this record is 4096.
    EXPECT_EQ(image.U32(record + 24), 0u);
}

}  // namespace
}  // namespace datafile
