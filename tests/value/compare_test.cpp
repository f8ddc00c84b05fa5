// Comparison of values: the kind-pair table, the epsilon, single-precision
// comparison of reals with integers, texts, and the truth-value wrappers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/value/operators.h"
#include "tests/support/value_fixture.h"
#include "tests/value/value_samples.h"

namespace {

using namespace samples;

// Largest difference at which two reals still count as equal here, passed to RValue_Compare
// directly and put back into the process state after each test. With it 1 and 1.00002 differ
// (0.00002 is above it), while 1 and 1.000005 are equal (0.000005 is below it).
constexpr double kEps = 0.00001;

// One comparison and its outcome. Besides -1, 0 and 1, expected can be -2, which means the pair
// has no order, as for undefined against a number. The result must be the same with throw on and
// off; error describes the throw-on pass.
struct CompareRow {
    Sample left;
    Sample right;
    int expected;
    const char* error;  // with throw on; "" when none
};

// Fixture that feeds tables of operand pairs through RValue_Compare. Tests with a table call Run;
// those on aliases, addresses, the wrappers or a changed epsilon call the functions themselves and
// read the error state between steps. The epsilon in Value_State() is shared by the whole process,
// so a test that changes it relies on TearDown to put it back.
class CompareTest : public ValueTest {
protected:
    // Restores the epsilon before the base teardown, so that the 0.1 set by
    // WrappersUseTheProcessEpsilon is gone by the time the base class runs.
    void TearDown() override {
        Value_State().epsilon = kEps;
        ValueTest::TearDown();
    }

    // Compares every row with throw on and checks the report; then again with
    // throw off, where only unset values report.
    void Run(const std::vector<CompareRow>& rows) {
        for (const CompareRow& row : rows) {
            // A report left by the previous row would otherwise be read as this row's, and rows
            // that expect "" would fail.
            ClearErrors();
            Value l(row.left);
            Value r(row.right);
            EXPECT_EQ(RValue_Compare(l.get(), r.get(), kEps, true), row.expected) << row.left << " vs " << row.right;
            EXPECT_EQ(LastError(), row.error) << row.left << " vs " << row.right;

            // Cleared again between the passes, since the throw-on report of the same row would
            // hide whether the quiet pass reports anything itself.
            ClearErrors();
            EXPECT_EQ(RValue_Compare(l.get(), r.get(), kEps, false), row.expected) << row.left << " vs " << row.right;
            // Wrapped in std::string to compare characters; two const char* operands would compare
            // addresses.
            const bool alwaysReported = std::string(row.error) == "Cannot compare unset variables";
            EXPECT_EQ(LastError(), alwaysReported ? row.error : "") << row.left << " vs " << row.right;
        }
    }
};

// NaN gives 1 on either side, even against another NaN, so swapping the operands does not flip the
// sign. Infinity minus itself is NaN, yet two equal infinities must give 0, so the difference
// alone cannot decide those rows. A bool takes part with its numeric value: 0.5 against true gives
// -1.
TEST_F(CompareTest, RealsWithEpsilon) {
    Run({
        {Real(0.1 + 0.2), Real(0.3), 0, ""},
        {Real(1), Real(1.00002), -1, ""},
        {Real(1.00002), Real(1), 1, ""},
        {Real(1), Real(1.000005), 0, ""},
        {Real(kNaN), Real(1), 1, ""},
        {Real(1), Real(kNaN), 1, ""},
        {Real(kNaN), Real(kNaN), 1, ""},
        {Real(kInf), Real(kInf), 0, ""},
        {Real(-kInf), Real(-kInf), 0, ""},
        {Real(kInf), Real(-kInf), 1, ""},
        {Real(-kInf), Real(kInf), -1, ""},
        {Real(kInf), Real(1e308), 1, ""},
        {Bool(1), Real(1), 0, ""},
        {Real(0.5), Bool(1), -1, ""},
    });
}

// A float has 24 significant bits, so 16777217 (2^24 + 1) rounds to 16777216 and equals the int32,
// although as doubles the two differ by 1. The same happens one size up: the int64 2^53 + 1 rounds
// to 2^53 when it becomes a double. A reference counts with its second number, so Ref(1, 16)
// stands against a real as 16.
TEST_F(CompareTest, RealsAgainstIntegersAndReferences) {
    Run({
        // int32 and references compare in single precision
        {Real(16777217.0), Int32(16777216), 0, ""},
        {Int32(16777216), Real(16777217.0), 0, ""},
        {Real(0.5), Int32(1), -1, ""},
        {Int32(1), Real(0.5), 1, ""},
        {Real(1e39), Int32(1), 1, ""},  // beyond the float range: infinity
        {Real(-1e39), Int32(1), -1, ""},
        {Real(kNaN), Int32(0), 1, ""},
        {Real(16.0000001), Ref(1, 16), 0, ""},
        {Ref(1, 16), Real(17), -1, ""},
        // int64 compares as a double
        {Real(9007199254740992.0), Int64((int64_t{1} << 53) + 1), 0, ""},
        {Int64(3), Real(2.5), 1, ""},
    });
}

// Against an int64 a reference counts with its low part, so Ref(1, 16) equals 16, but two
// references also compare the first number, so Ref(1, 5) is below Ref(2, 5). The int32 and
// reference pair gives 1 in both orders even when the numbers match, so its result must not be
// negated to swap the operands.
TEST_F(CompareTest, BoolsAndIntegers) {
    Run({
        {Bool(1), Int32(1), 0, ""},
        {Bool(1.9), Int32(1), 0, ""},  // the bool's double is truncated
        {Int32(2), Bool(1.9), 1, ""},
        {Bool(1.9), Ref(1, 1), 0, ""},
        {Bool(1), Int64(2), -1, ""},
        {Int64(2), Bool(1), 1, ""},
        {Int32(3), Int32(5), -1, ""},
        {Int32(5), Int64(5), 0, ""},
        {Int64(int64_t{1} << 40), Int32(1), 1, ""},
        {Ref(1, 16), Int64(16), 0, ""},
        {Int64(17), Ref(1, 16), 1, ""},
        // two references compare their whole payloads
        {Ref(1, 5), Ref(2, 5), -1, ""},
        {Ref(2, 5), Ref(2, 5), 0, ""},
        // int32 against a reference has no rule of its own
        {Int32(16), Ref(1, 16), 1, ""},
        {Ref(1, 16), Int32(16), 1, ""},
    });
}

// The byte 0xC3 is 195 and sorts after 'a' (97); read as a signed char it would be -61 and sort
// before it. A text without a record equals the empty text, but against a non-empty one it gives 1
// from either side, so that pair is unequal without being ordered.
TEST_F(CompareTest, Texts) {
    Run({
        {Str("abc"), Str("abd"), -1, ""},
        {Str("abd"), Str("abc"), 1, ""},
        {Str("ab"), Str("abc"), -1, ""},
        {Str("abc"), Str("abc"), 0, ""},
        {Str("\xC3\xA9"), Str("a"), 1, ""},  // unsigned bytes
        {Str(""), StrNoRecord(), 0, ""},
        {StrNoRecord(), Str(""), 0, ""},
        {StrNoRecord(), StrNoRecord(), 0, ""},
        {StrNoRecord(), Str("a"), 1, ""},
        {Str("a"), StrNoRecord(), 1, ""},
    });
}

// The text is parsed to suit the number's kind, and the report names the target: float for reals,
// bool for bools, int64 for int32 and int64 alike. A text that does not parse gives 1 whichever
// side it is on. With an int32, "4294967296" parses to 2^32, whose low 32 bits are 0, so it equals
// 0. A text without a record is reported as "", not taken as zero.
TEST_F(CompareTest, NumbersAgainstTexts) {
    Run({
        {Real(10), Str("10"), 0, ""},
        {Str("10"), Real(10), 0, ""},
        {Str("9"), Real(10), -1, ""},
        {Real(10), Str("9"), 1, ""},
        {Real(10), Str("abc"), 1, "unable to convert string \"abc\" to float"},
        {Str("abc"), Real(10), 1, "unable to convert string \"abc\" to float"},
        {Real(0), StrNoRecord(), 1, "unable to convert string \"\" to float"},
        {Bool(1), Str("true"), 0, ""},
        {Str("false"), Bool(1), -1, ""},
        {Bool(1), Str("0.7"), 0, ""},
        {Bool(1), Str("yes"), 1, "unable to convert string \"yes\" to bool"},
        {Int32(5), Str("5"), 0, ""},
        {Str("0b101"), Int32(5), 0, ""},
        {Str("4"), Int32(5), -1, ""},
        {Int32(0), Str("4294967296"), 0, ""},  // the low 32 bits of the parsed int64
        {Int32(5), Str("x"), 1, "unable to convert string \"x\" to int64"},
        {Ref(1, 7), Str("7"), 0, ""},
        {Int64(int64_t{1} << 40), Str("1099511627776"), 0, ""},
        {Str("1099511627777"), Int64(int64_t{1} << 40), 1, ""},
        {Int64(1), Str("?"), 1, "unable to convert string \"?\" to int64"},
    });
}

// The result 0 has two meanings here: equal, or an unset operand, which comes with a report even
// when throw is off. An unset value against a text or undefined is an exception, giving 1 in
// silence. Undefined against a number, reference or struct gives -2, but against an array it gives
// 0 or 1 depending on whether the array has a record.
TEST_F(CompareTest, ArraysUndefinedAndUnset) {
    Run({
        {ArrayNoRecord(), ArrayNoRecord(), 1, ""},  // no record on the left: unequal
        {Array(), Undefined(), 1, ""},
        {ArrayNoRecord(), Undefined(), 0, ""},
        {Undefined(), Array(), 1, ""},
        {Undefined(), ArrayNoRecord(), 0, ""},
        {Undefined(), Undefined(), 0, ""},
        {Undefined(), Real(3), -2, ""},
        {Real(3), Undefined(), -2, ""},
        {Undefined(), Struct(), -2, ""},
        {Ref(1, 1), Undefined(), -2, ""},
        {Undefined(), Bool(0), -2, ""},
        {Int64(1), Undefined(), -2, ""},
        {Array(), Real(1), 1, "Illegal array use"},
        {Real(1), Array(), 1, "Illegal array use"},
        {Ref(1, 1), Array(), 1, "Illegal array use"},
        {Struct(), Array(), 1, "Illegal array use"},
        {Array(), Int32(1), 1, "Illegal array use"},
        {Unset(), Real(1), 0, "Cannot compare unset variables"},
        {Real(1), Unset(), 0, "Cannot compare unset variables"},
        {Unset(), Unset(), 0, "Cannot compare unset variables"},
        {Array(), Unset(), 0, "Cannot compare unset variables"},
        {Unset(), Struct(), 0, "Cannot compare unset variables"},
        {Unset(), Str("a"), 1, ""},
        {Undefined(), Unset(), 1, ""},
    });
}

// In these rows the fallback depends on the left operand: a real there gives -1, any other kind 1.
// Pointer 0 and real 0 are therefore unequal both ways, and null does not even equal null.
TEST_F(CompareTest, PairsWithoutARuleOfTheirOwn) {
    Run({
        {Kind(VALUE_NULL), Kind(VALUE_NULL), 1, ""},
        {Str("a"), Array(), 1, ""},
        {Str("a"), Undefined(), 1, ""},
        {Undefined(), Str("a"), 1, ""},
        {Ptr(0), Real(0), 1, ""},
        {Real(0), Ptr(0), -1, ""},
        {Real(0), Kind(VALUE_NULL), -1, ""},
        {Str("1"), Ptr(1), 1, ""},
    });
}

// Arrays are equal when they share a record: the copy made by RValue_Copy gives 0, while a second
// array from the same sample gives 1 in both orders. Objects and pointers are ordered by address,
// with the sign reversed from what numbers would give.
TEST_F(CompareTest, SameRecordsAndObjectsAreEqual) {
    Value a(Array());
    Value b(Array());
    RValue alias;
    RValue_Copy(&alias, a.get());
    Value aliasOwner = Value::Adopt(alias);
    EXPECT_EQ(RValue_Compare(a.get(), aliasOwner.get(), kEps, true), 0);
    EXPECT_EQ(RValue_Compare(a.get(), b.get(), kEps, true), 1);
    EXPECT_EQ(RValue_Compare(b.get(), a.get(), kEps, true), 1);

    // Both objects sit in one array, so the first is sure to have the lower address; two separate
    // locals would have no fixed order.
    ZMObjectBase objects[2];
    RValue low, high;
    low.obj = &objects[0];
    low.kind = VALUE_OBJECT;
    high.obj = &objects[1];
    high.kind = VALUE_OBJECT;
    // The lower address on the left gives 1.
    EXPECT_EQ(RValue_Compare(&low, &low, kEps, true), 0);
    EXPECT_EQ(RValue_Compare(&low, &high, kEps, true), 1);
    EXPECT_EQ(RValue_Compare(&high, &low, kEps, true), -1);

    // Elements of one array again, to fix which address is lower, this time held as plain pointer
    // values.
    int cells[2];
    Value pLow(Ptr(reinterpret_cast<int64_t>(&cells[0])));
    Value pHigh(Ptr(reinterpret_cast<int64_t>(&cells[1])));
    EXPECT_EQ(RValue_Compare(pLow.get(), pLow.get(), kEps, true), 0);
    EXPECT_EQ(RValue_Compare(pLow.get(), pHigh.get(), kEps, true), 1);
    EXPECT_EQ(RValue_Compare(pHigh.get(), pLow.get(), kEps, true), -1);
    EXPECT_FALSE(ErrorOccurred());
}

// --- Truth-value wrappers -----------------------------------------------------

TEST_F(CompareTest, UnorderedMakesEveryOrderingFalse) {
    Value u(Undefined());
    Value three(Real(3));
    EXPECT_TRUE(RValue_Equal(u.get(), u.get()));
    EXPECT_FALSE(RValue_Equal(u.get(), three.get()));
    EXPECT_TRUE(RValue_NotEqual(u.get(), three.get()));
    // RValue_Compare gives -2 for undefined against 3. A wrapper that tested just for a negative
    // result would call this less, so -2 has to be told apart from -1.
    EXPECT_FALSE(RValue_Less(u.get(), three.get()));
    EXPECT_FALSE(RValue_LessEqual(u.get(), three.get()));
    EXPECT_FALSE(RValue_Greater(u.get(), three.get()));
    EXPECT_FALSE(RValue_GreaterEqual(u.get(), three.get()));
    EXPECT_FALSE(RValue_LessInt(u.get(), 3));
    EXPECT_FALSE(RValue_GreaterInt(u.get(), 3));
    EXPECT_TRUE(RValue_NotEqualInt(u.get(), 3));
    EXPECT_FALSE(ErrorOccurred());
}

// Equality answers false for a pair that cannot be compared and leaves no report, whereas an
// ordering wrapper on the same pair also gives false but reports why.
TEST_F(CompareTest, EqualityNeverReportsOrderingDoes) {
    Value array(Array());
    Value one(Real(1));
    EXPECT_FALSE(RValue_Equal(array.get(), one.get()));
    EXPECT_TRUE(RValue_NotEqual(array.get(), one.get()));
    EXPECT_FALSE(ErrorOccurred());
    EXPECT_FALSE(RValue_Less(array.get(), one.get()));
    EXPECT_EQ(LastError(), "Illegal array use");

    // Drops the array report from the ordering call above, so that the next ErrorOccurred check
    // speaks for the equality calls alone.
    ClearErrors();
    Value ten(Real(10));
    Value abc(Str("abc"));
    EXPECT_FALSE(RValue_Equal(ten.get(), abc.get()));
    EXPECT_FALSE(RValue_EqualInt(abc.get(), 10));
    EXPECT_FALSE(ErrorOccurred());
    EXPECT_FALSE(RValue_Less(abc.get(), ten.get()));
    EXPECT_EQ(LastError(), "unable to convert string \"abc\" to float");
}

// The wrapper calls run while the table is being filled, so the single ErrorOccurred check after
// the loop covers every one of them. 4.999999 is 0.000001 from 5, within the epsilon, so it is not
// less than 5 but is both <= and >=. NaN compares as 1, which makes > and >= true. RValue_IntLess
// takes the integer as the left operand.
TEST_F(CompareTest, WrappersAgainstScalars) {
    Value five(Int32(5));
    Value nan(Real(kNaN));
    Value nearFive(Real(4.999999));
    Value four(Str("4"));
    struct Case {
        const char* name;
        bool actual;
        bool expected;
    } cases[] = {
        {"5 == 5", RValue_EqualInt(five.get(), 5), true},
        {"5 == 5.0", RValue_EqualReal(five.get(), 5.0), true},
        {"5 != 6", RValue_NotEqualInt(five.get(), 6), true},
        {"5 != 5.5", RValue_NotEqualReal(five.get(), 5.5), true},
        {"4.999999 < 5 (within epsilon)", RValue_LessInt(nearFive.get(), 5), false},
        {"4.999999 <= 5", RValue_LessEqualInt(nearFive.get(), 5), true},
        {"4.999999 >= 5", RValue_GreaterEqualInt(nearFive.get(), 5), true},
        {"5 < 5.5", RValue_LessReal(five.get(), 5.5), true},
        {"5 <= 4.5", RValue_LessEqualReal(five.get(), 4.5), false},
        {"5 > 4.5", RValue_GreaterReal(five.get(), 4.5), true},
        {"5 >= 5.5", RValue_GreaterEqualReal(five.get(), 5.5), false},
        {"5 > 5", RValue_GreaterInt(five.get(), 5), false},
        {"3 < \"4\"", RValue_IntLess(3, four.get()), true},
        {"NaN == 1", RValue_EqualInt(nan.get(), 1), false},
        {"NaN > 1", RValue_GreaterInt(nan.get(), 1), true},
        {"NaN >= 1", RValue_GreaterEqualInt(nan.get(), 1), true},
        {"NaN < 1", RValue_LessInt(nan.get(), 1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_FALSE(ErrorOccurred());
}

// The wrappers take no epsilon argument and read the one in Value_State(). 1 and 1.05 differ by
// 0.05: unequal at first, equal once the epsilon is 0.1, and then also no longer less.
TEST_F(CompareTest, WrappersUseTheProcessEpsilon) {
    Value one(Real(1));
    Value near(Real(1.05));
    EXPECT_FALSE(RValue_Equal(one.get(), near.get()));
    Value_State().epsilon = 0.1;
    EXPECT_TRUE(RValue_Equal(one.get(), near.get()));
    EXPECT_FALSE(RValue_Less(one.get(), near.get()));
    EXPECT_TRUE(RValue_GreaterEqual(one.get(), near.get()));
}

// Covers both paths a real can take: against another real as doubles, and against an int32 in
// single precision. With an epsilon of zero NaN must still not come out equal.
TEST_F(CompareTest, NaNStaysUnequalWithAZeroEpsilon) {
    Value nan(Real(kNaN));
    Value one(Real(1));
    EXPECT_EQ(RValue_Compare(nan.get(), one.get(), 0.0, false), 1);
    Value i(Int32(1));
    EXPECT_EQ(RValue_Compare(nan.get(), i.get(), 0.0, false), 1);
}

}  // namespace
