// A windowed run under the SDL dummy video driver: the device presents into
// the game window frame after frame, pacing by sleeping because no vertical
// blank can be waited for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/timing.h"
#include "platform/gpu/gl/gl_system.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Opens a game window under SDL, brings up the GL device on it and presents sixty frames on a fake
// clock. Pacing asks for a vertical blank first and falls back to sleeping when there is none,
// which the debug console and two flags show. The device is global, so the previous one is put
// back before this one is destroyed.
TEST(WindowedRunTest, SixtyFramesArePresentedWithSleepPacing) {
    // The last argument 0 keeps a driver the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!GlSystem_Available()) GTEST_SKIP() << "no OpenGL 3.3 context (EGL surfaceless or SDL) in this environment";
    CSdlWindowSystem windows;
    if (!windows.Init()) GTEST_SKIP() << "no SDL video driver";
    WindowCreateDesc desc;
    desc.clientWidth = 160;
    desc.clientHeight = 120;
    ASSERT_TRUE(windows.CreateMainWindow(desc));
    std::unique_ptr<IGpuSystem> system = GlSystem_Create();
    IGpuSystem* previous = GpuSystem_Set(system.get());
    ResetGraphicsState();
    CFakeClock clock(1000000);
    {
        ClockScope scope(clock);
        Timing_Init();
        ConsoleCapture debug(DebugConsole);
        GR_Display().maxWidth = 160;
        GR_Display().maxHeight = 120;
        ASSERT_TRUE(GR_Gpu_Init(windows.NativeHandle(), 160, 120, 0));
        ASSERT_NE(GR_Gpu_SwapChain(), nullptr);
        FrameTickState& tick = Run_TickState();
        tick.targetRate = 60;
        tick.vsyncInterval = 1;
        for (int frame = 0; frame < 60; ++frame) {
            ASSERT_TRUE(GR_Gpu_StartFrame());
            auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 3);
            v[0] = {0, 0, 0, 0xFF0000FF};
            v[1] = {100, 0, 0, 0xFF0000FF};
            v[2] = {0, 100, 0, 0xFF0000FF};
            ASSERT_TRUE(GR_Gpu_Present(true));
            // About a sixtieth of a second in microseconds, so sixty frames cover 999,960 of them.
            clock.Advance(16666);
        }
        // The first pacing wait finds no vertical blank and pacing sleeps from then on.
        const std::string line = "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n";
        const std::string& text = debug.Text();
        ASSERT_NE(text.find(line), std::string::npos) << text;
        // The first and last places of the line are the same: it is logged once and not for every
        // frame.
        EXPECT_EQ(text.find(line), text.rfind(line));
        EXPECT_TRUE(GR_Pacing().vsyncTimingFailed);
        EXPECT_TRUE(tick.vblankWaitUnavailable);
        EXPECT_FALSE(GR_Display().showWindowPending);
        // Graphics state is reset while the device it was made on is still the current one.
        ResetGraphicsState();
    }
    GpuSystem_Set(previous);
    windows.DestroyMainWindow();
}

}  // namespace
