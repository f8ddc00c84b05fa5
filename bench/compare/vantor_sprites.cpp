// Moving-sprites frame-time program: opens the game window (SDL, OpenGL),
// loads a 32 x 32 PNG into a one-frame sprite and draws N copies of it per
// frame through CSprite::Draw, each bouncing inside 1280 x 720, with vsync
// and frame pacing off. Prints the mean frame time of the measured frames.
//
// The same scene is drawn by the LÖVE and Godot programs next to this file;
// scripts/bench_compare.sh runs the three side by side.
//
// Settings come from the environment, as for the other two programs:
//   SPRITE_COUNT (1000), SPRITE_FRAMES (measured, 200), SPRITE_WARMUP (20),
//   SPRITE_IMAGE (path of the PNG; required), SPRITE_SHOT (optional: a PPM
//   file the last frame's screen target is written to, to check the picture).
// Output: one line "RESULT <count> <mean ms> <frames>".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/core/timing.h"
#include "engine/graphics/device.h"
#include "engine/draw/graphics_install.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/view.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "platform/gpu/gl/gl_system.h"
#include "platform/window/sdl/sdl_window_system.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSpriteSize = 32;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 && value < 10000000 ? static_cast<int>(value) : fallback;
}

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

std::vector<uint8_t> ReadFile(const char* path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return bytes;
    uint8_t block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0) bytes.insert(bytes.end(), block, block + got);
    std::fclose(file);
    return bytes;
}

// Position and velocity of one sprite (top-left corner), the same start and
// motion as the other two programs: integer formulas, one step per frame.
struct Mover {
    float x, y, vx, vy;
};

std::vector<Mover> MakeMovers(int count) {
    std::vector<Mover> movers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Mover& m = movers[static_cast<size_t>(i)];
        m.x = static_cast<float>((i * 37) % (kWidth - kSpriteSize));
        m.y = static_cast<float>((i * 53) % (kHeight - kSpriteSize));
        m.vx = static_cast<float>(1 + i % 5) * (i % 2 == 0 ? 1.0f : -1.0f);
        m.vy = static_cast<float>(1 + i % 3) * (i % 4 < 2 ? 1.0f : -1.0f);
    }
    return movers;
}

void Step(Mover& m) {
    m.x += m.vx;
    m.y += m.vy;
    if (m.x < 0) {
        m.x = -m.x;
        m.vx = -m.vx;
    } else if (m.x > kWidth - kSpriteSize) {
        m.x = 2.0f * (kWidth - kSpriteSize) - m.x;
        m.vx = -m.vx;
    }
    if (m.y < 0) {
        m.y = -m.y;
        m.vy = -m.vy;
    } else if (m.y > kHeight - kSpriteSize) {
        m.y = 2.0f * (kHeight - kSpriteSize) - m.y;
        m.vy = -m.vy;
    }
}

// A one-frame sprite over the whole of a texture.
struct ImageSprite {
    TPageEntry entry{};
    CSprite sprite;
    explicit ImageSprite(int32_t texture) {
        entry.w = entry.cropWidth = entry.originalWidth = kSpriteSize;
        entry.h = entry.cropHeight = entry.originalHeight = kSpriteSize;
        entry.texture = static_cast<int16_t>(texture);
        sprite.width = sprite.height = kSpriteSize;
        sprite.frameCount = 1;
        sprite.frameEntries = new TPageEntry*[1];
        sprite.frameEntries[0] = &entry;
        sprite.frameEntryCount = 1;
        sprite.ComputeCullRadius();
    }
};

// Writes the screen target (RGBA rows, top first) as a binary PPM.
bool WriteScreenShot(const char* path) {
    uint8_t* pixels = GR_Texture_ReadPixelsEx(GR_ScreenTarget(), 0, 0, kWidth, kHeight);
    if (pixels == nullptr) return false;
    FILE* file = std::fopen(path, "wb");
    bool ok = file != nullptr;
    if (ok) {
        std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight);
        for (int i = 0; i < kWidth * kHeight && ok; ++i) ok = std::fwrite(pixels + i * 4, 1, 3, file) == 3;
        ok = std::fclose(file) == 0 && ok;
    }
    MemoryManager::Free(pixels);
    return ok;
}

bool PumpWindow(IWindowSystem& windows) {
    WindowEvent event;
    while (windows.PollEvent(&event)) {
        if (event.kind == WindowEventKind::Close) return false;
    }
    return true;
}

}  // namespace

int main() {
    const int count = EnvInt("SPRITE_COUNT", 1000);
    const int frames = EnvInt("SPRITE_FRAMES", 200);
    const int warmup = EnvInt("SPRITE_WARMUP", 20);
    const char* imagePath = std::getenv("SPRITE_IMAGE");
    const char* shotPath = std::getenv("SPRITE_SHOT");
    if (imagePath == nullptr) {
        std::fprintf(stderr, "vantor_sprites: set SPRITE_IMAGE to a 32x32 PNG\n");
        return 2;
    }
    const std::vector<uint8_t> png = ReadFile(imagePath);
    if (png.empty()) {
        std::fprintf(stderr, "vantor_sprites: cannot read %s\n", imagePath);
        return 2;
    }

    // The engine's start-up sets the memory manager up first (and with it
    // the C library's heap settings, which the renderer's allocations share).
    MemoryManager::Init();
    auto owned = std::make_unique<CSdlWindowSystem>();
    if (!owned->Init()) {
        std::fprintf(stderr, "vantor_sprites: no SDL video driver\n");
        return 1;
    }
    CSdlWindowSystem* windows = owned.get();
    WindowSystem_Set(std::move(owned));
    WindowCreateDesc desc;
    desc.clientWidth = kWidth;
    desc.clientHeight = kHeight;
    if (!windows->CreateMainWindow(desc)) {
        std::fprintf(stderr, "vantor_sprites: cannot open the window\n");
        return 1;
    }
    std::unique_ptr<IGpuSystem> gpu = GlSystem_Create();
    GpuSystem_Set(gpu.get());
    Timing_Init();
    Graphics_Install();
    GR_Display().maxWidth = kWidth;
    GR_Display().maxHeight = kHeight;
    GR_Display().vsync = false;
    // Timer pacing with no target: present at once, never wait.
    Run_TickState().timingMethod = 0;
    if (!GR_Gpu_Init(windows->NativeHandle(), kWidth, kHeight, 0)) {
        std::fprintf(stderr, "vantor_sprites: no graphics device\n");
        return 1;
    }
    GR_SetVsync(false);
    const int32_t texture = GR_Texture_CreateFromData(png.data(), png.size(), false);
    if (texture < 0) {
        std::fprintf(stderr, "vantor_sprites: %s is not a readable image\n", imagePath);
        return 1;
    }
    ImageSprite image(texture);
    std::vector<Mover> movers = MakeMovers(count);

    double start = 0;
    int measured = 0;
    for (int frame = 0; frame < warmup + frames; ++frame) {
        if (frame == warmup) start = NowMs();
        if (!PumpWindow(*windows)) break;
        for (Mover& m : movers) Step(m);
        GR_Gpu_StartFrame();
        GR_SetView2D(0, 0, kWidth, kHeight, 0);
        GR_Draw_Clear(0x402010);
        for (const Mover& m : movers) image.sprite.Draw(0, m.x, m.y, 1, 1, 0, 0xFFFFFF, 1);
        GR_Gpu_Present(true);
        if (frame >= warmup) ++measured;
    }
    const double elapsed = NowMs() - start;
    std::printf("RESULT %d %.3f %d\n", count, measured > 0 ? elapsed / measured : 0.0, measured);
    std::fflush(stdout);
    // After the timing: the screen target still holds the last frame.
    if (shotPath != nullptr && !WriteScreenShot(shotPath))
        std::fprintf(stderr, "vantor_sprites: cannot write %s\n", shotPath);

    GR_Gpu_Shutdown();
    Graphics_ShutDown();
    GpuSystem_Set(nullptr);
    windows->DestroyMainWindow();
    return 0;
}
