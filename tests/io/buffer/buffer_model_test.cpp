// Buffer model: every value type in every kind and alignment, the kinds at
// their ends, peek and poke, seeking, resizing, half floats, and the bulk
// operations (raw runs, range copies, fills).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// Tests IBuffer and its free helper functions directly, without the builtins or the buffer table.
// Values go in as RValues through WriteTyped or Poke and come back through ReadTyped or Peek; the
// first pair of methods to read and write works at the position, the second at a given offset
// without moving it. The tests look at the stored bytes as well as the values, since the
// little-endian layout, the gaps left by alignment and the position after a step all have to
// agree. What happens at the end of the storage depends on the buffer's kind.
RValue Real(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}

// Frees its value when it leaves the scope, also when an ASSERT ends the test early. Reads of
// strings need this. Starting as undefined makes the release valid even if nothing was ever read
// into it.
struct Owned {
    RValue v;
    Owned() { RValue_InitUndefined(&v); }
    ~Owned() { RValue_FreeIfNeeded(&v); }
};

// Copies the first n bytes for comparison; n must not exceed the buffer's size.
std::vector<uint8_t> Head(const IBuffer& b, int32_t n) { return std::vector<uint8_t>(b.m_data, b.m_data + n); }

class BufferModelTest : public ValueTest {};

TEST_F(BufferModelTest, EveryTypeRoundTripsInEveryKindAndAlignment) {
    struct Case {
        int32_t type;
        double value;
        double back;  // what reads back as a number
    };
    // The last column differs where the type can't hold the value: 300 keeps its low byte, 300 -
    // 256 = 44; a bool becomes 1; and 9007199254740993 is 2^53 + 1, which a double already rounds
    // to ...992.
    const Case cases[] = {
        {BUFFER_U8, 300, 44},          {BUFFER_S8, -3, -3},
        {BUFFER_U16, 65535, 65535},    {BUFFER_S16, -30000, -30000},
        {BUFFER_U32, 4294967295.0, 4294967295.0}, {BUFFER_S32, -123456, -123456},
        {BUFFER_F16, 65504, 65504},    {BUFFER_F32, 0.25, 0.25},
        {BUFFER_F64, 1.0 / 3.0, 1.0 / 3.0}, {BUFFER_BOOL, 5, 1},
        {BUFFER_U64, 9007199254740993.0, 9007199254740992.0},
    };
    // BUFFER_FAST is left out because it takes unsigned bytes and refuses the other types.
    for (int32_t kind : {BUFFER_FIXED, BUFFER_GROW, BUFFER_WRAP, BUFFER_VBUFFER}) {
        for (int32_t alignment : {1, 2, 4, 8, 1024}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " alignment " << alignment);
            // Room for every value at its alignment; a grow buffer starts empty.
            IBuffer b(kind == BUFFER_GROW ? 0 : 16 * 1024 + 64, kind, alignment);
            for (const Case& c : cases) {
                RValue value = Real(c.value);
                ASSERT_EQ(b.WriteTyped(c.type, &value), BUFFER_OK) << c.type;
                // A value starts on a multiple of the alignment, so what remains after it is its
                // own size modulo the alignment: a 4-byte value leaves 4 at alignment 8 and 0 at
                // alignment 2.
                EXPECT_EQ(b.m_position % alignment, Buffer_SizeOfType(c.type) % alignment) << c.type;
            }
            RValue text;
            RValue_InitUndefined(&text);
            RValue_SetString(&text, "héllo");
            ASSERT_EQ(b.WriteTyped(BUFFER_STRING, &text), BUFFER_OK);
            ASSERT_EQ(b.WriteTyped(BUFFER_TEXT, &text), BUFFER_OK);
            RValue_FreeIfNeeded(&text);
            // Reading has to skip the same gaps that writing left, or the values after the first
            // would come from the wrong offsets.
            b.Seek(0, 0);
            for (const Case& c : cases) {
                Owned out;
                ASSERT_EQ(b.ReadTyped(c.type, &out.v), BUFFER_OK) << c.type;
                EXPECT_EQ(RValue_ToReal(&out.v), c.back) << c.type;
            }
            Owned out;
            // The read must stop at the terminator and not run on into the text that was written
            // after it.
            ASSERT_EQ(b.ReadTyped(BUFFER_STRING, &out.v), BUFFER_OK);
            EXPECT_STREQ(RValue_GetStringOrNull(&out.v), "héllo");
        }
    }
}

TEST_F(BufferModelTest, ReadKindsFollowTheValueType) {
    // Nothing is written to this buffer. Reads are bounded by the size and not by the used size,
    // so they succeed and show which kind of value each type gives.
    IBuffer b(16, BUFFER_FIXED, 1);
    const struct {
        int32_t type;
        // Unsigned 32-bit values come back as 64-bit integers, since the upper half of their range
        // doesn't fit a signed 32-bit one.
        uint32_t kind;
    } cases[] = {{BUFFER_U8, VALUE_INT32},  {BUFFER_S16, VALUE_INT32}, {BUFFER_S32, VALUE_INT32},
                 {BUFFER_U32, VALUE_INT64}, {BUFFER_U64, VALUE_INT64}, {BUFFER_F32, VALUE_REAL},
                 {BUFFER_BOOL, VALUE_INT32}};
    for (const auto& c : cases) {
        b.Seek(0, 0);
        Owned out;
        ASSERT_EQ(b.ReadTyped(c.type, &out.v), BUFFER_OK);
        EXPECT_EQ(RValue_Kind(&out.v), c.kind) << c.type;
    }
}

TEST_F(BufferModelTest, AlignmentRoundsUpToAPowerOfTwoAndPlacesValues) {
    EXPECT_EQ(IBuffer(0, BUFFER_GROW, 3).m_alignment, 4);
    EXPECT_EQ(IBuffer(0, BUFFER_GROW, 1000).m_alignment, 1024);
    EXPECT_EQ(IBuffer(0, BUFFER_GROW, 1).m_alignment, 1);
    IBuffer b(16, BUFFER_FIXED, 4);
    // The storage address is aligned too, not just the offsets within it.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.m_data) % 4, 0u);
    RValue seven = Real(7);
    RValue minus = Real(-2);
    ASSERT_EQ(b.WriteTyped(BUFFER_U8, &seven), BUFFER_OK);
    ASSERT_EQ(b.WriteTyped(BUFFER_S32, &minus), BUFFER_OK);
    EXPECT_EQ(b.m_position, 8);
    // The byte 7 is followed by three bytes of gap, so that the 32-bit value starts at 4. There -2
    // is stored low byte first.
    EXPECT_EQ(Head(b, 8), (std::vector<uint8_t>{7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST_F(BufferModelTest, KindsAtTheirEnds) {
    // Four different bytes, stored as 4, 3, 2, 1, so a split or misplaced value can be recognised.
    RValue word = Real(0x01020304);
    {  // fixed: refused whole, position and used size unchanged; reads give -3
        IBuffer b(3, BUFFER_FIXED, 1);
        EXPECT_EQ(b.WriteTyped(BUFFER_S32, &word), BUFFER_NO_ROOM);
        EXPECT_EQ(b.m_position, 0);
        EXPECT_EQ(b.m_usedSize, 0);
        Owned out;
        EXPECT_EQ(b.ReadTyped(BUFFER_S32, &out.v), BUFFER_ERROR);
        EXPECT_EQ(out.v.real, -3.0);
    }
    {  // grow: doubles to hold the value
        IBuffer b(1, BUFFER_GROW, 1);
        RValue d = Real(2.5);
        ASSERT_EQ(b.WriteTyped(BUFFER_F64, &d), BUFFER_OK);
        // Doubling from 1 goes 2, 4, 8, which is just enough for one 8-byte value.
        EXPECT_EQ(b.m_size, 8);
        ASSERT_EQ(b.WriteTyped(BUFFER_F64, &d), BUFFER_OK);
        EXPECT_EQ(b.m_size, 16);
    }
    {  // grow after a seek past the end keeps the first bytes
        IBuffer b(4, BUFFER_GROW, 1);
        RValue one = Real(9);
        b.Poke(0, BUFFER_U8, &one);
        b.Seek(0, 100);
        ASSERT_EQ(b.WriteTyped(BUFFER_U8, &one), BUFFER_OK);
        // Writing one byte at 100 needs 101 bytes, and doubling from 4 first passes that at 128.
        EXPECT_EQ(b.m_size, 128);
        EXPECT_EQ(b.m_data[0], 9);
        EXPECT_EQ(b.m_data[100], 9);
    }
    {  // wrap: a value split across the end and the phase keeping alignment
        IBuffer b(6, BUFFER_WRAP, 4);
        b.Seek(0, 4);
        // Starting at 4 in a 6-byte buffer, two bytes go to indices 4 and 5 and the other two to 0
        // and 1.
        ASSERT_EQ(b.WriteTyped(BUFFER_S32, &word), BUFFER_OK);
        EXPECT_EQ(b.m_data[4], 4);
        EXPECT_EQ(b.m_data[5], 3);
        EXPECT_EQ(b.m_data[0], 2);
        EXPECT_EQ(b.m_data[1], 1);
        // Alignment follows the running offset, not the index. One lap adds 6, and 6 modulo 4 is
        // 2; the next write at index 2 stands for offset 8, already a multiple of 4, so the byte
        // lands at 2 and isn't pushed on to 4.
        EXPECT_EQ(b.m_wrapPhase, 2);
        RValue small = Real(0x55);
        ASSERT_EQ(b.WriteTyped(BUFFER_U8, &small), BUFFER_OK);
        EXPECT_EQ(b.m_data[2], 0x55);
        // The seek has to undo the phase, so that index 4 counts as aligned again and the read
        // begins where the write did.
        b.Seek(0, 4);
        Owned out;
        ASSERT_EQ(b.ReadTyped(BUFFER_S32, &out.v), BUFFER_OK);
        EXPECT_EQ(out.v.v32, 0x01020304);
    }
    {  // fast: unsigned bytes only, refused at the end
        std::unique_ptr<IBuffer> b(IBuffer::Create(2, BUFFER_FAST, 8));
        RValue one = Real(1);
        EXPECT_EQ(b->WriteTyped(BUFFER_S32, &one), BUFFER_WRONG_TYPE);
        // An alignment of 8 was asked for, yet two bytes fit into the size of 2: fast buffers pack
        // their bytes without gaps.
        EXPECT_EQ(b->WriteTyped(BUFFER_U8, &one), BUFFER_OK);
        EXPECT_EQ(b->WriteTyped(BUFFER_U8, &one), BUFFER_OK);
        EXPECT_EQ(b->WriteTyped(BUFFER_U8, &one), BUFFER_NO_ROOM);
        b->Seek(0, 0);
        Owned out;
        ASSERT_EQ(b->ReadTyped(BUFFER_U8, &out.v), BUFFER_OK);
        EXPECT_EQ(RValue_ToReal(&out.v), 1.0);
        EXPECT_EQ(b->ReadTyped(BUFFER_U16, &out.v), BUFFER_WRONG_TYPE);
    }
}

TEST_F(BufferModelTest, TextsAndTheirTerminators) {
    IBuffer b(4, BUFFER_FIXED, 1);
    RValue text;
    RValue_InitUndefined(&text);
    RValue_SetString(&text, "abc");
    // BUFFER_TEXT stores the three letters alone. BUFFER_STRING adds a zero byte and so fills the
    // buffer exactly.
    ASSERT_EQ(b.WriteTyped(BUFFER_TEXT, &text), BUFFER_OK);
    EXPECT_EQ(b.m_position, 3);
    b.Seek(0, 0);
    ASSERT_EQ(b.WriteTyped(BUFFER_STRING, &text), BUFFER_OK);
    EXPECT_EQ(b.m_position, 4);
    RValue_FreeIfNeeded(&text);
    RValue x = Real('x');
    b.Poke(3, BUFFER_U8, &x);  // no terminator any more
    b.Seek(0, 3);
    Owned out;
    ASSERT_EQ(b.ReadTyped(BUFFER_STRING, &out.v), BUFFER_OK);
    EXPECT_STREQ(RValue_GetStringOrNull(&out.v), "x");
    // With no terminator the string ends at the end of the buffer, but the position still steps
    // over the missing one: 3 + 1 + 1 = 5. Being past the end, the next read fails.
    EXPECT_EQ(b.m_position, 5);
    EXPECT_EQ(b.ReadTyped(BUFFER_STRING, &out.v), BUFFER_ERROR);
}

TEST_F(BufferModelTest, PeekAndPokeStayInsideTheBuffer) {
    IBuffer b(8, BUFFER_FIXED, 1);
    RValue v = Real(0x11223344);
    b.Poke(5, BUFFER_S32, &v);  // offset size - 3: does not fit
    // A poke that doesn't fit is dropped whole and leaves the used size alone.
    EXPECT_EQ(b.m_usedSize, 0);
    Owned out;
    EXPECT_FALSE(b.Peek(5, BUFFER_S32, &out.v));
    EXPECT_FALSE(b.Peek(-1, BUFFER_U8, &out.v));
    b.Poke(-1, BUFFER_U8, &v);
    b.Poke(8, BUFFER_U8, &v);
    EXPECT_EQ(b.m_usedSize, 0);
    b.Poke(4, BUFFER_S32, &v);
    // The value covers bytes 4 to 7, so the used size rises to 8 while the position stays at 0.
    EXPECT_EQ(b.m_usedSize, 8);
    EXPECT_EQ(b.m_position, 0);
    ASSERT_TRUE(b.Peek(4, BUFFER_S32, &out.v));
    EXPECT_EQ(out.v.v32, 0x11223344);
    RValue seven = Real(7);
    b.Poke(0, BUFFER_U8, &seven);
    ASSERT_TRUE(b.Peek(0, BUFFER_BOOL, &out.v));
    EXPECT_EQ(out.v.v32, 7);  // not normalised

    IBuffer wrap(4, BUFFER_WRAP, 1);
    // Offset 6 in 4 bytes is 2. The value's low 16 bits are 0x3344, so 0x44 comes first.
    wrap.Poke(6, BUFFER_U16, &v);  // offset 2, bytes 2 and 3
    EXPECT_EQ(wrap.m_data[2], 0x44);
    wrap.Poke(3, BUFFER_U16, &v);  // split over the end
    EXPECT_EQ(wrap.m_data[3], 0x44);
    EXPECT_EQ(wrap.m_data[0], 0x33);
    // Offset 7 is index 3, and the second byte comes from index 0, where the split poke put it.
    ASSERT_TRUE(wrap.Peek(7, BUFFER_U16, &out.v));
    EXPECT_EQ(out.v.v32, 0x3344);
}

TEST_F(BufferModelTest, SeekFromEachBase) {
    IBuffer b(10, BUFFER_FIXED, 1);
    // Base 2 counts back from the end: 10 - 3 = 7, and going back 50 stops at 0.
    EXPECT_EQ(b.Seek(2, 0), 10);
    EXPECT_EQ(b.Seek(2, 3), 7);
    EXPECT_EQ(b.Seek(2, 50), 0);
    EXPECT_EQ(b.Seek(0, 25), 25);  // not limited to the size
    // Base 1 is relative to the position, here 25, and doesn't go below 0.
    EXPECT_EQ(b.Seek(1, -100), 0);
    EXPECT_EQ(b.Seek(7, 3), 0);
    IBuffer wrap(10, BUFFER_WRAP, 1);
    EXPECT_EQ(wrap.Seek(1, -1), 9);
    // From 9, moving on by 23 gives 32, which is 2 in a 10-byte wrap buffer.
    EXPECT_EQ(wrap.Seek(1, 23), 2);
}

TEST_F(BufferModelTest, ResizeKeepsWhatFitsAndClearsTheRest) {
    IBuffer b(4, BUFFER_FIXED, 1);
    RValue v = Real(0xAABBCCDD);
    b.WriteTyped(BUFFER_U32, &v);
    // The result is the number of bytes kept: 2 when shrinking from 4, and again 2 when growing
    // from 2 to 6.
    EXPECT_EQ(b.Resize(2), 2);
    // The write had left the position at 4, outside the two bytes that remain.
    EXPECT_EQ(b.m_position, 0);
    EXPECT_EQ(b.Resize(6), 2);
    // The two bytes cut off earlier must not reappear when the buffer grows; the new part reads as
    // zero.
    EXPECT_EQ(Head(b, 6), (std::vector<uint8_t>{0xDD, 0xCC, 0, 0, 0, 0}));
}

TEST_F(BufferModelTest, HalfFloatsRoundAndSaturate) {
    // 65504 is the largest finite half, so a million becomes infinity with its sign kept. 6e-8
    // rounds to the smallest half above zero, about 5.96e-8, while 1e-10 becomes 0.
    const struct {
        float in;
        uint16_t half;
    } cases[] = {
        {65504.0f, 0x7BFF}, {1e6f, 0x7C00}, {-1e6f, 0xFC00}, {1e-10f, 0},  {1.0f, 0x3C00},
        {-2.0f, 0xC000},    {6e-8f, 0x0001}, {NAN, 0x7E00},   {0.1f, 0x2E66},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Half_FromFloat(c.in), c.half) << c.in;
        // NaN has many bit patterns, so its way back isn't tied to one of them.
        if (c.half != 0x7E00) {
            EXPECT_EQ(Half_FromFloat(Half_ToFloat(c.half)), c.half);
        }
    }
    EXPECT_TRUE(std::isinf(Half_ToFloat(0x7C00)));
}

TEST_F(BufferModelTest, RawRunsFollowTheKindRules) {
    const uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    IBuffer grow(8, BUFFER_GROW, 1);
    grow.Seek(0, 4);
    ASSERT_EQ(grow.WriteBytes(1, ten, 10), BUFFER_OK);
    // The run ends at 4 + 10 = 14; the size doubles from 8 to 16 and the used size stays at 14.
    EXPECT_EQ(grow.m_size, 16);
    EXPECT_EQ(grow.m_usedSize, 14);
    IBuffer wrap(8, BUFFER_WRAP, 1);
    wrap.Seek(0, 4);
    // A raw write isn't carried round the end of a wrap buffer. It is refused whole, unlike the
    // raw read below, which does go round.
    EXPECT_EQ(wrap.WriteBytes(1, ten, 10), BUFFER_NO_ROOM);
    EXPECT_EQ(wrap.m_usedSize, 0);
    EXPECT_EQ(wrap.WriteBytes(2, ten, 1), BUFFER_WRONG_TYPE);

    for (int i = 0; i < 8; ++i) wrap.m_data[i] = static_cast<uint8_t>(i);
    wrap.Seek(0, 6);
    uint8_t out[6];
    EXPECT_EQ(wrap.Read(out, 1, 6), 6);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{6, 7, 0, 1, 2, 3}));
    // Six bytes from index 6 end at 12, which is 4 in a buffer of 8.
    EXPECT_EQ(wrap.m_position, 4);
}

TEST_F(BufferModelTest, RangeCopiesClipGrowAndWrap) {
    const uint8_t four[4] = {1, 2, 3, 4};
    IBuffer fixed(8, BUFFER_FIXED, 1);
    // The result is the offset where the copy ended. From 6 there is room for two of the four
    // bytes, so it is 8.
    EXPECT_EQ(IBuffer_CopyFromMemory(&fixed, four, 4, 0, 4, 6, false, false, false), 8);
    EXPECT_EQ(fixed.m_usedSize, 8);
    EXPECT_EQ(Head(fixed, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 2}));
    // Starting at the very end leaves no room at all, which gives -1 instead of an empty copy.
    EXPECT_EQ(IBuffer_CopyFromMemory(&fixed, four, 4, 0, 4, 8, false, false, false), -1);
    IBuffer grow(2, BUFFER_GROW, 1);
    // A count of -1 takes the whole source, and 3 + 4 gives a size of exactly 7, where typed
    // writes would have doubled.
    EXPECT_EQ(IBuffer_CopyFromMemory(&grow, four, 4, 0, -1, 3, true, false, false), 7);
    EXPECT_EQ(grow.m_size, 7);
    IBuffer wrap(5, BUFFER_WRAP, 1);
    // Offset 13 in 5 bytes is 3, so the bytes go to 3, 4, 0 and 1 and the copy ends at 2.
    EXPECT_EQ(IBuffer_CopyFromMemory(&wrap, four, 4, 0, 4, 13, false, true, false), 2);
    EXPECT_EQ(Head(wrap, 5), (std::vector<uint8_t>{3, 4, 0, 1, 2}));
    uint8_t plain[3] = {};
    // Five bytes are asked for from offset 2 of a wrapping source, but the destination's 3 bytes
    // limit the copy to 3, 4, 1.
    EXPECT_EQ(IBuffer_CopyMemory(plain, 3, four, 4, 2, 5, 0, false, true), 3);  // source wraps
    EXPECT_EQ(std::vector<uint8_t>(plain, plain + 3), (std::vector<uint8_t>{3, 4, 1}));
    EXPECT_EQ(IBuffer_CopyMemory(nullptr, 3, four, 4, 0, 1, 0, false, false), -1);

    IBuffer source(6, BUFFER_FIXED, 1);
    source.m_data[5] = 9;  // beyond its used size
    source.RaiseUsed(1);
    IBuffer destination(0, BUFFER_GROW, 1);
    // A size of -1 means the source's size, not its used size of 1, so the 9 at the end is copied.
    source.CopyTo(0, -1, &destination, 0);
    EXPECT_EQ(destination.m_size, 6);
    EXPECT_EQ(destination.m_data[5], 9);
}

TEST_F(BufferModelTest, FillSpacesValuesByAlignmentAndPads) {
    RValue v = Real(0x01010101);
    IBuffer four(12, BUFFER_FIXED, 4);
    // The marker value shows afterwards which bytes the fill left alone.
    std::memset(four.m_data, 0xEE, 12);
    four.Fill(0, 10, BUFFER_S32, &v, -1, true);
    // Values go to 0 and 4. A third at 8 would need four bytes, but just two of the ten are left,
    // so those are padded with zeros. Bytes 10 and 11 are outside the range.
    EXPECT_EQ(Head(four, 12), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0xEE, 0xEE}));
    EXPECT_EQ(four.m_usedSize, 10);
    IBuffer eight(12, BUFFER_FIXED, 8);
    std::memset(eight.m_data, 0xEE, 12);
    eight.Fill(0, 10, BUFFER_S32, &v, -1, true);
    // With alignment 8 the next value would start at 8, where two bytes remain. The gap from 4 to
    // 7 and those two become zero.
    EXPECT_EQ(Head(eight, 12), (std::vector<uint8_t>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE}));
    IBuffer cut(6, BUFFER_FIXED, 1);
    cut.Fill(0, -1, BUFFER_S32, &v, 2, false);  // values cut to two bytes
    EXPECT_EQ(Head(cut, 6), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1}));
    // Filling works by offset and leaves the position where it was.
    EXPECT_EQ(cut.m_position, 0);
}

}  // namespace
