// Window geometry, caption, cursor, colour, limits and mouse operations.
#include "engine/host/window_geometry.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/core/process.h"
#include "engine/datafile/host_provider.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/host/window_state.h"
#include "platform/window/window_system.h"

namespace {

// Answers questions about the game window and carries out changes to its place, size, border,
// cursor and mouse. Wishes are kept in the shared window and display state, and the platform
// window system is called once a window exists. Callers speak of the client area, while the
// platform is given the outer rectangle, so the setters add the frame and caption. Changes of
// size, border or fullscreen also start a countdown in the display state.
constexpr int32_t kResetFrames = 10;
constexpr int32_t kLockSettleUpdates = 10;

bool ClientRect(WindowRect* rect) {
    // Without a window this fails silently, and the four client getters built on it return 0.
    if (!Window_State().created) return false;
    if (WindowSystem_Get().GetClientRect(rect)) return true;
    DebugConsole->Output("GetClientRect failed (%d)\n", errno);
    return false;
}

int32_t CaptionHeight() {
    const WindowState& s = Window_State();
    // A borderless window has no caption to allow for.
    return s.currentStyle == s.windowedStyle ? WindowSystem_Get().FrameMetrics().captionHeight : 0;
}

// Fullscreen and the wallpaper host leave the window where it is.
bool PlacementLocked() { return Display_State().fullscreenWanted || Process_Settings().wallpaperMode; }

void UpdateCursor() {
    const WindowState& s = Window_State();
    // A locked mouse overrides the chosen cursor but leaves cursorKind alone, so unlocking brings
    // the choice back.
    const int32_t index = IO_MouseLocked() ? WINDOW_CURSOR_INDEX_NONE : Window_CursorIndexOf(s.cursorKind);
    // A negative index, or the option to show the cursor being off, leaves the present cursor as
    // it is.
    if (index >= 0 && s.optionShowCursor) Window_ApplyCursor(index);
}

int64_t Overlap(const WindowRect& a, const WindowRect& b) {
    // Width and height of the common part; rectangles that merely touch give 0 and count as not
    // overlapping.
    const int64_t w = std::min<int64_t>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int64_t h = std::min<int64_t>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

int64_t Distance(const WindowRect& a, const WindowRect& b) {
    // The gap on an axis is 0 where the ranges meet. If one rectangle ends at x 800, the other
    // starts at 1000 and their heights overlap, the result is 200 x 200 = 40000. The square is
    // enough for comparing.
    const int64_t dx = std::max<int64_t>({0, static_cast<int64_t>(b.x) - (a.x + a.w), static_cast<int64_t>(a.x) - (b.x + b.w)});
    const int64_t dy = std::max<int64_t>({0, static_cast<int64_t>(b.y) - (a.y + a.h), static_cast<int64_t>(a.y) - (b.y + b.h)});
    return dx * dx + dy * dy;
}

}  // namespace

bool Window_IsFullscreen() { return Display_State().fullscreenWanted; }

namespace {

void SwitchFullscreen(bool on) {
    if (!Window_State().created) return;
    DisplayState& d = Display_State();
    // Asking for the present mode must not overwrite the saved size or restart the countdown.
    if (on == d.fullscreenWanted) return;
    if (on) {
        WindowState& s = Window_State();
        // Without a back buffer yet, the client area is what it shows.
        s.savedWidth = d.backBufferWidth > 0 ? d.backBufferWidth : Window_GetClientWidth();
        s.savedHeight = d.backBufferHeight > 0 ? d.backBufferHeight : Window_GetClientHeight();
    }
    d.fullscreenWanted = on;
    Display_ResizeCountdown() = kResetFrames;
}

}  // namespace

void Window_SetFullscreen(bool on) {
    // Forced windowed mode blocks switching on; switching off still goes through.
    if (on && Process_Settings().forceWindowed) return;
    SwitchFullscreen(on);
}

void Window_ToggleFullscreen() { SwitchFullscreen(!Display_State().fullscreenWanted); }

int32_t Window_GetClientWidth() {
    WindowRect r;
    return ClientRect(&r) ? r.w : 0;
}

int32_t Window_GetClientHeight() {
    WindowRect r;
    return ClientRect(&r) ? r.h : 0;
}

int32_t Window_GetClientX() {
    WindowRect r;
    return ClientRect(&r) ? r.x : 0;
}

int32_t Window_GetClientY() {
    WindowRect r;
    return ClientRect(&r) ? r.y : 0;
}

void Window_SetPosition(int32_t x, int32_t y) {
    if (!Window_State().created || PlacementLocked()) return;
    IWindowSystem& system = WindowSystem_Get();
    WindowRect outer;
    WindowRect client;
    if (!system.GetOuterRect(&outer) || !system.GetClientRect(&client)) return;
    // The side border is half the width difference. With an outer width of 816, a client width of
    // 800 and a caption of 23, a request for (100, 100) puts the outer corner at (92, 69), so that
    // the client area lands on the requested point.
    const int32_t side = (outer.w - client.w) / 2;
    system.SetOuterRect(WindowRect{x - side, y - side - CaptionHeight(), outer.w, outer.h});
}

void Window_ApplyRequestedSize() {
    WindowState& s = Window_State();
    DisplayState& d = Display_State();
    if (!s.created || d.fullscreenWanted || d.requestedWidth <= 0 || d.requestedHeight <= 0) return;
    IWindowSystem& system = WindowSystem_Get();
    WindowRect outer;
    WindowRect client;
    if (!system.GetOuterRect(&outer) || !system.GetClientRect(&client)) return;
    if (client.w == d.requestedWidth && client.h == d.requestedHeight) return;
    // The frame is measured, not assumed: outer 816 x 639 around client 800 x 600 gives 16 and 39,
    // so a request for 1024 x 768 sets an outer size of 1040 x 807.
    const int32_t frameW = outer.w - client.w;
    const int32_t frameH = outer.h - client.h;
    system.SetOuterRect(WindowRect{outer.x, outer.y, d.requestedWidth + frameW, d.requestedHeight + frameH});
    // The stored sizes follow the request; they are not read back from the platform.
    s.clientWidth = d.requestedWidth;
    s.clientHeight = d.requestedHeight;
    s.outerWidth = d.requestedWidth + frameW;
    s.outerHeight = d.requestedHeight + frameH;
}

void Window_SetSize(int32_t w, int32_t h) {
    if (!Window_State().created || w <= 0 || h <= 0) return;
    DisplayState& d = Display_State();
    // The request is recorded before the early returns, so it is kept even in fullscreen, where
    // the window is not resized.
    d.requestedWidth = w;
    d.requestedHeight = h;
    WindowRect client;
    if (ClientRect(&client) && client.w == w && client.h == h) return;
    if (d.fullscreenWanted) return;
    int32_t& countdown = Display_ResizeCountdown();
    // A countdown at 1 is left to run out and one above 10 is not shortened; other values such as
    // 0 or 5 go back to 10.
    if (countdown <= kResetFrames && countdown != 1) countdown = kResetFrames;
    d.windowSizeChanged = true;
    // The host provider gets the first chance to apply the size; if it reports false, the window
    // is resized directly here.
    if (!Host_Provider().ApplyPendingWindowSize()) Window_ApplyRequestedSize();
}

void Window_SetRectangle(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!Window_State().created) return;
    Window_SetPosition(x, y);
    Window_SetSize(w, h);
    // Set here as well, because Window_SetSize returns before setting it when the size already
    // fits.
    Display_State().windowSizeChanged = true;
}

void Window_Center() {
    if (!Window_State().created || PlacementLocked()) return;
    IWindowSystem& system = WindowSystem_Get();
    WindowRect outer;
    if (!system.GetOuterRect(&outer)) return;
    DisplayState& d = Display_State();
    if (d.displayWidth <= 0 || d.displayHeight <= 0) Display_RefreshSize();
    WindowRect screen{0, 0, d.displayWidth, d.displayHeight};
    WindowRect bounds;
    // If the bounds cannot be read, the origin stays at (0, 0).
    if (system.DisplayBounds(system.WindowDisplay(), &bounds)) screen.x = bounds.x, screen.y = bounds.y;
    // On a 1920 x 1080 screen starting at x 1920, an outer size of 800 x 600 goes to (2480, 240).
    system.SetOuterRect(WindowRect{screen.x + (screen.w - outer.w) / 2, screen.y + (screen.h - outer.h) / 2, outer.w, outer.h});
}

void Window_SetShowBorder(bool show) {
    WindowState& s = Window_State();
    if (!s.created) return;
    const uint32_t style = show ? s.windowedStyle : s.borderlessStyle;
    if (style == s.currentStyle) return;
    const int32_t captionWhenWindowed = WindowSystem_Get().FrameMetrics().captionHeight;
    // Must be worked out before currentStyle changes, since it depends on the old style.
    const int32_t oldCaption = s.currentStyle == s.windowedStyle ? captionWhenWindowed : 0;
    // Stored ahead of the fullscreen test, so the choice is remembered although the window is not
    // touched then.
    s.currentStyle = style;
    if (Display_State().fullscreenWanted) return;
    IWindowSystem& system = WindowSystem_Get();
    WindowRect outer;
    WindowRect client;
    if (!system.GetOuterRect(&outer) || !system.GetClientRect(&client)) return;
    WindowRect next;
    if (!show) {
        next.x = outer.x + (outer.w - client.w) / 2;
        // The borderless window takes the place of the old client area. With outer 816 x 639,
        // client 800 x 600 and caption 23, the border is 8, so it moves 8 right and 31 down.
        next.y = outer.y + (outer.h - client.h - oldCaption) / 2 + oldCaption;
        next.w = client.w;
        next.h = client.h;
    } else {
        int32_t w = outer.w;
        int32_t h = outer.h;
        Window_AdjustRect(style, &w, &h);
        const int32_t frame = (w - outer.w) / 2;
        // The reverse step: the outer corner moves up and left by frame and caption, so the
        // content keeps its place.
        next = WindowRect{outer.x - frame, outer.y - frame - captionWhenWindowed, w, h};
    }
    Display_ResizeCountdown() = kResetFrames;
    system.SetBordered(show);
    system.SetOuterRect(next);
    s.outerWidth = next.w;
    s.outerHeight = next.h;
}

bool Window_HasBorder() {
    const WindowState& s = Window_State();
    return s.currentStyle == s.windowedStyle;
}

void Window_SetCaption(const char* text) {
    WindowState& s = Window_State();
    // Kept even without a window; null becomes an empty caption.
    s.caption = text != nullptr ? text : "";
    if (s.created) WindowSystem_Get().SetTitle(s.caption.c_str());
}

// The pointer refers to the stored string, so the next Window_SetCaption can make it invalid.
const char* Window_GetCaption() { return Window_State().caption.c_str(); }

void Window_SetCursor(int32_t kind) {
    Window_State().cursorKind = kind;
    if (Window_State().created) UpdateCursor();
}

int32_t Window_GetCursor() { return Window_State().cursorKind; }

void Window_SetMouseLocked(bool lock) {
    // Repeating the present setting must not start the settling updates again.
    if (lock == IO_MouseLocked()) return;
    IO_SetMouseLocked(lock, kLockSettleUpdates);
    if (Window_State().created) UpdateCursor();
}

bool Window_IsMouseLocked() { return IO_MouseLocked(); }
int32_t Window_GetMouseDeltaX() { return IO_MouseDeltaX(); }
int32_t Window_GetMouseDeltaY() { return IO_MouseDeltaY(); }

void Window_SetMousePos(int32_t x, int32_t y) {
    const WindowState& s = Window_State();
    // A window without focus does not move the user's pointer.
    if (!s.created || !s.focus) return;
    IWindowSystem& system = WindowSystem_Get();
    WindowRect client;
    if (!system.GetClientRect(&client)) {
        // The outer rectangle stands in when the client one cannot be read; x and y then count
        // from the frame's corner.
        if (!system.GetOuterRect(&client)) return;
    }
    system.SetCursorPos(client.x + x, client.y + y);
}

int32_t Window_GetMouseX() { return IO_DeviceX(0); }
int32_t Window_GetMouseY() { return IO_DeviceY(0); }


// The limits act when the user drags the border (Window_SetSize does not
// check them): the layer is told the client limits, a value <= 0 being none.
void Window_ApplySizeLimits() {
    const WindowState& s = Window_State();
    if (!s.created) return;
    // Negative limits stay in the state as given and are passed on as 0.
    WindowSystem_Get().SetSizeLimits(s.minWidth > 0 ? s.minWidth : 0, s.minHeight > 0 ? s.minHeight : 0,
                                     s.maxWidth > 0 ? s.maxWidth : 0, s.maxHeight > 0 ? s.maxHeight : 0);
}

void Window_SetMinWidth(int32_t v) {
    Window_State().minWidth = v;
    Window_ApplySizeLimits();
}
void Window_SetMinHeight(int32_t v) {
    Window_State().minHeight = v;
    Window_ApplySizeLimits();
}
void Window_SetMaxWidth(int32_t v) {
    Window_State().maxWidth = v;
    Window_ApplySizeLimits();
}
void Window_SetMaxHeight(int32_t v) {
    Window_State().maxHeight = v;
    Window_ApplySizeLimits();
}
int32_t Window_GetBaseWidth() { return Window_State().baseWidth; }
int32_t Window_GetBaseHeight() { return Window_State().baseHeight; }

int32_t Window_GetVisibleRects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<double>* out) {
    IWindowSystem& system = WindowSystem_Get();
    const int32_t count = system.DisplayCount();
    // Eight zeros per display: the visible part, then the display's bounds, both as left, top,
    // right, bottom. A display whose bounds cannot be read keeps its zeros, so later ones hold
    // their index.
    out->assign(static_cast<size_t>(count) * 8, 0.0);
    for (int32_t i = 0; i < count; ++i) {
        WindowRect m;
        if (!system.DisplayBounds(i, &m)) continue;
        const int64_t left = m.x, top = m.y, right = static_cast<int64_t>(m.x) + m.w,
                      bottom = static_cast<int64_t>(m.y) + m.h;
        double* slot = out->data() + static_cast<size_t>(i) * 8;
        // For (100, 100, 2000, 500) on a 1920 x 1080 display at the origin, the first four become
        // 100, 100, 1920, 500. Without overlap they stay 0.
        if (x1 < right && x2 > left && y1 < bottom && y2 > top) {
            slot[0] = static_cast<double>(std::max<int64_t>(x1, left));
            slot[1] = static_cast<double>(std::max<int64_t>(y1, top));
            slot[2] = static_cast<double>(std::min<int64_t>(x2, right));
            slot[3] = static_cast<double>(std::min<int64_t>(y2, bottom));
        }
        slot[4] = static_cast<double>(left);
        slot[5] = static_cast<double>(top);
        slot[6] = static_cast<double>(right);
        slot[7] = static_cast<double>(bottom);
    }
    return count;
}

void Window_EnsureOnScreen() {
    WindowState& s = Window_State();
    if (!s.created) return;
    IWindowSystem& system = WindowSystem_Get();
    WindowRect client;
    if (!system.GetClientRect(&client)) return;
    // Combines the actual position with the client size held in the state.
    const WindowRect area{client.x, client.y, s.clientWidth, s.clientHeight};
    const int32_t count = system.DisplayCount();
    int32_t nearest = -1;
    int64_t nearestDistance = INT64_MAX;
    WindowRect nearestBounds;
    for (int32_t i = 0; i < count; ++i) {
        WindowRect m;
        if (!system.DisplayBounds(i, &m)) continue;
        // Any visible part on one display is enough to leave the window alone.
        if (Overlap(area, m) > 0) return;
        const int64_t distance = Distance(area, m);
        // The strict comparison keeps the lower display index when two are equally near.
        if (distance < nearestDistance) nearest = i, nearestDistance = distance, nearestBounds = m;
    }
    if (nearest < 0) return;
    int32_t x = area.x;
    int32_t y = area.y;
    // With a display from 0 to 1920 and a window 800 wide, x = -900 becomes 0 and x = 2000 becomes
    // 1120. An axis that already overlaps is unchanged.
    if (area.x + area.w < nearestBounds.x)
        x = nearestBounds.x;
    else if (area.x > nearestBounds.x + nearestBounds.w)
        x = nearestBounds.x + nearestBounds.w - area.w;
    if (area.y + area.h < nearestBounds.y)
        y = nearestBounds.y;
    else if (area.y > nearestBounds.y + nearestBounds.h)
        y = nearestBounds.y + nearestBounds.h - area.h;
    // Goes through the normal setters, so their fullscreen and wallpaper rules apply here too.
    Window_SetPosition(x, y);
    Window_SetSize(area.w, area.h);
    Display_State().windowSizeChanged = true;
}
