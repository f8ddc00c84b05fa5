// Comparisons of compiled code's values: two reals take an inline path, which
// must answer exactly as the value helpers do, at the epsilon's edges, for
// infinities, NaN and signed zeros, and for any epsilon the game sets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/code/script_value.h"
#include "engine/value/operators.h"
#include "engine/value/value.h"

namespace {

TEST(ScriptValueCompare, TwoRealsCompareAsTheValueHelpers) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {0.0,  -0.0,     1.0,  1.000001, 1.00001, 1.0001, 0.99999, -1.0,
                                        2.5,  1e300,    -1e300, inf,    -inf,    nan,    1e-320, -1e-320};
    const double saved = Value_State().epsilon;
    for (double epsilon : {0.00001, 0.0, 0.5, -1.0}) {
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

}  // namespace
