// Comparisons and compound assignments of compiled code's values: two reals,
// and a real against an int32 or a reference, take an inline path, which
// must answer exactly as the value helpers do, at the epsilon's edges, for
// infinities, NaN and signed zeros, and for any epsilon the game sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/operators.h"
#include "engine/value/value.h"
#include "tests/support/provider_functions.h"

namespace {

TEST(ScriptValueCompare, TwoRealsCompareAsTheValueHelpers) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {0.0,  -0.0,     1.0,  1.000001, 1.00001, 1.0001, 0.99999, -1.0,
                                        2.5,  1e300,    -1e300, inf,    -inf,    nan,    1e-320, -1e-320};
    const double saved = Value_State().epsilon;
    for (double epsilon : {0.00001, 0.0, 0.5, -1.0, nan}) {
        Value_State().epsilon = epsilon;
        for (double a : values) {
            for (double b : values) {
                const CValue l(a), r(b);
                SCOPED_TRACE(testing::Message() << a << " vs " << b << ", epsilon " << epsilon);
                EXPECT_EQ(l == r, RValue_Equal(l.raw(), r.raw()));
                EXPECT_EQ(l != r, RValue_NotEqual(l.raw(), r.raw()));
                EXPECT_EQ(l < r, RValue_Less(l.raw(), r.raw()));
                EXPECT_EQ(l <= r, RValue_LessEqual(l.raw(), r.raw()));
                EXPECT_EQ(l > r, RValue_Greater(l.raw(), r.raw()));
                EXPECT_EQ(l >= r, RValue_GreaterEqual(l.raw(), r.raw()));
                // And as the general comparison, which the helpers' own short cut skips.
                const int order = RValue_Compare(l.raw(), r.raw(), epsilon, false);
                EXPECT_EQ(l == r, order == COMPARE_EQUAL);
                EXPECT_EQ(l < r, order == COMPARE_LESS);
                EXPECT_EQ(l > r, order == COMPARE_GREATER);
            }
        }
    }
    Value_State().epsilon = saved;
}

// Every comparison operator of `l` and `r`, in both orders, against the
// helpers' own wrappers and the general comparison.
void ExpectHelperAnswers(const CValue& l, const CValue& r, double epsilon) {
    for (int swap = 0; swap < 2; ++swap) {
        const CValue& a = swap ? r : l;
        const CValue& b = swap ? l : r;
        EXPECT_EQ(a == b, RValue_Equal(a.raw(), b.raw()));
        EXPECT_EQ(a != b, RValue_NotEqual(a.raw(), b.raw()));
        EXPECT_EQ(a < b, RValue_Less(a.raw(), b.raw()));
        EXPECT_EQ(a <= b, RValue_LessEqual(a.raw(), b.raw()));
        EXPECT_EQ(a > b, RValue_Greater(a.raw(), b.raw()));
        EXPECT_EQ(a >= b, RValue_GreaterEqual(a.raw(), b.raw()));
        const int order = RValue_Compare(a.raw(), b.raw(), epsilon, false);
        EXPECT_EQ(a == b, order == COMPARE_EQUAL);
        EXPECT_EQ(a < b, order == COMPARE_LESS);
    }
}

// sprite_index == spr_x, room == rm_x, collision_line(...) != noone: a
// reference or an int32 against a real, compared as floats by the helpers
// (so 16777217 and 16777216 are equal, and a real past the float range
// becomes an infinity).
TEST(ScriptValueCompare, IndexesAgainstRealsCompareAsTheValueHelpers) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> reals = {0.0,        -0.0,       3.0,        3.000001, 2.99999, 3.5,   -4.0,
                                       16777216.0, 16777217.0, 2147483647.0, 1e30,   -1e30,   1e31,  3.5e38,
                                       -3.5e38,    1e300,      inf,        -inf,     nan,     1e-40, 100003.0};
    const std::vector<int32_t> indexes = {0, 3, -4, 16777217, 2147483647, INT32_MIN, 100003};
    const double saved = Value_State().epsilon;
    for (double epsilon : {0.00001, 0.0, 0.5, -1.0, nan}) {
        Value_State().epsilon = epsilon;
        for (int32_t index : indexes) {
            CValue asInt32;
            RValue_InitInt32(asInt32.raw(), index);
            CValue asRef;
            BuiltinVariable_SetRef(asRef.raw(), kRefTypeSprite, index);
            for (double real : reals) {
                SCOPED_TRACE(testing::Message() << index << " vs " << real << ", epsilon " << epsilon);
                const CValue number(real);
                ExpectHelperAnswers(asInt32, number, epsilon);
                ExpectHelperAnswers(asRef, number, epsilon);
            }
        }
    }
    Value_State().epsilon = saved;
    // A kind word with a mark bit above the kind is left to the helpers,
    // which read the kind through its mask.
    for (int32_t index : {3, 16777217}) {
        CValue ref;
        BuiltinVariable_SetRef(ref.raw(), kRefTypeSprite, index);
        CValue markedRef = ref;
        markedRef.raw()->kind |= 0x1000000u;
        for (double real : {3.0, 2.5, 16777216.0}) {
            CValue markedReal(real);
            markedReal.raw()->kind |= 0x1000000u;
            SCOPED_TRACE(testing::Message() << "marked " << index << " vs " << real);
            ExpectHelperAnswers(markedRef, CValue(real), saved);
            ExpectHelperAnswers(ref, markedReal, saved);
        }
    }
    // What the game's scripts rely on.
    CValue sprite;
    BuiltinVariable_SetRef(sprite.raw(), kRefTypeSprite, 764);
    EXPECT_TRUE(sprite == CValue(764));
    EXPECT_TRUE(sprite != CValue(770));
    CValue found;
    BuiltinVariable_SetRef(found.raw(), kRefTypeInstance, 100003);
    EXPECT_TRUE(found != CValue(-4));
    EXPECT_TRUE(CValue(100003) == found);
}

// The outcome of one operation: its answer, or that it threw.
template <class F>
std::string NumberOpOutcome(F&& run) {
    try {
        return run();
    } catch (...) {
        return "threw";
    }
}
std::string NumberOpBits(const CValue& v) {
    if (v.kind() == VALUE_STRING) return std::string("string ") + v.text();
    if (v.kind() == VALUE_REAL && std::isnan(v.raw()->real)) return "real nan";
    return std::to_string(v.raw()->kind) + " " + std::to_string(v.raw()->v64);
}

// The value `op` leaves in a copy of `left`: its bits, after "threw" when
// the operation threw.
template <class Op>
std::string LeftAfter(const CValue& left, Op&& op) {
    CValue v = left;
    std::string outcome = NumberOpOutcome([&] {
        op(v);
        return std::string();
    });
    return outcome + NumberOpBits(v);
}

// Makes reports throw while it lives, as they do once a game's data is
// loaded, so that what an operator leaves behind a report shows.
class ThrowingReports {
public:
    ThrowingReports() = default;
    ThrowingReports(const ThrowingReports&) = delete;
    ThrowingReports& operator=(const ThrowingReports&) = delete;

private:
    static void Throw(const char* message, bool, bool noThrow) {
        if (!noThrow) throw std::runtime_error(message != nullptr ? message : "");
    }
    DisplayFunctionProvider m_throwing{&Throw};
    const ProviderScope<IErrorDisplayProvider> m_installed{ErrorDisplay_SetProvider, &m_throwing};
};

// Values of the kinds the inline paths leave to the helpers: a 64-bit
// integer past a double's precision, a bool, texts, undefined, and a real
// and a reference whose kind word has a mark bit above the kind.
void AddOtherKinds(std::vector<CValue>* lefts) {
    CValue big;
    RValue_InitInt64(big.raw(), (int64_t{1} << 53) + 1);
    lefts->push_back(big);
    lefts->emplace_back(true);
    lefts->emplace_back("3");
    lefts->emplace_back("text");
    lefts->emplace_back();
    CValue markedReal(3.0);
    markedReal.raw()->kind |= 0x1000000u;
    lefts->push_back(markedReal);
    CValue markedRef;
    BuiltinVariable_SetRef(markedRef.raw(), kRefTypeSprite, 764);
    markedRef.raw()->kind |= 0x1000000u;
    lefts->push_back(markedRef);
}

// A value against a plain number (sprite != spr_x, hit != -4, w * 0.5 - 1)
// answers as the same operator against CValue(n): for reals, indexes,
// int64, bools, texts, undefined and mark-bit kind words, at the epsilon's
// edges and past the float range, and for ints, floats and doubles alike.
TEST(ScriptValueCompare, ValuesAgainstPlainNumbersAnswerAsAgainstTheirValue) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<CValue> lefts;
    for (double real : {0.0, -0.0, 3.0, 3.000001, 2.99999, -4.0, 764.0, 16777217.0, 1e31, -1e300, inf, nan})
        lefts.emplace_back(real);
    for (int32_t index : {0, 3, -4, 764, 16777217, INT32_MIN}) {
        CValue asInt32;
        RValue_InitInt32(asInt32.raw(), index);
        lefts.push_back(asInt32);
        CValue asRef;
        BuiltinVariable_SetRef(asRef.raw(), kRefTypeSprite, index);
        lefts.push_back(asRef);
    }
    AddOtherKinds(&lefts);

    const double saved = Value_State().epsilon;
    for (double epsilon : {0.00001, 0.0, 0.5, -1.0, nan}) {
        Value_State().epsilon = epsilon;
        for (const CValue& a : lefts) {
            for (double n : {0.0, -0.0, 3.0, 2.999995, 764.0, -4.0, 0.5, 16777216.0, 1e30, 1e31, inf, -inf, nan}) {
                SCOPED_TRACE(testing::Message() << NumberOpBits(a) << " against " << n << ", epsilon " << epsilon);
                const CValue v(n);
                auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
                const std::pair<std::string, std::string> answers[] = {
                    {NumberOpOutcome([&] { return flag(a == n); }), NumberOpOutcome([&] { return flag(a == v); })},
                    {NumberOpOutcome([&] { return flag(a != n); }), NumberOpOutcome([&] { return flag(a != v); })},
                    {NumberOpOutcome([&] { return flag(a < n); }), NumberOpOutcome([&] { return flag(a < v); })},
                    {NumberOpOutcome([&] { return flag(a <= n); }), NumberOpOutcome([&] { return flag(a <= v); })},
                    {NumberOpOutcome([&] { return flag(a > n); }), NumberOpOutcome([&] { return flag(a > v); })},
                    {NumberOpOutcome([&] { return flag(a >= n); }), NumberOpOutcome([&] { return flag(a >= v); })},
                    {NumberOpOutcome([&] { return NumberOpBits(a + n); }),
                     NumberOpOutcome([&] { return NumberOpBits(a + v); })},
                    {NumberOpOutcome([&] { return NumberOpBits(a - n); }),
                     NumberOpOutcome([&] { return NumberOpBits(a - v); })},
                    {NumberOpOutcome([&] { return NumberOpBits(a * n); }),
                     NumberOpOutcome([&] { return NumberOpBits(a * v); })},
                };
                const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "+", "-", "*"};
                for (size_t i = 0; i < std::size(answers); ++i)
                    EXPECT_EQ(answers[i].first, answers[i].second) << ops[i];
            }
        }
    }
    Value_State().epsilon = saved;
    // Ints and floats are the same numbers as doubles.
    CValue sprite;
    BuiltinVariable_SetRef(sprite.raw(), kRefTypeSprite, 764);
    EXPECT_TRUE(sprite == 764);
    EXPECT_TRUE(sprite != 770);
    EXPECT_TRUE(CValue(-4.0) == -4);
    EXPECT_TRUE(CValue(0.25) == 0.25f);
    EXPECT_TRUE(CValue(2.0) < int64_t{3});
    EXPECT_EQ((CValue(3.0) * 0.5f - 1).raw()->real, 0.5);
    CValue count;
    RValue_InitInt32(count.raw(), 2);
    EXPECT_EQ((count + 1).kind(), (count + CValue(1)).kind());
}

// x += y on two reals gives the helpers' result; any other pair still goes
// to them (a bool stays a bool, an int32 grows into a real, a string joins).
TEST(ScriptValueCompare, CompoundAssignmentsGiveTheHelpersResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {0.0, -0.0, 1.5, -2.25, 1e308, std::numeric_limits<double>::infinity(), nan};
    auto same = [](const RValue& a, const RValue& b) {
        EXPECT_EQ(a.kind, b.kind);
        if (std::isnan(a.real)) {
            EXPECT_TRUE(std::isnan(b.real));
        } else {
            EXPECT_EQ(a.v64, b.v64);  // bit for bit: signed zeros too
        }
    };
    for (double a : values) {
        for (double b : values) {
            SCOPED_TRACE(testing::Message() << a << " op " << b);
            CValue sum(a), difference(a), product(a);
            sum += CValue(b);
            difference -= CValue(b);
            product *= CValue(b);
            RValue expected, right;
            RValue_InitReal(&right, b);
            RValue_InitReal(&expected, a);
            same(*sum.raw(), *RValue_AddAssign(&expected, &right));
            RValue_InitReal(&expected, a);
            same(*difference.raw(), *RValue_SubAssign(&expected, &right));
            RValue_InitReal(&expected, a);
            same(*product.raw(), *RValue_MulAssign(&expected, &right));
        }
    }
    CValue flag(true);
    flag += CValue(2.0);
    EXPECT_EQ(flag.kind(), static_cast<uint32_t>(VALUE_BOOL));
    EXPECT_EQ(flag.raw()->real, 3.0);
    CValue count;
    RValue_InitInt32(count.raw(), 2);
    count *= CValue(1.5);
    EXPECT_EQ(count.kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_EQ(count.raw()->real, 3.0);
    CValue text("a");
    text += CValue("b");
    EXPECT_STREQ(text.text(), "ab");
}

// x += 3, x = 0.5, -x: a plain number operand, and negation, change a value
// exactly as the same operator with CValue(n) and the helpers' 0 - x do, for
// every kind (a bool stays a bool, an int32 grows into a real, a text
// refuses arithmetic, an old text is released by a store).
TEST(ScriptValueCompare, PlainNumberOperandsChangeAValueAsTheirValueWould) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<CValue> lefts;
    for (double real : {0.0, -0.0, 1.5, -2.25, 1e308, inf, -inf, nan}) lefts.emplace_back(real);
    CValue count;
    RValue_InitInt32(count.raw(), 2);
    lefts.push_back(count);
    CValue sprite;
    BuiltinVariable_SetRef(sprite.raw(), kRefTypeSprite, 764);
    lefts.push_back(sprite);
    AddOtherKinds(&lefts);

    // The value after `op` ran on a copy of the left value, or "threw".
    auto after = [](const CValue& left, auto&& op) {
        return NumberOpOutcome([&] {
            CValue v = left;
            op(v);
            return NumberOpBits(v);
        });
    };
    // The value left behind, after a throw too, against the compound helper
    // run in place on the value with CValue(n): a report must leave the
    // value whole, as the helper leaves it, and release it once.
    using Compound = RValue* (*)(RValue*, const RValue*);
    const std::pair<void (*)(CValue&, double), Compound> compounds[] = {
        {[](CValue& x, double n) { x += n; }, &RValue_AddAssign},
        {[](CValue& x, double n) { x -= n; }, &RValue_SubAssign},
        {[](CValue& x, double n) { x *= n; }, &RValue_MulAssign},
    };
    const ThrowingReports reports;
    for (const CValue& a : lefts) {
        SCOPED_TRACE(NumberOpBits(a));
        EXPECT_EQ(NumberOpOutcome([&] { return NumberOpBits(-a); }),
                  NumberOpOutcome([&] { return NumberOpBits(CValue::Adopt(RValue_IntSub(0, a.raw()))); }))
            << "negation";
        for (double n : {0.0, -0.0, 3.0, 0.5, -4.0, 1e31, inf, -inf, nan}) {
            SCOPED_TRACE(testing::Message() << "number " << n);
            const CValue v(n);
            for (size_t i = 0; i < std::size(compounds); ++i) {
                EXPECT_EQ(LeftAfter(a, [&](CValue& x) { compounds[i].first(x, n); }),
                          LeftAfter(a, [&](CValue& x) { compounds[i].second(x.raw(), v.raw()); }))
                    << "compound " << i;
            }
            EXPECT_EQ(after(a, [&](CValue& x) { x += n; }), after(a, [&](CValue& x) { x += v; })) << "+=";
            EXPECT_EQ(after(a, [&](CValue& x) { x -= n; }), after(a, [&](CValue& x) { x -= v; })) << "-=";
            EXPECT_EQ(after(a, [&](CValue& x) { x *= n; }), after(a, [&](CValue& x) { x *= v; })) << "*=";
            EXPECT_EQ(after(a, [&](CValue& x) { x = n; }), after(a, [&](CValue& x) { x = v; })) << "=";
        }
        // Ints and floats as the doubles they are.
        EXPECT_EQ(after(a, [](CValue& x) { x += 3; }), after(a, [](CValue& x) { x += CValue(3); }));
        EXPECT_EQ(after(a, [](CValue& x) { x -= int64_t{4}; }), after(a, [](CValue& x) { x -= CValue(4); }));
        EXPECT_EQ(after(a, [](CValue& x) { x *= 0.5f; }), after(a, [](CValue& x) { x *= CValue(0.5); }));
        EXPECT_EQ(after(a, [](CValue& x) { x = 7; }), after(a, [](CValue& x) { x = CValue(7); }));
    }
    CValue zero(0.0);
    EXPECT_EQ((-zero).raw()->v64, 0) << "0 - 0 is +0";
    CValue text("held");
    text = 2;
    EXPECT_EQ(text.kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_EQ(text.raw()->real, 2.0);
}

// Every operator on values of every kind (reals, int32, int64, references,
// bools, texts, undefined, an array) gives exactly the helpers' own answer
// on the same values: the result's bits or the throw, and the left value
// after a compound operator, after one that threw too (it must stay whole,
// as the helper leaves it, and be released once). An operand that is the
// left value itself (x += x, x = x) is the helpers' aliased case.
TEST(ScriptValueCompare, OperatorsOnEveryKindGiveTheHelpersOwnAnswers) {
    std::vector<CValue> values;
    for (double real : {0.0, -0.0, 2.5, -3.0, std::numeric_limits<double>::quiet_NaN()}) values.emplace_back(real);
    CValue count;
    RValue_InitInt32(count.raw(), 7);
    values.push_back(count);
    CValue zero32;
    RValue_InitInt32(zero32.raw(), 0);
    values.push_back(zero32);
    CValue sprite;
    BuiltinVariable_SetRef(sprite.raw(), kRefTypeSprite, 764);
    values.push_back(sprite);
    values.emplace_back("");
    CValue array;
    RValue_SetNewArray(array.raw(), 2);
    values.push_back(array);
    AddOtherKinds(&values);
    const int32_t arrayCount = array.raw()->arr->m_refCount;

    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    // The left value after `op` on a copy of it, or "threw" and the value
    // it was left holding.
    auto after = [](const CValue& left, auto&& op) { return LeftAfter(left, op); };
    const ThrowingReports reports;
    using Binary = RValue (*)(const RValue*, const RValue*);
    using Compound = RValue* (*)(RValue*, const RValue*);
    using Compare = bool (*)(const RValue*, const RValue*);
    for (const CValue& a : values) {
        SCOPED_TRACE(NumberOpBits(a));
        EXPECT_EQ(NumberOpOutcome([&] { return flag(a.truth()); }),
                  NumberOpOutcome([&] { return flag(RValue_ToBool(a.raw())); }));
        EXPECT_EQ(NumberOpOutcome([&] { return NumberOpBits(CValue(a.real())); }),
                  NumberOpOutcome([&] { return NumberOpBits(CValue(RValue_ToReal(a.raw()))); }));
        EXPECT_EQ(NumberOpOutcome([&] { return std::to_string(a.toInt()); }),
                  NumberOpOutcome([&] { return std::to_string(RValue_ToInt32(a.raw())); }));
        EXPECT_EQ(NumberOpOutcome([&] { return std::to_string(a.toInt64()); }),
                  NumberOpOutcome([&] { return std::to_string(RValue_ToInt64(a.raw())); }));
        EXPECT_EQ(after(a, [](CValue& x) { ++x; }), after(a, [](CValue& x) { RValue_Increment(x.raw()); }));
        EXPECT_EQ(after(a, [](CValue& x) { --x; }), after(a, [](CValue& x) { RValue_Decrement(x.raw()); }));
        EXPECT_EQ(NumberOpOutcome([&] { return NumberOpBits(-a); }),
                  NumberOpOutcome([&] { return NumberOpBits(CValue::Adopt(RValue_IntSub(0, a.raw()))); }));
        // A number stored over the value releases what it held.
        EXPECT_EQ(after(a, [](CValue& x) { x = 4; }), after(a, [](CValue& x) { RValue_AssignReal(x.raw(), 4); }));
        EXPECT_EQ(after(a, [](CValue& x) { x += x; }), after(a, [](CValue& x) { RValue_AddAssign(x.raw(), x.raw()); }));
        EXPECT_EQ(after(a, [](CValue& x) { x -= x; }), after(a, [](CValue& x) { RValue_SubAssign(x.raw(), x.raw()); }));
        EXPECT_EQ(after(a, [](CValue& x) {
                      const CValue& itself = x;
                      x = itself;
                  }),
                  after(a, [](CValue&) {}));
        for (const CValue& b : values) {
            SCOPED_TRACE("against " + NumberOpBits(b));
            const std::pair<CValue (*)(const CValue&, const CValue&), Binary> binaries[] = {
                {[](const CValue& l, const CValue& r) { return l + r; }, &RValue_Add},
                {[](const CValue& l, const CValue& r) { return l - r; }, &RValue_Sub},
                {[](const CValue& l, const CValue& r) { return l * r; }, &RValue_Mul},
                {[](const CValue& l, const CValue& r) { return l / r; }, &RValue_Div},
                {[](const CValue& l, const CValue& r) { return l % r; }, &RValue_Mod},
            };
            for (size_t i = 0; i < std::size(binaries); ++i) {
                EXPECT_EQ(NumberOpOutcome([&] { return NumberOpBits(binaries[i].first(a, b)); }),
                          NumberOpOutcome([&] {
                              return NumberOpBits(CValue::Adopt(binaries[i].second(a.raw(), b.raw())));
                          }))
                    << "binary " << i;
            }
            const std::pair<void (*)(CValue&, const CValue&), Compound> compounds[] = {
                {[](CValue& l, const CValue& r) { l += r; }, &RValue_AddAssign},
                {[](CValue& l, const CValue& r) { l -= r; }, &RValue_SubAssign},
                {[](CValue& l, const CValue& r) { l *= r; }, &RValue_MulAssign},
                {[](CValue& l, const CValue& r) { l /= r; }, &RValue_DivAssign},
                {[](CValue& l, const CValue& r) { l %= r; }, &RValue_ModAssign},
            };
            for (size_t i = 0; i < std::size(compounds); ++i) {
                EXPECT_EQ(after(a, [&](CValue& x) { compounds[i].first(x, b); }),
                          after(a, [&](CValue& x) { compounds[i].second(x.raw(), b.raw()); }))
                    << "compound " << i;
            }
            const std::pair<bool (*)(const CValue&, const CValue&), Compare> compares[] = {
                {[](const CValue& l, const CValue& r) { return l == r; }, &RValue_Equal},
                {[](const CValue& l, const CValue& r) { return l != r; }, &RValue_NotEqual},
                {[](const CValue& l, const CValue& r) { return l < r; }, &RValue_Less},
                {[](const CValue& l, const CValue& r) { return l <= r; }, &RValue_LessEqual},
                {[](const CValue& l, const CValue& r) { return l > r; }, &RValue_Greater},
                {[](const CValue& l, const CValue& r) { return l >= r; }, &RValue_GreaterEqual},
            };
            for (size_t i = 0; i < std::size(compares); ++i) {
                EXPECT_EQ(NumberOpOutcome([&] { return flag(compares[i].first(a, b)); }),
                          NumberOpOutcome([&] { return flag(compares[i].second(a.raw(), b.raw())); }))
                    << "compare " << i;
            }
            // A store replaces the value as the helpers' assignment does.
            EXPECT_EQ(after(a, [&](CValue& x) { x = b; }), after(a, [&](CValue& x) {
                          RValue_CopyAssign(x.raw(), b.raw());
                      }));
            // So does moving a copy of it in.
            EXPECT_EQ(after(a, [&](CValue& x) { x = CValue(b); }), after(a, [&](CValue& x) {
                          RValue_CopyAssign(x.raw(), b.raw());
                      }));
        }
    }
    // Copies, stores and moves count the array's holders as the helpers do:
    // every copy made above is gone again.
    EXPECT_EQ(array.raw()->arr->m_refCount, arrayCount);
    {
        CValue held = array;
        CValue moved(std::move(held));
        held = moved;
        const CValue& itself = held;
        held = itself;
        moved = 1;
        EXPECT_EQ(array.raw()->arr->m_refCount, arrayCount + 1);
    }
    EXPECT_EQ(array.raw()->arr->m_refCount, arrayCount);
    CValue text("shared");
    const RefString* record = text.raw()->str;
    const int32_t textCount = record->m_refCount;
    {
        CValue copy = text;
        CValue other("other");
        other = copy;
        EXPECT_EQ(record->m_refCount, textCount + 2);
        EXPECT_STREQ(other.text(), "shared");
    }
    EXPECT_EQ(record->m_refCount, textCount);
}

}  // namespace
