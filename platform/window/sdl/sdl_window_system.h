// SDL2 back end of the window layer.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "platform/window/window_system.h"

// Declares the window layer's SDL back end: one game window plus a list of dialog windows, each
// with its own renderer, texture and event queue. WindowSystem_Get keeps an object of this class
// only when Init returns true, and otherwise falls back to the recording back end. SDL has a
// single event queue for all windows, so Pump sorts what it reads into m_pending or a dialog's
// deque, and the two poll calls serve those.
struct SDL_Window;
struct SDL_Cursor;
struct SDL_Renderer;
struct SDL_Texture;

class CSdlWindowSystem final : public IWindowSystem {
public:
    // Starts SDL video; false when no video driver works.
    bool Init();
    // Also runs right after a failed Init, when WindowSystem_Get drops the object, so it has to
    // cope with video that never started.
    ~CSdlWindowSystem() override;

    const char* Name() const override { return "sdl"; }
    bool CreateMainWindow(const WindowCreateDesc& desc) override;
    void DestroyMainWindow() override;
    bool HasWindow() const override { return m_window != nullptr; }
    void* NativeHandle() const override;
    void Show() override;
    void Raise() override;
    void SetTitle(const char* utf8) override;
    bool GetClientRect(WindowRect* out) const override;
    bool GetOuterRect(WindowRect* out) const override;
    void SetOuterRect(const WindowRect& rect) override;
    void SetBordered(bool bordered) override;
    void SetFullscreen(bool on) override;
    bool HasFocus() const override;
    WindowFrameMetrics FrameMetrics() const override;
    void SetSizeLimits(int32_t minW, int32_t minH, int32_t maxW, int32_t maxH) override;
    void CaptureMouse(bool on) override;
    bool PollEvent(WindowEvent* out) override;
    bool IsKeyDown(int32_t vk) const override;
    bool IsNumLockOn() const override;
    void PostKey(int32_t vk, bool down) override;
    void SetCursorShape(WindowCursor cursor) override;
    bool GetCursorPos(int32_t* x, int32_t* y) const override;
    void SetCursorPos(int32_t x, int32_t y) override;
    int32_t DisplayCount() const override;
    bool DisplayBounds(int32_t index, WindowRect* out) const override;
    int32_t DisplayRefreshRate(int32_t index) const override;
    bool DisplayDpi(int32_t index, float* horizontal, float* vertical) const override;
    int32_t PrimaryDisplay() const override { return 0; }
    int32_t WindowDisplay() const override;
    bool GetClipboardText(std::string* out) const override;
    bool SetClipboardText(const char* utf8) override;
    WindowMessageBoxAnswer MessageBox(const char* title, const char* text, WindowMessageBoxButtons buttons) override;
    int32_t OpenDialogWindow(const char* title, int32_t width, int32_t height) override;
    bool PollDialogEvent(int32_t dialog, WindowEvent* out) override;
    void PresentDialog(int32_t dialog, const uint8_t* rgba, int32_t width, int32_t height) override;
    void CloseDialogWindow(int32_t dialog) override;

private:
    // Holds raw SDL pointers without a destructor, so erasing an element frees nothing by itself.
    // SDL_DestroyRenderer also frees the renderer's textures, so a texture must not be destroyed
    // after its renderer.
    struct DialogWindow {
        int32_t id = 0;
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        std::deque<WindowEvent> events;
    };
    // Reads SDL's queue: events of a dialog window go to its queue, the rest
    // to the game window's.
    void Pump();
    // The result points into m_dialogs, a vector, so it goes stale once a dialog is added or
    // removed.
    DialogWindow* FindDialog(int32_t id);
    std::vector<DialogWindow> m_dialogs;
    // Starts at 1 because 0 is OpenDialogWindow's answer for no dialog.
    int32_t m_nextDialog = 1;

    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    Borders ReadBorders() const;

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    // One slot per WindowCursor value, indexed by the enum; Count must stay last there. Slots
    // start as null.
    std::array<SDL_Cursor*, static_cast<size_t>(WindowCursor::Count)> m_cursors{};
    std::deque<WindowEvent> m_pending;
    // The touch finger SDL turns into mouse events (-1: none).
    int64_t m_primaryFinger = -1;
};
