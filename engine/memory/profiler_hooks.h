// The engine's calls into the frame profiler, and the order of its summary
// entries. Each call goes through a replaceable hook whose default does
// nothing (the engine has no frame profiler).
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
    bool active = false;                               // profiling is on
    void (*beginFrame)() = nullptr;
    void (*endFrame)() = nullptr;
    void (*beginMarker)(int32_t kind, int32_t id) = nullptr;
    void (*endMarker)() = nullptr;                     // closes the innermost marker
};

ProfilerHooks& Profiler_Hooks();
void Profiler_ResetHooks();

bool Profiler_Active();
void Profiler_BeginFrame();
void Profiler_EndFrame();
// Open and close a marker while profiling; nothing otherwise. Profiled code
// calls Profiler_End on every way out of its section.
void Profiler_Begin(int32_t kind, int32_t id);
void Profiler_End();
