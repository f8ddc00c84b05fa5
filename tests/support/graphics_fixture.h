// Fixture of the drawing-core tests: a recording GPU back end, the graphics
// state back at its start, the debug console captured, and textures placed
// in the real texture table.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_format.h"
#include "engine/host/frame_tick.h"
#include "platform/gpu/recording/recording_gpu.h"

// Textures of the real texture table at chosen ids, each with a GPU texture
// record of its size; and plain records standing for distinct textures.
class TableTextures {
public:
    // An entry at `id` of the given requested size (texel sizes 1 / size);
    // lower free ids are taken by empty entries.
    GpuTexture* Add(int32_t id, int32_t width, int32_t height) {
        while (GR_Texture_TableSize() <= id) GR_Texture_CreateFromGpu(nullptr, 0, 0);
        TextureEntry* e = GR_Texture_Find(id);
        if (e == nullptr) {
            while (GR_Texture_AllocId() != id) GR_Texture_CreateFromGpu(nullptr, 0, 0);
            GR_Texture_CreateFromGpu(nullptr, 0, 0);
            e = GR_Texture_Find(id);
        }
        if (e->texture != nullptr) GR_Texture_Free(id);
        e->inUse = 1;
        e->texture = GR_Gpu_NewTexture(width > 0 ? width : 1, height > 0 ? height : 1, 0, 0, 6);
        e->texture->textureId = id;
        GR_Texture_SetSize(id, width, height);
        return e->texture;
    }
    // A record standing for texture `id` (the same one until the graphics
    // state is reset).
    static GpuTexture* Token(int32_t id) {
        GpuTexture*& t = Tokens()[id];
        if (t == nullptr) t = GR_Gpu_NewTexture(1, 1, 0, 0, 6);
        return t;
    }
    static void ForgetTokens() { Tokens().clear(); }
    TextureDrawView View(int32_t id) {
        TextureDrawView view;
        GR_Texture_View(id, &view);
        return view;
    }

private:
    static std::map<int32_t, GpuTexture*>& Tokens() {
        static std::map<int32_t, GpuTexture*> tokens;
        return tokens;
    }
};

// Puts every piece of graphics state back at its start, drawing in white as
// after the builtins' registration.
inline void ResetGraphicsState() {
    Graphics_ResetState();
    TableTextures::ForgetTokens();
    GR_Draw_SetColour(0xFFFFFF);
    Display_State() = DisplayState{};
    Run_TickState() = FrameTickState();
    DataFile_ResetState();
}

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
