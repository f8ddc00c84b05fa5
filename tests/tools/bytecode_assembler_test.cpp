// Bytecode assembler: instruction encodings checked by hand, branch fixups,
// source errors, and the CODE/VARI/FUNC chunks with their chains.
#include "tools/datafile/bytecode_assembler.h"

#include <gtest/gtest.h>

#include <cstring>

namespace datafile {
namespace {

// Assembles short sources and compares the output with words and offsets worked out by hand. The
// early tests need just the bytecode that Add returns, read back as little-endian 32-bit words,
// along with the entry's fields and the error texts. The chunk tests go further: they add entries,
// write the chunks, finish the writer, and only then follow offsets through the finished bytes.
// The helpers do no bounds checks, so sizes and counts are asserted before they are relied on
// where a wrong one would make later reads meaningless.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
           (uint32_t(bytes[at + 3]) << 24);
}

// Stops at the last full word, so one to three trailing bytes would be dropped without notice.
std::vector<uint32_t> Words(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) words.push_back(U32At(bytes, i));
    return words;
}

// A new writer for each call keeps strings and names of one source from affecting the next. Words
// builds a separate vector, so the result outlives both locals.
std::vector<uint32_t> Assemble(const std::string& source) {
    DataFileWriter writer;
    BytecodeAssembler assembler(writer);
    return Words(assembler.Add("test", source).bytecode);
}

// The words include the operands, so comparing the vectors also checks the instruction's length.
struct EncodingCase {
    const char* source;
    std::vector<uint32_t> words;
};

TEST(BytecodeAssembler, EncodesEachInstructionForm) {
    // The first type suffix goes into the low nibble of the second-highest byte and the second
    // suffix into the high nibble: conv.i.v has i = 2 and v = 5, which gives 0x52. Scopes are
    // negative 16-bit numbers in the low half, such as 0xFFFF for self. Eight-byte operands put
    // their low word first, as 1.5 shows with 0x00000000, 0x3FF80000.
    const EncodingCase cases[] = {
        {"push.i 7", {0xC0020000, 7}},
        {"push.i -2", {0xC0020000, 0xFFFFFFFE}},
        {"push.d 1.5", {0xC0000000, 0x00000000, 0x3FF80000}},
        {"push.f 1.5", {0xC0010000, 0x3FC00000}},
        {"push.l -1", {0xC0030000, 0xFFFFFFFF, 0xFFFFFFFF}},
        {"push.b true", {0xC0040000, 1}},
        {"pushi -1", {0x840FFFFF}},
        {"pushi 0x8000", {0x840F8000}},
        {"push.v self.x", {0xC005FFFF, 0xA0000000}},
        {"push.v global.x[]", {0xC005FFFB, 0x20000000}},
        {"push.v stack.x", {0xC0050000 | 0xFFF7, 0x80000000}},
        {"push.v 100003.x", {0xC0050003, 0xE0000000}},
        {"push.v self.x[]+w", {0xC005FFFF, 0x30000000}},
        {"push.v self.x+chain", {0xC005FFFF, 0xB0000000}},
        {"pushl local.a", {0xC105FFF9, 0xA0000000}},
        {"pushg global.g", {0xC205FFFB, 0xA0000000}},
        {"pushb builtin.room", {0xC305FFFA, 0xA0000000}},
        {"pop.v.v local.a", {0x4555FFF9, 0xA0000000}},
        {"pop.i.v self.x", {0x4552FFFF, 0xA0000000}},
        {"popv.v.v self", {0x0555FFFF}},
        {"pushv.v other", {0x8005FFFE}},
        {"add.i.d", {0x0C020000}},
        {"shr.l.l", {0x14330000}},
        {"conv.i.v", {0x07520000}},
        {"conv.v.b 1", {0x07450100}},
        {"set.i.i lt", {0x15220100}},
        {"set.v.v 15", {0x15550F00}},
        {"neg.d", {0x11000000}},
        {"not.b", {0x12040000}},
        {"dup.v 3", {0x86050003}},
        {"popz.v", {0x9E050000}},
        {"ret.v", {0x9C050000}},
        {"exit.i", {0x9D020000}},
        {"callv 2", {0x99050002}},
        {"call foo 3", {0xD9020003, 0}},
        {"chkindex", {0xFF0FFFFF}},
        {"isnullish", {0xFF0FFFF6}},
        {"breakpoint", {0xFF0F0000}},
        {"pushref 0x05000007", {0xFF02FFF5, 0x05000007}},
        {"popenv.drop", {0xBBF00000}},
        {"word 0xDEADBEEF", {0xDEADBEEF}},
    };
    for (const EncodingCase& c : cases) EXPECT_EQ(Assemble(c.source), c.words) << c.source;
}

TEST(BytecodeAssembler, BranchesCountWordsFromTheirOwnWord) {
    const std::vector<uint32_t> words = Assemble(
        "top:\n"
        "  push.i 1      ; offset 0, 8 bytes\n"
        "  bf done       ; offset 8: +2 words\n"
        "  b top         ; offset 12: -3 words\n"
        "done:\n"
        "  pushenv end   ; offset 16: +1 word\n"
        "end:\n"
        "  popenv end    ; offset 20: 0 words\n");
    // Asserted, not expected, because the indexing below would run past the end of a shorter
    // result.
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[2], 0xB8000002u);
    // The distance is (0 - 12) / 4 = -3, held in 23 bits as 0x7FFFFD. Bit 23 stays clear; sign
    // extension to 24 bits would give 0xB6FFFFFD instead.
    EXPECT_EQ(words[3], 0xB67FFFFDu);
    EXPECT_EQ(words[4], 0xBA000001u);
    EXPECT_EQ(words[5], 0xBB000000u);
}

TEST(BytecodeAssembler, StringsGoThroughTheWritersTable) {
    DataFileWriter writer;
    // Takes index 0 beforehand, so the new string below must get index 1 and the repeated one must
    // find 0 again.
    writer.AddString("first");
    BytecodeAssembler assembler(writer);
    // The semicolon and the escaped quotes inside the literal belong to the string; only the
    // semicolon after the closing quote starts a comment.
    const auto& code = assembler.Add("s", "push.s \"a; \\\"b\\\"\"  ; comment\npush.s \"first\"");
    const std::vector<uint32_t> words = Words(code.bytecode);
    EXPECT_EQ(words, (std::vector<uint32_t>{0xC0060000, 1, 0xC0060000, 0}));
    EXPECT_EQ(writer.StringCount(), 2u);
}

TEST(BytecodeAssembler, DirectivesSetTheEntryFields) {
    DataFileWriter writer;
    BytecodeAssembler assembler(writer);
    // The entry mark takes the offset reached so far: push.i 1 is an instruction word plus an
    // operand word, so 8 bytes.
    const auto& code = assembler.Add("d", ".locals 3\n.args 2\npush.i 1\n.entry\nexit.i\n");
    EXPECT_EQ(code.localsCount, 3);
    EXPECT_EQ(code.argumentCount, 2);
    EXPECT_EQ(code.entryOffset, 8u);
}

TEST(BytecodeAssembler, SourceErrorsNameEntryAndLine) {
    // Each text is only a part of the message. 4294967296 is 2^32, one more than 32 bits can hold,
    // and 70000 does not fit in 16 bits.
    const std::pair<const char*, const char*> cases[] = {
        {"push.i 1\nfrob", "line 2: unknown instruction 'frob'"},
        {"b nowhere", "line 1: unknown label 'nowhere'"},
        {"add.i.q", "unknown type suffix 'q'"},
        {"add.i", "takes 2 type suffix"},
        {"push.i 4294967296", "bad number"},
        {"pushi 70000", "bad number"},
        {"push.v x", "is not SCOPE.NAME"},
        {"a:\na:", "label 'a' bound twice"},
        {".frob 1", "unknown directive .frob"},
        {"call f", "takes 2 operand"},
        {"push.s nope", "must be quoted"},
    };
    for (const auto& [source, text] : cases) {
        DataFileWriter writer;
        BytecodeAssembler assembler(writer);
        try {
            assembler.Add("bad", source);
            // Reached only when Add returns normally. It records the failure without throwing, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << source;
        } catch (const AssemblyError& e) {
            EXPECT_NE(std::string(e.what()).find("code bad, "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    }
}

// The chunk data of the index-th chunk of a finished file.
size_t ChunkData(const DataFileWriter& writer, uint32_t index) { return writer.ChunkOffset(index) + 8; }

TEST(BytecodeAssembler, WritesChainsThatLinkEveryUse) {
    DataFileWriter writer;
    BytecodeAssembler assembler(writer);
    assembler.Add("a", "push.v self.x\npop.v.v self.x\ncall f 0\npopz.v\n");
    assembler.Add("b", "pushl local.t\ncall f 1\npush.v self.x\n");
    assembler.WriteAll();  // CODE 0, VARI 1, FUNC 2
    const std::vector<uint8_t>& bytes = writer.Finish();

    // Bytecode of each entry: the entry's relative field at +12.
    const size_t code = ChunkData(writer, 0);
    ASSERT_EQ(U32At(bytes, code), 2u);
    auto bytecodeOf = [&](uint32_t i) {
        const size_t entry = U32At(bytes, code + 4 + 4 * i);
        // The field is signed and counts from its own position, so the sum is done in 64 bits to
        // allow bytecode that lies before its entry.
        return size_t(int64_t(entry) + 12 + int32_t(U32At(bytes, entry + 12)));
    };
    const size_t a = bytecodeOf(0), b = bytecodeOf(1);

    // VARI: header of 3 words, then entries of 20 bytes: x (self) and t (local).
    const size_t vari = ChunkData(writer, 1);
    EXPECT_EQ(U32At(bytes, vari + 4), 1u);  // instance variables
    EXPECT_EQ(U32At(bytes, vari + 8), 1u);  // most locals of one entry
    const size_t x = vari + 12;
    EXPECT_EQ(U32At(bytes, x + 4), uint32_t(-1));
    EXPECT_EQ(U32At(bytes, x + 12), 3u);
    EXPECT_EQ(U32At(bytes, x + 16), a);
    // Each operand keeps its top 4 bits and holds the distance to the next.
    EXPECT_EQ(U32At(bytes, a + 4), 0xA0000000u | 8u);
    // The second use is the pop at a + 8 and the third the push at b + 16. The link is measured
    // between instruction words, though it is stored in the operand 4 bytes later.
    EXPECT_EQ(U32At(bytes, a + 12), 0xA0000000u | uint32_t(b + 16 - (a + 8)));
    EXPECT_EQ(U32At(bytes, b + 20), 0xA0000000u);
    const size_t t = x + 20;
    EXPECT_EQ(int32_t(U32At(bytes, t + 4)), -7);
    EXPECT_EQ(U32At(bytes, t + 16), b);

    // FUNC: one entry for f; from format 15 the chain runs through the operands.
    const size_t func = ChunkData(writer, 2);
    ASSERT_EQ(U32At(bytes, func), 1u);
    EXPECT_EQ(U32At(bytes, func + 8), 2u);
    // The call starts at a + 16, after two 8-byte variable instructions, so its operand is at a +
    // 20. Variable chains start at the instruction word instead.
    EXPECT_EQ(U32At(bytes, func + 12), a + 20);
    EXPECT_EQ(U32At(bytes, a + 16), 0xD9020000u) << "the call word itself stays";
    EXPECT_EQ(U32At(bytes, a + 20), uint32_t(b + 12 - (a + 20)));
    EXPECT_EQ(U32At(bytes, b + 12), 0u);
    // Code locals: one list per entry.
    EXPECT_EQ(U32At(bytes, func + 16), 2u);
}

TEST(BytecodeAssembler, OlderFormatChainsStartAtTheInstruction) {
    DataFileWriter writer(14);
    BytecodeAssembler assembler(writer);
    assembler.Add("a", "call f 0\ncall f 0\n");
    assembler.WriteAll();
    const std::vector<uint8_t>& bytes = writer.Finish();
    const size_t code = ChunkData(writer, 0);
    const size_t entry = U32At(bytes, code + 4);
    // In this format the bytecode directly follows an 8-byte entry, so there is no relative field
    // to resolve.
    const size_t a = entry + 8;
    const size_t func = ChunkData(writer, 2);
    EXPECT_EQ(U32At(bytes, func + 8), a);
    // Both calls take 8 bytes, so the second instruction is 8 past the first; the link still sits
    // in the first call's operand.
    EXPECT_EQ(U32At(bytes, a + 4), 8u);
}

TEST(BytecodeAssembler, DeclaredVariablesKeepTheirTypeAndId) {
    DataFileWriter writer;
    BytecodeAssembler assembler(writer);
    assembler.Add("a", ".var g -5 12\npushg global.g\n");
    // The variable table is built from the labels WriteCode returns, so the code has to be written
    // first.
    const std::vector<Label> code = assembler.WriteCode();
    const VariableTable table = assembler.Variables(code);
    ASSERT_EQ(table.variables.size(), 1u);
    EXPECT_EQ(table.variables[0].instanceType, -5);
    EXPECT_EQ(table.variables[0].variableId, 12);
    // The declaration and the push share one table row, and only the push counts as a use.
    EXPECT_EQ(table.variables[0].occurrences.size(), 1u);
    EXPECT_EQ(table.globalCount, 1u);
}

}  // namespace
}  // namespace datafile
