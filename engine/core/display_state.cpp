// Display values shared by the window operations and the graphics layer.
#include "engine/core/display_state.h"

#include "engine/core/core_state.h"
#include "engine/core/frame_tick_state.h"
#include "platform/window/window_system.h"

DisplayState& Display_State() { return Core_State().display; }

bool Display_RefreshSize() {
    IWindowSystem& system = WindowSystem_Get();
    WindowRect bounds;
    if (!system.DisplayBounds(system.WindowDisplay(), &bounds)) return false;
    Core_State().display.displayWidth = bounds.w;
    Core_State().display.displayHeight = bounds.h;
    return true;
}

int32_t Display_GetFrequency() {
    IWindowSystem& system = WindowSystem_Get();
    return system.DisplayRefreshRate(system.WindowDisplay());
}

int32_t& Display_ResizeCountdown() { return Run_TickState().resizeCountdown; }
