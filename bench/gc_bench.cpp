// Collector benchmarks: struct creation, a full collection of a million
// small structs, and the longest pause of an incremental step against its
// budget, over a plain heap (also with a few large structs) and over a
// game-shaped one. Every row checks what the collector left: the objects
// that must survive are there, the garbage is gone, and the heap's
// invariants hold; a row whose check fails is skipped with the reason.
//
// With VANTOR_GC_BENCH_LONG_STEP_US set, the step-pause rows print every step
// longer than that many microseconds of thread processor time to standard
// error: what the collector was doing before and after it, and the page
// faults and context switches the thread took in it.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/core/provider.h"
#include "engine/core/timing.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/runner_provider.h"
#include "engine/value/variable_names.h"
#include "platform/system/system_info.h"
#include "platform/time/clock.h"
#include "tests/support/instance_providers.h"

namespace {

ZMObjectBase* NewStruct() { return ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false); }

// The rows run on the engine's allocator set up as the game's start-up sets
// it up (small blocks from its pools). On the C library's defaults the
// sweep's frees of small blocks fill its fast bins, and the first later free
// that leaves 64 KiB free in one piece empties them all at once: one free of
// an array record took 1.2-3.1 ms inside a step.
void Setup() {
    MemoryManager::Init();
    GC_FreeAll();
    Variable_InitTables(0, 64, 0);
    GC_SetThreadedRelease(false);
}

// What a collection left, against `wantLive` objects: the heap's invariants
// and the live count. False (the row skipped with the reason) when wrong.
bool CheckCollected(benchmark::State& state, int32_t wantLive) {
    const std::string broken = GC_CheckInvariants();
    if (!broken.empty()) {
        state.SkipWithError(("heap invariant broken: " + broken).c_str());
        return false;
    }
    if (GC_LiveCount() != wantLive) {
        state.SkipWithError(
            ("live objects " + std::to_string(GC_LiveCount()) + ", want " + std::to_string(wantLive)).c_str());
        return false;
    }
    return true;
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
    {
        ZMObjectBase* obj = NewStruct();
        obj->AddReal("x", 1.0, 0);
        const RValue* x = ZMObjectBase_FindVarByName(obj, "x");
        if (!x || x->real != 1.0 || GC_LiveCount() != 1) {
            state.SkipWithError("the new struct does not hold its member");
            GC_FreeAll();
            return;
        }
        GC_FreeAll();
    }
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
        // What stays: the roots and the list, and the structs unless garbage.
        const int32_t wantLive = GC_LiveCount() - (garbage ? int32_t(Bench_Size(1000000, 10000)) : 0);
        state.ResumeTiming();
        GC_Update(4);
        state.PauseTiming();
        const bool right = CheckCollected(state, wantLive);
        GC_FreeAll();
        state.ResumeTiming();
        if (!right) break;
    }
    state.SetLabel(garbage ? "all garbage" : "all reachable");
}
BENCHMARK(BM_FullCollectionMillionStructs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(Bench_Size(3, 1));

// One timed run of some work: its time on the clock, in the process's and in
// the thread's processor time, and whether the processor's timer interrupt
// came in it (also when the system would not say, or the thread moved).
struct TimedRun {
    int64_t wallUs = 0;
    std::clock_t cpu = 0;
    int64_t threadNs = 0;
    bool ticked = true;
};
template <typename Work>
TimedRun TimeRun(Work&& work) {
    int cpuBefore = -1, cpuAfter = -1;
    int64_t ticksBefore = 0, ticksAfter = 0;
    const bool before = System_LocalTimerInterrupts(&cpuBefore, &ticksBefore);
    TimedRun run;
    const int64_t start = Timing_GetTimeUs();
    const int64_t startThread = Clock_ThreadCpuNs();
    const std::clock_t startCpu = std::clock();
    work();
    run.cpu = std::clock() - startCpu;
    run.threadNs = Clock_ThreadCpuNs() - startThread;
    run.wallUs = Timing_GetTimeUs() - start;
    const bool after = System_LocalTimerInterrupts(&cpuAfter, &ticksAfter);
    run.ticked = !(before && after && cpuBefore == cpuAfter && ticksBefore == ticksAfter);
    return run;
}

// Steps one whole cycle of the scheduled generation, keeping the longest
// step on the clock and in processor time: on a loaded machine a step the
// system preempts looks long on the clock without doing more work. Beside
// the longest, percentiles of the steps' processor times and the
// number of steps past a fifth over the budget: one interrupt or stolen
// slice of a virtual machine makes the longest of a few hundred steps (the
// floor counters give the same figures for plain arithmetic on this core).
//
// The processor times still hold what the kernel charges to the running
// thread without its work: on a virtual machine the timer interrupt (a tick
// every few milliseconds) can hold the thread for tens of microseconds, and
// that time counts as the thread's. The `unticked` counters are the thread's
// processor time over the steps (and floor chunks) the timer interrupt did
// not come in; `ticked_steps` counts the others. They leave out the ticks'
// stalls, but not the host's interruptions that raise no interrupt in the
// guest; a step is left out for a tick in it, never for its own work (a long
// one more often, in proportion to its length).
// What the collector was doing at one moment and the thread's page faults
// and context switches so far, for the long-step report.
struct StepSnapshot {
    const char* phase = "";
    int32_t live = 0;
    int32_t rangeEnd = 0;
    int32_t sweepNext = 0;
    size_t grey = 0;
    size_t deferredArrays = 0;
    rusage usage{};

    static StepSnapshot Take() {
        const GCState& s = GC_State();
        StepSnapshot n;
        n.phase = s.compaction.open ? "compaction"
                  : !s.cycleOpen    ? "between cycles"
                  : s.disposing     ? "dispose pass"
                  : s.sweeping      ? "sweep"
                                    : "marking";
        n.live = s.live;
        n.rangeEnd = s.rangeEnd;
        n.sweepNext = s.sweepNext;
        n.grey = s.grey.size();
        n.deferredArrays = s.deferredArrays.size();
        getrusage(RUSAGE_THREAD, &n.usage);
        return n;
    }
    void Print(const char* when) const {
        std::fprintf(stderr, "  %s: %s, live %d, range end %d, sweep at %d, grey %zu, array records left %zu\n", when,
                     phase, live, rangeEnd, sweepNext, grey, deferredArrays);
    }
};

// The threshold of the long-step report in nanoseconds, 0 when off.
int64_t LongStepReportNs() {
    static const int64_t ns = [] {
        const char* text = std::getenv("VANTOR_GC_BENCH_LONG_STEP_US");
        return text ? std::max<int64_t>(std::atoll(text), 0) * 1000 : 0;
    }();
    return ns;
}

void ReportLongStep(int64_t step, int64_t threadNs, int64_t wallUs, bool ticked, const StepSnapshot& before,
                    const StepSnapshot& after) {
    const rusage& a = before.usage;
    const rusage& b = after.usage;
    std::fprintf(stderr, "long step %lld: %.1f us of thread time, %lld us on the clock%s, page faults %ld minor %ld major, switches %ld voluntary %ld forced\n",
                 static_cast<long long>(step), static_cast<double>(threadNs) / 1000.0, static_cast<long long>(wallUs), ticked ? " (timer tick in it)" : "",
                 b.ru_minflt - a.ru_minflt, b.ru_majflt - a.ru_majflt, b.ru_nvcsw - a.ru_nvcsw, b.ru_nivcsw - a.ru_nivcsw);
    before.Print("before");
    after.Print("after");
}

struct StepPauses {
    int64_t longestUs = 0;
    std::clock_t longestCpu = 0;
    int64_t steps = 0;
    std::vector<std::clock_t> cpu;
    std::vector<int64_t> threadNs;
    std::vector<int64_t> untickedNs;

    void RunCycle() {
        const int64_t reportNs = LongStepReportNs();
        do {
            const StepSnapshot before = reportNs > 0 ? StepSnapshot::Take() : StepSnapshot{};
            const TimedRun run = TimeRun([] { GC_Update(-1); });
            if (reportNs > 0 && run.threadNs > reportNs)
                ReportLongStep(steps, run.threadNs, run.wallUs, run.ticked, before, StepSnapshot::Take());
            cpu.push_back(run.cpu);
            threadNs.push_back(run.threadNs);
            if (!run.ticked) untickedNs.push_back(run.threadNs);
            longestCpu = std::max(longestCpu, run.cpu);
            longestUs = std::max(longestUs, run.wallUs);
            ++steps;
        } while (GC_CycleInProgress());
    }
    static double Us(std::clock_t t) { return 1e6 * static_cast<double>(t) / CLOCKS_PER_SEC; }
    static double NsToUs(int64_t ns) { return static_cast<double>(ns) / 1000.0; }
    // The longest, the 99th percentile and the count past a fifth over the
    // budget of thread processor times (sorted here).
    static void ReportThreadTimes(benchmark::State& state, const char* prefix, std::vector<int64_t>& times,
                                  double budgetUs) {
        const std::string p(prefix);
        state.counters[p + "count"] = static_cast<double>(times.size());
        if (times.empty()) return;
        std::sort(times.begin(), times.end());
        state.counters[p + "longest_us"] = NsToUs(times.back());
        state.counters[p + "p99_us"] = NsToUs(times[times.size() * 99 / 100]);
        state.counters[p + "over_120pct"] = static_cast<double>(std::count_if(
            times.begin(), times.end(), [budgetUs](int64_t t) { return NsToUs(t) > 1.2 * budgetUs; }));
    }
    void Report(benchmark::State& state) {
        constexpr double kBudgetUs = 100;
        state.counters["longest_step_us"] = static_cast<double>(longestUs);
        state.counters["longest_step_cpu_us"] = Us(longestCpu);
        state.counters["budget_us"] = kBudgetUs;
        state.counters["steps"] = static_cast<double>(steps);
        if (cpu.empty()) return;
        std::sort(cpu.begin(), cpu.end());
        state.counters["p50_step_cpu_us"] = Us(cpu[cpu.size() / 2]);
        state.counters["p90_step_cpu_us"] = Us(cpu[cpu.size() * 9 / 10]);
        state.counters["p99_step_cpu_us"] = Us(cpu[cpu.size() * 99 / 100]);
        state.counters["steps_over_120pct"] = static_cast<double>(
            std::count_if(cpu.begin(), cpu.end(), [](std::clock_t t) { return Us(t) > 1.2 * kBudgetUs; }));
        state.counters["longest_step_thread_cpu_us"] = NsToUs(*std::max_element(threadNs.begin(), threadNs.end()));
        state.counters["ticked_steps"] = static_cast<double>(threadNs.size() - untickedNs.size());
        ReportThreadTimes(state, "unticked_step_", untickedNs, kBudgetUs);
        ReportFloor(state, kBudgetUs);
    }

    // The machine's own floor, timed the same way: as many chunks of plain
    // arithmetic as there were steps, each as long as the budget on a quiet
    // core. Their longest and the chunks past a fifth over the budget are
    // what preemption and interrupts add to any step on this core now.
    void ReportFloor(benchmark::State& state, double budgetUs) const {
        volatile double sink = 0;
        auto chunk = [&sink](int64_t n) {
            for (int64_t i = 0; i < n; ++i) sink = sink + 1.0;
        };
        // Calibrated on the fastest of a few tries of a fixed amount.
        constexpr int64_t kProbe = 20000;
        std::clock_t fastest = 0;
        for (int i = 0; i < 20; ++i) {
            const std::clock_t t0 = std::clock();
            chunk(kProbe);
            const std::clock_t took = std::clock() - t0;
            if (i == 0 || took < fastest) fastest = took;
        }
        const int64_t perChunk = static_cast<int64_t>(
            static_cast<double>(kProbe) * budgetUs / std::max(Us(std::max<std::clock_t>(fastest, 1)), 1.0));
        std::clock_t longest = 0;
        int64_t over = 0;
        std::vector<int64_t> unticked;
        unticked.reserve(cpu.size());
        for (size_t i = 0; i < cpu.size(); ++i) {
            const TimedRun run = TimeRun([&] { chunk(perChunk); });
            longest = std::max(longest, run.cpu);
            if (Us(run.cpu) > 1.2 * budgetUs) ++over;
            if (!run.ticked) unticked.push_back(run.threadNs);
        }
        state.counters["floor_longest_cpu_us"] = Us(longest);
        state.counters["floor_over_120pct"] = static_cast<double>(over);
        ReportThreadTimes(state, "floor_unticked_", unticked, budgetUs);
    }
};

// Each iteration builds a heap with `build` (untimed), steps one whole cycle
// of `generation` over it and frees it; the steps' pauses are reported.
// Each cycle must leave what a whole collection of `generation` leaves of
// the same heap (collected once first, untimed), or the row is skipped.
template <typename Build>
void StepPausesOverCycles(benchmark::State& state, int generation, Build&& build) {
    Timing_Init();
    Setup();
    build();
    GC_Update(generation);
    const int32_t wantLive = GC_LiveCount();
    GC_FreeAll();
    StepPauses pauses;
    for (auto _ : state) {
        state.PauseTiming();
        Setup();
        build();
        GC_SetTargetFrameTime(100);
        state.ResumeTiming();
        GC_SetScheduledGeneration(generation);
        pauses.RunCycle();
        state.PauseTiming();
        const bool right = CheckCollected(state, wantLive);
        GC_FreeAll();
        state.ResumeTiming();
        if (!right) break;
    }
    pauses.Report(state);
}

void BM_IncrementalStepPause(benchmark::State& state) {
    StepPausesOverCycles(state, 0, [] { BuildHeap(200000); });
}
BENCHMARK(BM_IncrementalStepPause)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain heap of 100,000 small structs beside four large ones of
// `range(0)` numbers each (a level's or a save's data read into one struct).
// A large struct's variables are marked in slices, over several steps.
void BM_IncrementalStepPauseLargeStructs(benchmark::State& state) {
    const int members = static_cast<int>(Bench_Size(state.range(0), state.range(0) / 20));
    std::vector<std::string> names(static_cast<size_t>(members));
    for (int m = 0; m < members; ++m) names[static_cast<size_t>(m)] = "field" + std::to_string(m);
    StepPausesOverCycles(state, 0, [&names] {
        const int smallCount = static_cast<int>(Bench_Size(100000, 2000));
        constexpr int kLarge = 4;
        RefArray* array = BuildHeap(smallCount);
        Array_Resize(array, smallCount + kLarge);
        GCContextScope scope(array->m_wrapper);
        for (int i = smallCount; i < smallCount + kLarge; ++i) {
            ZMObjectBase* large = NewStruct();
            for (size_t m = 0; m < names.size(); ++m) large->AddReal(names[m].c_str(), static_cast<double>(m), 0);
            RValue v;
            v.obj = large;
            v.flags = 0;
            v.kind = VALUE_OBJECT;
            RValue_Assign(&array->m_elements[i], &v);
        }
    });
}
BENCHMARK(BM_IncrementalStepPauseLargeStructs)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// `range(0)` small structs held by the root container only (as the engine
// holds a room's instances), in a cycle of generation 1: the container is a
// remembered member of its set, and its members are pushed from its set.
void BM_IncrementalStepPauseRootContainer(benchmark::State& state) {
    const int roots = static_cast<int>(Bench_Size(state.range(0), state.range(0) / 20));
    StepPausesOverCycles(state, 1, [roots] {
        GC_CreateRoots(0);
        for (int i = 0; i < roots; ++i) {
            ZMObjectBase* root = NewStruct();
            root->AddReal("x", i, 0);
            GC_AddRoot(root);
        }
    });
}
BENCHMARK(BM_IncrementalStepPauseRootContainer)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A game-shaped heap: `instances` instances held by a rooted array, each with
// twenty-two variables: ten numbers, two strings, five structs of two members
// and five arrays of eight numbers (10,000 instances: 100,000 structs and
// arrays).
RefArray* BuildGameHeap(int instances) {
    RefArray* array = BuildHeap(0);
    Array_Resize(array, instances);
    static const char* const kNumbers[] = {"hp", "xs", "ys", "timer", "state", "dir", "face", "phase", "hit", "cd"};
    static const char* const kStructs[] = {"stats", "anim", "ai", "drop", "aim"};
    static const char* const kArrays[] = {"path", "hits", "marks", "trail", "seen"};
    for (int i = 0; i < instances; ++i) {
        auto* instance = new CInstance(float(i), 0, 100000 + i, -1, false);
        {
            GCContextScope scope(array->m_wrapper);
            RValue v;
            v.obj = instance;
            v.flags = 0;
            v.kind = VALUE_OBJECT;
            RValue_Assign(&array->m_elements[i], &v);
        }
        for (const char* name : kNumbers) instance->AddReal(name, i, 0);
        instance->AddString("name", "enemy", 0);
        instance->AddString("says", "grr", 0);
        for (const char* name : kStructs) {
            ZMObjectBase* member = NewStruct();
            member->AddReal("a", i, 0);
            member->AddReal("b", i, 0);
            instance->AddObject(name, member, 0);
        }
        for (const char* name : kArrays) {
            RValue list;
            list.arr = Array_Create();
            list.flags = 0;
            list.kind = VALUE_ARRAY;
            Array_Resize(list.arr, 8);
            for (int k = 0; k < 8; ++k) RValue_InitReal(&list.arr->m_elements[k], k);
            instance->AddRValue(name, &list, 0);
            RValue_Free(&list);
        }
    }
    return array;
}

// The longest incremental step of a whole cycle of each generation over the
// game-shaped heap, against the 100 us budget.
void BM_IncrementalStepPauseGameHeap(benchmark::State& state) {
    StepPausesOverCycles(state, static_cast<int>(state.range(0)),
                         [] { BuildGameHeap(static_cast<int>(Bench_Size(10000, 1000))); });
}
BENCHMARK(BM_IncrementalStepPauseGameHeap)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// The game-shaped heap grown old (one collection of generation 2 moves every
// survivor to generation 1), whose instances then each take a new struct:
// the remembered set of generation 0 holds 10,000 young objects when the
// cycle of `range(0)` starts (its steps push them within the budget; a
// cycle of generation 2 or more moves the younger sets up when it ends).
void BM_IncrementalStepPauseYoungUnderOld(benchmark::State& state) {
    StepPausesOverCycles(state, static_cast<int>(state.range(0)), [] {
        const int instances = static_cast<int>(Bench_Size(10000, 1000));
        RefArray* array = BuildGameHeap(instances);
        GC_Update(2);
        for (int i = 0; i < instances; ++i) {
            ZMObjectBase* fresh = NewStruct();
            fresh->AddReal("a", i, 0);
            array->m_elements[i].obj->AddObject("fresh", fresh, 0);
        }
    });
}
BENCHMARK(BM_IncrementalStepPauseYoungUnderOld)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same heap with young objects remembered in two sets: a collection of
// generation 3 makes the instances generation 2 and their first new structs
// generation 1 (remembered in set 1), and each instance then takes a second
// new struct (remembered in set 0). The cycle of generation 2 ends by
// moving set 0's 10,000 members into set 1's 10,000.
void BM_IncrementalStepPauseYoungUnderOldTwice(benchmark::State& state) {
    StepPausesOverCycles(state, 2, [] {
        const int instances = static_cast<int>(Bench_Size(10000, 1000));
        RefArray* array = BuildGameHeap(instances);
        GC_Update(2);
        for (const char* name : {"fresh", "fresher"}) {
            for (int i = 0; i < instances; ++i) {
                ZMObjectBase* fresh = NewStruct();
                fresh->AddReal("a", i, 0);
                array->m_elements[i].obj->AddObject(name, fresh, 0);
            }
            if (name[5] == '\0') GC_Update(3);
        }
    });
}
BENCHMARK(BM_IncrementalStepPauseYoungUnderOldTwice)->Unit(benchmark::kMillisecond)->Iterations(3);

// Dispose calls of a running game, answered without running a script: the
// object's method is taken as called.
struct DisposeCounter : CNullRunnerProvider {
    int64_t calls = 0;
    bool CallMethodSelf(RValue*, ZMObjectBase*) override {
        ++calls;
        return true;
    }
};

// The same heap with garbage to sweep, through the collector thread's path:
// every instance drops its five structs and five arrays (100,000 dead
// objects, freed over the steps after the marking), or `range(0)` tenths of
// the instances die whole (1,000 or 2,000 instances in no table, each torn
// down where the sweep frees it, with their 11,000 or 22,000 structs and
// arrays, over the sweep's steps). `tear_down_ns` is a dead object's
// tear-down at the sweep's start as the collector timed it, the fastest of
// the iterations (the others may hold preemption; 0: none was timed).
// With `disposable` the game runs with dispose methods: every hundredth
// instance holds an effect struct with one (100 of them), the dead are
// looked at for one before the sweep, and when a tenth of the instances die
// their 10 effects' methods are called, that cycle ends without a sweep and
// the next one frees them all.
// With `death` other than Dropped the dying instances die the game's way:
// they are of an object and in a room (its lists, id table, layer and
// collision tree), and instance_destroy then the room's removal step
// (Destroyed), or the room freeing its instances as at its end (RoomFreed),
// take them out of it before the array drops them.
enum class Death { Dropped, Destroyed, RoomFreed };
void StepPausesOverGameGarbage(benchmark::State& state, bool threaded, bool disposable = false,
                               Death death = Death::Dropped, bool threadRuns = false) {
    const bool destroyed = death != Death::Dropped;
    Timing_Init();
    // The program's instances and rooms, as a game tears its dead down.
    InstanceProvidersScope instanceProvider{InstanceSide::kProgram};
    ProviderScope<IRoomProvider> roomProvider{Room_SetProvider, &Room_EngineProvider()};
    const int deadTenths = static_cast<int>(state.range(0));
    const bool instancesDie = deadTenths != 0;
    DisposeCounter runner;
    IRunnerProvider* oldRunner = disposable ? Runner_SetProvider(&runner) : nullptr;
    const bool wasRunning = Process_State().running;
    if (disposable) Process_State().running = true;
    CRoom* room = nullptr;
    int32_t object = -1;
    if (destroyed) {
        Object_ResetState();
        object = Object_AddInternal();
        Object_LinkHierarchy();
        ObjectLists_Build();
        room = new CRoom();
        Room_SetCurrent(room, 0);
    }
    // The heap of every iteration, with its garbage.
    auto build = [&] {
        Setup();
        GC_SetThreadedRelease(threaded);
        const int instances = static_cast<int>(Bench_Size(10000, 1000));
        RefArray* array = BuildGameHeap(instances);
        if (disposable) {
            for (int i = 0; i < instances; i += 100) {
                ZMObjectBase* effect = NewStruct();
                effect->AddReal("strength", 1, 0);
                {
                    GCContextScope scope(effect);
                    effect->AddObject("@@Dispose@@", CScriptRef_Create(), 0);
                }
                array->m_elements[instances - 1 - i].obj->AddObject("fx", effect, 0);
            }
        }
        if (instancesDie) {
            const int survivors = instances - instances / 10 * deadTenths;
            if (destroyed) {
                for (int i = survivors; i < instances; ++i) {
                    auto* instance = static_cast<CInstance*>(array->m_elements[i].obj);
                    Instance_SetObjectIndex(instance, object, true);
                    Room_AddInstance(room, instance);
                }
                if (death == Death::Destroyed) {
                    for (int i = survivors; i < instances; ++i) Instance_DestroyOne(array->m_elements[i].obj);
                    Room_RemoveDestroyedInstances(room, false);
                } else {
                    Room_FreeActiveInstances(room);
                }
            }
            Array_Resize(array, survivors);
        } else {
            for (int i = 0; i < instances; ++i) {
                ZMObjectBase* instance = array->m_elements[i].obj;
                for (const char* name : {"stats", "anim", "ai", "drop", "aim", "path", "hits", "marks", "trail", "seen"})
                    instance->AddReal(name, 0, 0);
            }
        }
    };
    // A room's instance was a root: the barrier keeps it in its generation's
    // remembered set, so it dies in a cycle of an older one.
    const int generation = destroyed ? 1 : 0;
    // What every iteration's cycles must leave: what whole collections of
    // the same heap leave (the second frees what the first disposed).
    build();
    {
        const int64_t calls = runner.calls;
        GC_Update(generation);
        if (runner.calls > calls) GC_Update(generation);
        GC_WaitForThread();
    }
    const int32_t wantLive = GC_LiveCount();
    GC_FreeAll();
    runner.calls = 0;
    StepPauses pauses;
    int64_t tearDownNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        build();
        GC_SetTargetFrameTime(100);
        if (threadRuns) {
            // As at a room's start: room in the cycles' lists for the heap.
            GC_ReserveCycleLists(0);
            GC_StartThread();
        }
        state.ResumeTiming();
        GC_SetScheduledGeneration(generation);
        const int64_t calls = runner.calls;
        pauses.RunCycle();
        if (runner.calls > calls) pauses.RunCycle();  // the cycle that frees the disposed
        if (threadRuns) pauses.RunCycle();            // the one that takes back what the thread freed
        if (GC_State().tearDownNs > 0)
            tearDownNs = tearDownNs > 0 ? std::min(tearDownNs, GC_State().tearDownNs) : GC_State().tearDownNs;
        state.PauseTiming();
        GC_WaitForThread();
        const bool right = CheckCollected(state, wantLive);
        GC_FreeAll();
        state.ResumeTiming();
        if (!right) break;
    }
    if (destroyed) {
        Room_SetCurrent(nullptr, -1);
        delete room;
        Object_ResetState();
    }
    if (disposable) {
        Runner_SetProvider(oldRunner);
        Process_State().running = wasRunning;
        state.counters["dispose_calls"] = static_cast<double>(runner.calls);
    }
    pauses.Report(state);
    if (instancesDie) state.counters["tear_down_ns"] = static_cast<double>(tearDownNs);
    const char* dead = death == Death::Destroyed   ? "destroyed"
                       : death == Death::RoomFreed ? "freed with the room"
                                                   : "dead";
    state.SetLabel(instancesDie ? std::string(deadTenths == 1 ? "a tenth" : "a fifth") + " of the instances " + dead
                                : "structs and arrays dead");
}

void BM_IncrementalStepPauseGameGarbage(benchmark::State& state) { StepPausesOverGameGarbage(state, true); }
BENCHMARK(BM_IncrementalStepPauseGameGarbage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same garbage freed on the main thread (threaded release off): the
// dead arrays' records are released after every dead object of the sweep.
void BM_IncrementalStepPauseGameGarbageMainThread(benchmark::State& state) { StepPausesOverGameGarbage(state, false); }
BENCHMARK(BM_IncrementalStepPauseGameGarbageMainThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same instances dead after instance_destroy and the room's removal step.
void BM_IncrementalStepPauseGameGarbageDestroyed(benchmark::State& state) {
    StepPausesOverGameGarbage(state, true, false, Death::Destroyed);
}
BENCHMARK(BM_IncrementalStepPauseGameGarbageDestroyed)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same instances dead after their room freed them, as at a room's end.
void BM_IncrementalStepPauseGameGarbageRoomFreed(benchmark::State& state) {
    StepPausesOverGameGarbage(state, true, false, Death::RoomFreed);
}
BENCHMARK(BM_IncrementalStepPauseGameGarbageRoomFreed)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same garbage with the collector thread running, as in a game: the
// thread frees the cycle's dead, and the next cycle over the same heap, also
// timed, takes back what it freed and sweeps a range whose freed slots wait
// on the free stack.
void BM_IncrementalStepPauseGameGarbageThread(benchmark::State& state) {
    StepPausesOverGameGarbage(state, true, false, Death::Dropped, true);
}
BENCHMARK(BM_IncrementalStepPauseGameGarbageThread)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same garbage in a running game with dispose methods.
void BM_IncrementalStepPauseGameGarbageDispose(benchmark::State& state) { StepPausesOverGameGarbage(state, true, true); }
BENCHMARK(BM_IncrementalStepPauseGameGarbageDispose)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
