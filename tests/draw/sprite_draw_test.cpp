// Sprite drawing: frame selection, culling, the hand-over by sprite kind,
// failure messages, and the draw_self / draw_sprite* builtins.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"
#include "engine/value/instance.h"
#include "engine/room/room.h"
#include "engine/assets/nine_slice.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"
#include "tools/datafile/vector_blob.h"

namespace {

constexpr int32_t kPage = 1;
// Frame f starts at x = 16 f on the page, so its left texture coordinate is f / 16: frame 3 gives
// 48 / 256 = 0.1875, which FramesDrawn turns back into 3. The value must match the page size
// registered in SetUp.
constexpr float kPageSize = 256.0f;

// Vector frames for a sprite, its size kept: frame f is one solid square of
// 5 (f + 1) pixels at the origin.
void MakeVectorFrames(CSprite* sprite, int32_t frames) {
    datafile::VectorBlob blob;
    for (int32_t f = 0; f < frames; ++f) {
        // Frame 1 gives 5 * 2 * 20 = 200 twentieths, a square 10 pixels wide. The differing sizes
        // let a test tell which frame was drawn.
        const float s = 5.0f * float(f + 1) * 20;  // in twentieths of a pixel
        datafile::VectorBlobMesh mesh;
        mesh.fill.vertices = {0, 0, s, 0, s, s, 0, s};
        // Two triangles sharing the diagonal from corner 0 to corner 2 make six vertices a square,
        // the grouping VectorDraws relies on.
        mesh.fill.triangles = {0, 1, 2, 0, 2, 3};
        datafile::VectorBlobFill fill;
        fill.colour = 0xFF0000FFu;
        datafile::VectorBlobSubshape sub;
        sub.fills = {fill};
        sub.meshes = {mesh};
        datafile::VectorBlobEntry entry;
        entry.id = f + 1;
        entry.subshapes = {sub};
        blob.entries.push_back(entry);
        datafile::VectorBlobPlaced placed;
        // The placement refers to its shape by position in blob.entries, counted from 0, while the
        // entry ids count from 1. One entry is pushed per pass, so position f is this frame's
        // square.
        placed.shape = f;
        placed.depth = 1;
        placed.matrix[0] = placed.matrix[4] = 1.0f;
        datafile::VectorBlobFrame frame;
        frame.placed = {placed};
        frame.right = float(sprite->width);
        frame.bottom = float(sprite->height);
        blob.frames.push_back(frame);
    }
    blob.right = float(sprite->width);
    blob.bottom = float(sprite->height);
    const std::vector<uint8_t> bytes = datafile::WriteVectorBlob(blob);
    std::string error;
    // A failed ASSERT leaves this helper but not the calling test, and the sprite's type then
    // stays unchanged.
    ASSERT_TRUE(VectorSprite_Load(sprite, bytes.data(), bytes.size(), 0, 0, &error)) << error;
    sprite->type = SPRITE_VECTOR;
}

// One square drawn by the vector drawer: its left and top edges and its size.
struct VectorDraw {
    float x, y, size;
};

// A test makes its draw call and then reads what was recorded since the last Start(): FramesDrawn
// tells which bitmap frames were used, VectorDraws gives the vector squares, and both count six
// vertices to a quad. A test that draws more than once calls Start() in between, or the earlier
// vertices would be counted too.
class SpriteDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        m_textures.Add(kPage, 256, 256);
        GR_SetView2D(0, 0, 640, 480, 0);
        Start();
    }
    void TearDown() override {
        for (int32_t i = 0; i < Sprite_SlotCount(); ++i) {
            // One test stores a sprite's own address as its sequence, just to have a non-null
            // pointer. It is cleared before the assets are reset, so that the reset does not meet
            // a pointer that is no sequence. Slots that give null are skipped.
            if (CSprite* s = Sprite_Data(i)) s->sequence = nullptr;
        }
        Assets_ResetState();
        DrawTest::TearDown();
    }
    // A bitmap sprite whose frame f sits at x = 16 f on the test page.
    CSprite* MakeSprite(const char* name, int32_t frames, int32_t width = 8, int32_t height = 8, int32_t xo = 0,
                        int32_t yo = 0) {
        const int32_t index = SpriteFixture_Add({.name = name, .width = width, .height = height, .xOrigin = xo,
                                                 .yOrigin = yo, .frames = frames});
        CSprite* sprite = Sprite_Data(index);
        for (int32_t f = 0; f < frames; ++f) {
            sprite->frameEntries[f]->x = static_cast<int16_t>(16 * f);
            sprite->frameEntries[f]->texture = kPage;
        }
        return sprite;
    }
    // The frame of each quad drawn since Start() (from its left texture coordinate).
    std::vector<int32_t> FramesDrawn() {
        std::vector<int32_t> frames;
        for (const EmittedBatch& b : Emitted()) {
            // The first vertex of each six is read, and rounding absorbs float error. This works
            // while that vertex lies on the left edge and a partial draw starts at source x = 0,
            // as the tests using this helper do.
            for (size_t q = 0; q + 5 < b.Count(); q += 6) frames.push_back(static_cast<int32_t>(std::lround(b.U(q) * kPageSize / 16)));
        }
        return frames;
    }
    // The squares the vector drawer emitted since Start(), two triangles each.
    std::vector<VectorDraw> VectorDraws() {
        // The vertices of the batches are joined first, so a square is still found when its six
        // vertices fall into two batches.
        std::vector<float> xs, ys;
        for (const EmittedBatch& b : Emitted()) {
            for (size_t i = 0; i < b.Count(); ++i) {
                xs.push_back(b.X(i));
                ys.push_back(b.Y(i));
            }
        }
        std::vector<VectorDraw> draws;
        for (size_t q = 0; q + 6 <= xs.size(); q += 6) {
            // Taking the extremes of the six vertices makes the result independent of their order,
            // so mirrored squares still report their left edge and a positive size.
            const auto [left, right] = std::minmax_element(xs.begin() + long(q), xs.begin() + long(q + 6));
            const float top = *std::min_element(ys.begin() + long(q), ys.begin() + long(q + 6));
            draws.push_back({*left, top, *right - *left});
        }
        return draws;
    }
    CInstance* MakeInstance(float x, float y, int32_t sprite, float imageIndex) {
        auto* instance = new CInstance(x, y, 100001, 0, false);
        instance->m_spriteIndex = sprite;
        instance->m_imageIndex = imageIndex;
        return instance;
    }
};

// -0.5 is the telling value: Draw floors it to -1, which wraps to frame 3 of 4, while DrawInstance
// and DrawInstanceSimple truncate it to frame 0. DrawPart and DrawStretched wrap whole indices: -5
// becomes 3 and 6 becomes 2. NaN, infinity and an index as huge as 1e30 give frame 0.
TEST_F(SpriteDrawTest, EachMemberPicksItsFrameByFloorTruncationOrWholeModulo) {
    CSprite* sprite = MakeSprite("spr_four", 4);
    CInstance* instance = MakeInstance(10, 10, sprite->index, -0.5f);
    const struct {
        const char* name;
        std::function<void()> draw;
        std::vector<int32_t> frames;
    } cases[] = {
        {"Draw -1", [&] { sprite->Draw(-1, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {3}},
        {"Draw -0.5 floors", [&] { sprite->Draw(-0.5f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {3}},
        {"Draw 5.7", [&] { sprite->Draw(5.7f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {1}},
        {"Draw huge index", [&] { sprite->Draw(1e30f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {0}},
        {"Draw 0", [&] { sprite->Draw(0, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {0}},
        {"Draw -0", [&] { sprite->Draw(-0.0f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {0}},
        {"Draw 2.9 floors in range", [&] { sprite->Draw(2.9f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {2}},
        {"Draw 3.99 stays on the last", [&] { sprite->Draw(3.99f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {3}},
        {"Draw 4 wraps to the first", [&] { sprite->Draw(4, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {0}},
        {"Draw -1e-30 floors to the last", [&] { sprite->Draw(-1e-30f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {3}},
        {"Draw 0.5 floors to the first", [&] { sprite->Draw(0.5f, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {0}},
        {"Draw NaN", [&] { sprite->Draw(std::nanf(""), 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {0}},
        {"Draw infinity", [&] { sprite->Draw(INFINITY, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, {0}},
        {"DrawInstance 3.7 truncates in range",
         [&] {
             // Later cases share this instance, so the lambda puts -0.5 back after its draw.
             // Truncating 3.7 gives 3, which is still in range.
             instance->m_imageIndex = 3.7f;
             sprite->DrawInstance(instance);
             instance->m_imageIndex = -0.5f;
         },
         {3}},
        {"DrawInstance -1e-30 truncates to the first",
         [&] {
             instance->m_imageIndex = -1e-30f;
             sprite->DrawInstance(instance);
             instance->m_imageIndex = -0.5f;
         },
         {0}},
        {"DrawInstance -0.5 truncates", [&] { sprite->DrawInstance(instance); }, {0}},
        {"DrawInstanceSimple -0.5 truncates", [&] { sprite->DrawInstanceSimple(instance); }, {0}},
        {"DrawSimple -1.5 truncates", [&] { sprite->DrawSimple(-1.5f, 10, 10); }, {3}},
        {"DrawPart -5", [&] { sprite->DrawPart(-5, 0, 0, 4, 4, 10, 10, 1, 1, 0xFFFFFF, 1); }, {3}},
        {"DrawStretched 6", [&] { sprite->DrawStretched(6, 10, 10, 16, 16, 0xFFFFFF, 1); }, {2}},
    };
    for (const auto& c : cases) {
        Start();
        c.draw();
        EXPECT_EQ(FramesDrawn(), c.frames) << c.name;
    }
    // With a sequence attached, negative indices draw nothing.
    sprite->sequence = reinterpret_cast<CSequence*>(sprite);
    // Without a sequence, -1 wraps to the last of the four frames; now the three calls must leave
    // no vertices.
    Start();
    sprite->Draw(-1, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    sprite->DrawSimple(-1, 10, 10);
    sprite->DrawPart(-1, 0, 0, 4, 4, 10, 10, 1, 1, 0xFFFFFF, 1);
    EXPECT_EQ(VertexTotal(), 0u);
}

// The culling radius grows with the world matrix's longest column: a scaled
// world keeps sprites near the edge that a smaller scale would cull.
TEST_F(SpriteDrawTest, CullingRadiusFollowsTheLongestWorldColumn) {
    float saved[16];
    GR_Matrix_Get(MATRIX_WORLD, saved);
    struct Case {
        const char* name;
        float xScale, yScale;
        float x, y;
        bool visible;
    };
    // Point and radius are both scaled. In x, 220 * 3 = 660 less a radius of 10 * 3 = 30 reaches
    // back to 630, inside the 640 edge, while 690 - 30 = 660 misses it. In y, 500 - 40 = 460 is
    // inside 480 and 540 - 40 = 500 is not. Unscaled, -15 + 10 = -5 falls short of the left edge.
    const Case cases[] = {
        {"x scaled: 660 is within 30 of the right edge", 3, 1, 220, 100, true},
        {"x scaled: 690 is not", 3, 1, 230, 100, false},
        {"y scaled: 500 is within 40 of the bottom edge", 1, 4, 100, 125, true},
        {"y scaled: 540 is not", 1, 4, 100, 135, false},
        {"mirrored x: the length counts, not the sign", -3, 1, -220, 100, true},
        {"unscaled: inside", 1, 1, 320, 240, true},
        {"unscaled: 15 beyond the left edge", 1, 1, -15, 240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float world[16] = {c.xScale, 0, 0, 0, 0, c.yScale, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GR_Matrix_Set(MATRIX_WORLD, world);
        EXPECT_EQ(GR_View_IsVisible(c.x, c.y, 0, 10), c.visible);
    }
    // Setting the matrices together takes the new world's scale too, and
    // setting only the others keeps it.
    const float unscaled[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float tripled[16] = {3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Going back to scale 1 first gives the next check its force: with a stale scale, 660 less 10
    // is 650 and the point would be culled.
    GR_Matrix_Set(MATRIX_WORLD, unscaled);
    GR_Matrix_SetAll(tripled, nullptr, nullptr);
    EXPECT_TRUE(GR_View_IsVisible(220, 100, 0, 10));
    float view[16], projection[16];
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    // Null leaves a matrix as it is, so the tripled world and its scale must survive a change of
    // view and projection.
    GR_Matrix_SetAll(nullptr, view, projection);
    EXPECT_TRUE(GR_View_IsVisible(220, 100, 0, 10));
    GR_Matrix_Set(MATRIX_VIEW, view);
    EXPECT_TRUE(GR_View_IsVisible(220, 100, 0, 10));
    GR_Matrix_SetAll(unscaled, nullptr, nullptr);
    // At scale 1 the point 660 reaches back to 650 and is culled; a leftover scale of 3 would
    // reach 630 and show it.
    EXPECT_FALSE(GR_View_IsVisible(660, 100, 0, 10));
    GR_Matrix_Set(MATRIX_WORLD, saved);
}

// The view test takes the six planes four at a time: for views turned and
// not, worlds scaled, turned, moved and tilted in depth, and points inside,
// beyond every edge, beyond the near and far planes, on the edges and not
// finite, it must answer as the planes taken one by one do.
TEST_F(SpriteDrawTest, TheViewTestAnswersAsThePlanesOneByOne) {
    float saved[16];
    GR_Matrix_Get(MATRIX_WORLD, saved);
    // The reference answer for GR_View_IsVisible: it moves the centre into world space, scales the
    // radius by the stored world scale and rejects the sphere at the first plane it lies wholly
    // behind.
    auto planeByPlane = [](float x, float y, float z, float radius) {
        const GraphicsState& state = Graphics_State();
        const float* w = state.matrices.values[MATRIX_WORLD];
        // The point multiplies the matrix as a row, with the translation in elements 12 to 14.
        const float cx = x * w[0] + y * w[4] + z * w[8] + w[12];
        const float cy = x * w[1] + y * w[5] + z * w[9] + w[13];
        const float cz = x * w[2] + y * w[6] + z * w[10] + w[14];
        const float r = radius * state.matrices.worldScale;
        const float* planes = GR_View_GetFrustum();
        for (int i = 0; i < 6; ++i) {
            // The planes lie one after another, four floats each, with the normal in the first
            // three and the offset in the fourth; plane 5 starts at float 20.
            const float* p = planes + 4 * i;
            // The normals point into the view, so a distance below -r is outside and touching
            // counts as inside. A NaN distance compares false, so a point with a NaN coordinate is
            // answered as visible, and the tested function must agree.
            if (p[0] * cx + p[1] * cy + p[2] * cz + p[3] < -r) return false;
        }
        return true;
    };
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const struct {
        const char* name;
        float world[16];
    } worlds[] = {
        {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"scaled and moved", {2.5f, 0, 0, 0, 0, -1.5f, 0, 0, 0, 0, 1, 0, 40, -30, 0, 1}},
        {"turned", {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 100, 50, 0, 1}},
        {"tilted in depth", {1, 0, 0.25f, 0, 0, 1, -0.5f, 0, 0.125f, 0.75f, 1, 0, 0, 0, 300, 1}},
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With radius 10, the values -10 and 650 put the sphere just on an edge of the unturned view
    // under the identity world. The infinities and NaN exercise comparisons whose result depends
    // on how the test is written.
    const float specials[] = {0, -0.0f, 640, 480, -10, 650, inf, -inf, nan};
    for (const float angle : {0.0f, 30.0f, 90.0f}) {
        GR_SetView2D(0, 0, 640, 480, angle);
        for (const auto& world : worlds) {
            SCOPED_TRACE(std::string(world.name) + ", view turned by " + std::to_string(angle));
            GR_Matrix_Set(MATRIX_WORLD, world.world);
            int32_t visible = 0, culled = 0;
            for (const float radius : {0.0f, 10.0f, 1e6f}) {
                for (const float z : {0.0f, -100.0f, 20000.0f, -20000.0f, 1e9f, -1e9f}) {
                    // The grid has 22 values of y by 31 of x, 682 points, and runs past the 640 x
                    // 480 area on each side. Three radii and six depths make 12276 points for each
                    // pair of view and world.
                    for (float y = -400; y <= 900; y += 61) {
                        for (float x = -500; x <= 1100; x += 53) {
                            const bool expected = planeByPlane(x, y, z, radius);
                            ASSERT_EQ(GR_View_IsVisible(x, y, z, radius), expected)
                                << "at " << x << ", " << y << ", " << z << " radius " << radius;
                            ++(expected ? visible : culled);
                        }
                    }
                    for (const float a : specials)
                        for (const float b : specials)
                            ASSERT_EQ(GR_View_IsVisible(a, b, z, radius), planeByPlane(a, b, z, radius))
                                << "at " << a << ", " << b << ", " << z << " radius " << radius;
                }
            }
            // Agreement would prove little if the reference gave the same answer throughout, so
            // both answers must occur often.
            EXPECT_GT(visible, 100);
            EXPECT_GT(culled, 100);
        }
    }
    GR_Matrix_Set(MATRIX_WORLD, saved);
    GR_SetView2D(0, 0, 640, 480, 0);
}

TEST_F(SpriteDrawTest, OnlyTheCullingMembersSkipSpritesOutsideTheView) {
    CSprite* sprite = MakeSprite("spr_far", 1, 8, 8);
    // 5000 is far beyond the 640 x 480 view, so whether vertices appear depends on whether the
    // member culls.
    const float far = 5000.0f;
    const struct {
        const char* name;
        std::function<void()> draw;
        bool culled;
    } cases[] = {
        {"Draw", [&] { sprite->Draw(0, far, far, 1, 1, 0, 0xFFFFFF, 1); }, true},
        {"DrawSimple", [&] { sprite->DrawSimple(0, far, far); }, true},
        {"DrawGeneral", [&] { sprite->DrawGeneral(0, 0, 0, 8, 8, far, far, 1, 1, 0, 1, 2, 3, 4, 1); }, true},
        {"DrawStretched", [&] { sprite->DrawStretched(0, far, far, 8, 8, 0xFFFFFF, 1); }, false},
        {"DrawPart", [&] { sprite->DrawPart(0, 0, 0, 8, 8, far, far, 1, 1, 0xFFFFFF, 1); }, false},
        {"DrawPos", [&] { sprite->DrawPos(0, far, far, far + 8, far, far + 8, far + 8, far, far + 8, 0xFFFFFFFF, 1); },
         false},
    };
    for (const auto& c : cases) {
        Start();
        c.draw();
        EXPECT_EQ(VertexTotal(), c.culled ? 0u : 6u) << c.name;
        // Inside the view everything draws; with the no-cull flag, far away too.
        Start();
        // The flag is raised for the one draw and lowered at once, or the next case would not
        // cull.
        GR_View_SetNoCull(true);
        c.draw();
        GR_View_SetNoCull(false);
        EXPECT_EQ(VertexTotal(), 6u) << c.name << " without culling";
    }
    // The radius follows the larger scale, mirrored or not.
    Start();
    // Mirrored by -8, the 8-pixel sprite runs left from x = 670 to 606 and overlaps the view. The
    // radius must use the scale's magnitude: one taken from the y scale of 1 would be about 11
    // pixels, too short to reach 640.
    sprite->Draw(0, 640 + 30, 100, -8, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(VertexTotal(), 6u);
    // A NaN scale leaves the radius of the other one: far away stays culled.
    for (const bool nanX : {true, false}) {
        Start();
        // One scale is NaN and the other 1, tried both ways round, since a maximum built from
        // comparisons can depend on which side holds the NaN.
        sprite->Draw(0, far, far, nanX ? NAN : 1.0f, nanX ? 1.0f : NAN, 0, 0xFFFFFF, 1);
        EXPECT_EQ(VertexTotal(), 0u) << (nanX ? "x" : "y") << " scale NaN";
    }
}

TEST_F(SpriteDrawTest, StretchedDrawsIgnoreTheOriginAndScaleToTheSize) {
    CSprite* sprite = MakeSprite("spr_wide", 1, 32, 16, 10, 5);
    // The scales are 64 / 32 = 2 and 64 / 16 = 4. If the origin (10, 5) counted, it would shift
    // the quad by 20 pixels both ways, to (80, 30).
    sprite->DrawStretched(0, 100, 50, 64, 64, 0x0000FF, 1);
    EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 6u);
    EXPECT_EQ(b.X(0), 100.0f);
    EXPECT_EQ(b.Y(0), 50.0f);
    EXPECT_EQ(b.X(2), 164.0f);
    EXPECT_EQ(b.Y(2), 114.0f);
    Start();
    sprite->DrawStretched(0, 100, 50, 0, 64, 0x0000FF, 1);
    EXPECT_EQ(VertexTotal(), 0u);
}

TEST_F(SpriteDrawTest, NineSliceSpritesRefuseThePartialForms) {
    CSprite* sprite = MakeSprite("spr_nine", 1, 8, 8);
    CNineSliceData* nine = NineSlice_Create();
    nine->left = nine->top = nine->right = nine->bottom = 2;
    nine->enabled = true;
    sprite->SetNineSlice(nine);
    const std::string message = "This function can't be used to draw sprites that have nine-slice drawing enabled";
    EXPECT_EQ(ReportOf([&] { sprite->DrawPart(0, 0, 0, 4, 4, 0, 0, 1, 1, 0, 1); }), message);
    EXPECT_EQ(ReportOf([&] { sprite->DrawGeneral(0, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1); }), message);
    EXPECT_EQ(ReportOf([&] { sprite->DrawPos(0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1); }), message);
    EXPECT_EQ(ReportOf([&] { sprite->DrawTiled(0, 0, 0, 1, 1, true, true, 0, 0, 64, 64, 0, 1); }), message);
    EXPECT_EQ(VertexTotal(), 0u);
    sprite->Draw(0, 20, 20, 2, 3, 0, 0xFFFFFF, 1);
    // The whole draw goes to the nine-slice drawer: 16 x 24 from (20, 20).
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // Slicing may split the sprite into several quads, so the box around their vertices is
    // measured: 8 * 2 = 16 wide and 8 * 3 = 24 high.
    for (const EmittedBatch& b : Emitted()) {
        for (size_t i = 0; i < b.Count(); ++i) {
            left = std::min(left, b.X(i)), right = std::max(right, b.X(i));
            top = std::min(top, b.Y(i)), bottom = std::max(bottom, b.Y(i));
        }
    }
    EXPECT_EQ(left, 20.0f);
    EXPECT_EQ(top, 20.0f);
    EXPECT_EQ(right - left, 16.0f);
    EXPECT_EQ(bottom - top, 24.0f);
}

TEST_F(SpriteDrawTest, AFrameWhoseTextureIsNotReadyPrintsItsNumberedLine) {
    CSprite* sprite = MakeSprite("spr_loading", 1);
    sprite->frameEntries[0]->texture = 77;  // no such texture yet
    const struct {
        std::function<void()> draw;
        const char* line;
    } cases[] = {
        {[&] { sprite->Draw(0, 10, 10, 1, 1, 0, 0xFFFFFF, 1); }, "Error attempting to draw sprite spr_loading\n"},
        {[&] { sprite->DrawSimple(0, 10, 10); }, "Error attempting to draw sprite (7) spr_loading\n"},
        {[&] { sprite->DrawStretched(0, 10, 10, 4, 4, 0, 1); }, "Error attempting to draw sprite (10) spr_loading\n"},
        {[&] { sprite->DrawPos(0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1); }, "Error attempting to draw sprite (5) spr_loading\n"},
        {[&] { sprite->DrawTiled(0, 0, 0, 1, 1, false, false, 0, 0, 9, 9, 0, 1); },
         "Error attempting to draw sprite (16) spr_loading\n"},
    };
    // The whole debug text is compared, so Start() has to drop the line left by the case before.
    for (const auto& c : cases) {
        Start();
        c.draw();
        EXPECT_EQ(DebugText(), c.line);
    }
    // Sprites drawn from texture ids number their lines apart from page entries.
    TPageEntry** entries = sprite->frameEntries;
    // With no page entries, DrawSimple goes by texture id and prints 6 where it printed 7 above.
    sprite->frameEntries = nullptr;
    static int32_t s_ids[1] = {55};
    sprite->textureIds = s_ids;
    sprite->textureCount = 1;
    Start();
    sprite->DrawSimple(0, 10, 10);
    EXPECT_EQ(DebugText(), "Error attempting to draw sprite (6) spr_loading\n");
    // The sprite gets its own entries back and lets go of the static array before TearDown resets
    // the assets.
    sprite->textureIds = nullptr;
    sprite->textureCount = 0;
    sprite->frameEntries = entries;
}

TEST_F(SpriteDrawTest, VectorFramesTileOnOneGridWhateverTheMirroring) {
    CSprite* sprite = MakeSprite("spr_vector", 2, 10, 10);
    MakeVectorFrames(sprite, 2);
    // The row through x = 5 has a step of 10. It begins at -5, the tile before it, goes on at 5,
    // 15 and 25, and stops before 35, which lies past the 30-pixel area. With vertical tiling off
    // it stays at y = 7.
    sprite->DrawTiled(1, 5, 7, 1, 1, true, false, 0, 0, 30, 30, 0xFFFFFF, 1);
    std::vector<VectorDraw> draws = VectorDraws();
    ASSERT_EQ(draws.size(), 4u);
    const float xs[] = {-5, 5, 15, 25};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(draws[i].x, xs[i], 1e-3) << i;
        EXPECT_NEAR(draws[i].y, 7.0f, 1e-3) << i;
        EXPECT_NEAR(draws[i].size, 10.0f, 1e-3) << "frame 1's square, tile " << i;
    }
    Start();
    // Frame 0's square is 5 pixels wide in a 10-pixel sprite, so mirroring puts its right edge on
    // the grid line. The check adds 100 to keep the argument of fmod positive: a right edge at -5
    // gives 95, and 95 mod 10 is 5.
    sprite->DrawTiled(0, 5, 7, -1, 1, true, false, 0, 0, 30, 30, 0xFFFFFF, 1);
    draws = VectorDraws();
    ASSERT_EQ(draws.size(), 4u);
    // Mirrored, each 5-pixel square ends on the 10-pixel grid through x = 5.
    for (const VectorDraw& d : draws) EXPECT_NEAR(std::fmod(d.x + d.size + 100.0f, 10.0f), 5.0f, 1e-3);
    Start();
    // A zero scale gives a tile no width and so no step to advance by; the call must return
    // without drawing.
    sprite->DrawTiled(0, 5, 7, 0, 1, true, true, 0, 0, 30, 30, 0xFFFFFF, 1);  // zero scale
    sprite->DrawPart(0, 0, 0, 4, 4, 0, 0, 1, 1, 0, 1);                          // not for vector sprites
    EXPECT_EQ(VertexTotal(), 0u);
}

// --- builtins -----------------------------------------------------------------------------------

TEST_F(SpriteDrawTest, SubimageMinusOneMeansTheCallersFrameAsEachBuiltinReadsIt) {
    CSprite* sprite = MakeSprite("spr_frames", 4);
    const double s = sprite->index;
    // The caller has no sprite of its own and stands at image index 2.7, so the expected frame
    // comes from that index: cut to 2 by three of the builtins, while draw_sprite_pos gives 3, as
    // rounding does.
    CInstance* caller = MakeInstance(0, 0, -1, 2.7f);
    const struct {
        const char* name;
        std::vector<CValue> args;
        int32_t frame;
    } cases[] = {
        {"draw_sprite", {CValue(s), CValue(-1.0), CValue(10.0), CValue(10.0)}, 2},
        {"draw_sprite_part",
         {CValue(s), CValue(-1.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(4.0), CValue(10.0), CValue(10.0)},
         2},
        {"draw_sprite_pos",
         {CValue(s), CValue(-1.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(0.0), CValue(4.0), CValue(4.0),
          CValue(0.0), CValue(4.0), CValue(1.0)},
         3},
        {"draw_sprite_stretched", {CValue(s), CValue(-1.0), CValue(10.0), CValue(10.0), CValue(4.0), CValue(4.0)}, 2},
    };
    for (const auto& c : cases) {
        Start();
        CallBuiltinByName(c.name, c.args, caller);
        EXPECT_EQ(FramesDrawn(), std::vector<int32_t>{c.frame}) << c.name;
    }
    caller->m_imageIndex = -0.5f;  // floored by the reference-reading builtins: -1, the last frame
    // The floored -1 wraps to the last of the four frames; truncation would have given frame 0.
    Start();
    CallBuiltinByName("draw_sprite_part",
                      {CValue(s), CValue(-1.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(4.0), CValue(10.0),
                       CValue(10.0)},
                      caller);
    EXPECT_EQ(FramesDrawn(), std::vector<int32_t>{3});
}

TEST_F(SpriteDrawTest, BuiltinsReportMissingAndUnsupportedSprites) {
    CSprite* vector = MakeSprite("spr_vec", 1);
    MakeVectorFrames(vector, 1);
    CSprite* skeleton = MakeSprite("spr_skel", 1);
    // Just the type is changed and no skeleton is attached here, so the builtins have to refuse on
    // the type.
    skeleton->type = SPRITE_SKELETAL;
    const double v = vector->index, k = skeleton->index;
    const struct {
        const char* name;
        std::vector<CValue> args;
        std::string error;
        // The refusals leave this at 0 and must emit nothing. The last case pairs an empty error
        // with 6 vertices, so it must draw without a report.
        size_t vertices = 0;
    } cases[] = {
        {"draw_sprite", {CValue(99.0), CValue(0.0), CValue(0.0), CValue(0.0)}, "Trying to draw non-existing sprite."},
        {"draw_sprite_stretched", {CValue(-1.0), CValue(0.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(4.0)},
         "Trying to draw non-existing sprite."},
        {"draw_sprite_stretched", {CValue(k), CValue(0.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(4.0)},
         "draw_sprite_stretched: not supported for skeleton based sprites"},
        {"draw_sprite_part",
         {CValue(v), CValue(0.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(4.0), CValue(0.0), CValue(0.0)},
         "draw_sprite_part: not supported for vector sprites"},
        {"draw_sprite_pos",
         {CValue(v), CValue(0.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(0.0), CValue(4.0), CValue(4.0),
          CValue(0.0), CValue(4.0), CValue(1.0)},
         "draw_sprite_pos: not supported for vector sprites"},
        {"draw_sprite_tiled", {CValue(k), CValue(0.0), CValue(0.0), CValue(0.0)},
         "draw_sprite_tiled: not supported for skeleton based sprites"},
        // The stretched vector sprite goes to the vector drawer: one square.
        {"draw_sprite_stretched", {CValue(v), CValue(0.0), CValue(0.0), CValue(0.0), CValue(4.0), CValue(4.0)}, "", 6},
    };
    for (const auto& c : cases) {
        Start();
        EXPECT_EQ(ReportOf([&] { CallBuiltinByName(c.name, c.args); }), c.error) << c.name;
        EXPECT_EQ(VertexTotal(), c.vertices) << c.name;
    }
}

TEST_F(SpriteDrawTest, TiledBuiltinsCoverTheRoomAndDrawNothingWithoutOne) {
    CSprite* sprite = MakeSprite("spr_tile", 1, 64, 64);
    const std::vector<CValue> args = {CValue(static_cast<double>(sprite->index)), CValue(0.0), CValue(0.0), CValue(0.0)};
    CallBuiltinByName("draw_sprite_tiled", args);
    EXPECT_EQ(VertexTotal(), 0u);
    auto room = std::make_unique<CRoom>();
    room->width = 640;
    room->height = 480;
    Room_SetCurrent(room.get(), 0);
    // The guard is declared after the room and so destroyed before it, also when an ASSERT returns
    // early. The current room is thus cleared while the object still exists, and later tests start
    // without one.
    struct NoRoom {
        ~NoRoom() { Room_SetCurrent(nullptr, -1); }
    } noRoom;
    CallBuiltinByName("draw_sprite_tiled", args);
    // The page-entry tiler covers the cull rectangle: at least 10 x 8 tiles.
    EXPECT_GE(VertexTotal(), 6u * 10 * 8);
    EXPECT_EQ(VertexTotal() % 6, 0u);
    // The area is the whole room whatever the view: 11 columns and 9 rows of 64 from (0, 0).
    MakeVectorFrames(sprite, 1);
    // The view is now 64 x 64, far smaller than the room, so a tiler that went by the view would
    // fall well short of the 99 tiles expected below.
    GR_SetView2D(100, 100, 64, 64, 0);
    Start();
    CallBuiltinByName("draw_sprite_tiled", args);
    const std::vector<VectorDraw> draws = VectorDraws();
    ASSERT_EQ(draws.size(), 99u);
    // The last tile is in column 10 and row 8, at 10 * 64 = 640 and 8 * 64 = 512. The grid thus
    // runs on to a column starting right at the room's edge and a row starting below it.
    EXPECT_NEAR(draws.back().x, 640.0f, 1e-3);
    EXPECT_NEAR(draws.back().y, 512.0f, 1e-3);
}

TEST_F(SpriteDrawTest, DrawSelfUsesTheInstancesOwnFields) {
    CSprite* sprite = MakeSprite("spr_self", 2, 8, 8, 4, 4);
    CInstance* self = MakeInstance(100, 60, sprite->index, 1);
    self->m_imageXScale = 2;
    self->m_imageBlend = 0x0000FF;
    self->m_imageAlpha = 0.5f;
    CallBuiltinByName("draw_self", {}, self);
    EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 6u);
    // The origin is scaled with the sprite: 100 - 4 * 2 = 92 and 60 - 4 * 1 = 56. The right edge
    // is 92 + 8 * 2 = 108.
    EXPECT_EQ(b.X(0), 92.0f);
    EXPECT_EQ(b.Y(0), 56.0f);
    EXPECT_EQ(b.X(2), 108.0f);
    // Half alpha is 0.5 * 255 = 127.5, cut to 127 or 0x7F in the top byte, above the blend colour
    // 0x0000FF.
    EXPECT_EQ(b.Colour(0), 0x7F0000FFu);
    EXPECT_EQ(FramesDrawn(), std::vector<int32_t>{1});
    // No instance may stay registered as the one being drawn once draw_self has returned.
    EXPECT_EQ(Skeleton_DrawingInstance(), nullptr);
    self->m_spriteIndex = 42;
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("draw_self", {}, self); }), "Trying to draw non-existing sprite.");
}

}  // namespace
