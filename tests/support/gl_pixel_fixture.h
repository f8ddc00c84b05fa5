// Fixture of the pixel tests: the OpenGL device (EGL surfaceless, llvmpipe
// when headless) put over Base's set-up with a screen of its own size and its
// frame open, the texture areas emptied on both sides, and read-back helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/memory/memory_manager.h"
#include "platform/gpu/gl/gl_system.h"
#include "tests/support/screen_pixel.h"
#include "tests/support/texture_fixture.h"

// Skipped (GTEST_SKIP) where no OpenGL 3.3 context can be made; a derived
// SetUp calls this one first and returns when GlReady() is false.
template <class Base = ::testing::Test>
class GlPixelFixture : public Base {
protected:
    // A width x height screen; the display's largest size is the screen's
    // unless given.
    explicit GlPixelFixture(int32_t width = 64, int32_t height = 64, int32_t displayWidth = 0,
                            int32_t displayHeight = 0)
        : m_width(width),
          m_height(height),
          m_displayWidth(displayWidth > 0 ? displayWidth : width),
          m_displayHeight(displayHeight > 0 ? displayHeight : height) {}

    void SetUp() override {
        // Emptied before Base's set-up, which may register loaders of its own.
        ResetTextureAreas();
        Base::SetUp();
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
        if (!GlSystem_Available()) GTEST_SKIP() << "no OpenGL 3.3 context (EGL surfaceless or SDL) in this environment";
        m_system = GlSystem_Create();
        m_previous = GpuSystem_Set(m_system.get());
        GR_Display().maxWidth = m_displayWidth;
        GR_Display().maxHeight = m_displayHeight;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, m_width, m_height, 0));
        GR_Gpu_StartFrame();
        m_ready = true;
    }
    // Base's tear-down first: what it frees (rooms, layers) may still point
    // into the data file the texture areas drop.
    void TearDown() override {
        Base::TearDown();
        if (m_system) {
            ResetTextureAreas();
            GpuSystem_Set(m_previous);
            m_system.reset();
        }
    }

    // True once the device is up (false when skipped or failed).
    bool GlReady() const { return m_ready; }

    // The whole of a surface, 4 bytes a pixel (red lowest), after the batch
    // is flushed; empty when it cannot be read.
    static std::vector<uint8_t> ReadSurface(int32_t surface) {
        VertexBuilder_Flush();
        const int32_t w = Surface_GetWidth(surface), h = Surface_GetHeight(surface);
        uint8_t* block = GR_Texture_ReadPixelsEx(GR_Texture_GetGpu(Surface_GetTexture(surface)), 0, 0, w, h);
        EXPECT_NE(block, nullptr);
        if (block == nullptr) return {};
        std::vector<uint8_t> out(block, block + static_cast<size_t>(w) * h * 4);
        MemoryManager::Free(block);
        return out;
    }
    // One pixel of a surface as 0xAABBGGRR; 0 when it cannot be read.
    static uint32_t SurfacePixel(int32_t surface, int x, int y) {
        uint8_t* block = GR_Texture_ReadPixelsEx(GR_Texture_GetGpu(Surface_GetTexture(surface)), x, y, 1, 1);
        if (block == nullptr) return 0;
        uint32_t p;
        std::memcpy(&p, block, 4);
        MemoryManager::Free(block);
        return p;
    }
    // Pixel (x, y) of an RGBA block `width` pixels wide as 0xAABBGGRR; by
    // default the block is a read-back of the screen's size.
    static uint32_t PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        uint32_t p;
        std::memcpy(&p, rgba.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
        return p;
    }
    uint32_t PixelAt(const std::vector<uint8_t>& rgba, int x, int y) const { return PixelAt(rgba, m_width, x, y); }
    // Pixel (x, y) of the screen target as 0xAABBGGRR (the batch flushed).
    static uint32_t Pixel(int x, int y) { return ScreenTargetPixel(x, y); }
    // A quad over [x1, x2) x [y1, y2) of `colour` (0xAABBGGRR) into the batch.
    static void Rect(float x1, float y1, float x2, float y2, uint32_t colour = 0xFFFFFFFFu, float z = 0.0f) {
        auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 6);
        v[0] = {x1, y1, z, colour};
        v[1] = {x2, y1, z, colour};
        v[2] = {x2, y2, z, colour};
        v[3] = v[2];
        v[4] = {x1, y2, z, colour};
        v[5] = v[0];
    }
public:
    // A size x size RGBA page of pseudo-random bytes from `seed`; `alpha`,
    // when given, sets each texel's alpha from the one drawn and the
    // generator's state after the texel.
    static std::vector<uint8_t> RandomPage(int32_t size, uint32_t seed,
                                           const std::function<uint8_t(uint8_t, uint32_t)>& alpha = {}) {
        std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
        for (size_t i = 0; i < out.size(); i += 4) {
            for (int k = 0; k < 4; ++k) {
                seed = seed * 1664525u + 1013904223u;
                out[i + k] = static_cast<uint8_t>(seed >> 24);
            }
            if (alpha) out[i + 3] = alpha(out[i + 3], seed);
        }
        return out;
    }
protected:
    // A size x size texture of RGBA bytes; nullptr (and a failure) when it
    // cannot be made.
    static GpuTexture* PageTexture(int32_t size, const std::vector<uint8_t>& pixels) {
        const int32_t id = GR_Texture_Create(size, size, pixels.data(), pixels.size(), 6);
        EXPECT_GE(id, 0);
        return id >= 0 ? GR_Texture_GetGpu(id) : nullptr;
    }
    // A quad of the whole page into the batch: corners clockwise from the
    // top left, each of its own colour.
    static void TexturedQuad(GpuTexture* page, const float xs[4], const float ys[4], const uint32_t colours[4]) {
        auto* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, page, VERTEX_FORMAT_TEXTURED, 6);
        v[0] = {0, 0, colours[0], xs[0], ys[0], 0};
        v[1] = {1, 0, colours[1], xs[1], ys[1], 0};
        v[2] = {1, 1, colours[2], xs[2], ys[2], 0};
        v[3] = v[2];
        v[4] = {0, 1, colours[3], xs[3], ys[3], 0};
        v[5] = v[0];
    }
    // The whole page over [x1, x2) x [y1, y2) in one colour.
    static void TexturedRect(GpuTexture* page, float x1, float y1, float x2, float y2, uint32_t colour) {
        const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
        const uint32_t colours[4] = {colour, colour, colour, colour};
        TexturedQuad(page, xs, ys, colours);
    }
    // Each channel of `actual` within one step of `expected`'s.
    static void ExpectNear(uint32_t actual, uint32_t expected, const char* what = "") {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(static_cast<int>((actual >> (8 * i)) & 0xFF), static_cast<int>((expected >> (8 * i)) & 0xFF), 1)
                << what << " channel " << i << std::hex << " got " << actual << " want " << expected;
        }
    }
    // Every channel of a within `tolerance` of b's.
    static bool Near(uint32_t a, uint32_t b, int tolerance) {
        for (int k = 0; k < 32; k += 8) {
            const int d = static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF);
            if (d > tolerance || d < -tolerance) return false;
        }
        return true;
    }

    const int32_t m_width, m_height;
    std::unique_ptr<IGpuSystem> m_system;
    IGpuSystem* m_previous = nullptr;

private:
    const int32_t m_displayWidth, m_displayHeight;
    bool m_ready = false;
};
