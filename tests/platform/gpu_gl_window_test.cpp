// OpenGL back end and the SDL window: a software device presents into the
// window's surface under the dummy video driver; a hardware device needs
// the game's OpenGL window and fails cleanly without one.
#include <SDL.h>

#include "tests/platform/gpu_gl_fixture.h"

namespace {
// SDL video on the dummy driver for the life of the scope.
class DummyVideo {
public:
    DummyVideo() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~DummyVideo() {
        if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};
}  // namespace

TEST_F(GlDeviceTest, SoftwareSwapChainPresentsIntoTheWindowSurface) {
    DummyVideo video;
    if (!video.ok()) GTEST_SKIP() << "no SDL dummy video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 8, SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window);
    {
        GpuSwapChainDesc sd;
        sd.width = 16;
        sd.height = 8;
        sd.window = window;
        GpuRef<IGpuSwapChain> chain;
        ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
        GpuRef<IGpuTexture2D> back;
        ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back));
        GpuRef<IGpuRenderTargetView> view;
        ASSERT_EQ(GPU_OK, device->CreateRenderTargetView(back.Get(), nullptr, &view));
        // Sixty frames, the last one green on top and red below.
        for (int frame = 0; frame < 60; ++frame) {
            const float green[4] = {0, 1, 0, 1};
            context->ClearRenderTargetView(view.Get(), green);
            ASSERT_EQ(GPU_OK, chain->Present(0, 0)) << "frame " << frame;
        }
        UseColourProgram();
        IGpuRenderTargetView* views[] = {view.Get()};
        context->OMSetRenderTargets(1, views, nullptr);
        GpuViewport vp;
        vp.width = 16;
        vp.height = 8;
        context->RSSetViewports(1, &vp);
        DrawColoured(Rect(0, 4, 16, 8, 16, 8, 0xFF0000FFu));
        ASSERT_EQ(GPU_OK, chain->Present(0, 0));

        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_NE(nullptr, surface);
        ASSERT_EQ(0, SDL_LockSurface(surface));
        auto pixelAt = [&](int x, int y) {
            Uint32 raw = 0;
            std::memcpy(&raw, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(raw, surface->format, &r, &g, &b);
            return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
        };
        EXPECT_EQ(0x00FF00u, pixelAt(3, 1));  // the top of the window shows the top rows
        EXPECT_EQ(0xFF0000u, pixelAt(3, 6));
        SDL_UnlockSurface(surface);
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
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            ASSERT_NE(nullptr, surface);
            ASSERT_EQ(0, SDL_LockSurface(surface));
            Uint32 raw = 0;
            std::memcpy(&raw, static_cast<uint8_t*>(surface->pixels) + 2 * surface->pitch + 3 * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(raw, surface->format, &r, &g, &b);
            SDL_UnlockSurface(surface);
            EXPECT_EQ(blue > 0 ? 0x0000FFu : 0xFF0000u, (static_cast<uint32_t>(r) << 16) | (g << 8) | b);
        }
    }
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
