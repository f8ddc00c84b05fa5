// Tilemap and tile drawing on the recording device: quads and texture
// coordinates by the tile words' transform bits, culling to the region,
// reservation in chunks, skipped cells, textures not ready, and draw_tile's
// animation frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/assets/background.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/draw/room_draw.h"
#include "engine/draw/tilemap_draw.h"
#include "tests/support/graphics_fixture.h"
#include "tests/room/tilemap_fixture.h"

namespace {

class TilemapDrawTest : public LayerBuiltinTest {
protected:
    void SetUp() override {
        LayerBuiltinTest::SetUp();
        ResetGraphicsState();
        Rec().SetCallRingSize(4096);
        Rec().SetDrawRingSize(256);
        GR_Display().maxWidth = 4096;
        GR_Display().maxHeight = 4096;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
        VertexBuilder_Flush();
        Rec().ClearLog();
        m_textures.Add(7, 64, 64);
        Rec().SetCaptureVertices(true);
        AddTileSet(3);
        RoomDraw_State().visibleRegion = VisibleRegion{0, 0, 640, 480};
    }
    void TearDown() override {
        RoomDraw_State().visibleRegion = VisibleRegion{};
        ResetGraphicsState();
        LayerBuiltinTest::TearDown();
    }
    CGpuRecorder& Rec() { return m_gpu.Recorder(); }

    CLayerTilemapElement* MakeMap(int32_t width, int32_t height, std::vector<uint32_t> cells) {
        auto* t = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
        t->tileSet = 3;
        t->width = width;
        t->height = height;
        t->cells = new uint32_t[static_cast<size_t>(width) * height]();
        for (size_t i = 0; i < cells.size(); ++i) t->cells[i] = cells[i];
        Layer_AddElement(room, layer, t, false);
        return t;
    }
    std::vector<VertexTextured> Vertices() {
        VertexBuilder_Flush();
        std::vector<VertexTextured> all;
        for (const GpuDrawRecord& d : Rec().Draws()) {
            const size_t n = d.vertices.size() / sizeof(VertexTextured);
            for (size_t i = 0; i < n; ++i) {
                VertexTextured v;
                std::memcpy(&v, d.vertices.data() + i * sizeof(v), sizeof(v));
                all.push_back(v);
            }
        }
        return all;
    }
    std::vector<uint32_t> DrawSizes() {
        VertexBuilder_Flush();
        std::vector<uint32_t> sizes;
        for (const GpuDrawRecord& d : Rec().Draws()) sizes.push_back(d.vertexCount);
        return sizes;
    }

    GpuRecordingScope m_gpu;
    TableTextures m_textures;
};

struct Corner {
    float x, y, u, v;
};

// Corners top-left, top-right, bottom-left, bottom-right of the quad at `q`
// (vertices 0, 1, 2 and 5 of the two triangles).
std::vector<Corner> QuadCorners(const std::vector<VertexTextured>& v, size_t q) {
    std::vector<Corner> out;
    for (size_t i : {0u, 1u, 2u, 5u}) {
        const VertexTextured& p = v[q * 6 + i];
        out.push_back({p.x, p.y, p.u, p.v});
    }
    return out;
}

TEST_F(TilemapDrawTest, EachDrawnCellIsOneQuadTransformedByItsWord) {
    // Row 0: tile 1, tile 1 mirrored, index 0 with flags (nothing); row 1:
    // tile 2 rotated, tile 3 (animation entry 0: nothing), tile 1 flipped,
    // index 100 (outside the tile set: nothing, nothing read outside the table).
    CLayerTilemapElement* t = MakeMap(4, 2, {1, 1 | TILE_MIRROR, 0x70000000, 0, 2 | TILE_ROTATE, 3, 1 | TILE_FLIP, 100});
    t->x = 100;
    t->y = 50;
    layer->xOffset = 4;
    GR_SetDepth(-7);
    const CullRect region{0, 0, 640, 480};
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 4u * 6);
    const float q = 0.25f;  // one tile of the 64-pixel image
    struct Case {
        const char* what;
        std::vector<Corner> corners;
    } cases[] = {
        {"plain tile 1 at column 0", {{104, 50, q, 0}, {120, 50, 2 * q, 0}, {104, 66, q, q}, {120, 66, 2 * q, q}}},
        {"mirrored", {{120, 50, 2 * q, 0}, {136, 50, q, 0}, {120, 66, 2 * q, q}, {136, 66, q, q}}},
        {"rotated tile 2", {{104, 66, 2 * q, q}, {120, 66, 2 * q, 0}, {104, 82, 3 * q, q}, {120, 82, 3 * q, 0}}},
        {"flipped", {{136, 66, q, q}, {152, 66, 2 * q, q}, {136, 82, q, 0}, {152, 82, 2 * q, 0}}},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].what);
        std::vector<Corner> got = QuadCorners(v, i);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(got[k].x, cases[i].corners[k].x) << k;
            EXPECT_FLOAT_EQ(got[k].y, cases[i].corners[k].y) << k;
            EXPECT_FLOAT_EQ(got[k].u, cases[i].corners[k].u) << k;
            EXPECT_FLOAT_EQ(got[k].v, cases[i].corners[k].v) << k;
        }
        EXPECT_EQ(v[i * 6].z, -7.0f);
        EXPECT_EQ(v[i * 6].colour, 0xFFFFFFFFu);
    }
    // Second triangle: bottom-left, top-right, bottom-right.
    EXPECT_EQ(v[3].x, v[2].x);
    EXPECT_EQ(v[4].x, v[1].x);
}

TEST_F(TilemapDrawTest, MirrorThenRotateTurnsTheMirroredImage) {
    CLayerTilemapElement* t = MakeMap(1, 1, {1 | TILE_MIRROR | TILE_ROTATE});
    const CullRect region{0, 0, 640, 480};
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    std::vector<Corner> c = QuadCorners(v, 0);
    // Mirrored: left edge u 0.5, right 0.25; then turned: top-left (A, D).
    EXPECT_FLOAT_EQ(c[0].u, 0.5f);
    EXPECT_FLOAT_EQ(c[0].v, 0.25f);
    EXPECT_FLOAT_EQ(c[1].u, 0.5f);
    EXPECT_FLOAT_EQ(c[1].v, 0.0f);
    EXPECT_FLOAT_EQ(c[3].u, 0.25f);
    EXPECT_FLOAT_EQ(c[3].v, 0.0f);
}

TEST_F(TilemapDrawTest, OnlyCellsInsideTheRegionAreVisited) {
    std::vector<uint32_t> ones(10 * 3, 1);
    CLayerTilemapElement* t = MakeMap(10, 3, ones);
    layer->xOffset = -20;  // origin left of the region
    const CullRect region{0, 0, 32, 8};
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    std::vector<VertexTextured> v = Vertices();
    // Columns 1 .. 3 (the partly visible column 1 and up to x 32), row 0 only.
    ASSERT_EQ(v.size(), 3u * 6);
    EXPECT_EQ(v[0].x, -4.0f);
    EXPECT_EQ(v[12].x, 28.0f);

    Rec().ClearLog();
    layer->xOffset = 1000;  // wholly outside
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    EXPECT_TRUE(DrawSizes().empty());
}

TEST_F(TilemapDrawTest, LargeMapsReserveQuadsInChunks) {
    std::vector<uint32_t> ones(100 * 100, 1);
    CLayerTilemapElement* t = MakeMap(100, 100, ones);
    const CullRect region{0, 0, 1600, 1600};
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    EXPECT_EQ(DrawSizes(), (std::vector<uint32_t>{2730 * 6, 2730 * 6, 2730 * 6, 1810 * 6}));
}

TEST_F(TilemapDrawTest, TexturesNotReadyOrMissingDrawNothing) {
    CLayerTilemapElement* t = MakeMap(1, 1, {1});
    const CullRect region{0, 0, 640, 480};
    Background_Data(3)->texture = 9;  // no such texture in the table
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    Background_Data(3)->texture = -1;
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    t->tileSet = 4;  // no such tile set
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    EXPECT_TRUE(DrawSizes().empty());
}

TEST_F(TilemapDrawTest, DrawTilemapPlacesTheMapAtItsArgumentsAndTheCallersDepth) {
    CLayerTilemapElement* t = MakeMap(1, 1, {2});
    t->x = 500;  // not used by draw_tilemap
    CInstance* self = MakeInstance(100001, 30000);
    Num("draw_tilemap", {t->id, 8, 9}, self);
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].x, 8.0f);
    EXPECT_EQ(v[0].y, 9.0f);
    EXPECT_EQ(v[0].z, 16000.0f) << "the caller's depth, clamped";
    Rec().ClearLog();
    Layer_SetForcedDrawDepth(true, -50);
    Num("draw_tilemap", {t->id, 8, 9}, self);
    v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].z, -50.0f);
}

TEST_F(TilemapDrawTest, DrawTileUsesTheTilesOwnFrameAndTheDrawColour) {
    GR_Draw_SetColour(0x0000FF);
    GR_Draw_SetAlpha(0.5f);
    struct Case {
        int32_t frame;
        float u, v;  // top-left texture coordinate of the tile shown
    } cases[] = {
        {0, 0.5f, 0.0f},    // tile 2 at frame 0 shows image tile 2
        {1, 0.5f, 0.25f},   // frame 1 shows image tile 6
        {-1, 0.5f, 0.25f},  // -1 counts back to the tile's last frame, not another tile's entry
        {5, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Rec().ClearLog();
        Num("draw_tile", {3, 2, c.frame, 10, 20});
        std::vector<VertexTextured> v = Vertices();
        ASSERT_EQ(v.size(), 6u);
        EXPECT_FLOAT_EQ(v[0].u, c.u);
        EXPECT_FLOAT_EQ(v[0].v, c.v);
        EXPECT_EQ(v[0].x, 10.0f);
        EXPECT_EQ(v[5].y, 36.0f);
        EXPECT_EQ(v[0].colour, 0x7F0000FFu);
    }
}

}  // namespace

namespace {

TEST_F(TilemapDrawTest, PageEntriesMapTilesIntoTheirRectangleOrFallBackToOneDrawPerTile) {
    m_textures.Add(12, 256, 128);
    static TPageEntry entry;
    entry = TPageEntry{32, 0, 64, 64, 0, 0, 64, 64, 64, 64, 12};
    TPageEntry_Register(&entry);
    Background_Data(3)->entry = &entry;  // not owned: the background's texture is the entry
    CLayerTilemapElement* t = MakeMap(2, 1, {1, 2});
    const CullRect region{0, 0, 640, 480};
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].u, 32.0f / 256 + 16.0f / 256);  // the entry's left plus one tile
    EXPECT_FLOAT_EQ(v[1].u, 32.0f / 256 + 32.0f / 256);
    EXPECT_FLOAT_EQ(v[2].v, 16.0f / 128);

    Rec().ClearLog();
    entry.xOffset = 2;  // trimmed: each tile through the general draw, the whole grid
    layer->xOffset = 5000;
    Layer_DrawTilemap(&region, layer, t, 0, 0, 0);
    EXPECT_EQ(Vertices().size(), 12u);
    TPageEntry_Unregister(&entry);
}

}  // namespace
