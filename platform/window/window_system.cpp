// The window layer's back end in use and the automatic choice.
#include "platform/window/window_system.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/window/recording/recording_window_system.h"
#include "platform/window/sdl/sdl_window_system.h"

namespace {
std::unique_ptr<IWindowSystem> g_system;
bool g_installed = false;
bool g_noDisplay = false;

// Without a video driver: a window that exists only in memory and no display.
std::unique_ptr<IWindowSystem> MakeHeadless() {
    auto headless = std::make_unique<CRecordingWindowSystem>();
    headless->SetDisplays({}, 0);
    return headless;
}
}  // namespace

IWindowSystem& WindowSystem_Get() {
    if (!g_system) {
        auto sdl = std::make_unique<CSdlWindowSystem>();
        if (sdl->Init()) {
            // Without a display SDL starts on its offscreen driver.
            const char* driver = SDL_GetCurrentVideoDriver();
            g_noDisplay = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
            g_system = std::move(sdl);
        } else {
            g_noDisplay = true;
            g_system = MakeHeadless();
        }
    }
    return *g_system;
}

void WindowSystem_Set(std::unique_ptr<IWindowSystem> system) {
    g_system = std::move(system);
    g_installed = g_system != nullptr;
    g_noDisplay = false;
}

bool WindowSystem_IsInstalled() { return g_installed || g_system != nullptr; }

bool WindowSystem_HasNoDisplay() { return g_noDisplay; }
