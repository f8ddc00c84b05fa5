// Collector benchmarks: struct creation, a full collection of a million
// small structs, and the longest pause of an incremental step against its
// budget.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"

#include <algorithm>

#include "engine/core/timing.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"

namespace {

ZMObjectBase* NewStruct() { return ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false); }

void Setup() {
    GC_FreeAll();
    Variable_InitTables(0, 64, 0);
    GC_SetThreadedRelease(false);
}

// A rooted array of `count` small structs (one number member each).
RefArray* BuildHeap(int count) {
    ZMObjectBase* global = GC_CreateRoots(0);
    RValue list;
    list.arr = Array_Create();
    list.flags = 0;
    list.kind = VALUE_ARRAY;
    global->AddRValue("list", &list, 0);
    RValue_Free(&list);
    RefArray* array = ZMObjectBase_FindVarByName(global, "list")->arr;
    Array_Resize(array, count);
    GCContextScope scope(array->m_wrapper);
    for (int i = 0; i < count; ++i) {
        ZMObjectBase* obj = NewStruct();
        obj->AddReal("x", i, 0);
        RValue v;
        v.obj = obj;
        v.flags = 0;
        v.kind = VALUE_OBJECT;
        RValue_Assign(&array->m_elements[i], &v);
    }
    return array;
}

void BM_StructCreate(benchmark::State& state) {
    Setup();
    int made = 0;
    for (auto _ : state) {
        ZMObjectBase* obj = NewStruct();
        obj->AddReal("x", 1.0, 0);
        benchmark::DoNotOptimize(obj);
        if (++made == 100000) {
            state.PauseTiming();
            GC_FreeAll();
            made = 0;
            state.ResumeTiming();
        }
    }
    GC_FreeAll();
}
BENCHMARK(BM_StructCreate);

void BM_FullCollectionMillionStructs(benchmark::State& state) {
    const bool garbage = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Setup();
        RefArray* array = BuildHeap(int32_t(Bench_Size(1000000, 10000)));
        if (garbage) Array_Resize(array, 0);  // every struct unreachable
        state.ResumeTiming();
        GC_Update(4);
        state.PauseTiming();
        GC_FreeAll();
        state.ResumeTiming();
    }
    state.SetLabel(garbage ? "all garbage" : "all reachable");
}
BENCHMARK(BM_FullCollectionMillionStructs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(Bench_Size(3, 1));

void BM_IncrementalStepPause(benchmark::State& state) {
    Timing_Init();
    int64_t longest = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Setup();
        BuildHeap(200000);
        GC_SetTargetFrameTime(100);
        state.ResumeTiming();
        GC_SetScheduledGeneration(0);
        do {
            const int64_t start = Timing_GetTimeUs();
            GC_Update(-1);
            longest = std::max(longest, Timing_GetTimeUs() - start);
            ++steps;
        } while (GC_CycleInProgress());
        state.PauseTiming();
        GC_FreeAll();
        state.ResumeTiming();
    }
    state.counters["longest_step_us"] = static_cast<double>(longest);
    state.counters["budget_us"] = 100;
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_IncrementalStepPause)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
