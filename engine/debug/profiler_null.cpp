// The null profiler: pass markers that record nothing.
#include "engine/debug/profiler_null.h"

#include "engine/core/seam_fill.h"
#include "engine/object/frame_passes.h"

namespace {
void BeginMarker(int32_t) {}
void EndMarker() {}
}  // namespace

void Profiler_InstallNull() {
    FramePassServices& passes = FramePass_Services();
    Seam_SetIfEmpty(passes.beginMarker, BeginMarker);
    Seam_SetIfEmpty(passes.endMarker, EndMarker);
}
