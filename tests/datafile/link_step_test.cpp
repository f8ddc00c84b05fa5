// Linking code to the data file's names: FUNC and VARI reference chains in
// both layouts, code locals, damaged chains, and the compiled code's link
// record bound through the link table with the data file embedded in it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/globals.h"
#include "engine/code/link_record.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/code/stack_trace.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/link_step.h"
#include "engine/file/buffer.h"
#include "engine/io/globals_save.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"

namespace {

using Bytes = std::vector<uint8_t>;
using datafile::Label;

// The bytes are read as little-endian. Each one is widened to uint32_t before its shift, because a
// plain uint8_t would promote to signed int and a high byte shifted by 24 could overflow it.
uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// Overwrites four existing bytes in little-endian order. The vector is not grown, so at + 4 must
// not exceed its size.
void PutU32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Walks the chunk list. The first header sits at offset 8, and each header is a 4-byte tag and a
// 4-byte size, so a chunk at 8 with size 20 puts the next header at 36. The result is the offset
// of the payload, not of the header. A missing tag records a non-fatal failure and returns 0, so
// the caller runs on.
size_t ChunkData(const Bytes& b, const char* tag) {
    for (size_t at = 8; at + 8 <= b.size(); at += 8 + GetU32(&b[at + 4]))
        if (std::memcmp(&b[at], tag, 4) == 0) return at + 8;
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

// Bytecode of n words, word i = 0xA0000000 | i (top bits that linking keeps).
std::vector<uint8_t> Words(int n) {
    std::vector<uint8_t> code;
    // The bytes go out lowest first, so GetU32 at byte offset 4 * i gives word i back: in Words(8)
    // the last word, 0xA0000007, is at offset 28.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) code.push_back(uint8_t((0xA0000000u | uint32_t(i)) >> (8 * k)));
    return code;
}

// Shared ground for the tests that load a built image and then look at the words linking wrote
// into it. WordAt takes file offsets, such as those OffsetOf gives for a label.
class LinkStepTest : public ValueTest {
protected:
    // Loaders registered by an earlier start-up (the interpreter's code
    // checks among them) are not part of these tests.
    void SetUp() override {
        ValueTest::SetUp();
        DataFile_ResetState();
    }
    void TearDown() override {
        DataFile_ResetState();
        Script_Init();
        Code_ResetState();
        // The base fixture goes last, mirroring SetUp where it comes first, so the resets above
        // still run with it in place.
        ValueTest::TearDown();
    }
    // Loads the bytes as an embedded image (no file on disk) through both
    // passes.
    bool Load(const Bytes& bytes) {
        // Drops the image of an earlier call first, since some tests load several images in a
        // loop.
        DataFile_Free();
        DataFile_UseImage(bytes.data(), bytes.size());
        // The main pass runs only if the pre-scan succeeds, so a false result can come from either
        // pass; DataFile_Error tells why.
        return LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize()) && LoadGameData();
    }
    // Reads the loaded image, not the bytes handed to Load, so it shows the words as linking left
    // them.
    uint32_t WordAt(uint32_t offset) const { return GetU32(DataFile_Image() + offset); }
};

// Scripts scr_a (100000) and scr_b (100001), then the code and the names.
struct FunctionFixture {
    datafile::DataFileWriter w;
    // Marks the first byte of the bytecode of "c". Its eight words cover offsets 0 to 31, so tests
    // use Plus with multiples of 4 up to 28.
    Label code;
    explicit FunctionFixture(uint8_t version) : w(version) {
        w.WriteGeneral({});
        w.WriteScripts({datafile::ScriptEntry{std::string("scr_a"), 0, false},
                        datafile::ScriptEntry{std::string("scr_b"), 1, false}});
        code = w.WriteCode({datafile::CodeEntry{std::string("c"), Words(8)}})[0];
    }
};

TEST_F(LinkStepTest, FunctionChainsGetTheIdOfTheirName) {
    FunctionFixture f(datafile::kCurrentFormatVersion);
    datafile::FunctionTable table;
    // In this layout an occurrence is the very word that receives the id, and until then that word
    // leads to the next occurrence. The first scr_b chain goes from 20 to 4, a step of -16, so the
    // distance must be read as signed. The listed offsets leave words 3, 4 and 7 outside every
    // chain.
    table.functions = {
        {std::string("scr_a"), {f.code.Plus(0), f.code.Plus(8)}},
        {std::string("scr_b"), {f.code.Plus(20), f.code.Plus(4)}},  // walks backwards
        {std::string("scr_a"), {f.code.Plus(24)}},                  // same name twice
        {std::string("scr_b"), {}},                                  // count 0: nothing written
    };
    table.codeLocals = {{std::string("c"), {{0, std::string("i")}, {0, std::string("j")}}}};
    f.w.WriteFunctions(table);
    const Bytes bytes = f.w.Finish();
    // The label becomes a file offset only once Finish has laid out the file.
    const uint32_t code = f.w.OffsetOf(f.code);
    ASSERT_TRUE(Load(bytes)) << DataFile_Error();
    EXPECT_EQ(WordAt(code + 0), 100000u);
    EXPECT_EQ(WordAt(code + 8), 100000u);
    EXPECT_EQ(WordAt(code + 24), 100000u);
    EXPECT_EQ(WordAt(code + 20), 100001u);
    EXPECT_EQ(WordAt(code + 4), 100001u);
    EXPECT_EQ(WordAt(code + 12), 0xA0000003u) << "words outside every chain stay";
    EXPECT_EQ(WordAt(code + 28), 0xA0000007u);

    // The locals table follows the function entries in the same chunk, so reading it correctly
    // also shows that the entries before it, including the one with no occurrences, were stepped
    // over by the right amount.
    ASSERT_EQ(Code_GetLocalsCount(), 1);
    const CCodeLocals* locals = Code_GetLocals(0);
    ASSERT_NE(locals, nullptr);
    EXPECT_STREQ(locals->codeName, "c");
    ASSERT_EQ(locals->localCount, 2);
    EXPECT_STREQ(locals->localNames[1], "j");
}

// In format 14 an occurrence points at the instruction word and the id goes into the word after
// it: occurrences 0 and 12 are written at 4 and 16, and the word at 0 keeps its value.
TEST_F(LinkStepTest, OlderFunctionChainsLieOneWordFurther) {
    FunctionFixture f(14);
    datafile::FunctionTable table;
    table.functions = {{std::string("scr_b"), {f.code.Plus(0), f.code.Plus(12)}}};
    f.w.WriteFunctions(table);
    const Bytes bytes = f.w.Finish();
    const uint32_t code = f.w.OffsetOf(f.code);
    ASSERT_TRUE(Load(bytes)) << DataFile_Error();
    EXPECT_EQ(WordAt(code + 0), 0xA0000000u);
    EXPECT_EQ(WordAt(code + 4), 100001u);
    EXPECT_EQ(WordAt(code + 16), 100001u);
}

TEST_F(LinkStepTest, AnUnknownFunctionNameEndsTheLoad) {
    // The name has to resolve even when nothing uses it, so the load fails with zero occurrences
    // just as with one.
    for (int occurrences : {0, 1}) {
        SCOPED_TRACE(occurrences);
        FunctionFixture f(datafile::kCurrentFormatVersion);
        datafile::FunctionTable table;
        table.functions = {{std::string("scr_a"), {}}, {std::string("no_such_function"), {}}};
        if (occurrences) table.functions[1].occurrences.push_back(f.code.Plus(0));
        f.w.WriteFunctions(table);
        const Bytes bytes = f.w.Finish();
        const uint32_t code = f.w.OffsetOf(f.code);
        EXPECT_FALSE(Load(bytes));
        EXPECT_STREQ(DataFile_Error(), "Error on load\nUnable to find function no_such_function\n");
        // The comparison is with the written bytes and not with 0xA0000000, because in the second
        // round the writer can have put a chain word at this offset.
        EXPECT_EQ(WordAt(code), GetU32(&bytes[code])) << "nothing is written for the unknown name";
        // No SetUp runs between the rounds of the loop, so what the failed load registered is
        // cleared by hand before the next image.
        Script_Init();
        Function_FreeTable();
    }
}

TEST_F(LinkStepTest, VariableChainsKeepTheTopBitsOfTheOperand) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    const Label code = w.WriteCode({datafile::CodeEntry{std::string("c"), Words(10)}})[0];
    datafile::VariableTable table;
    table.globalCount = 1;
    table.instanceCount = 0;
    table.maxLocals = 3;
    // An instance type of -5 makes a global and -1 an instance variable. Occurrences name the
    // instruction word, and the operand that gets linked is 4 bytes further: g_score is checked at
    // 4 and 12, hp at 28 and 20.
    table.variables = {
        {std::string("g_score"), -5, 0, {code.Plus(0), code.Plus(8)}},
        {std::string("hp"), -1, 1, {code.Plus(24), code.Plus(16)}},  // negative distance
    };
    w.WriteVariables(table);
    const Bytes bytes = w.Finish();
    const uint32_t at = w.OffsetOf(code);
    ASSERT_TRUE(Load(bytes)) << DataFile_Error();
    EXPECT_EQ(LinkStep_VariGlobalCount(), 1);
    EXPECT_EQ(LinkStep_VariInstanceCount(), 2) << "instance count 0 reads as 2";
    const uint32_t score = WordAt(at + 4);
    const uint32_t hp = WordAt(at + 28);
    // Equal ids in both operands show that the chain was followed to its second occurrence. The
    // low 27 bits hold the id.
    EXPECT_EQ(score & 0x07FFFFFFu, WordAt(at + 12) & 0x07FFFFFFu);
    EXPECT_EQ(hp & 0x07FFFFFFu, WordAt(at + 20) & 0x07FFFFFFu);
    EXPECT_NE(score & 0x07FFFFFFu, hp & 0x07FFFFFFu);
    EXPECT_GE(int32_t(score & 0x07FFFFFFu), kVariableUserIdBase);
    // The upper five bits belong to the operand and must survive: the word at offset 4 began as
    // 0xA0000001 and still has 0xA at the top after the id is written.
    EXPECT_EQ(score & 0xF8000000u, 0xA0000000u);
    EXPECT_EQ(WordAt(at + 0), 0xA0000000u) << "the instruction word itself stays";
    EXPECT_STREQ(Variable_GetName(nullptr, int32_t(hp & 0x07FFFFFFu)), "hp");
}

// Globals named only by the bytecode's variable chunk are the game's globals:
// a game save writes them and a load brings their values back. Instance
// variables and a global listed twice are not extra globals.
TEST_F(LinkStepTest, BytecodeGlobalsAreSavedAndLoadedWithTheGame) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    const Label code = w.WriteCode({datafile::CodeEntry{std::string("c"), Words(8)}})[0];
    datafile::VariableTable table;
    table.globalCount = 2;
    // Four entries give two globals: hp is an instance variable and the second g_score adds only
    // another occurrence. Global indexes follow first appearance, so g_score is 0 and g_name is 1
    // although hp comes before them.
    table.variables = {
        {std::string("hp"), -1, 0, {code.Plus(0)}},
        {std::string("g_score"), -5, 0, {code.Plus(8)}},
        {std::string("g_name"), -5, 1, {code.Plus(16)}},
        {std::string("g_score"), -5, 0, {code.Plus(24)}},
    };
    w.WriteVariables(table);
    ASSERT_TRUE(Load(w.Finish())) << DataFile_Error();
    ASSERT_EQ(Variable_GetGlobalCount(), 2);
    const int32_t score = Variable_FindId("g_score");
    const int32_t name = Variable_FindId("g_name");
    EXPECT_EQ(Variable_GlobalId(0), score);
    EXPECT_EQ(Variable_GlobalId(1), name);

    GC_CreateRoots(4);
    Variable_InitGlobalFlags();
    CValue value = 250.0;
    ASSERT_TRUE(Variable_SetGlobal(score, ARRAY_INDEX_NONE, value.raw()));
    CValue text = "ada";
    ASSERT_TRUE(Variable_SetGlobal(name, ARRAY_INDEX_NONE, text.raw()));
    IBuffer saved(0, BUFFER_GROW, 1);
    ASSERT_TRUE(Variable_Global_Save(&saved));

    // Both globals are overwritten, the string one even with a number, so the checks below can
    // pass only if the load restores value and kind.
    CValue changed = 1.0;
    ASSERT_TRUE(Variable_SetGlobal(score, ARRAY_INDEX_NONE, changed.raw()));
    ASSERT_TRUE(Variable_SetGlobal(name, ARRAY_INDEX_NONE, changed.raw()));
    // Saving leaves the position behind the written data, so the load has to be sent back to the
    // start.
    saved.Seek(0);
    ASSERT_TRUE(Variable_Global_Load(&saved));

    CValue back;
    ASSERT_TRUE(Variable_GetGlobal(score, ARRAY_INDEX_NONE, back.raw()));
    EXPECT_EQ(RValue_Kind(back.raw()), VALUE_REAL);
    EXPECT_DOUBLE_EQ(back.raw()->real, 250.0);
    CValue backName;
    ASSERT_TRUE(Variable_GetGlobal(name, ARRAY_INDEX_NONE, backName.raw()));
    EXPECT_STREQ(RValue_GetStringOrNull(backName.raw()), "ada");
    Code_ResetState();
}

// Older bytecode: n instructions (opcode byte 0x45 with a 4-byte operand of
// type 2), operand k = 0xA0000000 | k. The main pass renumbers the opcodes and
// steps over the operands.
std::vector<uint8_t> OlderInstructions(int n) {
    std::vector<uint8_t> code;
    for (int i = 0; i < n; ++i) {
        // Lowest byte first, this is the word 0x45020000, with the opcode in the top byte and the
        // type below it. Each instruction takes 8 bytes, so operand i sits at 8 * i + 4. The plain
        // pattern from Words would not do, as the main pass decodes this code.
        for (uint8_t byte : {0x00, 0x00, 0x02, 0x45}) code.push_back(byte);
        for (int k = 0; k < 4; ++k) code.push_back(uint8_t((0xA0000000u | uint32_t(i)) >> (8 * k)));
    }
    return code;
}

TEST_F(LinkStepTest, OlderVariableChainsUseTwentyNineBitDistances) {
    datafile::DataFileWriter w(14);
    w.WriteGeneral({});
    const Label code = w.WriteCode({datafile::CodeEntry{std::string("c"), OlderInstructions(4)}})[0];
    datafile::VariableTable table;
    // The speed chain runs backwards, from the instruction at 16 to the one at 0, so its operands
    // are at 20 and 4. The instruction words are not checked, because the main pass changes their
    // opcodes.
    table.variables = {{std::string("speed"), 0, 0, {code.Plus(16), code.Plus(0)}},
                       {std::string("dir"), 0, 0, {code.Plus(8)}}};
    w.WriteVariables(table);
    const Bytes bytes = w.Finish();
    const uint32_t at = w.OffsetOf(code);
    ASSERT_TRUE(Load(bytes)) << DataFile_Error();
    const int32_t speed = Variable_FindOrAddName("speed");
    const int32_t dir = Variable_FindOrAddName("dir");
    EXPECT_EQ(WordAt(at + 20) & 0x07FFFFFFu, uint32_t(speed));
    EXPECT_EQ(WordAt(at + 4) & 0x07FFFFFFu, uint32_t(speed));
    EXPECT_EQ(WordAt(at + 12) & 0x07FFFFFFu, uint32_t(dir));
    // Only the top three bits lie outside a 29-bit distance, so these are the ones that must
    // remain: 0xA0000001 keeps its leading 101.
    EXPECT_EQ(WordAt(at + 12) & 0xE0000000u, 0xA0000000u);
}

TEST_F(LinkStepTest, AVariableNameOfZeroEndsTheList) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    datafile::ChunkBuilder& vari = w.BeginChunk("VARI");
    // The three header words: global count 1, instance count 2 and the locals maximum 0. Entries
    // of five words follow: name, instance type, variable id, occurrence count and first
    // occurrence.
    for (uint32_t v : {1u, 2u, 0u}) vari.U32(v);
    vari.StringRef(std::string("first"));
    // 0xFFFFFFFB is -5 as a signed word, so "first" is a global. It has no occurrences, and the
    // last word is therefore just filler.
    for (uint32_t v : {0xFFFFFFFBu, 0u, 0u, 0u}) vari.U32(v);
    vari.U32(0);  // name 0: the end
    for (uint32_t v : {0u, 0u, 0u, 0u}) vari.U32(v);
    // Garbage after the end is never read.
    for (uint32_t v : {0xFFFFFFF0u, 0u, 0u, 9u, 0xFFFFFFF0u}) vari.U32(v);
    ASSERT_TRUE(Load(w.Finish())) << DataFile_Error();
    EXPECT_GE(Variable_FindId("first"), kVariableUserIdBase);
}

TEST_F(LinkStepTest, AShortVariableChunkMakesEmptyTables) {
    datafile::DataFileWriter w;
    w.WriteGeneral({});
    // A header of 12 bytes and one entry of 20 need 32 bytes, so 28 cannot hold an entry. The 0xFF
    // filling would give huge counts if it were read as a header, yet the load succeeds with no
    // globals.
    w.WriteRawChunk("VARI", Bytes(28, 0xFF));
    ASSERT_TRUE(Load(w.Finish())) << DataFile_Error();
    EXPECT_EQ(Variable_GetGlobalCount(), 0);
    EXPECT_TRUE(Variable_NameTableExists());
}

// Damaged name chunks: each fails with a message and writes nothing outside
// the image.
struct Damage {
    const char* name;
    // Changes the finished bytes in place; code is the file offset of the bytecode of "c".
    std::function<void(Bytes&, uint32_t code)> apply;
    // Only a part of the expected error text, because several messages go on with offsets that
    // depend on the file's layout.
    const char* message;
};

TEST_F(LinkStepTest, DamagedChainsFailWithAMessage) {
    // Offsets into the FUNC payload, with its single function: function count at 0, name at 4,
    // occurrence count at 8, first occurrence at 12, and the count of code locals at 16. In VARI
    // the global count is at 0 and the first entry's name at 12, behind the three header words.
    // The chain cases instead damage words in the bytecode: code + 0 leads to the second
    // occurrence of scr_a, code + 36 to that of v.
    const std::vector<Damage> cases = {
        {"function count past the chunk", [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "FUNC"), 1000); },
         "FUNC chunk: 1000 functions run past the chunk"},
        {"function name outside the file",
         [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "FUNC") + 4, 0xFFFFFFFFu); },
         "FUNC entry: name offset 4294967295 lies outside the file"},
        {"first occurrence outside the file",
         [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "FUNC") + 12, 0xFFFFFFFEu); },
         "FUNC entry scr_a: occurrence 0 at offset 4294967294 lies outside the file"},
        {"chain leaves the file",
         [](Bytes& b, uint32_t code) { PutU32(b, code, 0x7FFFFFF0u); },
         "FUNC entry scr_a: occurrence 1 at offset"},
        {"chain runs before the file",
         [](Bytes& b, uint32_t code) { PutU32(b, code, 0x80000000u); },
         "FUNC entry scr_a: occurrence 1 at offset -"},
        {"endless occurrence count",
         [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "FUNC") + 8, 0xFFFFFFFFu); },
         "FUNC entry scr_a: occurrence count 4294967295 runs past the file"},
        {"code locals past the chunk",
         [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "FUNC") + 16, 50); },
         "code locals do not fit"},
        {"chain writes over a later chunk's header",
         [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "FUNC") + 12, uint32_t(ChunkData(b, "DAFL") - 4)); },
         "chunk DAFL at offset"},
        {"variable chain leaves the file",
         [](Bytes& b, uint32_t code) { PutU32(b, code + 36, 0xA7FFFFF0u); },
         "VARI entry v: occurrence 1 at offset"},
        {"global count past the entries", [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "VARI"), 500); },
         "VARI chunk: global count 500 runs past the chunk's"},
        {"variable name outside the file",
         [](Bytes& b, uint32_t) { PutU32(b, ChunkData(b, "VARI") + 12, 0xFFFFFF00u); },
         "VARI entry: name offset 4294967040 lies outside the file"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        datafile::DataFileWriter w;
        w.WriteGeneral({});
        w.WriteScripts({datafile::ScriptEntry{std::string("scr_a"), 0, false}});
        // Twelve words keep the two chains apart: scr_a uses offsets 0 and 8, v has its
        // instructions at 32 and 40 with operands at 36 and 44. Damage to one chain leaves the
        // other intact.
        const Label code = w.WriteCode({datafile::CodeEntry{std::string("c"), Words(12)}})[0];
        datafile::VariableTable vars;
        vars.globalCount = 1;
        vars.variables = {{std::string("v"), -5, 0, {code.Plus(32), code.Plus(40)}}};
        w.WriteVariables(vars);
        datafile::FunctionTable fns;
        fns.functions = {{std::string("scr_a"), {code.Plus(0), code.Plus(8)}}};
        fns.codeLocals = {{std::string("c"), {{0, std::string("i")}}}};
        w.WriteFunctions(fns);
        // Gives the header case a chunk behind FUNC to hit: four bytes before this payload is the
        // chunk's size field, which an id written there would replace.
        w.WriteRawChunk("DAFL", {0, 0, 0, 0});
        Bytes bytes = w.Finish();
        // The damage comes after Finish, when the counts, offsets and chain words it overwrites
        // are in their final places.
        c.apply(bytes, w.OffsetOf(code));
        EXPECT_FALSE(Load(bytes));
        EXPECT_NE(std::string(DataFile_Error()).find(c.message), std::string::npos) << DataFile_Error();
        Script_Init();
        Function_FreeTable();
    }
}

// --- the compiled code's link record, with the data file embedded in it ----------------

RValue tsk_Script_scr_answer(ZMObjectBase*, ZMObjectBase*, int, const RValue*) { return RValue_Undefined(); }

// The slots live at file scope because the link table refers to them by address, and linking
// stores the ids in them. SetUp therefore gives each one its starting value again before every
// test.
NameSlot g_global;
NameSlot g_var;
NameSlot g_fixed;
NameSlot g_fn;
NameSlot g_missingFn;
NameSlot g_own;
NameSlot* g_varSlots[] = {&g_global, &g_var, &g_fixed, nullptr};
// A null ends the list. The middle entry is also null at first, which leaves room for a test to
// add a slot while the last one still ends the list.
NameSlot* g_fnSlots[] = {&g_fn, nullptr, nullptr};
CodeTableEntry g_codeTable[] = {
    {"tsk_Script_scr_answer", CodeKind::Script, tsk_Script_scr_answer, nullptr, &g_own},
};
CodeLinkTable g_source;
// g_source keeps a raw pointer to these bytes, so they must stay alive and unresized while it is
// the link source.
Bytes g_embedded;

class LinkRecordTest : public LinkStepTest {
protected:
    void SetUp() override {
        LinkStepTest::SetUp();
        g_global = {"g_lives", -1};
        g_var = {"speed", -1};
        // This slot comes with an id of its own, which linking has to keep and register under the
        // name, unlike the two slots above that start at -1 and are given one.
        g_fixed = {"hp", 100007};
        g_fn = {"tsk_Script_scr_answer", 0};
        // Starts at 0 and not at -1, so a later -1 must have been written by linking.
        g_missingFn = {"no_such_function", 0};
        g_own = {"tsk_Script_scr_answer", 0};
        // Takes out the slot that the unresolved-function test puts here, since the array outlives
        // a single test.
        g_fnSlots[1] = nullptr;
        datafile::DataFileWriter w;
        w.WriteGeneral({});
        // The wanted script comes second, so its id is 100001. A lookup that always gave the first
        // script would return 100000 and be noticed.
        w.WriteScripts({datafile::ScriptEntry{std::string("scr_other"), 0, false},
                        datafile::ScriptEntry{std::string("tsk_Script_scr_answer"), 0, false}});
        g_embedded = w.Finish();
        g_source = CodeLinkTable{g_embedded.data(), uint32_t(g_embedded.size()), 1, 10, 1,
                                 g_varSlots, g_fnSlots, g_codeTable, &g_StackTraceHead};
        // Must be set before DataFile_Load, which takes the embedded data file from this source.
        Code_SetLinkSource(&g_source);
    }
};

TEST_F(LinkRecordTest, SlotsGetTheirIdsAtTheEndOfTheMainPass) {
    ASSERT_TRUE(DataFile_Load("")) << DataFile_Error();
    ASSERT_NE(Code_GetLinkTable(), nullptr) << "the load makes the link record";
    EXPECT_NE(DataFile_Image(), g_embedded.data()) << "linking writes into the engine's own copy";
    ASSERT_TRUE(DataFile_MainPass()) << DataFile_Error();
    EXPECT_GE(g_global.id, kVariableUserIdBase);
    EXPECT_STREQ(Variable_GetGlobalName(0), "g_lives");
    EXPECT_GE(g_var.id, kVariableUserIdBase);
    EXPECT_NE(g_var.id, g_global.id);
    EXPECT_EQ(g_fixed.id, 100007);
    EXPECT_STREQ(Variable_GetName(nullptr, 100007), "hp");
    // Both slots carry the same script name, one as a reference and one as the code table entry's
    // own slot, so they must end with the same id.
    EXPECT_EQ(g_fn.id, 100001);
    EXPECT_EQ(g_own.id, 100001);
}

TEST_F(LinkRecordTest, AnUnresolvedFunctionSlotFailsTheLoadAndKeepsMinusOne) {
    // Placed ahead of the closing null so that the walk over the list reaches it.
    g_fnSlots[1] = &g_missingFn;
    // Loading still succeeds, because slot names are resolved only in the main pass.
    ASSERT_TRUE(DataFile_Load("")) << DataFile_Error();
    EXPECT_FALSE(DataFile_MainPass());
    EXPECT_NE(std::string(DataFile_Error()).find("Error on load"), std::string::npos) << DataFile_Error();
    EXPECT_EQ(g_missingFn.id, -1);
    // The slot ahead of the missing one has its id even though the load as a whole fails.
    EXPECT_EQ(g_fn.id, 100001);
}

}  // namespace
