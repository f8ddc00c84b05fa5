// Builtin-variable get and set through the table by index, and the instance
// getter path of Variable_GetOnObject.
#include <benchmark/benchmark.h>

#include "engine/code/builtin_variables.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

struct TableSetUp {
    TableSetUp() {
        BuiltinVariable_RegisterAll();
        instance = new CInstance(1, 2, 100001, 0, false);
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

TableSetUp& Table() {
    static TableSetUp table;
    return table;
}

void BM_BuiltinGetX(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.x, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_BuiltinGetX);

void BM_BuiltinGetAlarmIndexed(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    int32_t i = 0;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.alarm, i++ & 15, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_BuiltinGetAlarmIndexed);

void BM_BuiltinGetGameWideAmongInstance(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.deltaTime, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_BuiltinGetGameWideAmongInstance);

// Game-wide variables the input layer answers (here without one, as the
// record and the zero mouse do).
void BM_BuiltinGetMouseX(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.mouseX, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_BuiltinGetMouseX);

void BM_BuiltinGetKeyboardKey(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        BuiltinVariable_Get(t.instance, t.keyboardKey, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_BuiltinGetKeyboardKey);

void BM_BuiltinSetX(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue value;
    RValue_InitReal(&value, 0);
    for (auto _ : state) {
        value.real += 1.0;
        benchmark::DoNotOptimize(BuiltinVariable_Set(t.instance, t.x, ARRAY_INDEX_NONE, &value));
    }
}
BENCHMARK(BM_BuiltinSetX);

void BM_BuiltinSetVisible(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue value;
    RValue_InitReal(&value, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuiltinVariable_Set(t.instance, t.visible, ARRAY_INDEX_NONE, &value));
    }
}
BENCHMARK(BM_BuiltinSetVisible);

void BM_VariableGetOnObjectInstanceBuiltin(benchmark::State& state) {
    TableSetUp& t = Table();
    RValue out;
    for (auto _ : state) {
        Variable_GetOnObject(t.instance, t.x, ARRAY_INDEX_NONE, &out);
        benchmark::DoNotOptimize(out.real);
    }
}
BENCHMARK(BM_VariableGetOnObjectInstanceBuiltin);

}  // namespace
