// Connects the profiler to the engine: frame and marker hooks, the frame
// passes' markers, the main loop's start, the host's pre-shutdown and fps_real.
#include "engine/code/game_variables.h"
#include "engine/core/frame_settings.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/core/seam_fill.h"
#include "engine/core/timing.h"
#include "engine/debug/profiler_internal.h"
#include "engine/host/startup.h"     // upward: the host's pre-shutdown runs the profiler's final dump
#include "engine/memory/profiler_hooks.h"
#include "engine/object/frame_passes.h"

namespace {
float g_fpsReal = 0.0f;

void FrameStart() {
    Profiler_FrameStart();
    // The main loop takes the profiler's own time off the frame wait.
    Run_TickState().profilerOverhead = Profiler_LastOverhead();
}

// fps_real: the rate the duration of the frame's work (from the end of the
// frame wait to the end of the frame) would allow.
void FrameEnd() {
    const int64_t work = Timing_GetTimeUs() - Run_TickState().frameStart;
    g_fpsReal = 1000000.0f / static_cast<float>(work > 0 ? work : 1);
    Profiler_FrameEnd();
}

// The frame step's marker also keeps the step totals.
void BeginMarker(int32_t kind, int32_t id) {
    if (kind == PROFILE_KIND_ENGINE && id == PROFILE_SECTION_DO_A_STEP) {
        Profiler_StepStart();
    } else {
        Profiler_BeginMarker(kind, id);
    }
}

void EndMarker() {
    const ProfilerState& p = Profiler_State();
    if (!p.stack.empty() && p.stack.back().kind == PROFILE_KIND_ENGINE &&
        p.stack.back().id == PROFILE_SECTION_DO_A_STEP) {
        Profiler_StepEnd();
    } else {
        Profiler_EndMarker();
    }
}

void BeginSection(int32_t id) { Profiler_Begin(PROFILE_KIND_ENGINE, id); }
void EndSection() { Profiler_End(); }

void PreShutDown() {
    Profiler_FinalDump();
    Profiler_Shutdown();
}

}  // namespace

float Profiler_FpsReal() { return g_fpsReal; }

void Profiler_StartRun() {
    const ProcessSettings& s = Process_Settings();
    Profiler_Init(s.profileDumpFile.empty() ? nullptr : s.profileDumpFile.c_str(), s.profileDumpCount,
                  !Run_FrameSettings().version2);
}

void Profiler_Install() {
    ProfilerHooks& hooks = Profiler_Hooks();
    Seam_SetIfEmpty(hooks.beginFrame, FrameStart);
    Seam_SetIfEmpty(hooks.endFrame, FrameEnd);
    Seam_SetIfEmpty(hooks.beginMarker, BeginMarker);
    Seam_SetIfEmpty(hooks.endMarker, EndMarker);
    FramePassServices& passes = FramePass_Services();
    Seam_SetIfEmpty(passes.beginMarker, BeginSection);
    Seam_SetIfEmpty(passes.endMarker, EndSection);
    Seam_SetIfEmpty(Startup_Services().preShutDown, PreShutDown);
    Seam_SetIfEmpty(GameVariables_Services().fpsReal, Profiler_FpsReal);
}
