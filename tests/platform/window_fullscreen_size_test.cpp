// The size of a full-screen window on an X server (SDL_VIDEODRIVER=x11; the
// test skips elsewhere): the server's answer is kept through a frame, and a
// change the server makes reaches the window's size at the next event pump,
// one the window makes itself at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/window/sdl/sdl_window_system.h"

// Xlib's macros (None, Bool, Status) last, after every header of ours.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// The frame's event pump: every event waiting is taken.
void PumpEvents(CSdlWindowSystem& system) {
    WindowEvent event;
    while (system.PollEvent(&event)) {
    }
}

TEST(WindowFullscreenSizeTest, TheServersSizeIsKeptUntilTheNextPumpOrOwnChange) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) GTEST_SKIP() << "SDL_VIDEODRIVER is not x11";
    CSdlWindowSystem system;
    if (!system.Init()) GTEST_SKIP() << "no X server: " << SDL_GetError();
    WindowCreateDesc desc;
    desc.clientWidth = 320;
    desc.clientHeight = 200;
    desc.fullscreen = true;
    ASSERT_TRUE(system.CreateMainWindow(desc));
    system.Show();
    PumpEvents(system);
    WindowRect shown;
    ASSERT_TRUE(system.GetClientRect(&shown));
    ASSERT_GT(shown.w, 120);
    ASSERT_GT(shown.h, 90);

    // Another client sizes the window behind the game's back.
    auto* sdlWindow = static_cast<SDL_Window*>(system.NativeHandle());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(sdlWindow, &info), SDL_TRUE);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XMoveResizeWindow(other, info.info.x11.window, 0, 0, 120, 90);
    XSync(other, False);
    XCloseDisplay(other);

    WindowRect r;
    ASSERT_TRUE(system.GetClientRect(&r));
    EXPECT_EQ(r.w, shown.w) << "kept through the frame";
    EXPECT_EQ(r.h, shown.h);
    PumpEvents(system);
    ASSERT_TRUE(system.GetClientRect(&r));
    EXPECT_EQ(r.w, 120) << "the server's size after the pump";
    EXPECT_EQ(r.h, 90);

    // The game's own change: full screen again covers the display at once.
    system.SetFullscreen(true);
    ASSERT_TRUE(system.GetClientRect(&r));
    EXPECT_EQ(r.w, shown.w);
    EXPECT_EQ(r.h, shown.h);
    system.DestroyMainWindow();
}

}  // namespace
