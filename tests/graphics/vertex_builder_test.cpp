// The vertex batch on the recording device: when batches break, fans, growth,
// the ring of GPU buffers and failed input layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/vertex_format_internal.h"
#include "tests/support/graphics_fixture.h"

namespace {

class VertexBuilderTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
        Rec().SetCaptureVertices(true);
        // The batch memory starts empty and grows by overflowing once; warm it
        // up so that small batches fit (the way a running game finds it).
        VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, 60);
        VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, 60);
        VertexBuilder_Flush();
        Rec().ClearLog();
        Rec().ResetCounts();
    }

    // One sprite-sized quad of six textured vertices, x offset by `dx`.
    void Quad(GpuTexture* texture, float dx = 0.0f, uint32_t colour = 0xFFFFFFFF) {
        auto* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, texture, VERTEX_FORMAT_TEXTURED, 6);
        for (int i = 0; i < 6; ++i) v[i] = {0.0f, 0.0f, colour, dx + static_cast<float>(i), 0.0f, 0.0f};
    }
    std::vector<uint32_t> DrawCounts() {
        std::vector<uint32_t> counts;
        for (const GpuDrawRecord& d : Rec().Draws()) counts.push_back(d.vertexCount);
        return counts;
    }
};

using Counts = std::vector<uint32_t>;

TEST_F(VertexBuilderTest, WhatBreaksABatchAndWhatDoesNot) {
    GpuTexture* a = TableTextures::Token(1);
    GpuTexture* b = TableTextures::Token(2);
    struct Case {
        const char* name;
        void (*between)(VertexBuilderTest*);
        GpuTexture* second;
        Counts expected;
    } cases[] = {
        {"nothing", [](VertexBuilderTest*) {}, a, {12}},
        {"another texture", [](VertexBuilderTest*) {}, b, {6, 6}},
        {"a blend mode", [](VertexBuilderTest*) { GR_SetBlendMode(1); }, a, {6, 6}},
        {"a state set and set back", [](VertexBuilderTest*) {
             GR_RenderStates().SetRenderState(RS_ZTESTENABLE, 1);
             GR_RenderStates().SetRenderState(RS_ZTESTENABLE, 0);
         }, a, {12}},
        {"the draw alpha", [](VertexBuilderTest*) { GR_Draw_SetAlpha(0.5f); }, a, {12}},
        {"a sampler state", [](VertexBuilderTest*) { GR_RenderStates().SetSamplerState(0, SS_ADDRESSU, 0); }, a, {6, 6}},
        {"an explicit flush", [](VertexBuilderTest*) { VertexBuilder_Flush(); }, a, {6, 6}},
    };
    for (const Case& c : cases) {
        GR_SetBlendMode(0);
        GR_RenderStates().SetSamplerState(0, SS_ADDRESSU, 1);
        VertexBuilder_Flush();
        Rec().ClearLog();
        Quad(a);
        c.between(this);
        Quad(c.second, 100.0f);
        VertexBuilder_Flush();
        EXPECT_EQ(DrawCounts(), c.expected) << c.name;
    }
}

// A batch written into a mapped region goes on through changes of texture:
// each texture's vertices are drawn in order with that texture, at the
// offset a batch of their own would have had, from one mapping.
TEST_F(VertexBuilderTest, TexturesChangingInAMappedRegionDrawInOrderFromOneMapping) {
    GpuTexture* a = TableTextures::Token(1);
    GpuTexture* b = TableTextures::Token(2);
    Quad(a, 0.0f);
    Quad(b, 10.0f);
    Quad(a, 20.0f);
    Quad(a, 30.0f);
    Quad(b, 40.0f);
    VertexBuilder_Flush();
    EXPECT_EQ(DrawCounts(), (Counts{6, 6, 12, 6}));
    const std::vector<GpuDrawRecord> draws = Rec().Draws();
    ASSERT_EQ(draws.size(), 4u);
    const float firstX[] = {0.0f, 10.0f, 20.0f, 40.0f};
    for (size_t i = 0; i < draws.size(); ++i) {
        float x;
        std::memcpy(&x, draws[i].vertices.data() + 12, 4);
        EXPECT_EQ(x, firstX[i]) << i;
        if (i > 0) {
            EXPECT_EQ(draws[i].vertexBuffer, draws[0].vertexBuffer) << i;
            EXPECT_EQ(draws[i].offset, draws[i - 1].offset + draws[i - 1].vertexCount * 24u) << i;
        }
    }
    EXPECT_NE(draws[0].shaderResources[0], draws[1].shaderResources[0]);
    EXPECT_EQ(draws[0].shaderResources[0], draws[2].shaderResources[0]);
    EXPECT_EQ(draws[1].shaderResources[0], draws[3].shaderResources[0]);
    EXPECT_EQ(Rec().CallCount(GpuCall::Map), 1u);
    EXPECT_EQ(Rec().CallCount(GpuCall::Unmap), 1u);
}

// What ends the current texture's vertices early leaves the textures before
// it as a batch of their own would have been left: drawn.
TEST_F(VertexBuilderTest, EndingABatchEarlyStillDrawsTheTexturesBeforeTheCurrentOne) {
    struct Case {
        const char* name;
        void (*end)();
        Counts expected;
    } cases[] = {
        {"giving back more than the current texture's vertices", [] {
             VertexBuilder_Unalloc(12);
             VertexBuilder_Flush();
         }, {6}},
        {"a discard", [] { VertexBuilder_Discard(); }, {6}},
        {"the end of the frame", [] { VertexBuilder_EndFrame(); }, {6}},
    };
    for (const Case& c : cases) {
        Rec().ClearLog();
        Quad(TableTextures::Token(1));
        Quad(TableTextures::Token(2), 10.0f);
        c.end();
        EXPECT_EQ(DrawCounts(), c.expected) << c.name;
        EXPECT_EQ(Rec().CallCount(GpuCall::Map), Rec().CallCount(GpuCall::Unmap)) << c.name;
    }
}

// A texture freed while its vertices wait behind another texture's is drawn
// before it goes (the batch never draws with a freed texture).
TEST_F(VertexBuilderTest, ATextureFreedWhileItsVerticesWaitIsDrawnFirst) {
    GpuTexture* freed = GR_Gpu_NewTexture(4, 4, 0, 0, 6);
    Quad(freed);
    Quad(TableTextures::Token(2), 10.0f);
    ASSERT_EQ(Draws(), 0u);
    ASSERT_TRUE(GR_Gpu_FreeTexture(freed));
    EXPECT_EQ(DrawCounts(), (Counts{6, 6}));
    Quad(TableTextures::Token(2), 20.0f);
    VertexBuilder_Flush();
    EXPECT_EQ(DrawCounts(), (Counts{6, 6, 6}));
}

// Draws set only the vertex input and shaders that differ from what the last
// draw set, and set everything on a new device's context.
TEST_F(VertexBuilderTest, DrawsSetOnlyTheInputAndShadersThatChange) {
    for (int i = 0; i < 5; ++i) Quad(TableTextures::Token(1 + (i & 1)), 10.0f * static_cast<float>(i));
    VertexBuilder_Flush();
    ASSERT_EQ(Draws(), 5u);
    for (GpuCall call : {GpuCall::IASetPrimitiveTopology, GpuCall::IASetInputLayout, GpuCall::VSSetShader,
                         GpuCall::PSSetShader})
        EXPECT_LE(Rec().CallCount(call), 1u) << GpuCall_Name(call);
    EXPECT_EQ(Rec().CallCount(GpuCall::IASetVertexBuffers), 5u);
    const GpuDrawRecord before = *Rec().LastDraw();
    ASSERT_TRUE(GR_Gpu_SwitchDevice(nullptr, 640, 480, 0));
    Rec().ClearLog();
    Rec().ResetCounts();
    Quad(nullptr);
    VertexBuilder_Flush();
    ASSERT_EQ(Draws(), 1u);
    for (GpuCall call : {GpuCall::IASetVertexBuffers, GpuCall::IASetPrimitiveTopology, GpuCall::IASetInputLayout,
                         GpuCall::VSSetShader, GpuCall::PSSetShader})
        EXPECT_EQ(Rec().CallCount(call), 1u) << GpuCall_Name(call);
    const GpuDrawRecord* after = Rec().LastDraw();
    EXPECT_NE(after->vertexShader, 0u);
    EXPECT_NE(after->pixelShader, 0u);
    EXPECT_NE(after->inputLayout, 0u);
    EXPECT_NE(after->vertexShader, before.vertexShader);
}

TEST_F(VertexBuilderTest, StripsAndFansAreNeverAppendedTo) {
    for (int32_t type : {PRIM_LINESTRIP, PRIM_TRIANGLESTRIP, PRIM_TRIANGLEFAN}) {
        Rec().ClearLog();
        for (int i = 0; i < 2; ++i) {
            auto* v = VertexBuilder_AllocAs<VertexColoured>(type, nullptr, VERTEX_FORMAT_COLOUR, 4);
            for (int k = 0; k < 4; ++k) v[k] = {static_cast<float>(k), 0.0f, 0.0f, 0xFF0000FFu};
        }
        VertexBuilder_Flush();
        EXPECT_EQ(Rec().Draws().size(), 2u) << type;
    }
}

TEST_F(VertexBuilderTest, AFanOfFiveIsDrawnAsThreeTrianglesAroundTheFirstVertex) {
    auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLEFAN, nullptr, VERTEX_FORMAT_COLOUR, 5);
    for (int k = 0; k < 5; ++k) v[k] = {static_cast<float>(k), 0.0f, 0.0f, 0u};
    VertexBuilder_Flush();
    const GpuDrawRecord* draw = Rec().LastDraw();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->topology, GpuPrimitiveTopology::TriangleList);
    ASSERT_EQ(draw->vertexCount, 9u);
    ASSERT_EQ(draw->vertices.size(), 9u * 16u);
    std::vector<float> xs;
    for (size_t i = 0; i < 9; ++i) {
        float x;
        std::memcpy(&x, draw->vertices.data() + i * 16, 4);
        xs.push_back(x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

TEST_F(VertexBuilderTest, AFanOfTwoVerticesDrawsNothing) {
    VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLEFAN, nullptr, VERTEX_FORMAT_COLOUR, 2);
    VertexBuilder_Flush();
    EXPECT_EQ(Draws(), 0u);
}

TEST_F(VertexBuilderTest, ABatchThatWouldOverflowIsDrawnFirstAndTheMemoryGrowsForTheMergedSize) {
    // Fill the memory exactly, then overflow it.
    Quad(nullptr);
    const int32_t capacity = VertexBuilder_Info().capacityVertices;
    ASSERT_GT(capacity, 6);
    VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, capacity - 6);
    EXPECT_EQ(Draws(), 0u);
    VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, 6);
    EXPECT_EQ(Draws(), 1u);
    EXPECT_EQ(Rec().LastDraw()->vertexCount, static_cast<uint32_t>(capacity));
    EXPECT_GE(VertexBuilder_Info().capacityVertices, capacity + 6);
}

TEST_F(VertexBuilderTest, GrowthNeverCarriesABatchPastTheLargestBatch) {
    VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, VERTEX_BATCH_MAX_VERTICES);
    const uint32_t before = VertexBuilder_Info().capacityBytes;
    VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, 6000);
    // 16384 + 6000 vertices would pass the limit: the new batch only needs its own room.
    EXPECT_EQ(VertexBuilder_Info().capacityBytes, before);
    EXPECT_EQ(Draws(), 1u);
}

TEST_F(VertexBuilderTest, ANullTextureIsAValidBatchTexture) {
    Quad(nullptr);
    Quad(nullptr, 50.0f);
    VertexBuilder_Flush();
    EXPECT_EQ(DrawCounts(), Counts{12});
}

TEST_F(VertexBuilderTest, BuffersAreAppendedToWithinAFrameAndDiscardedOnlyInALaterFrame) {
    auto mapModes = [this] {
        std::vector<uint32_t> modes;
        for (const GpuCallRecord& call : Rec().Calls()) {
            if (call.call == GpuCall::Map) modes.push_back(call.args[1]);
        }
        return modes;
    };
    const uint32_t discard = static_cast<uint32_t>(GpuMap::WriteDiscard);
    const uint32_t append = static_cast<uint32_t>(GpuMap::WriteNoOverwrite);
    Quad(nullptr);
    VertexBuilder_Flush();
    Quad(nullptr);
    VertexBuilder_Flush();
    std::vector<GpuDrawRecord> draws = Rec().Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].vertexBuffer, draws[1].vertexBuffer);
    EXPECT_EQ(draws[1].offset, draws[0].offset + 6u * 24u);
    EXPECT_EQ(mapModes(), (std::vector<uint32_t>{append, append}));
    EXPECT_EQ(VertexBuilder_Info().ringBuffers, 1);
    // A batch too big for what is left makes a second buffer in this frame...
    const int32_t big = 0x90000 / 24 - 6;
    Rec().ClearLog();
    VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, big);
    VertexBuilder_Flush();
    EXPECT_EQ(VertexBuilder_Info().ringBuffers, 2);
    EXPECT_EQ(mapModes(), std::vector<uint32_t>{discard});
    // ...the second is full; in the same frame the first is still in use, so
    // a third appears; in the next frame the first is taken again from its start.
    VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, big);
    VertexBuilder_Flush();
    EXPECT_EQ(VertexBuilder_Info().ringBuffers, 3);
    VertexBuilder_EndFrame();
    Rec().ClearLog();
    VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_TEXTURED, big);
    VertexBuilder_Flush();
    EXPECT_EQ(VertexBuilder_Info().ringBuffers, 3);
    EXPECT_EQ(Rec().LastDraw()->offset, 0u);
    EXPECT_EQ(Rec().LastDraw()->vertexBuffer, draws[0].vertexBuffer);
    EXPECT_EQ(mapModes(), std::vector<uint32_t>{discard});
}

TEST_F(VertexBuilderTest, BuiltinFormatsChooseTheirLayoutAndShaders) {
    struct Case {
        int32_t format;
        bool lighting;
    } cases[] = {{16, false}, {24, false}, {36, false}, {36, true}};
    std::vector<std::vector<uint32_t>> seen;
    for (const Case& c : cases) {
        GR_SetLighting(c.lighting);
        VertexBuilder_Flush();
        VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, c.format, 3);
        VertexBuilder_Flush();
        const GpuDrawRecord* d = Rec().LastDraw();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->stride, static_cast<uint32_t>(c.format));
        EXPECT_NE(d->inputLayout, 0u);
        seen.push_back({d->inputLayout, d->vertexShader, d->pixelShader});
    }
    // Three layouts, and the lit 36-byte draw differs from the unlit one only in its vertex shader.
    EXPECT_NE(seen[0][0], seen[1][0]);
    EXPECT_NE(seen[1][0], seen[2][0]);
    EXPECT_EQ(seen[2][0], seen[3][0]);
    EXPECT_NE(seen[2][1], seen[3][1]);
    EXPECT_NE(seen[0][2], seen[1][2]);
}

TEST_F(VertexBuilderTest, AnUnregisteredCustomFormatIsLoggedAndUsesStrideOne) {
    VertexBuilder_Alloc(PRIM_POINTLIST, nullptr, 0x1000007, 4);
    EXPECT_EQ(DebugText(), "Invalid vertex format: 0x1000007\n");
    EXPECT_EQ(VertexBuilder_Info().stride, 1);
}

TEST_F(VertexBuilderTest, ACustomFormatWhoseLayoutCannotBeMadeLogsAndSkipsTheDraw) {
    // Position, colour and texture coordinate, but the position has only one float.
    ASSERT_TRUE(VertexFormatBuilder_Begin());
    CVertexFormat* f = VertexFormatBuilder_Current();
    VertexFormat_AddElement(f, VET_FLOAT2, VU_TEXCOORD, 1);
    VertexFormat_AddElement(f, VET_COLOUR, VU_COLOR, 2);
    VertexFormat_AddElement(f, VET_FLOAT2, VU_TEXCOORD, 4);  // TEXCOORD1: no POSITION at all
    const int32_t id = VertexFormatBuilder_End();
    // Usage mask 0x14: no built-in shader takes it; give it position-colour-texture by hand.
    VertexFormat_Find(id)->usageMask = 0x16;
    Rec().InjectResult(GpuCall::CreateInputLayout, GPU_E_INVALIDARG);
    VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, id, 3);
    VertexBuilder_Flush();
    EXPECT_EQ(Draws(), 0u);
    EXPECT_EQ(DebugText(),
              "Could not generate input layout (is there a mismatch between your shader and vertex format?)\n"
              "Draw failed due to invalid input layout\n");
    // The failure is remembered: no second attempt, the same lines for the draw only.
    ClearDebug();
    VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, id, 3);
    VertexBuilder_Flush();
    EXPECT_EQ(DebugText(), "Draw failed due to invalid input layout\n");
    EXPECT_EQ(Rec().CallCount(GpuCall::CreateInputLayout), 1u);
}

TEST_F(VertexBuilderTest, ACustomPositionColourFormatDrawsWithACachedLayout) {
    ASSERT_TRUE(VertexFormatBuilder_Begin());
    CVertexFormat* f = VertexFormatBuilder_Current();
    VertexFormat_AddElement(f, VET_FLOAT3, VU_POSITION, 1);
    VertexFormat_AddElement(f, VET_COLOUR, VU_COLOR, 2);
    const int32_t id = VertexFormatBuilder_End();
    for (int i = 0; i < 3; ++i) {
        VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, id, 3);
        VertexBuilder_Flush();
    }
    EXPECT_EQ(Draws(), 3u);
    EXPECT_EQ(Rec().CallCount(GpuCall::CreateInputLayout), 1u);
    EXPECT_EQ(Rec().LastDraw()->stride, 16u);
}

TEST_F(VertexBuilderTest, UnallocGivesBackTheLastVertices) {
    Quad(nullptr);
    VertexBuilder_Unalloc(3);
    VertexBuilder_Flush();
    EXPECT_EQ(DrawCounts(), Counts{3});
}

TEST_F(VertexBuilderTest, PendingStatesReachTheDeviceOnlyWithTheNextBatch) {
    Quad(nullptr);
    GR_RenderStates().SetRenderState(RS_CULLMODE, 2);
    Quad(nullptr);
    VertexBuilder_Flush();
    std::vector<GpuDrawRecord> draws = Rec().Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NE(draws[0].rasterizerState, draws[1].rasterizerState);
    EXPECT_EQ(GpuStateCache_Get().cullMode, 2u);
}

// Long runs of quads (some longer than a ring buffer) mixed with fans, which
// take the copy path: every vertex reaches a draw in order and unchanged, and
// no two draws of one frame share bytes of a buffer.
TEST_F(VertexBuilderTest, RunsOfQuadsAndFansKeepTheirVerticesAndNeverShareBufferBytesInAFrame) {
    GpuTexture* textures[2] = {TableTextures::Token(1), TableTextures::Token(2)};
    const int runs[] = {1, 3000, 5, 4100, 2, 700, 4100, 4100, 1, 60};
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Rec().ClearLog();
        std::vector<float> written;
        float next = 0.0f;
        for (size_t r = 0; r < sizeof(runs) / sizeof(runs[0]); ++r) {
            for (int q = 0; q < runs[r]; ++q) {
                auto* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, textures[r & 1], VERTEX_FORMAT_TEXTURED, 6);
                for (int i = 0; i < 6; ++i) {
                    v[i] = {0.0f, 0.0f, 0xFFFFFFFFu, next, 0.0f, 0.0f};
                    written.push_back(next);
                    next += 1.0f;
                }
            }
            if (r % 3 == 2) {
                auto* f = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLEFAN, nullptr, VERTEX_FORMAT_COLOUR, 5);
                for (int k = 0; k < 5; ++k) f[k] = {static_cast<float>(k), 0.0f, 0.0f, 0u};
            }
        }
        VertexBuilder_Flush();
        std::vector<float> drawn;
        std::vector<GpuDrawRecord> draws = Rec().Draws();
        for (size_t i = 0; i < draws.size(); ++i) {
            const GpuDrawRecord& d = draws[i];
            ASSERT_EQ(d.vertices.size(), static_cast<size_t>(d.vertexCount) * d.stride);
            if (d.stride == 24) {
                for (uint32_t k = 0; k < d.vertexCount; ++k) {
                    float x;
                    std::memcpy(&x, d.vertices.data() + k * 24 + 12, 4);
                    drawn.push_back(x);
                }
            }
            for (size_t j = 0; j < i; ++j) {
                const GpuDrawRecord& e = draws[j];
                if (e.vertexBuffer != d.vertexBuffer) continue;
                const bool apart = d.offset + d.vertexCount * d.stride <= e.offset ||
                                   e.offset + e.vertexCount * e.stride <= d.offset;
                EXPECT_TRUE(apart) << "draws " << j << " and " << i;
            }
        }
        EXPECT_EQ(drawn, written);
        VertexBuilder_EndFrame();
    }
    EXPECT_EQ(Rec().CallCount(GpuCall::Map), Rec().CallCount(GpuCall::Unmap));
}

// A batch still open when the frame ends is dropped, and whatever buffer it
// was being written into is given back; one still open at shutdown likewise.
TEST_F(VertexBuilderTest, ABatchOpenAtTheEndOfAFrameIsDroppedAndItsBufferUnmapped) {
    Quad(nullptr);
    VertexBuilder_EndFrame();
    EXPECT_EQ(Draws(), 0u);
    EXPECT_EQ(Rec().CallCount(GpuCall::Map), Rec().CallCount(GpuCall::Unmap));
    Quad(nullptr, 10.0f);
    VertexBuilder_Flush();
    ASSERT_EQ(DrawCounts(), Counts{6});
    float x;
    std::memcpy(&x, Rec().LastDraw()->vertices.data() + 12, 4);
    EXPECT_EQ(x, 10.0f);
    Quad(nullptr);  // left open for the shutdown in the fixture's tear-down
    EXPECT_EQ(Rec().CallCount(GpuCall::Map), Rec().CallCount(GpuCall::Unmap) + 1);
}

// What the batch finds all vertex colours to be, for each built-in layout:
// one colour changed at any vertex of seven decides it,
// colours are read at the layout's own offset (neighbouring bytes set to
// 0xFF or 0 change nothing), and other formats or strides give 0.
TEST(VertexColoursTest, EachLayoutIsJudgedByEveryVertexColourAtItsOffset) {
    struct Layout {
        int32_t format;
        size_t colourOffset;
    };
    const Layout layouts[] = {{VERTEX_FORMAT_COLOUR, 12}, {VERTEX_FORMAT_TEXTURED, 8}, {VERTEX_FORMAT_3D, 24}};
    struct Case {
        const char* what;
        int where;  // the vertex given `colour`: -1 none, else its index
        uint32_t colour;
        uint32_t expected;
    };
    constexpr uint32_t kBoth = VERTEX_COLOURS_OPAQUE | VERTEX_COLOURS_WHITE;
    const Case cases[] = {
        {"all white", -1, 0, kBoth},
        {"red below 255 first", 0, 0xFFFFFFFEu, VERTEX_COLOURS_OPAQUE},
        {"green below 255 second", 1, 0xFFFFFEFFu, VERTEX_COLOURS_OPAQUE},
        {"green below 255 in the middle", 3, 0xFFFFFEFFu, VERTEX_COLOURS_OPAQUE},
        {"blue below 255 last", 6, 0xFFFEFFFFu, VERTEX_COLOURS_OPAQUE},
        {"black opaque", 2, 0xFF000000u, VERTEX_COLOURS_OPAQUE},
        {"alpha 254 first", 0, 0xFEFFFFFFu, 0},
        {"alpha 254 sixth", 5, 0xFEFFFFFFu, 0},
        {"alpha 0 last", 6, 0x00FFFFFFu, 0},
        {"alpha 128 of a grey", 4, 0x80808080u, 0},
    };
    constexpr int kCount = 7;
    for (const Layout& layout : layouts) {
        for (uint8_t filler : {uint8_t{0x00}, uint8_t{0xFF}}) {
            for (const Case& c : cases) {
                const size_t stride = static_cast<size_t>(layout.format);
                std::vector<uint8_t> bytes(stride * kCount, filler);
                for (int i = 0; i < kCount; ++i) {
                    const uint32_t colour = i == c.where ? c.colour : 0xFFFFFFFFu;
                    std::memcpy(bytes.data() + stride * i + layout.colourOffset, &colour, 4);
                }
                EXPECT_EQ(VertexBuilder_VertexColours(bytes.data(), layout.format, layout.format, kCount), c.expected)
                    << c.what << ", format " << layout.format << ", filler " << int(filler);
            }
        }
    }
    std::vector<uint8_t> white(36 * 4, 0xFF);
    EXPECT_EQ(VertexBuilder_VertexColours(white.data(), 20, 20, 4), 0u) << "a custom format";
    EXPECT_EQ(VertexBuilder_VertexColours(white.data(), VERTEX_FORMAT_TEXTURED, 28, 4), 0u) << "another stride";
    EXPECT_EQ(VertexBuilder_VertexColours(white.data(), VERTEX_FORMAT_TEXTURED, 24, 0), 0u) << "no vertices";
    EXPECT_EQ(VertexBuilder_VertexColours(nullptr, VERTEX_FORMAT_TEXTURED, 24, 4), 0u) << "no memory";
}

// Coloured vertices of one alpha below 255 give that alpha with their bit,
// whatever their colours; one vertex of another alpha, at any place, gives
// nothing, nor do the other layouts.
TEST(VertexColoursTest, OneAlphaBelow255AtEveryVertexIsGivenWithItsValue) {
    struct Case {
        const char* what;
        std::vector<uint32_t> colours;
        uint32_t expected;
    };
    constexpr uint32_t kOne = VERTEX_COLOURS_ONE_ALPHA;
    const Case cases[] = {
        {"alpha 0x60, colours mixed", {0x6010E0A0u, 0x60000000u, 0x60FFFFFFu, 0x60123456u, 0x60FFFFFFu},
         kOne | 0x60u << VERTEX_COLOURS_ALPHA_SHIFT},
        {"alpha 0", {0x00FFFFFFu, 0x00000000u}, kOne},
        {"alpha 254, one vertex", {0xFE000000u}, kOne | 0xFEu << VERTEX_COLOURS_ALPHA_SHIFT},
        {"the fifth vertex of another alpha", {0x60FFFFFFu, 0x60FFFFFFu, 0x60FFFFFFu, 0x60FFFFFFu, 0x61FFFFFFu}, 0},
        {"the first vertex of another alpha", {0x20FFFFFFu, 0x60FFFFFFu, 0x60FFFFFFu}, 0},
        {"alphas whose bits together make the others'", {0x60FFFFFFu, 0x40FFFFFFu, 0x20FFFFFFu}, 0},
        {"opaque", {0xFF10E0A0u, 0xFF10E0A0u}, VERTEX_COLOURS_OPAQUE},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(VERTEX_FORMAT_COLOUR * c.colours.size(), 0);
        for (size_t i = 0; i < c.colours.size(); ++i)
            std::memcpy(bytes.data() + VERTEX_FORMAT_COLOUR * i + 12, &c.colours[i], 4);
        EXPECT_EQ(VertexBuilder_VertexColours(bytes.data(), VERTEX_FORMAT_COLOUR, VERTEX_FORMAT_COLOUR,
                                              static_cast<int32_t>(c.colours.size())),
                  c.expected)
            << c.what;
    }
    std::vector<uint8_t> textured(VERTEX_FORMAT_TEXTURED * 3, 0);
    const uint32_t translucent = 0x60FFFFFFu;
    for (int i = 0; i < 3; ++i) std::memcpy(textured.data() + VERTEX_FORMAT_TEXTURED * i + 8, &translucent, 4);
    EXPECT_EQ(VertexBuilder_VertexColours(textured.data(), VERTEX_FORMAT_TEXTURED, VERTEX_FORMAT_TEXTURED, 3), 0u)
        << "the textured layout";
}

}  // namespace
