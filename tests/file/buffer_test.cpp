// Byte buffer: typed fields, alignment, growth, and reads that stop at the end.
#include "engine/file/buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// Checks IBuffer by writing fields, comparing the raw bytes, position and sizes, and then reading
// the same fields back. Writes and reads share one position, so a test that writes seeks back to 0
// before it reads. Buffers are either built with a size, a kind and an alignment, or laid over a
// heap block of exact length when the test is about reading near the end. Expected bytes are
// spelled out literally, so the stored format is pinned and not just the round trip.
std::vector<uint8_t> Bytes(const IBuffer& b) { return std::vector<uint8_t>(b.m_data, b.m_data + b.m_usedSize); }

// A buffer over a heap block of exactly these bytes, so any read past them is
// caught by the address sanitizer.
std::unique_ptr<IBuffer> Over(const std::vector<uint8_t>& bytes, int32_t alignment = 1) {
    // An empty vector still gets a one-byte block, while the buffer is told its size is 0, so even
    // the first byte is out of bounds for a read. Nothing here frees the block: the final true
    // hands it over, where the borrowed stack array further down passes false.
    void* block = MemoryManager::Alloc(bytes.size() ? bytes.size() : 1, VANTOR_HERE, false);
    // data() of an empty vector may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    return std::unique_ptr<IBuffer>(
        IBuffer::IBufferFromMemory(block, static_cast<int32_t>(bytes.size()), BUFFER_FIXED, alignment, true));
}

RValue Int64(int64_t i) {
    RValue v;
    RValue_InitInt64(&v, i);
    return v;
}
RValue Real(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}

class BufferTest : public ValueTest {};

TEST_F(BufferTest, TypedFieldsAreLittleEndianAndReadBackAsTheirKinds) {
    struct Case {
        int32_t type;
        RValue value;
        std::vector<uint8_t> bytes;
        uint32_t readKind;
    };
    // A U32 reads back as a 64-bit integer because 0xFFFFFFFE does not fit a signed 32-bit one.
    // For -7.9, cutting toward zero gives -7, low byte F9; rounding down would give -8 and F8. The
    // double 1.5 is 0x3FF8000000000000, hence F8 3F at the end.
    const Case cases[] = {
        {BUFFER_U32, Int64(0xFFFFFFFE), {0xFE, 0xFF, 0xFF, 0xFF}, VALUE_INT64},
        {BUFFER_S32, Int64(-5), {0xFB, 0xFF, 0xFF, 0xFF}, VALUE_INT32},
        {BUFFER_S32, Real(-7.9), {0xF9, 0xFF, 0xFF, 0xFF}, VALUE_INT32},  // truncated
        {BUFFER_F64, Real(1.5), {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, VALUE_REAL},
        {BUFFER_U64, Int64(0x0102030405060708), {8, 7, 6, 5, 4, 3, 2, 1}, VALUE_INT64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Starting from size 0 makes the first write grow the buffer.
        IBuffer b(0, BUFFER_GROW, 1);
        ASSERT_EQ(b.Write(c.type, &c.value), BUFFER_OK);
        EXPECT_EQ(Bytes(b), c.bytes);
        b.Seek(0);
        RValue out;
        RValue_InitUndefined(&out);
        ASSERT_EQ(b.Read(c.type, &out), BUFFER_OK);
        EXPECT_EQ(RValue_Kind(&out), c.readKind);
        EXPECT_EQ(b.m_position, static_cast<int32_t>(c.bytes.size()));
    }
}

TEST_F(BufferTest, ReadConvertsSignedAndUnsignedFieldsDifferently) {
    // Two four-byte fields with identical bits, so the difference in the results comes from the
    // type alone.
    auto b = Over({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    RValue out;
    RValue_InitUndefined(&out);
    ASSERT_EQ(b->Read(BUFFER_U32, &out), BUFFER_OK);
    EXPECT_EQ(out.v64, 4294967295);
    ASSERT_EQ(b->Read(BUFFER_S32, &out), BUFFER_OK);
    EXPECT_EQ(out.v32, -1);
}

TEST_F(BufferTest, EachFieldStartsAtTheNextMultipleOfTheAlignment) {
    IBuffer b(0, BUFFER_GROW, 8);
    RValue one = Int64(1);
    RValue half = Real(0.5);
    ASSERT_EQ(b.Write(BUFFER_S32, &one), BUFFER_OK);
    ASSERT_EQ(b.Write(BUFFER_F64, &half), BUFFER_OK);
    ASSERT_EQ(b.WriteString("ab"), BUFFER_OK);
    ASSERT_EQ(b.Write(BUFFER_S32, &one), BUFFER_OK);
    EXPECT_EQ(b.m_usedSize, 28);  // 0..3, pad, 8..15, 16..18, pad, 24..27

    // The reads repeat the order and types of the writes, since each one has to skip the padding
    // its write left: after the string ends at 18, the last field is found at 24.
    b.Seek(0);
    EXPECT_EQ(b.ReadInt32(), 1);
    RValue out;
    RValue_InitUndefined(&out);
    ASSERT_EQ(b.Read(BUFFER_F64, &out), BUFFER_OK);
    EXPECT_EQ(out.real, 0.5);
    char* text = b.ReadString();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ab");
    // ReadString hands back a block that the caller must free through the memory manager.
    MemoryManager::Free(text);
    EXPECT_EQ(b.ReadInt32(), 1);
    EXPECT_EQ(b.m_position, 28);
}

TEST_F(BufferTest, FixedBufferRefusesAFieldThatDoesNotFitAndKeepsItsPosition) {
    IBuffer b(6, BUFFER_FIXED, 1);
    RValue v = Int64(3);
    ASSERT_EQ(b.Write(BUFFER_U32, &v), BUFFER_OK);
    // Four of six bytes are taken. This field needs 4 more and "abc" needs 4 with its terminator,
    // so both are refused; "a" needs exactly the 2 that remain.
    EXPECT_EQ(b.Write(BUFFER_U32, &v), BUFFER_ERROR);
    EXPECT_EQ(b.WriteString("abc"), BUFFER_ERROR);
    EXPECT_EQ(b.m_position, 4);
    EXPECT_EQ(b.m_size, 6);
    EXPECT_EQ(b.WriteString("a"), BUFFER_OK);  // exactly fills it
    EXPECT_EQ(b.m_position, 6);
}

TEST_F(BufferTest, GrowBufferKeepsEarlierBytesAndZeroesTheRest) {
    IBuffer b(2, BUFFER_GROW, 1);
    for (int i = 0; i < 100; ++i) {
        RValue v = Int64(i);
        ASSERT_EQ(b.Write(BUFFER_U32, &v), BUFFER_OK);
    }
    EXPECT_EQ(b.m_usedSize, 400);
    EXPECT_GE(b.m_size, 400);
    // Bytes between the used size and the block size must be zero after growth, not leftovers of
    // the allocation.
    for (int32_t i = b.m_usedSize; i < b.m_size; ++i) EXPECT_EQ(b.m_data[i], 0);
    b.Seek(0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(b.ReadInt32(), i);
}

TEST_F(BufferTest, GrowingPastBorrowedMemoryCopiesItAndLeavesTheOriginal) {
    uint8_t memory[4] = {1, 2, 3, 4};
    std::unique_ptr<IBuffer> b(IBuffer::IBufferFromMemory(memory, 4, BUFFER_GROW, 1, false));
    // Position 4 is the end of the four borrowed bytes, so the next write cannot fit without a new
    // block. The array lives on the stack and must be neither resized nor freed.
    b->Seek(4);
    RValue v = Int64(9);
    ASSERT_EQ(b->Write(BUFFER_U32, &v), BUFFER_OK);
    EXPECT_EQ(Bytes(*b), (std::vector<uint8_t>{1, 2, 3, 4, 9, 0, 0, 0}));
    EXPECT_NE(b->m_data, memory);
    EXPECT_EQ(memory[3], 4);
}

TEST_F(BufferTest, ReadsThatWouldPassTheEndFailWithoutMoving) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t alignment;
        int32_t type;
    };
    const Case cases[] = {
        {"empty u32", {}, 1, BUFFER_U32},
        {"short s32", {1, 2, 3}, 1, BUFFER_S32},
        {"short f64", {1, 2, 3, 4, 5, 6, 7}, 1, BUFFER_F64},
        {"short u64", {1, 2, 3, 4}, 1, BUFFER_U64},
        {"string without terminator", {'a', 'b', 'c'}, 1, BUFFER_STRING},
        {"empty string", {}, 1, BUFFER_STRING},
        {"unknown type", {1, 2, 3, 4, 5, 6, 7, 8}, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Over(c.bytes, c.alignment);
        RValue out;
        // The result starts as a known real, so a failing read that touched it would show up in
        // the kind or the value.
        RValue_InitReal(&out, 12.0);
        EXPECT_EQ(b->Read(c.type, &out), BUFFER_ERROR);
        EXPECT_EQ(b->m_position, 0);
        EXPECT_EQ(RValue_Kind(&out), VALUE_REAL);
        EXPECT_EQ(out.real, 12.0);
    }
}

TEST_F(BufferTest, PaddingPastTheEndMakesAReadFail) {
    // Position 1, alignment 4: the next field would start at 4, past 4 bytes.
    auto b = Over({0, 0, 0, 0}, 4);
    b->Seek(1);
    // The bytes are all zero, so a read that ignored the alignment would find an empty string at
    // position 1 instead of null.
    EXPECT_EQ(b->ReadString(), nullptr);
    // Zero is the failure result here but also what zero bytes would give; the unmoved position
    // checked next tells the two apart.
    EXPECT_EQ(b->ReadInt32(), 0);
    EXPECT_EQ(b->m_position, 1);
}

TEST_F(BufferTest, StringFieldsCarryTheirTerminator) {
    IBuffer b(0, BUFFER_GROW, 1);
    ASSERT_EQ(b.WriteString("hi"), BUFFER_OK);
    ASSERT_EQ(b.WriteString(nullptr), BUFFER_OK);  // no text: the empty text
    // A real is written with two decimals, so 2.5 becomes "2.50" and takes five bytes with its
    // terminator.
    RValue number = Real(2.5);
    ASSERT_EQ(b.Write(BUFFER_STRING, &number), BUFFER_OK);  // a number writes its text
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{'h', 'i', 0, 0, '2', '.', '5', '0', 0}));

    b.Seek(0);
    RValue out;
    RValue_InitUndefined(&out);
    ASSERT_EQ(b.Read(BUFFER_STRING, &out), BUFFER_OK);
    EXPECT_STREQ(RValue_GetStringOrNull(&out), "hi");
    ASSERT_EQ(b.Read(BUFFER_STRING, &out), BUFFER_OK);  // releases the old text
    EXPECT_STREQ(RValue_GetStringOrNull(&out), "");
    // The value still holds the second string, so it has to be released by hand.
    RValue_Free(&out);
}

TEST_F(BufferTest, SeekClampsToTheBuffer) {
    IBuffer b(8, BUFFER_FIXED, 1);
    b.Seek(-3);
    EXPECT_EQ(b.m_position, 0);
    // Nothing has been written yet, so the upper limit is the block size, 8, and not the number of
    // bytes in use.
    b.Seek(100);
    EXPECT_EQ(b.m_position, 8);
    EXPECT_EQ(b.Remaining(), 0);
}

}  // namespace
