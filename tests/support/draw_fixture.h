// Fixture of the drawing tests: a recording device with vertex capture, the
// runtime-error capture of ValueTest, the drawing builtins registered, and a
// reader of every vertex emitted so far (drawn batches, then the pending one).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/code/function_table.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/vertex_state.h"
#include "engine/draw/draw_builtins.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/value_fixture.h"

// One batch of vertices as it went to the device (a triangle fan arrives as
// the triangle list it was expanded to) or as it waits in the batch.
struct EmittedBatch {
    int32_t type = 0;  // PRIM_* (PRIM_TRIANGLEFAN only for the pending batch)
    int32_t stride = 0;
    std::vector<uint8_t> bytes;

    size_t Count() const { return stride > 0 ? bytes.size() / static_cast<size_t>(stride) : 0; }
    float X(size_t i) const { return Float(i, stride == VERTEX_FORMAT_COLOUR ? 0 : 12); }
    float Y(size_t i) const { return Float(i, stride == VERTEX_FORMAT_COLOUR ? 4 : 16); }
    float U(size_t i) const { return Float(i, 0); }
    float V(size_t i) const { return Float(i, 4); }
    uint32_t Colour(size_t i) const {
        uint32_t c;
        std::memcpy(&c, bytes.data() + i * static_cast<size_t>(stride) + (stride == VERTEX_FORMAT_COLOUR ? 12 : 8), 4);
        return c;
    }

private:
    float Float(size_t i, size_t offset) const {
        float f;
        std::memcpy(&f, bytes.data() + i * static_cast<size_t>(stride) + offset, 4);
        return f;
    }
};

class DrawTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        ResetGraphicsState();
        ResetDrawing();
        Rec().SetCallRingSize(4096);
        Rec().SetDrawRingSize(256);
        GR_Display().maxWidth = 4096;
        GR_Display().maxHeight = 4096;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
        Rec().SetCaptureVertices(true);
        DrawBuiltins_Register();
        Start();
    }
    void TearDown() override {
        VertexBuilder_Flush();
        Function_FreeTable();
        ResetDrawing();
        ResetGraphicsState();
        Value_ResetState();
        ValueTest::TearDown();
    }
    // The drawing areas above graphics (whose state the graphics reset puts back).
    static void ResetDrawing() {
        Draw_ResetState();
        Assets_ResetState();
        GR_View_SetNoCull(false);
    }

    // Forgets everything emitted so far.
    void Start() {
        VertexBuilder_Flush();
        Rec().ClearLog();
        Rec().ResetCounts();
        m_debug.Clear();
    }
    // Every batch since Start(): drawn ones, then the pending ones (the
    // pieces of earlier textures and the current texture's vertices).
    std::vector<EmittedBatch> Emitted() {
        std::vector<EmittedBatch> out;
        for (const GpuDrawRecord& d : Rec().Draws()) {
            EmittedBatch b;
            b.type = static_cast<int32_t>(d.topology);
            b.stride = static_cast<int32_t>(d.stride);
            b.bytes = d.vertices;
            out.push_back(b);
        }
        const VertexBatchInfo info = VertexBuilder_Info();
        const VertexBatchState& batch = VertexBuilder_Batch();
        auto pending = [&](int32_t first, int32_t count) {
            if (info.type == -1 || count <= 0) return;
            EmittedBatch b;
            b.type = info.type;
            b.stride = info.stride;
            const uint8_t* memory = batch.memory + static_cast<size_t>(first) * info.stride;
            b.bytes.assign(memory, memory + static_cast<size_t>(count) * info.stride);
            out.push_back(b);
        };
        for (int32_t i = 0; i < batch.pieceCount; ++i) pending(batch.pieces[i].first, batch.pieces[i].count);
        pending(batch.textureFirst, info.vertexCount);
        return out;
    }
    // The one batch emitted since Start() (fails the test otherwise).
    EmittedBatch Only() {
        std::vector<EmittedBatch> all = Emitted();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? EmittedBatch{} : all.front();
    }
    size_t VertexTotal() {
        size_t n = 0;
        for (const EmittedBatch& b : Emitted()) n += b.Count();
        return n;
    }
    std::string DebugText() const { return m_debug.Text(); }
    CGpuRecorder& Rec() { return m_gpu.Recorder(); }

    GpuRecordingScope m_gpu;
    ConsoleCapture m_debug{DebugConsole};
    TableTextures m_textures;
};
