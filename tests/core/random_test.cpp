// The process-wide generator: its sequence for seed 0 and a set seed, seed
// and state round trips, the read-only flag, and the ranges of the random
// builtins.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/random.h"
#include "tests/stdlib/stdlib_fixture.h"

namespace {

// First words of the sequence, worked out by hand from the seeding and step
// rules (an independent implementation, not this code).
const uint32_t kSeed0[] = {0xcf0c5fec, 0xe6e40fce, 0x4d8d590e, 0xee447205,
                           0x8ca676e8, 0x53ea9f82, 0x77e5a50e, 0xa138bb3d};
// Word 0 of this table also tells the builtin tests further down whether a draw is the first one
// after seeding with 12345.
const uint32_t kSeed12345[] = {0x9f2e1bc8, 0xea6d9b00, 0x3610b680, 0x57740f7f,
                               0x855f164b, 0x7c933449, 0xb6eed111, 0xec909511};

TEST(RandomGenerator, SeedsGiveTheirGoldenSequences) {
    struct Case {
        uint32_t seed;
        const uint32_t* words;
    } cases[] = {{0, kSeed0}, {12345, kSeed12345}};
    // The second case seeds a generator that has already drawn eight words, so a seeding step that
    // kept anything of the earlier position would fail on its first word.
    for (const Case& c : cases) {
        EXPECT_EQ(Random_SetSeed(c.seed), c.seed);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Random_Next(), c.words[i]) << "seed " << c.seed << " word " << i;
    }
    // The generator outlives the test, so it is left on seed 0 for whatever runs next in the
    // process.
    Random_SetSeed(0);
}

TEST(RandomGenerator, StateRoundTripRestoresSeedAndSequence) {
    Random_SetSeed(99);
    // One draw before saving puts the state in mid-sequence. Restoring must bring back the
    // position as well as the seed: starting again from 99 would give the first word, while a is
    // the second.
    Random_Next();
    RandomState saved;
    Random_GetState(&saved);
    const uint32_t a = Random_Next();
    const uint32_t b = Random_Next();
    // Another seed changes both what Random_GetSeed reports and the words that follow, so the
    // restore has to undo both.
    Random_SetSeed(5);
    Random_SetState(saved);
    EXPECT_EQ(Random_GetSeed(), 99u);
    EXPECT_EQ(Random_Next(), a);
    EXPECT_EQ(Random_Next(), b);
    Random_SetSeed(0);
}

TEST(RandomGenerator, DerivedDrawsStayInRange) {
    Random_SetSeed(3);
    for (int i = 0; i < 2000; ++i) {
        // The sign of the bound is dropped here: 7 and -7 both give 0 to 6.
        EXPECT_LT(Random_Below(7), 7u);
        EXPECT_LT(Random_Below(-7), 7u);
        // The signed draw keeps the sign of its bound and leaves the bound itself out, so -4 gives
        // -3, -2, -1 or 0.
        const int64_t neg = Random_BelowInt64(-4);
        EXPECT_TRUE(neg <= 0 && neg > -4) << neg;
        const double r = Random_Real(2.5);
        EXPECT_TRUE(r >= 0 && r < 2.5);
    }
    // The extremes of the int64 range do not overflow.
    EXPECT_LE(Random_BelowInt64(INT64_MIN), 0);
    EXPECT_GE(Random_BelowInt64(INT64_MAX), 0);
    // No unsigned value lies below 0, so an empty range is defined to give 0.
    EXPECT_EQ(Random_Below(0), 0u);
    Random_SetSeed(0);
}

class RandomBuiltinsTest : public StdlibTest {};

TEST_F(RandomBuiltinsTest, SeedBuiltinsAndTheReadOnlyFlag) {
    EXPECT_EQ(Num(Call("random_get_seed")), 0);
    Call("random_set_seed", {12345});
    EXPECT_EQ(Num(Call("random_get_seed")), 12345);
    // Seeding through the builtin and drawing through the engine function shows that both work on
    // one generator.
    EXPECT_EQ(Random_Next(), kSeed12345[0]);

    // The seed picked here cannot be known beforehand, so the checks ask just that the returned
    // value is the one now in force and is not negative.
    const double seed = Num(Call("randomise"));
    EXPECT_EQ(Num(Call("random_get_seed")), seed);
    EXPECT_GE(seed, 0);

    // Seeding comes before the flag goes up, so the next word is word 0 of the table. A refused
    // call that reseeded or drew would shift it.
    Random_SetSeed(12345);
    Random_SetReadOnly(true);
    for (const char* name : {"random_set_seed", "randomise", "randomize"}) {
        EXPECT_EQ(ReportOf([&] { Call(name, {1}); }), "The random number seed is set to be read-only") << name;
    }
    EXPECT_EQ(Random_GetSeed(), 12345u);
    EXPECT_EQ(Random_Next(), kSeed12345[0]) << "the sequence goes on undisturbed";
}

TEST_F(RandomBuiltinsTest, RangesOfTheDrawingBuiltins) {
    // Both lo and hi are allowed values and are given in ascending order, even where the arguments
    // are reversed, as in irandom_range(5, 2). The integer flag turns on the whole-number and
    // coverage checks.
    struct Case {
        const char* name;
        std::vector<CValue> args;
        double lo, hi;
        bool integer;
    };
    const Case cases[] = {
        {"irandom", {0}, 0, 0, true},         {"irandom", {-3}, -3, 0, true},
        {"irandom", {4}, 0, 4, true},         {"irandom_range", {5, 2}, 2, 5, true},
        {"irandom_range", {-2, 2}, -2, 2, true}, {"random", {-10}, -10, 0, false},
        {"random", {10}, 0, 10, false},       {"random_range", {4, 4}, 4, 4, false},
        {"random_range", {3, 1}, 1, 3, false},
    };
    for (const Case& c : cases) {
        // The whole-number ranges hold at most five values, so 400 draws miss one with a chance of
        // about 5 * 0.8^400, which is practically nil. For -2 to 2 the set must end with 2 - (-2)
        // + 1 = 5 members.
        std::set<double> seen;
        for (int i = 0; i < 400; ++i) {
            const double v = Num(Call(c.name, c.args));
            EXPECT_GE(v, c.lo) << c.name;
            EXPECT_LE(v, c.hi) << c.name;
            if (c.integer) {
                EXPECT_EQ(v, static_cast<double>(static_cast<int64_t>(v))) << c.name;
            }
            seen.insert(v);
        }
        if (c.integer) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.name << " reaches every value";
        }
    }
    // random of a negative bound never reaches -10 itself: (-10, 0].
    for (int i = 0; i < 400; ++i) EXPECT_GT(Num(Call("random", {-10})), -10);
}

// irandom_range reads its bounds as whole numbers the way every integer
// argument is read: each pair draws, from the same seed, what its whole
// real bounds draw.
TEST_F(RandomBuiltinsTest, IRandomRangeReadsItsBoundsAsWholeNumbers) {
    CValue int64Three;
    RValue_InitInt64(int64Three.raw(), 3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut toward zero: 3.9 reads as 3, and -3.9 as -3, not -4. Both 1e300 and NaN
    // read as the lowest 64-bit integer, so their rows expect that as the bound.
    struct Case {
        std::vector<CValue> args;
        std::vector<CValue> whole;
    } cases[] = {
        {{3.9, 5.2}, {3, 5}},
        {{-3.9, 0.5}, {-3, 0}},
        {{int64Three, 5}, {3, 5}},
        {{true, 4}, {1, 4}},
        {{CValue("3"), 5}, {3, 5}},
        {{1e300, 0}, {-9223372036854775808.0, 0}},
        {{nan, 2}, {-9223372036854775808.0, 2}},
    };
    for (const Case& c : cases) {
        // The same seed goes before both runs, so they draw from the same words, and eight equal
        // results point to equal bounds.
        Call("random_set_seed", {99});
        std::vector<double> drawn;
        for (int i = 0; i < 8; ++i) drawn.push_back(Num(Call("irandom_range", c.args)));
        Call("random_set_seed", {99});
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Num(Call("irandom_range", c.whole)), drawn[i]) << c.whole[0].real();
    }
}

TEST_F(RandomBuiltinsTest, ChooseKeepsTheKindOfItsPick) {
    // With no arguments there is nothing to pick, and the result is the real number 0.
    EXPECT_EQ(Call("choose").kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_EQ(Num(Call("choose")), 0);
    const CValue a("a");
    const CValue picked = Call("choose", {a});
    ASSERT_TRUE(picked.isString());
    EXPECT_EQ(picked.raw()->str, a.raw()->str) << "the same string record, not a converted copy";
    std::set<double> seen;
    // All three values must turn up; 200 draws leave one out with a chance of about 3 * (2/3)^200.
    for (int i = 0; i < 200; ++i) seen.insert(Num(Call("choose", {1, 2, 3})));
    EXPECT_EQ(seen, (std::set<double>{1, 2, 3}));
}

TEST_F(RandomBuiltinsTest, SameSeedSameDraws) {
    Call("random_set_seed", {77});
    // A real draw followed by a whole one also checks that the first takes the same amount from
    // the sequence each time.
    const double a = Num(Call("random", {1}));
    const double b = Num(Call("irandom", {1000}));
    Call("random_set_seed", {77});
    EXPECT_EQ(Num(Call("random", {1})), a);
    EXPECT_EQ(Num(Call("irandom", {1000})), b);
}

}  // namespace
