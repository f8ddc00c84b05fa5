// Math, type-test and formatting builtins: rounding and sign rules, min and
// max keeping the kind of their pick, the epsilon and the arc range check,
// the single-precision geometry, and string/string_ext/string_format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/memory/allocation_count.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/value/shared_text.h"
#include "tests/stdlib/stdlib_fixture.h"

namespace {

// Calls the math, type-test and formatting builtins by name through the fixture and compares what
// comes back, read as a number, as text or as the raw kind. Most tests walk a table of builtin,
// arguments and expected result, while expected failures run inside ReportOf and are compared by
// their report text. The comparison epsilon is shared state: one test changes it, and the
// fixture's TearDown puts it back to 0.00001 so that the arc rows of the other tests keep their
// meaning. Tests that hang stack objects into a struct's prototype must restore the old prototype
// before they return.
class MathBuiltinsTest : public StdlibTest {};

TEST_F(MathBuiltinsTest, NumericResults) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rows worth knowing: round takes halves to the even neighbour (2.5 gives 2, 3.5 gives 4), and
    // the median of an even count is the upper middle value, so 1, 2, 3, 4 gives 3. Directions are
    // in degrees with y growing downwards, so going from (0,0) to (0,10) is 270. For
    // angle_difference, 10 - 350 = -340 wraps to 20. arccos of 1.000001 is accepted as 1 because
    // the excess of 0.000001 lies within the default epsilon.
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        double expected;
    } cases[] = {
        {"sign", {nan}, -1},           {"sign", {-0.0}, 0},           {"sign", {-3}, -1},
        {"sign", {2}, 1},              {"round", {2.5}, 2},           {"round", {3.5}, 4},
        {"round", {-2.5}, -2},         {"round", {inf}, inf},         {"round", {1e300}, 0},
        {"frac", {-1.25}, -0.25},      {"abs", {-0.5}, 0.5},          {"sqr", {-3}, 9},
        {"median", {1, 2, 3, 4}, 3},   {"median", {}, 0},             {"median", {5, 1, 3}, 3},
        {"mean", {}, 0},               {"mean", {1, 2, 6}, 3},        {"clamp", {5, 0, 3}, 3},
        {"clamp", {-1, 0, 3}, 0},      {"lerp", {10, 20, 0.25}, 12.5}, {"log2", {8}, 3},
        {"logn", {10, 1000}, 3},       {"power", {2, 10}, 1024},      {"degtorad", {180}, M_PI},
        {"radtodeg", {M_PI}, 180},     {"dot_product", {1, 2, 3, 4}, 11},
        {"dot_product_3d", {1, 2, 3, 4, 5, 6}, 32},
        {"point_direction", {0, 0, 0, 10}, 270},  {"point_direction", {0, 0, 10, 0}, 0},
        {"point_direction", {0, 0, 0, -10}, 90},  {"point_direction", {0, 0, 0, 0}, 0},
        {"point_direction", {0, 0, -10, 0}, 180}, {"point_direction", {0, 0, 10, -10}, 45},
        {"lengthdir_x", {10, 90}, 0},  {"lengthdir_y", {10, 90}, -10}, {"lengthdir_x", {10, 180}, -10},
        {"angle_difference", {0, 180}, -180}, {"angle_difference", {10, 350}, 20},
        {"point_distance", {0, 0, 3, 4}, 5},  {"point_distance_3d", {0, 0, 0, 2, 3, 6}, 7},
        {"arccos", {1.000001}, 0},     {"darcsin", {1}, 90},
    };
    for (const Case& c : cases) {
        const double got = Num(Call(c.builtin, c.args));
        // The difference of two equal infinities is NaN, which lies within no tolerance, so
        // infinite results are compared for equality.
        if (std::isinf(c.expected)) {
            EXPECT_EQ(got, c.expected) << c.builtin;
        } else {
            // The tolerance leaves room for results computed in single precision. Rows without
            // arguments have no args[0] to print, hence the 0 in the message.
            EXPECT_NEAR(got, c.expected, 1e-5) << c.builtin << " " << (c.args.empty() ? 0 : Num(c.args[0]));
        }
        // A builtin that returns the right number but also reports an error fails here, on its own
        // row.
        EXPECT_FALSE(ErrorOccurred()) << c.builtin << ": " << LastError();
    }
    // The table's tolerance would let a tiny remainder through, since the cosine of 90 degrees
    // computed in floating point is not exactly 0. This line demands the exact value.
    EXPECT_EQ(Num(Call("lengthdir_x", {10, 90})), 0.0) << "snapped to exactly 0";
}

TEST_F(MathBuiltinsTest, MinAndMaxKeepTheKindOfTheirPick) {
    CValue big;
    // A plain number argument becomes a real, as the kind check on r shows, so the 64-bit integer
    // has to be made explicitly. Since 5 beats 2, the result must still be an int64 and not a real
    // of the same value.
    RValue_InitInt64(big.raw(), 5);
    const CValue m = Call("max", {big, 2});
    EXPECT_EQ(m.kind(), static_cast<uint32_t>(VALUE_INT64));
    EXPECT_EQ(m.raw()->v64, 5);
    const CValue r = Call("max", {1, "1", 0.5});
    EXPECT_EQ(r.kind(), static_cast<uint32_t>(VALUE_REAL)) << "the equal string does not replace the earlier pick";
    // "2" replaces 3 because it is smaller; the number 2 then ties with "2" and does not replace
    // it, so the pick comes back as a string.
    const CValue s = Call("min", {3, "2", 2});
    EXPECT_TRUE(s.isString()) << "ties keep the earlier argument";
    EXPECT_EQ(Num(Call("min")), 0);
    // Each comparison with NaN is false, so a candidate that must compare greater cannot displace
    // NaN, nor can NaN displace a number. The result therefore depends on the argument order.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Num(Call("max", {nan, 4})))) << "NaN is never replaced";
    EXPECT_EQ(Num(Call("max", {4, nan})), 4) << "and never replaces";
}

TEST_F(MathBuiltinsTest, EpsilonAndTheArcRange) {
    EXPECT_DOUBLE_EQ(Num(Call("math_get_epsilon")), 0.00001);
    // Setting 0 is accepted but reads back as 1e-11, so the stored epsilon stays above zero.
    Call("math_set_epsilon", {0});
    EXPECT_DOUBLE_EQ(Num(Call("math_get_epsilon")), 1e-11);
    // Neither 2 nor NaN lies in [0, 1), so both calls must leave the 1e-11 from before. The check
    // after them relies on that earlier value.
    Call("math_set_epsilon", {2});
    Call("math_set_epsilon", {std::numeric_limits<double>::quiet_NaN()});
    EXPECT_DOUBLE_EQ(Num(Call("math_get_epsilon")), 1e-11) << "values outside [0, 1) change nothing";
    // The same argument gives 0 in NumericResults under the default epsilon. Here the excess of
    // 1e-6 is larger than 1e-11, so it is reported.
    EXPECT_EQ(ReportOf([&] { Call("arccos", {1.000001}); }), "Error in function arccos().") << "now outside";
    Call("math_set_epsilon", {0.001});
    // An excess of 0.1 is beyond the wider epsilon of 0.001 too. The degree variant on the next
    // line reports under the name arcsin.
    EXPECT_EQ(ReportOf([&] { Call("arccos", {1.1}); }), "Error in function arccos().");
    EXPECT_EQ(ReportOf([&] { Call("darcsin", {-1.1}); }), "Error in function arcsin().");
    EXPECT_EQ(ReportOf([&] { Call("sqrt", {-1}); }), "Cannot apply sqrt to negative number.");
    // NaN is not less than zero, so a test for negative numbers alone would miss it; it has a
    // message of its own.
    EXPECT_EQ(ReportOf([&] { Call("sqrt", {std::numeric_limits<double>::quiet_NaN()}); }), "Cannot apply sqrt to NaN");
}

TEST_F(MathBuiltinsTest, TypeTests) {
    CValue method;
    // The two arguments are an undefined value and the index of abs. They are passed as the
    // elements of a temporary array, which lives until the end of this statement and so outlasts
    // the call that reads them.
    F_Method(method.raw(), nullptr, nullptr, 2,
             ArrayOf({CValue(), static_cast<double>(Function_IndexOf("abs"))}).raw()->arr->m_elements);
    CValue flag(true);
    // is_callable takes a method as well as a number that is a function index, so 99999 is
    // refused. is_nan looks at what the value converts to: "12ab" has a leading number and gives
    // false, while "ab", the empty string, an array and undefined give true.
    struct Case {
        const char* builtin;
        CValue value;
        bool expected;
    } cases[] = {
        {"is_struct", NewStruct(), true},   {"is_struct", method, true},   {"is_struct", 3, false},
        {"is_method", method, true},        {"is_method", NewStruct(), false},
        {"is_numeric", flag, true},         {"is_numeric", "3", false},    {"is_bool", flag, true},
        {"is_string", "", true},            {"is_real", 1.5, true},        {"is_undefined", CValue(), true},
        {"is_array", ArrayOf({}), true},    {"is_callable", method, true},
        {"is_callable", static_cast<double>(Function_IndexOf("abs")), true},
        {"is_callable", 99999, false},
        {"is_nan", "12ab", false},          {"is_nan", "ab", true},        {"is_nan", "", true},
        {"is_nan", ArrayOf({}), true},      {"is_nan", 1, false},          {"is_nan", CValue(), true},
        {"is_nan", std::numeric_limits<double>::quiet_NaN(), true},
        {"is_infinity", -std::numeric_limits<double>::infinity(), true},   {"is_infinity", "x", false},
    };
    for (const Case& c : cases) {
        const CValue r = Call(c.builtin, {c.value});
        // The kind is checked beside the truth value, because a real 1 or 0 would pass the truth
        // check alone.
        EXPECT_EQ(r.kind(), static_cast<uint32_t>(VALUE_BOOL)) << c.builtin;
        EXPECT_EQ(r.truth(), c.expected) << c.builtin << " " << Show(c.value);
    }
    // Rows such as is_nan of an array or of "ab" involve values with no number in them, and asking
    // about them must not count as an error.
    EXPECT_FALSE(ErrorOccurred()) << "the tests suppress conversion reports: " << LastError();
}

TEST_F(MathBuiltinsTest, InstanceofNamesTheKindOrTheClass) {
    EXPECT_EQ(Str(Call("instanceof", {NewStruct()})), "Object");
    EXPECT_TRUE(Call("instanceof", {5}).isUndefined());
    CValue made = NewStruct();
    // The loop points the struct at a prototype on the stack. The original is kept so that it can
    // be put back before proto goes out of scope.
    ZMObjectBase* const kept = made.object()->m_prototype;
    ZMObjectBase proto;
    // The prefix tsk_Script_ is dropped from the class name, and a name that then starts with
    // ___struct___ is shown as plain "struct", whatever its number. The last row shows that this
    // holds without the prefix too.
    for (const auto& [className, shown] : {std::pair{"tsk_Script_Vector2", "Vector2"},
                                           std::pair{"tsk_Script____struct___12", "struct"},
                                           std::pair{"___struct___7", "struct"}}) {
        proto.m_class = className;
        made.object()->m_prototype = &proto;
        EXPECT_EQ(Str(Call("instanceof", {made})), shown) << className;
    }
    // proto is declared after made and so is destroyed first; without this line made would still
    // point at it during its own destruction.
    made.object()->m_prototype = kept;
    EXPECT_EQ(ReportOf([&] { Call("instanceof", {1, 2}); }), "too many arguments to instanceof");
}

TEST_F(MathBuiltinsTest, IsInstanceofLooksAlongThePrototypeChainOnly) {
    // The constructor is given as a function index, and the match is made on that function's name,
    // which is why a prototype whose class is "abs" counts as a hit.
    const CValue ctor(static_cast<double>(Function_IndexOf("abs")));
    CValue made = NewStruct();
    ZMObjectBase* const kept = made.object()->m_prototype;
    ZMObjectBase parent, grandparent;
    parent.m_class = "Middle";
    grandparent.m_class = "abs";
    // The chain is made, then parent ("Middle"), then grandparent ("abs"), so a search that
    // stopped at the first prototype would miss it.
    parent.m_prototype = &grandparent;
    made.object()->m_prototype = &parent;
    EXPECT_TRUE(Call("is_instanceof", {made, ctor}).truth()) << "found two links up";
    // Cutting this link takes "abs" out of the chain. The struct itself then gets that name, which
    // shows that the search starts at its prototype.
    parent.m_prototype = nullptr;
    made.object()->m_class = "abs";
    EXPECT_FALSE(Call("is_instanceof", {made, ctor}).truth()) << "the struct's own name does not count";
    // An index that names no function, and below it a value that is no struct, give false rather
    // than a match.
    EXPECT_FALSE(Call("is_instanceof", {made, -1}).truth());
    EXPECT_FALSE(Call("is_instanceof", {5, ctor}).truth());
    // parent and grandparent are locals that go away before made, so the struct must stop pointing
    // at them first.
    made.object()->m_prototype = kept;
}

class FormatBuiltinsTest : public StdlibTest {};

TEST_F(FormatBuiltinsTest, PlaceholdersFillInAnyOrder) {
    // Only an exact "{n}" with an existing argument is replaced; the rest is copied as it stands.
    // So "{2}" with two texts stays, "{00}" is not "{0}", an unclosed "{0" is kept, and "{{0}}"
    // keeps its outer braces around the filled text.
    struct Case {
        const char* format;
        std::vector<std::string> texts;
        const char* expected;
    } cases[] = {
        {"{0} and {1}", {"x", "3"}, "x and 3"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{2}", {"a", "b"}, "{2}"},
        {"{{0}}", {"a"}, "{a}"},
        {"{0", {"a"}, "{0"},
        {"{00}", {"a"}, "{00}"},
        {"no braces", {"a"}, "no braces"},
        {"{0}", {}, "{0}"},
        {"\xC3\xA9{0}\xE2\x82\xAC", {"-"}, "\xC3\xA9-\xE2\x82\xAC"},
    };
    for (const Case& c : cases) EXPECT_EQ(String_FormatPlaceholders(c.format, c.texts), c.expected) << c.format;
    // From argument 1000 on only "{" and four digits are compared.
    std::vector<std::string> many(1235, "");
    // 1235 entries make 1234 the last valid index. The five characters "{1234" are replaced and
    // the closing brace stays behind, hence "X}".
    many[1234] = "X";
    EXPECT_EQ(String_FormatPlaceholders("{1234}", many), "X}");
}

TEST_F(FormatBuiltinsTest, StringStringExtAndStringFormat) {
    EXPECT_EQ(Str(Call("string", {5})), "5");
    EXPECT_EQ(Str(Call("string", {5.5})), "5.50");
    EXPECT_EQ(Str(Call("string", {"{0} and {1}", "x", 3})), "x and 3");
    // Further arguments matter only when the first is a format string; after a number they are
    // ignored.
    EXPECT_EQ(Str(Call("string", {5, "ignored"})), "5");
    EXPECT_EQ(Str(Call("string")), "");
    EXPECT_EQ(Str(Call("string_ext", {"{1}-{0}", ArrayOf({"a", "b"})})), "b-a");
    // The width counts the places before the point, not the whole text: 4 places, the point and 2
    // decimals make the seven characters of "   3.14".
    EXPECT_EQ(Str(Call("string_format", {3.14159, 4, 2})), "   3.14");
    EXPECT_EQ(Str(Call("string_format", {3.14159, 3, 0})), "  3");
    // Negative counts behave as 0 here: no padding and no decimals, and 2.5 rounds to the even 2.
    EXPECT_EQ(Str(Call("string_format", {2.5, -4, -1})), "2");
    EXPECT_EQ(Str(Call("string_format", {"text", 10, 2})), "text");
    EXPECT_EQ(ReportOf([&] { Call("string_ext", {5, ArrayOf({})}); }), "string_ext :: argument 0 is not a string");
    EXPECT_EQ(ReportOf([&] { Call("string_ext", {"a", 5}); }), "string_ext :: argument 1 is not an array");
    // The two counts together exceed a 32-bit size. Only the presence of a report is checked, not
    // its wording.
    EXPECT_NE(ReportOf([&] { Call("string_format", {1, 0x7FFFFFFF, 0x7FFFFFFF}); }), "")
        << "a width beyond a string's size is refused";
}

// string(v) of one value: the value's text as the value-to-text rule gives
// it; a string's own record, and a short text made again from the record
// made the last time, without allocating.
TEST_F(FormatBuiltinsTest, StringOfOneValueReusesRecords) {
    CValue int32;
    RValue_InitInt32(int32.raw(), -7);
    CValue int64;
    // 2 to the power 40 does not fit in 32 bits, so a conversion through int32 would show up in
    // the text.
    RValue_InitInt64(int64.raw(), int64_t(1) << 40);
    CValue flag;
    RValue_InitBool(flag.raw(), 1);
    CValue text("some text");
    CValue longNumber = 1e300;
    struct Case {
        const char* name;
        CValue value;
        const char* expected;  // null: as the value-to-text rule renders it
        // False means that a second call must allocate nothing and hand back the very record of
        // the first; true means that the text is built anew.
        bool allocatesAgain;
    };
    const Case cases[] = {
        {"integral real", 5, "5", false},
        {"real", 5.5, "5.50", false},
        {"int32", int32, "-7", false},
        {"int64", int64, "1099511627776", false},
        {"bool", flag, "1", false},
        {"undefined", CValue(), "undefined", false},
        {"string", text, "some text", false},
        {"long number", longNumber, nullptr, true},
        {"array", ArrayOf({1, "a"}), "[ 1,\"a\" ]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CValue first = Call("string", {c.value});
        const std::string expected = c.expected ? c.expected : Show(c.value);
        EXPECT_EQ(Str(first), expected);
        // The count is taken after the first call, which may allocate, so made covers the second
        // call alone. first is still held, so its record stays alive for the comparison.
        const int64_t allocations = MemoryManager_AllocationCount();
        const CValue again = Call("string", {c.value});
        const int64_t made = MemoryManager_AllocationCount() - allocations;
        EXPECT_EQ(Str(again), expected);
        if (c.allocatesAgain) {
            EXPECT_GT(made, 0);
        } else {
            EXPECT_EQ(made, 0);
            // Comparing the pointers proves that the record is shared; equal text alone would also
            // pass for a copy.
            EXPECT_EQ(again.raw()->str, first.raw()->str);
        }
    }
    EXPECT_EQ(Call("string", {text}).raw()->str, text.raw()->str);
    // A placeholder format still makes its text.
    EXPECT_EQ(Str(Call("string", {"{0}", text})), "some text");
}

}  // namespace
