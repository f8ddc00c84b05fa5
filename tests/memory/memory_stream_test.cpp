// Memory stream: hex text, typed reads and writes with growth, short reads,
// and zlib inflation.
#include "engine/memory/memory_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/memory/memory_manager.h"
#include "tests/support/value_fixture.h"

namespace {

class MemoryStreamTest : public ValueTest {};

// ToHex returns a block that the caller must free, so the text is copied into a std::string before
// MemoryManager::Free. A null result becomes "<null>", which keeps "no text" apart from an empty
// string in a failed comparison.
std::string Hex(const CStream& s) {
    char* text = s.ToHex();
    std::string out = text != nullptr ? text : "<null>";
    MemoryManager::Free(text);
    return out;
}

TEST_F(MemoryStreamTest, HexTextBothWays) {
    const struct {
        const char* text;
        std::vector<uint8_t> bytes;
    } cases[] = {{"0aFF", {0x0A, 0xFF}}, {"12G4", {0x12}}, {"1", {}}, {"", {}}};
    // Decoding takes whole digit pairs and stops at the first bad one: "12G4" keeps 0x12 and drops
    // the rest, and the lone digit in "1" makes no byte.
    for (const auto& c : cases) {
        CStream s;
        s.FromHex(c.text);
        EXPECT_EQ(std::vector<uint8_t>(s.Data(), s.Data() + s.Size()), c.bytes) << c.text;
    }
    CStream out;
    out.WriteInteger(603);
    // 603 is 0x25B, stored as four bytes with the lowest first: 5B 02 00 00.
    EXPECT_EQ(Hex(out), "5B020000");
    EXPECT_EQ(Hex(CStream()), "<null>");
}

TEST_F(MemoryStreamTest, WritesGrowAndReadsStopAtTheEnd) {
    CStream s;
    s.WriteInteger(1);
    EXPECT_EQ(s.Size(), 4);
    s.WriteInteger(2);
    EXPECT_EQ(s.Size(), 8);
    s.WriteDouble(2.5);
    EXPECT_EQ(s.Size(), 16);
    s.WriteString("hello");
    // Writes and reads share one position, so the stream must be rewound before the values are
    // read back in the order they were written.
    s.Seek(0, 0);
    EXPECT_EQ(s.ReadInteger(), 1);
    EXPECT_EQ(s.ReadInteger(), 2);
    EXPECT_EQ(s.ReadDouble(), 2.5);
    char* text = s.ReadString();
    EXPECT_STREQ(text, "hello");
    MemoryManager::Free(text);

    // Two bytes with the position already at their end: a four-byte read yields 0 and leaves the
    // position at 2 instead of moving past the end.
    CStream two(2);
    two.Seek(2, 0);
    EXPECT_EQ(two.ReadInteger(), 0);
    EXPECT_EQ(two.Position(), 2);

    CStream cut;
    cut.WriteInteger(5);
    cut.WriteBytes("abc", 3);
    // Seven bytes are the four of the length plus "abc". ReadString must return the three
    // characters present, still terminated, though the length promises five.
    CStream shortText(cut.Data(), 7);  // length 5, three bytes there
    char* partial = shortText.ReadString();
    EXPECT_STREQ(partial, "abc");
    MemoryManager::Free(partial);
}

TEST_F(MemoryStreamTest, InflatesALengthPrefixedStreamAndRefusesDamage) {
    const std::string text(5000, 'q');
    uLongf packedLength = compressBound(text.size());
    std::vector<uint8_t> packed(packedLength);
    ASSERT_EQ(compress(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    CStream input;
    // compress has replaced packedLength, at first the worst-case bound, with the count it really
    // wrote. The prefix and the bytes after it must use that count, not packed.size().
    input.WriteInteger(static_cast<int32_t>(packedLength));
    input.WriteBytes(packed.data(), static_cast<int64_t>(packedLength));
    input.Seek(0, 0);
    std::unique_ptr<CStream> out(ZDecompressStream(&input));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out->Data()), text.size()), text);
    EXPECT_EQ(out->Position(), 0);
    // An output limit: the inflated length is reported; more than the limit fails.
    for (const auto& [limit, inflates] : {std::pair{int64_t{5000}, true}, std::pair{int64_t{4999}, false}}) {
        // The previous call consumed the input, so each round has to start again at the length
        // prefix.
        input.Seek(0, 0);
        // Starting at -1 shows that the call itself stores the 0 expected when the limit of 4999
        // is one byte short.
        int64_t length = -1;
        std::unique_ptr<CStream> limited(ZDecompressStream(&input, limit, &length));
        EXPECT_EQ(limited != nullptr, inflates) << limit;
        EXPECT_EQ(length, inflates ? 5000 : 0) << limit;
    }

    CStream empty;
    empty.WriteInteger(0);
    empty.Seek(0, 0);
    EXPECT_EQ(ZDecompressStream(&empty), nullptr);
    CStream junk;
    // The length is true here, but the four bytes are no zlib stream, so the failure comes from
    // inflating and not from the length check.
    junk.WriteInteger(4);
    junk.WriteBytes("junk", 4);
    junk.Seek(0, 0);
    EXPECT_EQ(ZDecompressStream(&junk), nullptr);
    CStream lying;  // a length past the bytes there
    lying.WriteInteger(1000);
    lying.Seek(0, 0);
    EXPECT_EQ(ZDecompressStream(&lying), nullptr);
}

}  // namespace
