// The display values the graphics layer keeps and the window operations read
// or request: display and back-buffer size, the wanted fullscreen state, the
// requested client size and the anti-aliasing and vsync settings. The resize
// countdown itself is the frame tick's (Run_TickState().resizeCountdown);
// Display_ApplyPendingWindowSize is the program's answer to the host
// provider's ApplyPendingWindowSize.
#pragma once

#include <cstdint>

struct DisplayState {
    int32_t displayWidth = 0;   // the display the window is on
    int32_t displayHeight = 0;
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    bool fullscreenWanted = false;
    bool swapChainFullscreen = false;
    bool swapChainResizing = false;
    int32_t requestedWidth = -1;  // requested client size, -1: none
    int32_t requestedHeight = -1;
    bool windowSizeChanged = false;
    uint32_t supportedAA = 0;     // bit mask of the supported anti-aliasing levels
    int32_t aaLevel = 0;
    bool vsync = false;
    void* device = nullptr;       // the graphics device (window_device)
};

DisplayState& Display_State();

// Reads the size of the display the window is on (the primary display
// without a window) into displayWidth/displayHeight; false when no display
// answers (the values are left as they were).
bool Display_RefreshSize();
// Refresh rate of the display the window is on; 0 when unknown.
int32_t Display_GetFrequency();
// The resize countdown shared with the frame tick.
int32_t& Display_ResizeCountdown();
