// Vector sprite frames drawn on the OpenGL device (llvmpipe when headless)
// and read back: solid, gradient and bitmap fills, colour transforms, clip
// masks, hidden shapes, mirroring and frame wrapping.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"
#include "engine/code/function_table.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/view.h"
#include "engine/value/js_object.h"
#include "engine/value/variable_names.h"
#include "tests/support/draw_pixel_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/vector_blob.h"

namespace {

using datafile::VectorBlob;
using datafile::VectorBlobEntry;
using datafile::VectorBlobFill;
using datafile::VectorBlobFrame;
using datafile::VectorBlobMesh;
using datafile::VectorBlobPlaced;
using datafile::VectorBlobSubshape;

constexpr int kSize = 64;
constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// A 16-pixel square (in twentieths) with one fill.
VectorBlobEntry Square(int32_t id, VectorBlobFill fill) {
    constexpr float s = 16 * 20;
    VectorBlobMesh mesh;
    mesh.fill.vertices = {0, 0, s, 0, s, s, 0, s};
    mesh.fill.triangles = {0, 1, 2, 0, 2, 3};
    VectorBlobSubshape sub;
    sub.fills = {fill};
    sub.meshes = {mesh};
    VectorBlobEntry entry;
    entry.id = id;
    entry.subshapes = {sub};
    return entry;
}

VectorBlobFill Solid(uint32_t colour) {
    VectorBlobFill fill;
    fill.colour = colour;
    return fill;
}

VectorBlobPlaced At(int32_t shape, float x, float y, int32_t depth, float scale = 1.0f) {
    VectorBlobPlaced p;
    p.shape = shape;
    p.depth = depth;
    p.matrix[0] = p.matrix[4] = scale;
    p.matrix[2] = x * 20;
    p.matrix[5] = y * 20;
    return p;
}

// Shapes: 0 red, 1 gradient red to blue (left to right), 2 a 2 x 2 bitmap
// (red, green / blue, white) stretched over the square, 3 white, 4 blue.
VectorBlob Scene() {
    VectorBlob blob;
    VectorBlobEntry bitmap;
    bitmap.kind = 2;
    bitmap.id = 50;
    bitmap.format = 9;  // stored blue, green, red, alpha
    bitmap.width = 2;
    bitmap.height = 2;
    bitmap.part1 = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};

    VectorBlobFill gradient;
    gradient.type = 2;
    gradient.stops = {{0, kRed}, {255, kBlue}};
    // Shape x 0..320 onto the gradient square -16384..16384.
    gradient.matrix[0] = 32768.0f / 320.0f;
    gradient.matrix[2] = -16384.0f;
    gradient.matrix[4] = 32768.0f / 320.0f;
    gradient.matrix[5] = -16384.0f;

    VectorBlobFill image;
    image.type = 3;
    image.bitmapId = 50;
    image.mode = 2;
    image.matrix[0] = image.matrix[4] = 2.0f / 320.0f;  // one bitmap pixel per 8 screen pixels

    blob.entries = {Square(1, Solid(kRed)), Square(2, gradient), bitmap, Square(3, image), Square(4, Solid(kWhite)),
                    Square(5, Solid(kBlue))};
    VectorBlobFrame frame;
    // Top row: red, gradient, bitmap, red made green by the colour transform.
    VectorBlobPlaced green = At(0, 48, 0, 4);
    green.multiply[0] = 0;
    green.add[1] = 255;
    frame.placed = {At(0, 0, 0, 1), At(1, 16, 0, 2), At(3, 32, 0, 3), green};
    // Second row: an 8 x 8 mask (depths up to 7) over a blue square, then a
    // white square past the mask's depth, and a hidden red square.
    VectorBlobPlaced mask = At(0, 4, 20, 5, 0.5f);
    mask.clipDepth = 7;
    VectorBlobPlaced hidden = At(0, 48, 16, 9);
    hidden.visible = 0;
    frame.placed.insert(frame.placed.end(), {mask, At(5, 0, 16, 6), At(4, 24, 16, 8), hidden});
    frame.right = frame.bottom = 64;
    // A second frame: one white square.
    VectorBlobFrame second;
    second.placed = {At(4, 0, 40, 1)};
    blob.frames = {frame, second};
    blob.right = blob.bottom = 64;
    return blob;
}

// Solid colours go through (c x tint) >> 8 twice, so full white tint gives
// 254 and blending over black one less: channels match within 3.
constexpr int kTintTolerance = 3;

class VectorDrawTest : public DrawPixelTest {
protected:
    VectorDrawTest() : DrawPixelTest(kSize, kSize) {}
    void SetUp() override {
        DrawPixelTest::SetUp();
        if (!GlReady()) return;
        GR_View_SetNoCull(true);
    }
    static bool Near(uint32_t a, uint32_t b) { return DrawPixelTest::Near(a, b, kTintTolerance); }

    CSprite* MakeSprite(const VectorBlob& blob) {
        auto* sprite = new CSprite();
        const std::vector<uint8_t> bytes = WriteVectorBlob(blob);
        std::string error;
        EXPECT_TRUE(VectorSprite_Load(sprite, bytes.data(), bytes.size(), 0, 0, &error)) << error;
        sprite->type = SPRITE_VECTOR;
        Sprite_Add(sprite, "spr_vector");
        return sprite;
    }

    // Draws into a fresh surface and reads it back.
    template <typename F>
    std::vector<uint8_t> Render(F draw) {
        const int32_t surface = Surface_Create(kSize, kSize, -1, 6);
        EXPECT_GE(surface, 0);
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        CallBuiltinByName("draw_clear", {CValue(0.0)});
        draw();
        EXPECT_TRUE(Surface_PopTarget());
        std::vector<uint8_t> out = ReadSurface(surface);
        Surface_Free(surface, true);
        return out;
    }
};

TEST_F(VectorDrawTest, FillsTransformsAndMasksLandOnTheirPixels) {
    CSprite* sprite = MakeSprite(Scene());
    const std::vector<uint8_t> image = Render([&] { sprite->Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1); });
    ASSERT_EQ(image.size(), static_cast<size_t>(kSize * kSize * 4));
    const struct {
        const char* what;
        int x, y;
        uint32_t colour;
    } probes[] = {
        {"solid", 0, 0, kRed},
        {"solid far corner", 15, 15, kRed},
        {"bitmap top-left", 33, 1, kRed},
        {"bitmap top-right", 46, 1, kGreen},
        {"bitmap bottom-left", 33, 14, kBlue},
        {"bitmap bottom-right", 46, 14, kWhite},
        {"colour transform", 50, 8, kGreen},
        {"clipped inside the mask", 5, 21, kBlue},
        {"clipped inside the mask, far corner", 11, 27, kBlue},
        {"clipped away left of the mask", 2, 22, kBlack},
        {"clipped away below the mask", 6, 29, kBlack},
        {"the mask itself draws nothing", 4, 20 + 8, kBlack},
        {"past the mask's depth", 30, 30, kWhite},
        {"hidden shape", 52, 20, kBlack},
        {"second frame not drawn", 4, 44, kBlack},
    };
    for (const auto& p : probes) {
        EXPECT_PRED2(Near, PixelAt(image, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
    }
    // The gradient runs from red on the left to blue on the right.
    const uint32_t left = PixelAt(image, 16, 8), right = PixelAt(image, 31, 8);
    EXPECT_GT(left & 0xFF, 0xE0u);
    EXPECT_LT((left >> 16) & 0xFF, 0x20u);
    EXPECT_GT((right >> 16) & 0xFF, 0xE0u);
    EXPECT_LT(right & 0xFF, 0x20u);
    const uint32_t middle = PixelAt(image, 24, 8);
    EXPECT_NEAR(static_cast<int>(middle & 0xFF), 0x80, 0x18);
    EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xFF), 0x80, 0x18);
}

TEST_F(VectorDrawTest, FramesWrapScaleMirrorAndTint) {
    CSprite* sprite = MakeSprite(Scene());
    const std::vector<uint8_t> image = Render([&] {
        sprite->Draw(-1, 0, 0, 1, 1, 0, 0xFFFFFF, 1);      // -1: the last frame, a white square at (0, 40)
        sprite->Draw(1, 64, 0, -1, 0.5f, 0, 0x00FF00, 1);  // mirrored into 48..63, half height, tinted green
    });
    EXPECT_PRED2(Near, PixelAt(image, 2, 42), kWhite);
    EXPECT_PRED2(Near, PixelAt(image, 17, 42), kBlack);
    EXPECT_PRED2(Near, PixelAt(image, 50, 22), kGreen);
    EXPECT_PRED2(Near, PixelAt(image, 62, 27), kGreen);
    EXPECT_PRED2(Near, PixelAt(image, 50, 29), kBlack);  // half height ends at 28
    EXPECT_PRED2(Near, PixelAt(image, 46, 22), kBlack);
}

TEST_F(VectorDrawTest, AntiAliasingAddsAFringeOfTheAskedWidthOutsideTheFill) {
    VectorBlob blob;
    VectorBlobEntry square = Square(1, Solid(kRed));
    VectorBlobMesh& mesh = square.subshapes[0].meshes[0];
    // Every side is a fringe edge; offsets point outwards from the corners.
    mesh.fill.edges = {0, 1, 1, 2, 2, 3, 3, 0};
    mesh.fill.offsets = {-1, -1, 1, -1, 1, 1, -1, 1};
    blob.entries = {square};
    VectorBlobFrame frame;
    frame.placed = {At(0, 8, 8, 1)};
    blob.frames = {frame};
    blob.right = blob.bottom = 32;
    CSprite* sprite = MakeSprite(blob);
    auto RedAt = [this](const std::vector<uint8_t>& image, int x, int y) { return static_cast<int>(PixelAt(image, x, y) & 0xFF); };
    // Red of the first column past the fill, and of the one after it.
    auto Fringe = [&](bool on, double level, float scale, int* past) {
        CallBuiltinByName("draw_enable_swf_aa", {CValue(on ? 1.0 : 0.0)});
        CallBuiltinByName("draw_set_swf_aa_level", {CValue(level)});
        const std::vector<uint8_t> image = Render([&] { sprite->Draw(0, 0, 0, scale, scale, 0, 0xFFFFFF, 1); });
        const int edge = static_cast<int>(24 * scale);  // the fill covers 8 * scale .. 24 * scale
        EXPECT_GT(RedAt(image, edge - 1, edge - 4), 0xF0);
        *past = RedAt(image, edge + 1, edge - 4);
        return RedAt(image, edge, edge - 4);
    };
    int past = -1;
    EXPECT_EQ(Fringe(false, 1.0, 1, &past), 0);
    const int full = Fringe(true, 1.0, 1, &past);
    EXPECT_GT(full, 0);
    EXPECT_LT(full, 0xC0);
    EXPECT_EQ(past, 0);
    // Half the level: a narrower fringe; twice the scale: the same pixel width.
    EXPECT_LT(Fringe(true, 0.5, 1, &past), full);
    EXPECT_EQ(past, 0);
    EXPECT_NEAR(Fringe(true, 1.0, 2, &past), full, 8);
    EXPECT_EQ(past, 0);
}

}  // namespace
