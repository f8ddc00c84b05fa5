// The value stream of saved games and the typed datum of bytecode operands.
#include "engine/io/value_serialise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class SerialiseTest : public ValueTest {
protected:
    static RValue NewArray(int32_t length) {
        RValue v;
        v.flags = 0;
        v.kind = VALUE_ARRAY;
        v.arr = Array_Create();
        if (length > 0) Array_Resize(v.arr, length);
        return v;
    }
    static RValue& At(const RValue& array, int32_t i) { return array.arr->m_elements[i]; }

    static Bytes Write(const RValue& v, bool expectOk = true) {
        IBuffer b(0, BUFFER_GROW, 1);
        EXPECT_EQ(RValue_WriteToBuffer(&v, &b), expectOk);
        return Bytes(b.m_data, b.m_data + b.m_usedSize);
    }

    // A fixed buffer over a heap block of exactly these bytes: a read past
    // them would be caught by the address sanitizer.
    static std::unique_ptr<IBuffer> Over(const Bytes& bytes, int32_t alignment = 1) {
        void* block = MemoryManager::Alloc(bytes.empty() ? 1 : bytes.size(), VANTOR_HERE, false);
        if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
        return std::unique_ptr<IBuffer>(
            IBuffer::IBufferFromMemory(block, static_cast<int32_t>(bytes.size()), BUFFER_FIXED, alignment, true));
    }

    // Reads one value; the slot starts as garbage a fresh slot might hold.
    static bool Read(const Bytes& bytes, RValue* out, int32_t* endPosition = nullptr) {
        auto b = Over(bytes);
        out->v64 = 0x5555;
        out->flags = 0;
        out->kind = VALUE_REAL;
        bool ok = RValue_ReadFromBuffer(out, b.get());
        if (endPosition) *endPosition = b->m_position;
        return ok;
    }
};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
Bytes U32(uint32_t x) { return {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)}; }
Bytes F64(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return Cat({U32(uint32_t(bits)), U32(uint32_t(bits >> 32))});
}

TEST_F(SerialiseTest, StreamBytesOfEachLayout) {
    ZMObjectBase object;
    struct Case {
        const char* name;
        RValue value;
        Bytes bytes;
    };
    std::vector<Case> cases;
    RValue v;
    RValue_InitInt32(&v, -5);
    cases.push_back({"int32", v, {0x07, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}});
    RValue_InitReal(&v, 1.5);
    cases.push_back({"number", v, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}});
    RValue_InitBool(&v, 1);
    cases.push_back({"bool", v, Cat({U32(13), F64(1.0)})});
    RValue_InitUndefined(&v);
    cases.push_back({"undefined", v, {0x05, 0, 0, 0}});
    v.kind = VALUE_OBJECT;
    v.obj = &object;
    cases.push_back({"struct", v, {0x06, 0, 0, 0}});
    RValue_InitInt64(&v, -2);
    cases.push_back({"int64", v, Cat({U32(10), U32(0xFFFFFFFE), U32(0xFFFFFFFF)})});
    RValue_InitRef(&v, 0x0300000C);
    cases.push_back({"ref", v, Cat({U32(15), U32(12), U32(0x01000003)})});
    RValue_InitPtr(&v, reinterpret_cast<void*>(uintptr_t{0x1234}));
    cases.push_back({"pointer", v, Cat({U32(3), U32(0x1234), U32(0)})});
    RValue_InitReal(&v, 2.0);
    v.kind |= 0x01000000;  // slot bits above the kind: the kind word alone
    cases.push_back({"top bits", v, U32(0x01000000)});
    v.v64 = 0;
    v.kind = VALUE_STRING;
    v.str = nullptr;
    cases.push_back({"string without record", v, {0x01, 0, 0, 0, 0x00}});
    v.kind = VALUE_ARRAY;
    v.arr = nullptr;
    cases.push_back({"array without record", v, Cat({U32(2), U32(0)})});
    for (const Case& c : cases) EXPECT_EQ(Write(c.value), c.bytes) << c.name;
}

TEST_F(SerialiseTest, ArrayOfNumberAndString) {
    RValue a = NewArray(2);
    RValue_InitReal(&At(a, 0), 1.0);
    RValue_SetString(&At(a, 1), "a");
    EXPECT_EQ(Write(a), Cat({U32(2), U32(2), U32(0), F64(1.0), U32(1), {0x61, 0x00}}));
}

TEST_F(SerialiseTest, EveryKindReadsBack) {
    ZMObjectBase object;
    RValue inner = NewArray(1);
    RValue_SetString(&At(inner, 0), "nested");
    RValue a = NewArray(16);
    RValue_InitReal(&At(a, 0), -0.0);
    RValue_InitReal(&At(a, 1), std::nan(""));
    RValue_SetString(&At(a, 2), "text with spaces");
    RValue_SetString(&At(a, 3), "");
    RValue_Assign(&At(a, 4), &inner);
    RValue_InitPtr(&At(a, 5), reinterpret_cast<void*>(uintptr_t{0xABCDEF}));
    RValue_InitUndefined(&At(a, 6));
    At(a, 7).kind = VALUE_OBJECT;
    At(a, 7).obj = &object;
    RValue_InitInt32(&At(a, 8), INT32_MIN);
    RValue_InitInt64(&At(a, 9), INT64_MAX);
    At(a, 10).kind = VALUE_NULL;
    RValue_InitBool(&At(a, 11), 1);
    RValue_InitRef(&At(a, 12), 0x0200FFFF);
    At(a, 13).kind = VALUE_VEC3;
    At(a, 13).ptr = &object;
    RValue_InitUnset(&At(a, 14));
    RValue_InitReal(&At(a, 15), 1e300);

    Bytes stream = Write(a);
    RValue back;
    int32_t end = 0;
    ASSERT_TRUE(Read(stream, &back, &end));
    EXPECT_EQ(end, static_cast<int32_t>(stream.size()));
    ASSERT_EQ(RValue_Kind(&back), VALUE_ARRAY);
    ASSERT_NE(back.arr, a.arr);
    ASSERT_EQ(back.arr->m_length, 16);
    for (int32_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const RValue& x = At(a, i);
        const RValue& y = At(back, i);
        EXPECT_EQ(y.kind, x.kind);
        switch (RValue_Kind(&x)) {
            case VALUE_STRING:
                EXPECT_STREQ(RValue_GetStringOrNull(&y), RValue_GetStringOrNull(&x));
                EXPECT_NE(y.str, x.str);
                break;
            case VALUE_ARRAY:
                ASSERT_EQ(y.arr->m_length, 1);
                EXPECT_STREQ(RValue_GetStringOrNull(&y.arr->m_elements[0]), "nested");
                break;
            case VALUE_REAL:
            case VALUE_BOOL:
            case VALUE_PTR:
            case VALUE_INT64:
            case VALUE_REF:
                EXPECT_EQ(std::memcmp(&y.v64, &x.v64, 8), 0);  // bit for bit, NaN and -0 too
                break;
            case VALUE_INT32:
                EXPECT_EQ(y.v32, x.v32);
                break;
            default:
                EXPECT_EQ(y.v64, 0);  // objects and the other kinds come back empty
                break;
        }
    }
}

TEST_F(SerialiseTest, ReadLeavesTheSlotFlagsAlone) {
    RValue v;
    v.v64 = 0;
    v.flags = VALUE_FLAGS_LITERAL_MEMBER;
    v.kind = VALUE_UNDEFINED;
    auto b = Over(Cat({U32(7), U32(3)}));
    ASSERT_TRUE(RValue_ReadFromBuffer(&v, b.get()));
    EXPECT_EQ(v.kind, VALUE_INT32);
    EXPECT_EQ(v.v32, 3);
    EXPECT_EQ(v.flags, VALUE_FLAGS_LITERAL_MEMBER);
}

TEST_F(SerialiseTest, AlignedBufferRoundTrip) {
    RValue a = NewArray(3);
    RValue_SetString(&At(a, 0), "abc");
    RValue_InitReal(&At(a, 1), 0.25);
    RValue_InitInt32(&At(a, 2), 9);
    IBuffer b(0, BUFFER_GROW, 8);
    ASSERT_TRUE(RValue_WriteToBuffer(&a, &b));
    b.Seek(0);
    RValue back;
    RValue_InitUndefined(&back);
    ASSERT_TRUE(RValue_ReadFromBuffer(&back, &b));
    ASSERT_EQ(back.arr->m_length, 3);
    EXPECT_STREQ(RValue_GetStringOrNull(&At(back, 0)), "abc");
    EXPECT_EQ(At(back, 1).real, 0.25);
    EXPECT_EQ(At(back, 2).v32, 9);
}

TEST_F(SerialiseTest, ArrayThatContainsItselfIsWrittenOnceAndReported) {
    RValue a = NewArray(2);
    RValue_InitReal(&At(a, 0), 4);
    RValue_Assign(&At(a, 1), &a);
    Bytes stream = Write(a, false);
    EXPECT_EQ(stream, Cat({U32(2), U32(2), U32(0), F64(4), U32(5)}));
    RValue back;
    ASSERT_TRUE(Read(stream, &back));
    EXPECT_EQ(RValue_Kind(&At(back, 1)), VALUE_UNDEFINED);
}

TEST_F(SerialiseTest, NestingLimitIsTheSameForWritingAndReading) {
    // VALUE_STREAM_DEPTH_MAX arrays one inside the other are fine; one more
    // is not, in either direction.
    auto nested = [](int depth) {
        Bytes stream;
        for (int i = 0; i < depth; ++i) stream = Cat({stream, U32(2), U32(1)});
        return Cat({stream, U32(5)});
    };
    RValue v;
    EXPECT_TRUE(Read(nested(VALUE_STREAM_DEPTH_MAX), &v));
    EXPECT_FALSE(Read(nested(VALUE_STREAM_DEPTH_MAX + 1), &v));
    EXPECT_EQ(v.kind, VALUE_UNDEFINED);

    RValue outer = NewArray(1);
    RValue* slot = &outer;
    for (int i = 1; i <= VALUE_STREAM_DEPTH_MAX; ++i) {
        RValue inner = NewArray(1);
        RValue_Assign(&At(*slot, 0), &inner);
        slot = &At(*slot, 0);
    }
    Bytes stream = Write(outer, false);  // the innermost array is cut
    EXPECT_EQ(stream, Cat({nested(VALUE_STREAM_DEPTH_MAX)}));
}

TEST_F(SerialiseTest, FullFixedBufferFailsTheWrite) {
    RValue a = NewArray(3);
    IBuffer b(10, BUFFER_FIXED, 1);
    EXPECT_FALSE(RValue_WriteToBuffer(&a, &b));
    EXPECT_LE(b.m_position, 10);
}

TEST_F(SerialiseTest, DamagedStreamsFailCleanly) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short kind", {0x07, 0x00}},
        {"number cut short", Cat({U32(0), {0, 0, 0, 0, 0, 0}})},
        {"int32 without payload", U32(7)},
        {"int64 cut short", Cat({U32(10), U32(1)})},
        {"string without terminator", Cat({U32(1), {'a', 'b'}})},
        {"array without count", U32(2)},
        {"huge count", Cat({U32(2), U32(0x7FFFFFFF), U32(5)})},
        {"count above the bytes left", Cat({U32(2), U32(3), U32(5), U32(5)})},
        {"negative count", Cat({U32(2), U32(0xFFFFFFFF)})},
        {"element cut short", Cat({U32(2), U32(2), U32(5), U32(0), {1, 2}})},
        {"nested element damaged", Cat({U32(2), U32(2), U32(1), {'x', 0}, U32(2), U32(1), U32(1), {'y'}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RValue v;
        int32_t end = -1;
        EXPECT_FALSE(Read(c.bytes, &v, &end));
        EXPECT_EQ(v.kind, VALUE_UNDEFINED);
        EXPECT_EQ(v.v64, 0);
        EXPECT_LE(end, static_cast<int32_t>(c.bytes.size()));
    }
}

TEST_F(SerialiseTest, ValuesFollowOneAnother) {
    IBuffer b(0, BUFFER_GROW, 1);
    RValue first, second;
    RValue_InitInt32(&first, 1);
    RValue_InitUndefined(&second);
    RValue_SetString(&second, "two");
    ASSERT_TRUE(RValue_WriteToBuffer(&first, &b));
    ASSERT_TRUE(RValue_WriteToBuffer(&second, &b));
    RValue_Free(&second);
    b.Seek(0);
    RValue x, y;
    ASSERT_TRUE(RValue_ReadFromBuffer(&x, &b));
    ASSERT_TRUE(RValue_ReadFromBuffer(&y, &b));
    EXPECT_EQ(x.v32, 1);
    EXPECT_STREQ(RValue_GetStringOrNull(&y), "two");
    RValue_Free(&y);
    RValue z;
    EXPECT_FALSE(RValue_ReadFromBuffer(&z, &b));  // nothing left
}

TEST(TypedData, MakesValuesAndMovesPastTheDatum) {
    const uint8_t int42[] = {0x2A, 0, 0, 0};
    RValue v;
    v.v64 = 0;
    v.flags = 5;
    v.kind = VALUE_UNSET;
    EXPECT_EQ(RValue_FromTypedData(&v, 2, int42), int42 + 4);
    EXPECT_EQ(v.kind, VALUE_REAL);
    EXPECT_EQ(v.real, 42.0);
    EXPECT_EQ(v.flags, 5u);  // untouched

    struct Case {
        int type;
        Bytes bytes;
        uint32_t kind;
        double real;
    };
    float f = 1.5f;
    Bytes floatBytes(4);
    std::memcpy(floatBytes.data(), &f, 4);
    const Case cases[] = {
        {0, F64(-2.25), VALUE_REAL, -2.25},
        {1, floatBytes, VALUE_REAL, 1.5},
        {2, U32(0xFFFFFFFF), VALUE_REAL, -1.0},
        {3, Cat({U32(0xFFFFFFFD), U32(0xFFFFFFFF)}), VALUE_REAL, -3.0},
        {4, U32(1), VALUE_BOOL, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RValue_InitUndefined(&v);
        EXPECT_EQ(RValue_FromTypedData(&v, c.type, c.bytes.data()), c.bytes.data() + c.bytes.size());
        EXPECT_EQ(TypedData_Size(c.type), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.real, c.real);
    }
}

TEST(TypedData, WholeValuesStringRecordsAndCodesThatReadNothing) {
    RValue source;
    RValue_InitInt64(&source, 77);
    source.flags = 3;
    RValue v;
    RValue_InitUndefined(&v);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&source);
    EXPECT_EQ(RValue_FromTypedData(&v, 5, bytes), bytes + 16);
    EXPECT_EQ(std::memcmp(&v, &source, sizeof v), 0);

    RefString* record = reinterpret_cast<RefString*>(uintptr_t{0x1000});
    uint8_t pointer[sizeof record];
    std::memcpy(pointer, &record, sizeof record);
    EXPECT_EQ(RValue_FromTypedData(&v, 6, pointer), pointer + sizeof record);
    EXPECT_EQ(v.kind, VALUE_STRING);
    EXPECT_EQ(v.str, record);  // stored as is, no count taken

    const uint8_t none[1] = {0};
    EXPECT_EQ(RValue_FromTypedData(&v, 9, none), none);
    EXPECT_EQ(v.kind, VALUE_UNDEFINED);
    EXPECT_EQ(v.v64, 0);
    RValue_InitReal(&v, 8.0);
    for (int type : {7, 8, 10, -1}) {
        EXPECT_EQ(RValue_FromTypedData(&v, type, none), none);
        EXPECT_EQ(TypedData_Size(type), 0);
    }
    EXPECT_EQ(v.kind, VALUE_REAL);
    EXPECT_EQ(v.real, 8.0);
}

}  // namespace
