// Window operations behind the window and display builtins: position, client
// size, border, fullscreen request, caption, cursor, colour, size limits,
// mouse lock and mouse position, the monitor list and keeping the window on
// screen. All run on the main thread; without a window they do nothing (and
// getters answer 0).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/window_record.h"

bool Window_IsFullscreen();
// The game's request (window_set_fullscreen, the options): under -inawindow
// the window stays windowed.
void Window_SetFullscreen(bool on);
// The player's own switch (Alt+Enter): honoured under -inawindow too.
void Window_ToggleFullscreen();
int32_t Window_GetClientWidth();
int32_t Window_GetClientHeight();
int32_t Window_GetClientX();
int32_t Window_GetClientY();
void Window_SetPosition(int32_t x, int32_t y);
void Window_SetSize(int32_t w, int32_t h);
void Window_SetRectangle(int32_t x, int32_t y, int32_t w, int32_t h);
void Window_Center();
void Window_SetShowBorder(bool show);
bool Window_HasBorder();
void Window_SetCaption(const char* text);
const char* Window_GetCaption();
void Window_SetCursor(int32_t kind);
int32_t Window_GetCursor();
void Window_SetMouseLocked(bool lock);
bool Window_IsMouseLocked();
int32_t Window_GetMouseDeltaX();
int32_t Window_GetMouseDeltaY();
void Window_SetMousePos(int32_t x, int32_t y);
int32_t Window_GetMouseX();
int32_t Window_GetMouseY();
void Window_SetMinWidth(int32_t v);
void Window_SetMinHeight(int32_t v);
void Window_SetMaxWidth(int32_t v);
void Window_SetMaxHeight(int32_t v);
int32_t Window_GetBaseWidth();
int32_t Window_GetBaseHeight();

// Per monitor 8 values: [0..3] the part of the rectangle on the monitor
// (left, top, right, bottom; 0 when they do not overlap), [4..7] the
// monitor's left, top, right, bottom. Returns the monitor count.
int32_t Window_GetVisibleRects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<double>* out);
// After a display change: moves the window onto the nearest monitor when no
// monitor shows any of it.
void Window_EnsureOnScreen();

// Brings the window to the requested client size, keeping the client's
// top-left (what the graphics layer's pending-size step does; used while the
// host provider does not answer ApplyPendingWindowSize).
void Window_ApplyRequestedSize();
// Hands the stored size limits to the window layer (after creation and on
// every change).
void Window_ApplySizeLimits();
// Outer size of a client size under a style (the frame of a bordered style).
void Window_AdjustRect(uint32_t style, int32_t* w, int32_t* h);
