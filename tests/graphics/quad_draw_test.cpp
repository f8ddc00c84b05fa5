// Textured quads by texture id and by texture-page entry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/graphics/quad_draw.h"
#include "engine/graphics/view.h"
#include "engine/graphics/matrix_math.h"
#include "engine/object/room_provider.h"
#include "engine/room/camera.h"
#include "engine/room/room.h"
#include "tests/support/graphics_fixture.h"

namespace {

// A texture-page entry stored at an odd address, as entries of a loaded file may be.
struct PageEntryBytes {
    // One leading byte and eleven 16-bit fields, 1 + 11 * 2 = 23. The leading byte shifts the
    // entry off the start of the array.
    uint8_t bytes[23] = {};
    // Fields are written in order from byte 1, and there is room for eleven. They are the page
    // rectangle, the image's place in its frame, its stored size, the frame size and the page. The
    // pointer returned leads into this object, which must outlive every use of the entry.
    TPageEntry* Set(std::initializer_list<int16_t> fields) {
        int i = 0;
        for (int16_t f : fields) std::memcpy(bytes + 1 + 2 * i++, &f, 2);
        return reinterpret_cast<TPageEntry*>(bytes + 1);
    }
    // Reads a field back through memcpy, which needs no alignment, so a test can see what a draw
    // wrote into the entry.
    int16_t Field(int i) const {
        int16_t v;
        std::memcpy(&v, bytes + 1 + 2 * i, 2);
        return v;
    }
};

class QuadDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
        // Vertices() decodes the bytes stored with each draw record, so capturing has to be on
        // before a test draws anything.
        Rec().SetCaptureVertices(true);
    }
    // Every vertex drawn since the log was cleared.
    std::vector<VertexTextured> Vertices() {
        // Quads still waiting in the vertex builder have not reached the recorder, so they are
        // flushed first. The log is not cleared here: a second call returns the earlier vertices
        // again unless the test clears the log in between.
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
    TableTextures m_textures;
};

TEST_F(QuadDrawTest, ATextureOfNoSizeDrawsAsAnEightByEightQuadAndKeepsThatSize) {
    m_textures.Add(5, 0, 0);
    ASSERT_TRUE(GR_Texture_Draw(5, 0, 0, 100, 50, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    // A quad arrives as two triangles in the order TL, TR, BR, BR, BL, TL, so index 2 is the far
    // corner. The size of 0 is replaced by 8, giving 100 + 8 and 50 + 8.
    EXPECT_EQ(v[2].x, 108.0f);
    EXPECT_EQ(v[2].y, 58.0f);
    EXPECT_EQ(v[2].u, 1.0f);
    // The replacement size is stored in the texture's own record and not just used for this one
    // draw.
    EXPECT_EQ(m_textures.View(5).requestedWidth, 8);
}

TEST_F(QuadDrawTest, MissingTexturesAndEntriesDrawNothing) {
    EXPECT_FALSE(GR_Texture_Draw(9, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    EXPECT_FALSE(GR_TPE_Draw(nullptr, 0, 0, 0, 0, 1, 1, 0, 0, 1));
    PageEntryBytes e;
    // The entry itself is well formed, but its page is not among the textures, and that is enough
    // for the draw to return false.
    EXPECT_FALSE(GR_TPE_DrawSimple(e.Set({0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 77}), 0, 0));  // page 77 unknown
    EXPECT_EQ(Draws(), 0u);
}

TEST_F(QuadDrawTest, AnEntryIsPlacedInsideItsFrameAndTurnedAboutTheAnchor) {
    m_textures.Add(1, 256, 128);
    PageEntryBytes e;
    // Page rectangle (16, 32, 8, 4); stored image at (2, 3) in a 20 x 10 frame, 8 x 4 big.
    TPageEntry* entry = e.Set({16, 32, 8, 4, 2, 3, 8, 4, 20, 10, 1});
    // Corners are taken relative to the anchor (5, 5), scaled by (2, 1) and then turned. Unturned,
    // the top left is 100 - 6 = 94 and 200 - 2 = 198, and the bottom right is (110, 202). At 90
    // degrees the same offsets (-6, -2) and (10, 2) give (98, 206) and (102, 190).
    struct Case {
        float angle;
        float tlx, tly, brx, bry;
    } cases[] = {
        {0.0f, 100 + (2 - 5) * 2.0f, 200 + (3 - 5) * 1.0f, 100 + (2 - 5 + 8) * 2.0f, 200 + (3 - 5 + 4) * 1.0f},
        // 90 degrees: (lx, ly) -> (X + ly, Y - lx)
        {1.5707964f, 100 + (-2.0f), 200 - (-6.0f), 100 + 2.0f, 200 - 10.0f},
    };
    for (const Case& c : cases) {
        // Without this, indices 0 and 2 in the second case would still read the first case's quad.
        Rec().ClearLog();
        ASSERT_TRUE(GR_TPE_Draw(entry, 5, 5, 100, 200, 2, 1, c.angle, 0xFFFFFF, 1));
        std::vector<VertexTextured> v = Vertices();
        ASSERT_EQ(v.size(), 6u);
        EXPECT_NEAR(v[0].x, c.tlx, 1e-4) << c.angle;
        EXPECT_NEAR(v[0].y, c.tly, 1e-4) << c.angle;
        EXPECT_NEAR(v[2].x, c.brx, 1e-4) << c.angle;
        EXPECT_NEAR(v[2].y, c.bry, 1e-4) << c.angle;
        // Turning and scaling move the positions only. Both cases expect the same page rectangle,
        // from 16 / 256 to (16 + 8) / 256 across and from 32 / 128 to (32 + 4) / 128 down.
        EXPECT_FLOAT_EQ(v[0].u, 16.0f / 256);
        EXPECT_FLOAT_EQ(v[0].v, 32.0f / 128);
        EXPECT_FLOAT_EQ(v[2].u, 24.0f / 256);
        EXPECT_FLOAT_EQ(v[2].v, 36.0f / 128);
    }
}

// Each vertex of an entry's quad: corners TL, TR, BR, BR, BL, TL at the
// drawing depth with the draw's colour; a change of page starts a batch.
TEST_F(QuadDrawTest, AnEntrysQuadTakesTheDepthColourAndBatchOfItsDraw) {
    m_textures.Add(1, 64, 64);
    m_textures.Add(2, 64, 64);
    PageEntryBytes first, second, other;
    TPageEntry* a = first.Set({0, 0, 4, 2, 0, 0, 4, 2, 4, 2, 1});
    TPageEntry* b = second.Set({8, 8, 4, 2, 0, 0, 4, 2, 4, 2, 1});
    TPageEntry* c = other.Set({0, 0, 4, 2, 0, 0, 4, 2, 4, 2, 2});
    // A negative scale extends the quad backwards from its position. In the second case TL stays
    // at 0.75 and TR lands at 0.75 - 4 * 2 = -7.25; in the third the bottom is 5 - 2 * 0.5 = 4.
    // The alpha byte is truncated: 0.25 * 255 = 63.75 gives 0x3F.
    struct Case {
        TPageEntry* entry;
        float x, y, xscale, yscale;
        uint32_t colour;
        float alpha, depth;
        float xs[4], ys[4];  // TL, TR, BR, BL
        uint32_t packed;
    } cases[] = {
        {a, 10.25f, 20.5f, 1, 1, 0x336699, 0.5f, 37.5f, {10.25f, 14.25f, 14.25f, 10.25f}, {20.5f, 20.5f, 22.5f, 22.5f},
         0x7F336699},
        {b, 0.75f, -3, -2, 1, 0xFFFFFF, 1, -12, {0.75f, -7.25f, -7.25f, 0.75f}, {-3, -3, -1, -1}, 0xFFFFFFFF},
        {c, 5, 5, 1, -0.5f, 0x000010, 0.25f, 0, {5, 9, 9, 5}, {5, 5, 4, 4}, 0x3F000010},
    };
    for (const Case& k : cases) {
        // The depth is written into the vertices when the quad is built. All three draws are made
        // before the flush, and each must still carry its own depth.
        GR_SetDepth(k.depth);
        ASSERT_TRUE(GR_TPE_Draw(k.entry, 0, 0, k.x, k.y, k.xscale, k.yscale, 0, k.colour, k.alpha));
    }
    const std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 18u);
    ASSERT_GE(Rec().Draws().size(), 2u);
    // The first two entries share page 1 and the third is on page 2. The last record must
    // therefore hold the third quad alone, six vertices.
    EXPECT_EQ(Rec().Draws().back().vertices.size(), 6 * sizeof(VertexTextured)) << "the new page starts a batch";
    // Maps the six vertices of the two triangles back to the four corners listed in each case.
    constexpr int kCorner[6] = {0, 1, 2, 2, 3, 0};
    for (size_t q = 0; q < 3; ++q) {
        const Case& k = cases[q];
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "quad " << q << ", vertex " << i);
            const VertexTextured& got = v[q * 6 + static_cast<size_t>(i)];
            EXPECT_EQ(got.x, k.xs[kCorner[i]]);
            EXPECT_EQ(got.y, k.ys[kCorner[i]]);
            EXPECT_EQ(got.z, k.depth);
            EXPECT_EQ(got.colour, k.packed);
        }
    }
    GR_SetDepth(0);
}

TEST_F(QuadDrawTest, AZeroCropSizeIsMadeOneInTheEntry) {
    m_textures.Add(1, 64, 64);
    PageEntryBytes e;
    TPageEntry* entry = e.Set({0, 0, 4, 4, 0, 0, 0, 0, 4, 4, 1});
    ASSERT_TRUE(GR_TPE_Draw(entry, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    // The replacement goes into the caller's entry, not into a copy, so an entry handed to a draw
    // has to lie in writable memory.
    EXPECT_EQ(e.Field(6), 1);
    EXPECT_EQ(e.Field(7), 1);
}

TEST_F(QuadDrawTest, APartInsideTheTrimmedBorderDrawsNothingButSucceeds) {
    m_textures.Add(1, 64, 64);
    PageEntryBytes e;
    // The 10 by 10 image occupies 20 to 30 on both axes of a 50 by 50 frame. The first part ends
    // at 15 and the second begins at 35, so both miss it. That counts as success, unlike a missing
    // entry.
    TPageEntry* entry = e.Set({0, 0, 10, 10, 20, 20, 10, 10, 50, 50, 1});
    EXPECT_TRUE(GR_TPE_DrawPart(entry, 0, 0, 15, 15, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_TRUE(GR_TPE_DrawPart(entry, 35, 35, 10, 10, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(Vertices().size(), 0u);
    // A part overlapping the image is clipped to it and moved by the clipped amount.
    ASSERT_TRUE(GR_TPE_DrawPart(entry, 15, 25, 10, 10, 100, 100, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    // In x the part covers 15 to 25 and the image starts at 20, so the quad moves right by 5 and
    // is 5 wide. In y it covers 25 to 35 and the image ends at 30, so the top stays at 100 and
    // sampling starts at image row 5.
    EXPECT_FLOAT_EQ(v[0].x, 105.0f);  // 5 columns cut on the left
    EXPECT_FLOAT_EQ(v[0].y, 100.0f);
    EXPECT_FLOAT_EQ(v[2].x, 110.0f);  // 5 columns left
    EXPECT_FLOAT_EQ(v[2].y, 105.0f);  // rows 5-9 of the image: 5 rows
    EXPECT_FLOAT_EQ(v[0].v, 5.0f / 64);
}

TEST_F(QuadDrawTest, CornerIdsMarkTexturePageQuadsOnly) {
    m_textures.Add(1, 64, 64);
    PageEntryBytes e;
    TPageEntry* entry = e.Set({0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 1});
    GR_Draw_SetCornerId(true);
    ASSERT_TRUE(GR_TPE_Draw(entry, 0, 0, 0, 0, 1, 1, 0, 0x808080, 1));
    ASSERT_TRUE(GR_Texture_Draw(1, 0, 0, 0, 0, 1, 1, 0, 0x808080, 1));
    ASSERT_TRUE(GR_TPE_Draw(entry, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0.5f));
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 18u);
    // Vertices TL, TR, BR, BR, BL, TL: ids 0, 1, 2, 2, 3, 0 in red bit 0 and blue bit 0.
    const uint32_t page[6] = {0xFF808080, 0xFF808081, 0xFF818080, 0xFF818080, 0xFF818081, 0xFF808080};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].colour, page[i]) << i;
    // The plain texture draw sits between two entry draws with the switch still on, and its colour
    // passes through unchanged.
    for (int i = 6; i < 12; ++i) EXPECT_EQ(v[i].colour, 0xFF808080u) << i;
    // The ids replace the two low bits and are not added to them. White has both set, so corner 0
    // clears them (FF becomes FE in red and blue), whereas in the grey above the ids set them.
    const uint32_t white[6] = {0x7FFEFFFE, 0x7FFEFFFF, 0x7FFFFFFE, 0x7FFFFFFE, 0x7FFFFFFF, 0x7FFEFFFE};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[12 + i].colour, white[i]) << i;
}

// A white quad keeps the alpha packed for the white quad before it while its
// own alpha lies within 0.0001 of that one (NaN included); any other alpha
// packs anew, and the corner ids follow the switch of each draw.
TEST_F(QuadDrawTest, WhiteQuadsKeepTheAlphaPackedLastWhileTheirsIsWithinReach) {
    m_textures.Add(1, 64, 64);
    PageEntryBytes e;
    TPageEntry* entry = e.Set({0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 1});
    const float nan = std::nanf("");
    // Each row depends on the ones before it, so their order matters. 0.0039 * 255 = 0.99 packs as
    // 0. 0.00398 * 255 = 1.01 would pack as 1, but it lies just 0.00008 from the last alpha and
    // keeps that 0. The high byte in 0xAAFFFFFF does not stop the colour from counting as white.
    const struct {
        uint32_t colour;
        float alpha;
        bool ids;
        uint32_t corners[4];  // TL, TR, BR, BL
    } draws[] = {
        {0xFFFFFF, 0.5f, false, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}},
        {0xFFFFFF, nan, false, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}},
        {0xAAFFFFFF, 0.5f, true, {0x7FFEFFFE, 0x7FFEFFFF, 0x7FFFFFFE, 0x7FFFFFFF}},
        {0x336699, 0.5f, false, {0x7F336699, 0x7F336699, 0x7F336699, 0x7F336699}},
        {0xFFFFFF, 0.0039f, false, {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}},
        {0xFFFFFF, 0.00398f, false, {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}},  // 1 if packed anew
        {0xFFFFFF, 1.0f, true, {0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE, 0xFFFFFFFF}},
        {0xFFFFFF, 1.0f, false, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
    };
    for (const auto& d : draws) {
        // The switch is set per draw while the quads are still unflushed, so the ids must go into
        // the vertices at once. They must also stay out of the remembered colour: the last row
        // expects plain white straight after a row with ids.
        GR_Draw_SetCornerId(d.ids);
        ASSERT_TRUE(GR_TPE_Draw(entry, 0, 0, 0, 0, 1, 1, 0, d.colour, d.alpha));
    }
    GR_Draw_SetCornerId(false);
    const std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 6 * std::size(draws));
    constexpr int kCorner[6] = {0, 1, 2, 2, 3, 0};
    for (size_t q = 0; q < std::size(draws); ++q)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(v[q * 6 + static_cast<size_t>(i)].colour, draws[q].corners[kCorner[i]])
                << "draw " << q << ", vertex " << i;
}

TEST_F(QuadDrawTest, TiledTextureCoversTheAreaOneDrawPerTile) {
    m_textures.Add(2, 32, 32);
    ASSERT_TRUE(GR_Texture_DrawTiled(2, 0, 0, 10, 10, 1, 1, true, true, 0, 0, 100, 100, 0x0000FF, 1));
    VertexBuilder_Flush();
    // Tiles start one step before the position, 10 - 32 = -22, and go on at 10, 42 and 74, where
    // 74 + 32 passes 100. Four columns by four rows make 16.
    EXPECT_EQ(Draws(), 16u);
    std::vector<float> xs, ys;
    for (const GpuDrawRecord& d : Rec().Draws()) {
        VertexTextured first;
        std::memcpy(&first, d.vertices.data(), sizeof(first));
        // This gathering relies on tiles being emitted column by column. x is noted when it
        // changes, and the first four draws supply every y.
        if (xs.empty() || xs.back() != first.x) xs.push_back(first.x);
        if (ys.size() < 4) ys.push_back(first.y);
        EXPECT_EQ(first.colour, 0xFF0000FFu);  // red, alpha rounded
        EXPECT_EQ(d.vertexCount, 6u);          // each fan of four becomes two triangles
    }
    EXPECT_EQ(xs, (std::vector<float>{-22, 10, 42, 74}));
    EXPECT_EQ(ys, (std::vector<float>{-22, 10, 42, 74}));
    Rec().ClearLog();
    // At a scale of 0.01 a tile would be 32 * 0.01 = 0.32 wide, and the draw is refused instead of
    // filling the area with such tiles.
    EXPECT_FALSE(GR_Texture_DrawTiled(2, 0, 0, 10, 10, 0.01f, 1, true, true, 0, 0, 100, 100, 0, 1));
}

TEST_F(QuadDrawTest, TiledEntriesFillTheCullRectangleAndMirrorTilesWithANegativeScale) {
    m_textures.Add(1, 64, 64);
    PageEntryBytes e;
    TPageEntry* entry = e.Set({0, 0, 16, 16, 0, 0, 16, 16, 16, 16, 1});
    // The area arguments of the tiled draw below are all zero, so the region to fill comes from
    // this view.
    GR_SetView2D(0, 0, 64, 32, 0);
    ASSERT_TRUE(GR_TPE_DrawTiled(entry, 0, 0, 0, 0, -1, 1, true, false, 0, 0, 0, 0, 0x0000FF, 1));
    std::vector<VertexTextured> v = Vertices();
    // Columns: (int)((65.998 + 15) / 16 + 2) = 7 over the cull rectangle; one row.
    ASSERT_EQ(v.size(), 42u);
    EXPECT_FLOAT_EQ(v[0].x, -16.0f);  // the tile grid stays aligned with x
    for (size_t tile = 0; tile < 7; ++tile) {
        const VertexTextured& bottomLeft = v[tile * 6];
        const VertexTextured& topRight = v[tile * 6 + 2];
        EXPECT_FLOAT_EQ(topRight.x - bottomLeft.x, -16.0f) << tile;  // mirrored about its left edge
        if (tile > 0) {
            // Neighbours stand 16 apart and each tile reaches 16 to the left of its own x, so the
            // row has no gaps. It runs from -32 to 80, which covers the 64 of the view.
            EXPECT_FLOAT_EQ(bottomLeft.x - v[(tile - 1) * 6].x, 16.0f);
        }
        EXPECT_EQ(bottomLeft.colour, 0xFF0000FFu);
    }
}

TEST_F(QuadDrawTest, APerspectiveCameraDrawsOneUntiledImage) {
    ProviderScope<IRoomProvider> rooms{Room_SetProvider, &Room_EngineProvider()};
    m_textures.Add(1, 64, 64);
    PageEntryBytes e;
    TPageEntry* entry = e.Set({0, 0, 16, 16, 0, 0, 16, 16, 16, 16, 1});
    CCamera* camera = CameraManager_Create();
    float projection[16];
    Matrix_BuildPerspectiveFov(projection, 1.0f, 1.5f, 1.0f, 100.0f);
    Camera_SetProjMatrix(camera, projection);
    CameraManager_SetActive(camera->id);
    // Frees the cameras on each way out, including the early return of a failed ASSERT. It is
    // declared after the room provider's scope, so it is destroyed first and the cameras go while
    // that scope still exists.
    struct NoCameras {
        ~NoCameras() { CameraManager_FreeAll(); }
    } noCameras;
    ASSERT_TRUE(Camera_ActiveIsPerspective());
    // The single image needs both this flag and an active perspective camera. The second half of
    // the test clears the flag alone, and tiling returns.
    GeneralInfo_State().version2 = true;
    ASSERT_TRUE(GR_TPE_DrawTiled(entry, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 0, 0, 0xFFFFFF, 1));
    EXPECT_EQ(Vertices().size(), 6u);
    // Without the version flag the same camera tiles.
    GeneralInfo_State().version2 = false;
    Rec().ClearLog();
    ASSERT_TRUE(GR_TPE_DrawTiled(entry, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 0, 0, 0xFFFFFF, 1));
    EXPECT_GT(Vertices().size(), 6u);
}

TEST_F(QuadDrawTest, SimpleDrawsUseWhiteWithTheDrawAlpha) {
    m_textures.Add(1, 64, 32);
    PageEntryBytes e;
    TPageEntry* entry = e.Set({8, 8, 4, 4, 3, 2, 4, 4, 10, 10, 1});
    GR_Draw_SetAlpha(0.25f);
    ASSERT_TRUE(GR_Texture_DrawSimple(1, 10, 20));
    ASSERT_TRUE(GR_TPE_DrawSimple(entry, 10, 20));
    std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 12u);
    // The simple draws take no colour or alpha arguments. The result is white with the draw alpha
    // truncated to a byte: 0.25 * 255 = 63.75, so 0x3F.
    EXPECT_EQ(v[0].colour, 0x3FFFFFFFu);
    EXPECT_EQ(v[2].x, 74.0f);
    EXPECT_EQ(v[2].y, 52.0f);
    // Indices 6 to 11 are the entry's quad. The image's place in its frame, (3, 2), is added to
    // the position, giving (13, 22), and its width of 4 puts the right edge at 17.
    EXPECT_EQ(v[6].x, 13.0f);
    EXPECT_EQ(v[6].y, 22.0f);
    EXPECT_EQ(v[8].x, 17.0f);
}

}  // namespace
