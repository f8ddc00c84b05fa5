// Display values shared by the window operations and the graphics layer.
#include "engine/core/display_state.h"

#include "engine/core/frame_tick_state.h"
#include "platform/window/window_system.h"

namespace {
DisplayState g_display;
}  // namespace

DisplayState& Display_State() { return g_display; }
void Display_ResetState() { g_display = DisplayState{}; }

bool Display_RefreshSize() {
    IWindowSystem& system = WindowSystem_Get();
    WindowRect bounds;
    if (!system.DisplayBounds(system.WindowDisplay(), &bounds)) return false;
    g_display.displayWidth = bounds.w;
    g_display.displayHeight = bounds.h;
    return true;
}

int32_t Display_GetFrequency() {
    IWindowSystem& system = WindowSystem_Get();
    return system.DisplayRefreshRate(system.WindowDisplay());
}

int32_t& Display_ResizeCountdown() { return Run_TickState().resizeCountdown; }
