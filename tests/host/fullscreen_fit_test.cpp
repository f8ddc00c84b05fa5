// The picture fits the window it has: full screen on a desktop whose window
// manager gives the window its display and on one without a window manager
// (the window keeps its size), windowed, and under -inawindow.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/display_state.h"
#include "engine/core/process.h"
#include "engine/graphics/device.h"
#include "engine/host/display_change.h"
#include "engine/host/message_proc.h"
#include "engine/host/window_geometry.h"
#include "engine/host/window_state.h"
#include "engine/room/view_mapping.h"
#include "platform/window/recording/recording_window_system.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Runs the window, display and device code against a recording window system with one 1600 x 900
// display. A test calls Start to create the window and device, Settle to play out the pending
// resize steps, and ExpectPictureFillsTheWindow to compare client area, swap chain and view
// mapping. Window, view and process settings are global, so SetUp and TearDown put them back, and
// tests that loop over desktops call both by hand between rounds.
enum class Desktop { Bare, Managed };

class FullscreenFitTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        auto system = std::make_unique<CRecordingWindowSystem>();
        // The plain pointer is taken before the move below empties the unique_ptr; it is meant for
        // use until TearDown replaces the window system.
        m_system = system.get();
        m_system->SetDisplays({WindowRect{0, 0, 1600, 900}}, 60);
        WindowSystem_Set(std::move(system));
        Window_State() = WindowState{};
        Window_State().displayName = "Game";
        View_MappingState() = ViewMappingState{};
    }
    void TearDown() override {
        // The window goes first, while the window system it was created with is still installed.
        Window_Destroy();
        WindowSystem_Set(nullptr);
        Window_State() = WindowState{};
        View_MappingState() = ViewMappingState{};
        Process_Settings().forceWindowed = false;
        GraphicsTest::TearDown();
    }
    // A 1280 x 720 game window and its device, as the program starts them.
    void Start(Desktop desktop, bool fullscreen) {
        // Both switches are set before Window_Create, so the window already meets the desktop the
        // case asks for.
        m_system->SetBareDesktop(desktop == Desktop::Bare);
        m_system->SetFullscreenCoversDisplay(desktop == Desktop::Managed);
        Window_State().windowFlags = fullscreen ? WINDOW_FLAG_FULLSCREEN : 0;
        Window_Create(1280, 720);
        ASSERT_TRUE(Window_Exists());
        GR_Display().maxWidth = 4096;
        GR_Display().maxHeight = 4096;
        // The device is asked for 1280 x 720 even in full screen, so the managed case starts from
        // a size other than the 1600 x 900 it must end with.
        ASSERT_TRUE(GR_Gpu_Init(m_system->NativeHandle(), 1280, 720, fullscreen ? 1u : 0u));
    }
    // The frames' resize steps until nothing is pending.
    static void Settle() {
        // Each frame takes at most one countdown step: from 3, two frames apply the size and the
        // third finishes. The loop does not stop at zero, because following the window may start
        // another resize in a later frame.
        for (int frame = 0; frame < 40; ++frame) {
            Display_FollowFullscreenWindow();
            // A reference, so the steps below write to the shared countdown itself.
            int32_t& countdown = Display_ResizeCountdown();
            if (countdown > 1) {
                Display_ApplyPendingWindowSize();
                --countdown;
            } else if (countdown == 1) {
                Display_FinishResize();
                countdown = 0;
            }
        }
    }
    WindowRect Client() const {
        WindowRect r;
        m_system->GetClientRect(&r);
        return r;
    }
    // The picture fills the client area, and window pixels map onto the
    // whole 640 x 360 view: its corners and its centre.
    void ExpectPictureFillsTheWindow(int32_t width, int32_t height) {
        const WindowRect client = Client();
        EXPECT_EQ(client.w, width);
        EXPECT_EQ(client.h, height);
        EXPECT_EQ(GR_Gpu_SwapChain()->Desc().width, static_cast<uint32_t>(width));
        EXPECT_EQ(GR_Gpu_SwapChain()->Desc().height, static_cast<uint32_t>(height));

        ViewMappingState& views = View_MappingState();
        views.appW = 640;
        views.appH = 360;
        // Both rectangles are 640 x 360 at the origin, so the only scaling left is from the 640 x
        // 360 picture to the window.
        View_SetMapping(0, 0, 0, 640, 360, 0, 0, 640, 360, 0, -1, -1);
        // No expected value is -1, so an output that is never written fails the checks.
        int32_t left = -1, top = -1, right = -1, bottom = -1;
        View_GetAppSurfaceRect(&left, &top, &right, &bottom);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(right, width);
        EXPECT_EQ(bottom, height);
        // At 1600 x 900 the scale is 2.5: pixel 800 gives 320, and the last pixel 1599 gives
        // 639.6, cut to 639. At 1280 x 720 it is 2, and 1279 gives 639.5, again 639.
        const struct {
            int32_t x, y, roomX, roomY;
        } points[] = {{0, 0, 0, 0}, {width / 2, height / 2, 320, 180}, {width - 1, height - 1, 639, 359}};
        for (const auto& p : points) {
            int32_t rx = -1, ry = -1;
            ASSERT_TRUE(View_WindowToRoom(0, p.x, p.y, &rx, &ry));
            EXPECT_EQ(rx, p.roomX) << "window x " << p.x;
            EXPECT_EQ(ry, p.roomY) << "window y " << p.y;
        }
    }

    CRecordingWindowSystem* m_system = nullptr;
};

TEST_F(FullscreenFitTest, TheRenderSizeAndTheViewFollowTheWindowsOwnSize) {
    const struct Case {
        const char* what;
        Desktop desktop;
        bool fullscreen;
        int32_t width, height;
    } cases[] = {
        {"full screen, the window manager gives the display", Desktop::Managed, true, 1600, 900},
        {"full screen, no window manager: the window keeps its size", Desktop::Bare, true, 1280, 720},
        {"windowed", Desktop::Managed, false, 1280, 720},
        {"windowed, no window manager", Desktop::Bare, false, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.desktop, c.fullscreen);
        Settle();
        // Mode and size are separate: on the bare desktop the window reports full screen while its
        // client area stays 1280 x 720.
        EXPECT_EQ(Window_IsFullscreen(), c.fullscreen);
        ExpectPictureFillsTheWindow(c.width, c.height);
        TearDown();
        // Leaves a fresh fixture for the next case, and after the last one for the framework's own
        // TearDown.
        SetUp();
    }
}

TEST_F(FullscreenFitTest, SwitchingBothWaysKeepsThePictureInTheWindow) {
    for (Desktop desktop : {Desktop::Managed, Desktop::Bare}) {
        SCOPED_TRACE(desktop == Desktop::Bare ? "no window manager" : "window manager");
        Start(desktop, false);
        Settle();
        Window_SetFullscreen(true);
        Settle();
        if (desktop == Desktop::Managed)
            ExpectPictureFillsTheWindow(1600, 900);
        else
            ExpectPictureFillsTheWindow(1280, 720);
        // Back in a window (of the size the display change gives it).
        Window_SetFullscreen(false);
        Settle();
        EXPECT_FALSE(Window_IsFullscreen());
        // The expected size is read from the window, so this checks that the swap chain and
        // mapping agree with it, not which size it got.
        ExpectPictureFillsTheWindow(Client().w, Client().h);
        TearDown();
        SetUp();
    }
}

TEST_F(FullscreenFitTest, InAWindowTheGameCannotGoFullScreenButThePlayerCan) {
    Process_Settings().forceWindowed = true;
    Start(Desktop::Managed, false);
    Settle();
    Window_SetFullscreen(true);  // the game's options ask for it
    Settle();
    EXPECT_FALSE(Window_IsFullscreen());
    ExpectPictureFillsTheWindow(1280, 720);

    WindowEvent altEnter;
    altEnter.kind = WindowEventKind::AltEnter;
    // The key event switches modes although forceWindowed is still set, where the direct
    // Window_SetFullscreen call above had no effect.
    Window_Proc(altEnter);
    Settle();
    EXPECT_TRUE(Window_IsFullscreen());
    ExpectPictureFillsTheWindow(1600, 900);
    Window_Proc(altEnter);
    Settle();
    EXPECT_FALSE(Window_IsFullscreen());
    ExpectPictureFillsTheWindow(Client().w, Client().h);
}

}  // namespace
