// OpenGL back end and the SDL window: a software device presents into the
// window's surface under the dummy video driver and onto an X11 window when
// an X server is reachable; a hardware device needs the game's OpenGL
// window and fails cleanly without one.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gpu/gl/gl_x11_window.h"
#include "tests/platform/gpu_gl_fixture.h"

// Xlib's macros (None, Bool, Status) last, after every header of ours.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {
// SDL video on the dummy driver for the life of the scope, whatever driver
// the environment names (an X11 window is not shown through its surface).
class DummyVideo {
public:
    DummyVideo() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~DummyVideo() {
        if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// The 0xRRGGBB colour at (x, y) of the window's surface; 0xFFFFFFFF when
// the window has no surface to read.
uint32_t SurfacePixel(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || SDL_LockSurface(surface) != 0) return 0xFFFFFFFFu;
    Uint32 raw = 0;
    std::memcpy(&raw, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    SDL_UnlockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

// A shown 16 x 8 window on the X server SDL_VIDEODRIVER=x11 reaches, with
// its Xlib handles; `why` says why there is none (the test then skips).
class X11Window {
public:
    X11Window() {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
            m_why = "SDL_VIDEODRIVER is not x11";
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_why = std::string("no X server: ") + SDL_GetError();
            return;
        }
        m_video = true;
        m_window = SDL_CreateWindow("", 0, 0, 16, 8, SDL_WINDOW_SHOWN);
        SDL_VERSION(&m_info.version);
        if (m_window == nullptr || SDL_GetWindowWMInfo(m_window, &m_info) != SDL_TRUE ||
            m_info.subsystem != SDL_SYSWM_X11)
            m_why = std::string("no X11 window: ") + SDL_GetError();
    }
    ~X11Window() {
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
        if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;
    const std::string& why() const { return m_why; }
    SDL_Window* window() const { return m_window; }

    // Expects green on top and red below, as the tests' last frames are.
    void ExpectGreenOverRed() const {
        XImage* image = XGetImage(m_info.info.x11.display, m_info.info.x11.window, 0, 0, 16, 8, AllPlanes, ZPixmap);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(0x00FF00u, XGetPixel(image, 3, 1) & 0xFFFFFFu);  // the top of the window shows the top rows
        EXPECT_EQ(0xFF0000u, XGetPixel(image, 12, 6) & 0xFFFFFFu);
        XDestroyImage(image);
    }

private:
    bool m_video = false;
    SDL_Window* m_window = nullptr;
    SDL_SysWMinfo m_info{};
    std::string m_why;
};
}  // namespace

TEST_F(GlDeviceTest, SoftwareSwapChainPresentsIntoTheWindowSurface) {
    DummyVideo video;
    if (!video.ok()) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window);
    {
        GpuRef<IGpuSwapChain> chain;
        GlTarget back;
        ASSERT_NO_FATAL_FAILURE(BindWindowChain(window, 16, 8, &chain, &back));
        IGpuRenderTargetView* const view = back.view.Get();
        // Sixty frames, the last one green on top and red below.
        for (int frame = 0; frame < 60; ++frame) {
            const float green[4] = {0, 1, 0, 1};
            context->ClearRenderTargetView(view, green);
            ASSERT_EQ(GPU_OK, chain->Present(0, 0)) << "frame " << frame;
        }
        UseColourProgram();
        DrawColoured(Rect(0, 4, 16, 8, 16, 8, 0xFF0000FFu));
        ASSERT_EQ(GPU_OK, chain->Present(0, 0));

        EXPECT_EQ(0x00FF00u, SurfacePixel(window, 3, 1));  // the top of the window shows the top rows
        EXPECT_EQ(0xFF0000u, SurfacePixel(window, 3, 6));
    }
    SDL_DestroyWindow(window);
}

// SDL numbers windows from 1 up and never reuses a number: a window made
// after hundreds of others is still found and shown.
TEST_F(GlDeviceTest, AWindowMadeAfterManyOthersIsShown) {
    DummyVideo video;
    if (!video.ok()) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    for (int i = 0; i < 300; ++i) {
        SDL_Window* earlier = SDL_CreateWindow("", 0, 0, 4, 4, SDL_WINDOW_HIDDEN);
        ASSERT_NE(nullptr, earlier);
        SDL_DestroyWindow(earlier);
    }
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window);
    ASSERT_GT(SDL_GetWindowID(window), 256u);
    {
        GpuRef<IGpuSwapChain> chain;
        GlTarget back;
        ASSERT_NO_FATAL_FAILURE(BindWindowChain(window, 8, 8, &chain, &back));
        for (const float blue : {0.0f, 1.0f}) {
            const float colour[4] = {1.0f - blue, 0, blue, 1};
            context->ClearRenderTargetView(back.view.Get(), colour);
            ASSERT_EQ(GPU_OK, chain->Present(0, 0));
            EXPECT_EQ(blue > 0 ? 0x0000FFu : 0xFF0000u, SurfacePixel(window, 3, 2));
        }
    }
    SDL_DestroyWindow(window);
}

// A clear of an RGBA8 back buffer (held back in case a pass over every pixel
// makes it needless) is made before the present shows the frame.
TEST_F(GlDeviceTest, AClearOfTheBackBufferAloneIsShownByThePresent) {
    DummyVideo video;
    if (!video.ok()) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window);
    {
        GpuSwapChainDesc sd;
        sd.width = sd.height = 8;
        sd.format = GpuFormat::R8G8B8A8_Unorm;
        sd.window = window;
        GpuRef<IGpuSwapChain> chain;
        ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
        GlTarget back;
        ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back.texture));
        ASSERT_EQ(GPU_OK, device->CreateRenderTargetView(back.texture.Get(), nullptr, &back.view));
        BindTarget(back, 8, 8);
        for (const float blue : {0.0f, 1.0f}) {
            Clear(back, 1.0f - blue, 0, blue, 1);
            ASSERT_EQ(GPU_OK, chain->Present(0, 0));
            EXPECT_EQ(blue > 0 ? 0x0000FFu : 0xFF0000u, SurfacePixel(window, 3, 2));
        }
    }
    SDL_DestroyWindow(window);
}

// A frame copied into the back buffer right before the present reaches the
// window even though the copy itself is left to the present.
TEST_F(GlDeviceTest, AFrameCopiedIntoTheBackBufferReachesTheWindow) {
    DummyVideo video;
    if (!video.ok()) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window);
    {
        GpuSwapChainDesc sd;
        sd.width = sd.height = 8;
        sd.format = GpuFormat::R8G8B8A8_Unorm;
        sd.window = window;
        GpuRef<IGpuSwapChain> chain;
        ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
        GpuRef<IGpuTexture2D> back;
        ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back));
        GlTarget frame = MakeTarget(8, 8);
        for (const float blue : {0.0f, 1.0f}) {
            Clear(frame, 1.0f - blue, 0, blue, 1);
            context->CopyResource(back.Get(), frame.texture.Get());
            ASSERT_EQ(GPU_OK, chain->Present(0, 0));
            EXPECT_EQ(blue > 0 ? 0x0000FFu : 0xFF0000u, SurfacePixel(window, 3, 2));
        }
    }
    SDL_DestroyWindow(window);
}

// On an X server a software frame goes out through a connection of the
// swap chain's own, two frames in flight at most; the window shows the last
// one once the chain is gone. Runs when asked for with SDL_VIDEODRIVER=x11
// and an X server is reachable (the test runs use the dummy driver).
TEST_F(GlDeviceTest, SoftwareFramesReachAnX11Window) {
    X11Window x11;
    if (!x11.why().empty()) GTEST_SKIP() << x11.why();
    SDL_Window* window = x11.window();
    {
        GpuRef<IGpuSwapChain> chain;
        GlTarget back;
        ASSERT_NO_FATAL_FAILURE(BindWindowChain(window, 16, 8, &chain, &back));
        IGpuRenderTargetView* const view = back.view.Get();
        UseColourProgram();
        // Five frames, so that each image is written again after the server
        // was done with it; the last one is green on top and red below.
        const float colours[5][4] = {{1, 1, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 0, 0, 1}, {0, 1, 0, 1}};
        for (const auto& colour : colours) {
            context->ClearRenderTargetView(view, colour);
            ASSERT_EQ(GPU_OK, chain->Present(0, 0));
        }
        const float green[4] = {0, 1, 0, 1};
        context->ClearRenderTargetView(view, green);
        DrawColoured(Rect(0, 4, 16, 8, 16, 8, 0xFF0000FFu));
        ASSERT_EQ(GPU_OK, chain->Present(0, 0));
    }
    // The chain is gone: every frame it sent has reached the window.
    x11.ExpectGreenOverRed();
}

// Once our X connection shows the window, a present leaves the frame's
// read-back to the device's next work: that work must not reach the
// frame first, whether it draws into the back buffer or presents again,
// and work into another target still waiting at the read-back is drawn.
TEST_F(GlDeviceTest, AnX11FrameIsShownAsPresentedBeforeTheNextWorkChangesIt) {
    X11Window x11;
    if (!x11.why().empty()) GTEST_SKIP() << x11.why();
    SDL_Window* window = x11.window();
    const float white[4] = {1, 1, 1, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
    struct Case {
        const char* name;
        bool presentsAgain;   // the next work is a present of the unchanged back buffer
        bool drawsElsewhere;  // the next frame first draws into another target
    };
    for (const Case c : {Case{"a clear of the back buffer", false, false}, Case{"a present", true, false},
                         Case{"a draw into another target, then a clear of the back buffer", false, true}}) {
        SCOPED_TRACE(c.name);
        {
            GpuRef<IGpuSwapChain> chain;
            GlTarget back;
            ASSERT_NO_FATAL_FAILURE(BindWindowChain(window, 16, 8, &chain, &back));
            IGpuRenderTargetView* const view = back.view.Get();
            UseColourProgram();
            for (int frame = 0; frame < 3; ++frame) {
                context->ClearRenderTargetView(view, white);
                ASSERT_EQ(GPU_OK, chain->Present(0, 0));
            }
            context->ClearRenderTargetView(view, green);
            DrawColoured(Rect(0, 4, 16, 8, 16, 8, 0xFF0000FFu));
            ASSERT_EQ(GPU_OK, chain->Present(0, 0));
            if (c.presentsAgain) { ASSERT_EQ(GPU_OK, chain->Present(0, 0)); }
            // The next frame's work, never presented.
            GlTarget other;
            if (c.drawsElsewhere) {
                other = MakeTarget(16, 8);
                BindTarget(other, 16, 8);
                context->ClearRenderTargetView(other.view.Get(), blue);
                DrawColoured(Rect(0, 0, 8, 8, 16, 8, 0xFF00FF00u));
                BindTarget(back, 16, 8);
            }
            context->ClearRenderTargetView(view, blue);
            if (c.drawsElsewhere) {
                const std::vector<uint8_t> image = ReadBack(other.texture.Get());
                ASSERT_EQ(image.size(), 16u * 8u * 4u);
                EXPECT_EQ(0xFF00FF00u, Pixel(image, 16, 3, 5));
                EXPECT_EQ(0xFFFF0000u, Pixel(image, 16, 12, 2));
            }
        }
        x11.ExpectGreenOverRed();
    }
}

// Our own X connection to the window, without the swap chain around it (a
// failure there would fall back to the window surface and go unseen).
TEST(GlX11WindowTest, PutsEachFrameOntoTheWindowAndKnowsWhatItShows) {
    X11Window x11;
    if (!x11.why().empty()) GTEST_SKIP() << x11.why();
    SDL_Window* window = x11.window();
    {
        std::unique_ptr<CGlX11Window> shown = CGlX11Window::Open(window, 16, 8);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->Shows(window, 16, 8));
        EXPECT_FALSE(shown->Shows(window, 8, 8));
        EXPECT_FALSE(shown->Shows(nullptr, 16, 8));
        // Pixels are B, G, R, A bytes; the last frame green on top, red below.
        const uint32_t frames[] = {0xFFFFFFFFu, 0xFF0000FFu, 0xFFFFFF00u, 0xFF000000u, 0};
        for (const uint32_t colour : frames) {
            uint32_t pitch = 0;
            uint8_t* pixels = shown->BeginFrame(&pitch);
            ASSERT_NE(nullptr, pixels);
            ASSERT_GE(pitch, 16u * 4);
            for (uint32_t y = 0; y < 8; ++y) {
                for (uint32_t x = 0; x < 16; ++x) {
                    const uint32_t value = colour != 0 ? colour : y < 4 ? 0xFF00FF00u : 0xFFFF0000u;
                    std::memcpy(pixels + y * pitch + x * 4, &value, 4);
                }
            }
            ASSERT_TRUE(shown->EndFrame());
        }
    }
    // Closed: every frame it sent has reached the window.
    x11.ExpectGreenOverRed();
}

TEST(GlX11WindowTest, RefusesWindowsNotOnX11) {
    EXPECT_FALSE(CGlX11Window::Open(nullptr, 16, 8));
    DummyVideo video;
    if (!video.ok()) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(CGlX11Window::Open(window, 16, 8));
    SDL_DestroyWindow(window);
}

TEST(GlHardwareDeviceTest, NeedsTheGamesOpenGlWindow) {
    std::unique_ptr<IGpuSystem> system = GlSystem_Create();
    GpuRef<IGpuDevice> device;
    GpuRef<IGpuContext> context;
    // No SDL window layer with a window here: hardware is refused, so the
    // caller goes on to the software device.
    EXPECT_EQ(GPU_E_FAIL, system->CreateDevice(GpuDriverType::Hardware, 0, nullptr, 0, &device, nullptr, &context));
    EXPECT_FALSE(device);
    EXPECT_FALSE(context);
}

TEST(GpuSystemPickerTest, PrefersOpenGlWhenASoftwareDisplayExists) {
    IGpuSystem* installed = GpuSystem_Set(nullptr);  // the automatic choice for this test
    EXPECT_STREQ(GlSystem_Available() ? "opengl" : "recording", GpuSystem_AutomaticName());
    EXPECT_STREQ(GpuSystem_AutomaticName(), GpuSystem_Get().Name());
    GpuSystem_Set(installed);
}
