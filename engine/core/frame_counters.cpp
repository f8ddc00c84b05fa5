// The frame step's counters.
#include "engine/core/frame_counters.h"

namespace {
FrameCounters g_counters;
}  // namespace

FrameCounters& Run_FrameCounters() { return g_counters; }

int64_t Run_FrameDelta() { return g_counters.frameDelta; }
int32_t Run_DrawnFrameCount() { return g_counters.drawnFrames; }
void Run_SetDrawnFrameCount(int32_t count) { g_counters.drawnFrames = count; }
void Run_SetRollbackFrame(int64_t frame) { g_counters.rollbackFrame = frame; }
int64_t Run_GetRollbackFrame() { return g_counters.rollbackFrame; }
void Run_SetRollbackSettledFrame(int64_t frame) { g_counters.rollbackSettledFrame = frame; }
int64_t Run_GetRollbackSettledFrame() { return g_counters.rollbackSettledFrame; }
void Run_SetRollbackActive(bool active) { g_counters.rollbackActive = active; }
bool Run_IsRollbackActive() { return g_counters.rollbackActive; }
