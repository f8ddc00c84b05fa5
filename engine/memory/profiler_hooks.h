// The engine's calls into the frame profiler, and the order of its summary
// entries. The profiler sits above this layer: its calls go through the
// debug provider (engine/core/debug_provider.h), installed at start-up.
#pragma once

#include <cstdint>

// Marker kinds: builtin function calls (id: function index), code runs (id:
// code index) and engine sections.
constexpr int32_t kProfileKindBuiltin = 0;
constexpr int32_t kProfileKindCode = 1;
constexpr int32_t kProfileKindEngine = 6;

// One summary line of the profiler's dump.
struct ProfilerEntry {
    uint32_t marker;     // kind in the top 4 bits, name index in the low 28
    int64_t calls;
    uint64_t totalTime;
};

// qsort order of summary entries: larger total time first (-1, 0 or 1).
int Profiler_CompareEntries(const void* a, const void* b);

// Set while the current frame is profiled. Marker sites test it inline, so
// with profiling off a site costs one load and branch and no call.
namespace profiler_detail {
inline bool g_active = false;
}  // namespace profiler_detail

// Profiling is on (markers are recorded only then).
inline bool Profiler_Active() { return profiler_detail::g_active; }
void Profiler_SetActive(bool active);
void Profiler_BeginFrame();
void Profiler_EndFrame();
// The out-of-line halves of the markers: they open and close a marker
// through the debug provider. Call them only after Profiler_Active() was true.
void Profiler_BeginActive(int32_t kind, int32_t id);
void Profiler_EndActive();
// Open and close a marker while profiling; nothing otherwise. Profiled code
// calls Profiler_End on every way out of its section.
inline void Profiler_Begin(int32_t kind, int32_t id) {
    if (Profiler_Active()) Profiler_BeginActive(kind, id);
}
inline void Profiler_End() {
    if (Profiler_Active()) Profiler_EndActive();
}

// Opens a marker for its lifetime when profiling is on (also closed when an
// exception leaves the scope).
class ProfilerScope {
public:
    ProfilerScope(int32_t kind, int32_t id) : m_open(Profiler_Active()) {
        if (m_open) Profiler_BeginActive(kind, id);
    }
    ~ProfilerScope() {
        if (m_open) Profiler_EndActive();
    }
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    bool m_open;
};
