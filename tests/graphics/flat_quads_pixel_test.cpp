// Page regions of one colour of channels 0 and 255 stretched over a whole
// target (full-screen flashes and dimming layers) are drawn as coloured quads
// on the OpenGL device (EGL surfaceless, llvmpipe when headless): the bytes are
// exactly those of the textured quad, under the blends, fog and alpha tests
// the game uses; regions of other colours or of more than one, linear
// sampling, quads that leave part of the target or are turned, and stretches
// past the bound stay textured. A page written after the region was found flat
// is looked at again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/graphics/flat_quads.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

constexpr int32_t kFlatW = 80, kFlatH = 45, kFlatPage = 64;

// Page regions: x, y, width, height.
struct Region {
    int16_t x, y, w, h;
};
constexpr Region kRed = {4, 4, 8, 8};         // FF0000FF
constexpr Region kGrey = {16, 4, 8, 8};       // 808080FF: a channel neither 0 nor 255
constexpr Region kSpeck = {28, 4, 8, 8};      // green with one texel of another green
constexpr Region kDot = {40, 4, 2, 2};        // white
constexpr Region kClear = {44, 4, 4, 4};      // 00000000

// A page of random texels with the regions above, each with a clear texel
// round it as the content tool packs them.
std::vector<uint8_t> FlatTestPage() {
    std::vector<uint8_t> page = GlPixelFixture<>::RandomPage(kFlatPage, 21);
    auto fill = [&](const Region& r, uint32_t colour) {
        for (int y = r.y - 1; y <= r.y + r.h; ++y) {
            for (int x = r.x - 1; x <= r.x + r.w; ++x) {
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                const uint32_t c = inside ? colour : 0u;
                std::memcpy(&page[(static_cast<size_t>(y) * kFlatPage + x) * 4], &c, 4);
            }
        }
    };
    fill(kRed, 0xFF0000FFu);
    fill(kGrey, 0xFF808080u);
    fill(kSpeck, 0xFF00FF00u);
    const uint32_t speck = 0xFF00FE00u;
    std::memcpy(&page[(static_cast<size_t>(kSpeck.y + 5) * kFlatPage + kSpeck.x + 6) * 4], &speck, 4);
    fill(kDot, 0xFFFFFFFFu);
    fill(kClear, 0u);
    return page;
}

// A texture-page entry of a region, stored at an odd address as in a loaded file.
struct EntryBytes {
    uint8_t bytes[23] = {};
    TPageEntry* Set(const Region& r, int16_t texture) {
        const int16_t fields[11] = {r.x, r.y, r.w, r.h, 0, 0, r.w, r.h, r.w, r.h, texture};
        std::memcpy(bytes + 1, fields, sizeof(fields));
        return reinterpret_cast<TPageEntry*>(bytes + 1);
    }
};

struct FlatCase {
    const char* name;
    Region region;
    uint32_t colour;  // 0xBBGGRR of the draw
    float alpha;
    std::function<void(RenderStateManager&)> states;
    // The quad: its top-left corner, its scale and angle.
    float x, y, xscale, yscale, angle;
    bool coloured;  // drawn as a coloured quad
};

class FlatQuadsPixelTest : public GlPixelFixture<> {
protected:
    FlatQuadsPixelTest() : GlPixelFixture(kFlatW, kFlatH) {}

    void TearDown() override {
        if (GlReady()) {
            GR_FlatQuadSettings().enabled = true;
            GR_RenderStates().Reset();
        }
        GlPixelFixture::TearDown();
    }

    // The surface's bytes after translucent bars and the case's quad.
    std::vector<uint8_t> DrawCase(int32_t surface, TPageEntry* entry, const FlatCase& c) {
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        rs.SetRenderState(RS_ALPHATESTENABLE, 1);
        rs.SetRenderState(RS_ALPHAREF, 2);
        GR_Draw_Clear(0x60203040u);
        for (int i = 0; i < 10; ++i) {
            const float x = static_cast<float>(i * 8);
            Rect(x, 0, x + 8, static_cast<float>(kFlatH - 4 * i),
                 0x17000000u * static_cast<uint32_t>(i + 1) + 0x00335577u * static_cast<uint32_t>(i + 1));
        }
        VertexBuilder_Flush();
        rs.SetSamplerState(0, SS_MAGFILTER, 0);
        rs.SetSamplerState(0, SS_MINFILTER, 0);
        if (c.states) c.states(rs);
        EXPECT_TRUE(GR_TPE_Draw(entry, 0, 0, c.x, c.y, c.xscale, c.yscale, c.angle, c.colour, c.alpha));
        VertexBuilder_Flush();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }

    // Draws the case textured and as it is chosen; expects the same bytes
    // and the choice the case names.
    void ExpectSameBytes(int32_t surface, TPageEntry* entry, const FlatCase& c) {
        SCOPED_TRACE(c.name);
        FlatQuadSettings& settings = GR_FlatQuadSettings();
        settings.enabled = false;
        const std::vector<uint8_t> textured = DrawCase(surface, entry, c);
        settings.enabled = true;
        const uint64_t before = settings.written;
        const std::vector<uint8_t> chosen = DrawCase(surface, entry, c);
        EXPECT_EQ(settings.written - before, c.coloured ? 1u : 0u) << "drawn as a coloured quad";
        ASSERT_EQ(chosen.size(), textured.size());
        size_t differing = 0;
        for (size_t i = 0; i < chosen.size(); ++i) differing += chosen[i] != textured[i];
        EXPECT_EQ(differing, 0u) << "of " << chosen.size() << " bytes";
    }
};

TEST_F(FlatQuadsPixelTest, FlatRegionsOverTheWholeTargetDrawAsColouredQuadsWithTheSameBytes) {
    const int32_t pageId = GR_Texture_Create(kFlatPage, kFlatPage, FlatTestPage().data(),
                                             static_cast<size_t>(kFlatPage) * kFlatPage * 4, 6);
    ASSERT_GE(pageId, 0);
    const int32_t surface = Surface_Create(kFlatW, kFlatH, -1, 6);
    ASSERT_GE(surface, 0);
    const auto none = std::function<void(RenderStateManager&)>();
    // 8 texels over 80 + 7.3 pixels and 45 + 4.1, from a fractional corner
    // outside the target.
    const float sx = 87.3f / 8, sy = 49.1f / 8, left = -3.3f, top = -1.7f;
    const FlatCase cases[] = {
        {"translucent white, normal blend", kRed, 0xFFFFFF, 0.8f, none, left, top, sx, sy, 0, true},
        {"tinted", kRed, 0x996633, 0.75f, none, left, top, sx, sy, 0, true},
        {"opaque white", kRed, 0xFFFFFF, 1.0f, none, left, top, sx, sy, 0, true},
        {"additive", kRed, 0xFFFFFF, 0.6f, [](RenderStateManager& rs) { rs.SetRenderState(RS_DESTBLEND, 2); },
         left, top, sx, sy, 0, true},
        {"blending off", kRed, 0xC0C0C0, 0.5f,
         [](RenderStateManager& rs) { rs.SetRenderState(RS_ALPHABLENDENABLE, 0); }, left, top, sx, sy, 0, true},
        {"alpha test off", kRed, 0xFFFFFF, 0.3f,
         [](RenderStateManager& rs) { rs.SetRenderState(RS_ALPHATESTENABLE, 0); }, left, top, sx, sy, 0, true},
        {"alpha at the test's reference", kRed, 0xFFFFFF, 2.0f / 255, none, left, top, sx, sy, 0, true},
        {"fog", kRed, 0xFFFFFF, 0.7f,
         [](RenderStateManager& rs) {
             rs.SetRenderState(RS_FOGENABLE, 1);
             rs.SetRenderState(RS_FOGCOLOR, 0xFF3080C0u);
             rs.SetRenderState(RS_FOGSTART, RS_FloatBits(-7.0f));
             rs.SetRenderState(RS_FOGEND, RS_FloatBits(5.0f));
         },
         left, top, sx, sy, 0, true},
        {"a clear region", kClear, 0xFFFFFF, 0.9f, none, left, top, 87.3f / 4, 49.1f / 4, 0, true},
        {"edges on the target's edges", kRed, 0xFFFFFF, 0.8f, none, 0, 0, 10.0f, 45.0f / 8, 0, true},
        {"flipped", kRed, 0xFFFFFF, 0.8f, none, kFlatW + 2.5f, kFlatH + 1.5f, -sx, -sy, 0, true},
        {"a channel neither 0 nor 255", kGrey, 0xFFFFFF, 0.8f, none, left, top, sx, sy, 0, false},
        {"a texel of another colour", kSpeck, 0xFFFFFF, 0.8f, none, left, top, sx, sy, 0, false},
        {"linear sampling", kRed, 0xFFFFFF, 0.8f,
         [](RenderStateManager& rs) {
             rs.SetSamplerState(0, SS_MAGFILTER, 1);
             rs.SetSamplerState(0, SS_MINFILTER, 1);
         },
         left, top, sx, sy, 0, false},
        {"a quad inside the target", kRed, 0xFFFFFF, 0.8f, none, 1.5f, top, sx, sy, 0, false},
        {"turned", kRed, 0xFFFFFF, 0.8f, none, left, top, sx * 1.5f, sy * 1.5f, 0.01f, false},
        {"44 pixels a texel", kDot, 0xFFFFFF, 0.8f, none, left, top, 87.3f / 2, 49.1f / 2, 0, true},
        {"75 pixels a texel", kDot, 0xFFFFFF, 0.8f, none, left, top, 75.0f, 49.1f / 2, 0, false},
    };
    EntryBytes bytes;
    for (const FlatCase& c : cases) ExpectSameBytes(surface, bytes.Set(c.region, static_cast<int16_t>(pageId)), c);
}

TEST_F(FlatQuadsPixelTest, APageWrittenAfterItsRegionWasFoundFlatIsLookedAtAgain) {
    const int32_t pageId = GR_Texture_Create(kFlatPage, kFlatPage, FlatTestPage().data(),
                                             static_cast<size_t>(kFlatPage) * kFlatPage * 4, 6);
    ASSERT_GE(pageId, 0);
    const int32_t surface = Surface_Create(kFlatW, kFlatH, -1, 6);
    ASSERT_GE(surface, 0);
    EntryBytes bytes;
    TPageEntry* red = bytes.Set(kRed, static_cast<int16_t>(pageId));
    const FlatCase flat = {"flat", kRed, 0xFFFFFF, 0.8f, {}, -3.3f, -1.7f, 87.3f / 8, 49.1f / 8, 0, true};
    ExpectSameBytes(surface, red, flat);
    // One texel of the region turned blue: the region is no longer flat.
    const uint32_t blue = 0xFFFF0000u;
    GR_Texture_WritePixels(&blue, GR_Texture_GetGpu(pageId), kRed.x + 3, kRed.y + 2, 1, 1);
    FlatCase changed = flat;
    changed.name = "one texel written";
    changed.coloured = false;
    ExpectSameBytes(surface, red, changed);
}

TEST(FlatQuadRegionColour, ARegionIsFlatOnlyInOneColourOfChannelsZeroOr255) {
    struct Case {
        const char* name;
        std::vector<uint32_t> texels;  // 0xAABBGGRR
        int32_t width, height;
        bool flat;
        uint32_t colour;
    };
    const Case cases[] = {
        {"red", {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}, 2, 2, true, 0xFF0000FFu},
        {"clear", {0u, 0u}, 2, 1, true, 0u},
        {"one texel", {0xFFFFFFFFu}, 1, 1, true, 0xFFFFFFFFu},
        {"half alpha", {0x80FFFFFFu}, 1, 1, false, 0},
        {"grey", {0xFF808080u, 0xFF808080u}, 1, 2, false, 0},
        {"two colours", {0xFF0000FFu, 0xFF00FF00u}, 2, 1, false, 0},
        {"the last texel differs", {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFE0000FFu}, 2, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t colour = 0x12345678u;
        EXPECT_EQ(GR_FlatQuad_RegionColour(reinterpret_cast<const uint8_t*>(c.texels.data()), c.width, c.height,
                                           &colour),
                  c.flat);
        if (c.flat) {
            EXPECT_EQ(colour, c.colour);
        }
    }
    uint32_t colour = 0;
    EXPECT_FALSE(GR_FlatQuad_RegionColour(nullptr, 1, 1, &colour));
    const uint32_t one = 0xFFFFFFFFu;
    EXPECT_FALSE(GR_FlatQuad_RegionColour(reinterpret_cast<const uint8_t*>(&one), 0, 1, &colour));
}

}  // namespace
