// Nine-slice drawing: column and row sizes of the direct path, mirroring
// with the triangle order kept front-facing, trimmed frames, and the cached
// tiled geometry rebuilt only when its key or settings change.
#include <algorithm>
#include <set>

#include "engine/assets/assets_state.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/draw/nine_slice_draw.h"
#include "engine/graphics/view.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Index the test page is registered under. The page is 256 x 256, hence the expected texture
// coordinates written as pixels over 256.
constexpr int32_t kPage = 3;

// One 48 x 48 sprite with borders of 16, so all nine regions measure 16 x 16 in the source and any
// other size in a result comes from the draw itself.
class NineSliceDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        m_textures.Add(kPage, 256, 256);
        GR_SetView2D(0, 0, 640, 480, 0);
        m_index = SpriteFixture_Add({.width = 48, .height = 48});
        m_sprite = Sprite_Data(m_index);
        m_sprite->frameEntries[0]->texture = kPage;
        m_data = NineSlice_Create();
        m_data->left = m_data->top = m_data->right = m_data->bottom = 16;
        m_data->enabled = true;
        m_sprite->SetNineSlice(m_data);
        Start();
    }
    void TearDown() override {
        Assets_ResetState();
        DrawTest::TearDown();
    }
    // The set sorts the coordinates and drops exact repeats, so 54 vertices shrink to the few grid
    // lines. Edges that differ by a rounding error would show up as extra entries.
    static std::vector<float> Distinct(const EmittedBatch& b, bool xs) {
        std::set<float> values;
        for (size_t i = 0; i < b.Count(); ++i) values.insert(xs ? b.X(i) : b.Y(i));
        return {values.begin(), values.end()};
    }

    int32_t m_index = -1;
    CSprite* m_sprite = nullptr;
    CNineSliceData* m_data = nullptr;
};

TEST_F(NineSliceDrawTest, StretchKeepsTheCornersAndScalesTheCentre) {
    m_sprite->Draw(0, 10, 20, 100.0f / 48, 40.0f / 48, 0, 0xFFFFFF, 1);
    const EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 54u);
    EXPECT_EQ(Distinct(b, true), (std::vector<float>{10, 26, 94, 110})) << "columns 16, 68, 16";
    EXPECT_EQ(Distinct(b, false), (std::vector<float>{20, 36, 44, 60})) << "rows 16, 8, 16";
    EXPECT_EQ(b.Colour(0), 0xFFFFFFFFu);
}

TEST_F(NineSliceDrawTest, NarrowDrawsGiveTheWidthToTheBorders) {
    // At width 20 the left border keeps its 16 and the right one gets the remaining 4. The empty
    // centre column still emits its vertices, so the count stays at 54.
    const struct {
        float width;
        std::vector<float> xs;
        float rightU;  // texture coordinate where the right column starts
    } cases[] = {{20, {0, 16, 20}, 32.0f / 256}, {10, {0, 10}, 26.0f / 256}};
    for (const auto& c : cases) {
        Start();
        m_sprite->DrawStretched(0, 0, 0, c.width, 48, 0xFFFFFF, 1);
        const EmittedBatch b = Only();
        ASSERT_EQ(b.Count(), 54u) << c.width;
        EXPECT_EQ(Distinct(b, true), c.xs) << c.width;
        // Vertex 1 of the top-right region (region 2, first triangle) is its top-left corner.
        EXPECT_FLOAT_EQ(b.U(12), c.rightU) << c.width;
    }
}

TEST_F(NineSliceDrawTest, NegativeWidthMirrorsAndReversesEveryTriangle) {
    // A scale of -1 runs the 48 pixels from 100 back to 52. The flip alone would turn the winding
    // round, so the vertex order is checked as well as the positions.
    m_sprite->Draw(0, 100, 0, -1, 1, 0, 0xFFFFFF, 1);
    const EmittedBatch b = Only();
    ASSERT_EQ(b.Count(), 54u);
    EXPECT_EQ(Distinct(b, true), (std::vector<float>{52, 68, 84, 100}));
    // First triangle: bottom-left, top-right, top-left of the first region.
    EXPECT_EQ(b.Y(0), 16);
    EXPECT_EQ(b.X(0), 100);
    EXPECT_EQ(b.Y(2), 0);
}

TEST_F(NineSliceDrawTest, TrimmedFramesStartAtTheirCrop) {
    // Only pixels 4 to 44 of the 48 are kept: the outer columns shrink to 12 while the inner lines
    // stay at 16 and 32.
    TPageEntry* e = m_sprite->frameEntries[0];
    e->xOffset = 4;
    e->cropWidth = 40;
    e->x = 100;
    m_sprite->DrawStretched(0, 0, 0, 48, 48, 0xFFFFFF, 1);
    const EmittedBatch b = Only();
    EXPECT_EQ(Distinct(b, true), (std::vector<float>{4, 16, 32, 44}));
    EXPECT_FLOAT_EQ(b.U(0), 100.0f / 256) << "the crop's left edge is the entry's left edge";
}

TEST_F(NineSliceDrawTest, TiledModesReplayTheCacheUntilTheSettingsChange) {
    m_data->tileMode[4] = NINESLICE_REPEAT;
    m_sprite->DrawStretched(0, 5, 5, 88, 48, 0xFFFFFF, 1);  // centre 56 wide: tiles of 16
    // 56 = 3 x 16 + 8, so the fourth tile is a partial one; the centre is 16 high, which makes a
    // single row.
    const size_t first = VertexTotal();
    EXPECT_EQ(first, size_t((8 + 4) * 6)) << "8 stretched regions and 4 centre tiles";
    EXPECT_TRUE(m_data->GeometryValid(88, 48, 0, m_index));
    // Cached positions are relative to the draw position, so 1000 comes out as 1005 at x 5. A
    // rebuild would overwrite the planted value.
    m_data->geometry.positions[0] = 1000;  // a replay shows the cached list as it is
    Start();
    m_sprite->DrawStretched(0, 5, 5, 88, 48, 0xFFFFFF, 1);
    EXPECT_EQ(Emitted().front().X(0), 1005);
    m_data->tileMode[4] = NINESLICE_HIDE;
    // The mode is written straight into its field, so the test marks the geometry dirty itself;
    // size and sprite are the same as before.
    m_data->geometry.dirty = true;
    Start();
    m_sprite->DrawStretched(0, 5, 5, 88, 48, 0xFFFFFF, 1);
    EXPECT_EQ(VertexTotal(), size_t(8 * 6)) << "a hidden centre leaves a hole";
}

}  // namespace
