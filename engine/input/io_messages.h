// What the window procedure hands to the input layer: keys, characters, the
// mouse and touch contacts, written into the message state until the next
// latch. Main thread only.
#pragma once

#include <cstdint>

void IO_OnKeyDown(int32_t key, uint32_t modifiers, bool repeat);
void IO_OnKeyUp(int32_t key, uint32_t modifiers);
// One UTF-16 code unit; the debug overlay sees it too
// (Debug_Provider().InputCharacter).
void IO_OnChar(uint32_t unit);
void IO_OnMouseMove(int32_t x, int32_t y);
void IO_OnMouseButtonDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseButtonUp(int32_t button, int32_t x, int32_t y);
void IO_OnWheelUp();
void IO_OnWheelDown();
// Touch contacts after the first (which arrives as the mouse): the touch
// record they take is the mouse device they move, up to device 9.
void IO_OnPointerDown(int32_t pointerId, int32_t x, int32_t y);
void IO_OnPointerUpdate(int32_t pointerId, int32_t x, int32_t y);
void IO_OnPointerUp(int32_t pointerId, int32_t x, int32_t y);
