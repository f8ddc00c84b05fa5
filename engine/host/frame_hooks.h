// The frame tick's calls into the frame step, room changes and graphics
// (filled by Run_InstallFrameHooks from Runner_Init, so that a test can put
// its own frame step, start or present here) and into the audio, the debug
// overlay, the debugger and the wallpaper host, which their installs or null
// implementations fill. A null entry keeps the minimal behaviour written
// beside it. The values the tick reads are in
// engine/core/frame_settings.h.
#pragma once

#include <cstdint>

#include "engine/core/frame_settings.h"

struct FrameHooks {
    // Calls, in the order the tick makes them.
    void (*overlayBeginBar)(const char* name, uint32_t colour) = nullptr;  // nothing
    void (*overlayEndBar)() = nullptr;                            // nothing
    bool (*wallpaperVisible)() = nullptr;                         // visible
    void (*applyPendingWindowSize)() = nullptr;                   // nothing
    void (*finishResize)() = nullptr;                             // nothing
    void (*startFrame)() = nullptr;                               // nothing
    void (*frameStep)() = nullptr;                                // nothing (Run_FrameStep)
    void (*present)(bool vsyncTiming, int32_t vsyncInterval) = nullptr;  // nothing
    bool (*handleRoomChange)() = nullptr;                         // false (Run_HandleRoomChange)
    void (*debuggerPoll)() = nullptr;                             // nothing
};

FrameHooks& Run_FrameHooks();
void Run_ResetFrameHooks();
