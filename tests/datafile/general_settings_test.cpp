// General settings: the general chunk's header (pre-scan and main pass), the
// options chunk in both forms with its constants, the language chunk and
// options.ini, each applied to the engine's state. Fixture files are built
// with the data file writer and read through the real loaders.
#include "engine/core/core_state.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/datafile/general_settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/code/link_record.h"
#include "engine/code/script.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/sandbox.h"
#include "engine/core/time_source.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/core/frame_settings.h"
#include "engine/host/window_state.h"
#include "engine/file/ini_file.h"
#include "engine/value/physics_provider.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/host_fixture.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"

namespace {

using datafile::DataFileWriter;

// A finished data file and the place of one of its chunks.
struct Fixture {
    std::vector<uint8_t> bytes;

    // Data of the first chunk with that tag (null when there is none).
    uint8_t* Chunk(const char* tag, uint32_t* length) {
        // The first chunk starts after eight bytes of file header. Each chunk is a four-byte tag,
        // a four-byte data length and the data, and the next one follows directly.
        size_t at = 8;
        while (at + 8 <= bytes.size()) {
            uint32_t len;
            // Copied with memcpy because a chunk may start at an address that is not aligned for a
            // uint32_t.
            std::memcpy(&len, &bytes[at + 4], 4);
            if (std::memcmp(&bytes[at], tag, 4) == 0) {
                *length = len;
                // Points into bytes, so writing through it edits this fixture. A copy of the
                // fixture has its bytes elsewhere and needs a pointer of its own.
                return &bytes[at + 8];
            }
            // The length is widened before the addition. In 32 bits a length of 0xFFFFFFF8 plus 8
            // would be 0, and the walk would stay on the same chunk for ever.
            at += 8 + size_t{len};
        }
        *length = 0;
        return nullptr;
    }
};

// The format picks the layout the writer produces, which lets a test write the header of an older
// version, for example 11, where the feature flags are not yet present.
Fixture Build(const std::function<void(DataFileWriter&)>& fill, uint8_t format = datafile::kCurrentFormatVersion) {
    DataFileWriter writer(format);
    fill(writer);
    return Fixture{writer.Finish()};
}

// Reads four bytes in the host's byte order, the same way the chunk walk reads lengths.
uint32_t Word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void SetWord(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

class GeneralSettingsTest : public HostTest {
protected:
    // The base fixture is set up first and torn down last, so both calls of ResetAll run while it
    // is in place.
    void SetUp() override {
        HostTest::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        HostTest::TearDown();
    }
    // This state is process-wide and the loaders write to it, so a test has to start from known
    // values. The rate of 0 shows that a later 50 came from the file; everyErrorAborts false and
    // copyOnWrite true are the opposite of what the current-form options test loads.
    static void ResetAll() {
        DataFile_ResetState();
        Code_ResetState();
        Core_ResetState();
        Host_SetProvider(nullptr);
        Function_SetRegistrationContext(FunctionRegistrationContext{});
        Variable_SetNameFormat(datafile::kCurrentFormatVersion);
        TimeSource_SetFPS(0.0);
        DataFile_ResetState();
        Error_State().everyErrorAborts = false;
        Value_State().copyOnWrite = true;
    }

    // The loader gets the chunk and the whole image as well, because the strings of the header are
    // stored as offsets from the start of the file.
    bool PreScan(Fixture& f) {
        uint32_t length;
        uint8_t* chunk = f.Chunk("GEN8", &length);
        return GeneralInfo_PreScan(chunk, length, f.bytes.data(), f.bytes.size());
    }
    bool MainPass(Fixture& f) {
        uint32_t length;
        uint8_t* chunk = f.Chunk("GEN8", &length);
        return GeneralInfo_Load(chunk, length, f.bytes.data(), f.bytes.size());
    }
    // Unlike the other helpers this returns more than a bool: an options chunk can be loaded,
    // ignored or malformed, and the tests tell the last two apart.
    OptionsChunkResult Options(Fixture& f) {
        uint32_t length;
        uint8_t* chunk = f.Chunk("OPTN", &length);
        return Options_ReadChunk(chunk, length, f.bytes.data(), f.bytes.size());
    }
    bool Languages(Fixture& f) {
        uint32_t length;
        uint8_t* chunk = f.Chunk("LANG", &length);
        return Language_LoadChunk(chunk, length, f.bytes.data(), f.bytes.size());
    }

    const std::string& ReleaseConsoleText() const { return m_release.Text(); }

    // Collects what is written to the release console during a test, so that the loaders' messages
    // can be searched afterwards.
    ConsoleCapture m_release{ReleaseConsole};
};

// The values differ from one another, so a field read from the wrong place shows. In afterGameId
// the first and last of the sixteen bytes are marked, which catches a copy that starts late or
// stops early.
datafile::GeneralInfo SampleHeader() {
    datafile::GeneralInfo info;
    info.quiet = 1;
    info.configName = "Steam";
    info.gameName = "Tessa Quest";
    info.displayName = "Tessa Quest: Deluxe";
    info.gameId = 4242;
    info.afterGameId[0] = 0xAB;
    info.afterGameId[15] = 0xCD;
    info.highestInstanceId = 123456;
    info.highestTileId = 7654321;
    info.majorVersion = 2;
    info.windowWidth = 1280;
    info.windowHeight = 720;
    // Bit 0 is full screen and bit 12 turns on the external sandbox flag. Bit 5 is the one that
    // must survive when bit 0 is cleared by the windowed setting.
    info.windowFlags = 0x1 | 0x20 | (1u << 12) | (1u << 16);
    info.featureFlags = 0x4;
    // The order is deliberately not ascending: it must come back as 3, 1, 2 and not sorted. The
    // malformed-header test also counts on there being three rooms.
    info.roomOrder = {3, 1, 2};
    info.gameSpeed = 50.0f;
    return info;
}

// --- general chunk ---------------------------------------------------------------

TEST_F(GeneralSettingsTest, PreScanAppliesTheHeaderToTheEngine) {
    Fixture f = Build([](DataFileWriter& w) { w.WriteGeneral(SampleHeader()); });
    ASSERT_TRUE(PreScan(f));

    const GeneralHeader& h = GeneralInfo_State();
    // One header byte feeds two settings. With its bit 0 set the game is quiet and, further down,
    // debug mode is off.
    EXPECT_TRUE(h.quiet);
    EXPECT_EQ(h.formatVersion, datafile::kCurrentFormatVersion);
    EXPECT_EQ(h.configName, "Steam");
    EXPECT_EQ(h.gameName, "Tessa Quest");
    EXPECT_EQ(h.displayName, "Tessa Quest: Deluxe");
    EXPECT_EQ(h.gameId, 4242);
    EXPECT_TRUE(h.externalSandboxed);
    EXPECT_TRUE(h.extensionQueryFlag);
    EXPECT_FALSE(h.roamingSaveArea);
    EXPECT_EQ(h.featureFlags, 0x4u);
    EXPECT_EQ(h.windowWidth, 1280);
    EXPECT_EQ(h.windowHeight, 720);
    EXPECT_EQ(h.windowFlags, 0x1u | 0x20u | (1u << 12) | (1u << 16));
    // Depends on the format version: it holds for the current format and not for format 11 in the
    // next test.
    EXPECT_TRUE(h.currentBytecode);
    EXPECT_TRUE(h.version2);

    EXPECT_EQ(Process_State().gameName, "Tessa Quest");
    EXPECT_EQ(GameVariables_State().gameId, 4242);
    EXPECT_STREQ(GameVariables_State().projectName, "Tessa Quest");
    EXPECT_STREQ(GameVariables_State().displayName, "Tessa Quest: Deluxe");
    EXPECT_FALSE(GameVariables_State().debugMode);  // bit 0 of byte 0 set
    EXPECT_TRUE(Run_FrameSettings().version2);
    EXPECT_TRUE(Function_GetRegistrationContext().externalSandboxed);
    EXPECT_TRUE(Function_GetRegistrationContext().version2);
    EXPECT_EQ(Window_State().windowFlags, h.windowFlags);
    EXPECT_EQ(Window_State().baseWidth, 1280);
    EXPECT_EQ(Window_State().displayName, "Tessa Quest: Deluxe");
}

TEST_F(GeneralSettingsTest, PreScanDefaultsAndOlderFormats) {
    // With no names in the file each reader gets its own fallback: the configuration name becomes
    // Default, the game name an empty string, and the display name a null pointer in the game
    // variables.
    datafile::GeneralInfo info;  // no names, major version 2
    info.majorVersion = 1;
    Fixture f = Build([&](DataFileWriter& w) { w.WriteGeneral(info); }, 11);
    ASSERT_TRUE(PreScan(f));
    const GeneralHeader& h = GeneralInfo_State();
    EXPECT_EQ(h.configName, "Default");
    EXPECT_EQ(h.gameName, "");
    EXPECT_EQ(GameVariables_State().displayName, nullptr);  // reads as the engine's default
    EXPECT_EQ(h.featureFlags, ~uint64_t{0});               // below format 12: all bits
    EXPECT_FALSE(h.currentBytecode);
    EXPECT_FALSE(h.version2);
    EXPECT_FALSE(Run_FrameSettings().version2);
    EXPECT_TRUE(GameVariables_State().debugMode);
    // The pre-scan also passes the format version on to the code that deals with variable names.
    EXPECT_EQ(Variable_GetNameFormat(), 11);

    // Bit 12 sets the sandbox flag and never clears it.
    Function_SetRegistrationContext(FunctionRegistrationContext{true, true});
    ASSERT_TRUE(PreScan(f));
    EXPECT_TRUE(Function_GetRegistrationContext().externalSandboxed);
}

TEST_F(GeneralSettingsTest, InAWindowClearsTheFullScreenBit) {
    Process_Settings().forceWindowed = true;
    Fixture f = Build([](DataFileWriter& w) { w.WriteGeneral(SampleHeader()); });
    ASSERT_TRUE(PreScan(f));
    EXPECT_EQ(GeneralInfo_State().windowFlags & 1u, 0u);
    EXPECT_EQ(GeneralInfo_State().windowFlags & 0x20u, 0x20u);
    // The chunk itself still has bit 0 set, so the main pass is checked as well: flags taken from
    // the file again without the mask would bring full screen back.
    ASSERT_TRUE(MainPass(f));
    EXPECT_EQ(Window_State().windowFlags & 1u, 0u);
}

TEST_F(GeneralSettingsTest, MainPassReadsIdsRoomOrderAndGameSpeed) {
    Fixture f = Build([](DataFileWriter& w) { w.WriteGeneral(SampleHeader()); });
    // The pre-scan comes first, as it does when a data file is loaded. The fields checked below
    // are those the main pass has to deliver.
    ASSERT_TRUE(PreScan(f));
    ASSERT_TRUE(MainPass(f));
    const GeneralHeader& h = GeneralInfo_State();
    EXPECT_EQ(h.highestInstanceId, 123456);
    EXPECT_EQ(h.highestTileId, 7654321);
    EXPECT_EQ(h.afterGameId[0], 0xAB);
    EXPECT_EQ(h.afterGameId[15], 0xCD);
    EXPECT_EQ(h.roomOrder, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_TRUE(h.hasGameSpeed);
    EXPECT_FLOAT_EQ(h.gameSpeed, 50.0f);
    // The speed does not stay in the header state only; it becomes the rate of the time source.
    EXPECT_DOUBLE_EQ(TimeSource_State().rate, 50.0);

    // Clears the id in three places: the header state, the sixteen bytes after it and the copy
    // held by the game variables.
    GeneralInfo_ClearGameId();
    EXPECT_EQ(GeneralInfo_State().gameId, 0);
    EXPECT_EQ(GeneralInfo_State().afterGameId[0], 0);
    EXPECT_EQ(GameVariables_State().gameId, 0);
}

TEST_F(GeneralSettingsTest, GameSpeedIsReadOnlyForVersionTwoGamesOfFormat14) {
    struct Case {
        uint8_t format;
        uint32_t major;
        bool read;
    };
    // Both conditions have to hold. Format 14 with major version 2 is the lowest that is read;
    // format 17 fails on its major version 1, and format 13 fails although its major version is 2.
    for (const Case& c : {Case{14, 2, true}, Case{17, 1, false}, Case{13, 2, false}}) {
        // Cast to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.format));
        // Without these two resets the speed read in the first case would still be in the state
        // when the other cases check that none was read.
        DataFile_ResetState();
        TimeSource_SetFPS(0.0);
        datafile::GeneralInfo info = SampleHeader();
        info.majorVersion = c.major;
        Fixture f = Build([&](DataFileWriter& w) { w.WriteGeneral(info); }, c.format);
        ASSERT_TRUE(PreScan(f));
        ASSERT_TRUE(MainPass(f));
        EXPECT_EQ(GeneralInfo_State().hasGameSpeed, c.read);
        EXPECT_DOUBLE_EQ(TimeSource_State().rate, c.read ? 50.0 : 0.0);
        // The room order has to arrive in all three cases, whether or not a speed is read.
        EXPECT_EQ(GeneralInfo_State().roomOrder, (std::vector<int32_t>{3, 1, 2}));
    }
}

TEST_F(GeneralSettingsTest, RoomOrderLiesWhereTheFormatVersionSays) {
    // The offset moves when a format puts more fields before the room order: 4 bytes more in
    // format 10, 8 in 11, 8 in 12, 4 in 13 and 4 in 14. Formats 14 and 17 share offset 128.
    const std::pair<int32_t, size_t> table[] = {{7, 44},   {8, 100},  {9, 100},  {10, 104}, {11, 112},
                                                {12, 120}, {13, 124}, {14, 128}, {17, 128}};
    for (const auto& [format, offset] : table) {
        SCOPED_TRACE(format);
        EXPECT_EQ(GeneralInfo_RoomOrderOffset(format), offset);
        if (format < 8) continue;  // the writer starts at format 8
        datafile::GeneralInfo info;
        info.majorVersion = 1;
        info.roomOrder = {5, 9};
        Fixture f = Build([&](DataFileWriter& w) { w.WriteGeneral(info); }, static_cast<uint8_t>(format));
        uint32_t length;
        const uint8_t* chunk = f.Chunk("GEN8", &length);
        // The number of rooms comes first and the ids follow it. Looking at the written bytes
        // checks that the writer and the loader agree on the place, not just that the loader's own
        // table is consistent.
        ASSERT_EQ(Word(chunk + offset), 2u);
        ASSERT_TRUE(MainPass(f));
        EXPECT_EQ(GeneralInfo_State().roomOrder, (std::vector<int32_t>{5, 9}));
    }

    // Below format 8 the count shares its place with the major version.
    std::vector<uint8_t> image(8 + 8 + 56, 0);
    uint8_t* chunk = image.data() + 16;
    chunk[1] = 7;
    SetWord(chunk + 44, 1);
    SetWord(chunk + 48, 6);
    ASSERT_TRUE(GeneralInfo_Load(chunk, 56, image.data(), image.size()));
    EXPECT_EQ(GeneralInfo_State().roomOrder, (std::vector<int32_t>{6}));
    EXPECT_EQ(GeneralInfo_State().windowWidth, 800);  // not read below format 8
}

TEST_F(GeneralSettingsTest, MalformedHeadersAreRefusedWithoutChangingState) {
    Fixture good = Build([](DataFileWriter& w) { w.WriteGeneral(SampleHeader()); });
    uint32_t length;
    const uint8_t* original = good.Chunk("GEN8", &length);
    // Kept as an offset, since each case damages its own copy and the pointer is good for the
    // original only.
    const size_t chunkAt = static_cast<size_t>(original - good.bytes.data());

    struct Case {
        const char* name;
        // A case may change the chunk's bytes or only the length passed to the loaders; the image
        // itself keeps its size.
        std::function<void(uint8_t* chunk, uint32_t* length)> damage;
        bool preScanFails;
        bool mainFails;
    };
    // In this format the room count is at 128 and the game name's offset at 40. 0x40000000 rooms
    // of four bytes make 0x100000000, which is 0 in 32 bits, so a narrow size check would let it
    // through. Length 184 is 128 plus the count, three rooms and 40 bytes, which leaves no
    // complete game speed. The pre-scan does not look that far and passes; a bad name fails only
    // the pre-scan, as the main pass does not resolve it.
    const Case cases[] = {
        {"room count past the chunk", [](uint8_t* c, uint32_t*) { SetWord(c + 128, 0x40000000u); }, false, true},
        {"room count wraps", [](uint8_t* c, uint32_t*) { SetWord(c + 128, 0xFFFFFFFFu); }, false, true},
        {"game speed cut off", [](uint8_t*, uint32_t* n) { *n = 128 + 4 + 12 + 40; }, false, true},
        {"too short for format", [](uint8_t*, uint32_t* n) { *n = 100; }, true, true},
        {"no format byte", [](uint8_t*, uint32_t* n) { *n = 1; }, true, true},
        {"game name past the file", [](uint8_t* c, uint32_t*) { SetWord(c + 40, 0x7FFFFFF0u); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f = good;
        uint8_t* chunk = f.bytes.data() + chunkAt;
        uint32_t n = length;
        c.damage(chunk, &n);
        DataFile_ResetState();
        EXPECT_EQ(GeneralInfo_PreScan(chunk, n, f.bytes.data(), f.bytes.size()), !c.preScanFails);
        // The state was reset just before, so an empty name shows that a refused pre-scan stored
        // none.
        if (c.preScanFails) {
            EXPECT_EQ(GeneralInfo_State().gameName, "");
        }
        // Set by hand because a refused pre-scan does not set it, and the game speed is read only
        // for version two games.
        GeneralInfo_State().version2 = true;
        // Room 77 is in none of the fixtures. Finding it after a refusal shows that the main pass
        // left the old order alone instead of clearing or half filling it.
        GeneralInfo_State().roomOrder = {77};
        EXPECT_EQ(GeneralInfo_Load(chunk, n, f.bytes.data(), f.bytes.size()), !c.mainFails);
        if (c.mainFails) {
            EXPECT_EQ(GeneralInfo_State().roomOrder, (std::vector<int32_t>{77}));
        }
    }

    // A string at the very end of the image with no terminator.
    Fixture f = good;
    // The string offset written below points at this last byte. The string has one character and
    // then the image ends, so the search for its terminator has to stop there and refuse the
    // header.
    f.bytes.back() = 'x';
    uint8_t* chunk = f.bytes.data() + chunkAt;
    SetWord(chunk + 100, static_cast<uint32_t>(f.bytes.size() - 1));
    EXPECT_FALSE(GeneralInfo_PreScan(chunk, length, f.bytes.data(), f.bytes.size()));
    // A chunk that does not lie inside the file.
    EXPECT_FALSE(GeneralInfo_Load(chunk, length, f.bytes.data(), chunkAt + 10));
    EXPECT_FALSE(GeneralInfo_PreScan(nullptr, 0, f.bytes.data(), f.bytes.size()));
    EXPECT_NE(ReleaseConsoleText().find("General chunk: "), std::string::npos);
}

// --- options chunk ---------------------------------------------------------------

// Each named option reads its own bit of the state's flags, whatever wrote
// them (a direct write, a reset to the defaults).
TEST_F(GeneralSettingsTest, OptionFlagsReadTheirOwnBitsOfTheState) {
    const OptionFlag named[] = {OPTION_FULLSCREEN,          OPTION_AUDIO_ENABLED,           OPTION_SHOW_CURSOR,
                                OPTION_ALT_ENTER_FULLSCREEN, OPTION_PAUSE_WHEN_INACTIVE,     OPTION_EVERY_ERROR_ABORTS,
                                OPTION_COLLISION_COMPATIBILITY, OPTION_FILE_SANDBOX_OFF, OPTION_ARRAY_COPY_ON_WRITE};
    for (const OptionFlag set : named) {
        // An OptionFlag is a bit number, not a mask. With one bit set only its own option may
        // answer true; with that bit alone cleared only its own option may answer false. Two
        // options sharing a bit would fail both ways.
        Options_State().flags = 1u << set;
        for (const OptionFlag asked : named) EXPECT_EQ(Options_Flag(asked), asked == set) << set << " " << asked;
        Options_State().flags = ~(1u << set);
        for (const OptionFlag asked : named) EXPECT_EQ(Options_Flag(asked), asked != set) << set << " " << asked;
    }
    DataFile_ResetState();
    for (const OptionFlag asked : named) {
        EXPECT_EQ(Options_Flag(asked), ((kOptionDefaultFlags >> asked) & 1u) != 0) << asked;
    }
}

TEST_F(GeneralSettingsTest, CurrentFormOptionsReachTheEngine) {
    // A margin of 3 is marked as coming from the command line. That mark protects it against
    // options.ini, but not against the constant in this chunk.
    Process_Settings().sleepMargin = 3;
    Process_Settings().sleepMarginFromCommandLine = true;

    datafile::OptionsInfo o;
    // Starts from the defaults, clears two options and sets four. The flags are 64 bits wide in
    // the chunk; bit 40 lies above the options checked here and must not disturb them.
    o.flags = (datafile::kOptionDefaultFlags & ~datafile::kOptionArrayCopyOnWrite & ~datafile::kOptionShowCursor) |
              datafile::kOptionErrorsAbort | datafile::kOptionAudioEnabled | datafile::kOptionPauseWhenInactive |
              datafile::kOptionSandboxOff | (uint64_t{1} << 40);
    o.windowColour = 0x123456;
    o.valueA = 7;
    o.nonzeroValue = 0;
    // Names starting with @@ are used up as settings: each of the six sets its value and does not
    // stay in the list. Only SomethingElse is kept, hence the single constant expected below.
    o.constants = {{"@@SleepMargin", "6"},    {"@@DrawColour", "0xFF00FF"}, {"@@VersionMajor", "1"},
                   {"@@VersionMinor", "2"},   {"@@VersionBuild", "30"},     {"@@VersionRevision", "4"},
                   {"SomethingElse", "value"}};
    Fixture f = Build([&](DataFileWriter& w) { w.WriteOptions(o); });
    ASSERT_EQ(Options(f), OPTIONS_CHUNK_LOADED);

    const OptionsState& s = Options_State();
    EXPECT_TRUE(Options_Flag(OPTION_AUDIO_ENABLED));
    EXPECT_TRUE(Options_Flag(OPTION_PAUSE_WHEN_INACTIVE));
    EXPECT_TRUE(Options_Flag(OPTION_FILE_SANDBOX_OFF));
    EXPECT_TRUE(Sandbox_IsDisabled()) << "the file sandbox follows the option";
    EXPECT_FALSE(Value_State().copyOnWrite);
    EXPECT_TRUE(Error_State().everyErrorAborts);
    EXPECT_FALSE(Window_State().optionShowCursor);
    EXPECT_TRUE(Window_State().optionAltEnter);
    // The chunk gives 24 bits of colour, and the window receives them with the top byte filled:
    // 0x123456 becomes 0xFF123456.
    EXPECT_EQ(Window_State().colour, 0xFF123456u);
    EXPECT_EQ(s.windowColour, 0x123456);
    EXPECT_EQ(s.valueA, 7);
    // Stored as a yes or no: the 0 in the chunk reads as false.
    EXPECT_FALSE(s.nonzeroValue);
    EXPECT_EQ(Process_Settings().sleepMargin, 6);  // replaces even the command line's
    EXPECT_TRUE(s.hasDrawColour);
    EXPECT_EQ(s.drawColour, 0xFF00FFu);
    EXPECT_EQ(s.versionMajor, 1);
    EXPECT_EQ(s.versionMinor, 2);
    EXPECT_EQ(s.versionBuild, 30);
    EXPECT_EQ(s.versionRevision, 4);
    ASSERT_EQ(s.constants.size(), 1u);
    EXPECT_EQ(s.constants[0].first, "SomethingElse");
    EXPECT_EQ(s.constants[0].second, "value");
}

TEST_F(GeneralSettingsTest, AnUnknownFormVersionLeavesTheDefaults) {
    datafile::OptionsInfo o;
    o.formVersion = 3;
    o.flags = datafile::kOptionErrorsAbort;
    o.constants = {{"@@VersionMajor", "9"}};
    Fixture f = Build([&](DataFileWriter& w) { w.WriteOptions(o); });
    // A well-formed chunk of a form version the loader does not know is ignored, not malformed.
    // Nothing in it is applied, neither its flags nor its version constant.
    EXPECT_EQ(Options(f), OPTIONS_CHUNK_IGNORED);
    EXPECT_EQ(Options_State().flags, kOptionDefaultFlags);
    EXPECT_EQ(Options_State().versionMajor, 0);
    EXPECT_FALSE(Error_State().everyErrorAborts);
    uint32_t length;
    uint8_t* chunk = f.Chunk("OPTN", &length);
    // Options_LoadChunk returns false for an ignored chunk, while the registered handler tested
    // next returns true for the same bytes. Registering this function in the handler's place would
    // make an unknown form fail the whole load.
    EXPECT_FALSE(Options_LoadChunk(chunk, length, f.bytes.data(), f.bytes.size()));

    // The dispatch counts an ignored chunk as read.
    GeneralSettings_RegisterLoaders();
    const ChunkHandler* handler = ChunkLoaders_Find(ChunkTag("OPTN"));
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->mainPass, nullptr);
    EXPECT_TRUE(handler->mainPass(chunk, length, f.bytes.data(), f.bytes.size()));
    // The word at 4 is the form version. With 2 the loader goes on to read the chunk, reaches the
    // count at 60 and finds it too large; that is malformed, and the handler does report it.
    SetWord(chunk + 4, 2);
    SetWord(chunk + 60, 1000);  // constant count past the chunk
    EXPECT_FALSE(handler->mainPass(chunk, length, f.bytes.data(), f.bytes.size()));
    EXPECT_EQ(ChunkLoaders_Find(ChunkTag("GEN8"))->preScan, &GeneralInfo_PreScan);
    EXPECT_EQ(ChunkLoaders_Find(ChunkTag("GEN8"))->mainPass, &GeneralInfo_Load);
    // GENL is handled by the same pre-scan as GEN8.
    EXPECT_EQ(ChunkLoaders_Find(ChunkTag("GENL"))->preScan, &GeneralInfo_PreScan);
    EXPECT_EQ(ChunkLoaders_Find(ChunkTag("LANG"))->mainPass, &Language_LoadChunk);
}

TEST_F(GeneralSettingsTest, OldFormReadsFlagsFromItsFields) {
    // Bits 27 to 29 keep what they were.
    Options_State().flags |= 1u << OPTION_COLLISION_COMPATIBILITY;
    datafile::OptionsInfo o;
    o.form = datafile::OptionsInfo::Form::Old;
    o.flags = datafile::kOptionErrorsAbort | datafile::kOptionFullScreen | datafile::kOptionAudioEnabled |
              (uint64_t{1} << 23);
    o.windowColour = 0x00FF00;
    o.valueB = 11;
    o.valueC = 12;
    o.constants = {{"@@SleepMargin", "-4"}};
    GeneralInfo_State().formatVersion = 4;  // bit 23 is read from format 5 on
    Fixture f = Build([&](DataFileWriter& w) { w.WriteOptions(o); });
    ASSERT_EQ(Options(f), OPTIONS_CHUNK_LOADED);
    // Full screen, audio and aborting on errors come from the chunk's fields. The collision bit
    // set above and copy-on-write from the defaults are kept from before. Bit 23 is in the file
    // but absent here, because the format version is 4.
    EXPECT_EQ(Options_State().flags, (1u << OPTION_FULLSCREEN) | (1u << OPTION_AUDIO_ENABLED) |
                                         (1u << OPTION_EVERY_ERROR_ABORTS) | (1u << OPTION_COLLISION_COMPATIBILITY) |
                                         (1u << OPTION_ARRAY_COPY_ON_WRITE));
    EXPECT_TRUE(Error_State().everyErrorAborts);
    EXPECT_TRUE(Value_State().copyOnWrite);
    EXPECT_EQ(Options_State().windowColour, 0x00FF00);
    EXPECT_EQ(Options_State().valueB, 11);
    EXPECT_EQ(Options_State().valueC, 12);
    EXPECT_EQ(Process_Settings().sleepMargin, 0);  // a negative margin is taken as 0

    // The same chunk is read again, and only the format version and the windowed setting differ.
    // Bit 23 now arrives and full screen is dropped, though the file asks for both.
    GeneralInfo_State().formatVersion = 5;
    Process_Settings().forceWindowed = true;
    ASSERT_EQ(Options(f), OPTIONS_CHUNK_LOADED);
    EXPECT_TRUE(Options_State().flags & (1u << 23));
    EXPECT_FALSE(Options_Flag(OPTION_FULLSCREEN));  // forced off by -inawindow
}

TEST_F(GeneralSettingsTest, MalformedOptionsChangeNothing) {
    datafile::OptionsInfo o;
    o.flags = datafile::kOptionErrorsAbort;
    // The first constant is sound in itself. A loader that applied constants before checking the
    // whole chunk would leave the major version at 9 in the cases with a bad count.
    o.constants = {{"@@VersionMajor", "9"}, {"A", "B"}};
    Fixture good = Build([&](DataFileWriter& w) { w.WriteOptions(o); });
    uint32_t length;
    const size_t at = static_cast<size_t>(good.Chunk("OPTN", &length) - good.bytes.data());

    struct Case {
        const char* name;
        std::function<void(uint8_t*, uint32_t*)> damage;
    };
    // The chunk has its form marker at 0, the form version at 4, the constant count at 60 and the
    // constants from 64. It holds two constants, so a count of 3 is just one too many; 0x80000000
    // is negative as a signed number. Lengths 60 and 6 cut off the count and part of the version.
    // A marker of 0 selects the old form, for which 100 bytes are too few.
    const Case cases[] = {
        {"count past the chunk", [](uint8_t* c, uint32_t*) { SetWord(c + 60, 3); }},
        {"negative count", [](uint8_t* c, uint32_t*) { SetWord(c + 60, 0x80000000u); }},
        {"huge count", [](uint8_t* c, uint32_t*) { SetWord(c + 60, 0x7FFFFFFFu); }},
        {"cut before the constants", [](uint8_t*, uint32_t* n) { *n = 60; }},
        {"cut before the version", [](uint8_t*, uint32_t* n) { *n = 6; }},
        {"old form too short", [](uint8_t* c, uint32_t* n) { SetWord(c, 0), *n = 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh defaults, so that the checks below see what this one chunk did.
        DataFile_ResetState();
        Fixture f = good;
        uint32_t n = length;
        c.damage(f.bytes.data() + at, &n);
        EXPECT_EQ(Options_ReadChunk(f.bytes.data() + at, n, f.bytes.data(), f.bytes.size()), OPTIONS_CHUNK_MALFORMED);
        EXPECT_EQ(Options_State().flags, kOptionDefaultFlags);
        EXPECT_EQ(Options_State().versionMajor, 0);
        EXPECT_FALSE(Error_State().everyErrorAborts);
    }

    // A constant whose strings lie outside the file is skipped; the others load.
    Fixture f = good;
    // The word at 64 is the name offset of the first constant. @@VersionMajor is therefore lost
    // and the version stays 0, while the second constant, A, is still kept.
    SetWord(f.bytes.data() + at + 64, 0xFFFFFFF0u);
    ASSERT_EQ(Options_ReadChunk(f.bytes.data() + at, length, f.bytes.data(), f.bytes.size()), OPTIONS_CHUNK_LOADED);
    EXPECT_EQ(Options_State().versionMajor, 0);
    ASSERT_EQ(Options_State().constants.size(), 1u);
    EXPECT_NE(ReleaseConsoleText().find("constant 0 has a bad string offset"), std::string::npos);
}

TEST_F(GeneralSettingsTest, DefaultsOfEveryPassKeepFourOptions) {
    // Everything is on except copy-on-write. The four kept options must then stay as they are,
    // three on and one off, while the rest go back to their defaults.
    Options_State().flags = ~0u & ~(1u << OPTION_ARRAY_COPY_ON_WRITE);
    Options_State().constants = {{"a", "b"}};
    Options_State().versionMajor = 3;
    Process_Settings().errorDisplay = false;
    Error_State().showErrors = false;
    Error_State().everyErrorAborts = true;
    Options_ResetDefaults();
    const uint32_t kept = (1u << OPTION_AUDIO_ENABLED) | (1u << OPTION_COLLISION_COMPATIBILITY) |
                          (1u << OPTION_FILE_SANDBOX_OFF);
    // The defaults without copy-on-write, plus the three kept options that were on. The expected
    // value holds whatever the defaults say about those four.
    EXPECT_EQ(Options_State().flags, (kOptionDefaultFlags & ~(1u << OPTION_ARRAY_COPY_ON_WRITE)) | kept);
    EXPECT_FALSE(Value_State().copyOnWrite);
    EXPECT_FALSE(Error_State().everyErrorAborts);
    EXPECT_TRUE(Options_State().constants.empty());
    EXPECT_EQ(Options_State().versionMajor, 0);
    EXPECT_EQ(Options_State().windowColour, 0xFFFFFF);
    // The reset also turns error display back on in both places that hold it.
    EXPECT_TRUE(Process_Settings().errorDisplay);
    EXPECT_TRUE(Error_State().showErrors);
}

TEST_F(GeneralSettingsTest, NumberTextsOfTheConstants) {
    // The prefix picks the base: 0x is hex, a leading 0 octal, anything else decimal. So 010 is 8,
    // and 09 ends after its 0 because 9 is no octal digit. Blanks and a sign may come first, and
    // reading stops at the first character that does not fit, which makes 7 of the text with +7x.
    // A negative wraps, -1 giving 0xFFFFFFFF, while a number too large is held at that same
    // maximum.
    const std::pair<const char*, uint32_t> unsignedCases[] = {
        {"16711935", 16711935u}, {"0x10", 16u},        {"0XfF", 255u},         {"010", 8u},
        {"09", 0u},              {"-1", 0xFFFFFFFFu},  {"-0x10", 0xFFFFFFF0u}, {"4294967295", 0xFFFFFFFFu},
        {"99999999999", 0xFFFFFFFFu}, {"  +7x", 7u},   {"0x", 0u},             {"abc", 0u},
        {"", 0u},
    };
    for (const auto& [text, value] : unsignedCases) EXPECT_EQ(Options_ParseUnsigned(text), value) << text;
    EXPECT_EQ(Options_ParseUnsigned(nullptr), 0u);

    // Signed numbers are clamped at both ends: 2147483648 is one too many and gives INT32_MAX.
    // Text without leading digits gives 0, even the word true.
    const std::pair<const char*, int32_t> intCases[] = {
        {"42", 42}, {" -5", -5}, {"7abc", 7}, {"true", 0}, {"", 0}, {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"-99999999999999999999", INT32_MIN}, {"+3", 3},
    };
    for (const auto& [text, value] : intCases) EXPECT_EQ(Options_ParseInt(text), value) << text;
}

// --- language chunk --------------------------------------------------------------

TEST_F(GeneralSettingsTest, LanguageTableIsKept) {
    datafile::LanguageTable table;
    table.entryNames = {"hello", "bye"};
    table.languages = {{"English", "GB", {"Hello", "Bye"}}, {"Deutsch", "DE", {"Hallo", "Tschuess"}}};
    Fixture f = Build([&](DataFileWriter& w) { w.WriteLanguages(table); });
    ASSERT_TRUE(Languages(f));
    const LanguageState& s = Language_State();
    // An index into the languages: 0 is the first one, and -1 in the cases below means that no
    // table is loaded.
    EXPECT_EQ(s.current, 0);
    EXPECT_EQ(s.entryNames, (std::vector<std::string>{"hello", "bye"}));
    ASSERT_EQ(s.languages.size(), 2u);
    EXPECT_EQ(s.languages[1].name, "Deutsch");
    EXPECT_EQ(s.languages[1].region, "DE");
    EXPECT_EQ(s.languages[1].entries[1], "Tschuess");

    uint32_t length;
    uint8_t* chunk = f.Chunk("LANG", &length);
    struct Case {
        const char* name;
        uint32_t languages, entries;
        bool ok;
    };
    // A count of zero or below for the languages, or none for the entries, is accepted as an empty
    // table. Three languages are refused because the data holds two. In the last case the product
    // of the counts is 2 to the power 60, whose low 32 bits are all 0, so a size worked out in 32
    // bits would look harmless.
    for (const Case& c : {Case{"no languages", 0, 2, true}, Case{"no entries", 2, 0, true},
                          Case{"negative", 0x80000000u, 2, true}, Case{"too many", 3, 2, false},
                          Case{"product wraps", 0x40000000u, 0x40000000u, false}}) {
        SCOPED_TRACE(c.name);
        Fixture copy = f;
        // The chunk's offset in the first fixture is applied to the copy, whose bytes are at
        // another address.
        uint8_t* data = copy.bytes.data() + (chunk - f.bytes.data());
        SetWord(data + 4, c.languages);
        SetWord(data + 8, c.entries);
        EXPECT_EQ(Language_LoadChunk(data, length, copy.bytes.data(), copy.bytes.size()), c.ok);
        // The load at the top of the test left two languages in the state. They must be gone after
        // each case, whether the chunk was accepted or refused.
        EXPECT_EQ(Language_State().current, -1);
        EXPECT_TRUE(Language_State().languages.empty());
    }
    SetWord(chunk + 12, 0xFFFFFFFFu);  // first entry name outside the file
    EXPECT_FALSE(Language_LoadChunk(chunk, length, f.bytes.data(), f.bytes.size()));
    EXPECT_EQ(Language_State().current, -1);
}

// --- options.ini -------------------------------------------------------------------

IniFile Ini(const std::string& text) {
    // Parsed from memory, so the key tests need no file on disk.
    IniFile ini;
    ini.Parse(text.data(), text.size());
    return ini;
}

TEST_F(GeneralSettingsTest, IniKeysApplyAsTheCommandLineAllows) {
    struct Case {
        const char* name;
        const char* ini;
        // Sets what the command line would have left behind and runs before the ini text is read.
        // The check in expect runs after both.
        std::function<void(ProcessSettings&)> commandLine;
        std::function<bool()> expect;
    };
    auto none = [](ProcessSettings&) {};
    // The starting values show through: sleep margin 10, vertex buffer method -1, alternate sync 0
    // and landscape on. For orientations only the exact word True or a nonzero number such as 2
    // counts as on, so true in lower case turns portrait off. Section names are compared with
    // their case.
    const Case cases[] = {
        {"negative sleep margin", "[Windows]\nSleepMargin=-5\n", none,
         [] { return Process_Settings().sleepMargin == 0; }},
        {"sleep margin", "[Windows]\nSleepMargin=4\n", none, [] { return Process_Settings().sleepMargin == 4; }},
        {"command line margin wins", "[Windows]\nSleepMargin=4\n",
         [](ProcessSettings& s) { s.sleepMargin = 3, s.sleepMarginFromCommandLine = true; },
         [] { return Process_Settings().sleepMargin == 3; }},
        {"section name is exact", "[windows]\nSleepMargin=4\n", none,
         [] { return Process_Settings().sleepMargin == 10; }},
        {"vertex buffer method", "[Windows]\nVertexBufferMethod=2\n", none,
         [] { return OptionsIni_State().vertexBufferMethod == 2; }},
        {"vertex buffer method under -novb", "[Windows]\nVertexBufferMethod=2\n",
         [](ProcessSettings& s) { s.noVbOption = true; }, [] { return OptionsIni_State().vertexBufferMethod == -1; }},
        {"vertex buffer method under -multivb", "[Windows]\nVertexBufferMethod=1\n",
         [](ProcessSettings& s) { s.multiVbOption = true; },
         [] { return OptionsIni_State().vertexBufferMethod == -1; }},
        {"alternate sync", "[Windows]\nAlternateSyncMethod=1\n", none,
         [] { return OptionsIni_State().alternateSyncMethod == 1; }},
        {"alternate sync under -manualvsync", "[Windows]\nAlternateSyncMethod=1\n",
         [](ProcessSettings& s) { s.manualVsyncOption = true; },
         [] { return OptionsIni_State().alternateSyncMethod == 0; }},
        {"orientation lower-case true is off", "[DEFAULT]\nOrientPortrait=true\n", none,
         [] { return !OptionsIni_State().orientPortrait && OptionsIni_State().orientLandscape; }},
        {"orientation True", "[DEFAULT]\nOrientPortrait=False\nOrientPortraitFlipped=True\n", none,
         [] { return !OptionsIni_State().orientPortrait && OptionsIni_State().orientPortraitFlipped; }},
        {"orientation numbers", "[DEFAULT]\nOrientLandscape=0\nOrientLandscapeFlipped=2\n", none,
         [] { return !OptionsIni_State().orientLandscape && OptionsIni_State().orientLandscapeFlipped; }},
        {"trace", "[DEFAULT]\nTrace=1\n", none, [] { return Process_Settings().scriptTrace; }},
        {"trace off", "[DEFAULT]\nTrace=0\n", [](ProcessSettings& s) { s.scriptTrace = true; },
         [] { return !Process_Settings().scriptTrace; }},
        {"debug", "[DEFAULT]\nDebug=1\n", none,
         [] {
             // Debug=1 sets three things together: the mode, the overlay flags and listening for a
             // debugger. The next case shows that Debug=0 clears the mode but leaves overlay flags
             // of 5 as they were.
             return Process_Settings().debugMode && Process_Settings().debugOverlayFlags == 0x40000002u &&
                    Process_Settings().debuggerListen;
         }},
        {"debug off keeps the overlay flags", "[DEFAULT]\nDebug=0\n",
         [](ProcessSettings& s) { s.debugMode = true, s.debugOverlayFlags = 5; },
         [] {
             return !Process_Settings().debugMode && Process_Settings().debugOverlayFlags == 5 &&
                    !Process_Settings().debuggerListen;
         }},
        {"DEFAULT keys are not read from Windows", "[Windows]\nTrace=1\n", none,
         [] { return !Process_Settings().scriptTrace; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh settings; otherwise a margin of 3 or a -novb left by one
        // case would decide the next.
        Process_State() = ProcessState{};
        DataFile_ResetState();
        c.commandLine(Process_Settings());
        // Read after the command line settings, because the reader looks at them to decide which
        // keys may still apply.
        Options_ReadIniDefaults(Ini(c.ini));
        EXPECT_TRUE(c.expect());
    }
}

TEST_F(GeneralSettingsTest, PreGraphicsLibrariesComeFromTheProgramFolderOnly) {
    ConsoleCapture debug(DebugConsole);
    // Stands in for the physics library and counts how often the ini reader has its assert handler
    // installed.
    struct CountingAssertHandler : CNullPhysicsProvider {
        int installed = 0;
        void InstallAssertHandler() override { ++installed; }
    } physics;
    ProviderScope<IPhysicsProvider> scope(Physics_SetProvider, &physics);
    // Each section may bring its own list, split at the bars. Parts that climb out of the folder
    // or start at the root are dropped, and the others are tidied: sub/./x/../lib.so becomes
    // sub/lib.so, and a backslash becomes a slash. Nothing is left of the list in Bad, so three
    // sections give only two attempts on the debug console.
    Options_ReadIniDefaults(Ini(
        "[DEFAULT]\nDebug=2\nPreGraphicsInitFile=first.so\n"
        "[Steam]\nPreGraphicsInitFile=|../outside.so|/abs/lib.so|sub/./x/../lib.so|a\\b.so\nPreGraphicsInitArg=go\n"
        "[Bad]\nPreGraphicsInitFile=../../etc/evil.so\n"));
    // Comes from Debug=2, and happens once although three sections are read.
    EXPECT_EQ(physics.installed, 1);
    // The extension layer tries each filtered list (none of these libraries
    // is in the program's folder) and names what it tried.
    EXPECT_EQ(debug.Text(), "Failed to initialized extension, tried files: first.so.\n"
                            "Failed to initialized extension, tried files: sub/lib.so|a/b.so.\n");
    const std::string& log = ReleaseConsoleText();
    EXPECT_NE(log.find("Extension library ../outside.so refused"), std::string::npos);
    EXPECT_NE(log.find("Extension library /abs/lib.so refused"), std::string::npos);
    EXPECT_NE(log.find("Extension library ../../etc/evil.so refused"), std::string::npos);
}

class OptionsIniFileTest : public TempDirTest {};

TEST_F(OptionsIniFileTest, LoadsTheFileBesideTheGameAndKeepsIt) {
    // Everything after the last slash or backslash is replaced, and the separator before the new
    // name is a slash: C:\games\data.win gives C:\games/options.ini. A path without a folder, or
    // an empty one, gives the bare file name.
    const std::pair<const char*, std::string> paths[] = {
        {"/games/tq/data.win", "/games/tq/options.ini"},
        {"C:\\games\\data.win", "C:\\games/options.ini"},
        {"data.win", "options.ini"},
        {"", "options.ini"},
    };
    for (const auto& [game, ini] : paths) EXPECT_EQ(Options_IniPathFor(game), ini) << game;

    // With no such file the load returns false and no ini is kept, so Options_IniFile must be
    // prepared to give null.
    EXPECT_FALSE(Options_LoadIni("options.ini"));
    EXPECT_EQ(Options_IniFile(), nullptr);
    WriteFile("options.ini", "[Windows]\nSleepMargin=7\n[DEFAULT]\nOrientLandscape=0\n");
    // The game file need not exist; only its folder is used to find the ini.
    ASSERT_TRUE(Options_LoadIni(Options_IniPathFor((Dir() + "/game.win").c_str()).c_str()));
    EXPECT_EQ(Process_Settings().sleepMargin, 7);
    EXPECT_FALSE(OptionsIni_State().orientLandscape);
    ASSERT_NE(Options_IniFile(), nullptr);
    EXPECT_STREQ(Options_IniFile()->FindValue("Windows", "SleepMargin"), "7");
    // Resetting the data file state also drops the kept ini, so its pointer must not be held
    // across a reset.
    DataFile_ResetState();
    EXPECT_EQ(Options_IniFile(), nullptr);
}

// --- through the data file's passes ------------------------------------------------

class SettingsThroughDataFileTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vantor_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        Reset();
    }
    void TearDown() override {
        // The loaded file is released first, before the states that were filled from it are reset.
        DataFile_Free();
        Script_Init();
        Code_ResetState();
        Reset();
        // rmdir removes only an empty folder, so the file has to go first. Its removal simply
        // fails if the test never wrote one.
        std::remove((m_dir + "/data.win").c_str());
        rmdir(m_dir.c_str());
        ValueTest::TearDown();
    }
    // Unlike ResetAll above, this replaces the whole process state, settings included.
    static void Reset() {
        DataFile_ResetState();
        Code_ResetState();
        Core_ResetState();
        Host_SetProvider(nullptr);
        Function_SetRegistrationContext(FunctionRegistrationContext{});
        TimeSource_SetFPS(0.0);
        Process_State() = ProcessState{};
    }
    std::string m_dir;
};

TEST_F(SettingsThroughDataFileTest, RegisteredLoadersApplyTheChunksOfAFile) {
    DataFileWriter w;
    datafile::GeneralInfo info = SampleHeader();
    w.WriteGeneral(info);
    datafile::OptionsInfo options;
    // Copy-on-write is turned off and the build number given as a constant, so that the main pass
    // has both a flag and a constant to deliver.
    options.flags &= ~datafile::kOptionArrayCopyOnWrite;
    options.constants = {{"@@VersionBuild", "77"}};
    w.WriteOptions(options);
    datafile::LanguageTable table;
    table.entryNames = {"k"};
    table.languages = {{"English", "US", {"v"}}};
    w.WriteLanguages(table);
    w.WriteStrings();
    ASSERT_TRUE(w.WriteToFile(m_dir + "/data.win"));

    // Has to come before the load: both passes find the chunk handlers through this registration.
    GeneralSettings_RegisterLoaders();
    // Loading runs the pre-scan only. The game name and the version two setting are there
    // afterwards, while the room order has to wait for the main pass.
    ASSERT_TRUE(DataFile_Load((m_dir + "/data.win").c_str())) << DataFile_Error();
    EXPECT_EQ(GeneralInfo_State().gameName, "Tessa Quest");
    EXPECT_TRUE(Run_FrameSettings().version2);
    EXPECT_TRUE(GeneralInfo_State().roomOrder.empty());  // main pass only
    // The main pass delivers the rest through the registered handlers: room order and game speed
    // from the general chunk, then the options and the languages.
    ASSERT_TRUE(DataFile_MainPass()) << DataFile_Error();
    EXPECT_EQ(GeneralInfo_State().roomOrder, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_DOUBLE_EQ(TimeSource_State().rate, 50.0);
    EXPECT_FALSE(Value_State().copyOnWrite);
    EXPECT_EQ(Options_State().versionBuild, 77);
    EXPECT_EQ(Language_State().current, 0);
    ASSERT_EQ(Language_State().languages.size(), 1u);
    EXPECT_EQ(Language_State().languages[0].entries[0], "v");
}

}  // namespace
