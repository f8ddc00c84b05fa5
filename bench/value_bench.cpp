// Value helpers as compiled code calls them: copy, assign and release of the
// counted kinds, constant texts, string concatenation, arithmetic and
// comparison. Every row checks the operation's result once, untimed, before
// its timed loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/code/script_value.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/operators.h"
#include "engine/value/value.h"

namespace {

// Repeats small value operations and hands their outcome to DoNotOptimize, so the compiler cannot
// drop the work. Number makes a real, which the rows may let go without a release, while Text
// makes a string value that a row has to release on every way out, a failed check included. TextIs
// and RealIs judge a result, and Check turns that judgement into a skipped row. Where an operation
// changes its operand in place, the row either carries the value on from pass to pass or makes it
// anew, which decides what is being timed.
RValue Number(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}

// The value is made undefined first, so that RValue_SetString does not start from uninitialised
// memory; the same call also replaces the text of a value that already holds one. The caller owns
// the result and releases it with RValue_Free.
RValue Text(const char* text) {
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, text);
    return v;
}

// Fails the row unless `right`.
bool Check(benchmark::State& state, bool right, const char* what) {
    // SkipWithError does not leave the calling function, so each caller has to release its values
    // and keep out of its loop by itself.
    if (!right) state.SkipWithError(what);
    return right;
}

// A null text answers false before the comparison, which would otherwise read through the null
// pointer. The comparison is by content, not by address.
bool TextIs(const RValue& v, const std::string& want) {
    const char* text = RValue_GetStringOrNull(&v);
    return text && want == text;
}

// The mask strips whatever else the kind field carries. The kind is tested before the number, so
// an int32 holding 2 is not RealIs 2; rows whose result may be of another number kind compare
// through RValue_ToReal instead.
bool RealIs(const RValue& v, double want) { return (v.kind & KIND_MASK) == VALUE_REAL && v.real == want; }

// --- Copy, assign, release ------------------------------------------------------

void BM_ValueCopyRelease_Number(benchmark::State& state) {
    RValue source = Number(1.5);
    {
        RValue copy;
        // RValue_Copy fills a target that was given no value, while the slots passed to
        // RValue_CopyAssign further down are initialised first, because assigning replaces what
        // the slot holds.
        RValue_Copy(&copy, &source);
        if (!Check(state, RealIs(copy, 1.5), "the copy is not the number")) return;
    }
    for (auto _ : state) {
        RValue copy;
        RValue_Copy(&copy, &source);
        benchmark::DoNotOptimize(copy);
        RValue_FreeIfNeeded(&copy);
    }
}
BENCHMARK(BM_ValueCopyRelease_Number);

void BM_ValueCopyRelease_String(benchmark::State& state) {
    RValue source = Text("hello, world");
    {
        RValue copy;
        RValue_Copy(&copy, &source);
        // The answer is kept in a variable so that the copy can be released on both outcomes, and
        // is not read after its release.
        const bool right = TextIs(copy, "hello, world");
        RValue_FreeIfNeeded(&copy);
        if (!Check(state, right, "the copy is not the text")) {
            RValue_Free(&source);
            return;
        }
    }
    for (auto _ : state) {
        RValue copy;
        RValue_Copy(&copy, &source);
        benchmark::DoNotOptimize(copy);
        RValue_FreeIfNeeded(&copy);
    }
    RValue_Free(&source);
}
BENCHMARK(BM_ValueCopyRelease_String);

void BM_ValueCopyAssign_String(benchmark::State& state) {
    RValue a = Text("first");
    RValue b = Text("second");
    RValue slot;
    RValue_InitUndefined(&slot);
    // The slot is assigned twice before the loop: once over undefined and once over another text,
    // so the check covers the replacing case that the loop times.
    RValue_CopyAssign(&slot, &a);
    const bool right = TextIs(slot, "first");
    RValue_CopyAssign(&slot, &b);
    if (!Check(state, right && TextIs(slot, "second"), "the slot does not hold the text assigned")) {
        RValue_FreeIfNeeded(&slot);
        RValue_Free(&a);
        RValue_Free(&b);
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        // The slot holds b after the check and flip starts false, so the first pass assigns b over
        // b. From then on the passes go a, b, a, and each one replaces a different text.
        RValue_CopyAssign(&slot, flip ? &a : &b);
        flip = !flip;
        benchmark::DoNotOptimize(slot);
    }
    RValue_FreeIfNeeded(&slot);
    RValue_Free(&a);
    RValue_Free(&b);
}
BENCHMARK(BM_ValueCopyAssign_String);

void BM_ValueCopyAssign_Array(benchmark::State& state) {
    RValue array;
    // The array value is put together by hand from pointer, flags and kind. All three must be set
    // before the value is copied or released, since those calls go by the kind.
    array.arr = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    RValue slot = Number(0);
    bool flip = false;
    RValue zero = Number(0);
    RValue_CopyAssign(&slot, &array);
    // The pointers are compared, so the slot must refer to this very array and not to a duplicate.
    // The answer has to be taken here, because the next assignment overwrites the slot.
    const bool holdsArray = (slot.kind & KIND_MASK) == VALUE_ARRAY && slot.arr == array.arr;
    RValue_CopyAssign(&slot, &zero);
    if (!Check(state, holdsArray && RealIs(slot, 0), "the slot does not hold the value assigned")) {
        RValue_FreeIfNeeded(&slot);
        RValue_Free(&array);
        GC_FreeAll();
        return;
    }
    for (auto _ : state) {
        // Passes alternate between storing the array over the number and the number over the
        // array, so the figure is the mean of taking and dropping a reference. The first pass only
        // stores zero over zero.
        RValue_CopyAssign(&slot, flip ? &array : &zero);
        flip = !flip;
        benchmark::DoNotOptimize(slot);
    }
    RValue_FreeIfNeeded(&slot);
    RValue_Free(&array);
    // This comes last, after the slot and the array value have both been released, so that neither
    // value is used once it has run.
    GC_FreeAll();
}
BENCHMARK(BM_ValueCopyAssign_Array);

void BM_ValueSetString(benchmark::State& state) {
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, "a short text");
    if (!Check(state, TextIs(v, "a short text"), "the value does not hold the text")) {
        RValue_FreeIfNeeded(&v);
        return;
    }
    for (auto _ : state) {
        // The value is not released between passes, so each timed call meets a value that already
        // holds a text, not an undefined one.
        RValue_SetString(&v, "a short text");
        benchmark::DoNotOptimize(v);
    }
    RValue_FreeIfNeeded(&v);
}
BENCHMARK(BM_ValueSetString);

// --- Strings ----------------------------------------------------------------------

// "prefix" + suffix of the given length, the same text each time (a short
// one takes the record made the time before).
void BM_StringConcat(benchmark::State& state) {
    // With the seven characters of the prefix, the sums are 11, 71 and 1031 characters long for
    // the three lengths of the row.
    std::string suffixText(static_cast<size_t>(state.range(0)), 'x');
    RValue prefix = Text("player_");
    RValue suffix = Text(suffixText.c_str());
    {
        RValue r = RValue_Add(&prefix, &suffix);
        const bool right = TextIs(r, "player_" + suffixText);
        RValue_FreeIfNeeded(&r);
        if (!Check(state, right, "the sum is not the two texts joined")) {
            RValue_Free(&prefix);
            RValue_Free(&suffix);
            return;
        }
    }
    for (auto _ : state) {
        // The sum is a new value and both operands stay as they were, so they serve every pass and
        // only the sum is released inside the loop.
        RValue r = RValue_Add(&prefix, &suffix);
        benchmark::DoNotOptimize(r);
        RValue_FreeIfNeeded(&r);
    }
    RValue_Free(&prefix);
    RValue_Free(&suffix);
}
BENCHMARK(BM_StringConcat)->Arg(4)->Arg(64)->Arg(1024);

// "player_" + one of 4,096 suffixes in turn: short texts, each new to the
// shared records (more texts than they keep).
void BM_StringConcat_Distinct(benchmark::State& state) {
    RValue prefix = Text("player_");
    std::vector<RValue> suffixes;
    // The products differ for each i and stay well inside int: the largest is 4095 * 7919 =
    // 32428305. The texts are made here so that the loop does not time the number formatting.
    for (int i = 0; i < 4096; ++i) suffixes.push_back(Text(std::to_string(i * 7919).c_str()));
    bool right = true;
    // Only the first and last suffix are checked, giving "player_0" and "player_32428305".
    for (size_t k : {size_t{0}, size_t{4095}}) {
        RValue r = RValue_Add(&prefix, &suffixes[k]);
        right = right && TextIs(r, "player_" + std::to_string(k * 7919));
        RValue_FreeIfNeeded(&r);
    }
    if (!Check(state, right, "the sum is not the two texts joined")) {
        RValue_Free(&prefix);
        for (RValue& suffix : suffixes) RValue_Free(&suffix);
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index only because the count is a power of two: 4095 is followed by
        // 0. It must change together with the number of suffixes.
        RValue r = RValue_Add(&prefix, &suffixes[i++ & 4095]);
        benchmark::DoNotOptimize(r);
        RValue_FreeIfNeeded(&r);
    }
    RValue_Free(&prefix);
    for (RValue& suffix : suffixes) RValue_Free(&suffix);
}
BENCHMARK(BM_StringConcat_Distinct);

// A string value of a constant text, as compiled code makes one for a
// literal, and released.
void BM_ValueFromConstantText(benchmark::State& state) {
    // The temporary CValue lives until the end of the whole condition, so the pointer from raw()
    // is still good while TextIs reads it. Keeping that pointer for a later statement would leave
    // it dangling.
    if (!Check(state, TextIs(*CValue("a short text").raw(), "a short text"), "the value does not hold the text")) return;
    for (auto _ : state) {
        // The object ends with each pass, so its destructor is part of the time.
        CValue text("a short text");
        benchmark::DoNotOptimize(text.raw());
    }
}
BENCHMARK(BM_ValueFromConstantText);

// Building a text by repeated += (a growing left side).
void BM_StringAppendLoop(benchmark::State& state) {
    RValue piece = Text("ab");
    {
        RValue text = Text("");
        for (int i = 0; i < 64; ++i) RValue_AddAssign(&text, &piece);
        std::string want;
        for (int i = 0; i < 64; ++i) want += "ab";
        // The expected text is built separately and is 64 * 2 = 128 characters long, so a lost or
        // doubled piece shows.
        const bool right = TextIs(text, want);
        RValue_Free(&text);
        if (!Check(state, right, "the text built is not 64 pieces")) {
            RValue_Free(&piece);
            return;
        }
    }
    for (auto _ : state) {
        // Every pass starts again from an empty text. If the value were carried over, the left
        // side would grow with the number of passes and the time per pass would depend on it. One
        // pass is 64 appends plus the making and release of the text.
        RValue text = Text("");
        for (int i = 0; i < 64; ++i) RValue_AddAssign(&text, &piece);
        benchmark::DoNotOptimize(text);
        RValue_Free(&text);
    }
    RValue_Free(&piece);
}
BENCHMARK(BM_StringAppendLoop);

void BM_StringToReal(benchmark::State& state) {
    RValue text = Text("1234.5678");
    // The comparison is exact: the text must convert to the same double as the literal. The loop
    // hangs on the check, so both outcomes fall through to the one release below.
    if (Check(state, RValue_ToReal(&text) == 1234.5678, "the text's number is another"))
        for (auto _ : state) benchmark::DoNotOptimize(RValue_ToReal(&text));
    RValue_Free(&text);
}
BENCHMARK(BM_StringToReal);

void BM_StringToInt32(benchmark::State& state) {
    RValue text = Text("-123456");
    // The negative number makes the check cover the sign as well as the digits.
    if (Check(state, RValue_ToInt32(&text) == -123456, "the text's number is another"))
        for (auto _ : state) benchmark::DoNotOptimize(RValue_ToInt32(&text));
    RValue_Free(&text);
}
BENCHMARK(BM_StringToInt32);

// --- Arithmetic ---------------------------------------------------------------------

void BM_AddAssign_Real(benchmark::State& state) {
    RValue acc = Number(0);
    RValue step = Number(0.5);
    RValue_AddAssign(&acc, &step);
    RValue_AddAssign(&acc, &step);
    // 0.5 and its sums here are exact in binary, so comparing with == is sound.
    if (!Check(state, RealIs(acc, 1.0), "0 + 0.5 + 0.5 is not 1")) return;
    for (auto _ : state) {
        // The accumulator is carried on from pass to pass, so its value grows by 0.5 each time
        // while the step stays the same.
        RValue_AddAssign(&acc, &step);
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_AddAssign_Real);

void BM_AddAssign_Int32(benchmark::State& state) {
    RValue acc;
    RValue_InitInt32(&acc, 0);
    RValue step;
    RValue_InitInt32(&step, 3);
    RValue_AddAssign(&acc, &step);
    RValue_AddAssign(&acc, &step);
    // RValue_ToReal reads the sum as a number, so this check holds the value to 6 but says nothing
    // about the kind the addition left.
    if (!Check(state, RValue_ToReal(&acc) == 6, "0 + 3 + 3 is not 6")) return;
    for (auto _ : state) {
        RValue_AddAssign(&acc, &step);
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_AddAssign_Int32);

void BM_Add_TwoOperand_Real(benchmark::State& state) {
    RValue a = Number(1.25);
    RValue b = Number(2.5);
    if (!Check(state, RealIs(RValue_Add(&a, &b), 3.75), "1.25 + 2.5 is not 3.75")) return;
    for (auto _ : state) {
        RValue r = RValue_Add(&a, &b);
        benchmark::DoNotOptimize(r);
        // RValue_Add can also give a string, as in the concatenation rows, so its result gets the
        // general release even though it is a real here.
        RValue_FreeIfNeeded(&r);
    }
}
BENCHMARK(BM_Add_TwoOperand_Real);

void BM_MulReal_Int32(benchmark::State& state) {
    RValue a;
    RValue_InitInt32(&a, 7);
    const RValue product = RValue_MulReal(&a, 0.5);
    // The product shows that the int32 operand does not force an integer result, which would be 3.
    if (!Check(state, RValue_ToReal(&product) == 3.5, "7 * 0.5 is not 3.5")) return;
    for (auto _ : state) {
        RValue r = RValue_MulReal(&a, 0.5);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MulReal_Int32);

void BM_ModAssign_Int64(benchmark::State& state) {
    RValue divisor;
    RValue_InitInt64(&divisor, 7);
    {
        RValue v;
        RValue_InitInt64(&v, 23);
        RValue_ModAssign(&v, &divisor);
        if (!Check(state, RValue_ToReal(&v) == 2, "23 mod 7 is not 2")) return;
    }
    int64_t seed = 1;
    for (auto _ : state) {
        // The remainder is written over the left value, so the value has to be made anew in each
        // pass. Otherwise it would stay below 7 after the first one and the same small number
        // would be divided again. With seed going 1, 2, 3 the remainders run 1 to 6 and then 0.
        RValue v;
        RValue_InitInt64(&v, seed++);
        RValue_ModAssign(&v, &divisor);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ModAssign_Int64);

void BM_Increment_Real(benchmark::State& state) {
    RValue v = Number(0);
    RValue_Increment(&v);
    RValue_Increment(&v);
    // RealIs also requires that the value is still a real after being incremented, not just that
    // it equals 2.
    if (!Check(state, RealIs(v, 2), "0 incremented twice is not 2")) return;
    for (auto _ : state) {
        RValue_Increment(&v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Increment_Real);

// --- Comparison ---------------------------------------------------------------------

void BM_Less_Real(benchmark::State& state) {
    RValue a = Number(1.0);
    RValue b = Number(2.0);
    // Both orders are asked, so a comparison that gave the same answer to everything would fail.
    if (!Check(state, RValue_Less(&a, &b) && !RValue_Less(&b, &a), "1 < 2 is not so")) return;
    for (auto _ : state) benchmark::DoNotOptimize(RValue_Less(&a, &b));
}
BENCHMARK(BM_Less_Real);

void BM_LessInt_Int32(benchmark::State& state) {
    RValue a;
    RValue_InitInt32(&a, 5);
    // The second half tests the boundary: 5 is not less than 5.
    if (!Check(state, RValue_LessInt(&a, 7) && !RValue_LessInt(&a, 5), "5 < 7 is not so")) return;
    for (auto _ : state) benchmark::DoNotOptimize(RValue_LessInt(&a, 7));
}
BENCHMARK(BM_LessInt_Int32);

void BM_Equal_String(benchmark::State& state) {
    RValue a = Text("spr_player_walk");
    RValue b = Text("spr_player_walk");
    // This text has the same length as the others and the same first eleven characters, so only a
    // comparison of the contents up to the last word can tell them apart.
    RValue other = Text("spr_player_idle");
    const bool right = RValue_Equal(&a, &b) && !RValue_Equal(&a, &other);
    // Its part ends with the check, so it is released here, before either outcome and outside the
    // timed loop.
    RValue_Free(&other);
    if (Check(state, right, "equal texts are not equal"))
        for (auto _ : state) benchmark::DoNotOptimize(RValue_Equal(&a, &b));
    RValue_Free(&a);
    RValue_Free(&b);
}
BENCHMARK(BM_Equal_String);

void BM_Equal_RealAgainstText(benchmark::State& state) {
    RValue a = Number(10);
    RValue b = Text("10");
    // The text is read as a number: "10" equals 10, "abc" does not.
    RValue other = Text("abc");
    const bool right = RValue_Equal(&a, &b) && !RValue_Equal(&a, &other);
    RValue_Free(&other);
    if (Check(state, right, "the number and the text it reads are not equal"))
        for (auto _ : state) benchmark::DoNotOptimize(RValue_Equal(&a, &b));
    // Only the text needs a release; the other operand is a real.
    RValue_Free(&b);
}
BENCHMARK(BM_Equal_RealAgainstText);

// The number kinds compiled code meets besides reals: int32, int64 and bools,
// each against each (nine pairs a round).
std::vector<RValue> MixedNumbers() {
    // The vector is sized first, so the three elements exist and can be initialised in place
    // through their addresses.
    std::vector<RValue> values(3);
    RValue_InitInt32(&values[0], 5);
    RValue_InitInt64(&values[1], 7);
    RValue_InitBool(&values[2], 1);
    return values;
}

void BM_Compare_MixedNumbers(benchmark::State& state) {
    const std::vector<RValue> values = MixedNumbers();
    for (auto _ : state) {
        // The pairs are ordered and include each value against itself, so one pass is nine
        // comparisons and the reported time covers all nine.
        for (const RValue& l : values)
            for (const RValue& r : values) benchmark::DoNotOptimize(RValue_Less(&l, &r));
    }
}
BENCHMARK(BM_Compare_MixedNumbers);

void BM_Compare_Int32AgainstText(benchmark::State& state) {
    RValue a;
    RValue_InitInt32(&a, 10);
    RValue b = Text("10");
    // The text is the left operand here and the number the right, the reverse of the row that
    // compares a real with a text.
    for (auto _ : state) benchmark::DoNotOptimize(RValue_Less(&b, &a));
    RValue_Free(&b);
}
BENCHMARK(BM_Compare_Int32AgainstText);

// --- Conversion of the other kinds ---------------------------------------------------

// The conversions without an inline real case (int64, pointer) and those of
// the other number kinds, over the three kinds a round.
void BM_Convert_MixedNumbers(benchmark::State& state) {
    const std::vector<RValue> values = MixedNumbers();
    for (auto _ : state) {
        // One pass makes five conversions of three values, so the reported time is that of fifteen
        // calls.
        for (const RValue& v : values) {
            benchmark::DoNotOptimize(RValue_ToBool(&v));
            benchmark::DoNotOptimize(RValue_ToInt32(&v));
            benchmark::DoNotOptimize(RValue_ToInt64(&v));
            benchmark::DoNotOptimize(RValue_ToReal(&v));
            benchmark::DoNotOptimize(RValue_ToPointer(&v));
        }
    }
}
BENCHMARK(BM_Convert_MixedNumbers);

void BM_ToInt64_Real(benchmark::State& state) {
    // The number has a fraction, so the conversion to an integer cannot keep it whole.
    RValue v = Number(123456.75);
    for (auto _ : state) benchmark::DoNotOptimize(RValue_ToInt64(&v));
}
BENCHMARK(BM_ToInt64_Real);

}  // namespace
