// The profiler's markers through the debug provider, and the summary order.
#include "engine/memory/profiler_hooks.h"

#include "engine/core/debug_provider.h"

int Profiler_CompareEntries(const void* a, const void* b) {
    const uint64_t ta = static_cast<const ProfilerEntry*>(a)->totalTime;
    const uint64_t tb = static_cast<const ProfilerEntry*>(b)->totalTime;
    if (ta > tb) return -1;
    if (ta < tb) return 1;
    return 0;
}

void Profiler_SetActive(bool active) { profiler_detail::g_active = active; }

void Profiler_BeginFrame() {
    Debug_Provider().ProfileFrameBegin();
}

void Profiler_EndFrame() {
    Debug_Provider().ProfileFrameEnd();
}

void Profiler_BeginActive(int32_t kind, int32_t id) {
    Debug_Provider().ProfileMarkerBegin(kind, id);
}

// (A marker opened while profiling closes even when profiling was switched
// off meanwhile: the profiler's own stack check makes that harmless.)
void Profiler_EndActive() {
    Debug_Provider().ProfileMarkerEnd();
}
