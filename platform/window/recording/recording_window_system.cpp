// Recording window layer: a fake window and displays for tests.
#include "platform/window/recording/recording_window_system.h"

#include <utility>

namespace {
// Simulates a main window, its displays, the clipboard, a cursor and dialog windows purely in
// memory. Changes act on member state and mostly append a text line to a log; queries answer from
// that state, and events come out of queues in the order they went in. The client rectangle is the
// one stored truth about the window's place: outer rectangles are worked out from it and the frame
// metrics. Most window calls do nothing until CreateMainWindow has succeeded, while cursor,
// clipboard, display and dialog calls work without a window. There is no locking, so calls from
// several threads need outside ordering.
std::string RectText(const char* what, const WindowRect& r) {
    return std::string(what) + " " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) +
           " " + std::to_string(r.h);
}
}  // namespace

// Starts with a single display at the origin, so display queries and full screen have a rectangle
// to use before a test calls SetDisplays.
CRecordingWindowSystem::CRecordingWindowSystem() : m_displays{WindowRect{0, 0, 1920, 1080}} {}

bool CRecordingWindowSystem::CreateMainWindow(const WindowCreateDesc& desc) {
    // One main window at a time: a second request changes nothing and logs nothing until
    // DestroyMainWindow has run.
    if (m_hasWindow) return false;
    m_hasWindow = true;
    m_visible = false;
    m_bordered = desc.bordered;
    m_fullscreen = desc.fullscreen;
    const int32_t frame = m_bordered ? m_metrics.frameSize : 0;
    const int32_t caption = m_bordered ? m_metrics.captionHeight : 0;
    // The requested position is the outer corner, but the requested size is the client's. With a
    // frame of 4 and a caption of 20, a window at 100,50 gets its client corner at 104,74.
    m_client = WindowRect{desc.x + frame, desc.y + frame + caption, desc.clientWidth, desc.clientHeight};
    // Logged before the display is covered, so the line shows the windowed rectangle even for a
    // window created full screen.
    Record(RectText("create", m_client));
    if (m_fullscreen) CoverDisplay();
    return true;
}

void CRecordingWindowSystem::CoverDisplay() {
    // Saved even when the display is not covered, so a later switch back has a rectangle to
    // restore if covering was turned on meanwhile. Call this only on the way into full screen: a
    // second call would save the covered rectangle over the windowed one.
    m_windowedClient = m_client;
    if (m_coversDisplay && !m_displays.empty()) m_client = m_displays.front();
}

void CRecordingWindowSystem::DestroyMainWindow() {
    if (!m_hasWindow) return;
    m_hasWindow = false;
    // Events still queued for this window must not reach the next one. The log, the key state and
    // any open dialogs are kept.
    m_events.clear();
    Record("destroy");
}

void* CRecordingWindowSystem::NativeHandle() const {
    // The object's own address serves as a non-null token for "a window exists"; it is no handle
    // that a system call could use.
    return m_hasWindow ? const_cast<CRecordingWindowSystem*>(this) : nullptr;
}

void CRecordingWindowSystem::Show() {
    if (!m_hasWindow) return;
    m_visible = true;
    Record("show");
}

void CRecordingWindowSystem::Raise() {
    if (m_hasWindow) Record("raise");
}

void CRecordingWindowSystem::SetTitle(const char* utf8) {
    if (!m_hasWindow) return;
    m_title = utf8 != nullptr ? utf8 : "";
    Record("title " + m_title);
}

bool CRecordingWindowSystem::GetClientRect(WindowRect* out) const {
    if (!m_hasWindow) return false;
    *out = m_client;
    return true;
}

bool CRecordingWindowSystem::GetOuterRect(WindowRect* out) const {
    if (!m_hasWindow) return false;
    // Full screen hides the frame without clearing m_bordered, so the border counts again
    // afterwards. With a frame of 4 and a caption of 20, a client of 300 by 200 at 104,74 gives an
    // outer rectangle of 308 by 228 at 100,50.
    const int32_t frame = m_bordered && !m_fullscreen ? m_metrics.frameSize : 0;
    const int32_t caption = m_bordered && !m_fullscreen ? m_metrics.captionHeight : 0;
    *out = WindowRect{m_client.x - frame, m_client.y - frame - caption, m_client.w + 2 * frame,
                      m_client.h + 2 * frame + caption};
    return true;
}

void CRecordingWindowSystem::SetOuterRect(const WindowRect& rect) {
    if (!m_hasWindow) return;
    // The refused rectangle is still logged, under its own wording, so a test can see that the
    // call was made.
    if (m_bareDesktop && m_fullscreen) {
        Record(RectText("outer ignored", rect));
        return;
    }
    const int32_t frame = m_bordered && !m_fullscreen ? m_metrics.frameSize : 0;
    const int32_t caption = m_bordered && !m_fullscreen ? m_metrics.captionHeight : 0;
    // The inverse of GetOuterRect: 308 by 228 at 100,50 becomes a client of 300 by 200 at 104,74.
    // Change both together, or reading and writing back a rectangle would move the window.
    m_client = WindowRect{rect.x + frame, rect.y + frame + caption, rect.w - 2 * frame, rect.h - 2 * frame - caption};
    Record(RectText("outer", rect));
}

void CRecordingWindowSystem::SetBordered(bool bordered) {
    if (!m_hasWindow) return;
    // The client rectangle stays where it is; the next GetOuterRect grows or shrinks around it.
    m_bordered = bordered;
    Record(bordered ? "bordered 1" : "bordered 0");
}

void CRecordingWindowSystem::SetFullscreen(bool on) {
    if (!m_hasWindow) return;
    // A repeated request is only logged. Running CoverDisplay again would lose the windowed
    // rectangle.
    if (on == m_fullscreen) {
        Record(on ? "fullscreen 1" : "fullscreen 0");
        return;
    }
    m_fullscreen = on;
    if (on) {
        CoverDisplay();
    } else if (m_coversDisplay) {
        m_client = m_windowedClient;
    }
    Record(on ? "fullscreen 1" : "fullscreen 0");
}

WindowFrameMetrics CRecordingWindowSystem::FrameMetrics() const { return m_metrics; }

void CRecordingWindowSystem::SetSizeLimits(int32_t minW, int32_t minH, int32_t maxW, int32_t maxH) {
    if (!m_hasWindow) return;
    // The limits are logged only; SetOuterRect does not apply them.
    Record("limits " + std::to_string(minW) + " " + std::to_string(minH) + " " + std::to_string(maxW) + " " +
           std::to_string(maxH));
}

void CRecordingWindowSystem::CaptureMouse(bool on) {
    if (!m_hasWindow) return;
    m_captured = on;
}

bool CRecordingWindowSystem::PollEvent(WindowEvent* out) {
    if (m_events.empty()) return false;
    *out = m_events.front();
    m_events.pop_front();
    return true;
}

// A posted key changes the key state as a typed one does (Num Lock toggles
// on its key-down) and queues its event.
void CRecordingWindowSystem::PostKey(int32_t vk, bool down) {
    // Guards the index into the 256 key states; a code outside them queues no event either.
    if (vk < 0 || vk > 255) return;
    m_keysDown[vk] = down;
    if (vk == 0x90 && down) m_numLock = !m_numLock;
    WindowEvent e;
    e.kind = down ? WindowEventKind::KeyDown : WindowEventKind::KeyUp;
    e.key = vk;
    m_events.push_back(e);
}

void CRecordingWindowSystem::SetCursorShape(WindowCursor cursor) {
    m_cursor = cursor;
    Record("cursor " + std::to_string(static_cast<int32_t>(cursor)));
}

bool CRecordingWindowSystem::GetCursorPos(int32_t* x, int32_t* y) const {
    *x = m_cursorX;
    *y = m_cursorY;
    return true;
}

void CRecordingWindowSystem::SetCursorPos(int32_t x, int32_t y) {
    m_cursorX = x;
    m_cursorY = y;
    Record("cursorpos " + std::to_string(x) + " " + std::to_string(y));
}

bool CRecordingWindowSystem::DisplayBounds(int32_t index, WindowRect* out) const {
    if (index < 0 || index >= DisplayCount()) return false;
    *out = m_displays[static_cast<size_t>(index)];
    return true;
}

int32_t CRecordingWindowSystem::DisplayRefreshRate(int32_t index) const {
    return index >= 0 && index < DisplayCount() ? m_refreshRate : 0;
}

bool CRecordingWindowSystem::DisplayDpi(int32_t index, float* horizontal, float* vertical) const {
    // A resolution of 0 counts as unknown, and both directions must be known. On failure the
    // outputs are left untouched.
    if (index < 0 || index >= DisplayCount() || m_dpiX <= 0.0f || m_dpiY <= 0.0f) return false;
    *horizontal = m_dpiX;
    *vertical = m_dpiY;
    return true;
}

void CRecordingWindowSystem::SetDisplays(std::vector<WindowRect> displays, int32_t refreshRate) {
    // An empty list is allowed: DisplayCount becomes 0 and CoverDisplay then leaves the window's
    // rectangle alone. An existing window is not moved.
    m_displays = std::move(displays);
    m_refreshRate = refreshRate;
}

bool CRecordingWindowSystem::GetClipboardText(std::string* out) const {
    // Separates a clipboard that was never set from one holding empty text, which succeeds.
    if (!m_hasClipboard) return false;
    *out = m_clipboard;
    return true;
}

bool CRecordingWindowSystem::SetClipboardText(const char* utf8) {
    m_clipboard = utf8 != nullptr ? utf8 : "";
    m_hasClipboard = true;
    return true;
}

WindowMessageBoxAnswer CRecordingWindowSystem::MessageBox(const char* title, const char* text,
                                                          WindowMessageBoxButtons) {
    Record(std::string("messagebox ") + (title ? title : "") + ": " + (text ? text : ""));
    return m_answer;
}

int32_t CRecordingWindowSystem::OpenDialogWindow(const char* title, int32_t width, int32_t height) {
    // 0 is the failure result, which is why ids start at 1. A refused dialog uses up no script.
    if (width <= 0 || height <= 0) return 0;
    std::deque<WindowEvent> events;
    if (!m_dialogScripts.empty()) {
        events.assign(m_dialogScripts.front().begin(), m_dialogScripts.front().end());
        m_dialogScripts.pop_front();
    }
    const int32_t id = m_nextDialog++;
    m_dialogs.emplace_back(id, std::move(events));
    Record(std::string("dialog open ") + (title != nullptr ? title : ""));
    return id;
}

bool CRecordingWindowSystem::PollDialogEvent(int32_t dialog, WindowEvent* out) {
    for (auto& d : m_dialogs) {
        if (d.first != dialog) continue;
        // An exhausted script gives Close on each further poll, so a loop that polls until Close
        // ends. Unlike PollEvent, false here means that no such dialog is open, not that its queue
        // is empty.
        if (d.second.empty()) {
            *out = WindowEvent{};
            out->kind = WindowEventKind::Close;
        } else {
            *out = d.second.front();
            d.second.pop_front();
        }
        return true;
    }
    return false;
}

void CRecordingWindowSystem::PresentDialog(int32_t dialog, const uint8_t* rgba, int32_t width, int32_t height) {
    (void)dialog;
    if (rgba == nullptr || width <= 0 || height <= 0) return;
    // Copies the pixels, four bytes each, so 2 by 2 takes 16 bytes and the caller may reuse its
    // buffer. The cast comes first so that the product is computed in size_t. All dialogs share
    // this one picture.
    m_dialogPixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    m_dialogWidth = width;
    m_dialogHeight = height;
}

void CRecordingWindowSystem::CloseDialogWindow(int32_t dialog) {
    for (size_t i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].first != dialog) continue;
        m_dialogs.erase(m_dialogs.begin() + static_cast<std::ptrdiff_t>(i));
        Record("dialog close");
        // Erasing shifts the later entries, so the loop stops here; ids are unique, so there is no
        // second match.
        return;
    }
}
