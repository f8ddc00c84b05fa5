// Conversions of values to truth values, integers, reals and pointers, and the
// numeric text scanners behind them.
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/vm_parse.h"
#include "tests/support/value_fixture.h"
#include "tests/value/value_samples.h"

namespace {

using namespace samples;

// Fixture for the tests that build a Value or read the reported error. The conversion tables share
// one routine: clear the errors, build the value from its sample, convert it, then check both the
// answer and the exact report, since a fallback of 0 looks the same as a real 0. The scanner tests
// further down use plain TEST, because they work on bare text and output parameters.
class ConvertTest : public ValueTest {};

// One line of a conversion table. T is the result type of the conversion under test, so the same
// shape serves truth values, integers and reals.
template <typename T>
struct Row {
    Sample input;
    T expected;
    const char* error;  // "" when no report is expected
};

// --- RValue_ToBool ------------------------------------------------------------

TEST_F(ConvertTest, ToBoolFollowsTheConversionTable) {
    // A real is true above 0.5, not from 0.5 on, so 0.5 is false, and negative numbers and NaN are
    // false too. Integers must be positive: -5 and -1 are false. An int64 is tested at full width,
    // so 2^32 is true although its low 32 bits are zero. A text without a record is false in
    // silence, while the empty text is reported. Undefined is false without a report, unlike in
    // the integer and real conversions.
    const std::vector<Row<bool>> rows = {
        {Real(0.5), false, ""},
        {Real(0.50001), true, ""},
        {Real(-3), false, ""},
        {Real(kNaN), false, ""},
        {Bool(1), true, ""},
        {Bool(0), false, ""},
        {Str("TRUE"), true, ""},
        {Str("false"), false, ""},
        {Str("0.7"), true, ""},
        {Str("0.5"), false, ""},
        {Str("yes"), false, "unable to convert string \"yes\" to bool"},
        {Str(""), false, "unable to convert string \"\" to bool"},
        {StrNoRecord(), false, ""},
        {Array(), false, "bool argument is array"},
        {Ptr(0x1000), true, ""},
        {Ptr(0), false, ""},
        {Undefined(), false, ""},
        {Struct(), true, ""},
        {Int32(1), true, ""},
        {Int32(0), false, ""},
        {Int32(-5), false, ""},
        {Ref(3, 7), true, ""},
        {Ref(3, 0), false, ""},  // only the low 32 bits count
        {Int64(int64_t{1} << 32), true, ""},
        {Int64(-1), false, ""},
        {Unset(), false, "bool argument is unset"},
        {Kind(VALUE_VEC3), false, "bool argument incorrect type 4"},
        {Kind(VALUE_NULL), false, "bool argument incorrect type 12"},
        {Kind(VALUE_ITERATOR), false, "bool argument incorrect type 14"},
    };
    for (const auto& row : rows) {
        ClearErrors();
        Value v(row.input);
        EXPECT_EQ(RValue_ToBool(v.get()), row.expected) << row.input;
        EXPECT_EQ(LastError(), row.error) << row.input;
    }
}

// --- RValue_ToInt32 -----------------------------------------------------------

TEST_F(ConvertTest, ToInt32FollowsTheConversionTable) {
    // Reals and texts treat overflow differently: the real 3e10 gives INT32_MIN, while the text
    // "99999999999" stops at INT32_MAX. Real limits apply after truncation, so 2147483647.9 still
    // fits. Pointers and int64 values keep their low 32 bits, which turns 0x100000005 into 5. Text
    // is read as decimal or with a 0b prefix, so "0x10" stops at the x and gives 0, and trailing
    // text as in "12abc" is no error.
    const std::vector<Row<int32_t>> rows = {
        {Real(2.9), 2, ""},
        {Real(-2.9), -2, ""},
        {Real(2147483647.9), INT32_MAX, ""},
        {Real(-2147483648.9), INT32_MIN, ""},
        {Real(3e10), INT32_MIN, ""},
        {Real(2147483648.0), INT32_MIN, ""},
        {Real(-3e10), INT32_MIN, ""},
        {Real(kNaN), INT32_MIN, ""},
        {Real(kInf), INT32_MIN, ""},
        {Real(-kInf), INT32_MIN, ""},
        {Bool(1), 1, ""},
        {Str("0b11"), 3, ""},
        {Str("0x10"), 0, ""},
        {Str("12abc"), 12, ""},
        {Str(" \t-42"), -42, ""},
        {Str("99999999999"), INT32_MAX, ""},
        {Str("-99999999999"), INT32_MIN, ""},
        {Str("abc"), 0, "unable to convert string \"abc\" to integer"},
        {StrNoRecord(), 0, ""},
        {Array(), 0, "I32 argument is array"},
        {Ptr(0x1234567890), 0x34567890, ""},
        {Undefined(), 0, "I32 argument is undefined"},
        {Struct(), INT32_MIN, ""},  // the script rule gives NaN
        {Int32(-7), -7, ""},
        {Ref(3, 16), 16, ""},
        {Int64(0x100000005), 5, ""},
        {Int64(-1), -1, ""},
        {Unset(), 0, "I32 argument is unset"},
        {Kind(VALUE_VEC4), 0, "I32 argument incorrect type 8"},
        {Kind(VALUE_ACCESSOR), 0, "I32 argument incorrect type 11"},
    };
    for (const auto& row : rows) {
        ClearErrors();
        Value v(row.input);
        EXPECT_EQ(RValue_ToInt32(v.get()), row.expected) << row.input;
        EXPECT_EQ(LastError(), row.error) << row.input;
    }
}

// --- RValue_ToInt64 -----------------------------------------------------------

TEST_F(ConvertTest, ToInt64FollowsTheConversionTable) {
    // NaN gives 0 and the infinities go to the nearest limit, whereas the int32 conversion turns
    // all three into INT64's smaller counterpart, INT32_MIN. A finite real out of range gives
    // INT64_MIN whatever its sign, so 1e19 comes out negative. Texts saturate on the side of their
    // sign: 9223372036854775808 is one above INT64_MAX and stops there.
    const std::vector<Row<int64_t>> rows = {
        {Real(-2.9), -2, ""},
        {Real(9.2e18), 9200000000000000000, ""},
        {Real(kInf), INT64_MAX, ""},
        {Real(-kInf), INT64_MIN, ""},
        {Real(kNaN), 0, ""},
        {Real(1e19), INT64_MIN, ""},  // finite and out of range: the processor's value
        {Real(-1e19), INT64_MIN, ""},
        {Bool(1), 1, ""},
        {Str("0b11"), 3, ""},
        {Str("9223372036854775808"), INT64_MAX, ""},
        {Str("-9223372036854775809"), INT64_MIN, ""},
        {Str("4294967296"), int64_t{1} << 32, ""},
        {Str("x"), 0, "unable to convert string \"x\" to int64"},
        {StrNoRecord(), 0, ""},
        {Array(), 0, "INT64 argument is array"},
        {Ptr(0x1234567890), 0x1234567890, ""},
        {Undefined(), 0, "I64 argument is undefined"},
        {Struct(), 0, ""},  // NaN by the script rule, then 0
        {Int32(-7), -7, ""},
        {Ref(3, 16), 16, ""},
        {Int64(INT64_MIN), INT64_MIN, ""},
        {Unset(), 0, "I64 argument is unset"},
        {Kind(VALUE_VEC44), 0, "I64 argument incorrect type 9"},
        {Kind(VALUE_NULL), 0, "I64 argument incorrect type 12"},
    };
    for (const auto& row : rows) {
        ClearErrors();
        Value v(row.input);
        EXPECT_EQ(RValue_ToInt64(v.get()), row.expected) << row.input;
        EXPECT_EQ(LastError(), row.error) << row.input;
    }
}

// --- RValue_ToReal ------------------------------------------------------------

TEST_F(ConvertTest, ToRealFollowsTheConversionTable) {
    // Text follows the real grammar, which reads hexadecimal, so "0x1A" is 26 here although the
    // integer conversions stop at the x. Reading ends at the first character that does not fit:
    // "1.5e3xyz" gives 1500. A text without a record is 0 with no report. Pointers are refused
    // here, though the integer conversions take them, and structs and methods give NaN in silence.
    const std::vector<Row<double>> rows = {
        {Real(-2.5), -2.5, ""},
        {Bool(1), 1.0, ""},
        {Str("0b101"), 5.0, ""},
        {Str(" 12 "), 12.0, ""},
        {Str("ref 7"), 7.0, ""},
        {Str("0x1A"), 26.0, ""},
        {Str("1.5e3xyz"), 1500.0, ""},
        {Str("1e400"), kInf, ""},
        {Str("-Infinity"), -kInf, ""},
        {Str("nan"), kNaN, ""},
        {Str("abc"), 0.0, "unable to convert string \"abc\" to number"},
        {StrNoRecord(), 0.0, ""},
        {Array(), 0.0, "REAL argument incorrect type array"},
        {Ptr(0x1000), 0.0, "REAL argument incorrect type ptr"},
        {Undefined(), 0.0, "REAL argument incorrect type undefined"},
        {Struct(), kNaN, ""},
        {Method(), kNaN, ""},
        {Int32(-7), -7.0, ""},
        {Ref(3, 16), 16.0, ""},
        // Beyond 2^53 the low bits are lost as the conversion to double does.
        {Int64((int64_t{1} << 53) + 1), 9007199254740992.0, ""},
        {Unset(), 0.0, "REAL argument is unset"},
        {Kind(VALUE_VEC3), 0.0, "REAL argument incorrect type vec3"},
        {Kind(VALUE_NULL), 0.0, "REAL argument incorrect type null"},
    };
    for (const auto& row : rows) {
        ClearErrors();
        Value v(row.input);
        const double actual = RValue_ToReal(v.get());
        // NaN is not equal to itself, so EXPECT_EQ would fail on the rows that expect it.
        if (std::isnan(row.expected))
            EXPECT_TRUE(std::isnan(actual)) << row.input;
        else
            EXPECT_EQ(actual, row.expected) << row.input;
        EXPECT_EQ(LastError(), row.error) << row.input;
    }
}

// RValue_AsReal must also work for a value that is not a real: the text "4" goes through
// conversion and gives 4.0.
TEST_F(ConvertTest, AsRealReadsNumbersDirectlyAndConvertsTheRest) {
    Value n(Real(2.25));
    Value s(Str("4"));
    EXPECT_EQ(RValue_AsReal(n.get()), 2.25);
    EXPECT_EQ(RValue_AsReal(s.get()), 4.0);
}

// --- RValue_ToPointer ---------------------------------------------------------

TEST_F(ConvertTest, ToPointerFollowsTheConversionTable) {
    // Text is read as hexadecimal with or without the prefix, so "ff" is 255, and a text that is
    // not hexadecimal gives 0 with no report. Too many digits saturate to 64 set bits, which read
    // as a signed number are -1. Reals are truncated toward zero, and NaN or a real out of range
    // gives INT64_MIN. An int32 of -1 stays -1, so its sign is carried into the upper half.
    const std::vector<Row<int64_t>> rows = {
        {Real(3.9), 3, ""},
        {Real(-3.9), -3, ""},
        {Real(kNaN), INT64_MIN, ""},
        {Real(1e300), INT64_MIN, ""},
        {Str("ff"), 255, ""},
        {Str("0xFF"), 255, ""},
        {Str("zz"), 0, ""},  // not hexadecimal: no report
        {Str("fffffffffffffffffff"), -1, ""},  // saturates at 64 bits
        {StrNoRecord(), 0, ""},
        {Ptr(0x1234567890), 0x1234567890, ""},
        {Undefined(), 0, "PTR argument is undefined"},
        {Int32(-1), -1, ""},
        {Ref(3, 16), 16, ""},
        {Int64(0x123456789A), 0x123456789A, ""},
        {Unset(), 0, "PTR argument is unset"},
        {Kind(VALUE_ACCESSOR), 0, "PTR argument incorrect type 11"},
    };
    for (const auto& row : rows) {
        ClearErrors();
        Value v(row.input);
        EXPECT_EQ(RValue_ToPointer(v.get()), row.expected) << row.input;
        EXPECT_EQ(LastError(), row.error) << row.input;
    }
}

// Kept out of the table because the expected addresses exist only at run time. An array gives the
// address of its record and a struct that of the shared object behind the sample.
TEST_F(ConvertTest, ToPointerGivesTheAddressOfArraysAndObjects) {
    Value array(Array());
    Value object(Struct());
    EXPECT_EQ(RValue_ToPointer(array.get()), reinterpret_cast<int64_t>(array.get()->arr));
    EXPECT_EQ(RValue_ToPointer(object.get()), reinterpret_cast<int64_t>(SharedStruct()));
    EXPECT_FALSE(ErrorOccurred());
}

// --- The inline real case -----------------------------------------------------

// A real is answered inline, every other kind word out of line: both give the
// full conversion's answer, bit for bit, at the edges of each conversion and
// for a real whose kind word carries a mark in its top byte.
TEST_F(ConvertTest, InlineRealAnswersAreTheFullConversions) {
    // -0.0 checks that the sign of zero survives, 0.5 and 0.50001 lie at the truth threshold, the
    // values near 2^31 lie on both sides of the int32 limits, and 4.9e-324 is the smallest
    // positive double.
    const double reals[] = {0.0,  -0.0,         0.5,          0.50001,      -0.5,  1.0,   2.5,  -2.5,
                            kInf, -kInf,        kNaN,         2147483647.9, 2147483648.0, -2147483648.9,
                            -2147483649.0,      1e300,        -1e300,       4.9e-324};
    for (double d : reals) {
        // These marks set bits in the top byte alone, so the kind in the lower bits stays a real.
        for (uint32_t mark : {0u, 0x01000000u, 0xAB000000u}) {
            Value v(Real(d));
            v.get()->kind |= mark;
            SCOPED_TRACE(testing::Message() << d << " mark " << mark);
            const double real = RValue_ToReal(v.get());
            const double full = RValue_ToRealOther(v.get());
            // Compared as bits because == would accept 0.0 for -0.0 and would reject NaN against
            // NaN.
            EXPECT_EQ(std::bit_cast<uint64_t>(real), std::bit_cast<uint64_t>(full));
            EXPECT_EQ(std::bit_cast<uint64_t>(RValue_AsReal(v.get())), std::bit_cast<uint64_t>(real));
            EXPECT_EQ(RValue_ToBool(v.get()), RValue_ToBoolOther(v.get()));
            EXPECT_EQ(RValue_ToInt32(v.get()), RValue_ToInt32Other(v.get()));
            EXPECT_FALSE(ErrorOccurred());
        }
    }
}

// --- Cross-cutting rules ------------------------------------------------------

TEST_F(ConvertTest, KindTestsIgnoreTheTopByteOfTheKindWord) {
    // The mark changes the kind word as a whole, so comparing it unmasked with the int32 kind
    // would fail and 42 would not be recognised.
    Value v(Int32(42));
    v.get()->kind |= 0xAB000000u;
    EXPECT_EQ(RValue_ToInt32(v.get()), 42);
    EXPECT_EQ(RValue_ToReal(v.get()), 42.0);
    EXPECT_TRUE(RValue_ToBool(v.get()));
    EXPECT_FALSE(ErrorOccurred());
}

// The order of the calls matters: the "12abc" conversion and its check that nothing was raised
// come before the first failing conversion, as nothing in the test lowers the flag between calls.
// The calls after the Raised check are there for their fallback values.
TEST_F(ConvertTest, CapturedErrorsReturnTheFallbackAndRaiseTheFlag) {
    Value text(Str("12abc"));
    Value bad(Str("abc"));
    Value undefined(Undefined());
    // Opened after the three values are built, so that what it captures comes from the
    // conversions.
    ErrorCaptureScope capture;
    EXPECT_EQ(RValue_ToInt32(text.get()), 12);  // trailing text is no error
    EXPECT_FALSE(capture.Raised());
    EXPECT_EQ(RValue_ToReal(bad.get()), 0.0);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(RValue_ToInt64(undefined.get()), 0);
    EXPECT_EQ(RValue_ToPointer(undefined.get()), 0);
    EXPECT_FALSE(RValue_ToBool(bad.get()));
}

// The text is 5000 characters long. The check covers how the report begins and not its length, so
// the point at which it is cut can change without failing the test.
TEST_F(ConvertTest, LongTextInAReportIsCutNotOverrun) {
    const std::string text(5000, 'q');
    Value v(Str(text.c_str()));
    EXPECT_EQ(RValue_ToReal(v.get()), 0.0);
    EXPECT_EQ(LastError().rfind("unable to convert string \"qqq", 0), 0u);
}

// --- Truncation of doubles ----------------------------------------------------

TEST(DoubleTrunc, BoundariesOfTheIntegerRanges) {
    // The range is judged on the truncated number: 2147483647.999 becomes 2147483647 and fits,
    // while 2147483648.0 does not and gives INT32_MIN.
    EXPECT_EQ(Double_TruncToInt32(2147483647.999), INT32_MAX);
    EXPECT_EQ(Double_TruncToInt32(-2147483648.999), INT32_MIN);
    EXPECT_EQ(Double_TruncToInt32(2147483648.0), INT32_MIN);
    EXPECT_EQ(Double_TruncToInt32(-2147483649.0), INT32_MIN);
    EXPECT_EQ(Double_TruncToInt32(-0.9), 0);
    // This is 2^63 - 1024, the largest double below 2^63. The next double is 2^63 itself, already
    // out of range.
    EXPECT_EQ(Double_TruncToInt64(9223372036854774784.0), INT64_C(9223372036854774784));
    EXPECT_EQ(Double_TruncToInt64(9223372036854775808.0), INT64_MIN);
    // Here INT64_MIN is the true value, so the result by itself does not tell a caller whether the
    // input was out of range.
    EXPECT_EQ(Double_TruncToInt64(-9223372036854775808.0), INT64_MIN);
    // RValue_ToInt64 gives 0 for NaN and the limits for the infinities, so it cannot simply pass
    // such reals on to this function.
    EXPECT_EQ(Double_TruncToInt64(kNaN), INT64_MIN);
    EXPECT_EQ(Double_TruncToInt64(-kInf), INT64_MIN);
}

// --- Text scanners ------------------------------------------------------------

struct RealParse {
    // A failing row has a value as well: the scanner must store 0 when it returns false.
    const char* text;
    bool ok;
    double value;
};

// After the 0b prefix a sign is allowed, so "0b-11" is -3, but a prefix without a binary digit
// fails and does not fall back to reading the 0. When the prefix is not at the very start or is
// written 0B, the decimal rules apply and reading stops after the 0, with success. "0x1p4" is 1
// times 2^4, or 16. "ref " may stand before a number, but not alone or before other text.
TEST(StringParse, RealGrammar) {
    const RealParse rows[] = {
        {"0b101", true, 5},
        {"0b-11", true, -3},
        {"0b", false, 0},
        {"0b2", false, 0},
        {" 0b11", true, 0},  // the prefix counts only at the very start
        {"-0b1", true, 0},
        {"0B1", true, 0},
        {"1e5", true, 1e5},
        {"  .5", true, 0.5},
        {"+3.25E-1", true, 0.325},
        {"INFINITY", true, kInf},
        {"-inf", true, -kInf},
        {"0x1p4", true, 16},
        {"1e999", true, kInf},
        {"-1e999", true, -kInf},
        {"ref 7", true, 7},
        {"ref -2.5", true, -2.5},
        {"ref x", false, 0},
        {"ref", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
    };
    for (const RealParse& row : rows) {
        // No row expects -99, so a scanner that returned without storing a result would be caught.
        double d = -99;
        EXPECT_EQ(String_ParseReal(row.text, &d), row.ok) << row.text;
        EXPECT_EQ(d, row.value) << row.text;
    }
    double d = -99;
    EXPECT_FALSE(String_ParseReal(nullptr, &d));
    EXPECT_EQ(d, 0.0);
    // Checked outside the table, where the equality test on the value could not succeed for NaN.
    EXPECT_TRUE(String_ParseReal("nan", &d));
    EXPECT_TRUE(std::isnan(d));
}

// The name of the current locale is copied into a string because a later setlocale call may
// overwrite the storage it points to.
TEST(StringParse, RealIgnoresTheProcessLocale) {
    // A locale with a decimal comma must not change the scanner.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Which locales are installed depends on the machine. setlocale returns null for an unknown
    // name, and the loop stops at the first one accepted. C.UTF-8 has a decimal point, so a run
    // that gets no further than it, or finds none, does not exercise the comma.
    const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
    for (const char* name : locales)
        if (std::setlocale(LC_NUMERIC, name)) break;
    double d = 0;
    EXPECT_TRUE(String_ParseReal("1.5", &d));
    EXPECT_EQ(d, 1.5);
    // The locale belongs to the whole process, so later tests would inherit it. The EXPECT checks
    // above do not leave the function on failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// Row for the integer scanners, and with uint8_t for the truth-value scanner as well. On failure
// value is the 0 the scanner must store.
template <typename T>
struct IntParse {
    const char* text;
    bool ok;
    T value;
};

// Overflow still counts as success and gives the nearest limit. This holds for binary too: 32 ones
// are 2^32 - 1, which gives INT32_MAX and not the bit pattern of -1. Reading stops at the first
// character that does not belong, so "0b102" is binary 10, or 2, and "12.9" is 12. At least one
// digit is required: "-" and "0b" fail.
TEST(StringParse, Int32SaturatesAndTakesBinary) {
    const IntParse<int32_t> rows[] = {
        {"2147483647", true, INT32_MAX},
        {"2147483648", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"-2147483649", true, INT32_MIN},
        {"99999999999999999999999", true, INT32_MAX},
        {"0b1111", true, 15},
        {"0b102", true, 2},
        {"0b11111111111111111111111111111111", true, INT32_MAX},
        {"12.9", true, 12},
        {"  +7", true, 7},
        {"\v\f\r\n7", true, 7},
        {"0x10", true, 0},
        {"-", false, 0},
        {"", false, 0},
        {"0b", false, 0},
        {"x1", false, 0},
    };
    for (const auto& row : rows) {
        int32_t i = -99;
        EXPECT_EQ(String_ParseInt32(row.text, &i), row.ok) << row.text;
        EXPECT_EQ(i, row.value) << row.text;
    }
    int32_t i = -99;
    EXPECT_FALSE(String_ParseInt32(nullptr, &i));
    EXPECT_EQ(i, 0);
}

// The text 9223372036854775808 is one past INT64_MAX and stops there, and a run of 64 binary ones
// does the same instead of wrapping to -1. Overflow again returns true, so a caller cannot learn
// from the flag that a number was cut.
TEST(StringParse, Int64SaturatesAndTakesBinary) {
    const IntParse<int64_t> rows[] = {
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"-9223372036854775809", true, INT64_MIN},
        {"0b1111111111111111111111111111111111111111111111111111111111111111", true, INT64_MAX},
        {"0b-1000000000000000000000000000000000000000000000000000000000000000", true, INT64_MIN},
        {"4294967296", true, INT64_C(4294967296)},
        {"0x10", true, 0},
        {"", false, 0},
    };
    for (const auto& row : rows) {
        int64_t i = -99;
        EXPECT_EQ(String_ParseInt64(row.text, &i), row.ok) << row.text;
        EXPECT_EQ(i, row.value) << row.text;
    }
}

// Numbers follow the same threshold as reals, so "0.7" is true and "0.5" false. Words match in any
// letter case but must fill the whole text: "true " fails because of its trailing space.
TEST(StringParse, BoolTakesNumbersAndWords) {
    const IntParse<uint8_t> rows[] = {
        {"0.7", true, 1}, {"0.5", true, 0},  {"2", true, 1},     {"TrUe", true, 1}, {"FALSE", true, 0},
        {"true ", false, 0}, {"yes", false, 0}, {"", false, 0},
    };
    for (const auto& row : rows) {
        // Neither 0 nor 1, so a failure that left the output unwritten would show up.
        uint8_t b = 99;
        EXPECT_EQ(String_ParseBool(row.text, &b), row.ok) << row.text;
        EXPECT_EQ(b, row.value) << row.text;
    }
}

// There is no success flag, so 0 from "g" or from a null pointer looks the same as a scanned zero.
// Leading spaces, a sign and either case of the prefix are accepted: "-10" is minus 0x10, or -16.
TEST(StringParse, Hex64) {
    EXPECT_EQ(String_ScanHex64("ff"), 255);
    EXPECT_EQ(String_ScanHex64("  0XfF"), 255);
    EXPECT_EQ(String_ScanHex64("-10"), -16);
    EXPECT_EQ(String_ScanHex64("0x"), 0);  // no digit after the prefix: the '0' alone
    EXPECT_EQ(String_ScanHex64("7fffffffffffffff"), INT64_MAX);
    EXPECT_EQ(String_ScanHex64("g"), 0);
    EXPECT_EQ(String_ScanHex64(nullptr), 0);
}

// In radix 10 the number is signed, while in radix 16 the value -1 is written as its 64 bits,
// sixteen f digits. INT64_MIN needs care in decimal because its magnitude does not fit in an
// int64. The radixes 1 and 37 lie just outside the valid range and give an empty text.
TEST(StringText, FromIntInEveryRadix) {
    struct Case {
        int64_t value;
        int radix;
        const char* text;
    } rows[] = {
        {255, 16, "ff"},  {-255, 10, "-255"}, {0, 10, "0"},  {INT64_MIN, 10, "-9223372036854775808"},
        {-1, 16, "ffffffffffffffff"}, {35, 36, "z"}, {5, 2, "101"}, {5, 1, ""}, {5, 37, ""},
    };
    for (const Case& row : rows) {
        // Filled beforehand so that an invalid radix cannot seem to give an empty text merely
        // because the buffer began empty.
        char buffer[66] = "junk";
        EXPECT_STREQ(String_FromInt(row.value, buffer, row.radix), row.text) << row.value << " radix " << row.radix;
    }
    // Radix 2 gives the longest text: INT64_MIN is a 1 and 63 zeros, 64 characters, and the
    // terminator makes 65 of the 66 bytes.
    char longest[66];
    EXPECT_EQ(std::string(String_FromInt(INT64_MIN, longest, 2)).size(), 64u);
}

TEST(StringText, LengthBoundedStopsAtTheLimit) {
    // There is no terminator after the second byte, so the limit must be tested before each read;
    // a function that read first would go past the array.
    const char unterminated[2] = {'a', 'b'};
    EXPECT_EQ(String_LengthBounded("abc", 10), 3u);
    EXPECT_EQ(String_LengthBounded("abc", 2), 2u);
    EXPECT_EQ(String_LengthBounded(unterminated, 2), 2u);
    EXPECT_EQ(String_LengthBounded("", 5), 0u);
    EXPECT_EQ(String_LengthBounded(nullptr, 5), 0u);
    EXPECT_STREQ(String_Empty, "");
}

// --- Interpreter parsers ------------------------------------------------------

TEST_F(ConvertTest, InterpreterParsersReportOnlyWhenAsked) {
    // The same flag is used for all the calls, so the checks that expect false after an earlier
    // true show that success clears it.
    bool failed = false;
    EXPECT_EQ(VM_StringToReal("abc", false, &failed), 0.0);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(ErrorOccurred());
    // The report says float, whereas RValue_ToReal says number for the same text, so the two
    // messages cannot be swapped.
    EXPECT_EQ(VM_StringToReal("abc", true, &failed), 0.0);
    EXPECT_EQ(LastError(), "unable to convert string \"abc\" to float");

    ClearErrors();
    EXPECT_EQ(VM_StringToInt64("0b101", true, &failed), 5);
    EXPECT_FALSE(failed);
    EXPECT_EQ(VM_StringToInt64("z", true, &failed), 0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(LastError(), "unable to convert string \"z\" to int64");

    ClearErrors();
    EXPECT_TRUE(VM_StringToBool("True", true, &failed));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(VM_StringToBool("maybe", true, &failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(LastError(), "unable to convert string \"maybe\" to bool");

    ClearErrors();
    // The failure flag is optional, and a null text is reported as if it were empty.
    EXPECT_EQ(VM_StringToReal(nullptr, true, nullptr), 0.0);
    EXPECT_EQ(LastError(), "unable to convert string \"\" to float");
}

}  // namespace
