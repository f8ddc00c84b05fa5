// The game window's process-wide record.
#include "engine/core/window_record.h"

#include "engine/core/core_state.h"

// Keeps the window colour opaque in the record: setting 0x123456 stores 0xFF123456, and reading
// masks the top byte off again.
WindowState& Window_State() { return Core_State().window; }
void Window_SetColour(int32_t colour) { Core_State().window.colour = static_cast<uint32_t>(colour) | 0xFF000000u; }
int32_t Window_GetColour() { return static_cast<int32_t>(Core_State().window.colour & 0xFFFFFFu); }
