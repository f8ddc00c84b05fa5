// Real_Mod gives std::fmod's result bit for bit: signed zeros, NaN, the
// infinities, whole and fractional operands, both sides of 2^32 and 2^53.
#include "engine/core/real_mod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Comparing with == would call 0.0 and -0.0 equal; the raw bits tell them apart.
uint64_t Bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Both NaN, or the same bits.
void ExpectSameAsFmod(double x, double y) {
    const double want = std::fmod(x, y), got = Real_Mod(x, y);
    // For NaN the sign and payload are left out of the comparison, since any NaN will do.
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << x << " mod " << y;
    else EXPECT_EQ(Bits(got), Bits(want)) << x << " mod " << y << ": " << got << " against " << want;
}

TEST(RealModTest, EveryPairOfEdgeValuesMatchesFmod) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Above 2^53 neighbouring doubles are 2 apart, so the list goes from two53 to two53 + 2.
    const double two32 = 4294967296.0, two53 = 9007199254740992.0;
    std::vector<double> values = {0.0, 1.0, 2.0, 3.0, 7.0, 7.5, 0.5, 1e-300, 4.9e-324, 16807.0, 2147483647.0,
                                  2147483648.0, two32 - 1, two32, two32 + 1, two53 - 1, two53, two53 + 2,
                                  1e300, std::numeric_limits<double>::max(), inf, nan, 123456789012.0,
                                  60000.0, 1e15 + 3};
    const size_t count = values.size();
    // The count is taken beforehand because the loop grows the vector; testing values.size() would
    // never end. The 25 values become 50, giving 2500 pairs.
    for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);  // -0 and -NaN too
    for (double x : values)
        for (double y : values) ExpectSameAsFmod(x, y);
}

TEST(RealModTest, ZeroRemaindersKeepTheDividendsSign) {
    EXPECT_TRUE(std::signbit(Real_Mod(-4.0, 2.0)));
    EXPECT_TRUE(std::signbit(Real_Mod(-4.0, -2.0)));
    EXPECT_TRUE(std::signbit(Real_Mod(-0.0, 3.0)));
    EXPECT_FALSE(std::signbit(Real_Mod(4.0, -2.0)));
    // The quotient is cut toward zero: -7 = -2 * 3 - 1, and 7 = -2 * -3 + 1.
    EXPECT_EQ(Real_Mod(-7.0, 3.0), -1.0);
    EXPECT_EQ(Real_Mod(7.0, -3.0), 1.0);
}

TEST(RealModTest, ManyWholeAndFractionalOperandsMatchFmod) {
    // A fixed seed makes a failing pair come up again on the next run.
    std::mt19937_64 random(152);
    // At 1e17 the doubles are 16 apart and have no fractions left, while the small scales give
    // quotients of every size.
    const double scales[] = {10.0, 1000.0, 70000.0, 4294967296.0 * 2, 9007199254740992.0, 1e17};
    for (double xs : scales) {
        for (double ys : scales) {
            std::uniform_real_distribution<double> dx(-xs, xs), dy(-ys, ys);
            for (int k = 0; k < 2000; ++k) {
                const double x = dx(random), y = dy(random);
                // With a scale of 10 about one divisor in ten is cut to zero, so fmod's NaN result
                // is covered here too.
                ExpectSameAsFmod(std::trunc(x), std::trunc(y));
                ExpectSameAsFmod(x, std::trunc(y));
                ExpectSameAsFmod(std::trunc(x), y);
                ExpectSameAsFmod(x, y);
            }
        }
    }
}

}  // namespace
