// The debugger's graphics views on the recording device: surface and
// texture pixels as drawn, the render state and the texture and surface
// lists of the game state; without a device every image is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/graphics/vertex_state.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "tests/debug/debugger_fixture.h"
#include "tests/support/graphics_fixture.h"

namespace {

constexpr uint32_t kSurfaces = 18;
// The flags sent with this command choose what the reply carries.
constexpr uint32_t kGameState = 11;

class DebuggerGraphicsTest : public DebuggerTest {
protected:
    // The debugger comes up before the graphics device, and TearDown undoes them in the opposite
    // order.
    void SetUp() override {
        DebuggerTest::SetUp();
        ResetGraphicsState();
        GR_Display().maxWidth = 4096;
        GR_Display().maxHeight = 4096;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 64, 64, 0));
    }
    void TearDown() override {
        ResetGraphicsState();
        DebuggerTest::TearDown();
    }
    // A surface of width x height whose pixel (x, y) is (x, y, seed, 255 - x).
    int32_t DrawnSurface(int32_t width, int32_t height, uint8_t seed, std::vector<uint8_t>* pixels) {
        const int32_t id = Surface_Create(width, height, -1, 6);
        EXPECT_GE(id, 0);
        pixels->assign(static_cast<size_t>(width * height * 4), 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Four bytes per pixel, rows packed without padding. In the 5 x 3 surface with
                // seed 77, pixel (4, 2) starts at byte (2 * 5 + 4) * 4 = 56 and holds 4, 2, 77,
                // 251.
                uint8_t* p = pixels->data() + (y * width + x) * 4;
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = seed;
                p[3] = static_cast<uint8_t>(255 - x);
            }
        }
        // The bytes go straight into the texture behind the surface, so no draw call is needed.
        GR_Texture_WritePixels(pixels->data(), GR_Texture_GetGpu(Surface_GetTexture(id)), 0, 0, width, height);
        return id;
    }

    // As a member it is in place before SetUp opens the device and lasts until after TearDown.
    GpuRecordingScope m_gpu;
};

// The request body is a count followed by an (id, kind) pair for each image; kind 0 takes a
// surface id and kind 1 a texture id.
CDebugWriter ImageRequests(std::initializer_list<std::pair<uint32_t, uint32_t>> requests) {
    CDebugWriter w;
    w.I32(static_cast<int32_t>(requests.size()));
    for (const auto& [id, kind] : requests) {
        w.U32(id);
        w.U32(kind);
    }
    return w;
}

TEST_F(DebuggerGraphicsTest, SurfaceAndTexturePixelsAreTheOnesDrawn) {
    std::vector<uint8_t> drawn;
    const int32_t surface = DrawnSurface(5, 3, 77, &drawn);
    const int32_t texture = Surface_GetTexture(surface);
    // The first two entries name the same pixels, once by surface and once by texture; the other
    // three ids match nothing.
    m_client.Request(kSurfaces, ImageRequests({{static_cast<uint32_t>(surface), 0},
                                               {static_cast<uint32_t>(texture), 1},
                                               {static_cast<uint32_t>(surface + 50), 0},
                                               {9999, 1},
                                               {0xFFFFFFFFu, 0}}));
    PollAll();
    ReplyReader r(m_client.Reply(kSurfaces));
    ASSERT_EQ(r.U(), 5u);
    // Both replies give the same texture id, but the image asked for by texture has -1 in its
    // surface field.
    for (int32_t surfaceField : {surface, -1}) {
        SCOPED_TRACE(surfaceField);
        EXPECT_EQ(r.I(), texture);
        EXPECT_EQ(r.I(), surfaceField);
        const uint32_t width = r.U(), height = r.U();
        ASSERT_EQ(r.U(), width * height * 4);
        // The texture may be larger than the surface, so the size is only bounded from below and
        // rows are compared one by one. With a width of 8, row 2 would start at byte 64 of the
        // reply but at byte 40 of the drawn pixels.
        ASSERT_GE(width, 5u);
        ASSERT_GE(height, 3u);
        std::vector<uint8_t> pixels(width * height * 4);
        ASSERT_TRUE(r.Bytes(pixels.data(), pixels.size()));
        for (uint32_t y = 0; y < 3; ++y) {
            EXPECT_EQ(std::memcmp(pixels.data() + y * width * 4, drawn.data() + y * 5 * 4, 5 * 4), 0) << "row " << y;
        }
    }
    // A refused image is a lone -1 with no size or pixels after it, which the empty remainder
    // confirms.
    for (int missing = 0; missing < 3; ++missing) EXPECT_EQ(r.I(), -1);
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(DebuggerGraphicsTest, GameStateCarriesRenderStateTexturesAndSurfaces) {
    std::vector<uint8_t> drawn;
    const int32_t first = DrawnSurface(2, 2, 1, &drawn);
    const int32_t second = DrawnSurface(3, 1, 2, &drawn);
    GR_Draw_SetColour(0x123456);
    GR_Draw_SetAlpha(0.5f);
    GR_RenderStates().SetRenderState(RS_ALPHAREF, 99);
    // Command 3 is the pause request, sent first so that the state is taken from a paused game.
    m_client.Request(3);
    CDebugWriter flags;
    flags.I32(2 | 4);
    m_client.Request(kGameState, flags);
    PollAll();
    ReplyReader r(m_client.Reply(kGameState));
    EXPECT_EQ(r.U(), 1u);
    // Fields without a fixed value are still read, because the reader moves through the reply in
    // order.
    r.U();
    r.U64v();
    EXPECT_EQ(r.U64v(), 0xFFFFFFFFFFFFFFFFull);  // no code runs
    EXPECT_EQ(r.U(), 0u);                        // globals
    r.S();
    ASSERT_TRUE(r.Skip(6 * 4));
    EXPECT_EQ(r.U(), 0u);  // instances
    // The 38 words are 35 render states, then the colour, the alpha and one more word that is 0
    // here.
    ASSERT_EQ(r.U(), 38u);
    std::vector<uint32_t> states(35);
    ASSERT_TRUE(r.Bytes(states.data(), 35 * 4));
    // The states are sent from number 1 on, so state n sits at index n - 1.
    EXPECT_EQ(states[RS_ALPHAREF - 1], 99u);
    EXPECT_EQ(r.U(), GR_Draw_GetColour());
    EXPECT_EQ(GR_Draw_GetColour() & 0xFFFFFF, 0x123456u);
    // 0.5 * 255 is 127.5, cut down to 127.
    EXPECT_EQ(r.U(), 127u);  // alpha byte
    EXPECT_EQ(r.U(), 0u);
    // Both counts come before either list. Other textures may exist, so the ids are searched for,
    // while the surfaces must be exactly these two in order of creation.
    const uint32_t textures = r.U(), surfaces = r.U();
    std::vector<int32_t> ids(textures);
    for (int32_t& id : ids) id = r.I();
    for (int32_t s : {first, second}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), Surface_GetTexture(s)), ids.end()) << s;
    }
    ASSERT_EQ(surfaces, 2u);
    for (int32_t s : {first, second}) {
        EXPECT_EQ(r.I(), s);
        EXPECT_EQ(r.I(), Surface_GetTexture(s));
    }
    EXPECT_EQ(r.S(), "");
    EXPECT_EQ(r.Remaining(), 0u);
}

// Uses the plain debugger fixture, which opens no device. The reply still starts with the number
// of images asked for, then holds one -1 for each.
TEST_F(DebuggerTest, WithoutAGraphicsDeviceEveryImageIsRefused) {
    m_client.Request(kSurfaces, ImageRequests({{0, 0}, {0, 1}}));
    PollAll();
    ReplyReader r(m_client.Reply(kSurfaces));
    EXPECT_EQ(r.U(), 2u);
    EXPECT_EQ(r.I(), -1);
    EXPECT_EQ(r.I(), -1);
    EXPECT_EQ(r.Remaining(), 0u);
}

}  // namespace
