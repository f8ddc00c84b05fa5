// Event dispatch: the engine's own cost of running one handler on one
// instance (object look-up, guards, context, depth and the code object) with
// an empty compiled handler, and the collection of a with-statement's targets
// over an object with 10,000 instances. Each row checks first that the
// handler ran once for each instance, and that the walk gave each of the
// object's instances.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/code/code.h"
#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/room_change.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/room_provider.h"
#include "engine/object/object.h"
#include "engine/object/with_iteration.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"

namespace {

int64_t g_runs = 0;
void tsk_Object_bench_Step_0(ZMObjectBase*, ZMObjectBase*) { ++g_runs; }

CodeTableEntry g_codeTable[] = {
    {"tsk_Object_bench_Step_0", CodeKind::ObjectEvent, nullptr, tsk_Object_bench_Step_0, nullptr},
};
CodeLinkTable g_source{nullptr, 0, 0, 0, 1, nullptr, nullptr, g_codeTable, &g_StackTraceHead};

// 20 objects with a Step handler, `count` instances spread over them.
// A room that exists, with no lists of its own (the walks go by object).
struct AnyRoom : CNullRoomProvider {
    bool Exists() override { return true; }
};

struct World {
    CodeLinkTable record{};
    std::vector<CInstance*> instances;
    AnyRoom room;
    ProviderScope<IRoomProvider> installedRoom{Room_SetProvider, &room};

    explicit World(int32_t count) {
        Code_SetLinkSource(&g_source);
        Code_InitLinkTable(&record);
        Object_FreeAll();
        for (int32_t i = 0; i < 20; ++i) {
            const int32_t index = Object_AddInternal();
            Object_GetByIndex(index)->SetOwnEvent(EVENT_STEP, 0, Event_NewRecord(index, 0));
        }
        for (int32_t i = 0; i < count; ++i) {
            auto* instance = new CInstance(0, 0, 100000 + i, i % 20, false);
            instance->m_pObject = Object_GetByIndex(i % 20);
            instance->m_pObject->AddInstance(instance);
            instances.push_back(instance);
        }
        Run_SetNewRoom(ROOM_CHANGE_NONE);
    }
    ~World() {
        // The instances leave their objects' lists before either goes (the
        // engine's instance services that would do it on deletion need not
        // be installed when this benchmark runs alone).
        for (CInstance* instance : instances) instance->m_pObject->RemoveInstance(instance);
        GC_FreeAll();
        Object_FreeAll();
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
    }
};

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

void BM_PerformEventPerInstance(benchmark::State& state) {
    World world(static_cast<int32_t>(state.range(0)));
    const int64_t runsBefore = g_runs;
    for (CInstance* instance : world.instances) PerformEvent(instance, instance, instance->m_objectIndex, EVENT_STEP, 0);
    if (!Check(state, g_runs - runsBefore == state.range(0), "the handler did not run once for each instance")) return;
    for (auto _ : state) {
        for (CInstance* instance : world.instances)
            PerformEvent(instance, instance, instance->m_objectIndex, EVENT_STEP, 0);
    }
    benchmark::DoNotOptimize(g_runs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PerformEventPerInstance)->Arg(10000);

void BM_WithIteratorOverAnObject(benchmark::State& state) {
    World world(static_cast<int32_t>(state.range(0)));
    {
        int64_t seen = 0;
        for (WithIterator it(3, nullptr, nullptr, false); it.Current() != nullptr; it.Next()) {
            if (static_cast<CInstance*>(it.Current())->m_objectIndex != 3) seen = -1;
            if (seen >= 0) ++seen;
        }
        if (!Check(state, seen == state.range(0) / 20, "the walk did not give each instance of the object once")) return;
    }
    for (auto _ : state) {
        int64_t seen = 0;
        for (WithIterator it(3, nullptr, nullptr, false); it.Current() != nullptr; it.Next()) ++seen;
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) / 20);
}
BENCHMARK(BM_WithIteratorOverAnObject)->Arg(10000);

}  // namespace
