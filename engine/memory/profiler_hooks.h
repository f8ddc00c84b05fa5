// The engine's calls into the frame profiler, and the order of its summary
// entries. The profiler sits above this layer: its calls go through
// Profiler_Hooks(), filled at start-up by Profiler_InstallNull
// (engine/debug/profiler_null.cpp), the null profiler; a null hook does
// nothing.
#pragma once

#include <cstdint>

// One summary line of the profiler's dump.
struct ProfilerEntry {
    uint32_t marker;     // kind in the top 4 bits, name index in the low 28
    int64_t calls;
    uint64_t totalTime;
};

// qsort order of summary entries: larger total time first (-1, 0 or 1).
int Profiler_CompareEntries(const void* a, const void* b);

struct ProfilerHooks {
    void (*beginFrame)() = nullptr;
    void (*endFrame)() = nullptr;
    void (*beginMarker)(int32_t kind, int32_t id) = nullptr;
    void (*endMarker)() = nullptr;                     // closes the innermost marker
};

ProfilerHooks& Profiler_Hooks();
void Profiler_ResetHooks();

// Profiling is on (markers are recorded only then).
bool Profiler_Active();
void Profiler_SetActive(bool active);
void Profiler_BeginFrame();
void Profiler_EndFrame();
// Open and close a marker while profiling; nothing otherwise. Profiled code
// calls Profiler_End on every way out of its section.
void Profiler_Begin(int32_t kind, int32_t id);
void Profiler_End();
