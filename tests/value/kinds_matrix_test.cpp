// Every conversion over every value kind and the comparison over every pair of
// kinds, against a recorded table of answers and reports: a change to any
// single kind or kind pair shows here.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/value/convert.h"
#include "engine/value/operators.h"
#include "tests/support/value_fixture.h"
#include "tests/value/kinds_matrix.inc"
#include "tests/value/value_samples.h"

namespace {

using namespace samples;

constexpr double kEps = 0.00001;

// One sample of each kind, with the payloads where the rules part: numbers at
// and off a whole value, texts that parse and that do not, values without a
// record, and kinds that no conversion takes.
const Sample kConverted[] = {
    Real(2.5),     Real(-0.5),    Real(kNaN),     Bool(1),        Bool(0.2),          Str("7"),
    Str("0b11"),   Str("true"),   Str("ff"),      Str("abc"),     StrNoRecord(),      Array(),
    ArrayNoRecord(), Ptr(0x1234567890), Ptr(0),   Undefined(),    Struct(),           Method(),
    Int32(-7),     Int32(0),      Int64(0x100000005), Int64(-1),  Ref(3, 16),         Ref(3, 0),
    Unset(),       Kind(VALUE_VEC3), Kind(VALUE_NULL), Kind(VALUE_ITERATOR),
};

// Both sides of a comparison. The struct is the one struct sample, so no
// answer depends on where two objects happen to lie.
const Sample kCompared[] = {
    Real(5),   Real(0.5), Real(kNaN), Bool(1),  Bool(0),      Str("5"),    Str("true"),  Str("abc"),
    StrNoRecord(), Array(), ArrayNoRecord(), Ptr(16), Ptr(32), Undefined(), Struct(), Int32(5),
    Int32(-1), Int64(5),  Int64(int64_t{1} << 40), Ref(1, 5), Ref(2, 5), Unset(), Kind(VALUE_VEC3),
    Kind(VALUE_NULL),
};

std::string Number(double d) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

std::string Number(int64_t i) {
    char text[40];
    std::snprintf(text, sizeof text, "%" PRId64, i);
    return text;
}

// The sample as the record shows it ("kind 0 2.5", "kind 1 \"abc\"", "kind 6 struct").
std::string Label(const Sample& sample) {
    std::ostringstream out;
    out << sample;
    if (sample.shape == Shape::NoRecordText || sample.shape == Shape::NoRecordArray) out << " without record";
    if (sample.shape == Shape::Struct) out << " struct";
    if (sample.shape == Shape::Method) out << " method";
    return out.str();
}

class KindsMatrixTest : public ValueTest {
protected:
    bool Print() const { return std::getenv("VANTOR_PRINT_KINDS_MATRIX") != nullptr; }
};

TEST_F(KindsMatrixTest, EveryConversionOfEveryKindMatchesTheRecord) {
    const struct {
        const char* name;
        std::string (*convert)(const RValue*);
    } conversions[] = {
        {"bool", [](const RValue* v) { return std::string(RValue_ToBool(v) ? "true" : "false"); }},
        {"int32", [](const RValue* v) { return Number(int64_t{RValue_ToInt32(v)}); }},
        {"int64", [](const RValue* v) { return Number(RValue_ToInt64(v)); }},
        {"real", [](const RValue* v) { return Number(RValue_ToReal(v)); }},
        // Arrays and objects give their record's address, which the table
        // cannot hold: it says whether the answer was the payload.
        {"pointer",
         [](const RValue* v) {
             const int64_t p = RValue_ToPointer(v);
             const uint32_t kind = RValue_Kind(v);
             if ((kind == VALUE_ARRAY || kind == VALUE_OBJECT) && v->v64 != 0)
                 return std::string(p == v->v64 ? "payload" : "other");
             return Number(p);
         }},
    };
    const bool print = Print();
    size_t row = 0;
    for (const auto& conversion : conversions) {
        for (const Sample& sample : kConverted) {
            ClearErrors();
            Value v(sample);
            const std::string answer = conversion.convert(v.get());
            const std::string got =
                std::string(conversion.name) + "(" + Label(sample) + ") = " + answer + " | " + LastError();
            if (print) {
                std::printf("    R\"(%s)\",\n", got.c_str());
            } else {
                ASSERT_LT(row, std::size(kConversionMatrix));
                EXPECT_EQ(got, kConversionMatrix[row]);
            }
            ++row;
        }
    }
    if (!print) {
        EXPECT_EQ(row, std::size(kConversionMatrix));
    }
}

// Each pair with throw on and with throw off: the answer and the report of each.
TEST_F(KindsMatrixTest, ComparisonOfEveryKindPairMatchesTheRecord) {
    const bool print = Print();
    size_t row = 0;
    for (const Sample& l : kCompared) {
        for (const Sample& r : kCompared) {
            Value left(l);
            Value right(r);
            std::string got = Label(l) + " vs " + Label(r) + " =";
            for (const bool throwErrors : {true, false}) {
                ClearErrors();
                const int answer = RValue_Compare(left.get(), right.get(), kEps, throwErrors);
                got += (throwErrors ? " " : " ; ") + std::to_string(answer) + " | " + LastError();
            }
            if (print) {
                std::printf("    R\"(%s)\",\n", got.c_str());
            } else {
                ASSERT_LT(row, std::size(kCompareMatrix));
                EXPECT_EQ(got, kCompareMatrix[row]);
            }
            ++row;
        }
    }
    if (!print) {
        EXPECT_EQ(row, std::size(kCompareMatrix));
    }
}

}  // namespace
