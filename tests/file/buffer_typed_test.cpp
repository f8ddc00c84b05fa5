// Inline typed buffer access: the in-place number path writes the same bytes
// as the general encoder for every value kind and edge number, keeps
// alignment and the kinds' end rules, and fast buffers keep their u8 rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/file/buffer_typed.h"
#include "engine/file/buffer_value.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// Holds the inline typed access to the results of the general encoder and decoder, then checks
// alignment, the end of the block and the byte-only fast buffers. The write tests go through
// Buffer_WriteTyped, which falls back to the general path when the in-place one declines, or call
// the in-place step directly to see whether it accepts. Reads and writes share the buffer's
// position, so tests place it with Seek before each probe. Owned frees its value at the end of the
// scope, which matters because a result can hold a string.
struct Owned {
    RValue v;
    Owned() { RValue_InitUndefined(&v); }
    ~Owned() { RValue_FreeIfNeeded(&v); }
};

class BufferTypedTest : public ValueTest {};

TEST_F(BufferTypedTest, InPlaceBytesMatchTheGeneralEncoder) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Several of these lie just outside an integer range: 300 and -129 for 8 bits, -32769.5 for
    // signed 16 bits, 4294967296 for unsigned 32 bits, and 1e19 for signed 64 bits. The test does
    // not say what they should become, just that both paths agree. 9007199254740993 has no exact
    // double and is stored as 9007199254740992.
    const double reals[] = {0.0, -0.0, 0.4, 0.6, 1.0, -1.0, 255.9, 300.0, -129.0, 65535.0, -32769.5, 4294967295.0,
                            4294967296.0, 3e9, -3e9, 1e19, -1e19, 9007199254740993.0, 65520.0, 1e-8, inf, -inf, nan};
    // Holds numbers and booleans but no strings, so the values need no release.
    std::vector<RValue> values;
    for (double d : reals) {
        RValue v;
        RValue_InitReal(&v, d);
        values.push_back(v);
        // Reuses v after its copy was stored. The reals 0.4 and 0.6 fall on either side of the
        // limit, giving false and true.
        RValue_InitBool(&v, d > 0.5);
        values.push_back(v);
    }
    for (int32_t i : {0, 1, -1, 255, 256, -129, 65536, INT32_MIN, INT32_MAX}) {
        RValue v;
        RValue_InitInt32(&v, i);
        values.push_back(v);
    }
    for (int32_t type = BUFFER_U8; type <= BUFFER_U64; ++type) {
        const int32_t width = Buffer_SizeOfType(type);
        // The loop runs over the numeric range of the type constants, and those without a fixed
        // width cannot be written in place.
        if (width == 0) continue;
        for (const RValue& value : values) {
            SCOPED_TRACE(testing::Message() << "type " << type << " kind " << RValue_Kind(&value) << " value "
                                            << value.real << " / " << value.v32);
            BufferEncoded expected;
            ASSERT_TRUE(Buffer_EncodeValue(type, &value, &expected));
            // A fresh buffer with room to spare and alignment 1, so the in-place step has no
            // reason to decline and must return true.
            IBuffer b(16, BUFFER_FIXED, 1);
            ASSERT_TRUE(Buffer_WriteNumberInPlace(&b, type, &value));
            EXPECT_EQ(std::vector<uint8_t>(b.m_data, b.m_data + width),
                      std::vector<uint8_t>(expected.bytes, expected.bytes + expected.length));
            EXPECT_EQ(b.m_position, width);
            EXPECT_EQ(b.m_usedSize, width);
            // The read gives what the general decoder gives for those bytes.
            b.Seek(0, 0);
            Owned fast;
            Owned general;
            ASSERT_EQ(Buffer_ReadTyped(&b, type, &fast.v), BUFFER_OK);
            Buffer_DecodeValue(type, expected.bytes, &general.v);
            EXPECT_EQ(RValue_Kind(&fast.v), RValue_Kind(&general.v));
            // The payload is compared as an integer, because a NaN compared as a double is unequal
            // even to itself.
            EXPECT_EQ(fast.v.v64, general.v.v64);
        }
    }
}

TEST_F(BufferTypedTest, InPlacePathKeepsAlignmentAndEndRules) {
    RValue seven;
    RValue_InitReal(&seven, 7);
    Owned text;
    RValue_SetString(&text.v, "12");
    {  // alignment over a non-zero start, then a value that no longer fits
        IBuffer b(12, BUFFER_FIXED, 4);
        // From position 1 with alignment 4, the float goes to 4..7 and the byte to 8. The U16
        // would then start at 12, the end of the block, so it is refused and the used size stays
        // 9.
        b.Seek(0, 1);
        ASSERT_EQ(Buffer_WriteTyped(&b, BUFFER_F32, &seven), BUFFER_OK);
        EXPECT_EQ(b.m_position, 8);
        ASSERT_EQ(Buffer_WriteTyped(&b, BUFFER_U8, &seven), BUFFER_OK);
        EXPECT_EQ(b.m_position, 9);
        EXPECT_EQ(Buffer_WriteTyped(&b, BUFFER_U16, &seven), BUFFER_NO_ROOM);
        EXPECT_EQ(b.m_usedSize, 9);
        // Reading starts from the same unaligned position as the write and must skip the same
        // three bytes to reach 4.
        b.Seek(0, 1);
        Owned out;
        ASSERT_EQ(Buffer_ReadTyped(&b, BUFFER_F32, &out.v), BUFFER_OK);
        EXPECT_EQ(out.v.real, 7.0);
        b.Seek(0, 9);
        EXPECT_EQ(Buffer_ReadTyped(&b, BUFFER_U32, &out.v), BUFFER_ERROR);
        // A failed typed read replaces the result with the real -3, unlike IBuffer::Read, which
        // leaves the caller's value as it was.
        EXPECT_EQ(out.v.real, -3.0);
    }
    {  // a full grow buffer and a string value take the general path
        IBuffer b(2, BUFFER_GROW, 1);
        // The in-place step declines a string and must leave the position alone: the next write
        // still puts its byte at index 0.
        EXPECT_FALSE(Buffer_WriteNumberInPlace(&b, BUFFER_U8, &text.v));
        ASSERT_EQ(Buffer_WriteTyped(&b, BUFFER_U8, &text.v), BUFFER_OK);
        // The eight bytes start at 1 and end at 9, past the two available. Doubling 2 until 9 fits
        // gives 16.
        ASSERT_EQ(Buffer_WriteTyped(&b, BUFFER_U64, &seven), BUFFER_OK);
        EXPECT_EQ(b.m_size, 16);
        EXPECT_EQ(b.m_data[0], 12);
        EXPECT_EQ(b.m_data[1], 7);
    }
    {  // a read over a string value releases it
        IBuffer b(4, BUFFER_FIXED, 1);
        Owned out;
        // The read has to free this text before storing its number, or the string would leak.
        RValue_SetString(&out.v, "held");
        ASSERT_EQ(Buffer_ReadTyped(&b, BUFFER_S32, &out.v), BUFFER_OK);
        EXPECT_EQ(RValue_Kind(&out.v), VALUE_INT32);
    }
}

// The in-place end follows every change of size, kind and block: a u32 at
// the last four bytes goes in, one byte later it takes the kind's end rule
// (refused, grown or wrapped), whatever path made the buffer.
TEST_F(BufferTypedTest, InPlaceEndFollowsEveryReshape) {
    struct Case {
        const char* name;
        std::function<IBuffer*()> make;
        int32_t size;       // the buffer's size once made
        int late;           // the result of a write one byte past the last fit
        int32_t lateSize;   // the size after that write
    };
    // Covers buffers laid over an existing block, which set their size and end without the sizing
    // constructor. The block passes to the buffer.
    auto fromMemory = [](int32_t size, int32_t kind) {
        void* block = MemoryManager::Alloc(static_cast<size_t>(size), VANTOR_HERE, true);
        return IBuffer::IBufferFromMemory(block, size, kind, 1, true);
    };
    // The two Resize cases reach 12 from opposite sides, so an end remembered from before the call
    // would be too far in one and too near in the other.
    const Case cases[] = {
        {"fixed", [] { return new IBuffer(12, BUFFER_FIXED, 1); }, 12, BUFFER_NO_ROOM, 12},
        {"vertex", [] { return new IBuffer(12, BUFFER_VBUFFER, 1); }, 12, BUFFER_NO_ROOM, 12},
        {"grow", [] { return new IBuffer(12, BUFFER_GROW, 1); }, 12, BUFFER_OK, 24},
        {"wrap", [] { return new IBuffer(12, BUFFER_WRAP, 1); }, 12, BUFFER_OK, 12},
        {"fixed shrunk", [] { auto* b = new IBuffer(64, BUFFER_FIXED, 1); b->Resize(12); return b; }, 12,
         BUFFER_NO_ROOM, 12},
        {"fixed widened", [] { auto* b = new IBuffer(4, BUFFER_FIXED, 1); b->Resize(12); return b; }, 12,
         BUFFER_NO_ROOM, 12},
        {"from memory fixed", [&] { return fromMemory(12, BUFFER_FIXED); }, 12, BUFFER_NO_ROOM, 12},
        {"from memory wrap", [&] { return fromMemory(12, BUFFER_WRAP); }, 12, BUFFER_OK, 12},
        {"empty", [] { return new IBuffer(0, BUFFER_FIXED, 1); }, 0, BUFFER_NO_ROOM, 0},
    };
    RValue value;
    // Stored low byte first as 04 03 02 01, so each byte shows which part of the value landed
    // there.
    RValue_InitReal(&value, 0x01020304);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IBuffer> b(c.make());
        ASSERT_EQ(b->m_size, c.size);
        if (c.size >= 4) {
            b->Seek(0, c.size - 4);
            ASSERT_EQ(Buffer_WriteTyped(b.get(), BUFFER_U32, &value), BUFFER_OK);
            EXPECT_EQ(b->m_data[c.size - 4], 4);
            EXPECT_EQ(b->m_position, c.size);
        }
        // One byte past the last fit: with size 12 the write covers 9..12, and index 12 is
        // outside. An empty buffer would give -3, so it uses position 1 instead.
        b->Seek(0, c.size - 3 < 0 ? 1 : c.size - 3);
        EXPECT_EQ(Buffer_WriteTyped(b.get(), BUFFER_U32, &value), c.late);
        EXPECT_EQ(b->m_size, c.lateSize);
        // Success with an unchanged size singles out the wrapping buffers, as a growing one has
        // become larger. Bytes 9, 10 and 11 take 04 03 02, and the final 01 goes to index 0.
        if (c.late == BUFFER_OK && c.size > 0 && c.lateSize == c.size) {
            EXPECT_EQ(b->m_data[0], 1);  // the wrapped last byte
        }
        // A read from a position past the block fails.
        Owned out;
        // Uses the current size, so for the grown buffer the position is 32, beyond its 24 bytes.
        b->Seek(0, b->m_size + 8);
        const int far = Buffer_ReadTyped(b.get(), BUFFER_U32, &out.v);
        // Reading does not grow a buffer, so a growing one fails like a fixed one. The result for
        // a wrapping buffer is left open.
        if (b->m_kind != BUFFER_WRAP) { EXPECT_EQ(far, BUFFER_ERROR); }
    }
}

TEST_F(BufferTypedTest, AlignedInPlaceValuesStartOnTheNextMultiple) {
    // position before the write, the alignment, the value's type, where it
    // lands (-1: refused), in a 32-byte fixed buffer
    struct Case {
        // The refused cases all round up to 32, which is the size itself: 25 with alignment 8, 29
        // with 4, 31 with 2 and 17 with 16. The case at 24 is the opposite edge, where eight bytes
        // fill 24..31 exactly.
        int32_t position, alignment, type, lands;
    } cases[] = {
        {0, 8, BUFFER_F64, 0},   {1, 8, BUFFER_F64, 8},  {9, 8, BUFFER_U8, 16},  {24, 8, BUFFER_F64, 24},
        {25, 8, BUFFER_U8, -1},  {3, 4, BUFFER_F32, 4},  {29, 4, BUFFER_F32, -1}, {5, 2, BUFFER_U16, 6},
        {31, 2, BUFFER_U16, -1}, {17, 16, BUFFER_U8, -1}, {15, 16, BUFFER_U8, 16}, {7, 1, BUFFER_U32, 7},
    };
    RValue value;
    RValue_InitReal(&value, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " alignment " << c.alignment);
        IBuffer b(32, BUFFER_FIXED, c.alignment);
        b.Seek(0, c.position);
        const int result = Buffer_WriteTyped(&b, c.type, &value);
        if (c.lands < 0) {
            EXPECT_EQ(result, BUFFER_NO_ROOM);
            // Neither the seek nor the refused write may count as used bytes.
            EXPECT_EQ(b.m_usedSize, 0);
            continue;
        }
        ASSERT_EQ(result, BUFFER_OK);
        EXPECT_EQ(b.m_position, c.lands + Buffer_SizeOfType(c.type));
        // Padding counts as used: a byte written at 16 from position 9 leaves 17 bytes in use.
        EXPECT_EQ(b.m_usedSize, b.m_position);
        b.Seek(0, c.position);
        Owned out;
        ASSERT_EQ(Buffer_ReadTyped(&b, c.type, &out.v), BUFFER_OK);
        // Read results differ in kind by type, so they are converted to a real before the
        // comparison.
        EXPECT_EQ(RValue_ToReal(&out.v), 1.0);
        EXPECT_EQ(b.m_position, c.lands + Buffer_SizeOfType(c.type));
    }
}

TEST_F(BufferTypedTest, FastBuffersTakeUnsignedBytesOnly) {
    // Alignment 8 is asked for, yet the second byte is expected at index 1, so fast buffers pack
    // their bytes without padding.
    std::unique_ptr<IBuffer> b(IBuffer::Create(2, BUFFER_FAST, 8));
    RValue big;
    RValue_InitReal(&big, 258.7);
    RValue small;
    RValue_InitInt32(&small, -1);
    // S8 is refused although it is also one byte wide. The refusal must not move the position,
    // since two more bytes still have to fit.
    EXPECT_EQ(Buffer_WriteTyped(b.get(), BUFFER_S8, &big), BUFFER_WRONG_TYPE);
    ASSERT_EQ(Buffer_WriteTyped(b.get(), BUFFER_U8, &big), BUFFER_OK);
    ASSERT_EQ(Buffer_WriteTyped(b.get(), BUFFER_U8, &small), BUFFER_OK);
    EXPECT_EQ(Buffer_WriteTyped(b.get(), BUFFER_U8, &big), BUFFER_NO_ROOM);
    EXPECT_EQ(b->m_usedSize, 2);
    // 258.7 is cut to 258, and its low eight bits are 2; -1 gives 255 the same way.
    EXPECT_EQ(b->m_data[0], 2);
    EXPECT_EQ(b->m_data[1], 255);
    b->Seek(0, 0);
    Owned out;
    ASSERT_EQ(Buffer_ReadTyped(b.get(), BUFFER_U8, &out.v), BUFFER_OK);
    EXPECT_EQ(RValue_Kind(&out.v), VALUE_REAL);
    EXPECT_EQ(out.v.real, 2.0);
    // After this refusal the next read must still return the second byte, 255, so the position has
    // not moved.
    EXPECT_EQ(Buffer_ReadTyped(b.get(), BUFFER_U16, &out.v), BUFFER_WRONG_TYPE);
    ASSERT_EQ(Buffer_ReadTyped(b.get(), BUFFER_U8, &out.v), BUFFER_OK);
    EXPECT_EQ(out.v.real, 255.0);
    // Reading past the end of a fast buffer reports no room, where the other kinds report an
    // error.
    EXPECT_EQ(Buffer_ReadTyped(b.get(), BUFFER_U8, &out.v), BUFFER_NO_ROOM);
}

}  // namespace
