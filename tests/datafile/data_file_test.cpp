// Game data file: reading the image, the pre-scan and the main pass over
// writer-made fixture files, the dispatch table, the debug companion file and
// a table of damaged files that must fail with a message, never crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/debug_companion.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/code/script.h"
#include "engine/core/console.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"
#include "tests/support/provider_functions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads little-endian, as the file stores its numbers. There is no range check, so at + 4 must not
// exceed the size.
uint32_t GetU32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
void PutU32(Bytes& b, size_t at, uint32_t v) {
    // Overwrites four existing bytes, lowest first, and never grows the buffer: 0x12345678 is
    // stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// The FORM length counts what follows the 8-byte file header. Any edit that changes the size must
// be followed by this call, or the loader stops at its size check before it meets the fault the
// test is after.
void FixFormLength(Bytes& b) { PutU32(b, 4, uint32_t(b.size() - 8)); }

// File offset of the data of the first chunk with this tag.
size_t ChunkData(const Bytes& b, const char* tag) {
    // Starts after the 8-byte FORM header and steps over each chunk's 4-byte tag, 4-byte length
    // and data. The result is the start of the data, so callers that want the tag subtract 8.
    for (size_t at = 8; at + 8 <= b.size(); at += 8 + GetU32(b, at + 4))
        if (std::memcmp(&b[at], tag, 4) == 0) return at + 8;
    // ADD_FAILURE marks the test as failed but lets it run on, so the 0 returned here points at
    // the file header and not at a chunk.
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

// Gives each test a temporary folder of its own and catches the console text. The loader, script
// and code tables belong to the process, so a test that loads twice must clear them itself between
// loads.
class DataFileTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // mkdtemp writes the final name over the X letters, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/vantor_datafile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The console is handed a pointer to m_debug, so TearDown must detach it before the
        // fixture and its string are destroyed.
        DebugConsole->SetCapture(&m_debug);
    }
    void TearDown() override {
        DebugConsole->SetCapture(nullptr);
        // The reset also drops chunk loaders a test has registered, so they do not carry over into
        // the next one.
        DataFile_ResetState();
        Script_Init();
        Code_ResetState();
        std::string command = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        ValueTest::TearDown();
    }

    std::string Path(const char* name) const { return m_dir + "/" + name; }
    void Write(const std::string& path, const Bytes& bytes) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // An empty vector may have a null data pointer. Skipping the write still leaves a file of
        // 0 bytes, which the empty-file case needs.
        if (!bytes.empty()) {
            EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        }
        std::fclose(f);
    }
    // Writes the file as data.win and runs both passes; false at the first
    // failing one.
    bool LoadBoth(const Bytes& bytes) {
        Write(Path("data.win"), bytes);
        // The main pass works on the image the first pass has read, so && keeps it from running
        // when the load fails. Each call overwrites the data.win of the call before.
        return DataFile_Load(Path("data.win").c_str()) && DataFile_MainPass();
    }

    std::string m_dir;
    std::string m_debug;
};

// A small sound file: general header, strings, scripts, code lists, features.
Bytes SoundFile() {
    datafile::DataFileWriter w;
    datafile::GeneralInfo info;
    info.gameName = std::string("fixture");
    w.WriteGeneral(info);
    w.AddString("hello");
    w.AddString("world");
    w.WriteStrings();
    // The empty middle entry makes the scripts' slots differ from their order of appearance:
    // scr_third must stay at index 2 and the count at 3.
    w.WriteScripts({datafile::ScriptEntry{std::string("scr_first"), 0, false},
                    std::nullopt, datafile::ScriptEntry{std::string("scr_third"), 2, false}});
    w.WriteGlobalInitCode({4, 7});
    w.WriteGameEndCode({9});
    datafile::ChunkBuilder& feat = w.BeginChunk("FEAT");
    feat.U32(2);
    feat.StringRef(std::string("left"));
    feat.StringRef(std::string("right"));
    // These eight bytes contain no zero, and the damage table points a string entry at them to get
    // a text without terminator. The chunk therefore has to stay last in the file.
    w.WriteRawChunk("DAFL", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
    return w.Finish();
}

TEST_F(DataFileTest, LoadsASoundFileAndKeepsItsTablesInTheImage) {
    ASSERT_TRUE(LoadBoth(SoundFile())) << DataFile_Error();
    EXPECT_STREQ(DataFile_Error(), "");
    EXPECT_EQ(DataFile_FormatVersion(), datafile::kCurrentFormatVersion);
    EXPECT_GT(Function_Count(), 0) << "the general chunk registers the builtins";

    // The file may hold more strings than the two added by hand, so the count is a lower bound and
    // the loop looks for hello in any slot.
    ASSERT_GE(DataFile_StringCount(), 2u);
    bool sawHello = false;
    for (uint32_t i = 0; i < DataFile_StringCount(); ++i) {
        const char* text = DataFile_StringAt(i);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(Wad_ContainsPointer(text)) << "strings are used in place";
        sawHello |= std::string(text) == "hello";
    }
    EXPECT_TRUE(sawHello);
    // An index equal to the count is the first one out of range and gives null.
    EXPECT_EQ(DataFile_StringAt(DataFile_StringCount()), nullptr);

    ASSERT_EQ(DataFile_GlobalInitCount(), 2u);
    EXPECT_EQ(DataFile_GlobalInitCode(0), 4);
    EXPECT_EQ(DataFile_GlobalInitCode(1), 7);
    // Past the end the code lists answer -1 instead of a code index.
    EXPECT_EQ(DataFile_GlobalInitCode(2), -1);
    ASSERT_EQ(DataFile_GameEndCount(), 1u);
    EXPECT_EQ(DataFile_GameEndCode(0), 9);
    ASSERT_EQ(DataFile_FeatureCount(), 2u);
    EXPECT_STREQ(DataFile_FeatureName(1), "right");

    ASSERT_EQ(Script_GetCount(), 3);
    EXPECT_STREQ(Script_GetName(2), "scr_third");
    int32_t index = -1;
    // Scripts can be found by name among the functions as well. Script slot 2 answers to 100002,
    // which is 100000 + 2.
    EXPECT_TRUE(Function_FindByName("scr_third", &index));
    EXPECT_EQ(index, 100002);

    // A local variable lies outside the image, which shows that the pointer checks above can also
    // say no.
    EXPECT_FALSE(Wad_ContainsPointer(&index));
    // This look-up takes a file offset, unlike DataFile_StringAt, which takes an index. Offset 0
    // and the offset just past the image both give null.
    EXPECT_EQ(DataFile_GetString(0), nullptr);
    EXPECT_EQ(DataFile_GetString(uint32_t(DataFile_ImageSize())), nullptr);
    DataFile_Free();
    EXPECT_EQ(DataFile_Image(), nullptr);
    EXPECT_EQ(DataFile_StringCount(), 0u);
}

// Loading the same file again and freeing it (a process that loads one game
// after another) leaves the engine holding what one load holds: the builtins
// are registered afresh instead of after the earlier ones, and the variable
// names are the copies already made.
TEST_F(DataFileTest, LoadingTheSameFileAgainHoldsNoMoreMemory) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    datafile::VariableTable variables;
    variables.globalCount = 200;
    // Two hundred long names make the copies large enough in total that keeping a second set would
    // show plainly in the heap figure.
    for (int i = 0; i < 200; ++i) {
        const std::string name = "a_global_variable_with_a_longer_name_" + std::to_string(i);
        variables.variables.push_back({name, -5, -1, {}});
    }
    w.WriteVariables(variables);
    const Bytes file = w.Finish();
    // The result is taken before the free, so each round ends without an image whether or not it
    // loaded.
    const auto loadAndFree = [&] {
        const bool loaded = LoadBoth(file);
        DataFile_Free();
        return loaded;
    };
    // Two rounds run before the baseline is taken. The first one makes things that are kept
    // afterwards, such as the copies of the variable names, and counting them as growth would be
    // wrong.
    ASSERT_TRUE(loadAndFree()) << DataFile_Error();
    ASSERT_TRUE(loadAndFree()) << DataFile_Error();
    const int32_t builtins = Function_Count();
    // From here on the figure must stay exactly equal, so even a small block left behind by each
    // load would be noticed.
    const int64_t heap = MemoryManager::HeapBytes();
    for (int load = 0; load < 4; ++load) {
        ASSERT_TRUE(loadAndFree()) << DataFile_Error();
        EXPECT_EQ(Function_Count(), builtins) << "load " << load;
        EXPECT_EQ(MemoryManager::HeapBytes(), heap) << "load " << load;
    }
}

TEST_F(DataFileTest, TwoGeneralChunksRegisterTheBuiltinsOnce) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    const Bytes one = w.Finish();
    ASSERT_TRUE(LoadBoth(one)) << DataFile_Error();
    const int32_t count = Function_Count();
    DataFile_Free();
    // Emptying the function table makes the second count come from the second load alone.
    Function_FreeTable();
    Bytes two = one;
    // ChunkData gives the start of the data; 8 bytes less is the start of the chunk's tag.
    const size_t gen = ChunkData(one, "GEN8") - 8;
    // The copy takes the 8-byte chunk header along with the data, so it can be appended as a
    // complete chunk.
    Bytes copy(one.begin() + long(gen), one.begin() + long(gen + 8 + GetU32(one, gen + 4)));
    std::memcpy(copy.data(), "GEN7", 4);
    // Appending at the end moves nothing that is already in the file, so the offsets stored in it
    // still hold. Only the FORM length has to be corrected.
    two.insert(two.end(), copy.begin(), copy.end());
    FixFormLength(two);
    ASSERT_TRUE(LoadBoth(two)) << DataFile_Error();
    EXPECT_EQ(Function_Count(), count);
}

// Without the builtin registration the start-up installs, or with one that
// registers nothing, the pre-scan refuses the file with a message instead of
// loading a game whose builtin calls would find no builtins; the builtins of
// an earlier load do not stand in for them.
TEST_F(DataFileTest, ALoadWithoutBuiltinsIsRefusedWithAMessage) {
    RegistrationFunctionProvider registersNothing{[] {}};
    struct Case {
        const char* label;
        IRegistrationProvider* registration;
        const char* error;
    };
    const Case cases[] = {
        {"none installed", nullptr,
         "no builtin functions registered: the engine's builtin registration is not installed"},
        {"one that registers nothing", &registersNothing,
         "no builtin functions registered: the engine's builtin registration registered none"},
    };
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    const Bytes file = w.Finish();
    // Without this check the test could pass simply because no registration was installed to begin
    // with.
    ASSERT_FALSE(Registration_ProviderIsNull()) << "the test programs' entry installs the registration";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A full load comes first so that builtins from an earlier game exist. The refused load
        // must then end with a count of 0 and not with those.
        ASSERT_TRUE(LoadBoth(file)) << DataFile_Error();
        ASSERT_GT(Function_Count(), 0);
        DataFile_Free();
        // The replacement lasts for one round of the loop: the next round begins with a load that
        // must succeed, and that needs the usual registration back.
        const ProviderScope<IRegistrationProvider> installed{Registration_SetProvider, c.registration};
        Write(Path("data.win"), file);
        // Just the first pass is run, because the refusal has to come from there.
        EXPECT_FALSE(DataFile_Load(Path("data.win").c_str()));
        EXPECT_STREQ(DataFile_Error(), c.error);
        EXPECT_EQ(Function_Count(), 0);
        DataFile_Free();
    }
}

TEST_F(DataFileTest, AMissingFileIsNotFound) {
    EXPECT_FALSE(DataFile_Load(Path("absent.win").c_str()));
    EXPECT_NE(std::string(DataFile_Error()).find("Unable to find game!!: " + Path("absent.win")), std::string::npos)
        << DataFile_Error();
    // An empty path gives the same message with nothing after the colon.
    EXPECT_FALSE(DataFile_Load(""));
    EXPECT_STREQ(DataFile_Error(), "Unable to find game!!: ");
    EXPECT_FALSE(DataFile_MainPass()) << "no image, no main pass";
}

// Damaged files: each must fail with a message naming the fault.
struct Damage {
    const char* name;
    // The edit may change bytes, the size or both. It works on a copy, so one row's damage does
    // not add to another's.
    std::function<void(Bytes&)> apply;
    // Part of the expected error is enough, so the rows leave out offsets that depend on the
    // layout.
    const char* message;
};

TEST_F(DataFileTest, DamagedFilesFailWithAMessage) {
    const Bytes sound = SoundFile();
    // Byte 4 holds the FORM length and byte 12 the first chunk's length, after 8 header bytes and
    // a 4-byte tag. In STRG, FEAT and SCPT the data starts with a count followed by offsets, so
    // data + 4 is entry 0 and data + 8 is entry 1.
    const std::vector<Damage> cases = {
        {"empty file", [](Bytes& b) { b.clear(); }, "truncated: 0 bytes"},
        {"header cut short", [](Bytes& b) { b.resize(6); }, "truncated: 6 bytes"},
        {"not a FORM file", [](Bytes& b) { std::memcpy(b.data(), "RIFF", 4); }, "no FORM header"},
        {"form length off by one", [](Bytes& b) { PutU32(b, 4, GetU32(b, 4) + 1); },
         "Error attempting to load wad file with unexpected size"},
        {"file truncated", [](Bytes& b) { b.resize(b.size() - 10); }, "unexpected size"},
        {"last chunk runs past the end",
         [](Bytes& b) {
             // Three bytes go and the FORM length is corrected, so the size check passes. What
             // remains wrong is the last chunk, which still claims 8 bytes and has 5.
             b.resize(b.size() - 3);
             FixFormLength(b);
         },
         "runs past the end of the file"},
        {"first chunk's length runs past the end", [](Bytes& b) { PutU32(b, 12, 0x7FFFFFF0u); },
         "runs past the end of the file"},
        {"partial chunk header at the end",
         [](Bytes& b) {
             // Four bytes are half a chunk header: a tag with no length behind it.
             b.insert(b.end(), {'J', 'U', 'N', 'K'});
             FixFormLength(b);
         },
         "chunk header at offset"},
        {"string count past its chunk", [](Bytes& b) { PutU32(b, ChunkData(b, "STRG"), 0x40000000u); },
         "STRG chunk: count 1073741824 runs past the chunk"},
        {"string offset outside the file", [](Bytes& b) { PutU32(b, ChunkData(b, "STRG") + 4, 0xFFFFFFF0u); },
         "STRG chunk: string 0 at offset 4294967280 lies outside the file"},
        {"string without terminator",
         // The entry's text would be the last four bytes, "efgh", unterminated.
         [](Bytes& b) { PutU32(b, ChunkData(b, "STRG") + 4, uint32_t(b.size() - 8)); },
         "STRG chunk: string 0 at offset"},
        {"global code count past its chunk", [](Bytes& b) { PutU32(b, ChunkData(b, "GLOB"), 3); },
         "GLOB chunk: count 3 runs past the chunk"},
        {"feature name outside the file", [](Bytes& b) { PutU32(b, ChunkData(b, "FEAT") + 8, 0x7FFFFFFFu); },
         "FEAT chunk: string 1 at offset 2147483647 lies outside the file"},
        {"script record outside the file", [](Bytes& b) { PutU32(b, ChunkData(b, "SCPT") + 4, 0x7FFFFFFFu); },
         "chunk SCPT at offset"},
        {"unknown chunk", [](Bytes& b) { std::memcpy(&b[ChunkData(b, "FEAT") - 8], "ABCD", 4); },
         "unknown chunk ABCD (1145258561) at offset"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = sound;
        c.apply(bytes);
        // It does not matter which of the two passes finds the fault; either one makes this false.
        EXPECT_FALSE(LoadBoth(bytes));
        EXPECT_NE(std::string(DataFile_Error()).find(c.message), std::string::npos) << DataFile_Error();
        DataFile_Free();
        // A load that fails late may already have filled the script and function tables, so both
        // are emptied before the next row.
        Script_Init();
        Function_FreeTable();
    }
}

TEST_F(DataFileTest, ChunksTooShortForTheirHeaderFail) {
    struct Case {
        // Four letters and the terminator, because the tag is also used as a C string below.
        const char tag[5];
        Bytes data;
        const char* message;
    };
    // The three short chunks have fewer than the four bytes a version or count takes. The FEAT row
    // does have its count, 9 in little-endian, but no offsets follow it.
    const Case cases[] = {
        {"GEN8", {1}, "general chunk of 1 bytes has no format version"},
        {"QXEN", {1, 2}, "QXEN chunk of 2 bytes has no count"},
        {"CODE", {1, 2, 3}, "CODE chunk of 3 bytes has no count"},
        {"FEAT", {9, 0, 0, 0}, "FEAT chunk: count 9 runs past the chunk (4 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        datafile::DataFileWriter w;
        // The short GEN8 row goes without the regular general chunk, so the damaged one is the
        // only one in the file.
        if (std::strcmp(c.tag, "GEN8") != 0) w.WriteGeneral({});
        w.WriteRawChunk(c.tag, c.data);
        EXPECT_FALSE(LoadBoth(w.Finish()));
        EXPECT_NE(std::string(DataFile_Error()).find(c.message), std::string::npos) << DataFile_Error();
        DataFile_Free();
        Function_FreeTable();
    }
}

TEST_F(DataFileTest, AnUnknownChunkIsLoggedAndTheWalkGoesOn) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    w.WriteRawChunk("ZZZZ", {1, 2, 3, 4});
    w.WriteRawChunk("YYYY", {});  // empty: skipped before any look-up
    w.WriteGlobalInitCode({5});
    Bytes bytes = w.Finish();
    // The result is false although the walk reaches the end: the unknown chunk is remembered as an
    // error while the later chunks are still read.
    EXPECT_FALSE(LoadBoth(bytes));
    // The number is the tag read as a little-endian integer: four times Z is 0x5A5A5A5A, or
    // 1515870810.
    EXPECT_NE(m_debug.find("unknown Chunk ZZZZ:1515870810\n"), std::string::npos) << m_debug;
    EXPECT_EQ(m_debug.find("YYYY"), std::string::npos) << "an empty chunk is skipped silently";
    EXPECT_EQ(DataFile_GlobalInitCount(), 1u) << "the chunks after the unknown one are read";
    EXPECT_NE(std::string(DataFile_Error()).find("unknown chunk ZZZZ"), std::string::npos);
}

TEST_F(DataFileTest, AnEmptyChunkOfUnknownKindIsSkipped) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    w.WriteRawChunk("QQQQ", {});
    // The tag is as unknown as ZZZZ above, but with a length of 0 the load succeeds and nothing is
    // logged.
    EXPECT_TRUE(LoadBoth(w.Finish())) << DataFile_Error();
    EXPECT_TRUE(m_debug.empty()) << m_debug;
}

// Loaders registered by a test: every call recorded in order.
std::vector<std::string> g_calls;
bool RecordFirstByte(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // A loader gets a pointer to the chunk's data, past its header, along with the whole file, and
    // the data must lie entirely inside that file.
    EXPECT_GE(chunk, file);
    EXPECT_LE(chunk + length, file + fileSize);
    g_calls.push_back("main " + std::to_string(chunk[0]));
    return true;
}
// Writes a different word from the main loader into the same list, so the list shows the order of
// the two passes as well as of the chunks.
bool RecordPreScan(const uint8_t* chunk, uint32_t, const uint8_t*, size_t) {
    g_calls.push_back("pre " + std::to_string(chunk[0]));
    return true;
}
// Gives no message of its own; the pass that called it must name the chunk.
bool Refuse(const uint8_t*, uint32_t, const uint8_t*, size_t) { return false; }

TEST_F(DataFileTest, ChunksOfOneTagAllReachTheirLoaderInFileOrder) {
    // The list is global and may still hold the calls of an earlier run of this test.
    g_calls.clear();
    // The second argument runs in the first pass and the third in the main pass.
    ChunkLoaders_Register(ChunkTag("SPRT"), RecordPreScan, RecordFirstByte);
    ASSERT_NE(ChunkLoaders_Find(ChunkTag("SPRT")), nullptr);
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    w.WriteRawChunk("SPRT", {7, 0, 0, 0});
    // A chunk of another kind between the two shows that chunks sharing a tag need not be
    // neighbours. Its first byte, 1, must not appear in the list.
    w.WriteRawChunk("BGND", {1, 0, 0, 0});
    w.WriteRawChunk("SPRT", {8, 0, 0, 0});
    ASSERT_TRUE(LoadBoth(w.Finish())) << DataFile_Error();
    // Both chunks go through the first pass before either reaches the main one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pre 7", "pre 8", "main 7", "main 8"}));
}

TEST_F(DataFileTest, ATagRegisteredLaterIsKnownAndALoaderThatRefusesFailsThePass) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    w.WriteRawChunk("NEWC", {1, 2, 3, 4});
    const Bytes bytes = w.Finish();
    EXPECT_EQ(ChunkLoaders_Find(ChunkTag("NEWC")), nullptr);
    // A null first loader leaves the tag with nothing to do in the first pass, so the refusal
    // comes from the main pass.
    ChunkLoaders_Register(ChunkTag("NEWC"), nullptr, Refuse);
    EXPECT_FALSE(LoadBoth(bytes));
    EXPECT_NE(std::string(DataFile_Error()).find("chunk NEWC at offset"), std::string::npos) << DataFile_Error();
    DataFile_Free();
    Function_FreeTable();
    // With both loaders null the tag is still known but has no work attached, so the bytes that
    // failed a moment ago now load.
    ChunkLoaders_Register(ChunkTag("NEWC"), nullptr, nullptr);
    EXPECT_TRUE(LoadBoth(bytes)) << DataFile_Error();
    // The reset takes the added tag out of the table again, and looking it up gives null as it did
    // at the start.
    DataFile_ResetState();
    EXPECT_EQ(ChunkLoaders_Find(ChunkTag("NEWC")), nullptr);
}

TEST_F(DataFileTest, NineSliceDataIsNotLoaded) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    w.WriteRawChunk("NINE", {0, 0, 0, 0});
    // Chunks of this kind leave a line on the console but do not make the load fail.
    EXPECT_TRUE(LoadBoth(w.Finish())) << DataFile_Error();
    EXPECT_NE(m_debug.find("Nine-slice resource type not handled yet\n"), std::string::npos);
}

TEST_F(DataFileTest, TexturePageEntriesMustLieInTheFile) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    w.WriteTexturePages({datafile::TexturePageEntry{}, datafile::TexturePageEntry{}});
    Bytes bytes = w.Finish();
    ASSERT_TRUE(LoadBoth(bytes)) << DataFile_Error();
    size_t length = 0;
    // The table is used in place: the pointer is the image start plus the offset the chunk has in
    // the written file.
    EXPECT_EQ(DataFile_TexturePageData(&length), DataFile_Image() + ChunkData(bytes, "TPAG"));
    // The count and two entry offsets alone take 4 + 2 * 4 = 12 bytes.
    EXPECT_GE(length, 12u);
    DataFile_Free();
    Function_FreeTable();
    // The last entry's texture index would be written past the end.
    PutU32(bytes, ChunkData(bytes, "TPAG") + 8, uint32_t(bytes.size() - 20));
    // Entry 1 now starts 20 bytes before the end of the file. Its start is inside, but the entry
    // as a whole does not fit, so checking the start alone would let it through.
    EXPECT_FALSE(LoadBoth(bytes));
    EXPECT_NE(std::string(DataFile_Error()).find("TPAG entry 1"), std::string::npos) << DataFile_Error();
}

TEST_F(DataFileTest, OlderBytecodeIsRenumberedInPlace) {
    // Format version 14 makes the loader treat the bytecode as the older numbering.
    datafile::DataFileWriter w(14);
    w.WriteGeneral({});
    // An instruction is a little-endian word with its opcode in the last of the four bytes, so the
    // opcodes to watch are at bytes 3, 7 and 15. Byte 11 belongs to an operand and looks like an
    // opcode on purpose.
    const Bytes code = {
        0x00, 0x00, 0x00, 0x11,  // opcode 0x11: comparison, kind 0x11 - 0x10 in byte 1
        0x00, 0x00, 0x02, 0x41,  // opcode 0x41 with an operand of type 2 (4 bytes)
        0x00, 0x00, 0x00, 0x1F,  // the operand: not an instruction
        0x00, 0x00, 0x00, 0xE3,  // top three bits kept
    };
    const std::vector<datafile::Label> at = w.WriteCode({datafile::CodeEntry{std::string("c"), code}});
    Bytes bytes = w.Finish();
    // The label becomes a file offset once the writer has finished. The same offset is valid in
    // the loaded image, where the rewriting takes place.
    const uint32_t start = w.OffsetOf(at[0]);
    ASSERT_TRUE(LoadBoth(bytes)) << DataFile_Error();
    const uint8_t* image = DataFile_Image() + start;
    // The older comparisons had an opcode each. They now share 0x15, and 0x11 - 0x10 = 1 is kept
    // in byte 1 to say which comparison it was.
    EXPECT_EQ(image[3], 0x15);
    EXPECT_EQ(image[1], 0x01);
    EXPECT_EQ(image[7], 0x45);  // (0x41 & 0xE0) | map[1] = 0x40 | 5
    EXPECT_EQ(image[11], 0x1F) << "operands are stepped over";
    EXPECT_EQ(image[15], 0xE7);  // 0xE0 | map[3]
}

TEST_F(DataFileTest, OlderCodeEntriesOutsideTheFileLeaveTheCodeUntouched) {
    datafile::DataFileWriter w(14);
    w.WriteGeneral({});
    // The first entry is sound and its opcode 0x11 would be renumbered, so it shows whether
    // anything was rewritten before the second entry was found bad.
    const std::vector<datafile::Label> at =
        w.WriteCode({datafile::CodeEntry{std::string("a"), {0, 0, 0, 0x11}},
                     datafile::CodeEntry{std::string("b"), {0, 0, 0, 0x11}}});
    Bytes bytes = w.Finish();
    const uint32_t first = w.OffsetOf(at[0]);
    const size_t code = ChunkData(bytes, "CODE");
    // The word at data + 8 is the offset of the second entry's record, and the bytecode length is
    // 4 bytes into that record. 0x10000 is the 65536 in the message.
    PutU32(bytes, GetU32(bytes, code + 8) + 4, 0x10000);  // second entry's bytecode length
    EXPECT_FALSE(LoadBoth(bytes));
    EXPECT_NE(std::string(DataFile_Error()).find("CODE entry 1: bytecode of 65536 bytes"), std::string::npos)
        << DataFile_Error();
    // Still the old opcode: the entries are all checked before the first one is changed, so a
    // refused file is not left half renumbered.
    EXPECT_EQ(DataFile_Image()[first + 3], 0x11);
}

TEST_F(DataFileTest, PathsBesideTheGameFile) {
    struct Case {
        const char* game;
        const char* ini;
        const char* debug;
    };
    // The options file goes into the game file's folder and is joined with a forward slash even
    // after backslashes. The debug path swaps the extension, but a dot in a folder name is not
    // taken for one: /opt/my.game/data just gets the suffix added.
    const Case cases[] = {
        {"C:/game/data.win", "C:/game/options.ini", "C:/game/data.zmdebug"},
        {"C:\\game\\data.win", "C:\\game/options.ini", "C:\\game\\data.zmdebug"},
        {"/opt/my.game/data", "/opt/my.game/options.ini", "/opt/my.game/data.zmdebug"},
        {"data.win", "options.ini", "data.zmdebug"},
    };
    for (const Case& c : cases) {
        char out[256];
        DataFile_MakeOptionsIniPath(c.game, out, sizeof out);
        EXPECT_STREQ(out, c.ini) << c.game;
        DataFile_MakeDebugFilePath(c.game, out, sizeof out);
        EXPECT_STREQ(out, c.debug) << c.game;
    }
    // Eight bytes hold seven characters and the terminator, so C:/game/options.ini is cut to
    // C:/game instead of running over the buffer.
    char tiny[8];
    DataFile_MakeOptionsIniPath("C:/game/data.win", tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "C:/game");
}

TEST_F(DataFileTest, LoadWorksOutThePathsOfTheGameFile) {
    ASSERT_TRUE(LoadBoth(SoundFile())) << DataFile_Error();
    EXPECT_EQ(std::string(DataFile_GamePath()), Path("data.win"));
    EXPECT_EQ(std::string(DataFile_OptionsIniPath()), Path("options.ini"));
    EXPECT_EQ(std::string(DataFile_DebugFilePath()), Path("data.zmdebug"));
    // The folder keeps its closing slash, so a file name can be put directly behind it.
    EXPECT_EQ(std::string(DataFile_WorkingDirectory()), m_dir + "/");
}

// A debug companion: DBGI maps code 0 to record 1, code 1 to record 0 (offset
// 0: none), code 2 to record 7 (outside the table).
Bytes Companion() {
    // The four zero bytes hold the place of the FORM length, which is filled in once the size is
    // known.
    Bytes b = {'F', 'O', 'R', 'M', 0, 0, 0, 0};
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    b.insert(b.end(), {'D', 'B', 'G', 'I'});
    // The length is 28 bytes: the code count, three record indices, the record count and two
    // record offsets.
    u32(4 + 12 + 4 + 8);
    u32(3);
    u32(1);
    u32(0);
    u32(7);
    u32(2);
    u32(0);
    // The record is written further on, so its offset is not known yet. This position is
    // remembered and the zero patched later.
    const size_t recordOffsetAt = b.size();
    u32(0);
    b.insert(b.end(), {'I', 'N', 'S', 'T'});
    // Eight bytes of data: the count 5 and one word of content.
    u32(8);
    u32(5);
    u32(0xABCD);
    b.insert(b.end(), {'R', 'E', 'C', 'S'});
    u32(4);
    // Taken after the RECS header, so the offset leads to the record's own bytes and not to the
    // chunk's tag.
    const size_t record = b.size();
    b.insert(b.end(), {'R', 'E', 'C', '1'});
    PutU32(b, recordOffsetAt, uint32_t(record));
    FixFormLength(b);
    return b;
}

TEST_F(DataFileTest, TheDebugCompanionMapsCodeToItsRecord) {
    // The companion must be in place before the load, which looks for it beside data.win under the
    // same base name.
    Write(Path("data.zmdebug"), Companion());
    ASSERT_TRUE(LoadBoth(SoundFile())) << DataFile_Error();
    const uint8_t* record = DebugInfo_GetForCode(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::memcmp(record, "REC1", 4), 0);
    EXPECT_EQ(DebugInfo_GetForCode(1), nullptr) << "record offset 0";
    EXPECT_EQ(DebugInfo_GetForCode(2), nullptr) << "record index outside the table";
    // The table has codes 0 to 2, so 3 is the first index past it; a negative index gives null as
    // well.
    EXPECT_EQ(DebugInfo_GetForCode(3), nullptr);
    EXPECT_EQ(DebugInfo_GetForCode(-1), nullptr);
    uint32_t count = 0;
    // The count is the first word of the INST data. A caller that does not need an output may pass
    // null for it.
    ASSERT_NE(DebugInfo_InstanceData(&count, nullptr), nullptr);
    EXPECT_EQ(count, 5u);
}

TEST_F(DataFileTest, ADamagedDebugCompanionIsIgnored) {
    Bytes wrongSize = Companion();
    // One more than the real size, so the file as a whole is turned down.
    PutU32(wrongSize, 4, GetU32(wrongSize, 4) + 1);
    Bytes badTable = Companion();
    // Byte 16 is the first data byte of DBGI, after the 8-byte file header and the 8-byte chunk
    // header, and holds the code count.
    PutU32(badTable, 16, 0x40000000u);  // DBGI code count past the chunk
    for (const Bytes& companion : {wrongSize, badTable}) {
        Write(Path("data.zmdebug"), companion);
        // The game itself must still load, since the companion is an optional extra.
        ASSERT_TRUE(LoadBoth(SoundFile())) << DataFile_Error();
        EXPECT_EQ(DebugInfo_GetForCode(0), nullptr);
        // In the second file the INST chunk is intact, yet its data is not offered either: a
        // companion with one bad chunk is dropped whole.
        EXPECT_EQ(DebugInfo_InstanceData(nullptr, nullptr), nullptr);
        // The image, scripts and functions of this round are cleared so that the second companion
        // meets a fresh load.
        DataFile_Free();
        Script_Init();
        Function_FreeTable();
    }
}

}  // namespace
