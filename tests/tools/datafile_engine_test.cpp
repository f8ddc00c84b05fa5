// Files made by the data file writer, read back through the engine's own
// loaders: the string table, the code and feature lists, the texture pages,
// the general settings chunks and the reference chains of VARI and FUNC.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/link_step.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"

namespace {

// A view into an image it does not own: the bytes must stay alive and in place while it is used.
// `data` points just past the eight header bytes. The default, null with length 0, is what a
// failed search returns.
struct Chunk {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
};

// The first chunk with `tag` in a finished image (the image is trusted: the
// writer's own tests check the container).
Chunk FindChunk(const uint8_t* image, size_t size, const char* tag) {
    // Skips the outer tag and length word. Each chunk's length counts its data alone, so the step
    // to the next chunk is 8 + length with no rounding up.
    size_t at = 8;
    while (at + 8 <= size) {
        uint32_t length;
        // Chunks carry no padding, so this word may sit at an odd address; memcpy avoids a
        // misaligned read. It takes the host's byte order, which has to be little-endian to match
        // the file.
        std::memcpy(&length, image + at + 4, 4);
        if (std::memcmp(image + at, tag, 4) == 0) return Chunk{image + at + 8, length};
        at += 8 + length;
    }
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with the
    // null chunk.
    ADD_FAILURE() << "no chunk " << tag;
    return Chunk{};
}

// Checked while compiling, so a default changed on one side alone stops the build before any test
// runs.
static_assert(datafile::kOptionDefaultFlags == kOptionDefaultFlags, "writer and engine agree on option defaults");

class DataFileThroughEngine : public ::testing::Test {
protected:
    // The loaders are free functions whose results are read back through other free functions, so
    // what one test loaded would still be there for the next.
    void TearDown() override {
        DataFile_ResetState();
    }
};

TEST_F(DataFileThroughEngine, StringTableCodeListsAndTexturePages) {
    datafile::DataFileWriter writer;
    // Fixes the table's place in the file, not its contents: the three strings below and the
    // feature names come later and still land in it.
    writer.WriteStrings();
    writer.AddString("first");
    writer.AddString("");
    writer.AddString("third");
    writer.WriteGlobalInitCode({4, 5});
    writer.WriteGameEndCode({9});
    datafile::TexturePageEntry page;
    page.textureIndex = 3;
    writer.WriteTexturePages({page, page});
    writer.WriteFeatures({"feature_a", "feature_b"});
    const std::vector<uint8_t>& bytes = writer.Finish();

    DataFile_UseImage(bytes.data(), bytes.size());
    // The image is fetched back from the engine, so the chunk pointers and the base passed to the
    // loaders belong to the same buffer.
    const uint8_t* image = DataFile_Image();
    const size_t size = DataFile_ImageSize();
    ASSERT_NE(image, nullptr);
    for (const char* tag : {"STRG", "GLOB", "QXEN", "TPAG", "FEAT"}) {
        SCOPED_TRACE(tag);
        Chunk chunk = FindChunk(image, size, tag);
        // Starts false, so a tag that matches none of the comparisons below fails the expectation
        // instead of passing unnoticed.
        bool ok = false;
        if (std::strcmp(tag, "STRG") == 0) ok = DataFile_LoadStringTable(chunk.data, chunk.length, image, size);
        if (std::strcmp(tag, "GLOB") == 0) ok = DataFile_LoadGlobalInit(chunk.data, chunk.length, image, size);
        if (std::strcmp(tag, "QXEN") == 0) ok = DataFile_LoadGameEnd(chunk.data, chunk.length, image, size);
        if (std::strcmp(tag, "TPAG") == 0) ok = DataFile_KeepTexturePages(chunk.data, chunk.length, image, size);
        if (std::strcmp(tag, "FEAT") == 0) ok = DataFile_LoadFeatures(chunk.data, chunk.length, image, size);
        EXPECT_TRUE(ok) << DataFile_Error();
    }
    // Three strings were added by hand at 0 to 2, the empty one included; WriteFeatures then adds
    // its two names at 3 and 4.
    ASSERT_EQ(DataFile_StringCount(), 5u) << "the feature names join the table";
    EXPECT_STREQ(DataFile_StringAt(0), "first");
    EXPECT_STREQ(DataFile_StringAt(1), "");
    EXPECT_STREQ(DataFile_StringAt(2), "third");
    EXPECT_STREQ(DataFile_StringAt(4), "feature_b");
    ASSERT_EQ(DataFile_GlobalInitCount(), 2u);
    EXPECT_EQ(DataFile_GlobalInitCode(1), 5);
    ASSERT_EQ(DataFile_GameEndCount(), 1u);
    EXPECT_EQ(DataFile_GameEndCode(0), 9);
    ASSERT_EQ(DataFile_FeatureCount(), 2u);
    EXPECT_STREQ(DataFile_FeatureName(1), "feature_b");
    size_t pagesLength = 0;
    EXPECT_NE(DataFile_TexturePageData(&pagesLength), nullptr);
    EXPECT_GT(pagesLength, 0u);
}

TEST_F(DataFileThroughEngine, GeneralHeaderPreScanAndMainPass) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.configName = "Steam";
    info.gameName = "Tessarine";
    info.displayName = "Tessarine: the Game";
    info.gameId = 1234;
    // The last of the sixteen bytes, so a copy that stops short shows up.
    info.afterGameId[15] = 0x5A;
    info.highestInstanceId = 100777;
    info.windowWidth = 1024;
    info.windowHeight = 576;
    info.windowFlags = 2 | (1u << 13);
    info.featureFlags = 4;
    // Deliberately unsorted, since the order of the rooms is itself the data and has to come back
    // unchanged.
    info.roomOrder = {2, 0, 1};
    info.gameSpeed = 60.0f;
    writer.WriteGeneral(info);
    const std::vector<uint8_t>& bytes = writer.Finish();
    Chunk chunk = FindChunk(bytes.data(), bytes.size(), "GEN8");

    // Both passes read the same chunk, and the state is looked at after the second, so the checks
    // cover their combined result.
    ASSERT_TRUE(GeneralInfo_PreScan(chunk.data, chunk.length, bytes.data(), bytes.size()));
    ASSERT_TRUE(GeneralInfo_Load(chunk.data, chunk.length, bytes.data(), bytes.size()));
    const GeneralHeader& header = GeneralInfo_State();
    EXPECT_EQ(header.formatVersion, datafile::kCurrentFormatVersion);
    EXPECT_EQ(header.configName, "Steam");
    EXPECT_EQ(header.gameName, "Tessarine");
    EXPECT_EQ(header.displayName, "Tessarine: the Game");
    EXPECT_EQ(header.gameId, 1234);
    EXPECT_EQ(header.afterGameId[15], 0x5A);
    EXPECT_EQ(header.highestInstanceId, 100777);
    EXPECT_EQ(header.windowWidth, 1024);
    EXPECT_EQ(header.windowHeight, 576);
    EXPECT_TRUE(header.roamingSaveArea);
    EXPECT_EQ(header.featureFlags, 4u);
    EXPECT_TRUE(header.currentBytecode);
    EXPECT_TRUE(header.version2);
    EXPECT_EQ(header.roomOrder, (std::vector<int32_t>{2, 0, 1}));
    // The writer stores a speed from format 14 on and for major version 2; this info leaves
    // majorVersion at its default, so the default has to qualify.
    EXPECT_TRUE(header.hasGameSpeed);
    EXPECT_EQ(header.gameSpeed, 60.0f);
}

TEST_F(DataFileThroughEngine, OptionsInBothForms) {
    for (auto form : {datafile::OptionsInfo::Form::Current, datafile::OptionsInfo::Form::Old}) {
        SCOPED_TRACE(form == datafile::OptionsInfo::Form::Current ? "current" : "old");
        // TearDown runs once per test, not once per pass. Without this reset, values left by the
        // current form could satisfy the checks on the old one.
        DataFile_ResetState();
        datafile::DataFileWriter writer;
        datafile::OptionsInfo options;
        options.form = form;
        // Assigned, not or-ed in, so the default flags are dropped; that is why the cursor flag is
        // expected to be off below.
        options.flags = datafile::kOptionAudioEnabled | datafile::kOptionPauseWhenInactive;
        options.windowColour = 0x102030;
        options.constants = {{"@@VersionMajor", "3"}, {"colour", "red"}};
        writer.WriteOptions(options);
        const std::vector<uint8_t>& bytes = writer.Finish();
        Chunk chunk = FindChunk(bytes.data(), bytes.size(), "OPTN");
        // The call is the same for both forms, so the reader has to tell them apart from the
        // chunk's own bytes.
        ASSERT_EQ(Options_ReadChunk(chunk.data, chunk.length, bytes.data(), bytes.size()), OPTIONS_CHUNK_LOADED);
        EXPECT_TRUE(Options_Flag(OPTION_AUDIO_ENABLED));
        EXPECT_TRUE(Options_Flag(OPTION_PAUSE_WHEN_INACTIVE));
        EXPECT_FALSE(Options_Flag(OPTION_SHOW_CURSOR));
        EXPECT_EQ(Options_State().windowColour, 0x102030);
        EXPECT_EQ(Options_State().versionMajor, 3);
        // Two constants went in and one is left: "@@VersionMajor" is turned into versionMajor = 3
        // and kept out of the list, which moves "colour" to index 0.
        ASSERT_EQ(Options_State().constants.size(), 1u);
        EXPECT_EQ(Options_State().constants[0].second, "red");
    }
}

TEST_F(DataFileThroughEngine, LanguageTable) {
    datafile::DataFileWriter writer;
    datafile::LanguageTable table;
    table.entryNames = {"greeting"};
    // Entry texts are matched to entryNames by position, so each language needs as many texts as
    // there are names, here one.
    table.languages = {{"English", "GB", {"Hello"}}, {"Francais", "FR", {"Bonjour"}}};
    writer.WriteLanguages(table);
    const std::vector<uint8_t>& bytes = writer.Finish();
    Chunk chunk = FindChunk(bytes.data(), bytes.size(), "LANG");
    ASSERT_TRUE(Language_LoadChunk(chunk.data, chunk.length, bytes.data(), bytes.size()));
    const LanguageState& state = Language_State();
    EXPECT_EQ(state.current, 0);
    ASSERT_EQ(state.languages.size(), 2u);
    EXPECT_EQ(state.languages[1].name, "Francais");
    EXPECT_EQ(state.languages[1].region, "FR");
    EXPECT_EQ(state.languages[1].entries, (std::vector<std::string>{"Bonjour"}));
}

// ---- reference chains through the engine's linking ----------------------------------------

void F_DataFileTestBuiltin(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {}

// Does no bounds check; `at` + 4 must lie within `bytes`.
uint32_t WordAt(const std::vector<uint8_t>& bytes, uint32_t at) {
    uint32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

class DataFileLinking : public ValueTest {
protected:
    // The tables and the link error outlive the fixture object, so they are cleared here. An
    // override replaces the base version, which therefore has to be called by hand.
    void TearDown() override {
        Function_FreeTable();
        Variable_FreeTables();
        LinkStep_ClearError();
        ValueTest::TearDown();
    }
};

TEST_F(DataFileLinking, VariableAndFunctionChainsGetTheirIds) {
    datafile::DataFileWriter writer;
    // Eight instructions of two words; operand words carry instruction bits.
    datafile::CodeEntry code;
    code.name = "gml_Script_linked";
    for (uint32_t i = 0; i < 8; ++i) {
        // Instruction i takes eight bytes: its own word at 8 * i and the operand at 8 * i + 4. The
        // number i in the first word shows later whether the link step patched the wrong one.
        uint32_t words[2] = {0x45000000u | i, 0xA0000000u};
        const auto* raw = reinterpret_cast<const uint8_t*>(words);
        code.bytecode.insert(code.bytecode.end(), raw, raw + 8);
    }
    std::vector<datafile::Label> bytecode = writer.WriteCode({code});
    const datafile::Label base = bytecode[0];
    datafile::VariableTable variables;
    variables.globalCount = 1;
    variables.instanceCount = 1;
    // Variable labels name the instruction, and the word after it gets patched: 48, 0 and 16 are
    // instructions 6, 0 and 2. The order forces one backward jump and one forward jump. Offset 32
    // is instruction 4.
    variables.variables.push_back({"score", -5, -1, {base.Plus(48), base, base.Plus(16)}});
    variables.variables.push_back({"speed", -1, -1, {base.Plus(32)}});
    writer.WriteVariables(variables);
    datafile::FunctionTable functions;
    // Function labels name the operand word itself: 60 = 7 * 8 + 4 and 28 = 3 * 8 + 4, so
    // instructions 7 and 3.
    functions.functions.push_back({"tst_second", {base.Plus(60), base.Plus(28)}});
    writer.WriteFunctions(functions);
    // A copy, not a reference as in the tests above, because linking writes ids into these bytes
    // and Finish hands out a const vector.
    std::vector<uint8_t> bytes = writer.Finish();
    const uint32_t code0 = writer.OffsetOf(base);

    // The order matters: "tst_first" takes id 0, so "tst_second" gets 1, which cannot be confused
    // with a zeroed word.
    RegisterBuiltins({
        {"tst_first", F_DataFileTestBuiltin, 0},
        {"tst_second", F_DataFileTestBuiltin, 0},
    });
    // Entry layout and chain encoding depend on the format version, which neither chunk holds, so
    // it is set before both loads.
    LinkStep_SetFormatVersion(datafile::kCurrentFormatVersion);
    Chunk vari = FindChunk(bytes.data(), bytes.size(), "VARI");
    ASSERT_TRUE(VARI_Load(vari.data, vari.length, bytes.data(), bytes.size())) << LinkStep_Error();
    Chunk func = FindChunk(bytes.data(), bytes.size(), "FUNC");
    ASSERT_TRUE(FUNC_Load(func.data, func.length, bytes.data(), bytes.size())) << LinkStep_Error();

    // This call adds a missing name instead of failing, so a valid id proves little by itself. The
    // proof is that the patched operands below hold the same ids.
    const int32_t score = Variable_FindOrAddGlobal("score", -5, -1);
    const int32_t speed = Variable_FindOrAddGlobal("speed", -1, -1);
    ASSERT_GE(score, 0);
    ASSERT_GE(speed, 0);
    EXPECT_NE(score, speed);
    for (uint32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WordAt(bytes, code0 + 8 * i), 0x45000000u | i) << "instruction words stay";
        const uint32_t operand = WordAt(bytes, code0 + 8 * i + 4);
        if (i == 0 || i == 2 || i == 6) {
            EXPECT_EQ(operand & 0x07FFFFFFu, static_cast<uint32_t>(score));
            // Variable ids fill the low 27 bits and the top four belong to the instruction. Bit 27
            // lies between the two masks and is not compared.
            EXPECT_EQ(operand & 0xF0000000u, 0xA0000000u);
        } else if (i == 4) {
            EXPECT_EQ(operand & 0x07FFFFFFu, static_cast<uint32_t>(speed));
        } else if (i == 3 || i == 7) {
            // A function id replaces the whole word, so nothing of 0xA0000000 is left.
            EXPECT_EQ(operand, 1u) << "function id of tst_second";
        } else {
            // Instructions 1 and 5 are in no chain and must come through unchanged.
            EXPECT_EQ(operand, 0xA0000000u);
        }
    }
}

}  // namespace
