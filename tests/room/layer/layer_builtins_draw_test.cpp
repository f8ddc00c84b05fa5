// Drawing of background and sprite elements on the recording device: tiles,
// scales, positions, origins, frames, colours and the region; and the fill of
// a background whose sprite is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer.h"
#include "engine/draw/sprite_element.h"
#include "tests/support/graphics_fixture.h"
#include "tests/room/tilemap_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

constexpr int32_t kPage = 5;  // a 256 x 256 page: frame f of the sprite at x = 64 f

// Background and sprite elements drawn on the recording device with a real
// 64 x 32 sprite (origin 5, 6; four frames) on a layer offset by (3, 4).
class ElementDrawTest : public LayerBuiltinTest {
protected:
    void SetUp() override {
        LayerBuiltinTest::SetUp();
        ResetGraphicsState();
        GR_Display().maxWidth = GR_Display().maxHeight = 4096;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
        GR_SetView2D(0, 0, 640, 480, 0);
        // Pending vertices are flushed before the log is cleared, so neither they nor the calls of
        // the device setup show up in a test's records.
        VertexBuilder_Flush();
        Rec().ClearLog();
        // The tests read vertex bytes from the draw records, which needs capturing to be on before
        // anything is drawn.
        Rec().SetCaptureVertices(true);
        m_textures.Add(kPage, 256, 256);
        spriteIndex = SpriteFixture_Add({.name = "spr_back", .width = 64, .height = 32, .xOrigin = 5, .yOrigin = 6,
                                         .frames = 4});
        CSprite* sprite = Sprite_Data(spriteIndex);
        // Frame f starts at x = 64 f on the 256 wide page, so its left u is f / 4. The checks
        // below use this to tell which frame was drawn.
        for (int32_t f = 0; f < 4; ++f) {
            sprite->frameEntries[f]->x = static_cast<int16_t>(64 * f);
            sprite->frameEntries[f]->texture = kPage;
        }
        room->width = 640;
        room->height = 480;
        // The offset differs from zero and from the sprite's origin, so mixing up the two changes
        // the vertices.
        layer->xOffset = 3;
        layer->yOffset = 4;
    }
    // The base class goes last, as the reverse of SetUp, which starts with it.
    void TearDown() override {
        Assets_ResetState();
        ResetGraphicsState();
        LayerBuiltinTest::TearDown();
    }
    CGpuRecorder& Rec() { return m_gpu.Recorder(); }
    CLayerBackgroundElement* Background() {
        const int32_t id = static_cast<int32_t>(Num("layer_background_create", {"Tiles", spriteIndex}));
        return static_cast<CLayerBackgroundElement*>(Layer_FindElement(room, id));
    }
    // The textured vertices drawn since the log was cleared.
    std::vector<VertexTextured> Vertices() {
        // Vertices wait in the builder until a flush; without it the latest ones would be missing
        // from the log. The log is cleared at the end, so each call returns what was drawn since
        // the one before.
        VertexBuilder_Flush();
        std::vector<VertexTextured> all;
        for (const GpuDrawRecord& d : Rec().Draws()) {
            // Divides by the size of the textured vertex, so it suits draws of that format; the
            // fill test reads its coloured vertices itself.
            const size_t n = d.vertices.size() / sizeof(VertexTextured);
            for (size_t i = 0; i < n; ++i) {
                VertexTextured v;
                // Copied rather than cast, as a byte buffer promises no alignment for the struct.
                std::memcpy(&v, d.vertices.data() + i * sizeof(v), sizeof(v));
                all.push_back(v);
            }
        }
        Rec().ClearLog();
        return all;
    }
    // The field is passed as a pointer to member, so one helper serves x and y. An empty list
    // gives the start value 1e9, so callers check for vertices first.
    static float MinOf(const std::vector<VertexTextured>& v, float VertexTextured::*field) {
        float m = 1e9f;
        for (const VertexTextured& x : v) m = std::min(m, x.*field);
        return m;
    }
    static float MaxOf(const std::vector<VertexTextured>& v, float VertexTextured::*field) {
        float m = -1e9f;
        for (const VertexTextured& x : v) m = std::max(m, x.*field);
        return m;
    }

    GpuRecordingScope m_gpu;
    TableTextures m_textures;
    int32_t spriteIndex = -1;
};

TEST_F(ElementDrawTest, BackgroundsTileFromTheLayerOffsetWithOriginZero) {
    CLayerBackgroundElement* bg = Background();
    ASSERT_NE(bg, nullptr);
    bg->background->hTiled = true;
    bg->background->imageIndex = 2.7f;
    bg->background->blendColour = 0x00FF00;
    bg->background->alpha = 0.5f;
    const CullRect region{10, 20, 330, 260};
    // Stretched, a tile takes the size of the room, 640 x 480, in place of the sprite's own.
    struct Case {
        bool stretch;
        float tileWidth, tileHeight;  // the sprite's 64 x 32 scaled
    } cases[] = {{false, 64, 32}, {true, 640, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch);
        bg->background->stretch = c.stretch;
        Layer_DrawBackground(&region, layer, bg);
        const std::vector<VertexTextured> v = Vertices();
        ASSERT_FALSE(v.empty());
        ASSERT_EQ(v.size() % 6, 0u);
        // One row of tiles from the layer offset (origin 0, not 5, 6) across
        // the region's width only.
        EXPECT_EQ(MinOf(v, &VertexTextured::y), 4.0f);
        // Unstretched, the row ends at 4 + 32 = 36 although the region reaches down to 260, since
        // just hTiled is set.
        EXPECT_EQ(MaxOf(v, &VertexTextured::y), 4.0f + c.tileHeight) << "not tiled vertically";
        // The tile from 3 to 67 covers the left edge at 10. On the right, an edge at 3 + 5 * 64 =
        // 323 falls short of 330, so the row has to reach 387.
        EXPECT_LE(MinOf(v, &VertexTextured::x), 10.0f);
        EXPECT_GE(MaxOf(v, &VertexTextured::x), 330.0f);
        for (size_t q = 0; q < v.size(); q += 6) {
            EXPECT_EQ(std::fmod(v[q].x - 3.0f, c.tileWidth), 0.0f) << "tiles start at the layer offset";
            EXPECT_EQ(v[q + 2].x - v[q].x, c.tileWidth);  // bottom-left, top-left, top-right, ...
            // Image index 2.7 becomes frame 2, which starts at 128 / 256 = 0.5.
            EXPECT_FLOAT_EQ(v[q].u, 0.5f) << "frame 2 (the image index truncated)";
        }
        EXPECT_EQ(v[0].colour & 0xFFFFFFu, 0x00FF00u);
        // Alpha is the top byte of the colour: 0.5 * 255 = 127.5, and the tolerance accepts 127 as
        // well as 128.
        EXPECT_NEAR(double(v[0].colour >> 24), 127.5, 0.5) << "alpha 0.5";
    }
    // The origin belongs to the sprite, which other elements may share, so a changed one would
    // shift their drawing too.
    EXPECT_EQ(Sprite_Data(spriteIndex)->xOrigin, 5) << "the origin is put back";
    EXPECT_EQ(Sprite_Data(spriteIndex)->yOrigin, 6);
    bg->background->visible = false;
    Layer_DrawBackground(&region, layer, bg);
    EXPECT_TRUE(Vertices().empty());
}

TEST_F(ElementDrawTest, SpriteElementsDrawAtTheirPositionPlusTheLayerOffset) {
    const int32_t id = static_cast<int32_t>(Num("layer_sprite_create", {"Tiles", 100, 50, spriteIndex}));
    Num("layer_sprite_angle", {id, 30});
    Num("layer_sprite_index", {id, 1.5});
    auto* e = static_cast<CLayerSpriteElement*>(Layer_FindElement(room, id));
    const CullRect region{0, 0, 640, 480};
    Layer_DrawSpriteElement(&region, layer, e);
    const std::vector<VertexTextured> v = Vertices();
    // Two triangles for a single quad, as a sprite element is drawn once and not tiled.
    ASSERT_EQ(v.size(), 6u);
    // Turned 30 degrees about the origin (5, 6), which lands on (103, 54).
    const float dx = v[1].x - v[0].x, dy = v[1].y - v[0].y;
    // Screen y grows downward, so dy is negated to get a counter-clockwise angle. At 30 degrees
    // the 64 long top edge gives dx of about 55.4 and dy of -32.
    EXPECT_NEAR(std::atan2(-dy, dx) * 180.0 / 3.14159265, 30.0, 1e-3) << "the top edge turned by the angle";
    EXPECT_NEAR(std::hypot(dx, dy), 64.0, 1e-3);
    // Turning about the origin keeps distances, so the corner stays sqrt(25 + 36), about 7.81,
    // away whatever the angle.
    EXPECT_NEAR(std::hypot(v[0].x - 103.0f, v[0].y - 54.0f), std::hypot(5.0, 6.0), 1e-3)
        << "the top-left corner sits the origin's distance from (103, 54): the origin is kept";
    EXPECT_FLOAT_EQ(v[0].u, 0.25f) << "frame 1";
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    // The element stays in place but now names a sprite that doesn't exist.
    Num("layer_sprite_change", {id, 77});
    Layer_DrawSpriteElement(&region, layer, e);
    EXPECT_TRUE(Vertices().empty()) << "a missing sprite is skipped";
}

// A translucent fill is a quad over the whole target; an opaque one, which
// the default states pass as it is, is a clear of the colour alone.
TEST_F(ElementDrawTest, ABackgroundWithoutItsSpriteFillsTheTarget) {
    CLayerBackgroundElement* bg = Background();
    // No sprite has this index, which selects the fill path in place of tiles.
    bg->background->spriteIndex = 999;
    bg->background->blendColour = 0x123456;
    bg->background->alpha = 0.5f;
    const CullRect region{0, 0, 640, 480};
    Layer_DrawBackground(&region, layer, bg);
    const std::vector<GpuDrawRecord> draws = Rec().Draws();
    ASSERT_EQ(draws.size(), 1u);
    const GpuDrawRecord& d = draws[0];
    ASSERT_EQ(d.vertexCount, 4u);
    ASSERT_EQ(d.vertices.size(), 4 * sizeof(VertexColoured));
    // The corners are in clip space, so the quad covers the target whatever the view or layer
    // offset.
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        VertexColoured v;
        std::memcpy(&v, d.vertices.data() + i * sizeof(v), sizeof(v));
        EXPECT_EQ(v.x, corners[i][0]);
        EXPECT_EQ(v.y, corners[i][1]);
        EXPECT_EQ(v.z, 1.0f);
        // Here alpha is truncated: 0.5 * 255 = 127.5 becomes 127, or 0x7F, above the unchanged
        // colour.
        EXPECT_EQ(v.colour, 0x7F123456u);
    }
    // The matrices are shared state; had the fill left its own behind, later draws would be
    // misplaced.
    const float* world = GR_Matrix_Ref(MATRIX_WORLD);
    EXPECT_EQ(world[0], 1.0f) << "matrices are put back";

    Rec().ClearLog();
    bg->background->alpha = 2.0f;  // clamped to 255
    Layer_DrawBackground(&region, layer, bg);
    EXPECT_TRUE(Rec().Draws().empty());
    int colourClears = 0, depthClears = 0;
    for (const GpuCallRecord& call : Rec().Calls()) {
        if (call.call == GpuCall::ClearDepthStencilView) ++depthClears;
        if (call.call != GpuCall::ClearRenderTargetView) continue;
        ++colourClears;
        // The colour's low byte comes first: 0x123456 gives red 0x56, green 0x34 and blue 0x12,
        // followed by full alpha.
        EXPECT_EQ(call.args[0], 0x56u);
        EXPECT_EQ(call.args[1], 0x34u);
        EXPECT_EQ(call.args[2], 0x12u);
        EXPECT_EQ(call.args[3], 0xFFu);
    }
    EXPECT_EQ(colourClears, 1);
    EXPECT_EQ(depthClears, 0) << "depth and stencil are the quad's to keep";
}

}  // namespace
