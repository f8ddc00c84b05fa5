// The null profiler: pass markers that record nothing.
#include "engine/debug/profiler_null.h"

#include "engine/core/seam_fill.h"
#include "engine/host/frame_step.h"  // upward: a null implementation fills the host tables of its subsystem
#include "engine/memory/profiler_hooks.h"
#include "engine/object/frame_passes.h"

namespace {
void BeginMarker(int32_t) {}
void EndMarker() {}
void Nothing() {}
void NoMarker(int32_t, int32_t) {}
}  // namespace

void Profiler_InstallNull() {
    Seam_SetIfEmpty(Run_FramePasses().startProfiler, Nothing);
    FramePassServices& passes = FramePass_Services();
    Seam_SetIfEmpty(passes.beginMarker, BeginMarker);
    Seam_SetIfEmpty(passes.endMarker, EndMarker);
    ProfilerHooks& profiler = Profiler_Hooks();
    Seam_SetIfEmpty(profiler.beginFrame, Nothing);
    Seam_SetIfEmpty(profiler.endFrame, Nothing);
    Seam_SetIfEmpty(profiler.beginMarker, NoMarker);
    Seam_SetIfEmpty(profiler.endMarker, Nothing);
}
