// Builtin-variable get and set through the table by index, and the instance
// getter path of Variable_GetOnObject. Every row checks first, untimed, that
// the variable reads back what was set (or the value it has without input);
// its timed loop is a function of its own, built as it is without the check
// (rows of a nanosecond or two move with how their loop is laid out).
#include <benchmark/benchmark.h>

#include "engine/value/convert.h"

#include "engine/code/builtin_variables.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

// What the rows share: one instance and the ids of the variables they use. The ids are looked up
// by name once, so the timed loops work by index alone.
struct TableSetUp {
    TableSetUp() {
        // Registration has to come before the Find calls below, which look the names up in the
        // table it fills.
        BuiltinVariable_RegisterAll();
        instance = new CInstance(1, 2, 100001, 0, false);
        // Only this struct's plain pointer holds the instance, so it is made a root to keep the
        // collector from freeing it.
        GC_AddRoot(instance);
        x = BuiltinVariable_Find("x");
        alarm = BuiltinVariable_Find("alarm");
        visible = BuiltinVariable_Find("visible");
        deltaTime = BuiltinVariable_Find("delta_time");
        mouseX = BuiltinVariable_Find("mouse_x");
        keyboardKey = BuiltinVariable_Find("keyboard_key");
    }
    CInstance* instance;
    int32_t x, alarm, visible, deltaTime, mouseX, keyboardKey;
};

// Built on the first call and kept until the program ends. All rows use the same instance, so a
// value one row sets is still there for the next.
TableSetUp& Table() {
    static TableSetUp table;
    return table;
}

// Whether variable `id` (element `index`) of the instance reads as `want`,
// after it is set to it when `set`.
bool ReadsAs(int32_t id, int32_t index, double want, bool set, bool onObject = false) {
    TableSetUp& t = Table();
    if (set) {
        RValue value;
        RValue_InitReal(&value, want);
        // A refused set fails the check at once, before an old value that happens to match could
        // pass it.
        if (!BuiltinVariable_Set(t.instance, id, index, &value)) return false;
    }
    RValue out;
    RValue_InitUndefined(&out);
    // onObject changes the read only; the set above goes through the table either way.
    if (onObject) Variable_GetOnObject(t.instance, id, index, &out);
    else BuiltinVariable_Get(t.instance, id, index, &out);
    return RValue_ToReal(&out) == want;
}

// The time has no fixed value to compare with, so any number from 0 up passes. A NaN fails, as its
// comparison is false.
bool DeltaTimeIsATime() {
    RValue out;
    RValue_InitUndefined(&out);
    BuiltinVariable_Get(Table().instance, Table().deltaTime, ARRAY_INDEX_NONE, &out);
    return RValue_ToReal(&out) >= 0;
}

// Runs the timed loop when the check holds, else skips the row.
void CheckedRun(benchmark::State& state, bool right, const char* what, void (*timed)(benchmark::State&)) {
    // The check was an argument, so it has finished before the timed function is entered. The
    // benchmark library may call a row several times with growing iteration counts, and the check
    // then runs each time.
    if (right) timed(state);
    else state.SkipWithError(what);
}

// Kept out of line so that the loop is not merged into code that holds the check. The table
// reference is taken before the loop, which leaves the static's initialization test out of the
// timing.
[[gnu::noinline]] void TimeBuiltinGetX(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.x, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
void BM_BuiltinGetX(benchmark::State& state) {
    CheckedRun(state, ReadsAs(Table().x, ARRAY_INDEX_NONE, 7, true), "x does not read back as set", TimeBuiltinGetX);
}
BENCHMARK(BM_BuiltinGetX);

[[gnu::noinline]] void TimeBuiltinGetAlarmIndexed(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    int32_t i = 0;
    for (auto _ : state) {
        // The mask walks elements 0 to 15 in turn: when i reaches 16, 16 & 15 is 0 again.
        BuiltinVariable_Get(t.instance, t.alarm, i++ & 15, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
void BM_BuiltinGetAlarmIndexed(benchmark::State& state) {
    // Two different values in a row show that the second set replaces the first. Element 3 is left
    // at -1 for the timed loop.
    CheckedRun(state, ReadsAs(Table().alarm, 3, 12, true) && ReadsAs(Table().alarm, 3, -1, true), "alarm[3] does not read back as set", TimeBuiltinGetAlarmIndexed);
}
BENCHMARK(BM_BuiltinGetAlarmIndexed);

// Passes the instance although the variable is game-wide, so it takes the same call as the x row
// and the two can be compared.
[[gnu::noinline]] void TimeBuiltinGetGameWideAmongInstance(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.deltaTime, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
void BM_BuiltinGetGameWideAmongInstance(benchmark::State& state) {
    CheckedRun(state, DeltaTimeIsATime(), "delta_time is not a time", TimeBuiltinGetGameWideAmongInstance);
}
BENCHMARK(BM_BuiltinGetGameWideAmongInstance);

// Game-wide variables the input layer answers (here without one, as the
// record and the zero mouse do).
[[gnu::noinline]] void TimeBuiltinGetMouseX(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.mouseX, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
void BM_BuiltinGetMouseX(benchmark::State& state) {
    // Nothing is set here: the false makes ReadsAs only read, and 0 is the value expected without
    // input.
    CheckedRun(state, ReadsAs(Table().mouseX, ARRAY_INDEX_NONE, 0, false), "mouse_x without a mouse is not 0", TimeBuiltinGetMouseX);
}
BENCHMARK(BM_BuiltinGetMouseX);

[[gnu::noinline]] void TimeBuiltinGetKeyboardKey(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.keyboardKey, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
void BM_BuiltinGetKeyboardKey(benchmark::State& state) {
    CheckedRun(state, ReadsAs(Table().keyboardKey, ARRAY_INDEX_NONE, 0, false), "keyboard_key without a key is not 0", TimeBuiltinGetKeyboardKey);
}
BENCHMARK(BM_BuiltinGetKeyboardKey);

[[gnu::noinline]] void TimeBuiltinSetX(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue value;
    RValue_InitReal(&value, 0);
    for (auto _ : state) {
        // Only the payload changes; the kind stays real from RValue_InitReal. Each step sets a new
        // number (1, 2, 3 and so on), so x never already holds the value being set.
        value.real += 1.0;
        benchmark::DoNotOptimize(BuiltinVariable_Set(t.instance, t.x, ARRAY_INDEX_NONE, &value));
    }
}
void BM_BuiltinSetX(benchmark::State& state) {
    CheckedRun(state, ReadsAs(Table().x, ARRAY_INDEX_NONE, 5, true), "x does not read back as set", TimeBuiltinSetX);
}
BENCHMARK(BM_BuiltinSetX);

[[gnu::noinline]] void TimeBuiltinSetVisible(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue value;
    RValue_InitReal(&value, 1);
    for (auto _ : state) {
        // Unlike the x row, this sets the same 1 every time, and the check has already left
        // visible at 1, so the row times a set that changes nothing.
        benchmark::DoNotOptimize(BuiltinVariable_Set(t.instance, t.visible, ARRAY_INDEX_NONE, &value));
    }
}
void BM_BuiltinSetVisible(benchmark::State& state) {
    // 0 and then 1, so at least one of the sets has to change the variable whatever it held
    // before. The order matters for the loop, which starts from 1.
    CheckedRun(state, ReadsAs(Table().visible, ARRAY_INDEX_NONE, 0, true) && ReadsAs(Table().visible, ARRAY_INDEX_NONE, 1, true), "visible does not read back as set", TimeBuiltinSetVisible);
}
BENCHMARK(BM_BuiltinSetVisible);

// Reads the same x as TimeBuiltinGetX but enters through Variable_GetOnObject, so the difference
// between the two rows is the cost of that path.
[[gnu::noinline]] void TimeVariableGetOnObjectInstanceBuiltin(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        Variable_GetOnObject(t.instance, t.x, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
void BM_VariableGetOnObjectInstanceBuiltin(benchmark::State& state) {
    // The last true sends the check's read through Variable_GetOnObject too, so the path checked
    // is the path timed.
    CheckedRun(state, ReadsAs(Table().x, ARRAY_INDEX_NONE, 9, true, true), "x does not read back as set", TimeVariableGetOnObjectInstanceBuiltin);
}
BENCHMARK(BM_VariableGetOnObjectInstanceBuiltin);

}  // namespace
