// Drawing of background and sprite elements: what reaches the sprite drawing
// (scales, positions, origins, region), and the fill of a background whose
// sprite is missing.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/sprite.h"
#include "engine/graphics/view.h"
#include "engine/room/layer.h"
#include "engine/room/sprite_element.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/room/tilemap_fixture.h"

namespace {

// One record serves both sprite callbacks. The tiled callback has no angle and stores 0; the plain
// one has no tiling or region and stores false and zeros. Both fill the record by position, so a
// field added or moved here has to be matched in both push_back lists.
struct DrawCall {
    float x, y, xscale, yscale, angle;
    int32_t image;
    bool htiled, vtiled;
    float areaLeft, areaTop, areaWidth, areaHeight;
    uint32_t colour;
    float alpha;
    int32_t xorigin, yorigin;  // the sprite's origin during the call
};
// The drawing callbacks capture nothing, so they reach the running test's `calls` through this
// pointer. It is valid only between SetUp and TearDown.
std::vector<DrawCall>* g_calls = nullptr;

class ElementDrawTest : public LayerBuiltinTest {
protected:
    void SetUp() override {
        LayerBuiltinTest::SetUp();
        g_calls = &calls;
        SpriteElementDrawServices& s = SpriteElement_DrawServices();
        s.drawTiled = [](CSprite* sp, int32_t image, float x, float y, float xs, float ys, bool ht, bool vt, float l,
                         float t, float w, float h, uint32_t colour, float alpha) {
            g_calls->push_back({x, y, xs, ys, 0, image, ht, vt, l, t, w, h, colour, alpha, sp->xOrigin, sp->yOrigin});
        };
        // The plain draw passes a fractional image index. The cast cuts it to a whole frame, so
        // 1.5 is recorded as 1.
        s.draw = [](CSprite* sp, float image, float x, float y, float xs, float ys, float angle, uint32_t colour,
                    float alpha) {
            g_calls->push_back({x, y, xs, ys, angle, static_cast<int32_t>(image), false, false, 0, 0, 0, 0, colour,
                                alpha, sp->xOrigin, sp->yOrigin});
        };
        // The numbers are chosen to tell results apart. A 64 by 32 sprite in a 640 by 480 room
        // needs scales of 10 and 15 to fill it, and the non-zero origin shows whether a draw kept
        // or cleared it.
        auto* sprite = new CSprite();
        sprite->width = 64;
        sprite->height = 32;
        sprite->xOrigin = 5;
        sprite->yOrigin = 6;
        sprite->frameCount = 4;
        spriteIndex = Sprite_Add(sprite, "spr_back");
        room->width = 640;
        room->height = 480;
        layer->xOffset = 3;
        layer->yOffset = 4;
    }
    void TearDown() override {
        Sprite_FreeAll();
        g_calls = nullptr;
        LayerBuiltinTest::TearDown();
    }
    // Goes through the builtin, which returns the new element's id as a number, then looks that id
    // up in the room. The cast holds only because the id was just made for a background.
    CLayerBackgroundElement* Background() {
        const int32_t id = static_cast<int32_t>(Num("layer_background_create", {"Tiles", spriteIndex}));
        return static_cast<CLayerBackgroundElement*>(Layer_FindElement(room, id));
    }

    std::vector<DrawCall> calls;
    int32_t spriteIndex = -1;
};

TEST_F(ElementDrawTest, BackgroundsTileFromTheLayerOffsetWithOriginZero) {
    CLayerBackgroundElement* bg = Background();
    ASSERT_NE(bg, nullptr);
    bg->background->hTiled = true;
    // The tiled callback takes a whole image number, so 2.7 has to arrive as 2.
    bg->background->imageIndex = 2.7f;
    bg->background->blendColour = 0x00FF00;
    bg->background->alpha = 0.5f;
    // The region is given as left, top, right, bottom but reaches the sprite drawing as a size:
    // 330 - 10 = 320 wide and 260 - 20 = 240 high.
    const CullRect region{10, 20, 330, 260};
    // Unstretched keeps the scale at 1. Stretched divides the room by the sprite: 640 / 64 = 10
    // and 480 / 32 = 15.
    struct Case {
        bool stretch;
        float xscale, yscale;
    } cases[] = {{false, 1, 1}, {true, 10, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch);
        calls.clear();
        bg->background->stretch = c.stretch;
        Layer_DrawBackground(&region, layer, bg);
        ASSERT_EQ(calls.size(), 1u);
        const DrawCall& d = calls[0];
        // The position is the layer's offset alone, 3 and 4; neither the region's corner nor the
        // sprite's origin of 5 and 6 shifts it.
        EXPECT_EQ(d.x, 3);
        EXPECT_EQ(d.y, 4);
        EXPECT_EQ(d.xscale, c.xscale);
        EXPECT_EQ(d.yscale, c.yscale);
        EXPECT_EQ(d.image, 2);
        EXPECT_TRUE(d.htiled);
        EXPECT_FALSE(d.vtiled);
        EXPECT_EQ(d.areaLeft, 10);
        EXPECT_EQ(d.areaTop, 20);
        EXPECT_EQ(d.areaWidth, 320);
        EXPECT_EQ(d.areaHeight, 240);
        EXPECT_EQ(d.colour, 0x00FF00u);
        EXPECT_EQ(d.alpha, 0.5f);
        EXPECT_EQ(d.xorigin, 0);
        EXPECT_EQ(d.yorigin, 0);
    }
    // The origin belongs to the sprite, which other elements share, so a zero left behind would
    // shift their later draws.
    EXPECT_EQ(Sprite_Data(spriteIndex)->xOrigin, 5) << "the origin is put back";
    EXPECT_EQ(Sprite_Data(spriteIndex)->yOrigin, 6);
    calls.clear();
    bg->background->visible = false;
    Layer_DrawBackground(&region, layer, bg);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ElementDrawTest, SpriteElementsDrawAtTheirPositionPlusTheLayerOffset) {
    // Position and layer offset add up: 100 + 3 = 103 and 50 + 4 = 54.
    const int32_t id = static_cast<int32_t>(Num("layer_sprite_create", {"Tiles", 100, 50, spriteIndex}));
    Num("layer_sprite_angle", {id, 30});
    Num("layer_sprite_index", {id, 1.5});
    auto* e = static_cast<CLayerSpriteElement*>(Layer_FindElement(room, id));
    const CullRect region{0, 0, 640, 480};
    Layer_DrawSpriteElement(&region, layer, e);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x, 103);
    EXPECT_EQ(calls[0].y, 54);
    EXPECT_EQ(calls[0].angle, 30);
    EXPECT_EQ(calls[0].image, 1);
    EXPECT_EQ(calls[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(calls[0].xorigin, 5) << "sprite elements keep the origin";
    // Sprite 77 was never added. `calls` is not cleared here, so the count staying at 1 means the
    // second draw recorded nothing.
    Num("layer_sprite_change", {id, 77});
    Layer_DrawSpriteElement(&region, layer, e);
    EXPECT_EQ(calls.size(), 1u) << "a missing sprite is skipped";
}

TEST_F(ElementDrawTest, ABackgroundWithoutItsSpriteFillsTheTarget) {
    GpuRecordingScope gpu;
    ResetGraphicsState();
    GR_Display().maxWidth = GR_Display().maxHeight = 4096;
    ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
    // Pending vertices go out first and the log is emptied after, so the log read below holds the
    // background's fill and no setup work.
    VertexBuilder_Flush();
    gpu.Recorder().ClearLog();
    gpu.Recorder().SetCaptureVertices(true);
    CLayerBackgroundElement* bg = Background();
    bg->background->spriteIndex = 999;
    bg->background->blendColour = 0x123456;
    bg->background->alpha = 2.0f;  // clamped to 255
    const CullRect region{0, 0, 640, 480};
    Layer_DrawBackground(&region, layer, bg);
    EXPECT_TRUE(calls.empty());
    const std::vector<GpuDrawRecord> draws = gpu.Recorder().Draws();
    ASSERT_EQ(draws.size(), 1u);
    const GpuDrawRecord& d = draws[0];
    ASSERT_EQ(d.vertexCount, 4u);
    ASSERT_EQ(d.vertices.size(), 4 * sizeof(VertexColoured));
    // The corners span -1 to 1 on both axes, not room or region coordinates, so the quad covers
    // the whole target whatever the view is.
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        VertexColoured v;
        // The recorder hands the vertices over as raw bytes, so each one is copied out before its
        // fields are read.
        std::memcpy(&v, d.vertices.data() + i * sizeof(v), sizeof(v));
        EXPECT_EQ(v.x, corners[i][0]);
        EXPECT_EQ(v.y, corners[i][1]);
        EXPECT_EQ(v.z, 1.0f);
        // The clamped alpha of 255 becomes the top byte, 0xFF, above the blend colour 0x123456.
        EXPECT_EQ(v.colour, 0xFF123456u);
    }
    const float* world = GR_Matrix_Ref(MATRIX_WORLD);
    EXPECT_EQ(world[0], 1.0f) << "matrices are put back";
    ResetGraphicsState();
}

}  // namespace
