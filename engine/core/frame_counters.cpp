// The frame step's counters.
#include "engine/core/frame_counters.h"

#include "engine/core/core_state.h"

// Keeps one set of frame counters in the core state, which these functions read and write in place
// without a range check, so a value set by one shows at once through the others. The frame delta
// has no setter here and is changed through this reference.
FrameCounters& Run_FrameCounters() { return Core_State().counters; }

int64_t Run_FrameDelta() { return Core_State().counters.frameDelta; }
int32_t Run_DrawnFrameCount() { return Core_State().counters.drawnFrames; }
void Run_SetDrawnFrameCount(int32_t count) { Core_State().counters.drawnFrames = count; }
void Run_SetRollbackFrame(int64_t frame) { Core_State().counters.rollbackFrame = frame; }
int64_t Run_GetRollbackFrame() { return Core_State().counters.rollbackFrame; }
void Run_SetRollbackSettledFrame(int64_t frame) { Core_State().counters.rollbackSettledFrame = frame; }
int64_t Run_GetRollbackSettledFrame() { return Core_State().counters.rollbackSettledFrame; }
void Run_SetRollbackActive(bool active) { Core_State().counters.rollbackActive = active; }
bool Run_IsRollbackActive() { return Core_State().counters.rollbackActive; }
