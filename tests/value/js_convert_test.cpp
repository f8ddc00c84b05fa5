// Script-language conversions and comparisons: ToNumber and its string
// grammar, ToInt32/ToUint32, ToString, ToBoolean, equality and ordering.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/value/js_compare.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_number.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"

namespace {

// NaN compares unequal to everything, itself included, so a row that expects kNaN needs
// std::isnan; EXPECT_EQ would fail even on a correct result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Fixture that builds the variable tables and the object model on top of ValueTest's own setup,
// and resets the value state before the base class tears down. A value made by Str holds a string
// reference that the test must release with RValue_FreeIfNeeded; one made by Num holds a plain
// real and needs no release.
class JSConvertTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
    }
    void TearDown() override {
        Value_ResetState();
        ValueTest::TearDown();
    }
    static RValue Str(const char* text) {
        RValue v;
        RValue_InitUndefined(&v);
        RValue_SetString(&v, text);
        return v;
    }
    static RValue Num(double d) {
        RValue v;
        RValue_InitReal(&v, d);
        return v;
    }
    // Copies the characters into a std::string before releasing `out`, so the result doesn't
    // depend on the string record's lifetime. The status check is EXPECT_EQ because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    static std::string ToText(const RValue& v) {
        RValue out;
        EXPECT_EQ(JS_ToString(&out, &v), JS_STATUS_OK);
        std::string text = RValue_GetStringOrEmpty(&out);
        RValue_FreeIfNeeded(&out);
        return text;
    }
};

// Blank text converts to 0, but a started and unfinished number ("0x", "1e", ".") is NaN, as is
// trailing text such as "12px". The literal with the no-break space is split in two because
// "\xA05" would be read as one hex escape.
TEST_F(JSConvertTest, StringGrammar) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"  12  ", 12},       {"\t\n12\r", 12},      {"0x1F", 31},        {"0X1f", 31},     {"0x", kNaN},
        {"12px", kNaN},       {"", 0},               {"   ", 0},           {"-Infinity", -kInf},
        {"+Infinity", kInf},  {"Infinity", kInf},    {"infinity", kNaN},  {"1e3", 1000},   {".5", 0.5},
        {"-2.5e-1", -0.25},   {"+7", 7},             {"1e", kNaN},           {"--1", kNaN},   {"abc", kNaN},
        {"\xC2\xA0" "5\xE2\x80\xA8", 5},  // no-break space and line separator around the number
        {"1 2", kNaN},        {".", kNaN},
    };
    for (const Case& c : cases) {
        RValue s = Str(c.text);
        // No row expects -99, so a conversion that reports success without writing `out` is
        // caught.
        RValue out = Num(-99);
        ASSERT_EQ(JS_ToNumber(&out, &s, false), JS_STATUS_OK) << c.text;
        ASSERT_EQ(out.kind, VALUE_REAL) << c.text;
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(out.real)) << c.text;
        else
            EXPECT_EQ(out.real, c.expected) << c.text;
        RValue_FreeIfNeeded(&s);
    }
}

// 0xFFFFFFFF is 4294967295, above the int32 maximum of 2147483647, so it comes back as an int64.
// 0x10 is 16, which fits, and gives a real unless the third argument is true; then even 16 is an
// int64.
TEST_F(JSConvertTest, HexOutsideInt32IsInt64) {
    RValue s = Str("0xFFFFFFFF");
    RValue out;
    ASSERT_EQ(JS_ToNumber(&out, &s, false), JS_STATUS_OK);
    EXPECT_EQ(out.kind, VALUE_INT64);
    EXPECT_EQ(out.v64, 4294967295LL);
    RValue small = Str("0x10");
    ASSERT_EQ(JS_ToNumber(&out, &small, false), JS_STATUS_OK);
    EXPECT_EQ(out.kind, VALUE_REAL);
    ASSERT_EQ(JS_ToNumber(&out, &small, true), JS_STATUS_OK);
    EXPECT_EQ(out.kind, VALUE_INT64);
    EXPECT_EQ(out.v64, 16);
    RValue_FreeIfNeeded(&s);
    RValue_FreeIfNeeded(&small);
}

TEST_F(JSConvertTest, NonTextKinds) {
    RValue out;
    RValue v;
    RValue_InitInt32(&v, -4);
    JS_ToNumber(&out, &v, false);
    EXPECT_EQ(out.real, -4);
    // Only the kind changes here, and the payload set for -4 stays; the result of 0 shows that the
    // kind decides.
    v.kind = VALUE_NULL;
    JS_ToNumber(&out, &v, false);
    EXPECT_EQ(out.real, 0);
    // Undefined converts to 0 here, where standard JavaScript gives NaN.
    RValue_InitUndefined(&v);
    JS_ToNumber(&out, &v, false);
    EXPECT_EQ(out.real, 0);
    // Kinds without a number leave `out` alone.
    RValue_InitPtr(&v, nullptr);
    // The status is OK even when nothing is written, so a caller must give `out` a value
    // beforehand if it reads it afterwards.
    out = Num(42);
    EXPECT_EQ(JS_ToNumber(&out, &v, false), JS_STATUS_OK);
    EXPECT_EQ(out.real, 42);
}

// Fractions are cut toward zero and the rest wraps modulo 2^32: 4294967297 is 2^32 + 1 and gives
// 1, and -2147483649 + 2^32 gives 2147483647. 1e19 lies beyond 2^63 and gives 0 from ToInt32 by a
// separate rule, since it isn't a multiple of 2^32.
TEST_F(JSConvertTest, ToInt32AndUint32) {
    struct Case {
        double in;
        double int32;
        double uint32;
    } cases[] = {
        {4294967297.0, 1, 1},           {-1.5, -1, 4294967295.0},      {2147483648.0, -2147483648.0, 2147483648.0},
        {kNaN, 0, 0},                   {kInf, 0, 0},                  {-0.0, 0, 0},
        {1e19, 0, 0},                   {-2147483649.0, 2147483647.0, 2147483647.0},
    };
    for (const Case& c : cases) {
        RValue v = Num(c.in), out;
        ASSERT_EQ(JS_ToInt32(&out, &v), JS_STATUS_OK);
        EXPECT_EQ(out.real, c.int32) << c.in;
        ASSERT_EQ(JS_ToUint32(&out, &v), JS_STATUS_OK);
        // The skip comes after the status check, so ToUint32 must still succeed for 1e19; only its
        // value is left open.
        if (c.in == 1e19) continue;  // only ToInt32's 2^63 rule is fixed
        EXPECT_EQ(out.real, c.uint32) << c.in;
    }
}

TEST_F(JSConvertTest, ToStringOfKinds) {
    EXPECT_EQ(ToText(Num(0.1)), "0.1");
    EXPECT_EQ(ToText(Num(1e21)), "1e+21");
    EXPECT_EQ(ToText(Num(-0.0)), "0");
    EXPECT_EQ(ToText(Num(kNaN)), "NaN");
    EXPECT_EQ(ToText(Num(-kInf)), "-Infinity");
    RValue v;
    RValue_InitBool(&v, 1);
    EXPECT_EQ(ToText(v), "true");
    RValue_InitBool(&v, 0);
    EXPECT_EQ(ToText(v), "false");
    v.kind = VALUE_NULL;
    EXPECT_EQ(ToText(v), "null");
    RValue_InitUndefined(&v);
    EXPECT_EQ(ToText(v), "undefined");
    RValue_InitPtr(&v, nullptr);
    EXPECT_EQ(ToText(v), "[[unknown]]");
    RValue s = Str("same");
    RValue out;
    JS_ToString(&out, &s);
    // Compares record pointers, not characters. `out` and `s` each hold a reference, so both are
    // released.
    EXPECT_EQ(out.str, s.str);  // the same record, one more reference
    RValue_FreeIfNeeded(&out);
    RValue_FreeIfNeeded(&s);
}

TEST_F(JSConvertTest, StructToStringUsesItsToStringMember) {
    RValue obj;
    JS_NewObject(&obj);
    obj.obj->AddInt("a", 1, VALUE_FLAGS_LITERAL_MEMBER);
    EXPECT_EQ(ToText(obj), "{ a : 1 }");
}

// A string is false only when empty; "0" is true because its text isn't converted to a number
// first.
TEST_F(JSConvertTest, ToBoolean) {
    RValue empty = Str(""), zero = Str("0"), obj;
    JS_NewObject(&obj);
    EXPECT_FALSE(JS_ToBoolean(&empty));
    EXPECT_TRUE(JS_ToBoolean(&zero));
    EXPECT_TRUE(JS_ToBoolean(&obj));
    RValue n = Num(kNaN);
    EXPECT_FALSE(JS_ToBoolean(&n));
    RValue b;
    RValue_InitBool(&b, 0);
    // The same NaN payload is false under the real kind and true under the bool kind, so the two
    // can't share one test.
    b.real = kNaN;
    EXPECT_TRUE(JS_ToBoolean(&b));  // a bool's NaN payload is true
    RValue unset;
    RValue_InitUnset(&unset);
    EXPECT_EQ(ReportOf([&] { JS_ToBoolean(&unset); }), "unhandled type (16777215) for JS_ToBoolean");
    RValue_FreeIfNeeded(&empty);
    RValue_FreeIfNeeded(&zero);
}

// Text and bools are converted before comparing, in either operand order. Undefined and null equal
// each other but not 1, and objects compare by identity, so two separate empty objects differ.
TEST_F(JSConvertTest, AbstractEquals) {
    RValue one = Num(1), textOne = Str("1"), t, undef, null, nan = Num(kNaN), obj, other;
    RValue_InitBool(&t, 1);
    RValue_InitUndefined(&undef);
    null.v64 = 0, null.flags = 0, null.kind = VALUE_NULL;
    JS_NewObject(&obj);
    JS_NewObject(&other);
    struct Case {
        const RValue* x;
        const RValue* y;
        double expected;
    } cases[] = {
        {&textOne, &one, 1}, {&one, &textOne, 1}, {&t, &one, 1},     {&undef, &null, 1}, {&nan, &nan, 0},
        {&obj, &obj, 1},     {&obj, &other, 0},   {&undef, &one, 0}, {&null, &one, 0},
    };
    for (const Case& c : cases) {
        // The answer is a real 0 or 1, so a leftover -1 reveals an `out` that was never written.
        RValue out = Num(-1);
        ASSERT_EQ(JS_AbstractEquals(&out, c.x, c.y), JS_STATUS_OK);
        EXPECT_EQ(out.real, c.expected) << RValue_KindName(c.x) << " == " << RValue_KindName(c.y);
    }
    RValue_FreeIfNeeded(&textOne);
}

// Int32 1 and real 1 are strictly equal because both are numbers, while "1" is not. The two
// functions disagree on exactly the special cases below: StrictEquals joins 0.0 with -0.0 and
// parts NaN from itself, and SameValue does the reverse.
TEST_F(JSConvertTest, StrictEqualsAndSameValue) {
    RValue one = Num(1), textOne = Str("1"), i;
    RValue_InitInt32(&i, 1);
    EXPECT_FALSE(JS_StrictEquals(&one, &textOne));
    EXPECT_TRUE(JS_StrictEquals(&one, &i));
    RValue pz = Num(0.0), nz = Num(-0.0), nan = Num(kNaN);
    EXPECT_TRUE(JS_StrictEquals(&pz, &nz));
    EXPECT_FALSE(JS_SameValue(&pz, &nz));
    EXPECT_FALSE(JS_StrictEquals(&nan, &nan));
    EXPECT_TRUE(JS_SameValue(&nan, &nan));
    RValue_FreeIfNeeded(&textOne);
}

// Tests x < y. A prefix sorts first, so "a" is below "ab", and equal strings give false. "z" is
// byte 0x7A and the accented letter starts with 0xC3, so "z" comes first; comparing as signed
// chars would turn 0xC3 negative and reverse that row.
TEST_F(JSConvertTest, RelationalCompare) {
    RValue a = Str("a"), b = Str("b"), ab = Str("ab"), one = Num(1), nan = Num(kNaN);
    RValue eAcute = Str("\xC3\xA9"), z = Str("z");
    struct Case {
        const RValue* x;
        const RValue* y;
        int expected;  // 1 true, 0 false, -1 undefined
    } cases[] = {
        {&a, &b, 1}, {&ab, &a, 0}, {&a, &ab, 1}, {&a, &a, 0}, {&one, &nan, -1}, {&z, &eAcute, 1},
    };
    for (const Case& c : cases) {
        RValue out;
        RValue_InitUnset(&out);
        ASSERT_EQ(JS_AbstractRelationalCompare(&out, c.x, c.y, true), JS_STATUS_OK);
        // A comparison with NaN is neither true nor false, so it is recognised by the result's
        // kind and not by its number.
        if (c.expected < 0)
            EXPECT_EQ(out.kind, VALUE_UNDEFINED);
        else
            EXPECT_EQ(out.real, c.expected);
    }
    for (RValue* v : {&a, &b, &ab, &eAcute, &z}) RValue_FreeIfNeeded(v);
}

}  // namespace
