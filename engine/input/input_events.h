// The frame's input passes over the room's instances: keyboard, key press
// and key release events (subtype = key code 8-255, 0 no key, 1 any key),
// the legacy joystick events and the mouse events (buttons under the
// cursor, global buttons, enter/leave, wheel). The frame step calls them in
// this order and flushes deferred changes after each. Main thread only.
#pragma once

#include <cstdint>

void Event_KeyboardPass();
void Event_JoystickPass();
void Event_MousePass();

// Each eligible instance of every object listed for (type, subtype).
void Event_KeyboardAll(int32_t subtype);
void Event_KeyPressAll(int32_t subtype);
void Event_KeyReleaseAll(int32_t subtype);
void Event_MouseAll(int32_t subtype);
// Only the instances whose mask contains the cursor's room position.
void Event_MouseUnderCursor(int32_t subtype);
void Event_MouseEnterLeave();
// Re-detects the two legacy joysticks (on a device change).
void Joystick_Detect();
// The joystick flags and cursor positions back to start-up (tests, restart).
void InputEvents_Reset();
