// Arithmetic builtins: abs to lerp, min and max, mean and median, and the
// math epsilon the value comparisons use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/stdlib/math_builtins.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// A missing argument counts as 0, so the fixed-count builtins need no check of argc: lerp(4, 10)
// without its third argument gives 4.
double Real(int argc, RValue* args, int i) { return i < argc ? Arg_GetReal(args, i) : 0.0; }

// Reals of one argument.
template <double (*F)(double)>
BUILTIN(Unary) {
    // The function is a template argument, so each one gets a routine of its own that fits the
    // builtin table.
    RValue_InitReal(result, F(Real(argc, args, 0)));
}

double Sign(double x) { return x > 0 ? 1.0 : (x == 0 ? 0.0 : -1.0); }
// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double Round(double x) {
    if (std::isnan(x) || std::isinf(x)) return x;
    const double r = std::nearbyint(x);  // ties to even in the default rounding mode
    // The limits are -2^63 and 2^63. Casting a value outside them to int64_t is undefined, so such
    // values give 0.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0) return 0.0;
    // The trip through an integer also drops the sign of zero: -0.3 rounds to -0.0 and comes out
    // as 0.
    return static_cast<double>(static_cast<int64_t>(r));
}
// The sign stays with the fraction: -2.75 gives -0.75.
double Frac(double x) { return x - std::trunc(x); }
double Sqr(double x) { return x * x; }
double Log2(double x) { return std::log(x) / std::log(2.0); }
double Abs(double x) { return std::fabs(x); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }

// The first of the `count` values at(0) .. at(count - 1) that no later one
// beats, copied into `result` (0 when there are none).
template <typename At>
void MinMaxOf(RValue* result, int count, At at, bool wantMax) {
    if (count <= 0) {
        RValue_InitReal(result, 0);
        return;
    }
    const RValue* best = at(0);
    // Reals serve only for the comparison. Wide integers that round to the same double tie, and
    // the earlier one stays. A NaN in first place also stays, since no comparison with it holds.
    double bestValue = RValue_ToReal(best);
    for (int i = 1; i < count; ++i) {
        const double v = RValue_ToReal(at(i));
        if (wantMax ? v > bestValue : v < bestValue) {
            best = at(i);
            bestValue = v;
        }
    }
    // Copies the winning value itself rather than bestValue, so an int64 winner remains an int64.
    RValue_Copy(result, best);
}

void MinMax(RValue* result, int count, RValue** values, bool wantMax) {
    MinMaxOf(result, count, [values](int i) { return values[i]; }, wantMax);
}

// The arguments are read in place: a list of their addresses would be a
// heap block for every call.
void MinMaxBuiltin(RValue* result, int argc, RValue* args, bool wantMax) {
    MinMaxOf(result, argc, [args](int i) { return &args[i]; }, wantMax);
}

}  // namespace

double Fast_Abs(double x) { return Abs(x); }
double Fast_Sign(double x) { return Sign(x); }
void Fast_Min(RValue* result, int count, RValue** values) { MinMax(result, count, values, false); }
void Fast_Max(RValue* result, int count, RValue** values) { MinMax(result, count, values, true); }

BUILTIN(F_Sqrt) {
    // Set first so that both error returns leave a valid 0 in the result.
    RValue_InitReal(result, 0);
    const double x = Real(argc, args, 0);
    if (std::isnan(x)) {
        ReportError("Cannot apply sqrt to NaN");
        return;
    }
    if (x < 0) {
        ReportError("Cannot apply sqrt to negative number.");
        return;
    }
    result->real = std::sqrt(x);
}

BUILTIN(F_Power) { RValue_InitReal(result, std::pow(Real(argc, args, 0), Real(argc, args, 1))); }
// The base comes first: logn(2, 8) is ln 8 / ln 2, about 3.
BUILTIN(F_Logn) { RValue_InitReal(result, std::log(Real(argc, args, 1)) / std::log(Real(argc, args, 0))); }
BUILTIN(F_Min) { MinMaxBuiltin(result, argc, args, false); }
BUILTIN(F_Max) { MinMaxBuiltin(result, argc, args, true); }

BUILTIN(F_Mean) {
    RValue_InitReal(result, 0);
    // Keeps the division below away from a zero count; mean() gives 0.
    if (argc <= 0) return;
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += Arg_GetReal(args, i);
    result->real = sum / argc;
}

BUILTIN(F_Median) {
    RValue_InitReal(result, 0);
    if (argc <= 0) return;
    std::vector<double> values(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) values[static_cast<size_t>(i)] = Arg_GetReal(args, i);
    // NaN sorts last, so the order stays strict.
    std::sort(values.begin(), values.end(),
              [](double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); });
    // With an even count this takes the upper of the two middle values, not their average:
    // median(1, 2, 3, 4) reads index 2 and gives 3. NaNs at the end count towards the length.
    result->real = values[static_cast<size_t>(argc / 2)];
}

BUILTIN(F_Clamp) {
    const double v = Real(argc, args, 0);
    const double lo = Real(argc, args, 1);
    const double hi = Real(argc, args, 2);
    // The lower bound is applied first and the upper one last, so the upper wins when they cross:
    // clamp(5, 10, 3) goes to 10, then to 3. A NaN value passes through, since both comparisons
    // fail.
    const double m = lo > v ? lo : v;
    RValue_InitReal(result, hi < m ? hi : m);
}

BUILTIN(F_Lerp) {
    const double a = Real(argc, args, 0);
    const double b = Real(argc, args, 1);
    const double t = Real(argc, args, 2);
    // The amount is not limited to 0..1: lerp(10, 20, 1.5) gives 25.
    RValue_InitReal(result, t * (b - a) + a);
}

BUILTIN(F_MathGetEpsilon) {
    RValue_InitReal(result, Value_State().epsilon);
}

BUILTIN(F_MathSetEpsilon) {
    RValue_InitUndefined(result);
    const double e = Real(argc, args, 0);
    // Written as a negated range test so that NaN is refused too; a refused value leaves the old
    // epsilon in place.
    if (!(e >= 0.0 && e < 1.0)) return;
    // Zero is replaced, so this builtin cannot switch the tolerance off, and math_get_epsilon then
    // reports 1e-11. The arcsine and arccosine range check reads the same setting.
    Value_State().epsilon = e == 0.0 ? 1e-11 : e;
}

void MathArith_RegisterBuiltins() {
    // The last number is the argument count; -1 marks the builtins that loop over however many
    // arguments they get.
    static const BuiltinEntry kEntries[] = {
        {"abs", Unary<Abs>, 1},
        {"sign", Unary<Sign>, 1},
        {"round", Unary<Round>, 1},
        {"floor", Unary<Floor>, 1},
        {"ceil", Unary<Ceil>, 1},
        {"frac", Unary<Frac>, 1},
        {"sqrt", F_Sqrt, 1},
        {"sqr", Unary<Sqr>, 1},
        {"power", F_Power, 2},
        {"exp", Unary<Exp>, 1},
        {"ln", Unary<Ln>, 1},
        {"log10", Unary<Log10>, 1},
        {"log2", Unary<Log2>, 1},
        {"logn", F_Logn, 2},
        {"min", F_Min, -1},
        {"max", F_Max, -1},
        {"mean", F_Mean, -1},
        {"median", F_Median, -1},
        {"clamp", F_Clamp, 3},
        {"lerp", F_Lerp, 3},
        {"math_get_epsilon", F_MathGetEpsilon, 0},
        {"math_set_epsilon", F_MathSetEpsilon, 1},
    };
    RegisterBuiltins(kEntries);
}
