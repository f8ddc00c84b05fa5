// Profiler hooks and the summary order.
#include "engine/memory/profiler_hooks.h"

namespace {
ProfilerHooks g_profilerHooks;
}  // namespace

int Profiler_CompareEntries(const void* a, const void* b) {
    const uint64_t ta = static_cast<const ProfilerEntry*>(a)->totalTime;
    const uint64_t tb = static_cast<const ProfilerEntry*>(b)->totalTime;
    if (ta > tb) return -1;
    if (ta < tb) return 1;
    return 0;
}

ProfilerHooks& Profiler_Hooks() { return g_profilerHooks; }
void Profiler_ResetHooks() {
    g_profilerHooks = ProfilerHooks{};
    profiler_detail::g_active = false;
}

void Profiler_SetActive(bool active) { profiler_detail::g_active = active; }

void Profiler_BeginFrame() {
    if (g_profilerHooks.beginFrame) g_profilerHooks.beginFrame();
}

void Profiler_EndFrame() {
    if (g_profilerHooks.endFrame) g_profilerHooks.endFrame();
}

void Profiler_BeginActive(int32_t kind, int32_t id) {
    if (g_profilerHooks.beginMarker) g_profilerHooks.beginMarker(kind, id);
}

// (A marker opened while profiling closes even when profiling was switched
// off meanwhile: the profiler's own stack check makes that harmless.)
void Profiler_EndActive() {
    if (g_profilerHooks.endMarker) g_profilerHooks.endMarker();
}
