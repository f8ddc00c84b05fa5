// Arithmetic on values: compound assignments by kind pair, the typed and
// two-operand forms, wrapping integers and division by zero.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/value/operators.h"
#include "tests/support/value_fixture.h"
#include "tests/value/value_samples.h"

namespace {

using namespace samples;

// One line of a kind-pair table. For a pair that is rejected, expected repeats the left value, so
// the row also proves that the operator left it alone.
struct OpRow {
    Sample left;
    Sample right;
    Sample expected;    // the left value afterwards
    const char* error;  // "" when no report is expected
};

using CompoundOp = RValue* (*)(RValue*, const RValue*);

class OperatorTest : public ValueTest {
protected:
    // Runs each row on fresh values with the errors cleared, so neither a result nor a report
    // carries over from the row before. The operator has to return the very pointer it was given
    // as its left operand, and an expected error of "" proves that nothing was reported. The
    // checks do not stop the test, so one failing row does not hide the rest.
    void Run(const char* name, CompoundOp op, const std::vector<OpRow>& rows) {
        for (const OpRow& row : rows) {
            ClearErrors();
            Value left(row.left);
            Value right(row.right);
            EXPECT_EQ(op(left.get(), right.get()), left.get());
            EXPECT_TRUE(SameValue(left.get(), row.expected)) << row.left << " " << name << " " << row.right;
            EXPECT_EQ(LastError(), row.error) << row.left << " " << name << " " << row.right;
        }
    }
};

// Shared by the += table and the typed adds: a real 1 and an int 1 on the right must both be
// reported as "rhs=1 (type=0)", that is, as a real.
constexpr const char* kUndefinedPlusOne = "invalid type for += lhs=undefined (type=5), rhs=1 (type=0)";

// --- += -------------------------------------------------------------------------

TEST_F(OperatorTest, AddAssignByKindPair) {
    // The left kind leads, but a real on the right turns an integer into a real (5 + 2.5 = 7.5),
    // and an int64 widens an int32. A numeric text or a bool does not widen: Int32(5) += "3" stays
    // an int32, 8. Text only joins with text; a number added to it is reported and the text stays.
    // Where the right operand cannot be converted, the left keeps its value.
    Run("+=", RValue_AddAssign,
        {
            {Real(1.5), Real(2), Real(3.5), ""},
            {Real(1), Int32(2), Real(3), ""},
            {Real(1), Int64(2), Real(3), ""},
            {Real(1), Str("2.5"), Real(3.5), ""},
            {Real(1), Str("abc"), Real(1), "unable to convert string \"abc\" to number"},
            {Real(1), Undefined(), Real(1), "REAL argument incorrect type undefined"},
            {Bool(1), Int32(1), Bool(2), ""},  // a bool stays a bool
            {Str("a"), Str("b"), Str("ab"), ""},
            {Str("a"), StrNoRecord(), Str("a"), ""},
            {StrNoRecord(), StrNoRecord(), Str(""), ""},
            {Str("a"), Real(1), Str("a"), "unable to add a number to string"},
            {Int32(5), Real(2.5), Real(7.5), ""},
            {Int32(5), Int64(10), Int64(15), ""},
            {Int32(5), Str("3"), Int32(8), ""},
            {Int32(5), Bool(1), Int32(6), ""},
            {Int32(5), Ref(2, 16), Int32(21), ""},
            {Int32(INT32_MAX), Int32(1), Int32(INT32_MIN), ""},
            {Int32(5), Undefined(), Int32(5), "I32 argument is undefined"},
            {Int64(5), Real(0.5), Real(5.5), ""},
            {Int64(INT64_MAX), Int32(1), Int64(INT64_MIN), ""},
            {Int64(5), Str("7"), Int64(12), ""},
            {Undefined(), Real(1), Undefined(), kUndefinedPlusOne},
            // an unset operand is named in this report, not in a report of its own
            {Unset(), Real(1), Unset(), "invalid type for += lhs= (type=16777215), rhs=1 (type=0)"},
            {Kind(VALUE_NULL), Real(2.5), Kind(VALUE_NULL), "invalid type for += lhs= (type=12), rhs=2.50 (type=0)"},
        });
}

// --- -= -------------------------------------------------------------------------

TEST_F(OperatorTest, SubAssignByKindPair) {
    // Unlike +=, this takes a text on the left as a number and leaves a real in its place: "5" - 2
    // gives Real(3). A text that does not convert is reported but the subtraction still goes on
    // with 0, so "x" - 1 ends as -1 and not as "x".
    Run("-=", RValue_SubAssign,
        {
            {Real(5), Real(2), Real(3), ""},
            {Bool(1), Real(1), Bool(0), ""},
            {Str("5"), Real(2), Real(3), ""},
            {Str("5"), Str("1.5"), Real(3.5), ""},
            {Str("x"), Real(1), Real(-1), "unable to convert string \"x\" to number"},
            {Int32(5), Real(0.5), Real(4.5), ""},
            {Int32(5), Int64(7), Int64(-2), ""},
            {Int32(INT32_MIN), Int32(1), Int32(INT32_MAX), ""},
            {Int64(5), Int32(7), Int64(-2), ""},
            {Int64(INT64_MIN), Int64(1), Int64(INT64_MAX), ""},
            {Int64(5), Real(0.5), Real(4.5), ""},
            {Undefined(), Real(1), Undefined(), "invalid type for -= lhs=undefined (type=5), rhs=1 (type=0)"},
        });
}

// --- *= -------------------------------------------------------------------------

TEST_F(OperatorTest, MulAssignByKindPair) {
    // A text on the right is repeated as often as the left number says, with the fraction cut off:
    // 2.9 gives two copies and -1 gives an empty text. The order matters, as a text on the left is
    // rejected. An int32 times a bool becomes a real, though the same pair under += stays an
    // int32. INT64_MAX * 2 is 2^64 - 2, which wraps to -2.
    Run("*=", RValue_MulAssign,
        {
            {Real(3), Str("ab"), Str("ababab"), ""},
            {Real(2.9), Str("ab"), Str("abab"), ""},
            {Real(-1), Str("ab"), Str(""), ""},
            {Int32(2), Str("ab"), Str("abab"), ""},
            {Int64(2), Str("x"), Str("xx"), ""},
            {Bool(1), Str("ab"), Str("ab"), ""},
            {Real(1.5), Real(2), Real(3), ""},
            {Bool(1), Real(3), Bool(3), ""},
            {Int32(-3), Int64(4), Int64(-12), ""},
            {Int32(65536), Int32(65536), Int32(0), ""},  // wraps in 32 bits
            {Int32(3), Real(0.5), Real(1.5), ""},
            {Int32(3), Bool(1), Real(3), ""},
            {Int64(3), Int32(-2), Int64(-6), ""},
            {Int64(INT64_MAX), Int64(2), Int64(-2), ""},
            {Int64(3), Real(0.5), Real(1.5), ""},
            {Str("ab"), Real(3), Str("ab"), "invalid type for *= lhs=ab (type=1), rhs=3 (type=0)"},
            {Undefined(), Real(1), Undefined(), "invalid type for *= lhs=undefined (type=5), rhs=1 (type=0)"},
        });
}

// --- /= -------------------------------------------------------------------------

TEST_F(OperatorTest, DivAssignByKindPair) {
    // What a zero divisor does depends on both kinds. With two integers it is reported and the
    // left value stays; with a real on the left the division is done in floating point, so
    // Real(-1) / Int32(0) is minus infinity without a report. Integer quotients are cut toward
    // zero: -7 / 2 is -3, not -4.
    Run("/=", RValue_DivAssign,
        {
            {Real(7), Real(2), Real(3.5), ""},
            {Real(1), Real(0), Real(kInf), ""},  // floating division by zero: no report
            {Real(-1), Int32(0), Real(-kInf), ""},
            {Real(0), Real(0), Real(kNaN), ""},
            {Bool(1), Real(2), Bool(0.5), ""},
            {Str("7"), Real(2), Real(3.5), ""},
            {Int32(7), Int32(2), Int32(3), ""},
            {Int32(-7), Int32(2), Int32(-3), ""},
            {Int32(7), Real(2), Real(3.5), ""},
            {Int32(INT32_MIN), Int32(-1), Int32(INT32_MIN), ""},  // wraps instead of trapping
            {Int32(-3), Int64(2), Int64(-1), ""},
            {Int32(7), Int32(0), Int32(7), "divide by zero"},
            {Int32(7), Int64(0), Int32(7), "divide by zero"},
            {Int64(7), Int32(2), Int64(3), ""},
            {Int64(-12), Int64(2), Int64(-6), ""},
            {Int64(INT64_MIN), Int64(-1), Int64(INT64_MIN), ""},
            {Int64(7), Int64(0), Int64(7), "divide by zero"},
            {Int64(7), Int32(0), Int64(7), "divide by zero"},
            {Int64(7), Real(2), Real(3.5), ""},
            {Undefined(), Real(1), Undefined(), "invalid type for /= lhs=undefined (type=5), rhs=1 (type=0)"},
        });
}

// --- %= -------------------------------------------------------------------------

TEST_F(OperatorTest, ModAssignByKindPair) {
    // The remainder takes the sign of the left operand: -7.5 % 2 is -1.5 and -7 % 2 is -1. A zero
    // divisor is reported here even for reals, unlike in /=, and the two paths leave different
    // values: a real remainder still stores NaN, also over an int32, while an integer one keeps
    // the left value.
    Run("%=", RValue_ModAssign,
        {
            {Real(7.5), Real(2), Real(1.5), ""},
            {Real(-7.5), Real(2), Real(-1.5), ""},
            {Real(1), Real(0), Real(kNaN), "unable to mod by 0"},
            {Bool(1), Real(0.75), Bool(0.25), ""},
            {Str("7"), Real(4), Real(3), ""},
            {Str("7"), Real(0), Real(kNaN), "unable to mod by 0"},
            {Int32(-7), Int32(2), Int32(-1), ""},
            {Int32(7), Int32(0), Int32(7), "unable to mod by 0"},
            {Int32(INT32_MIN), Int32(-1), Int32(0), ""},
            {Int32(7), Int64(4), Int64(3), ""},
            {Int32(7), Int64(0), Int32(7), "unable to mod by 0"},
            {Int32(7), Real(2.5), Real(2), ""},
            {Int32(7), Real(0), Real(kNaN), "unable to mod by 0"},
            {Int64(-7), Int32(2), Int64(-1), ""},
            {Int64(7), Int64(0), Int64(7), "unable to mod by 0"},
            {Int64(INT64_MIN), Int64(-1), Int64(0), ""},
            {Int64(7), Real(2.5), Real(2), ""},
            {Undefined(), Real(1), Undefined(), "invalid type for %= lhs=undefined (type=5), rhs=1 (type=0)"},
        });
}

TEST_F(OperatorTest, PointerDivisorIsRejectedWhereTheTablesSaySo) {
    const char* divText = "invalid type for /= lhs=";
    const char* modText = "invalid type for %= lhs=";
    struct Case {
        CompoundOp op;
        Sample left;
        const char* prefix;
    } cases[] = {
        {RValue_DivAssign, Real(1), divText}, {RValue_DivAssign, Int64(1), divText},
        {RValue_ModAssign, Real(1), modText}, {RValue_ModAssign, Int32(1), modText},
        {RValue_ModAssign, Int64(1), modText},
    };
    for (const Case& c : cases) {
        ClearErrors();
        Value left(c.left);
        // The pointer is null, yet the report has to be the one about types and not the one about
        // zero: the kind is turned down before its payload is taken as a divisor.
        Value right(Ptr(0));
        c.op(left.get(), right.get());
        EXPECT_TRUE(SameValue(left.get(), c.left)) << c.left;
        // A search back from position 0 can match only at the start, so a result of 0 means that
        // the report begins with the prefix. The operand texts after it are not compared.
        EXPECT_EQ(LastError().rfind(c.prefix, 0), 0u) << c.left << ": " << LastError();
    }
}

// --- ++ and -- ------------------------------------------------------------------

struct StepRow {
    Sample value;
    Sample expected;
    const char* error;
};

TEST_F(OperatorTest, IncrementAndDecrementByKind) {
    // The two directions treat a bool differently: ++ turns Bool(1) into Real(2), while -- gives
    // Bool(0). Integers wrap at their own width. A rejected step names its one value as both lhs
    // and rhs in the report.
    const std::vector<StepRow> up = {
        {Real(1.5), Real(2.5), ""},
        {Bool(1), Real(2), ""},  // ++ makes a bool a number
        {Str("5"), Real(6), ""},
        {Int32(INT32_MAX), Int32(INT32_MIN), ""},
        {Int64(INT64_MAX), Int64(INT64_MIN), ""},
        {Undefined(), Undefined(), "invalid type for ++ lhs=undefined (type=5), rhs=undefined (type=5)"},
    };
    const std::vector<StepRow> down = {
        {Real(1.5), Real(0.5), ""},
        {Bool(1), Bool(0), ""},  // -- keeps the bool kind
        {Str("5"), Real(4), ""},
        {Int32(INT32_MIN), Int32(INT32_MAX), ""},
        {Int64(INT64_MIN), Int64(INT64_MAX), ""},
        {Kind(VALUE_NULL), Kind(VALUE_NULL), "invalid type for -- lhs= (type=12), rhs= (type=12)"},
    };
    for (const StepRow& row : up) {
        ClearErrors();
        Value v(row.value);
        EXPECT_EQ(RValue_Increment(v.get()), v.get());
        EXPECT_TRUE(SameValue(v.get(), row.expected)) << "++ " << row.value;
        EXPECT_EQ(LastError(), row.error);
    }
    for (const StepRow& row : down) {
        ClearErrors();
        Value v(row.value);
        EXPECT_EQ(RValue_Decrement(v.get()), v.get());
        EXPECT_TRUE(SameValue(v.get(), row.expected)) << "-- " << row.value;
        EXPECT_EQ(LastError(), row.error);
    }
}

// --- Typed right operands ---------------------------------------------------------

TEST_F(OperatorTest, AddAssignRealAndInt) {
    // One row drives both typed adds from the same start, and its error must come from each of
    // them. A real operand makes an int32 a real, so INT32_MAX + 0.5 is 2147483647.5, while the
    // int operand keeps the kind and wraps to INT32_MIN.
    struct Case {
        Sample left;
        double real;
        Sample afterReal;
        int integer;
        Sample afterInt;
        const char* error;
    } cases[] = {
        {Real(1), 2.5, Real(3.5), 2, Real(3), ""},
        {Bool(1), 1, Bool(2), 1, Bool(2), ""},
        {Int32(5), 2.5, Real(7.5), 1, Int32(6), ""},
        {Int32(INT32_MAX), 0.5, Real(2147483647.5), 1, Int32(INT32_MIN), ""},
        {Int64(5), 0.5, Real(5.5), -1, Int64(4), ""},
        {Str("a"), 1, Str("a"), 1, Str("a"), "unable to add a number to string"},
        {Undefined(), 1, Undefined(), 1, Undefined(), kUndefinedPlusOne},
    };
    for (const Case& c : cases) {
        ClearErrors();
        Value a(c.left);
        EXPECT_EQ(RValue_AddAssignReal(a.get(), c.real), a.get());
        EXPECT_TRUE(SameValue(a.get(), c.afterReal)) << c.left << " += " << c.real;
        EXPECT_EQ(LastError(), c.error);
        // Cleared again so that the check below sees the report of the int add and not the one
        // left by the real add.
        ClearErrors();
        Value b(c.left);
        EXPECT_EQ(RValue_AddAssignInt(b.get(), c.integer), b.get());
        EXPECT_TRUE(SameValue(b.get(), c.afterInt)) << c.left << " += " << c.integer;
        EXPECT_EQ(LastError(), c.error);
    }
}

// --- Operands that are the same value ---------------------------------------------

TEST_F(OperatorTest, LeftAndRightMayBeTheSameValue) {
    // The operator writes into the slot it also reads as its right operand, so it must be done
    // with the right text before it replaces or releases the left one.
    Value s(Str("ab"));
    RValue_AddAssign(s.get(), s.get());
    EXPECT_TRUE(SameValue(s.get(), Str("abab")));

    // Here the kind changes as well: the slot goes from text to real while it is both operands,
    // and 5 - 5 must still come out as 0.
    Value n(Str("5"));
    RValue_SubAssign(n.get(), n.get());
    EXPECT_TRUE(SameValue(n.get(), Real(0)));

    Value d(Str("6"));
    RValue_DivAssign(d.get(), d.get());
    EXPECT_TRUE(SameValue(d.get(), Real(1)));

    Value i(Int32(-3));
    RValue_MulAssign(i.get(), i.get());
    EXPECT_TRUE(SameValue(i.get(), Int32(9)));
    // Nothing clears the errors between the four steps, so this one check covers them all.
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(OperatorTest, KindChangesKeepTheSlotBitsAboveTheKind) {
    Value v(Int32(5));
    // These bits lie above the part that RValue_Kind returns. The add below turns the int32 into a
    // real, and a plain store of the new kind would wipe them, which the comparison of the whole
    // kind word would show.
    v.get()->kind |= 0x5A000000u;
    Value half(Real(0.5));
    RValue_AddAssign(v.get(), half.get());
    EXPECT_EQ(v.get()->kind, 0x5A000000u | VALUE_REAL);
    EXPECT_EQ(v.get()->real, 5.5);

    // The typed adds of the interpreter take a slot's real or boolean as a number too.
    for (Sample start : {Real(1), Bool(1)}) {
        ClearErrors();
        Value r(start);
        r.get()->kind |= 0x5A000000u;
        RValue_AddAssignReal(r.get(), 0.5);
        RValue_AddAssignInt(r.get(), 2);
        // 1 + 0.5 + 2 is 3.5 for both starts. The bool keeps its kind while it holds 3.5, so its
        // payload is not brought back to 0 or 1.
        EXPECT_EQ(r.get()->real, 3.5) << start;
        EXPECT_EQ(RValue_Kind(r.get()), RValue_Kind(Value(start).get())) << start;
        EXPECT_FALSE(ErrorOccurred()) << start;
    }
}

// --- Captured errors ----------------------------------------------------------------

TEST_F(OperatorTest, CapturedIntegerDivisionByZeroLeavesTheValue) {
    // The cases hold plain pointers to these two zeros, so both must outlive the loop. They can be
    // shared because an operator takes its right operand as const.
    Value zero32(Int32(0));
    Value zero64(Int64(0));
    struct Case {
        CompoundOp op;
        Sample left;
        const RValue* right;
    } cases[] = {
        {RValue_DivAssign, Int32(7), zero32.get()}, {RValue_DivAssign, Int32(7), zero64.get()},
        {RValue_DivAssign, Int64(7), zero32.get()}, {RValue_ModAssign, Int32(7), zero32.get()},
        {RValue_ModAssign, Int64(7), zero64.get()}, {RValue_ModAssign, Int32(7), zero64.get()},
    };
    for (const Case& c : cases) {
        // A new scope for each case, so Raised() cannot answer for an earlier one. While it
        // captures, the operator still returns to the test, and the left value must be whole: a
        // report is no licence to store a partial result.
        ErrorCaptureScope capture;
        Value left(c.left);
        c.op(left.get(), c.right);
        EXPECT_TRUE(capture.Raised());
        EXPECT_TRUE(SameValue(left.get(), c.left)) << c.left;
    }
}

// --- Two-operand forms ------------------------------------------------------------

TEST_F(OperatorTest, TwoOperandFormsLeaveTheirOperandsAlone) {
    Value a(Str("a"));
    Value b(Str("b"));
    // The result is a bare RValue that its caller owns; Adopt hands it to a Value, which releases
    // it at the end of the scope.
    Value sum = Value::Adopt(RValue_Add(a.get(), b.get()));
    EXPECT_TRUE(SameValue(sum.get(), Str("ab")));
    EXPECT_TRUE(SameValue(a.get(), Str("a")));
    EXPECT_EQ(a.get()->str->m_refCount.load(), 1);  // the copy taken for the result was released

    Value five(Int32(5));
    Value two(Int32(2));
    struct Case {
        RValue (*op)(const RValue*, const RValue*);
        Sample expected;
    } cases[] = {
        {RValue_Add, Int32(7)}, {RValue_Sub, Int32(3)}, {RValue_Mul, Int32(10)},
        {RValue_Div, Int32(2)}, {RValue_Mod, Int32(1)},
    };
    for (const Case& c : cases) {
        Value r = Value::Adopt(c.op(five.get(), two.get()));
        EXPECT_TRUE(SameValue(r.get(), c.expected)) << c.expected;
    }
    // The same value was the left operand of all five operations, so a form that wrote through its
    // operand would show here as something other than 5.
    EXPECT_TRUE(SameValue(five.get(), Int32(5)));
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(OperatorTest, ScalarOperandForms) {
    Value i5(Int32(5));
    Value ab(Str("ab"));
    Value i4(Int32(4));
    Value r3(Real(3));
    // The results are computed while this array is filled, before the loop checks any of them,
    // hence a name for each. The kinds are not symmetric: AddInt keeps an int32, but SubInt and
    // MulInt give reals. In the forms named scalar first, the scalar is the left operand:
    // IntSub(1, 4) is -3, and IntMul(3, "ab") repeats the text. The fractions used are exact in
    // binary, so the float forms can be compared exactly.
    struct Case {
        const char* name;
        RValue result;
        Sample expected;
    } cases[] = {
        {"AddInt keeps int32", RValue_AddInt(i5.get(), 1), Int32(6)},
        {"SubInt makes a real", RValue_SubInt(i5.get(), 1), Real(4)},
        {"MulInt makes a real", RValue_MulInt(i5.get(), 2), Real(10)},
        {"AddReal", RValue_AddReal(i5.get(), 0.5), Real(5.5)},
        {"AddFloat", RValue_AddFloat(r3.get(), 0.25f), Real(3.25)},
        {"SubReal", RValue_SubReal(r3.get(), 0.5), Real(2.5)},
        {"MulReal", RValue_MulReal(i4.get(), 0.5), Real(2)},
        {"DivReal", RValue_DivReal(i5.get(), 2), Real(2.5)},
        {"IntAdd", RValue_IntAdd(1, i4.get()), Real(5)},
        {"IntSub", RValue_IntSub(1, i4.get()), Real(-3)},
        {"IntMul repeats text", RValue_IntMul(3, ab.get()), Str("ababab")},
        {"RealAdd", RValue_RealAdd(0.5, i4.get()), Real(4.5)},
        {"RealSub", RValue_RealSub(0.5, i4.get()), Real(-3.5)},
        {"RealMul", RValue_RealMul(0.5, i4.get()), Real(2)},
        {"RealDiv", RValue_RealDiv(1, i4.get()), Real(0.25)},
        {"FloatMul", RValue_FloatMul(0.5f, i4.get()), Real(2)},
    };
    for (Case& c : cases) {
        // Each result is adopted once only, since a second owner would release the repeated text
        // twice.
        Value r = Value::Adopt(c.result);
        EXPECT_TRUE(SameValue(r.get(), c.expected)) << c.name;
    }
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(OperatorTest, RejectedTwoOperandFormStillGivesAnOwnedResult) {
    // The result starts as a copy of the left text; the caller releases it
    // (AddressSanitizer reports the record if it leaks).
    Value ab(Str("ab"));
    Value three(Real(3));
    Value r = Value::Adopt(RValue_Mul(ab.get(), three.get()));
    // The report names *= although RValue_Mul was called: the two-operand form gives the same
    // report as the compound one.
    EXPECT_EQ(LastError(), "invalid type for *= lhs=ab (type=1), rhs=3 (type=0)");
    EXPECT_TRUE(SameValue(r.get(), Str("ab")));
    // The original and the result share one text record, so it counts two. In a sum that succeeds,
    // the result gets a text of its own and the count of the left one goes back to 1.
    EXPECT_EQ(ab.get()->str->m_refCount.load(), 2);
}

TEST_F(OperatorTest, ArrayResultCopiesAreCounted) {
    Value array(Array());
    // Taken as a starting point so that the checks below measure only what the add and its release
    // change, whatever count the sample begins with.
    const int32_t before = array.get()->arr->m_refCount;
    {
        // The inner scope ends the life of the result before the count is read again. An array
        // cannot take += with a number, so the result stays a copy of the left value: the same
        // array with one more reference, not a new array.
        Value one(Real(1));
        Value r = Value::Adopt(RValue_Add(array.get(), one.get()));
        EXPECT_EQ(array.get()->arr->m_refCount, before + 1);
        EXPECT_EQ(r.get()->arr, array.get()->arr);
    }
    EXPECT_EQ(array.get()->arr->m_refCount, before);
    // The report from the add is still there, as nothing has cleared it since. Only its start is
    // compared, which leaves out how the array itself is written.
    EXPECT_EQ(LastError().rfind("invalid type for += lhs=", 0), 0u);
}

}  // namespace
