// The game window's record, creation and destruction, cursor table, pause
// event and current room.
#include "engine/host/window_state.h"

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/host/host_state.h"
#include "engine/host/window_error_form.h"
#include "engine/host/window_geometry.h"
#include "platform/window/window_system.h"

namespace {

// Builds the game window from the flags in the shared WindowState record, maps script cursor kinds
// to shapes and runs the pause event. Window_Create fits the requested size to the primary
// display, records styles and sizes, then asks the window system for the window; only on success
// does it set created, which the destroy, raise and focus calls check first. A cursor kind passes
// through Window_CursorIndexOf to an index that Window_ApplyCursor hands on. Run_RequestPauseEvent
// only leaves a flag, which Run_UpdatePauseEvent turns into the paused state.
struct CursorRange {
    int32_t first;  // kinds first..last (first >= last, kinds are negative)
    int32_t last;
    int32_t index;
};

constexpr CursorRange kCursorKinds[] = {
    {0, 0, 0},     {-2, -2, 0},   {-1, -1, 1},   {-5, -5, 1},   {-3, -3, 2},   {-4, -4, 3},
    {-6, -6, 4},   {-7, -7, 5},   {-8, -8, 6},   {-9, -9, 7},   {-10, -10, 8}, {-11, -11, 9},
    {-12, -12, 10}, {-21, -21, 10}, {-13, -18, 11}, {-19, -19, 12}, {-22, -22, 14},
};

// Outer size of a client area under a style: a bordered style adds the
// sizing frame on every side and the caption on top.
void AdjustForStyle(uint32_t style, int32_t* w, int32_t* h) {
    if (style == WINDOW_STYLE_BORDERLESS || style == WINDOW_STYLE_FULLSCREEN) return;
    // With a frame of 8 and a caption of 24, a bordered 800 x 600 client gives an outer size of
    // 816 x 640.
    const WindowFrameMetrics metrics = WindowSystem_Get().FrameMetrics();
    *w += 2 * metrics.frameSize;
    *h += 2 * metrics.frameSize + metrics.captionHeight;
}

}  // namespace

bool Window_Exists() { return Window_State().created; }

void Window_AdjustRect(uint32_t style, int32_t* w, int32_t* h) { AdjustForStyle(style, w, h); }

void Window_Create(int32_t width, int32_t height) {
    WindowState& s = Window_State();
    IWindowSystem& system = WindowSystem_Get();
    const uint32_t flags = s.windowFlags;
    const WindowFrameMetrics metrics = system.FrameMetrics();

    WindowRect screen{0, 0, 0, 0};
    system.DisplayBounds(system.PrimaryDisplay(), &screen);
    const int32_t baseWidth = width;
    const int32_t baseHeight = height;
    const bool keepAspect = (flags & WINDOW_FLAG_KEEP_ASPECT) != 0;
    const bool borderless = (flags & WINDOW_FLAG_BORDERLESS) != 0;
    int32_t w = width;
    int32_t h = height;
    // The width is fitted first and the height step works on its result, so with the aspect kept
    // both can shrink the pair. On a 1920 x 1080 screen with frame 8 and caption 24, a bordered
    // 2560 x 1440 becomes 1920 x 1080, then 1848 x 1040. A screen size of 0 skips the fitting.
    if (screen.w > 0 && w > screen.w) {
        if (keepAspect) h = static_cast<int32_t>(static_cast<float>(h) * (static_cast<float>(screen.w) / static_cast<float>(w)));
        w = screen.w;
    }
    const int32_t allowance = borderless ? 0 : 2 * metrics.frameSize + metrics.captionHeight;
    if (screen.h > 0 && h > screen.h - allowance) {
        const int32_t room = screen.h - allowance;
        if (keepAspect) w = static_cast<int32_t>(static_cast<float>(w) * (static_cast<float>(room) / static_cast<float>(h)));
        h = room;
    }

    s.windowedStyle = (flags & WINDOW_FLAG_SIZEABLE) ? WINDOW_STYLE_SIZEABLE : WINDOW_STYLE_FIXED;
    s.borderlessStyle = WINDOW_STYLE_BORDERLESS;
    s.fullscreenStyle = WINDOW_STYLE_FULLSCREEN;
    s.currentStyle = borderless ? s.borderlessStyle : s.windowedStyle;
    uint32_t creationStyle = s.currentStyle;
    if (flags & WINDOW_FLAG_FULLSCREEN) {
        creationStyle = s.fullscreenStyle;
        // The saved size is the requested one, before any fitting, while clientWidth and
        // clientHeight take the fitted one.
        s.savedWidth = baseWidth;
        s.savedHeight = baseHeight;
        Display_State().fullscreenWanted = true;
    }
    s.baseWidth = baseWidth;
    s.baseHeight = baseHeight;
    s.clientWidth = w;
    s.clientHeight = h;

    StartupConsole->Output("AdjustWindowRectEx\n");
    int32_t outerW = w;
    int32_t outerH = h;
    AdjustForStyle(creationStyle, &outerW, &outerH);
    s.outerWidth = outerW;
    s.outerHeight = outerH;
    Display_State().displayWidth = screen.w;
    Display_State().displayHeight = screen.h;

    // Over ssh or on a machine without a display the game runs unseen; say so
    // once, or it looks as if the program hung.
    bool& saidNoDisplay = Host_State().saidNoDisplay;
    if (WindowSystem_HasNoDisplay() && !saidNoDisplay) {
        ReleaseConsole->Output("no display: running without a visible window\n");
        saidNoDisplay = true;
    }
    StartupConsole->Output("RegisterClassEx\n");
    StartupConsole->Output("CreateWindowEx\n");
    WindowCreateDesc desc;
    // Centres the outer rectangle, not the client area; screen.x and screen.y add the display's
    // own offset.
    desc.x = screen.x + (screen.w - outerW) / 2;
    desc.y = screen.y + (screen.h - outerH) / 2;
    desc.clientWidth = w;
    desc.clientHeight = h;
    desc.bordered = creationStyle != WINDOW_STYLE_BORDERLESS && creationStyle != WINDOW_STYLE_FULLSCREEN;
    desc.resizable = s.windowedStyle == WINDOW_STYLE_SIZEABLE;
    desc.fullscreen = creationStyle == WINDOW_STYLE_FULLSCREEN;
    if (!system.CreateMainWindow(desc)) {
        ReleaseConsole->Output("Failed to create mainwindow\n");
        return;
    }
    // Set before the calls below, because window operations do nothing without a window.
    s.created = true;
    s.focus = true;  // a new window has the focus until the system reports otherwise
    Window_SetCaption(s.displayName.c_str());
    Window_InstallErrorForm();
    Window_ApplySizeLimits();

    if ((flags & WINDOW_FLAG_SHOW_CURSOR) && s.optionShowCursor) {
        s.cursorKind = 0;
        Window_ApplyCursor(0);
    } else {
        s.cursorKind = -1;
        Window_ApplyCursor(WINDOW_CURSOR_INDEX_NONE);
    }
}

void Window_Destroy() {
    if (!Window_State().created) return;
    // Removed while the window still exists; created is cleared last, and a second call then
    // returns at once.
    Window_RemoveErrorForm();
    WindowSystem_Get().DestroyMainWindow();
    Window_State().created = false;
}

void Window_BringToFront() {
    if (!Window_State().created) return;
    IWindowSystem& system = WindowSystem_Get();
    system.Show();
    system.Raise();
}

bool Window_HasFocus() { return Window_State().created && WindowSystem_Get().HasFocus(); }

int32_t Window_CursorIndexOf(int32_t kind) {
    // Takes the first range holding the kind: -15 lies in -13..-18 and gives 11, while -20 is in
    // none and gives -1.
    for (const CursorRange& range : kCursorKinds)
        if (kind <= range.first && kind >= range.last) return range.index;
    return -1;
}

void Window_ApplyCursor(int32_t index) {
    // The -1 of a kind without a cursor ends here, leaving both the recorded and the shown cursor
    // as they were.
    if (index < 0 || index >= WINDOW_CURSOR_TABLE_SIZE) return;
    Window_State().currentCursor = index;
    WindowSystem_Get().SetCursorShape(static_cast<WindowCursor>(index));
}

void Run_RequestPauseEvent() { Window_State().pauseRequested = true; }

// Needs one call per frame. A request sets paused at the next call, and the call after that clears
// it unless a new request has come in between, so repeated requests keep it on without a break.
void Run_UpdatePauseEvent() {
    if (Window_State().pauseRequested) {
        DebugConsole->Output("Pause event has been registered for this frame\n");
        Window_State().paused = true;
        Window_State().pauseRequested = false;
    } else if (Window_State().paused) {
        DebugConsole->Output("Pause event has been unregistered\n");
        Window_State().paused = false;
    }
}

bool Run_IsPaused() { return Window_State().paused; }
void Run_SetCurrentRoom(void* room) { Window_State().currentRoom = room; }
void* Run_GetCurrentRoom() { return Window_State().currentRoom; }
