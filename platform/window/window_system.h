// Window layer: the one game window, its events, the cursor, the clipboard,
// message boxes and display queries, behind a small interface with an SDL2
// back end and a recording back end for tests.
//
// Design principles
// - The engine validates. A back end trusts its arguments apart from null
//   texts, and answers a call it cannot carry out with false / 0 / nothing.
// - Errors come back as return values, never as exceptions; nothing here
//   throws or reports to a console.
// - A back end never calls upward into the engine: events wait in its queue
//   until the engine's message pump polls them, which is the one point where
//   input enters the frame.
// - Coordinates are integer pixels: client coordinates for events, screen
//   (desktop) coordinates for window positions, the cursor and displays.
// - Keys are Windows virtual-key codes (0-255), mapped from SDL scancodes by
//   the table in key_map.cpp. Characters arrive as UTF-16 code units.
// - Main thread only. A back end may allocate freely; it owns every native
//   resource it creates and frees it in Shutdown or its destructor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

enum class WindowEventKind : int32_t {
    None = 0,
    Close,          // the user asked to close the window
    Size,           // value: 0 restored, 1 minimised, 2 maximised; x, y: client size
    Activate,       // value: 1 activated, 0 deactivated; flags WINDOW_EVENT_OTHER_PROGRAM
    ActivateApp,    // value: 1 the program became active, 0 another one did
    SetFocus,       // keyboard focus gained
    KillFocus,      // keyboard focus lost
    KeyDown,        // key: virtual-key code; flags: repeat, extended, system; mods
    KeyUp,          // key, flags: extended, system; mods
    Char,           // key: one UTF-16 code unit
    MouseMove,      // x, y
    ButtonDown,     // key: button 1 left, 2 right, 3 middle, 4/5 extra; x, y
    ButtonUp,       // as ButtonDown; flags WINDOW_EVENT_NONCLIENT over the frame
    Wheel,          // value: delta, 120 per notch, positive away from the user; x, y; mods: wheel bits
    AltEnter,       // the system key-menu command for Alt+Enter
    DeviceChange,   // an input device arrived or left
    SetCursor,      // the cursor moved over the client area (flags WINDOW_EVENT_NONCLIENT otherwise)
    // Touch contacts after the first one (which arrives as the mouse):
    // key: pointer id; x, y: client position.
    PointerDown,
    PointerUpdate,
    PointerUp,
};

// WindowEvent::flags
constexpr uint32_t WINDOW_EVENT_REPEAT = 0x1;         // key held down and repeated
constexpr uint32_t WINDOW_EVENT_EXTENDED = 0x2;       // right-hand Ctrl/Alt, navigation keys
constexpr uint32_t WINDOW_EVENT_SYSTEM = 0x4;         // key with Alt held (or F10)
constexpr uint32_t WINDOW_EVENT_OTHER_PROGRAM = 0x8;  // deactivation by another program
constexpr uint32_t WINDOW_EVENT_NONCLIENT = 0x10;     // outside the client area

// WindowEvent::mods for key events: the modifier keys held at the time.
constexpr uint32_t WINDOW_MOD_SHIFT = 0x1;
constexpr uint32_t WINDOW_MOD_ALT = 0x2;
constexpr uint32_t WINDOW_MOD_CTRL = 0x4;
// WindowEvent::mods for wheel events.
constexpr uint32_t WINDOW_WHEEL_SHIFT = 1;
constexpr uint32_t WINDOW_WHEEL_ALT = 2;
constexpr uint32_t WINDOW_WHEEL_CTRL = 4;
constexpr uint32_t WINDOW_WHEEL_LEFT = 8;
constexpr uint32_t WINDOW_WHEEL_RIGHT = 16;
constexpr uint32_t WINDOW_WHEEL_MIDDLE = 32;

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::None;
    int32_t key = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t value = 0;
    uint32_t flags = 0;
    uint32_t mods = 0;
};

struct WindowRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

// The frame the desktop puts around a bordered window.
struct WindowFrameMetrics {
    int32_t captionHeight = 0;  // title bar
    int32_t frameSize = 0;      // one side of the sizing frame
};

struct WindowCreateDesc {
    int32_t x = 0;  // outer top-left, screen coordinates
    int32_t y = 0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    bool bordered = true;
    bool resizable = false;
    bool fullscreen = false;
};

// Cursor shapes, in the order of the engine's cursor table.
enum class WindowCursor : int32_t {
    Arrow = 0, None, Cross, IBeam, SizeNESW, SizeNS, SizeNWSE, SizeWE,
    UpArrow, Wait, Hand, No, AppStarting, Help, SizeAll, None2, Count
};

// Buttons of a message box; the answer is the button chosen. Ok and
// AbortIgnore show an error box, YesNo a question (Return picks Yes, Escape
// No). Failed: no box could be shown, or it was closed without a button.
enum class WindowMessageBoxButtons : int32_t { Ok, AbortIgnore, YesNo };
enum class WindowMessageBoxAnswer : int32_t { Ok, Abort, Ignore, Failed, Yes, No };

class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;
    virtual const char* Name() const = 0;

    // --- the window ---
    virtual bool CreateMainWindow(const WindowCreateDesc& desc) = 0;  // hidden until Show
    virtual void DestroyMainWindow() = 0;
    virtual bool HasWindow() const = 0;
    virtual void* NativeHandle() const = 0;  // null without a window
    virtual void Show() = 0;
    virtual void Raise() = 0;
    virtual void SetTitle(const char* utf8) = 0;
    virtual bool GetClientRect(WindowRect* out) const = 0;  // client area, screen coordinates
    virtual bool GetOuterRect(WindowRect* out) const = 0;   // with the frame
    virtual void SetOuterRect(const WindowRect& rect) = 0;
    virtual void SetBordered(bool bordered) = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool HasFocus() const = 0;
    virtual WindowFrameMetrics FrameMetrics() const = 0;
    // Limits of the client size while the user drags the border; 0: none.
    virtual void SetSizeLimits(int32_t minW, int32_t minH, int32_t maxW, int32_t maxH) = 0;
    // Keeps mouse events coming while a button is held outside the window.
    virtual void CaptureMouse(bool on) = 0;

    // --- events ---
    virtual bool PollEvent(WindowEvent* out) = 0;

    // --- keyboard ---
    // The key's physical state now, by virtual-key code (the generic and the
    // left/right Shift, Ctrl and Alt codes included).
    virtual bool IsKeyDown(int32_t vk) const = 0;
    virtual bool IsNumLockOn() const = 0;
    // Puts a synthetic key-down or key-up into this program's own event
    // queue; it comes back through PollEvent like a real one.
    virtual void PostKey(int32_t vk, bool down) = 0;

    // --- cursor ---
    virtual void SetCursorShape(WindowCursor cursor) = 0;  // None / None2 hide it
    virtual bool GetCursorPos(int32_t* x, int32_t* y) const = 0;  // screen
    virtual void SetCursorPos(int32_t x, int32_t y) = 0;          // screen

    // --- displays ---
    virtual int32_t DisplayCount() const = 0;
    virtual bool DisplayBounds(int32_t index, WindowRect* out) const = 0;
    virtual int32_t DisplayRefreshRate(int32_t index) const = 0;  // 0: unknown
    // The display's horizontal and vertical dots per inch; false when unknown.
    virtual bool DisplayDpi(int32_t index, float* horizontal, float* vertical) const = 0;
    virtual int32_t PrimaryDisplay() const = 0;
    // The display that holds most of the window (the primary one without a window).
    virtual int32_t WindowDisplay() const = 0;

    // --- clipboard and message boxes ---
    virtual bool GetClipboardText(std::string* out) const = 0;
    virtual bool SetClipboardText(const char* utf8) = 0;
    virtual WindowMessageBoxAnswer MessageBox(const char* title, const char* text, WindowMessageBoxButtons buttons) = 0;

    // --- dialog windows ---
    // Small windows of their own that show pixels the engine draws (its
    // dialogs). Events of a dialog window arrive only through
    // PollDialogEvent, in client coordinates of that window; a Close event
    // means the user closed it. A back end without a display opens none (0).
    virtual int32_t OpenDialogWindow(const char* title, int32_t width, int32_t height) {
        (void)title;
        (void)width;
        (void)height;
        return 0;
    }
    virtual bool PollDialogEvent(int32_t dialog, WindowEvent* out) {
        (void)dialog;
        (void)out;
        return false;
    }
    // Shows `width` x `height` RGBA pixels (top row first) as the dialog's content.
    virtual void PresentDialog(int32_t dialog, const uint8_t* rgba, int32_t width, int32_t height) {
        (void)dialog;
        (void)rgba;
        (void)width;
        (void)height;
    }
    virtual void CloseDialogWindow(int32_t dialog) { (void)dialog; }
};

// The back end in use. The first call without one installed picks the SDL
// back end when SDL video starts, else the recording one (no display).
IWindowSystem& WindowSystem_Get();
// Installs a back end (tests); null puts back the automatic choice.
void WindowSystem_Set(std::unique_ptr<IWindowSystem> system);
bool WindowSystem_IsInstalled();
// True when the automatic choice found no display: SDL video started only on
// its offscreen driver, or did not start and the recording back end took
// over. The game window then exists only in memory.
bool WindowSystem_HasNoDisplay();
