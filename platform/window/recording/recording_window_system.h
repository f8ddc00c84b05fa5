// Recording back end of the window layer: no display. It keeps a fake window,
// fake displays and a fake cursor, logs every call that changes something,
// and hands out events that tests queue. Runs without a display use it too.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/window/window_system.h"

class CRecordingWindowSystem final : public IWindowSystem {
public:
    CRecordingWindowSystem();

    const char* Name() const override { return "recording"; }
    bool CreateMainWindow(const WindowCreateDesc& desc) override;
    void DestroyMainWindow() override;
    bool HasWindow() const override { return m_hasWindow; }
    void* NativeHandle() const override;
    void Show() override;
    void Raise() override;
    void SetTitle(const char* utf8) override;
    bool GetClientRect(WindowRect* out) const override;
    bool GetOuterRect(WindowRect* out) const override;
    void SetOuterRect(const WindowRect& rect) override;
    void SetBordered(bool bordered) override;
    void SetFullscreen(bool on) override;
    bool HasFocus() const override { return m_hasWindow && m_focus; }
    WindowFrameMetrics FrameMetrics() const override;
    void SetSizeLimits(int32_t minW, int32_t minH, int32_t maxW, int32_t maxH) override;
    void CaptureMouse(bool on) override;
    bool Captured() const { return m_captured; }
    bool PollEvent(WindowEvent* out) override;
    bool IsKeyDown(int32_t vk) const override { return vk >= 0 && vk < 256 && m_keysDown[vk]; }
    bool IsNumLockOn() const override { return m_numLock; }
    void PostKey(int32_t vk, bool down) override;
    void SetCursorShape(WindowCursor cursor) override;
    bool GetCursorPos(int32_t* x, int32_t* y) const override;
    void SetCursorPos(int32_t x, int32_t y) override;
    int32_t DisplayCount() const override { return static_cast<int32_t>(m_displays.size()); }
    bool DisplayBounds(int32_t index, WindowRect* out) const override;
    int32_t DisplayRefreshRate(int32_t index) const override;
    bool DisplayDpi(int32_t index, float* horizontal, float* vertical) const override;
    int32_t PrimaryDisplay() const override { return 0; }
    int32_t WindowDisplay() const override { return 0; }
    bool GetClipboardText(std::string* out) const override;
    bool SetClipboardText(const char* utf8) override;
    WindowMessageBoxAnswer MessageBox(const char* title, const char* text, WindowMessageBoxButtons buttons) override;
    int32_t OpenDialogWindow(const char* title, int32_t width, int32_t height) override;
    bool PollDialogEvent(int32_t dialog, WindowEvent* out) override;
    void PresentDialog(int32_t dialog, const uint8_t* rgba, int32_t width, int32_t height) override;
    void CloseDialogWindow(int32_t dialog) override;

    // --- test controls ---
    void PushEvent(const WindowEvent& event) { m_events.push_back(event); }
    void SetDisplays(std::vector<WindowRect> displays, int32_t refreshRate);
    // The dots per inch every display reports (0: unknown, the default).
    void SetDisplayDpi(float horizontal, float vertical) {
        m_dpiX = horizontal;
        m_dpiY = vertical;
    }
    void SetFrame(WindowFrameMetrics metrics) { m_metrics = metrics; }
    // A desktop without a window manager: full screen leaves the window at
    // its size, and while full screen the window ignores new rectangles (as
    // SDL's window does).
    void SetBareDesktop(bool bare) { m_bareDesktop = bare; }
    // A window manager that gives a full-screen window its display's
    // rectangle (the window made or switched full screen from now on) and
    // gives the old rectangle back when it leaves full screen.
    void SetFullscreenCoversDisplay(bool covers) { m_coversDisplay = covers; }
    void SetFocus(bool focus) { m_focus = focus; }
    void SetMessageBoxAnswer(WindowMessageBoxAnswer answer) { m_answer = answer; }
    // The physical key state IsKeyDown reports.
    void SetKeyDown(int32_t vk, bool down) {
        if (vk >= 0 && vk < 256) m_keysDown[vk] = down;
    }
    // Dialog windows: the events each dialog window opened from now on gets,
    // one script per window in opening order; a window whose script has run
    // out gets a Close event. Opened windows log "dialog open <title>" and
    // "dialog close".
    void ScriptDialog(std::vector<WindowEvent> events) { m_dialogScripts.push_back(std::move(events)); }
    // The last pixels a dialog window showed (RGBA), with their size.
    const std::vector<uint8_t>& DialogPixels() const { return m_dialogPixels; }
    int32_t DialogWidth() const { return m_dialogWidth; }
    int32_t DialogHeight() const { return m_dialogHeight; }
    int32_t OpenDialogCount() const { return static_cast<int32_t>(m_dialogs.size()); }
    // Every change, one line each: "title Game", "outer 10 20 300 200"...
    const std::vector<std::string>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    const std::string& Title() const { return m_title; }
    WindowCursor Cursor() const { return m_cursor; }
    bool Bordered() const { return m_bordered; }
    bool Visible() const { return m_visible; }

private:
    void Record(std::string line) { m_log.push_back(std::move(line)); }
    void CoverDisplay();

    bool m_hasWindow = false;
    bool m_visible = false;
    bool m_bordered = true;
    bool m_fullscreen = false;
    bool m_bareDesktop = false;
    bool m_coversDisplay = false;
    WindowRect m_windowedClient;
    bool m_focus = true;
    bool m_captured = false;
    WindowRect m_client;
    WindowFrameMetrics m_metrics;
    std::string m_title;
    WindowCursor m_cursor = WindowCursor::Arrow;
    int32_t m_cursorX = 0;
    int32_t m_cursorY = 0;
    std::vector<WindowRect> m_displays;
    int32_t m_refreshRate = 60;
    float m_dpiX = 0.0f, m_dpiY = 0.0f;
    std::string m_clipboard;
    bool m_hasClipboard = false;
    WindowMessageBoxAnswer m_answer = WindowMessageBoxAnswer::Ok;
    std::deque<WindowEvent> m_events;
    bool m_keysDown[256] = {};
    bool m_numLock = false;
    std::vector<std::string> m_log;
    std::deque<std::vector<WindowEvent>> m_dialogScripts;
    std::vector<std::pair<int32_t, std::deque<WindowEvent>>> m_dialogs;
    int32_t m_nextDialog = 1;
    std::vector<uint8_t> m_dialogPixels;
    int32_t m_dialogWidth = 0;
    int32_t m_dialogHeight = 0;
};
