// SDL2 window, events, cursors, displays, clipboard and message boxes.
#include "platform/window/sdl/sdl_window_system.h"

#include <cstring>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/window/key_map.h"
#include "platform/window/sdl/sdl_display_loss.h"
#include "platform/window/sdl/sdl_event_translate.h"
#include "platform/window/sdl/sdl_window_size.h"

namespace {

// Drives one main window and any number of dialog windows over SDL's single event queue. Init has
// to succeed first: until m_videoStarted is set, window creation, input, cursor, display and
// clipboard calls return their empty answer or do nothing. Pump takes events off SDL's queue, has
// SdlEvent_Translate turn them into WindowEvents and files these under m_pending or the queue of
// the dialog they belong to, from where PollEvent and PollDialogEvent hand them out one at a time.
// Code that changes a window calls SdlWindow_ForgetSize afterwards, so that the next size query
// asks the X server again rather than using the kept full-screen size.
SDL_SystemCursor SystemCursorOf(WindowCursor cursor) {
    switch (cursor) {
        case WindowCursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case WindowCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
        case WindowCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case WindowCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
        case WindowCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case WindowCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
        case WindowCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
        case WindowCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
        case WindowCursor::No: return SDL_SYSTEM_CURSOR_NO;
        case WindowCursor::AppStarting: return SDL_SYSTEM_CURSOR_WAITARROW;
        case WindowCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
        default: return SDL_SYSTEM_CURSOR_ARROW;  // arrow, up arrow, help
    }
}

// Scancodes of the left/right-split modifier keys.
bool SideKeyDown(const Uint8* state, int32_t vk) {
    // A generic code is down when either side is held, a sided code only for its own key: with
    // right Shift held, VK_SHIFT and VK_RSHIFT give true and VK_LSHIFT false.
    switch (vk) {
        case VK_SHIFT: return state[SDL_SCANCODE_LSHIFT] || state[SDL_SCANCODE_RSHIFT];
        case VK_CONTROL: return state[SDL_SCANCODE_LCTRL] || state[SDL_SCANCODE_RCTRL];
        case VK_MENU: return state[SDL_SCANCODE_LALT] || state[SDL_SCANCODE_RALT];
        case VK_LSHIFT: return state[SDL_SCANCODE_LSHIFT];
        case VK_RSHIFT: return state[SDL_SCANCODE_RSHIFT];
        case VK_LCONTROL: return state[SDL_SCANCODE_LCTRL];
        case VK_RCONTROL: return state[SDL_SCANCODE_RCTRL];
        case VK_LMENU: return state[SDL_SCANCODE_LALT];
        case VK_RMENU: return state[SDL_SCANCODE_RALT];
        default: return false;
    }
}

// The range test relies on the six sided codes being consecutive, from VK_LSHIFT to VK_RMENU.
// SideKeyDown must have a case for whatever this accepts, or the key would read as up.
bool IsSideKey(int32_t vk) {
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || (vk >= VK_LSHIFT && vk <= VK_RMENU);
}

constexpr int32_t kVkNumLock = 0x90;

}  // namespace

// Reads SDL's keyboard table, which changes as SDL processes real input. A key sent through
// PostKey is only an event in the queue and does not show up here.
bool CSdlWindowSystem::IsKeyDown(int32_t vk) const {
    if (!m_videoStarted || vk <= 0 || vk > 255) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state == nullptr) return false;
    // Modifiers bypass the key map: the scan below compares one vk per scancode, which could not
    // answer for both the generic and the sided code of the same key.
    if (IsSideKey(vk)) return SideKeyDown(state, vk);
    // Several scancodes may map to the same vk, so the scan goes on until one of them is held.
    for (int sc = 0; sc < count; ++sc)
        if (state[sc] && KeyMap_FromScancode(sc).vk == vk) return true;
    return false;
}

bool CSdlWindowSystem::IsNumLockOn() const { return m_videoStarted && (SDL_GetModState() & KMOD_NUM) != 0; }

// Queues a made-up key event that comes back through Pump like a real one. The scancode is taken
// from the key map first, then replaced for the sided keys named below, so that the event tells
// left from right.
void CSdlWindowSystem::PostKey(int32_t vk, bool down) {
    if (!m_videoStarted) return;
    int32_t generic = vk;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) generic = VK_SHIFT;
    int32_t scancode = KeyMap_ToScancode(generic);
    if (vk == VK_LSHIFT) scancode = SDL_SCANCODE_LSHIFT;
    if (vk == VK_RSHIFT) scancode = SDL_SCANCODE_RSHIFT;
    if (vk == VK_RCONTROL) scancode = SDL_SCANCODE_RCTRL;
    if (vk == VK_RMENU) scancode = SDL_SCANCODE_RALT;
    // A negative scancode means the key map has no key for this vk, and nothing is posted.
    if (scancode < 0) return;
    // Pushing an event does not touch SDL's modifier state, so Num Lock is flipped by hand. Only
    // the press flips it; doing so on release too would undo the change within one key stroke. It
    // comes before the event is filled in, so that keysym.mod carries the new state.
    if (vk == kVkNumLock && down) SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() ^ KMOD_NUM));
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The id must be the main window's, because translation drops events of other windows.
    event.key.windowID = m_window != nullptr ? SDL_GetWindowID(m_window) : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    event.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
    SDL_PushEvent(&event);
}

// Calling this again after success does nothing, which keeps the one SDL_InitSubSystem matched by
// the one SDL_QuitSubSystem in the destructor.
bool CSdlWindowSystem::Init() {
    if (m_videoStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    m_videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Losing the display connection is an X11 matter, so other drivers skip this.
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) SdlWindow_EndOnDisplayLoss();
    return true;
}

// Windows and cursors belong to the video subsystem and have to be released before it is shut
// down. CloseDialogWindow erases the front entry, which is what ends the loop.
CSdlWindowSystem::~CSdlWindowSystem() {
    while (!m_dialogs.empty()) CloseDialogWindow(m_dialogs.front().id);
    DestroyMainWindow();
    for (SDL_Cursor*& cursor : m_cursors) {
        if (cursor != nullptr) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CSdlWindowSystem::CreateMainWindow(const WindowCreateDesc& desc) {
    if (!m_videoStarted || m_window != nullptr) return false;
    // The window starts hidden and appears with Show, so the caller can finish setting it up
    // first.
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    if (!desc.bordered) flags |= SDL_WINDOW_BORDERLESS;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A missing or negative client size becomes 1, for instance 0 x 600 becomes 1 x 600.
    m_window = SDL_CreateWindow("", desc.x, desc.y, desc.clientWidth > 0 ? desc.clientWidth : 1,
                                desc.clientHeight > 0 ? desc.clientHeight : 1, flags);
    if (m_window == nullptr) {
        // No OpenGL on this driver: a plain window still carries the game.
        m_window = SDL_CreateWindow("", desc.x, desc.y, desc.clientWidth > 0 ? desc.clientWidth : 1,
                                    desc.clientHeight > 0 ? desc.clientHeight : 1, flags & ~SDL_WINDOW_OPENGL);
    }
    if (m_window == nullptr) return false;
    // The kept size is recognised by window pointer alone, and a new window may get the address of
    // a destroyed one.
    SdlWindow_ForgetSize();
    // SDL sends typed text as separate events, and only while text input is started.
    SDL_StartTextInput();
    if (desc.fullscreen) SdlWindow_CoverDisplayWithoutManager(m_window);
    return true;
}

void CSdlWindowSystem::DestroyMainWindow() {
    if (m_window == nullptr) return;
    SDL_DestroyWindow(m_window);
    SdlWindow_ForgetSize();
    m_window = nullptr;
    // Events still waiting belong to the window just destroyed and must not reach the next one.
    m_pending.clear();
}

// This is the SDL_Window pointer, not the handle of the underlying X11 window. It is null while
// there is no main window.
void* CSdlWindowSystem::NativeHandle() const { return m_window; }

void CSdlWindowSystem::Show() {
    if (m_window == nullptr) return;
    SDL_ShowWindow(m_window);
    SdlWindow_ForgetSize();
    // Showing the window may leave it at its old place and size on a server without a window
    // manager, so the covering done at creation is repeated.
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) SdlWindow_CoverDisplayWithoutManager(m_window);
}

void CSdlWindowSystem::Raise() {
    if (m_window != nullptr) SDL_RaiseWindow(m_window);
}

void CSdlWindowSystem::SetTitle(const char* utf8) {
    if (m_window != nullptr) SDL_SetWindowTitle(m_window, utf8 != nullptr ? utf8 : "");
}

// Yields default borders without a window, for borderless and full-screen windows, and when SDL
// cannot tell. The callers can therefore add or subtract the result unconditionally.
CSdlWindowSystem::Borders CSdlWindowSystem::ReadBorders() const {
    Borders b;
    if (m_window == nullptr) return b;
    if (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN)) return b;
    // SDL's argument order is top, left, bottom, right. A failed call resets all four, so no
    // partial answer is used.
    if (SDL_GetWindowBordersSize(m_window, &b.top, &b.left, &b.bottom, &b.right) != 0) b = Borders{};
    return b;
}

// SDL's window position is that of the client area, without the decoration. On false, `out` is
// left untouched.
bool CSdlWindowSystem::GetClientRect(WindowRect* out) const {
    if (m_window == nullptr) return false;
    SDL_GetWindowPosition(m_window, &out->x, &out->y);
    return SdlWindow_ClientSize(m_window, &out->w, &out->h);
}

// Grows the client rectangle by the borders. A client area of 800 x 600 at (100, 100) with borders
// of 8 left, right and bottom and 30 on top gives 816 x 638 at (92, 70).
bool CSdlWindowSystem::GetOuterRect(WindowRect* out) const {
    if (!GetClientRect(out)) return false;
    const Borders b = ReadBorders();
    out->x -= b.left;
    out->y -= b.top;
    out->w += b.left + b.right;
    out->h += b.top + b.bottom;
    return true;
}

// The inverse of GetOuterRect: 816 x 638 at (92, 70) with those borders sets a client area of 800
// x 600 at (100, 100). Both must read the borders the same way, or a saved rectangle would drift
// each time it is restored.
void CSdlWindowSystem::SetOuterRect(const WindowRect& rect) {
    if (m_window == nullptr) return;
    const Borders b = ReadBorders();
    const int w = rect.w - b.left - b.right;
    const int h = rect.h - b.top - b.bottom;
    SDL_SetWindowPosition(m_window, rect.x + b.left, rect.y + b.top);
    // A rectangle no larger than its borders leaves no client area; the window is then moved but
    // keeps its size.
    if (w > 0 && h > 0) SDL_SetWindowSize(m_window, w, h);
    SdlWindow_ForgetSize();
}

void CSdlWindowSystem::SetBordered(bool bordered) {
    if (m_window != nullptr) SDL_SetWindowBordered(m_window, bordered ? SDL_TRUE : SDL_FALSE);
    SdlWindow_ForgetSize();
}

void CSdlWindowSystem::SetFullscreen(bool on) {
    if (m_window == nullptr) return;
    // Desktop full screen takes the display's current mode and does not switch the resolution.
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SdlWindow_ForgetSize();
    // This has to follow the switch, since SDL alone may leave the window at its old size when no
    // window manager runs.
    if (on) SdlWindow_CoverDisplayWithoutManager(m_window);
}

// A dialog window holding the keyboard focus makes this false, as only the main window counts.
bool CSdlWindowSystem::HasFocus() const {
    return m_window != nullptr && SDL_GetKeyboardFocus() == m_window;
}

WindowFrameMetrics CSdlWindowSystem::FrameMetrics() const {
    WindowFrameMetrics metrics;
    const Borders b = ReadBorders();
    metrics.frameSize = b.left;
    // The top border is taken as frame plus caption, with the frame as thick as on the left: 30 on
    // top and 8 on the left give a caption of 22. A top border no thicker than the left one means
    // no caption.
    metrics.captionHeight = b.top > b.left ? b.top - b.left : 0;
    return metrics;
}

void CSdlWindowSystem::SetSizeLimits(int32_t minW, int32_t minH, int32_t maxW, int32_t maxH) {
    if (m_window == nullptr) return;
    SDL_SetWindowMinimumSize(m_window, minW > 0 ? minW : 1, minH > 0 ? minH : 1);
    // SDL reads 0 as "no maximum" only for both sides together; a single
    // missing side gets the largest size SDL accepts.
    constexpr int32_t kNoMaximum = 16384;
    // With maxW 1920 and maxH 0 the limit becomes 1920 x 16384; with both at 0 it is lifted
    // entirely.
    if (maxW <= 0 && maxH <= 0)
        SDL_SetWindowMaximumSize(m_window, 0, 0);
    else
        SDL_SetWindowMaximumSize(m_window, maxW > 0 ? maxW : kNoMaximum, maxH > 0 ? maxH : kNoMaximum);
    SdlWindow_ForgetSize();
}

void CSdlWindowSystem::CaptureMouse(bool on) {
    if (m_window != nullptr) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

// The pointer refers into m_dialogs, so it must not be kept across opening or closing a dialog.
CSdlWindowSystem::DialogWindow* CSdlWindowSystem::FindDialog(int32_t id) {
    for (DialogWindow& d : m_dialogs) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

// Dialog events are filed and the loop goes on; it returns to the caller after a main-window event
// once m_pending holds something, leaving the rest in SDL's queue. Events that translate to
// nothing are passed over.
void CSdlWindowSystem::Pump() {
    // The server's changes of the window reach us from here on.
    SdlWindow_ForgetSize();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const uint32_t windowId = SdlEvent_WindowId(event);
        DialogWindow* dialog = nullptr;
        for (DialogWindow& d : m_dialogs) {
            // Id 0 stands for events without a window, which go down the main path and not to a
            // dialog.
            if (windowId != 0 && SDL_GetWindowID(d.window) == windowId) dialog = &d;
        }
        if (dialog != nullptr) {
            SdlInputContext context;
            context.windowId = windowId;
            context.modState = static_cast<uint16_t>(SDL_GetModState());
            context.buttonMask = SDL_GetMouseState(&context.mouseX, &context.mouseY);
            context.clientWidth = dialog->width;
            context.clientHeight = dialog->height;
            std::vector<WindowEvent> events;
            SdlEvent_Translate(event, context, &events);
            dialog->events.insert(dialog->events.end(), events.begin(), events.end());
            continue;
        }
        SdlInputContext context;
        // Without a main window this is 0, which makes the translation accept any window's events.
        context.windowId = m_window != nullptr ? SDL_GetWindowID(m_window) : 0;
        context.modState = static_cast<uint16_t>(SDL_GetModState());
        context.buttonMask = SDL_GetMouseState(&context.mouseX, &context.mouseY);
        int keyCount = 0;
        context.keyboardState = SDL_GetKeyboardState(&keyCount);
        context.keyboardStateSize = keyCount;
        if (m_window != nullptr) SdlWindow_ClientSize(m_window, &context.clientWidth, &context.clientHeight);
        // SDL turns a finger that goes down while it tracks none into mouse
        // events, until that finger is lifted.
        if (event.type == SDL_FINGERDOWN && m_primaryFinger == -1) m_primaryFinger = event.tfinger.fingerId;
        context.primaryFinger = m_primaryFinger;
        std::vector<WindowEvent> events;
        SdlEvent_Translate(event, context, &events);
        // Cleared only after translation, for the same reason: the lift must still be recognised
        // as the primary finger's. The next finger to go down can then take its place.
        if (event.type == SDL_FINGERUP && event.tfinger.fingerId == m_primaryFinger) m_primaryFinger = -1;
        m_pending.insert(m_pending.end(), events.begin(), events.end());
        if (!m_pending.empty()) return;
    }
}

bool CSdlWindowSystem::PollEvent(WindowEvent* out) {
    if (!m_videoStarted) return false;
    // SDL is asked only when nothing is waiting, so events leave in the order they were
    // translated.
    if (m_pending.empty()) Pump();
    if (m_pending.empty()) return false;
    *out = m_pending.front();
    m_pending.pop_front();
    return true;
}

void CSdlWindowSystem::SetCursorShape(WindowCursor cursor) {
    if (!m_videoStarted) return;
    // The two None values hide the pointer, and so does a value from Count upwards, which would
    // index past the cursor slots.
    if (cursor == WindowCursor::None || cursor == WindowCursor::None2 || cursor >= WindowCursor::Count) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor*& slot = m_cursors[static_cast<size_t>(cursor)];
    // System cursors are created on first use and kept in their slot until the destructor frees
    // them. If creation fails, the slot stays null, the previous shape remains and the next call
    // tries again.
    if (slot == nullptr) slot = SDL_CreateSystemCursor(SystemCursorOf(cursor));
    if (slot != nullptr) SDL_SetCursor(slot);
    SDL_ShowCursor(SDL_ENABLE);
}

// The position is in desktop coordinates, unlike the window-relative one Pump passes to the
// translation.
bool CSdlWindowSystem::GetCursorPos(int32_t* x, int32_t* y) const {
    if (!m_videoStarted) return false;
    SDL_GetGlobalMouseState(x, y);
    return true;
}

void CSdlWindowSystem::SetCursorPos(int32_t x, int32_t y) {
    if (m_videoStarted) SDL_WarpMouseGlobal(x, y);
}

int32_t CSdlWindowSystem::DisplayCount() const {
    if (!m_videoStarted) return 0;
    const int count = SDL_GetNumVideoDisplays();
    // SDL reports failure as a negative number; as 0 it makes the index checks of the display
    // queries below reject every index.
    return count > 0 ? count : 0;
}

bool CSdlWindowSystem::DisplayBounds(int32_t index, WindowRect* out) const {
    if (index < 0 || index >= DisplayCount()) return false;
    SDL_Rect r;
    if (SDL_GetDisplayBounds(index, &r) != 0) return false;
    *out = WindowRect{r.x, r.y, r.w, r.h};
    return true;
}

// A result of 0 means unknown: a bad index, a failed query, or a mode for which SDL has no rate.
int32_t CSdlWindowSystem::DisplayRefreshRate(int32_t index) const {
    if (index < 0 || index >= DisplayCount()) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool CSdlWindowSystem::DisplayDpi(int32_t index, float* horizontal, float* vertical) const {
    if (index < 0 || index >= DisplayCount()) return false;
    float diagonal = 0.0f, h = 0.0f, v = 0.0f;
    // Written as !(h > 0) so that a NaN is refused along with zero and negative values. The
    // outputs are set only once both values are good.
    if (SDL_GetDisplayDPI(index, &diagonal, &h, &v) != 0 || !(h > 0.0f) || !(v > 0.0f)) return false;
    *horizontal = h;
    *vertical = v;
    return true;
}

int32_t CSdlWindowSystem::WindowDisplay() const {
    if (m_window == nullptr) return 0;
    const int index = SDL_GetWindowDisplayIndex(m_window);
    return index >= 0 ? index : 0;
}

bool CSdlWindowSystem::GetClipboardText(std::string* out) const {
    if (!m_videoStarted || !SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return false;
    out->assign(text);
    // SDL hands over ownership of the text, which is why it is copied and then released with SDL's
    // own function.
    SDL_free(text);
    return true;
}

bool CSdlWindowSystem::SetClipboardText(const char* utf8) {
    return m_videoStarted && SDL_SetClipboardText(utf8 != nullptr ? utf8 : "") == 0;
}

// Works without Init and without a main window, since SDL allows message boxes before it is
// initialised and accepts a null parent.
WindowMessageBoxAnswer CSdlWindowSystem::MessageBox(const char* title, const char* text,
                                                    WindowMessageBoxButtons buttons) {
    const SDL_MessageBoxButtonData okButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         static_cast<int>(WindowMessageBoxAnswer::Ok), "OK"}};
    // Return and Escape both pick Abort, so Ignore takes a deliberate choice.
    const SDL_MessageBoxButtonData abortIgnoreButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         static_cast<int>(WindowMessageBoxAnswer::Abort), "Abort"},
        {0, static_cast<int>(WindowMessageBoxAnswer::Ignore), "Ignore"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(WindowMessageBoxAnswer::Yes), "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(WindowMessageBoxAnswer::No), "No"}};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.window = m_window;
    data.title = title != nullptr ? title : "";
    data.message = text != nullptr ? text : "";
    switch (buttons) {
        case WindowMessageBoxButtons::Ok:
            data.buttons = okButtons;
            data.numbuttons = 1;
            break;
        case WindowMessageBoxButtons::AbortIgnore:
            data.buttons = abortIgnoreButtons;
            data.numbuttons = 2;
            break;
        case WindowMessageBoxButtons::YesNo:
            data.flags = SDL_MESSAGEBOX_INFORMATION;
            data.buttons = yesNoButtons;
            data.numbuttons = 2;
            break;
    }
    int chosen = -1;
    // Closing the box without a button leaves `chosen` at -1, which counts as Failed. The answers
    // used as button ids must therefore not be negative.
    if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0) return WindowMessageBoxAnswer::Failed;
    // The button ids are the enum values themselves, so no lookup is needed.
    return static_cast<WindowMessageBoxAnswer>(chosen);
}

// Returns the new dialog's id, or 0 when none could be opened; m_nextDialog must therefore never
// hand out 0.
int32_t CSdlWindowSystem::OpenDialogWindow(const char* title, int32_t width, int32_t height) {
    if (!m_videoStarted || width <= 0 || height <= 0) return 0;
    // Nobody could answer a window on a driver without a display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return 0;
    DialogWindow d;
    d.window = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SHOWN);
    if (d.window == nullptr) return 0;
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (d.renderer != nullptr) {
        // On a little-endian machine ABGR8888 lies in memory as the bytes R, G, B, A, the layout
        // PresentDialog is given.
        d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    // This one test also covers a failed renderer, because the texture then keeps its initial
    // null.
    if (d.texture == nullptr) {
        if (d.renderer != nullptr) SDL_DestroyRenderer(d.renderer);
        SDL_DestroyWindow(d.window);
        SdlWindow_ForgetSize();
        return 0;
    }
    d.id = m_nextDialog++;
    d.width = width;
    d.height = height;
    SDL_StartTextInput();
    SDL_RaiseWindow(d.window);
    m_dialogs.push_back(std::move(d));
    return m_dialogs.back().id;
}

bool CSdlWindowSystem::PollDialogEvent(int32_t dialog, WindowEvent* out) {
    DialogWindow* d = FindDialog(dialog);
    if (d == nullptr) return false;
    // Pump may also collect main-window events here; they stay in m_pending for PollEvent.
    if (d->events.empty()) Pump();
    d = FindDialog(dialog);
    if (d == nullptr || d->events.empty()) return false;
    *out = d->events.front();
    d->events.pop_front();
    return true;
}

void CSdlWindowSystem::PresentDialog(int32_t dialog, const uint8_t* rgba, int32_t width, int32_t height) {
    DialogWindow* d = FindDialog(dialog);
    // The texture has the size given at opening, so a picture of another size is ignored rather
    // than scaled.
    if (d == nullptr || rgba == nullptr || width != d->width || height != d->height) return;
    // The pitch is four bytes a pixel without padding: a 320 pixel wide picture has rows of 1280
    // bytes, and `rgba` must hold `height` of them.
    SDL_UpdateTexture(d->texture, nullptr, rgba, width * 4);
    SDL_RenderClear(d->renderer);
    SDL_RenderCopy(d->renderer, d->texture, nullptr, nullptr);
    SDL_RenderPresent(d->renderer);
}

// An unknown id does nothing. Events still queued for the dialog go with it.
void CSdlWindowSystem::CloseDialogWindow(int32_t dialog) {
    for (size_t i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].id != dialog) continue;
        // The texture belongs to the renderer and the renderer to the window, so they are
        // destroyed in that order.
        SDL_DestroyTexture(m_dialogs[i].texture);
        SDL_DestroyRenderer(m_dialogs[i].renderer);
        SDL_DestroyWindow(m_dialogs[i].window);
        SdlWindow_ForgetSize();
        m_dialogs.erase(m_dialogs.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}
