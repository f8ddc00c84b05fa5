// Window messages to input, focus, pause and display requests.
#include "engine/host/message_proc.h"

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/host/window_geometry.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/input_events.h"
#include "engine/input/io_messages.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/host/window_state.h"
#include "platform/window/key_map.h"
#include "platform/window/window_system.h"

namespace {

constexpr int32_t kResetFrames = 10;
constexpr int32_t kSizeRestored = 0;
constexpr int32_t kSizeMaximised = 2;

void PostQuit() { Window_State().quitPosted = true; }

void KeyDown(int32_t key, uint32_t mods, bool repeat) { IO_OnKeyDown(key, mods, repeat); }
void KeyUp(int32_t key, uint32_t mods) { IO_OnKeyUp(key, mods); }

// The generic key, then for Alt and Ctrl the left or right one.
int32_t SideKeyOf(const WindowEvent& e) {
    const bool right = (e.flags & WINDOW_EVENT_EXTENDED) != 0;
    if (e.key == VK_MENU) return right ? VK_RMENU : VK_LMENU;
    if (e.key == VK_CONTROL) return right ? VK_RCONTROL : VK_LCONTROL;
    return 0;
}

void OnKeyDown(const WindowEvent& e) {
    if ((e.flags & WINDOW_EVENT_SYSTEM) && e.key == VK_F4) {
        // Default processing of Alt+F4: the window is asked to close.
        WindowEvent close;
        close.kind = WindowEventKind::Close;
        Window_Proc(close);
        return;
    }
    const bool repeat = (e.flags & WINDOW_EVENT_REPEAT) != 0;
    KeyDown(e.key, e.mods, repeat);
    if (const int32_t side = SideKeyOf(e)) KeyDown(side, e.mods, repeat);
}

void OnKeyUp(const WindowEvent& e) {
    KeyUp(e.key, e.mods);
    if (const int32_t side = SideKeyOf(e)) KeyUp(side, e.mods);
}

void OnSize(const WindowEvent& e) {
    WindowState& s = Window_State();
    DisplayState& d = Display_State();
    if (s.sizing || d.fullscreenWanted || (e.value != kSizeRestored && e.value != kSizeMaximised) ||
        d.swapChainResizing)
        return;
    if (s.firstSize) {
        s.firstSize = false;
        return;
    }
    int32_t& countdown = Display_ResizeCountdown();
    if (countdown > 0) return;
    d.windowSizeChanged = true;
    const bool known = e.x != 0 && e.y != 0;
    d.requestedWidth = known ? e.x : -1;
    d.requestedHeight = known ? e.y : -1;
    countdown = kResetFrames;
}

void OnActivate(const WindowEvent& e) {
    if (e.value == 0 && (e.flags & WINDOW_EVENT_OTHER_PROGRAM)) Run_RequestPauseEvent();
    // A fullscreen window is minimised on deactivation by the desktop itself
    // (SDL's minimise-on-focus-loss), and restored when activated again.
}

void OnButton(const WindowEvent& e, bool down) {
    WindowState& s = Window_State();
    if (!Process_Settings().wallpaperMode) {
        if (down) {
            if (++s.captureCount == 1) WindowSystem_Get().CaptureMouse(true);
        } else if (--s.captureCount <= 0) {
            s.captureCount = 0;
            WindowSystem_Get().CaptureMouse(false);
        }
    }
    if (down) IO_OnMouseButtonDown(e.key, e.x, e.y);
    else IO_OnMouseButtonUp(e.key, e.x, e.y);
}

void OnWheel(const WindowEvent& e) {
    if (e.value > 0) IO_OnWheelUp();
    if (e.value < 0) IO_OnWheelDown();
}

void OnSetCursor(const WindowEvent& e) {
    if (e.flags & WINDOW_EVENT_NONCLIENT) return;
    const WindowState& s = Window_State();
    Window_ApplyCursor(s.optionShowCursor ? s.currentCursor : WINDOW_CURSOR_INDEX_NONE);
}

}  // namespace

void Window_Proc(const WindowEvent& e) {
    WindowState& s = Window_State();
    switch (e.kind) {
        case WindowEventKind::Close:
            ReleaseConsole->Output("###game_end###254\n");
            PostQuit();
            break;
        case WindowEventKind::Size: OnSize(e); break;
        case WindowEventKind::Activate: OnActivate(e); break;
        case WindowEventKind::SetFocus: s.focus = true; break;
        case WindowEventKind::KillFocus: s.focus = false; break;
        case WindowEventKind::ActivateApp:
            IO_ClearKeyboard();
            IO_ClearMouseDevice(0);
            s.focus = e.value != 0;
            break;
        case WindowEventKind::SetCursor: OnSetCursor(e); break;
        case WindowEventKind::KeyDown: OnKeyDown(e); break;
        case WindowEventKind::KeyUp: OnKeyUp(e); break;
        case WindowEventKind::Char:
            IO_OnChar(static_cast<uint16_t>(e.key));
            break;
        case WindowEventKind::AltEnter:
            if (s.optionAltEnter) Window_ToggleFullscreen();
            break;
        case WindowEventKind::MouseMove:
            IO_OnMouseMove(static_cast<int16_t>(e.x), static_cast<int16_t>(e.y));
            break;
        case WindowEventKind::ButtonDown: OnButton(e, true); break;
        case WindowEventKind::ButtonUp: OnButton(e, false); break;
        case WindowEventKind::Wheel: OnWheel(e); break;
        case WindowEventKind::DeviceChange:
            Joystick_Detect();
            Gamepad_Rescan();
            break;
        case WindowEventKind::PointerDown: IO_OnPointerDown(e.key, e.x, e.y); break;
        case WindowEventKind::PointerUpdate: IO_OnPointerUpdate(e.key, e.x, e.y); break;
        case WindowEventKind::PointerUp: IO_OnPointerUp(e.key, e.x, e.y); break;
        case WindowEventKind::None: break;
    }
}

void Window_PumpMessages() {
    if (!WindowSystem_IsInstalled()) return;
    IWindowSystem& system = WindowSystem_Get();
    WindowEvent event;
    while (!Window_State().quitPosted && system.PollEvent(&event)) Window_Proc(event);
    if (Window_State().quitPosted) {
        Window_State().quitPosted = false;
        Runner_PostQuit();
    }
}
