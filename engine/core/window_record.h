// The game window's process-wide record: its styles, sizes, colour, cursor,
// focus and the values read from the data file and its options. The window
// operations in engine/host act on it; the layers below read and fill it.
#pragma once

#include <cstdint>
#include <string>

// Style words, kept as the window's design knows them.
constexpr uint32_t WINDOW_STYLE_SIZEABLE = 0x00CF0000;    // overlapped window
constexpr uint32_t WINDOW_STYLE_FIXED = 0x00CA0000;       // caption, system menu, minimise box
constexpr uint32_t WINDOW_STYLE_BORDERLESS = 0x80080000;  // popup with system menu
constexpr uint32_t WINDOW_STYLE_FULLSCREEN = 0x80000000;  // popup

// Window flags of the general chunk.
constexpr uint32_t WINDOW_FLAG_FULLSCREEN = 0x1;
constexpr uint32_t WINDOW_FLAG_KEEP_ASPECT = 0x10;
constexpr uint32_t WINDOW_FLAG_SHOW_CURSOR = 0x20;
constexpr uint32_t WINDOW_FLAG_SIZEABLE = 0x40;
constexpr uint32_t WINDOW_FLAG_BORDERLESS = 0x4000;

constexpr int32_t WINDOW_CURSOR_TABLE_SIZE = 16;
constexpr int32_t WINDOW_CURSOR_INDEX_NONE = 1;

struct WindowState {
    bool created = false;  // the window handle is non-null
    uint32_t windowedStyle = WINDOW_STYLE_FIXED;
    uint32_t borderlessStyle = WINDOW_STYLE_BORDERLESS;
    uint32_t fullscreenStyle = WINDOW_STYLE_FULLSCREEN;
    uint32_t currentStyle = WINDOW_STYLE_FIXED;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t outerWidth = 0;
    int32_t outerHeight = 0;
    int32_t baseWidth = 0;   // the general chunk's window size
    int32_t baseHeight = 0;
    int32_t savedWidth = -1;  // windowed size to go back to after fullscreen
    int32_t savedHeight = -1;
    int32_t minWidth = -1;
    int32_t minHeight = -1;
    int32_t maxWidth = -1;
    int32_t maxHeight = -1;
    uint32_t colour = 0xFF000000;
    std::string caption;
    int32_t currentCursor = 0;  // cursor table index; WINDOW_CURSOR_INDEX_NONE: hidden
    int32_t cursorKind = 0;     // script cursor constant
    bool focus = false;
    int32_t captureCount = 0;
    bool sizing = false;
    bool firstSize = true;
    bool quitPosted = false;    // the close request waits for the message pump

    // What the window reads from the data file and the options.
    uint32_t windowFlags = 0;   // general chunk window flags
    bool optionShowCursor = true;
    bool optionAltEnter = true;
    std::string displayName;    // the game's display name (the first caption)

    // Run state kept beside the window.
    bool pauseRequested = false;
    bool paused = false;
    void* currentRoom = nullptr;
};

WindowState& Window_State();
// The window colour (RGB; the record keeps it with alpha 255).
void Window_SetColour(int32_t colour);
int32_t Window_GetColour();
