// What the window procedure hands to the input layer: key, character, mouse
// button and wheel calls (hooks the input layer sets; a null hook drops the
// call), and the input values kept here for the window operations (raw
// window mouse positions, mouse delta and the mouse lock).
#pragma once

#include <cstdint>

struct WindowInputHooks {
    void (*keyDown)(int32_t key, uint32_t modifiers, bool repeat) = nullptr;
    void (*keyUp)(int32_t key, uint32_t modifiers) = nullptr;
    void (*character)(uint16_t unit) = nullptr;
    void (*buttonDown)(int32_t button, int32_t x, int32_t y) = nullptr;
    void (*buttonUp)(int32_t button, int32_t x, int32_t y) = nullptr;
    // Wheel up/down with the modifier bits and point; true when handled
    // (null hooks count as handled, as the input layer always handles it).
    bool (*wheelUp)(uint32_t modifiers, int32_t x, int32_t y) = nullptr;
    bool (*wheelDown)(uint32_t modifiers, int32_t x, int32_t y) = nullptr;
    // Clears the whole keyboard state and the mouse state of device 0.
    void (*clearKeyboardAndMouse)() = nullptr;
    // Re-checks joysticks, re-scans pads and, unless DirectInput is off,
    // re-enumerates devices.
    void (*deviceChange)() = nullptr;
};

constexpr int32_t WINDOW_MOUSE_DEVICES = 10;

struct WindowInputState {
    int32_t mouseX[WINDOW_MOUSE_DEVICES] = {};  // raw window positions (client coordinates)
    int32_t mouseY[WINDOW_MOUSE_DEVICES] = {};
    int32_t deltaX = 0;
    int32_t deltaY = 0;
    bool mouseLocked = false;
    int32_t lockSettle = 0;  // updates that report no delta after a lock change
};

WindowInputHooks& Window_InputHooks();
WindowInputState& Window_InputState();
void Window_ResetInput();
