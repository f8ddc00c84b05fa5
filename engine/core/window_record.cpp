// The game window's process-wide record.
#include "engine/core/window_record.h"

namespace {
WindowState g_window;
}  // namespace

WindowState& Window_State() { return g_window; }
void Window_ResetState() { g_window = WindowState{}; }
void Window_SetColour(int32_t colour) { g_window.colour = static_cast<uint32_t>(colour) | 0xFF000000u; }
int32_t Window_GetColour() { return static_cast<int32_t>(g_window.colour & 0xFFFFFFu); }
