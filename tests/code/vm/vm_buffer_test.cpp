// Bytecode buffers: checking and preparing code from assembled data files,
// handler selection, shared prepared tables, reference-chain checks and the
// code objects' bytecode hooks.
#include "engine/code/vm/vm_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/code/bytecode.h"
#include "engine/code/bytecode_disasm.h"
#include "engine/code/code.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/bytecode_assembler.h"

namespace {

using datafile::BytecodeAssembler;
using datafile::DataFileWriter;

// Writes the value little-endian over four existing bytes. There is no bounds check and the vector
// does not grow, so at + 3 must already lie inside it.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
}
// Reads four bytes with no bounds check of its own, so callers must pass an offset at least four
// bytes before the end.
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) { return VM_ReadU32(bytes.data() + at); }

using Entries = std::vector<std::pair<std::string, std::string>>;

// A finished data file of assembled entries (CODE 0, VARI 1, FUNC 2) and a
// view of its code chunk.
struct AssembledFile {
    // Owns the file image. The views from Chunk() point into it, so this object has to outlive
    // them and the vector must not be reallocated meanwhile.
    std::vector<uint8_t> bytes;
    uint32_t codeChunk = 0, variChunk = 0, funcChunk = 0;  // chunk data offsets

    // Entries are added in list order, so the position in the list is the index later given to
    // BytecodeOf, EntryOf and VMCode_CreateBuffer.
    explicit AssembledFile(const Entries& entries, uint8_t format = 17) {
        DataFileWriter writer(format);
        BytecodeAssembler assembler(writer);
        for (const auto& [name, source] : entries) assembler.Add(name, source);
        assembler.WriteAll();
        bytes = writer.Finish();
        // The 8 steps over the chunk's header to its data. The last four header bytes hold the
        // chunk length, which is why Chunk() reads it at codeChunk - 4.
        codeChunk = writer.ChunkOffset(0) + 8;
        variChunk = writer.ChunkOffset(1) + 8;
        funcChunk = writer.ChunkOffset(2) + 8;
    }
    // The format here is independent of the one given to the constructor; both default to 17, and
    // a test that changes one has to change the other.
    VMCodeChunk Chunk(int32_t format = 17) const {
        return VMCodeChunk{bytes.data(), bytes.size(), codeChunk, GetU32(bytes, codeChunk - 4), format};
    }
    // File offset of entry i's bytecode (extended layout).
    uint32_t BytecodeOf(uint32_t i) const {
        // The chunk data starts with a four-byte entry count, followed by a table of four-byte
        // file offsets, so slot i is at 4 + 4 * i.
        const uint32_t entry = GetU32(bytes, codeChunk + 4 + 4 * i);
        // The field at entry + 12 is a signed distance counted from the field itself. With an
        // entry at 200 and a stored -100, the bytecode starts at 200 + 12 - 100 = 112. The 64-bit
        // sum keeps a negative distance from wrapping before the final cast.
        return uint32_t(int64_t(entry) + 12 + int32_t(GetU32(bytes, entry + 12)));
    }
    // Gives the file offset of the entry record. Tests patch its fields relative to this: length
    // at +4, the high byte of the argument word at +11, entry offset at +16.
    uint32_t EntryOf(uint32_t i) const { return GetU32(bytes, codeChunk + 4 + 4 * i); }
};

// Expected decoding of one program. An empty list stands for a program with no instructions, which
// still has to prepare.
struct GoodCase {
    const char* source;
    std::vector<std::pair<uint32_t, uint8_t>> instructions;  // offset, opcode byte
};

// Offsets in the table follow from operand sizes. In the second program push.d is a 4-byte word
// plus 8 operand bytes, so push.l starts at 12, add.l.d at 24 and ret.d at 28.
TEST(VMBuffer, GoodProgramsPrepareAndDecodeBack) {
    const GoodCase cases[] = {
        {"", {}},
        {"push.d 2.5\npush.l 7\nadd.l.d\nret.d\n", {{0, 0xC0}, {12, 0xC0}, {24, 0x0C}, {28, 0x9C}}},
        {"top:\npushi 1\nbf out\npush.v self.x[]+w\npop.v.v local.t\nb top\nout:\nexit.i\n",
         {{0, 0x84}, {4, 0xB8}, {8, 0xC0}, {16, 0x45}, {24, 0xB6}, {28, 0x9D}}},
        {"pushenv end\npushi 3\npopz.i\nend:\npopenv end\nb done\ndone:\n",
         {{0, 0xBA}, {4, 0x84}, {8, 0x9E}, {12, 0xBB}, {16, 0xB6}}},
        {"push.s \"hello\"\ncall f 1\ncallv 0\nchkindex\npushref 5\nbreakpoint\nword 0xFF0F0000\n",
         {{0, 0xC0}, {8, 0xD9}, {16, 0x99}, {20, 0xFF}, {24, 0xFF}, {32, 0xFF}, {36, 0xFF}}},
        {"word 0xC0070000\nword 0\nexit.i\n", {{0, 0xC0}, {8, 0x9D}}},  // type 7 steps over 4 bytes
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.source);
        AssembledFile file(Entries{{"good", c.source}});
        std::string error;
        std::unique_ptr<VMBuffer> buffer = VMCode_CreateBuffer(file.Chunk(), 0, &error);
        ASSERT_NE(buffer, nullptr) << error;
        EXPECT_STREQ(buffer->Name(), "good");
        ASSERT_TRUE(buffer->Prepare()) << buffer->Error();
        ASSERT_EQ(buffer->InstructionCount(), int32_t(c.instructions.size()));
        std::vector<std::pair<uint32_t, uint8_t>> decoded;
        // Visits every word of the code, operands included. InstructionAt is negative for an
        // operand word, which is skipped, so what remains must be numbered 0, 1, 2 and so on
        // without gaps.
        for (uint32_t offset = 0; offset < buffer->m_size; offset += 4) {
            const int32_t n = buffer->InstructionAt(offset);
            if (n < 0) continue;
            EXPECT_EQ(n, int32_t(decoded.size()));
            decoded.emplace_back(offset, VM_Opcode(VM_ReadU32(buffer->m_pCode + offset)));
        }
        EXPECT_EQ(decoded, c.instructions);
        // The offset just past the code counts as a position with its own number, so that a branch
        // to the end has a target. For the empty program this means offset 0 maps to number 0. The
        // slot has no handler id.
        EXPECT_EQ(buffer->InstructionAt(buffer->m_size), buffer->InstructionCount()) << "end of code";
        EXPECT_EQ(buffer->HandlerIdOf(buffer->InstructionCount()), VM_HANDLER_NONE);
    }
}

// Layout is pushi at 0, bt at 4, b at 8 and the end at 12. The backward branch gives 4 - 4 = 0,
// instruction 0; the forward one gives 8 + 4 = 12, which is number 3, one past the last
// instruction.
TEST(VMBuffer, BranchTargetsMapToInstructionNumbers) {
    AssembledFile file(Entries{{"loop", "top:\npushi 1\nbt top\nb end\nend:\n"}});
    std::string error;
    auto buffer = VMCode_CreateBuffer(file.Chunk(), 0, &error);
    ASSERT_TRUE(buffer && buffer->Prepare());
    const uint32_t bt = VM_ReadU32(buffer->m_pCode + 4);
    ASSERT_TRUE(VM_IsBranch(bt));
    EXPECT_EQ(buffer->InstructionAt(uint32_t(4 + VM_BranchBytes(bt))), 0);
    const uint32_t b = VM_ReadU32(buffer->m_pCode + 8);
    EXPECT_EQ(buffer->InstructionAt(uint32_t(8 + VM_BranchBytes(b))), 3) << "branch to the end";
    EXPECT_FALSE(VM_IsBranch(VM_WORD_BREAKPOINT));
}

// One instruction and the handler id that preparation must choose for it.
struct HandlerCase {
    const char* source;
    VMHandlerId id;
};

// Near-identical rows mark where a specialised handler stops applying. Call operands 100000 and
// 500000 get the fast script handler while 499999 and 500001 fall back to the general call;
// pop.v.v to a local is specialised, but pop.i.v to the same local is not.
TEST(VMBuffer, PreparationPicksGeneralAndSpecialisedHandlers) {
    const HandlerCase cases[] = {
        {"call f 0", VM_HANDLER_CALL_BUILTIN_FAST},  // unlinked: index 0
        {"word 0xD9020000\nword 100000", VM_HANDLER_CALL_SCRIPT_FAST},
        {"word 0xD9020000\nword 500000", VM_HANDLER_CALL_SCRIPT_FAST},
        {"word 0xD9020000\nword 499999", VM_HANDLER_CALL},
        {"word 0xD9020000\nword 500001", VM_HANDLER_CALL},
        {"callv 1", VM_HANDLER_CALL},
        {"conv.i.v", VM_HANDLER_CONV_INT_TO_VAR},
        {"conv.i.v 1", VM_HANDLER_CONV},
        {"conv.v.i", VM_HANDLER_CONV},
        {"pop.v.v local.t", VM_HANDLER_POP_LOCAL},
        {"pop.v.v self.t", VM_HANDLER_POP},
        {"pop.i.v local.t", VM_HANDLER_POP},
        {"popv.v.v local", VM_HANDLER_POP},
        {"pushi -1", VM_HANDLER_PUSH_IMMEDIATE},
        {"push.v self.x", VM_HANDLER_PUSH},
        {"pushl local.x", VM_HANDLER_PUSH_LOCAL},
        {"pushg global.x", VM_HANDLER_PUSH_GLOBAL},
        {"pushb builtin.x", VM_HANDLER_PUSH_BUILTIN},
        {"set.i.i eq", VM_HANDLER_SET},
        {"shr.i.i", VM_HANDLER_SHR},
        {"popz.v", VM_HANDLER_POP_NULL},
        {"breakpoint", VM_HANDLER_POP_NULL},
        {"exit.i", VM_HANDLER_EXIT},
        {"ret.v", VM_HANDLER_RET},
        {"dup.i 0", VM_HANDLER_DUP},
    };
    for (const HandlerCase& c : cases) {
        AssembledFile file(Entries{{"h", c.source}});
        std::string error;
        auto buffer = VMCode_CreateBuffer(file.Chunk(), 0, &error);
        // If creation fails the buffer is null and the && stops before Prepare. The printed error
        // comes from creation; a failed Prepare would leave its text in buffer->Error() instead.
        ASSERT_TRUE(buffer && buffer->Prepare()) << c.source << ": " << error;
        // Compares ids, not function pointers, so the result does not depend on which handlers are
        // installed. The casts make a mismatch print as plain numbers.
        EXPECT_EQ(int(buffer->HandlerIdOf(0)), int(c.id)) << c.source;
    }
}

// Has the handler signature but is never run here; the test just compares its address with the
// prepared table.
uint8_t* DummyAdd(uint32_t, uint8_t* sp, const uint8_t*, VMExecFrame*) { return sp; }

TEST(VMBuffer, PreparedTablesHoldTheInstalledHandlers) {
    // Must come before Prepare, because the test expects the prepared table to hold the function
    // installed at that time.
    VM_SetHandler(VM_HANDLER_ADD, DummyAdd);
    const uint8_t code[] = {0x00, 0x00, 0x22, 0x0C, 0x00, 0x00, 0x02, 0x9D};  // add.i.i, exit.i
    VMBuffer buffer(code, sizeof code, 0, 0, "h");
    ASSERT_TRUE(buffer.Prepare());
    EXPECT_EQ(buffer.m_pHandlers[0], &DummyAdd);
    EXPECT_EQ(buffer.m_pHandlers[1], VM_GetHandler(VM_HANDLER_EXIT));
    // The table has one slot more than there are instructions, and that slot is null: two
    // instructions here, so index 2 ends it.
    EXPECT_EQ(buffer.m_pHandlers[2], nullptr);
    // The installed handler is not tied to the buffer's lifetime, so the slot is emptied by hand
    // to keep DummyAdd out of later tests.
    VM_SetHandler(VM_HANDLER_ADD, nullptr);
}

// The error is a fragment to find in the message, not the whole text, so a row can leave out the
// entry name or the tail.
struct DamagedCase {
    const char* what;
    const char* source;
    const char* error;
};

// Branch distances are signed counts of words from the branch itself. 0xB6000002 at offset 4 leads
// to 4 + 2 * 4 = 12; 0xB77FFFFE holds -2, so 4 - 8 = -4; 0xB67FFFFF at offset 8 holds -1 and lands
// on 4, the operand of push.i.
TEST(VMBuffer, DamagedProgramsAreLoadErrorsNamingEntryAndOffset) {
    const DamagedCase cases[] = {
        {"unknown opcode", "pushi 1\nword 0x01000000", "Code entry bad: unknown opcode 0x01 at offset 4"},
        {"unknown high opcode", "word 0xC4000000", "unknown opcode 0xC4 at offset 0"},
        {"branch past the end", "pushi 1\nword 0xB6000002", "branch at offset 4 leads to offset 12, outside the code (8"},
        {"branch before the start", "pushi 1\nword 0xB77FFFFE", "branch at offset 4 leads to offset -4, outside"},
        {"branch into an operand", "push.i 1\nword 0xB67FFFFF", "branch at offset 8 leads to offset 4, inside an instruction"},
        {"pushenv outside", "word 0xBA000009", "branch at offset 0 leads to offset 36"},
        {"double operand past the end", "pushi 1\nword 0xC0000000\nword 0", "operand of the instruction at offset 4 runs past the end of the code (12 bytes)"},
        {"variable operand past the end", "word 0x4555FFF9", "operand of the instruction at offset 0 runs past"},
        {"call operand past the end", "exit.i\nword 0xD9020000", "operand of the instruction at offset 4 runs past"},
    };
    for (const DamagedCase& c : cases) {
        AssembledFile file(Entries{{"bad", c.source}});
        std::string error;
        // The damage has to be caught at creation: the caller gets null and never holds a buffer
        // that would fail later in Prepare.
        EXPECT_EQ(VMCode_CreateBuffer(file.Chunk(), 0, &error), nullptr) << c.what;
        // rfind with position 0 can match just at the start, so this is a prefix test, while the
        // next check accepts its fragment anywhere.
        EXPECT_EQ(error.rfind("Error on load\n", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// These buffers are built straight from bytes and skip VMCode_CreateBuffer, so Prepare itself has
// to refuse bad code and bad entry offsets.
TEST(VMBuffer, DamagedBuffersNeverPrepare) {
    const uint8_t words[] = {0x00, 0x00, 0x0F, 0x84, 0x00, 0x00};  // pushi, then half a word
    VMBuffer truncated(words, sizeof words, 0, 0, "tail");
    EXPECT_FALSE(truncated.Prepare());
    EXPECT_NE(truncated.Error().find("Code entry tail: instruction word at offset 4 runs past the end"),
              std::string::npos)
        << truncated.Error();
    EXPECT_FALSE(truncated.IsPrepared());
    // A failed attempt must not leave the buffer looking prepared, so a second call has to fail as
    // well.
    EXPECT_FALSE(truncated.Prepare()) << "refused every time";

    const uint8_t ok[] = {0x00, 0x00, 0x0F, 0x84, 0x00, 0x00, 0x02, 0x9D};
    VMBuffer entry(ok, sizeof ok, 0, 0, "entry");
    entry.SetEntryOffset(2);
    EXPECT_FALSE(entry.Prepare());
    EXPECT_NE(entry.Error().find("entry offset 2 is not the start of an instruction"), std::string::npos);
    VMBuffer far(ok, sizeof ok, 0, 0, "far");
    // The code is 8 bytes long, so 12 lies past its end; the 2 above lies inside the first
    // instruction.
    far.SetEntryOffset(12);
    EXPECT_FALSE(far.Prepare());
    VMBuffer second(ok, sizeof ok, 0, 0, "second");
    // Offset 4 is where exit.i starts, so the same code with a valid entry offset prepares. This
    // shows that the offset caused the two refusals above.
    second.SetEntryOffset(4);
    EXPECT_TRUE(second.Prepare());
}

// Each block damages one field in a fresh copy of the file. The view from file.Chunk() still
// points at the undamaged bytes, so chunk.file is redirected to the copy; its offsets and length
// stay right because patching does not change the size.
TEST(VMBuffer, DamagedEntriesAreRefused) {
    AssembledFile file(Entries{{"e", "pushi 1\nexit.i\n"}});
    std::string error;
    {
        std::vector<uint8_t> bytes = file.bytes;
        PutU32(bytes, file.EntryOf(0) + 4, 0x10000);  // length past the chunk
        VMCodeChunk chunk = file.Chunk();
        chunk.file = bytes.data();
        EXPECT_EQ(VMCode_CreateBuffer(chunk, 0, &error), nullptr);
        EXPECT_NE(error.find("Code entry e: bytecode of 65536 bytes"), std::string::npos) << error;
    }
    {
        std::vector<uint8_t> bytes = file.bytes;
        PutU32(bytes, file.EntryOf(0) + 16, 2);  // entry offset off an instruction
        VMCodeChunk chunk = file.Chunk();
        chunk.file = bytes.data();
        EXPECT_EQ(VMCode_CreateBuffer(chunk, 0, &error), nullptr);
        EXPECT_NE(error.find("Code entry e: entry offset 2"), std::string::npos) << error;
    }
    {
        std::vector<uint8_t> bytes = file.bytes;
        // The count is the first word of the chunk data. A table for 1000 entries would need 4 + 4
        // * 1000 = 4004 bytes, more than this small chunk has.
        PutU32(bytes, file.codeChunk, 1000);  // entry count past the chunk
        VMCodeChunk chunk = file.Chunk();
        chunk.file = bytes.data();
        EXPECT_EQ(VMCode_CreateBuffer(chunk, 0, &error), nullptr);
        EXPECT_NE(error.find("1000 entries run past the chunk"), std::string::npos) << error;
    }
    // The file has one entry, numbered 0, so index 1 is the first that does not exist.
    EXPECT_EQ(VMCode_CreateBuffer(file.Chunk(), 1, &error), nullptr);
    EXPECT_NE(error.find("CODE entry 1 does not exist"), std::string::npos) << error;
    VMCodeChunk outside = file.Chunk();
    // The chunk starts some way into the file, so a length equal to the whole file size puts its
    // end past the last byte.
    outside.chunkLength = uint32_t(file.bytes.size());
    EXPECT_EQ(VMCode_CreateBuffer(outside, 0, &error), nullptr);
    EXPECT_NE(error.find("lies outside the file"), std::string::npos) << error;
}

TEST(VMBuffer, BuffersOverTheSameWordsShareTablesUntilTheLastLetsGo) {
    const uint8_t code[] = {0x00, 0x00, 0x0F, 0x84, 0x00, 0x00, 0x02, 0x9D};
    // Tables from elsewhere may already be in the map, so the test measures changes against this
    // count instead of expecting zero.
    const size_t before = VM_PreparedMapSize();
    auto first = std::make_unique<VMBuffer>(code, sizeof code, 0, 0, "one");
    auto second = std::make_unique<VMBuffer>(code, sizeof code, 0, 0, "two");
    ASSERT_TRUE(first->Prepare());
    ASSERT_TRUE(second->Prepare());
    // Both buffers must point at the very same tables, not at equal copies, and the pair adds one
    // entry to the map.
    EXPECT_EQ(first->m_pHandlers, second->m_pHandlers);
    EXPECT_EQ(first->m_pOffsetIndex, second->m_pOffsetIndex);
    EXPECT_EQ(VM_PreparedMapSize(), before + 1);

    first.reset();  // the buffer that built the tables goes first
    ASSERT_TRUE(second->IsPrepared());
    EXPECT_EQ(second->InstructionAt(4), 1);
    EXPECT_EQ(second->HandlerIdOf(1), VM_HANDLER_EXIT);

    // A buffer that comes after the builder of the tables is gone must still join them, since
    // second keeps them alive.
    VMBuffer third(code, sizeof code, 0, 0, "three");
    ASSERT_TRUE(third.Prepare());
    EXPECT_EQ(third.m_pHandlers, second->m_pHandlers);

    VMBuffer shorter(code, 4, 0, 0, "short");  // same words, other size: own tables
    ASSERT_TRUE(shorter.Prepare());
    EXPECT_NE(shorter.m_pHandlers, third.m_pHandlers);
    EXPECT_EQ(shorter.InstructionCount(), 1);

    // Releasing drops this buffer's share alone. third still uses the tables, so its lookup on the
    // next lines must keep working.
    second->ReleasePrepared();
    EXPECT_FALSE(second->IsPrepared());
    EXPECT_EQ(third.InstructionAt(4), 1);
    // third is the last holder of the 8-byte tables and shorter the sole holder of the 4-byte
    // ones, so these two calls must bring the map back to its starting size.
    third.ReleasePrepared();
    shorter.ReleasePrepared();
    EXPECT_EQ(VM_PreparedMapSize(), before) << "released tables leave the map";
    ASSERT_TRUE(second->Prepare()) << "prepares again after release";
    EXPECT_EQ(second->InstructionCount(), 2);
}

TEST(VMBuffer, CopiedCodeIsOwned) {
    std::vector<uint8_t> code = {0x00, 0x00, 0x02, 0x9D};
    auto buffer = VMBuffer::Copy(code.data(), uint32_t(code.size()), 2, 1, "copy");
    // Overwrites the source in place; the size stays 4, so the vector does not reallocate. A
    // buffer that still read from it would meet 0xEEEEEEEE instead of exit.i and the checks below
    // would fail.
    code.assign(4, 0xEE);
    ASSERT_TRUE(buffer->Prepare());
    EXPECT_EQ(buffer->HandlerIdOf(0), VM_HANDLER_EXIT);
    EXPECT_EQ(buffer->m_localsCount, 2);
    EXPECT_EQ(buffer->ArgCount(), 1);
}

// Simple naming callbacks for the listing. They echo their arguments, so the expected texts show
// which instance, id or string index the disassembler passed: variable id 0x11 appears as 17, and
// the first string as s0.
std::string VariableName(int32_t instance, int32_t id) { return std::to_string(instance) + ":" + std::to_string(id); }
std::string StringText(uint32_t index) { return "s" + std::to_string(index); }

TEST(VMDisasm, ListsWhatTheAssemblerWrote) {
    const std::pair<const char*, const char*> cases[] = {
        {"pushi -1", "push.i    -1"},
        {"push.d 2.5", "push.d    2.500000"},
        {"push.l -7", "push.l    -7"},
        {"push.b true", "push.b    true"},
        {"push.s \"x\"", "push.s    \"s0\""},
        {"word 0xC005FFFF\nword 0xE0000011", "push.v    $99999:17$"},
        {"word 0xC005FFFF\nword 0x80000011", "push.v    $unknown$"},
        {"add.i.d", "add.i.d"},
        {"conv.i.v", "conv.i.v"},
        {"popz.v", "popz.v"},
        {"x:\nb x", "b         0x00000000"},
        {"chkindex", "chkindex  -1"},
        {"breakpoint", "break     0"},
        {"word 0x01000000", "???"},
    };
    VMDisasmNames names;
    names.variable = VariableName;
    names.string = StringText;
    for (const auto& [source, text] : cases) {
        AssembledFile file(Entries{{"d", source}});
        std::string error;
        auto buffer = VMBuffer::Copy(file.bytes.data() + file.BytecodeOf(0),
                                     GetU32(file.bytes, file.EntryOf(0) + 4), 0, 0, "d");
        const std::string listing = VM_Disassemble(buffer->m_pCode, buffer->m_size, names);
        EXPECT_NE(listing.find(text), std::string::npos) << source << "\n" << listing;
        // The separator must sit at the same column whatever the instruction, so short and long
        // byte dumps line up.
        EXPECT_EQ(listing.find(" : "), 19u) << listing;
    }
    // A truncated operand is listed with the bytes there and ends the listing.
    const uint8_t cut[] = {0x00, 0x00, 0x00, 0xC0, 0x01, 0x02};
    std::string out;
    // The word 0xC0000000 is a push of a double and wants 8 operand bytes, but 2 are left. The
    // result is 6, the size of the data, so a caller stepping by it stops at the end.
    EXPECT_EQ(VM_DisassembleInstruction(cut, sizeof cut, 0, names, &out), uint32_t(sizeof cut));
    EXPECT_NE(out.find("000000c00102"), std::string::npos) << out;
}

// ---- reference chains ----------------------------------------------------------------------

struct ChainFixture {
    // In entry a, x is used at offsets 0 and 8 and f at 16; in entry b, f is used at 8 and x at
    // 16. Both chains therefore cross from one entry into the other: three occurrences of x and
    // two of f. The operand follows 4 bytes after each instruction.
    AssembledFile file{Entries{{"a", "push.v self.x\npop.v.v self.x\ncall f 0\npopz.v\n"},
                        {"b", "pushl local.t\ncall f 1\npush.v self.x\n"}}};
    // VARI entry of x (first) and the FUNC entry of f.
    uint32_t XCount() const { return GetU32(file.bytes, file.variChunk + 12 + 12); }
    // The 12 skips what precedes the first VARI entry; inside the entry, the count is at +12 and
    // the first occurrence at +16.
    uint32_t XFirst() const { return GetU32(file.bytes, file.variChunk + 12 + 16); }
    uint32_t FCount() const { return GetU32(file.bytes, file.funcChunk + 8); }
    uint32_t FFirst() const { return GetU32(file.bytes, file.funcChunk + 12); }
};

TEST(VMCodeChain, AssembledChainsPassTheCheck) {
    ChainFixture f;
    std::string error;
    EXPECT_TRUE(VMCode_CheckChain(f.file.Chunk(), VMChainKind::Variable, "x", f.XFirst(), f.XCount(), &error))
        << error;
    EXPECT_TRUE(VMCode_CheckChain(f.file.Chunk(), VMChainKind::Function, "f", f.FFirst(), f.FCount(), &error))
        << error;
    // A name with no occurrences has first offset 0, which is not in the code chunk. With a count
    // of 0 there is nothing to follow, so it must pass.
    EXPECT_TRUE(VMCode_CheckChain(f.file.Chunk(), VMChainKind::Function, "none", 0, 0, &error));
}

TEST(VMCodeChain, ChainsLeavingTheirChunkAreLoadErrors) {
    ChainFixture f;
    // Taken from a separate fixture, yet valid as a patch position in every case below, because
    // each one assembles the same two sources and so gets the same layout.
    const uint32_t a = f.file.BytecodeOf(0);
    struct Case {
        const char* what;
        VMChainKind kind;
        // A file offset, not an offset within the entry, since it is built from BytecodeOf.
        size_t patchAt;
        uint32_t value;
        uint32_t count;  // 0: the entry's count
        const char* error;
    };
    // The operand of one occurrence holds the distance to the next, so patching a + 4 spoils the
    // step to occurrence 1 and a + 12 the step to occurrence 2. A distance of 4 from a lands on a
    // + 4, an operand. The last row keeps the right distance, 8, and claims five occurrences where
    // the chain has three.
    const Case cases[] = {
        {"variable distance out of the chunk", VMChainKind::Variable, a + 12, 0xA0000000u | 0x0FFF0000u, 0,
         "VARI entry x: occurrence 2 at offset"},
        {"variable distance backwards out of the file", VMChainKind::Variable, a + 4, 0xA0000000u | 0x08000000u, 0,
         "leaves the code chunk (previous: code entry a, offset 0)"},
        {"function distance out of the chunk", VMChainKind::Function, a + 20, 0x7FFFFFF0u, 0,
         "FUNC entry f: occurrence 1 at offset"},
        {"variable distance into an operand", VMChainKind::Variable, a + 4, 0xA0000000u | 4u, 0,
         "occurrence 1 is not an instruction with an operand (code entry a, offset 4)"},
        {"count longer than the chain", VMChainKind::Variable, a + 4, 0xA0000008u, 5,
         "the chain ends at occurrence 2 of 5 (code entry b, offset 16)"},
    };
    for (const Case& c : cases) {
        ChainFixture fixture;
        PutU32(fixture.file.bytes, c.patchAt, c.value);
        const bool variable = c.kind == VMChainKind::Variable;
        // Patches touch bytecode alone, so the first offset and count can still be read from the
        // damaged file.
        const uint32_t first = variable ? fixture.XFirst() : fixture.FFirst();
        const uint32_t count = c.count ? c.count : (variable ? fixture.XCount() : fixture.FCount());
        std::string error;
        EXPECT_FALSE(VMCode_CheckChain(fixture.file.Chunk(), c.kind, variable ? "x" : "f", first, count, &error))
            << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // Offset 4 lies before the code chunk's data, so the very first occurrence is refused before
    // any distance is followed.
    EXPECT_FALSE(VMCode_CheckChain(f.file.Chunk(), VMChainKind::Variable, "x", 4, 1, &error));
    EXPECT_NE(error.find("VARI entry x: occurrence 0 at offset 4 lies outside the code chunk"), std::string::npos)
        << error;
}

// ---- code objects' bytecode -----------------------------------------------------------------

class VMCodeHooks : public ValueTest {
protected:
    // The registered chunk describes a file that was local to the test body and is gone by now.
    // Both registrations are cleared so that no later test builds code objects from it, and the
    // base fixture is torn down last.
    void TearDown() override {
        VMCode_SetChunk(nullptr);
        Code_SetCodeChunk(false, 0);
        ValueTest::TearDown();
    }
};

TEST_F(VMCodeHooks, CodeObjectsGetCheckedBuffers) {
    AssembledFile file(Entries{{"gml_Script_ok", ".locals 2\n.args 1\npushi 1\n.entry\nexit.i\n"},
                        {"gml_Script_bad", "word 0x02000000\n"}});
    const VMCodeChunk chunk = file.Chunk();
    // Both calls must come before any CCode is built: this one supplies the bytes and the next one
    // announces two code entries.
    VMCode_SetChunk(&chunk);
    Code_SetCodeChunk(true, 2);

    auto good = std::make_unique<CCode>(0, 0);
    ASSERT_NE(good->m_pVM, nullptr);
    EXPECT_STREQ(good->m_name, "gml_Script_ok");
    EXPECT_EQ(good->m_localsCount, 2);
    EXPECT_EQ(good->m_argCount, 1);
    // The value is in bytes: .entry follows pushi, which takes 4.
    EXPECT_EQ(good->m_entryWord, 4);
    EXPECT_TRUE(good->m_pVM->Prepare());
    EXPECT_TRUE(Code_HasBytecode(good.get()));
    good.reset();

    std::unique_ptr<CCode> bad;
    // A refused entry does not stop construction. The load error is reported, and the object
    // exists without a buffer, which is what m_pVM being null means.
    const std::string report = ReportOf([&] { bad = std::make_unique<CCode>(1, 0); });
    EXPECT_NE(report.find("Code entry gml_Script_bad: unknown opcode 0x02 at offset 0"), std::string::npos) << report;
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->m_pVM, nullptr);
}

// The top three bits of an entry's argument word are its code object's locals
// flags; the low 13 bits stay the argument count.
TEST_F(VMCodeHooks, CodeObjectsKeepTheLocalsFlagsOfTheirArgumentWord) {
    for (uint32_t flags : {0u, 2u, 5u, 7u}) {
        SCOPED_TRACE(flags);
        AssembledFile file(Entries{{"gml_Script_f", ".args 3\nexit.i\n"}});
        // The argument word is 16 bits, little-endian, at entry + 10, so its top three bits are in
        // the byte at +11. For flags 5 the byte gets 0xA0 and the word 0x0003 becomes 0xA003: the
        // count is still 3. The OR relies on the assembler leaving those bits clear.
        file.bytes[file.EntryOf(0) + 11] |= uint8_t(flags << 5);
        const VMCodeChunk chunk = file.Chunk();
        VMCode_SetChunk(&chunk);
        Code_SetCodeChunk(true, 1);
        // Declared after the file and the chunk, so it is destroyed before them at the end of each
        // round.
        CCode code(0, 0);
        ASSERT_NE(code.m_pVM, nullptr);
        EXPECT_EQ(code.m_argCount, 3);
        EXPECT_EQ(code.m_flags & 7u, flags);
    }
}

}  // namespace
