// The game window: creation and destruction (its process-wide record
// WindowState is in engine/core/window_record.h), focus and bring-to-front, the cursor table, the pause event
// raised when the user switches to another program, and the current room.
#pragma once

#include <cstdint>

#include "engine/core/window_record.h"

// Creates the game window (hidden) for a requested client size. Failure is
// logged ("Failed to create mainwindow\n") and leaves no window.
void Window_Create(int32_t width, int32_t height);
void Window_Destroy();
bool Window_Exists();
void Window_BringToFront();
bool Window_HasFocus();

// Cursor table index of a script cursor kind; -1 when the kind has none.
int32_t Window_CursorIndexOf(int32_t kind);
// Makes the cursor of table index `index` the current one and shows it.
void Window_ApplyCursor(int32_t index);

void Run_RequestPauseEvent();
// Once per frame: the paused flag is on for exactly the frame after a request.
void Run_UpdatePauseEvent();
bool Run_IsPaused();
void Run_SetCurrentRoom(void* room);
void* Run_GetCurrentRoom();
