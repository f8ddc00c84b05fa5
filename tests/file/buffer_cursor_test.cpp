// Buffer cursors: a run of typed writes and reads through a cursor gives the
// statuses, values, bytes, position, used size and shape that the same run of
// single typed calls gives, on every buffer kind, alignment and start, and the
// buffer sees the position when the cursor closes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/file/buffer_cursor.h"
#include "engine/file/buffer_typed.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

class BufferCursorTest : public ValueTest {};

struct CursorOwned {
    RValue v;
    CursorOwned() { RValue_InitUndefined(&v); }
    ~CursorOwned() { RValue_FreeIfNeeded(&v); }
    CursorOwned(const CursorOwned&) = delete;
    CursorOwned& operator=(const CursorOwned&) = delete;
};

// One step of a run: a write of a value, or a read, of a type.
struct CursorStep {
    bool write;
    int32_t type;
    char kind;  // for writes: 'r' real, 'i' int32, 'b' bool, 'l' int64, 's' string
    double number;
};

// Mixed widths, value kinds that go in place and ones that do not, texts,
// reads between the writes, and an unknown type.
const CursorStep kCursorRun[] = {
    {true, BUFFER_U8, 'r', 300.7},      {true, BUFFER_F32, 'r', 1.5},     {true, BUFFER_U64, 'r', -2.0},
    {true, BUFFER_S16, 'i', -40000},    {false, BUFFER_U8, 0, 0},         {true, BUFFER_STRING, 's', 0},
    {true, BUFFER_BOOL, 'b', 1},        {true, BUFFER_U32, 'l', 1e12},    {false, BUFFER_S16, 0, 0},
    {true, BUFFER_F16, 'r', 65520.0},   {false, BUFFER_STRING, 0, 0},     {true, BUFFER_F64, 'r', -0.25},
    {true, BUFFER_TEXT, 's', 0},        {false, BUFFER_F64, 0, 0},        {true, 99, 'r', 1},
    {false, 99, 0, 0},                  {true, BUFFER_S32, 'r', 3e9},     {false, BUFFER_U64, 0, 0},
    {true, BUFFER_U16, 'r', 65535.9},   {false, BUFFER_F32, 0, 0},        {true, BUFFER_S8, 'i', -129},
    {true, BUFFER_U8, 'r', NAN},        {false, BUFFER_U32, 0, 0},        {true, BUFFER_F32, 'r', 1e40},
};

void CursorValueOf(const CursorStep& step, RValue* v) {
    switch (step.kind) {
        case 'i':
            RValue_InitInt32(v, static_cast<int32_t>(step.number));
            break;
        case 'b':
            RValue_InitBool(v, step.number != 0);
            break;
        case 'l':
            RValue_InitInt64(v, static_cast<int64_t>(step.number));
            break;
        case 's':
            RValue_SetString(v, "ab");
            break;
        default:
            RValue_InitReal(v, step.number);
            break;
    }
}

// A value as comparable text: kind and bits, or kind and text.
std::string CursorDescribe(const RValue& v) {
    const uint32_t kind = RValue_Kind(&v);
    if (kind == VALUE_STRING) return "string " + std::string(v.str != nullptr ? v.str->Text() : "(none)");
    return "kind " + std::to_string(kind) + " bits " + std::to_string(v.v64);
}

struct CursorShape {
    const char* name;
    int32_t size, kind, alignment, start;
};

const CursorShape kCursorShapes[] = {
    {"fixed", 64, BUFFER_FIXED, 1, 0},
    {"fixed, filled on the way", 24, BUFFER_FIXED, 1, 3},
    {"fixed, aligned to 4", 64, BUFFER_FIXED, 4, 1},
    {"fixed, aligned to 8, filled on the way", 40, BUFFER_FIXED, 8, 5},
    {"fixed, position past the end", 16, BUFFER_FIXED, 1, 40},
    {"vertex", 32, BUFFER_VBUFFER, 2, 0},
    {"grow from small", 4, BUFFER_GROW, 1, 0},
    {"grow, aligned to 8", 8, BUFFER_GROW, 8, 3},
    {"wrap", 13, BUFFER_WRAP, 1, 5},
    {"wrap, aligned to 4", 18, BUFFER_WRAP, 4, 2},
    {"fast", 8, BUFFER_FAST, 1, 0},
    {"empty", 0, BUFFER_FIXED, 1, 0},
};

std::unique_ptr<IBuffer> CursorMake(const CursorShape& shape) {
    std::unique_ptr<IBuffer> b(IBuffer::Create(shape.size, shape.kind, shape.alignment));
    b->Seek(0, shape.start);
    return b;
}

void CursorExpectSameState(const IBuffer& expected, const IBuffer& actual) {
    EXPECT_EQ(actual.m_position, expected.m_position);
    EXPECT_EQ(actual.m_usedSize, expected.m_usedSize);
    EXPECT_EQ(actual.m_size, expected.m_size);
    EXPECT_EQ(actual.m_wrapPhase, expected.m_wrapPhase);
    EXPECT_EQ(std::vector<uint8_t>(actual.m_data, actual.m_data + actual.m_size),
              std::vector<uint8_t>(expected.m_data, expected.m_data + expected.m_size));
}

// The run through single calls on one buffer and through a cursor on another:
// every step's status and value, and the buffers after the cursor closes.
// `storeEachStep` hands the position back after every step and compares the
// buffers there too.
void CursorCompareRun(const CursorShape& shape, bool storeEachStep) {
    std::unique_ptr<IBuffer> single = CursorMake(shape);
    std::unique_ptr<IBuffer> cursored = CursorMake(shape);
    {
        BufferCursor cursor(cursored.get());
        CursorOwned singleOut, cursorOut;
        int index = 0;
        for (const CursorStep& step : kCursorRun) {
            SCOPED_TRACE(testing::Message() << "step " << index++);
            if (step.write) {
                CursorOwned value;
                CursorValueOf(step, &value.v);
                const int expected = Buffer_WriteTyped(single.get(), step.type, &value.v);
                EXPECT_EQ(cursor.Write(step.type, &value.v), expected);
            } else {
                const int expected = Buffer_ReadTyped(single.get(), step.type, &singleOut.v);
                EXPECT_EQ(cursor.Read(step.type, &cursorOut.v), expected);
                EXPECT_EQ(CursorDescribe(cursorOut.v), CursorDescribe(singleOut.v));
            }
            if (storeEachStep) {
                cursor.Store();
                CursorExpectSameState(*single, *cursored);
            }
        }
    }
    CursorExpectSameState(*single, *cursored);
}

TEST_F(BufferCursorTest, RunsMatchSingleCallsOnEveryShape) {
    for (const CursorShape& shape : kCursorShapes) {
        SCOPED_TRACE(shape.name);
        CursorCompareRun(shape, false);
        CursorCompareRun(shape, true);
    }
}

// Runs of numbers written and read back by index: the bytes, position and used
// size of as many single calls, on every shape, for each width; a run is
// given exactly where every single call of it goes in place (the buffer's
// shape and size unchanged, the end not passed, no gaps between the values,
// not a wrap or fast buffer), and never for a type without a fixed width.
TEST_F(BufferCursorTest, RunsByIndexMatchSingleCalls) {
    const int32_t types[] = {BUFFER_U8, BUFFER_BOOL, BUFFER_S16, BUFFER_F16, BUFFER_U32, BUFFER_F32, BUFFER_U64,
                             BUFFER_F64};
    const int32_t counts[] = {0, 1, 3, 5, 100};
    for (const CursorShape& shape : kCursorShapes) {
        for (const int32_t type : types) {
            for (const int32_t count : counts) {
                SCOPED_TRACE(testing::Message() << shape.name << ", type " << type << ", " << count << " values");
                std::unique_ptr<IBuffer> single = CursorMake(shape);
                std::unique_ptr<IBuffer> cursored = CursorMake(shape);
                const auto number = [](int32_t i) { return i * 37.25 - 300; };
                bool allInPlace = true;
                for (int32_t i = 0; i < count; ++i) {
                    RValue value;
                    RValue_InitReal(&value, number(i));
                    const int32_t size = single->m_size;
                    allInPlace = Buffer_WriteTyped(single.get(), type, &value) == BUFFER_OK && allInPlace &&
                                 single->m_size == size && single->m_wrapPhase == 0;
                }
                const int32_t width = Buffer_SizeOfType(type);
                const bool gaps = width > 0 && width % shape.alignment != 0;
                {
                    BufferCursor cursor(cursored.get());
                    const BufferCursor::Run run = cursor.WriteRun(type, count);
                    if (count > 0) {
                        EXPECT_EQ(static_cast<bool>(run),
                                  !gaps && allInPlace && shape.kind != BUFFER_WRAP && shape.kind != BUFFER_FAST);
                    }
                    for (int32_t i = 0; i < count; ++i) {
                        if (run) {
                            run.Write(i, number(i));
                        } else {
                            cursor.Write(type, number(i));
                        }
                    }
                }
                CursorExpectSameState(*single, *cursored);
                single->Seek(0, shape.start);
                cursored->Seek(0, shape.start);
                std::vector<double> expected, read;
                for (int32_t i = 0; i < count; ++i) {
                    RValue value;
                    RValue_InitUndefined(&value);
                    Buffer_ReadTyped(single.get(), type, &value);
                    expected.push_back(RValue_ToReal(&value));
                    RValue_FreeIfNeeded(&value);
                }
                {
                    BufferCursor cursor(cursored.get());
                    const BufferCursor::Run run = cursor.ReadRun(type, count);
                    for (int32_t i = 0; i < count; ++i) {
                        double n = 0;
                        if (run) {
                            n = run.Read(i);
                        } else {
                            cursor.Read(type, &n);
                        }
                        read.push_back(n);
                    }
                }
                EXPECT_EQ(read, expected);
                CursorExpectSameState(*single, *cursored);
            }
        }
    }
    IBuffer buffer(64, BUFFER_FIXED, 1);
    BufferCursor cursor(&buffer);
    for (const int32_t type : {int32_t{BUFFER_STRING}, int32_t{BUFFER_TEXT}, int32_t{99}}) {
        EXPECT_FALSE(cursor.WriteRun(type, 1));
        EXPECT_FALSE(cursor.ReadRun(type, 1));
    }
}

// Numbers written as doubles and read as doubles: the bytes of the value form,
// and the number of the value the single read gives.
TEST_F(BufferCursorTest, NumberFormsMatchTheValueForms) {
    const double numbers[] = {0.0, -1.0, 255.9, 300.0, -129.0, 65535.0, -32769.5, 4294967296.0, 3e9, -3e9,
                              1e19, 9007199254740993.0, 65520.0, 1e-8, INFINITY, -INFINITY, NAN};
    for (const CursorShape& shape : kCursorShapes) {
        for (int32_t type = BUFFER_U8; type <= BUFFER_U64; ++type) {
            if (Buffer_SizeOfType(type) == 0) continue;
            SCOPED_TRACE(testing::Message() << shape.name << ", type " << type);
            std::unique_ptr<IBuffer> single = CursorMake(shape);
            std::unique_ptr<IBuffer> cursored = CursorMake(shape);
            std::vector<int> statuses;
            {
                BufferCursor cursor(cursored.get());
                for (double d : numbers) {
                    RValue value;
                    RValue_InitReal(&value, d);
                    EXPECT_EQ(cursor.Write(type, d), Buffer_WriteTyped(single.get(), type, &value));
                }
            }
            CursorExpectSameState(*single, *cursored);
            single->Seek(0, shape.start);
            cursored->Seek(0, shape.start);
            {
                BufferCursor cursor(cursored.get());
                for (size_t i = 0; i < std::size(numbers) + 2; ++i) {  // two reads past the written values
                    CursorOwned value;
                    const int expected = Buffer_ReadTyped(single.get(), type, &value.v);
                    const double expectedNumber = RValue_Kind(&value.v) == VALUE_INT32   ? value.v.v32
                                                  : RValue_Kind(&value.v) == VALUE_INT64 ? double(value.v.v64)
                                                                                         : value.v.real;
                    double number = 12345;
                    EXPECT_EQ(cursor.Read(type, &number), expected);
                    if (std::isnan(expectedNumber)) {
                        EXPECT_TRUE(std::isnan(number));
                    } else {
                        EXPECT_EQ(number, expectedNumber);
                    }
                }
            }
            CursorExpectSameState(*single, *cursored);
        }
    }
}

TEST_F(BufferCursorTest, TextTypesAreRefusedByTheNumberRead) {
    IBuffer b(8, BUFFER_FIXED, 1);
    b.Seek(0, 2);
    BufferCursor cursor(&b);
    double number = 5;
    EXPECT_EQ(cursor.Read(BUFFER_STRING, &number), BUFFER_ERROR);
    EXPECT_EQ(number, 0.0);
    EXPECT_EQ(cursor.Read(BUFFER_TEXT, &number), BUFFER_ERROR);
    EXPECT_EQ(cursor.Position(), 2);
}

// The buffer keeps its own position while a cursor is open and takes the
// cursor's when it closes; a cursor opened later starts from there.
TEST_F(BufferCursorTest, TheBufferSeesThePositionWhenTheCursorCloses) {
    IBuffer b(16, BUFFER_FIXED, 1);
    {
        BufferCursor cursor(&b);
        ASSERT_EQ(cursor.Write(BUFFER_U32, 7.0), BUFFER_OK);
        ASSERT_EQ(cursor.Write(BUFFER_U16, 8.0), BUFFER_OK);
        EXPECT_EQ(cursor.Position(), 6);
        EXPECT_EQ(b.m_position, 0);
        EXPECT_EQ(b.m_usedSize, 0);
    }
    EXPECT_EQ(b.m_position, 6);
    EXPECT_EQ(b.m_usedSize, 6);
    b.Seek(0, 4);
    {
        BufferCursor cursor(&b);
        double number = 0;
        ASSERT_EQ(cursor.Read(BUFFER_U16, &number), BUFFER_OK);
        EXPECT_EQ(number, 8.0);
    }
    EXPECT_EQ(b.m_position, 6);
    EXPECT_EQ(b.m_usedSize, 6);  // a read does not raise the used size
}

}  // namespace
