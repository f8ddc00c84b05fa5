// The frame tick's calls into graphics (filled by Run_InstallFrameHooks from
// Runner_Init, so that a test can put its own start or present here) and
// into the wallpaper host, which its install fills. The debug overlay's bars
// and the debugger's poll go through the debug provider; the frame step
// (Run_FrameStep) and the room change (Run_HandleRoomChange) are called
// directly, and a test puts its own frame in place through
// Run_SetFrameCallback. A null entry
// keeps the minimal behaviour written beside it. The values the tick reads
// are in engine/core/frame_settings.h.
#pragma once

#include <cstdint>

#include "engine/core/frame_settings.h"

struct FrameHooks {
    // Calls, in the order the tick makes them.
    bool (*wallpaperVisible)() = nullptr;                         // visible
    void (*applyPendingWindowSize)() = nullptr;                   // nothing
    void (*finishResize)() = nullptr;                             // nothing
    void (*startFrame)() = nullptr;                               // nothing
    void (*present)(bool vsyncTiming, int32_t vsyncInterval) = nullptr;  // nothing
};

FrameHooks& Run_FrameHooks();
void Run_ResetFrameHooks();
