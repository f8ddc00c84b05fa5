// Every compound operator over every pair of operand kinds, against a recorded
// table of results and reports: a change to any single kind pair shows here.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/value/operators.h"
#include "tests/support/value_fixture.h"
#include "tests/value/operators_matrix.inc"
#include "tests/value/value_samples.h"

namespace {

using namespace samples;

using CompoundOp = RValue* (*)(RValue*, const RValue*);

// Kind word and payload of a value, in a form a table can hold.
std::string Describe(const RValue* v) {
    char text[64];
    // The switch goes by RValue_Kind, but the text prints the whole kind word, so bits changed
    // above the kind show in a row too.
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        // Seventeen significant digits tell any two different finite doubles apart, so a result
        // off by its last bit no longer matches its row.
        case VALUE_BOOL: std::snprintf(text, sizeof text, "%u:%.17g", v->kind, v->real); break;
        case VALUE_INT32: std::snprintf(text, sizeof text, "%u:%d", v->kind, v->v32); break;
        case VALUE_STRING: {
            const char* s = RValue_GetStringOrNull(v);
            // Returned from here because a text may be longer than the buffer. A value with no
            // text reads as (none), which keeps it apart from an empty text.
            return std::to_string(v->kind) + ":\"" + (s ? s : "(none)") + "\"";
        }
        // An int64 lands here too and shows its payload bits: Int64(-1) reads as ffffffffffffffff.
        default: std::snprintf(text, sizeof text, "%u:%" PRIx64, v->kind, static_cast<uint64_t>(v->v64)); break;
    }
    return text;
}

// The record is indexed by position: operator, then left, then right. 11 lefts by 16 rights make
// 176 rows an operator, so -= starts at row 176, and adding or moving a sample shifts the rows
// after it.
const Sample kLefts[] = {Real(7.5), Bool(1),   Str("6"), Str("ab"), Int32(7),  Int32(INT32_MIN),
                         Int64(7), Int64(INT64_MIN), Undefined(), Ptr(16), Ref(2, 3)};
const Sample kRights[] = {Real(2),   Real(0),  Real(-1), Bool(1),    Str("3"), Str("0"),  Str("x"),
                          Int32(2),  Int32(0), Int32(-1), Int64(2),  Int64(0), Int64(-1), Undefined(),
                          Ptr(0),    Ref(2, 3)};

class OperatorMatrixTest : public ValueTest {};

TEST_F(OperatorMatrixTest, EveryOperatorOverEveryKindPairMatchesTheRecord) {
    const struct {
        const char* name;
        CompoundOp op;
    } ops[] = {{"+=", RValue_AddAssign}, {"-=", RValue_SubAssign}, {"*=", RValue_MulAssign},
               {"/=", RValue_DivAssign}, {"%=", RValue_ModAssign}};
    size_t row = 0;
    const bool print = std::getenv("VANTOR_PRINT_OPERATOR_MATRIX") != nullptr;
    for (const auto& op : ops) {
        for (const Sample& l : kLefts) {
            for (const Sample& r : kRights) {
                ClearErrors();
                Value left(l);
                Value right(r);
                op.op(left.get(), right.get());
                const std::string got = Describe(left.get()) + " | " + LastError();
                if (print) {
                    std::printf("    R\"(%s)\",\n", got.c_str());
                } else {
                    ASSERT_LT(row, std::size(kOperatorMatrix));
                    EXPECT_EQ(got, kOperatorMatrix[row]) << l << " " << op.name << " " << r;
                }
                ++row;
            }
        }
    }
    if (!print) {
        // The bound check in the loop finds a record that is too short; this one finds a record
        // with rows left over.
        EXPECT_EQ(row, std::size(kOperatorMatrix));
    }
}

TEST_F(OperatorMatrixTest, StepsOverEveryKindMatchTheRecord) {
    size_t row = 0;
    const bool print = std::getenv("VANTOR_PRINT_OPERATOR_MATRIX") != nullptr;
    // Increments fill rows 0 to 10 of the step record and decrements rows 11 to 21.
    for (RValue* (*step)(RValue*) : {RValue_Increment, RValue_Decrement}) {
        for (const Sample& l : kLefts) {
            ClearErrors();
            Value v(l);
            step(v.get());
            const std::string got = Describe(v.get()) + " | " + LastError();
            if (print) {
                std::printf("    R\"(%s)\",\n", got.c_str());
            } else {
                ASSERT_LT(row, std::size(kStepMatrix));
                EXPECT_EQ(got, kStepMatrix[row]) << l;
            }
            ++row;
        }
    }
}

}  // namespace
