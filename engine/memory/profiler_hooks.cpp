// Profiler hooks and the summary order.
#include "engine/memory/profiler_hooks.h"

namespace {
ProfilerHooks g_profilerHooks;
bool g_active = false;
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
    g_active = false;
}

bool Profiler_Active() { return g_active; }
void Profiler_SetActive(bool active) { g_active = active; }

void Profiler_BeginFrame() {
    if (g_profilerHooks.beginFrame) g_profilerHooks.beginFrame();
}

void Profiler_EndFrame() {
    if (g_profilerHooks.endFrame) g_profilerHooks.endFrame();
}

void Profiler_Begin(int32_t kind, int32_t id) {
    if (g_active && g_profilerHooks.beginMarker) g_profilerHooks.beginMarker(kind, id);
}

void Profiler_End() {
    if (g_active && g_profilerHooks.endMarker) g_profilerHooks.endMarker();
}

ProfilerScope::ProfilerScope(int32_t kind, int32_t id) : m_open(g_active && g_profilerHooks.beginMarker) {
    if (m_open) g_profilerHooks.beginMarker(kind, id);
}

ProfilerScope::~ProfilerScope() {
    if (m_open && g_profilerHooks.endMarker) g_profilerHooks.endMarker();
}
