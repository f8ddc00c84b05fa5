// The frame step's counters the layers below read: the time between frame
// steps, the drawn-frame counter and the rollback frame numbers.
#pragma once

#include <cstdint>

struct FrameCounters {
    int64_t frameDelta = 0;  // µs between the last two frame steps
    int32_t drawnFrames = 0;
    int64_t rollbackFrame = 0;
    int64_t rollbackSettledFrame = 0;
    bool rollbackActive = false;
};
FrameCounters& Run_FrameCounters();

int64_t Run_FrameDelta();
int32_t Run_DrawnFrameCount();
void Run_SetDrawnFrameCount(int32_t count);
void Run_SetRollbackFrame(int64_t frame);
int64_t Run_GetRollbackFrame();
void Run_SetRollbackSettledFrame(int64_t frame);
int64_t Run_GetRollbackSettledFrame();
void Run_SetRollbackActive(bool active);
bool Run_IsRollbackActive();
