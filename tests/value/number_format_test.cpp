// Number texts: the engine's two-decimal form, the six-decimal form and the
// shortest round-trip form.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/value/text.h"

namespace {

// Checks three ways of turning a double into text, by fixed tables of edge values and by thousands
// of pseudo-random bit patterns with fixed seeds, so a failure repeats. Small helpers own the
// buffer and return a string, mapping a null result to a visible marker where the formatter can
// refuse. The two-decimal and six-decimal forms are compared with the C library's printf, and the
// shortest form is proved by reading it back. Further tests pin what happens when the buffer is
// too small: the first two forms cut the text, the shortest form gives null.
std::string Shortest(double x, int digits = 0) {
    char buffer[1024];
    const char* text = Number_FormatShortest(buffer, x, digits, sizeof buffer);
    return text ? text : "<null>";
}

// The returned count must equal the length of the text, so it leaves out the terminator.
std::string Engine(double x) {
    char buffer[NUMBER_ENGINE_TEXT_MAX];
    int n = Number_FormatEngine(buffer, sizeof buffer, x);
    EXPECT_EQ(static_cast<size_t>(n), std::strlen(buffer));
    return buffer;
}

// The size is only what the formatter is told and may be smaller than the real buffer, which lets
// a test ask for too little room without harm.
std::string Digits(const char* digits, int exponent, bool negative = false, size_t size = 64) {
    char buffer[64];
    const char* text = Number_FormatDigits(buffer, digits, digits + std::strlen(digits), exponent, negative, size);
    return text ? text : "<null>";
}

TEST(NumberFormatEngine, IntegralValuesAsIntegersOthersWithTwoDecimals) {
    const double inf = std::numeric_limits<double>::infinity();
    // A whole value that fits a signed 64-bit integer prints without decimals, and the rest get
    // two. Negative zero takes the integer path and loses its sign, while -0.001 takes the other
    // and keeps it as -0.00. 1e20 is whole but too large, so it gets decimals.
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {3, "3"},
        {3.14159, "3.14"},
        {2.5, "2.50"},
        {-0.001, "-0.00"},
        {-0.0, "0"},
        {-42, "-42"},
        {1e18, "1000000000000000000"},
        {1e20, "100000000000000000000.00"},
        // 2^63 is outside the 64-bit integers; -2^63 is the smallest of them.
        {9223372036854775808.0, "9223372036854775808.00"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {std::nan(""), "NaN"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine(c.x), c.text) << c.x;
}

TEST(NumberFormatEngine, SameTextAsThePrintfRule) {
    std::mt19937_64 random(99);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        // The shift leaves 53 bits, which a double holds exactly. Scaling gives 0 up to 2^23, so x
        // runs from -4000000 to about 4388608.
        if (i % 2) x = std::ldexp(static_cast<double>(bits >> 11), -30) - 4e6;  // everyday magnitudes
        // A value such as 0.125 lies exactly between 0.12 and 0.13, so the formatter has to break
        // ties as printf does.
        if (i % 7 == 0) x = std::round(x * 8) / 8;  // exact ties at the third decimal (k/8)
        // Must come after the steps above: the raw bits can be infinite or NaN, and x * 8 can
        // overflow to infinity.
        if (!std::isfinite(x)) continue;
        char expected[NUMBER_ENGINE_TEXT_MAX];
        // The range is tested before the cast, because converting a double outside the range of
        // long long is undefined. The upper bound is strict since 2^63 itself does not fit.
        if (x >= -9223372036854775808.0 && x < 9223372036854775808.0 && static_cast<double>(static_cast<long long>(x)) == x)
            std::snprintf(expected, sizeof expected, "%lld", static_cast<long long>(x));
        else
            std::snprintf(expected, sizeof expected, "%.2f", x);
        ASSERT_EQ(Engine(x), expected);
    }
}

TEST(NumberFormatEngine, LongestTextFitsAndSmallBuffersAreCut) {
    // The largest negative double has a sign, 309 digits and two decimals, 313 characters in all.
    std::string longest = Engine(-DBL_MAX);
    EXPECT_EQ(longest.substr(longest.size() - 3), ".00");
    EXPECT_LT(longest.size(), NUMBER_ENGINE_TEXT_MAX);

    char small[4] = {'x', 'x', 'x', 'x'};
    // Size 3 leaves room for two characters and the terminator. The result is the 2 characters
    // written, not the 5 that snprintf would return for the full text.
    EXPECT_EQ(Number_FormatEngine(small, 3, 12345), 2);
    EXPECT_STREQ(small, "12");
    EXPECT_EQ(small[3], 'x');
}

std::string Fixed(double x) {
    char buffer[NUMBER_FIXED_TEXT_MAX];
    Number_FormatFixed(buffer, sizeof buffer, x);
    return buffer;
}
std::string PrintfFixed(double x) {
    char buffer[NUMBER_FIXED_TEXT_MAX];
    std::snprintf(buffer, sizeof buffer, "%f", x);
    return buffer;
}

TEST(NumberFormatFixed, SameTextAsPrintf) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // The edges include both zeros, values around half of the sixth decimal, and whole numbers at
    // the limits of 64-bit integers. Negative zero keeps its sign here, unlike in the two-decimal
    // form.
    const double edges[] = {0.0,   -0.0,  1,      -1,     0.5,     -0.5,          1e-7,   -1e-7,   5e-7,
                            4.5e-7, 123456789, 9007199254740993.0, 9223372036854775807.0, -9223372036854775808.0,
                            1e19,  -1e19, 1e300, -DBL_MAX, DBL_MIN, 0.1,    2.0000005, inf,     -inf,
                            nan,   -nan};
    for (double x : edges) EXPECT_EQ(Fixed(x), PrintfFixed(x)) << x;
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (i % 2) x = std::ldexp(static_cast<double>(bits >> 11), -40) - 4e3;  // everyday magnitudes
        if (i % 5 == 0) x = std::round(x);                                       // whole numbers
        // Odd multiples of 1/128 end in a 5 at the seventh decimal: 0.0078125 lies exactly between
        // 0.007812 and 0.007813.
        if (i % 7 == 0) x = std::round(x * 128) / 128;                          // exact ties at the seventh decimal
        // Infinities and NaN are not skipped in this loop, and the raw bits are printed to
        // identify the failing round.
        ASSERT_EQ(Fixed(x), PrintfFixed(x)) << bits;
    }
    const std::string longest = Fixed(-DBL_MAX);
    EXPECT_LT(longest.size(), NUMBER_FIXED_TEXT_MAX);
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(Number_FormatFixed(small, 3, 5), 2);
    EXPECT_STREQ(small, "5.");
    EXPECT_EQ(small[3], 'x');
}

TEST(NumberFormatShortest, LaysOutDigitsByTheDecimalExponent) {
    const double inf = std::numeric_limits<double>::infinity();
    // The exponent counts from a point placed before the first digit, so 1.5e21 has digits 15 and
    // exponent 22. Plain form lasts while the exponent is at most the digit count plus 20: 1e20
    // has 21 and stays plain, 1e21 has 22 with one digit and does not.
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {123.456, "123.456"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {1.5e21, "1500000000000000000000"},  // exponent = digits + 20: still plain
        {1.5e22, "1.5e+22"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},  // exponent -5: still plain
        {1e-7, "1e-7"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {100, "100"},
        {0, "0"},
        {-0.0, "-0"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shortest(c.x), c.text) << c.text;
}

TEST(NumberFormatShortest, ReadsBackExactly) {
    std::mt19937_64 random(12345);
    char buffer[NUMBER_SHORTEST_TEXT_MAX];
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        // Half of the cases from every exponent, half in the range scripts use.
        if (i % 2) x = std::ldexp(static_cast<double>(bits >> 11), -40) - 4000.0;
        const char* text = Number_FormatShortest(buffer, x, 0, sizeof buffer);
        ASSERT_NE(text, nullptr) << x;
        // The comparison is exact on purpose: a shortest text is only right if it reads back as
        // the very same double.
        ASSERT_EQ(std::strtod(text, nullptr), x) << text;
    }
}

TEST(NumberFormatShortest, GivenDigitCountRoundsAndDropsTrailingZeros) {
    EXPECT_EQ(Shortest(1.0 / 3.0, 5), "0.33333");
    EXPECT_EQ(Shortest(2.5, 3), "2.5");
    // Two digits remain, 1 and 2, and zeros fill the places up to the decimal point.
    EXPECT_EQ(Shortest(123456, 2), "120000");
    EXPECT_EQ(Shortest(0.000125, 2), "0.00013");
    // Rounding carries into a new leading digit, which moves the exponent up by one.
    EXPECT_EQ(Shortest(9.99, 2), "10");
    // Past 17 digits the text shows the exact binary value nearest to 0.1.
    EXPECT_EQ(Shortest(0.1, 25), "0.1000000000000000055511151");
}

TEST(NumberFormatShortest, TooSmallBufferGivesNullAndWritesNothingPastIt) {
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    // The room is checked against the digit count and not the finished text: 1.5 needs only four
    // bytes, yet 9 is refused.
    EXPECT_EQ(Number_FormatShortest(buffer, 1.5, 0, 9), nullptr);  // below digits + 10
    EXPECT_EQ(Number_FormatShortest(buffer, 1.5, 5, 14), nullptr);
    // Enough by the first rule, not for the 21 characters of 1e20.
    EXPECT_EQ(Number_FormatShortest(buffer, 1e20, 0, 12), nullptr);
    // Starts at 12, the size given in the last failed call; the bytes below that may have been
    // touched.
    for (size_t i = 12; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
    // 22 bytes are 21 characters and the terminator, an exact fit.
    EXPECT_STREQ(Number_FormatShortest(buffer, 1e20, 0, 22), "100000000000000000000");
}

TEST(NumberFormatDigits, FormsAndRoom) {
    EXPECT_EQ(Digits("123", 0), "0.123");
    EXPECT_EQ(Digits("123", -5), "0.00000123");
    // The value is 0.123 times ten to the exponent, so -6 becomes 1.23e-7. One step higher, at -5,
    // the text is still plain.
    EXPECT_EQ(Digits("123", -6), "1.23e-7");
    EXPECT_EQ(Digits("123", 2), "12.3");
    EXPECT_EQ(Digits("123", 3), "123");
    EXPECT_EQ(Digits("123", 23), "12300000000000000000000");
    EXPECT_EQ(Digits("123", 24), "1.23e+23");
    EXPECT_EQ(Digits("5", 1, true), "-5");
    // Three digits need at least 9 bytes, although 12.3 would fit in five. An empty digit string
    // is refused whatever the room.
    EXPECT_EQ(Digits("123", 2, false, 8), "<null>");  // below digits + 6
    EXPECT_EQ(Digits("123", 2, false, 9), "12.3");
    EXPECT_EQ(Digits("", 2), "<null>");
}

}  // namespace
