// Connects the profiler to the engine: its frame and marker entries of the
// debug provider, the main loop's start and fps_real.
#include "engine/core/frame_settings.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/profiler_internal.h"
#include "engine/memory/profiler_hooks.h"

void Profiler_EngineFrameStart() {
    Profiler_FrameStart();
    // The main loop takes the profiler's own time off the frame wait.
    Run_TickState().profilerOverhead = Profiler_LastOverhead();
}

// fps_real: the rate the duration of the frame's work (from the end of the
// frame wait to the end of the frame) would allow.
void Profiler_EngineFrameEnd() {
    const int64_t work = Timing_GetTimeUs() - Run_TickState().frameStart;
    Debug_State().fpsReal = 1000000.0f / static_cast<float>(work > 0 ? work : 1);
    Profiler_FrameEnd();
}

// The frame step's marker also keeps the step totals.
void Profiler_EngineMarkerBegin(int32_t kind, int32_t id) {
    if (kind == PROFILE_KIND_ENGINE && id == PROFILE_SECTION_DO_A_STEP) {
        Profiler_StepStart();
    } else {
        Profiler_BeginMarker(kind, id);
    }
}

void Profiler_EngineMarkerEnd() {
    const ProfilerState& p = Debug_State().profiler;
    if (!p.stack.empty() && p.stack.back().kind == PROFILE_KIND_ENGINE &&
        p.stack.back().id == PROFILE_SECTION_DO_A_STEP) {
        Profiler_StepEnd();
    } else {
        Profiler_EndMarker();
    }
}

float Profiler_FpsReal() { return Debug_State().fpsReal; }

void Profiler_StartRun() {
    const ProcessSettings& s = Process_Settings();
    Profiler_Init(s.profileDumpFile.empty() ? nullptr : s.profileDumpFile.c_str(), s.profileDumpCount,
                  !Run_FrameSettings().version2);
}
