// Turns one SDL event into the window layer's events (none, one or several).
// Pure: the caller passes the keyboard and mouse state SDL reports, so tests
// can translate crafted events without a display.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

#include "platform/window/window_system.h"

struct SdlInputContext {
    uint32_t windowId = 0;   // events of other windows are dropped (0: accept any)
    uint16_t modState = 0;   // SDL_GetModState() at the time of the event
    uint32_t buttonMask = 0; // SDL_GetMouseState() buttons
    int32_t mouseX = 0;      // mouse position in the window
    int32_t mouseY = 0;
    int32_t clientWidth = 0; // client size, for maximise/restore events
    int32_t clientHeight = 0;
    // The finger SDL also reports as the mouse; its finger events are dropped
    // (-1: none).
    int64_t primaryFinger = -1;
    // SDL_GetKeyboardState(): the keys held now, by scancode (null: none).
    const uint8_t* keyboardState = nullptr;
    int32_t keyboardStateSize = 0;
};

// Appends the translated events to `out`.
void SdlEvent_Translate(const SDL_Event& event, const SdlInputContext& context, std::vector<WindowEvent>* out);

// Window id of an event that carries one, else 0 (none, or every window).
uint32_t SdlEvent_WindowId(const SDL_Event& event);

// Appends the UTF-16 code units of UTF-8 text; malformed bytes become U+FFFD.
void SdlText_ToUtf16(const char* utf8, std::vector<uint16_t>* out);
