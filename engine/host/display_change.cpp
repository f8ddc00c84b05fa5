// Display changes: pending window sizes, fullscreen switches and the swap
// chain rebuild at the end of the resize countdown.
#include "engine/host/display_change.h"

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/device.h"
#include "engine/graphics/device_internal.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/host/window_geometry.h"
#include "engine/host/window_state.h"
#include "platform/window/window_system.h"

namespace {

// Brings the window, swap chain and render size in line with the size and screen mode held in the
// shared DisplayState, where -1 in requestedWidth or requestedHeight means that no size is
// pending. Display_ApplyPendingWindowSize follows a request with the window and render size but
// leaves it pending. Display_ApplyChange, reached through Display_FinishResize after the surfaces
// are freed, rebuilds the swap chain and then clears the request. Display_FollowFullscreenWindow
// only starts the countdown, when a full-screen window's client area no longer matches the
// rendered size.
constexpr int32_t kResetFrames = 10;

// The order matters: WindowSystem_Get is not reached unless a system is installed. Callers that
// get false skip the window calls but still update the device's sizes.
bool HaveWindow() { return Window_State().created && WindowSystem_IsInstalled() && WindowSystem_Get().HasWindow(); }

// Outer rectangle for a client area under the windowed style, at (x, y).
WindowRect OuterFor(int32_t x, int32_t y, int32_t clientW, int32_t clientH) {
    int32_t w = clientW, h = clientH;
    Window_AdjustRect(Window_State().windowedStyle, &w, &h);
    return WindowRect{x, y, w, h};
}

// Asks for the display the window is on, so x and y can be non-zero on a second monitor. Without a
// window, or when the query fails, the origin is taken as 0, 0.
WindowRect MonitorBounds() {
    WindowRect bounds{0, 0, 0, 0};
    if (HaveWindow()) {
        IWindowSystem& windows = WindowSystem_Get();
        if (windows.DisplayBounds(windows.WindowDisplay(), &bounds)) return bounds;
    }
    int32_t w = 0, h = 0;
    Display_GetMonitorSize(&w, &h);
    return WindowRect{0, 0, w, h};
}

void Centre(int32_t clientW, int32_t clientH, bool windowedStyle) {
    if (!HaveWindow()) return;
    const WindowRect monitor = MonitorBounds();
    WindowRect outer{0, 0, clientW, clientH};
    if (windowedStyle) outer = OuterFor(0, 0, clientW, clientH);
    // A monitor at x 1920 with width 1920 and an outer width of 800 gives 1920 + 560 = 2480. An
    // outer rectangle wider than the monitor gets a negative offset and overhangs both sides
    // equally.
    outer.x = monitor.x + (monitor.w - outer.w) / 2;
    outer.y = monitor.y + (monitor.h - outer.h) / 2;
    WindowSystem_Get().SetOuterRect(outer);
}

}  // namespace

void Display_ApplyPendingWindowSize() {
    GraphicsDisplay& d = GR_Display();
    DisplayState& host = Display_State();
    d.fullscreenRequested = host.fullscreenWanted;
    // In or on the way to full screen the request stays pending, and Display_ApplyChange deals
    // with it.
    if (d.fullscreenRequested || d.fullscreenActive) return;
    if (host.requestedWidth == -1 || host.requestedHeight == -1) return;
    if (HaveWindow()) {
        IWindowSystem& windows = WindowSystem_Get();
        WindowRect client;
        if (!windows.GetClientRect(&client)) return;
        WindowRect outer;
        if (!windows.GetOuterRect(&outer)) return;
        // The outer top-left corner is kept, so the window grows or shrinks at its right and
        // bottom edges.
        const WindowRect wanted = OuterFor(outer.x, outer.y, host.requestedWidth, host.requestedHeight);
        windows.SetOuterRect(wanted);
        Window_State().clientWidth = host.requestedWidth;
        Window_State().clientHeight = host.requestedHeight;
    }
    GR_SetRenderSize(host.requestedWidth, host.requestedHeight);
}

bool Display_FinishResize() {
    Surface_FreeAll();
    Display_ApplyChange();
    GR_Gpu_ClearTarget(0, 1.0f, 0, 3);
    if (GeneralInfo_State().version2) {
        GR_RenderStates().Flush();
    } else {
        GR_Gpu_ResetStates();
    }
    return true;
}

void Display_ApplyChange() {
    GraphicsDisplay& d = GR_Display();
    DisplayState& host = Display_State();
    d.fullscreenRequested = host.fullscreenWanted;
    const bool F = d.fullscreenRequested;
    GR_Pacing().vsyncTimingFailed = false;
    // The size to return to comes from the window state if both its values are positive, otherwise
    // from the device's own saved size, and failing that from the current window size.
    if (Window_State().savedWidth > 0 && Window_State().savedHeight > 0) {
        d.savedWidth = Window_State().savedWidth;
        d.savedHeight = Window_State().savedHeight;
    }
    if (d.savedWidth <= 0 || d.savedHeight <= 0) {
        d.savedWidth = d.windowWidth;
        d.savedHeight = d.windowHeight;
    }
    bool restyle, stay;
    // The starting windowed size is used once and then set to -1. A complete pending request takes
    // precedence over it.
    if (!F && d.startWindowedWidth != -1) {
        if (host.requestedWidth == -1 || host.requestedHeight == -1) {
            host.requestedWidth = d.startWindowedWidth;
            host.requestedHeight = d.startWindowedHeight;
        }
        d.startWindowedWidth = d.startWindowedHeight = -1;
        restyle = true;
        stay = false;
    } else {
        restyle = d.fullscreenActive;
        stay = F && d.fullscreenActive;
    }
    const bool pending = host.requestedWidth != -1 && host.requestedHeight != -1;
    // With 800x600 on screen and 1280x720 pending, the target is 1280x720. When the window stays
    // full screen the target is the current size, whatever is pending.
    const int32_t targetW = pending && !stay ? host.requestedWidth : d.windowWidth;
    const int32_t targetH = pending && !stay ? host.requestedHeight : d.windowHeight;
    bool sameSize = false;
    // An unchanged size must not move the window, so the later steps keep its position instead of
    // centring it.
    if ((targetW == d.windowWidth && targetH == d.windowHeight) || stay) {
        d.keepPosition = true;
        sameSize = true;
    }
    if (!F) {
        if (restyle && HaveWindow()) {
            WindowSystem_Get().SetFullscreen(false);
            Window_State().currentStyle = Window_State().windowedStyle;
        }
        if (!pending && !sameSize) {
            d.maxWidth = d.savedWidth;
            d.maxHeight = d.savedHeight;
        }
        int32_t W, H;
        if (pending) {
            // The request also replaces the saved size.
            W = d.windowWidth = d.savedWidth = host.requestedWidth;
            H = d.windowHeight = d.savedHeight = host.requestedHeight;
        } else {
            W = d.savedWidth;
            H = d.savedHeight;
        }
        if (!sameSize) {
            d.maxWidth = d.windowWidth = W;
            d.maxHeight = d.windowHeight = H;
        }
        GR_Gpu_CreateSwapChain(GR_Gpu_Window(), d.windowWidth, d.windowHeight, d.windowFlags);
        if (HaveWindow()) {
            IWindowSystem& windows = WindowSystem_Get();
            if (d.keepPosition) {
                WindowRect outer;
                if (windows.GetOuterRect(&outer)) windows.SetOuterRect(OuterFor(outer.x, outer.y, d.maxWidth, d.maxHeight));
            } else {
                DebugConsole->Output("Resizing window...");
                Centre(d.windowWidth, d.windowHeight, true);
            }
            Window_EnsureOnScreen();
        }
    } else {
        WindowRect client;
        // A client size that is zero or cannot be read leaves the previous size in force.
        if (stay && HaveWindow() && WindowSystem_Get().GetClientRect(&client) && client.w > 0 && client.h > 0) {
            // Already full screen: render for the size the window has.
            d.windowWidth = d.maxWidth = client.w;
            d.windowHeight = d.maxHeight = client.h;
        }
        if (!stay) {
            if (HaveWindow()) {
                WindowSystem_Get().SetFullscreen(true);
                Window_State().currentStyle = Window_State().fullscreenStyle;
            }
            int32_t mw = 0, mh = 0;
            Display_GetMonitorSize(&mw, &mh);
            d.windowWidth = d.maxWidth = d.displayWidth = mw;
            d.windowHeight = d.maxHeight = d.displayHeight = mh;
        }
        // The window itself takes the monitor size, so the request goes into the saved size:
        // 1280x720 asked for on a 1920x1080 monitor renders at 1920x1080 and saves 1280x720.
        if (pending && !stay) {
            d.savedWidth = host.requestedWidth;
            d.savedHeight = host.requestedHeight;
        }
        if (!d.keepPosition) {
            DebugConsole->Output("Resizing fullscreen window...");
            Centre(d.windowWidth, d.windowHeight, false);
        }
        GR_Gpu_CreateSwapChain(GR_Gpu_Window(), d.windowWidth, d.windowHeight, d.windowFlags);
    }
    d.keepPosition = false;
    GR_Gpu_RecreateScreenTarget();
    GR_SetRenderSize(d.windowWidth, d.windowHeight);
    GR_Gpu_ClearTarget(0, 1.0f, 0, 3);
    // While the window stays full screen the request is kept, so that a later change to windowed
    // mode can still apply it.
    if (!stay) {
        host.requestedWidth = -1;
        host.requestedHeight = -1;
    }
}

void Display_FollowFullscreenWindow() {
    const GraphicsDisplay& g = GR_Display();
    const DisplayState& host = Display_State();
    if (!HaveWindow() || !host.fullscreenWanted || !g.fullscreenActive || host.swapChainResizing) return;
    int32_t& countdown = Display_ResizeCountdown();
    // A running countdown is left alone; restarting it each frame would keep it from ever reaching
    // its end.
    if (countdown != 0) return;
    WindowRect client;
    if (!WindowSystem_Get().GetClientRect(&client) || client.w <= 0 || client.h <= 0) return;
    // This ends the cycle: if 1920x1080 is rendered and the client is 1920x1040, the countdown
    // starts, Display_ApplyChange adopts 1920x1040, and the sizes match from then on.
    if (client.w == g.windowWidth && client.h == g.windowHeight) return;
    countdown = kResetFrames;
}
