// Values as text: the engine's rendering rule, its cycle guard, the text
// buffers, the default struct text, the debug printer and frame scratch.
#include "engine/value/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/method_provider.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// A struct's text as a test gives it (null: none).
class TextTestStructText : public CNullMethodProvider {
public:
    void StructToText(ZMObjectBase* object, RValue* result) override {
        if (m_text != nullptr) m_text(object, result);
    }
    void (*m_text)(ZMObjectBase* object, RValue* result) = nullptr;
};

// A struct's text comes from the test for its scope.
class TextTest : public ValueTest {
protected:
    void TearDown() override {
        Value_ResetState();
        ValueTest::TearDown();
    }
    void SetStructText(void (*text)(ZMObjectBase* object, RValue* result)) { m_structText.m_text = text; }

    // Renders into a growing buffer that starts small, so growth is exercised.
    static std::string Render(const RValue& v) {
        struct Buffer {
            int capacity = 4;
            char* start = static_cast<char*>(MemoryManager::Alloc(4, VANTOR_HERE, true));
            char* cursor = start;
            ~Buffer() { MemoryManager::Free(start); }
        } b;
        RValue_ToStringBuffer(&b.cursor, &b.start, &b.capacity, &v);
        EXPECT_EQ(std::strlen(b.start), static_cast<size_t>(b.cursor - b.start));
        return b.start;
    }

    // A new array value of `length` elements (all the number 0).
    static RValue NewArray(int32_t length) {
        RValue v;
        v.flags = 0;
        v.kind = VALUE_ARRAY;
        v.arr = Array_Create();
        if (length > 0) Array_Resize(v.arr, length);
        return v;
    }
    static RValue& At(const RValue& array, int32_t i) { return array.arr->m_elements[i]; }
    static void Store(const RValue& array, int32_t i, const RValue& value) { RValue_Assign(&At(array, i), &value); }

private:
    TextTestStructText m_structText;
    ProviderScope<IMethodProvider> m_methods{Method_SetProvider, &m_structText};
};

RValue Str(const char* text) {
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, text);
    return v;
}

RValue Obj(ZMObjectBase* object) {
    RValue v;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    v.obj = object;
    return v;
}

TEST_F(TextTest, ScalarKinds) {
    RValue v;
    struct Case {
        const char* name;
        RValue value;
        const char* text;
    };
    std::vector<Case> cases;
    RValue_InitReal(&v, 3);
    cases.push_back({"integral real", v, "3"});
    RValue_InitReal(&v, 3.14159);
    cases.push_back({"real", v, "3.14"});
    RValue_InitInt32(&v, -7);
    cases.push_back({"int32", v, "-7"});
    RValue_InitInt64(&v, 5);
    cases.push_back({"int64", v, "5"});
    RValue_InitInt64(&v, INT64_MIN);
    cases.push_back({"int64 min", v, "-9223372036854775808"});
    RValue_InitBool(&v, 1);
    cases.push_back({"true", v, "1"});
    RValue_InitBool(&v, 0);
    cases.push_back({"false", v, "0"});
    v.real = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"bool NaN", v, "1"});
    RValue_InitRef(&v, 0x0300000C);
    cases.push_back({"ref", v, "ref 12"});
    RValue_InitUndefined(&v);
    cases.push_back({"undefined", v, "undefined"});
    RValue_InitPtr(&v, nullptr);
    cases.push_back({"null pointer", v, "null"});
    RValue_InitPtr(&v, reinterpret_cast<void*>(uintptr_t{0xBEEF}));
    cases.push_back({"pointer", v, "000000000000BEEF"});
    v = Obj(nullptr);
    cases.push_back({"null object", v, "null"});
    for (uint32_t kind : {4u, 8u, 9u, 11u, 12u, 14u, 16u}) {
        v.v64 = 1;
        v.flags = 0;
        v.kind = kind;
        cases.push_back({"no text", v, ""});
    }
    RValue_InitInt32(&v, 9);
    v.kind |= 0x5A000000;  // slot bits above the kind are ignored
    cases.push_back({"top bits", v, "9"});
    for (const Case& c : cases) EXPECT_EQ(Render(c.value), c.text) << c.name;
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(TextTest, StringsAreQuotedOnlyInsideContainers) {
    RValue s = Str("ab");
    EXPECT_EQ(Render(s), "ab");
    RValue a = NewArray(1);
    Store(a, 0, s);
    EXPECT_EQ(Render(a), "[ \"ab\" ]");
    EXPECT_EQ(Render(s), "ab");  // quoting ends with the container
    RValue_Free(&s);

    RValue none;
    none.flags = 0;
    none.kind = VALUE_STRING;
    none.str = nullptr;
    EXPECT_EQ(Render(none), "");
}

TEST_F(TextTest, NestedArraysUseCommasWithoutBlanks) {
    RValue inner = NewArray(2);
    RValue a = Str("a");
    RValue b = Str("b");
    Store(inner, 0, a);
    Store(inner, 1, b);
    RValue outer = NewArray(3);
    RValue_InitReal(&At(outer, 0), 1);
    Store(outer, 1, inner);
    RValue_InitUndefined(&At(outer, 2));
    EXPECT_EQ(Render(outer), "[ 1,[ \"a\",\"b\" ],undefined ]");
    EXPECT_EQ(Render(NewArray(0)), "[  ]");
    RValue_Free(&a);
    RValue_Free(&b);
}

TEST_F(TextTest, ArrayThatContainsItselfShowsTheWarningInside) {
    RValue a = NewArray(2);
    RValue_InitReal(&At(a, 0), 7);
    Store(a, 1, a);
    EXPECT_EQ(Render(a), "[ 7,\"Warning: recursive array found\" ]");
    // The guard is per render: a second render starts clean.
    EXPECT_EQ(Render(a), "[ 7,\"Warning: recursive array found\" ]");
}

TEST_F(TextTest, SameArrayTwiceSideBySideIsNotACycle) {
    RValue shared = NewArray(1);
    RValue_InitReal(&At(shared, 0), 1);
    RValue outer = NewArray(3);
    Store(outer, 0, shared);
    Store(outer, 1, shared);
    Store(outer, 2, shared);
    EXPECT_EQ(Render(outer), "[ [ 1 ],[ 1 ],[ 1 ] ]");
}

TEST_F(TextTest, ArrayValueWithoutRecordRendersTheWarning) {
    RValue v;
    v.flags = 0;
    v.kind = VALUE_ARRAY;
    v.arr = nullptr;
    EXPECT_EQ(Render(v), "\"Warning: recursive array found\"");
}

TEST_F(TextTest, UnsetReportsAndAppendsNothing) {
    RValue v;
    RValue_InitUnset(&v);
    EXPECT_EQ(Render(v), "");
    EXPECT_THAT(LastError(), ::testing::HasSubstr("STRING argument is unset"));
}

// Struct text comes from the object's toString, here the method provider's
// answer a test gives.
struct HookCalls {
    static inline std::vector<ZMObjectBase*> seen;
    static inline const char* text = "S";
    static void ReturnText(ZMObjectBase* object, RValue* result) {
        seen.push_back(object);
        RValue_SetString(result, text);
    }
    static void ReturnNumber(ZMObjectBase*, RValue* result) { RValue_InitReal(result, 5); }
    static void RenderSelf(ZMObjectBase* object, RValue* result) {
        RValue self = Obj(object);
        RValue inner = NewArrayHolder(self);
        int capacity = 16;
        char* start = static_cast<char*>(MemoryManager::Alloc(16, VANTOR_HERE, true));
        char* cursor = start;
        RValue_ToStringBuffer(&cursor, &start, &capacity, &inner);
        RValue_SetString(result, start);
        MemoryManager::Free(start);
    }
    static void Throw(ZMObjectBase*, RValue*) { throw std::runtime_error("script exception"); }
    static RValue NewArrayHolder(const RValue& element) {
        RValue v;
        v.flags = 0;
        v.kind = VALUE_ARRAY;
        v.arr = Array_Create();
        Array_Resize(v.arr, 2);
        RValue text;
        RValue_InitUndefined(&text);
        RValue_SetString(&text, "q");
        RValue_Assign(&v.arr->m_elements[0], &text);
        RValue_Free(&text);
        RValue_Assign(&v.arr->m_elements[1], &element);
        return v;
    }
};

TEST_F(TextTest, StructTextIsTheHookResultWithoutQuotes) {
    ZMObjectBase s;
    RValue v = Obj(&s);
    EXPECT_EQ(Render(v), "");  // no object model yet: nothing

    HookCalls::seen.clear();
    SetStructText(HookCalls::ReturnText);
    EXPECT_EQ(Render(v), "S");
    RValue a = NewArray(2);
    Store(a, 0, v);
    Store(a, 1, v);
    EXPECT_EQ(Render(a), "[ S,S ]");
    EXPECT_EQ(HookCalls::seen, (std::vector<ZMObjectBase*>{&s, &s, &s}));

    SetStructText(HookCalls::ReturnNumber);
    EXPECT_EQ(Render(v), "");
}

TEST_F(TextTest, StructRenderedFromItsOwnToStringShowsTheWarning) {
    ZMObjectBase s;
    SetStructText(HookCalls::RenderSelf);
    // Inside the hook the array is nested in the struct: its string is quoted
    // and the struct is already on the path.
    EXPECT_EQ(Render(Obj(&s)), "[ \"q\",\"Warning: recursive struct found\" ]");
}

TEST_F(TextTest, StateRecoversWhenToStringThrows) {
    ZMObjectBase s;
    SetStructText(HookCalls::Throw);
    RValue a = NewArray(1);
    Store(a, 0, Obj(&s));
    EXPECT_THROW(Render(a), std::runtime_error);

    SetStructText(nullptr);
    RValue text = Str("plain");
    EXPECT_EQ(Render(text), "plain");  // quoting depth back to 0
    EXPECT_EQ(Render(a), "[  ]");      // the array is no longer marked visited
    EXPECT_EQ(ReleaseText(), "");
    RValue_Free(&text);
}

TEST_F(TextTest, DefaultStructTextWithoutMembers) {
    ZMObjectBase s;
    RValue result;
    RValue_InitUndefined(&result);
    F_JS_Object_ToString(&result, &s);
    EXPECT_STREQ(RValue_GetStringOrNull(&result), "{  }");
    RValue_Free(&result);
}

TEST_F(TextTest, VisitedSetKeepsManyContainersInOrder) {
    ConsoleCapture debug(DebugConsole);
    std::vector<char> storage(40);
    std::vector<const void*> containers;
    for (char& c : storage) containers.push_back(&c);
    std::shuffle(containers.begin(), containers.end(), std::mt19937(7));

    std::vector<int> positions;
    for (const void* c : containers) positions.push_back(ToString_PushVisited(c));
    for (const void* c : containers) EXPECT_TRUE(ToString_IsVisited(c));
    int outside = 0;
    EXPECT_FALSE(ToString_IsVisited(&outside));
    for (size_t i = containers.size(); i-- > 0;) ToString_PopVisited(positions[i], containers[i]);
    for (const void* c : containers) EXPECT_FALSE(ToString_IsVisited(c));
    EXPECT_EQ(debug.Text(), "");
}

TEST_F(TextTest, MismatchedPopIsReportedAndChangesNothing) {
    ConsoleCapture debug(DebugConsole);
    int a = 0, b = 0;
    int position = ToString_PushVisited(&a);
    ToString_PopVisited(position, &b);
    ToString_PopVisited(position + 5, &a);
    ToString_PopVisited(-1, &a);
    EXPECT_EQ(debug.Text(), "This should not happen\nThis should not happen\nThis should not happen\n");
    EXPECT_TRUE(ToString_IsVisited(&a));
    ToString_PopVisited(position, &a);
    EXPECT_FALSE(ToString_IsVisited(&a));
}

TEST_F(TextTest, CompareVisitedOrdersWholeAddresses) {
    char bytes[2] = {0, 0};
    EXPECT_LT(ToString_CompareVisited(&bytes[0], &bytes[1]), 0);
    EXPECT_GT(ToString_CompareVisited(&bytes[1], &bytes[0]), 0);
    EXPECT_EQ(ToString_CompareVisited(&bytes[1], &bytes[1]), 0);
}

TEST(TextBuffer, GrowsToTwiceOrToTheNeed) {
    int capacity = 4;
    char* start = static_cast<char*>(MemoryManager::Alloc(4, VANTOR_HERE, true));
    char* cursor = start;
    TextBuffer_Append(&cursor, &start, &capacity, "ab");
    EXPECT_EQ(capacity, 4);
    TextBuffer_Append(&cursor, &start, &capacity, "c");  // 2 + 1 + 1 = 4: still fits
    EXPECT_EQ(capacity, 4);
    TextBuffer_Append(&cursor, &start, &capacity, "d");
    EXPECT_EQ(capacity, 8);
    TextBuffer_Append(&cursor, &start, &capacity, "efghijklmn");
    EXPECT_EQ(capacity, 16);  // 4 + 10 + 2 beats 2 × 8
    TextBuffer_Append(&cursor, &start, &capacity, nullptr);
    EXPECT_STREQ(start, "abcdefghijklmn");
    EXPECT_EQ(cursor - start, 14);
    MemoryManager::Free(start);

    char* none = nullptr;
    char* at = nullptr;
    int zero = 0;
    TextBuffer_Append(&at, &none, &zero, "x");
    EXPECT_STREQ(none, "x");
    MemoryManager::Free(none);
}

TEST(StringBuilderTest, ReserveAlwaysLeavesRoomForTheBytesAndATerminator) {
    for (int32_t prefix : {0, 1, 2, 7}) {
        for (int32_t n = 0; n < 40; ++n) {
            StringBuilder b;
            for (int32_t i = 0; i < prefix; ++i) b.Append("p");
            char* end = b.Reserve(n);
            EXPECT_EQ(end, b.m_data + b.m_length);
            EXPECT_GE(b.m_capacity - b.m_length, n + 1) << prefix << " " << n;
            std::memset(end, 'z', static_cast<size_t>(n));
            end[n] = '\0';
            b.Free();
        }
    }
}

TEST(StringBuilderTest, GrowsByHalfAgainAndKeepsItsText) {
    StringBuilder b;
    b.Reserve(10);
    EXPECT_EQ(b.m_capacity, 15);
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        std::string chunk = std::to_string(i) + ";";
        b.Append(chunk.c_str());
        expected += chunk;
    }
    EXPECT_EQ(b.Text(), expected);
    EXPECT_EQ(b.m_length, static_cast<int32_t>(expected.size()));
    b.Free();
    EXPECT_EQ(b.m_data, nullptr);
    EXPECT_EQ(b.m_capacity, 0);
    EXPECT_STREQ(b.Text(), "");
}

TEST_F(TextTest, BuilderAppendsRenderedValues) {
    StringBuilder b;
    RValue v;
    RValue_InitReal(&v, 2.5);
    b.AppendValue(&v);
    b.Append(" ");
    RValue a = NewArray(2);
    RValue_SetString(&At(a, 1), "x");
    b.AppendValue(&a);
    // A long text goes through the 256-byte scratch buffer's growth.
    std::string longText(1000, 'k');
    RValue s = Str(longText.c_str());
    b.AppendValue(&s);
    EXPECT_EQ(b.Text(), "2.50 [ 0,\"x\" ]" + longText);
    RValue_Free(&s);
    b.Free();
}

// A value appended to a builder reads as the value's own render after the
// text already there, whatever room the builder's block had left; the length
// is the text's. A render that unwinds after growing the block leaves the
// builder its text as it was, in a block it still owns.
TEST_F(TextTest, BuilderAppendsTheRenderAfterItsText) {
    ZMObjectBase s;
    HookCalls::seen.clear();
    SetStructText(HookCalls::ReturnText);
    const std::string longText(600, 'k');
    RValue nested = NewArray(2);
    RValue_SetString(&At(nested, 1), "x");
    RValue outer = NewArray(2);
    Store(outer, 0, nested);
    Store(outer, 1, Obj(&s));
    RValue real, int32, int64, boolean, undefined;
    RValue_InitReal(&real, -2.5);
    RValue_InitInt32(&int32, -7);
    RValue_InitInt64(&int64, int64_t{1} << 40);
    RValue_InitBool(&boolean, 1);
    RValue_InitUndefined(&undefined);
    RValue empty = Str(""), text = Str("abc"), longValue = Str(longText.c_str());
    const RValue structValue = Obj(&s);
    const RValue* values[] = {&real,      &int32,  &int64,  &boolean,     &undefined, &empty,
                              &text,      &longValue, &nested, &outer, &structValue};
    // No text yet, a short one, and one that leaves the block exactly full.
    for (const char* prefix : {"", "p", "fourteen bytes"}) {
        for (const RValue* v : values) {
            StringBuilder b;
            b.Reserve(10);
            b.Append(prefix);
            b.AppendValue(v);
            const std::string expected = prefix + Render(*v);
            EXPECT_EQ(b.Text(), expected) << prefix;
            EXPECT_EQ(b.m_length, static_cast<int32_t>(expected.size())) << prefix << " " << expected;
            EXPECT_GE(b.m_capacity, b.m_length + 1);
            b.Append("|");
            EXPECT_EQ(b.Text(), expected + "|");
            b.Free();
        }
    }
    // A struct with no text writes nothing: the builder still has its block.
    SetStructText(HookCalls::ReturnNumber);
    StringBuilder quiet;
    RValue object = Obj(&s);
    quiet.AppendValue(&object);
    EXPECT_NE(quiet.m_data, nullptr);
    EXPECT_STREQ(quiet.Text(), "");
    EXPECT_EQ(quiet.m_length, 0);
    quiet.Free();

    SetStructText(HookCalls::Throw);
    RValue throwing = NewArray(2);
    Store(throwing, 0, longValue);
    Store(throwing, 1, Obj(&s));
    StringBuilder kept;
    kept.Append("pre");
    EXPECT_THROW(kept.AppendValue(&throwing), std::runtime_error);
    EXPECT_EQ(kept.Text(), std::string("pre"));
    EXPECT_EQ(kept.m_length, 3);
    kept.Append(longText.c_str());
    EXPECT_EQ(kept.Text(), "pre" + longText);
    kept.Free();
    for (RValue* v : {&empty, &text, &longValue}) RValue_Free(v);
}

TEST_F(TextTest, DebugPrintfWritesTheTextAndCutsItAt1023Characters) {
    ConsoleCapture debug(DebugConsole);
    DebugPrintf("value %d%s", 42, "\n");
    EXPECT_EQ(debug.Text(), "value 42\n");
    debug.Clear();
    std::string longText(3000, 'w');
    DebugPrintf("%s", longText.c_str());
    EXPECT_EQ(debug.Text(), std::string(1023, 'w'));
}

class ScratchAllocTest : public ::testing::Test {
protected:
    void SetUp() override { Value_ResetState(); }
    void TearDown() override { Value_ResetState(); }
};

TEST_F(ScratchAllocTest, RequestsDoNotOverlapAndOverflowSizesTheNextFrame) {
    std::vector<std::pair<char*, size_t>> taken;
    for (size_t n : {10, 100, 1, 300, 64}) {
        char* p = static_cast<char*>(ScratchAlloc_Alloc(n));
        ASSERT_NE(p, nullptr);
        std::memset(p, 'a', n);  // the sanitizer checks the block is that big
        taken.push_back({p, n});
    }
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = i + 1; j < taken.size(); ++j)
            EXPECT_TRUE(taken[i].first + taken[i].second <= taken[j].first ||
                        taken[j].first + taken[j].second <= taken[i].first);

    ScratchAlloc_Reset();
    size_t mainSize = ScratchAlloc_MainSize();
    EXPECT_GE(mainSize, 300u);
    // The next frame is served from the main block while it lasts.
    char* first = static_cast<char*>(ScratchAlloc_Alloc(16));
    char* second = static_cast<char*>(ScratchAlloc_Alloc(16));
    EXPECT_EQ(second - first, 16);
    ScratchAlloc_Reset();
    EXPECT_EQ(ScratchAlloc_Alloc(16), first);  // the cursor is back at the start
    EXPECT_EQ(ScratchAlloc_MainSize(), mainSize);
}

TEST_F(ScratchAllocTest, RequestsAreAlignedAndZeroSizedOnesAreDistinct) {
    void* a = ScratchAlloc_Alloc(0);
    void* b = ScratchAlloc_Alloc(3);
    void* c = ScratchAlloc_Alloc(8);
    EXPECT_NE(a, b);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % alignof(std::max_align_t), 0u);
}

}  // namespace
