// Fixture of the drawing-core tests: a recording GPU back end, the graphics
// state back at its start, the debug console captured, and a fake texture
// table whose textures are plain tokens.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/datafile/general_settings.h"
#include "engine/debug/console.h"
#include "engine/graphics/device.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/graphics_services.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_format.h"
#include "engine/host/display_state.h"
#include "engine/host/frame_tick.h"
#include "platform/gpu/recording/recording_gpu.h"

// Puts every piece of graphics state back at its start.
inline void ResetGraphicsState() {
    GR_Gpu_ResetForTests();
    GR_ResetServices();
    VertexFormat_ResetForTests();
    GR_Matrix_ResetAll();
    GR_Pacing() = FramePacing();
    GR_SetDepth(0.0f);
    GR_Draw_SetAlpha(1.0f);
    GR_Draw_SetColour(0xFFFFFF);
    GR_Draw_SetCornerId(false);
    Display_ResetState();
    Run_TickState() = FrameTickState();
    GeneralInfo_Reset();
}

// A fake texture table: ids map to views whose GPU texture is a token.
class FakeTextures {
public:
    FakeTextures() { s_current = this; }
    ~FakeTextures() { s_current = nullptr; }

    // A texture of the given requested size (texel sizes 1 / size).
    GpuTexture* Add(int32_t id, int32_t width, int32_t height) {
        TextureDrawView view;
        view.texture = Token(id);
        view.requestedWidth = width;
        view.requestedHeight = height;
        view.texelWidth = width > 0 ? 1.0f / static_cast<float>(width) : 0.0f;
        view.texelHeight = height > 0 ? 1.0f / static_cast<float>(height) : 0.0f;
        m_views[id] = view;
        return view.texture;
    }
    static GpuTexture* Token(int32_t id) { return reinterpret_cast<GpuTexture*>(static_cast<uintptr_t>(0x1000 + id * 16)); }
    const TextureDrawView& View(int32_t id) { return m_views[id]; }

    void Install() {
        GraphicsServices& svc = GR_Services();
        svc.prepareTexture = [](int32_t id) { return s_current->m_views.count(id) != 0; };
        svc.textureView = [](int32_t id, TextureDrawView* out) {
            auto it = s_current->m_views.find(id);
            if (it == s_current->m_views.end()) return false;
            *out = it->second;
            return true;
        };
        svc.setTextureSize = [](int32_t id, int32_t w, int32_t h) {
            TextureDrawView& v = s_current->m_views[id];
            v.requestedWidth = w;
            v.requestedHeight = h;
            v.texelWidth = 1.0f / static_cast<float>(w);
            v.texelHeight = 1.0f / static_cast<float>(h);
        };
    }

private:
    std::map<int32_t, TextureDrawView> m_views;
    static inline FakeTextures* s_current = nullptr;
};

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGraphicsState();
        Rec().SetCallRingSize(4096);
        Rec().SetDrawRingSize(256);
    }
    void TearDown() override { ResetGraphicsState(); }

    CGpuRecorder& Rec() { return m_gpu.Recorder(); }
    // A device with a 640 x 480 swap chain, its first states applied.
    void InitDevice(int32_t width = 640, int32_t height = 480, uint32_t flags = 0) {
        GR_Display().maxWidth = 4096;
        GR_Display().maxHeight = 4096;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, width, height, flags));
        ASSERT_NE(GR_Gpu_Device(), nullptr);
        VertexBuilder_Flush();
        Rec().ClearLog();
        Rec().ResetCounts();
        m_debug.Clear();
    }
    uint64_t Draws() { return m_gpu.Recorder().CallCount(GpuCall::Draw); }
    std::string DebugText() const { return m_debug.Text(); }
    void ClearDebug() { m_debug.Clear(); }

    GpuRecordingScope m_gpu;
    ConsoleCapture m_debug{DebugConsole};
};
