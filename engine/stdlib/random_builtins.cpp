// Random builtins over the engine's generator: random, random_range,
// irandom, irandom_range, choose, and reading, setting and renewing the seed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/stdlib/math_builtins.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "platform/time/clock.h"

namespace {

constexpr const char* kReadOnly = "The random number seed is set to be read-only";

// The integer draw of irandom: |n| + 1 values from 0 toward n.
int64_t IRandom(int64_t n) {
    // n + 1 and n - 1 saturate instead of wrapping at the ends of the range.
    if (n >= 0) return Random_BelowInt64(n == INT64_MAX ? n : n + 1);
    return Random_BelowInt64(n == INT64_MIN ? n : n - 1);
}

int64_t IRandomRange(int64_t a, int64_t b) {
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    // |b - a| + 1 in unsigned arithmetic, cut to the int64 range.
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    const int64_t count = span >= static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(span + 1);
    return static_cast<int64_t>(static_cast<uint64_t>(Random_BelowInt64(count)) + static_cast<uint64_t>(lo));
}

// An integer argument: a real read inline, as Arg_GetInt64 reads it; any
// other kind through Arg_GetInt64.
int64_t Int64Argument(RValue* args, int position) {
    const RValue& v = args[position];
    return v.kind == VALUE_REAL ? Double_TruncToInt64(v.real) : Arg_GetInt64(args, position);
}

}  // namespace

double Fast_Random(double x) { return Random_Real(1.0) * x; }

double Fast_RandomRange(double a, double b) {
    const double r = Random_Real(1.0);
    if (a == b) return a;
    return r * std::fabs(b - a) + (a < b ? a : b);
}

double Fast_IRandom(double n) {
    const double range = n >= 0 ? n + 1.0 : n - 1.0;
    return static_cast<double>(Random_BelowInt64(Double_TruncToInt64(range)));
}

double Fast_IRandomRange(double a, double b) {
    return static_cast<double>(IRandomRange(static_cast<int64_t>(a), static_cast<int64_t>(b)));
}

void Fast_Choose(RValue* result, int count, RValue** values) {
    if (count <= 0) {
        RValue_InitReal(result, 0);
        return;
    }
    RValue_Copy(result, values[Random_Below(count)]);
}

BUILTIN(F_Random) {
    RValue_InitReal(result, Fast_Random(argc > 0 ? Arg_GetReal(args, 0) : 0.0));
}

BUILTIN(F_RandomRange) {
    const double a = argc > 0 ? Arg_GetReal(args, 0) : 0.0;
    const double b = argc > 1 ? Arg_GetReal(args, 1) : 0.0;
    RValue_InitReal(result, Fast_RandomRange(a, b));
}

BUILTIN(F_IRandom) {
    RValue_InitReal(result, static_cast<double>(IRandom(argc > 0 ? Arg_GetInt64(args, 0) : 0)));
}

BUILTIN(F_IRandomRange) {
    const int64_t a = argc > 0 ? Int64Argument(args, 0) : 0;
    const int64_t b = argc > 1 ? Int64Argument(args, 1) : 0;
    RValue_InitReal(result, static_cast<double>(IRandomRange(a, b)));
}

BUILTIN(F_Choose) {
    if (argc <= 0) {
        RValue_InitReal(result, 0);
        return;
    }
    RValue_Copy(result, &args[Random_Below(argc)]);
}

BUILTIN(F_RandomSetSeed) {
    RValue_InitReal(result, 0);
    if (Random_IsReadOnly()) {
        ReportError("%s", kReadOnly);
        return;
    }
    Random_SetSeed(argc > 0 ? Arg_GetUint32(args, 0) : 0);
}

BUILTIN(F_RandomGetSeed) {
    RValue_InitReal(result, static_cast<double>(Random_GetSeed()));
}

BUILTIN(F_Randomise) {
    RValue_InitReal(result, 0);
    if (Random_IsReadOnly()) {
        ReportError("%s", kReadOnly);
        return;
    }
    // The engine timer's microseconds plus the clock reading at its start:
    // the clock's own reading now.
    const int64_t t = Clock_NowUs();
    result->real = static_cast<double>(Random_SetSeed(Random_SeedFromTime(t)));
}

void Random_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"random", F_Random, 1},
        {"random_range", F_RandomRange, 2},
        {"irandom", F_IRandom, 1},
        {"irandom_range", F_IRandomRange, 2},
        {"choose", F_Choose, -1},
        {"random_set_seed", F_RandomSetSeed, 1},
        {"random_get_seed", F_RandomGetSeed, 0},
        {"randomise", F_Randomise, 0},
        {"randomize", F_Randomise, 0},
    };
    RegisterBuiltins(kEntries);
}

void MathBuiltins_Register() {
    MathArith_RegisterBuiltins();
    MathTrig_RegisterBuiltins();
    MathTypes_RegisterBuiltins();
    Random_RegisterBuiltins();
}
