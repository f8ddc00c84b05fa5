// Display builtins: the GUI-layer size (kept with the room drawing, which
// builds the GUI transform from it) and the application-surface switches.
#pragma once

#include <cstdint>

#include "engine/room/gui_size.h"
#include "engine/room/room_draw_state.h"

// Back-buffer size (the graphics layer's answer; 0 without one).
int32_t Display_GetBackBufferWidth();
int32_t Display_GetBackBufferHeight();

void OS_RegisterDisplayBuiltins();
