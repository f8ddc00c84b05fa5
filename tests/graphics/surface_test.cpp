// Surfaces, the two target stacks, texture binding refusals and the texture
// table on the recording device.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/texture_internal.h"
#include "tests/support/texture_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

// Runs surfaces, the surface stack, the device's target stack and the texture table against a
// recording device. SetUp sets the display limits, starts the device and a frame, and clears the
// captured console text last, so a test sees only its own messages. Refusals are checked in two
// ways: ReportOf gives the error a call reports, while m_debug holds what was logged to the debug
// console. The surface functions work on ids, and TextureOf leads from such an id to the device
// texture that the GR_Gpu_ calls take.
class SurfaceTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        ResetTextureAreas();
        GR_Display().maxWidth = 640;
        GR_Display().maxHeight = 480;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
        GR_Gpu_StartFrame();
        m_debug.Clear();
    }
    void TearDown() override {
        ResetTextureAreas();
        ValueTest::TearDown();
    }
    GpuTexture* TextureOf(int32_t surface) { return GR_Texture_GetGpu(Surface_GetTexture(surface)); }

    // Members are built before SetUp runs and destroyed after TearDown, so the recording is
    // already in place when GR_Gpu_Init is called.
    GpuRecordingScope m_gpu;
    ConsoleCapture m_debug{DebugConsole};
};

// Two stacks are at work. The surface stack takes an entry for every push, up to
// SURFACE_STACK_SIZE, while the device's target stack grows only when the target really changes,
// so it stays at 1 here.
TEST_F(SurfaceTest, SameSurfacePushesStackUpToSeventeen) {
    const int32_t s = Surface_Create(32, 32, -1, 6);
    ASSERT_GE(s, 0);
    for (int i = 0; i < SURFACE_STACK_SIZE; ++i) ASSERT_TRUE(Surface_PushTarget(0, s)) << i;
    EXPECT_EQ(GR_Gpu_TargetStackTop(), 1);  // only the first push changed the target
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Surface_PushTarget(0, s)); }),
              "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    // Repeated pushes need as many pops, and only after the last one is there no target, which
    // reads as -1. One pop more returns false and reports an error.
    for (int i = 0; i < SURFACE_STACK_SIZE; ++i) ASSERT_TRUE(Surface_PopTarget()) << i;
    EXPECT_EQ(GR_Gpu_TargetStackTop(), 0);
    EXPECT_EQ(Surface_GetTarget(), -1);
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Surface_PopTarget()); }),
              "Unbalanced surface stack. you are trying to pop a surface that has not been set.");
}

// Eight different surfaces each change the target, so here the device's stack is full at 8 while
// the surface stack still has room. The two limits report nearly the same text: this one begins
// with a small "surface", the other with a capital.
TEST_F(SurfaceTest, FullRenderTargetStackRefusesAndLeavesTheStacksBalanced) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 9; ++i) ids.push_back(Surface_Create(8, 8, -1, 6));
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Surface_PushTarget(0, ids[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(GR_Gpu_TargetStackTop(), 8);
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Surface_PushTarget(0, ids[8])); }),
              "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    // The refused push must not leave an entry behind on either stack. The depth is still 8 and
    // the target is still the eighth surface, so eight pops bring both back to empty.
    EXPECT_EQ(Surface_StackDepth(), 8);
    EXPECT_EQ(Surface_GetTarget(), ids[7]);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Surface_PopTarget()) << i;
    EXPECT_EQ(GR_Gpu_TargetStackTop(), 0);
}

TEST_F(SurfaceTest, ATargetSurfaceCannotBeBoundOrFreedUntilPopped) {
    const int32_t s = Surface_Create(16, 16, -1, 6);
    ASSERT_TRUE(Surface_PushTarget(0, s));
    GpuTexture* texture = TextureOf(s);
    ASSERT_NE(texture, nullptr);
    GR_Gpu_SetTexture(0, texture);
    // Slot 0 also makes it the depth owner, which is tested first.
    EXPECT_EQ(m_debug.Text(), "Trying to set texture that is also bound as depth buffer - bailing...\n");
    EXPECT_EQ(GR_Gpu_StageTexture(0), nullptr);
    // With true as its last argument the bind goes through for the same texture that
    // GR_Gpu_SetTexture has just refused. The stage is emptied again afterwards, so the checks
    // below depend on the pushed target alone.
    GR_Gpu_BindTexture(0, texture, true);
    EXPECT_EQ(GR_Gpu_StageTexture(0), texture);
    GR_Gpu_BindTexture(0, nullptr, true);

    EXPECT_EQ(ReportOf([&] { GR_Texture_Free(Surface_GetTexture(s)); }),
              "Cannot free this surface - call surface_reset_target before calling surface_free\n");
    // The refused free leaves the texture in place, so the surface is still usable as a target.
    EXPECT_EQ(TextureOf(s), texture);
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Surface_Resize(s, 4, 4)); }),
              "Surface in use via surface_set_target(). It can not be resized until it has been removed from the surface "
              "stack.");
    ASSERT_TRUE(Surface_PopTarget());
    Surface_Free(s, false);
    EXPECT_FALSE(Surface_Exists(s));
}

TEST_F(SurfaceTest, ResizeMakesRgba8AndIdsSkipLiveSurfaces) {
    const int32_t a = Surface_Create(8, 8, -1, 14);
    ASSERT_GE(a, 0);
    EXPECT_EQ(Surface_GetFormat(a), 14u);
    // Resizing keeps the id but not the format: a surface made with format 14 reports 6
    // afterwards.
    ASSERT_TRUE(Surface_Resize(a, 20, 10));
    EXPECT_EQ(Surface_GetFormat(a), 6u);
    EXPECT_EQ(Surface_GetWidth(a), 20);
    const int32_t b = Surface_Create(4, 4, -1, 6);
    EXPECT_NE(b, a);
    // A zero width is refused with -1 instead of an id.
    EXPECT_EQ(Surface_Create(0, 4, -1, 6), -1);
    EXPECT_FALSE(Surface_Exists(b + 1));
    EXPECT_STREQ(Surface_FormatName(11), "surface_rgba4unorm");
    EXPECT_STREQ(Surface_FormatName(7), "surface_unknown");
    EXPECT_FALSE(Surface_IsValidFormat(7));
}

TEST_F(SurfaceTest, TextureIdsReuseTheLowestFreeSlot) {
    const uint32_t white = 0xFFFFFFFFu;
    std::vector<int32_t> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(GR_Texture_Create(1, 1, &white, 4, 6));
    // Leaves a hole among ten ids. The next texture must fill it and get the same id back, not one
    // past the end.
    GR_Texture_Free(ids[3]);
    EXPECT_EQ(GR_Texture_Find(ids[3]), nullptr);
    EXPECT_EQ(GR_Texture_Create(1, 1, &white, 4, 6), ids[3]);
    // The table size is the first id past the end, so it must be refused, as must a negative id.
    EXPECT_FALSE(GR_Texture_Prepare(GR_Texture_TableSize(), false, false, false, true));
    EXPECT_EQ(GR_Texture_Get(-5, false, false, false, true), nullptr);
}

// One integer can carry either a texture id or the address of a TPageEntry. An address counts only
// if that entry was registered: entries[1] is a real object, but it was never registered and so
// resolves to None.
TEST_F(SurfaceTest, TextureValuesNameOnlyKnownEntries) {
    const uint32_t white = 0xFFFFFFFFu;
    const int32_t id = GR_Texture_Create(1, 1, &white, 4, 6);
    TPageEntry entries[2] = {};
    entries[0].texture = static_cast<int16_t>(id);
    TPageEntry_Register(&entries[0]);
    struct Case {
        const char* name;
        int64_t value;
        TextureValueKind kind;
    } cases[] = {
        {"texture id", id, TextureValueKind::TextureId},
        {"none", -1, TextureValueKind::None},
        {"a number past the table", GR_Texture_TableSize() + 1000, TextureValueKind::None},
        {"a negative number", -77, TextureValueKind::None},
        {"a known entry", static_cast<int64_t>(reinterpret_cast<uintptr_t>(&entries[0])), TextureValueKind::PageEntry},
        {"an unknown entry", static_cast<int64_t>(reinterpret_cast<uintptr_t>(&entries[1])), TextureValueKind::None},
    };
    for (const Case& c : cases) {
        // Starts at a value that is not the texture's id, so a result that was never written fails
        // the check below.
        int32_t resolved = -2;
        const TPageEntry* entry = nullptr;
        EXPECT_EQ(Texture_ResolveValue(c.value, &resolved, &entry), c.kind) << c.name;
        if (c.kind == TextureValueKind::PageEntry) {
            EXPECT_EQ(resolved, id) << c.name;
        }
        if (c.kind == TextureValueKind::None) {
            EXPECT_EQ(entry, nullptr) << c.name;
        }
    }
    // The entries live on this function's stack, so the address has to be unregistered before they
    // go.
    TPageEntry_Unregister(&entries[0]);
}

// The source is 2 x 1 and the texture 3 x 2. The third column repeats the source's last pixel (5,
// 6, 7, 8), and the second row repeats the first.
TEST_F(SurfaceTest, CopySurfaceRepeatsTheEdgesOfASmallerSource) {
    GpuTexture* t = GR_Gpu_NewTexture(3, 2, 0, 0, 6);
    const uint8_t src[2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(Graphics::CopySurface(t, 2, 1, src, sizeof(src), 6));
    const uint8_t want[3 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(t->cpuPixels.data(), want, sizeof(want)), 0);
    // Two pixels of four bytes need 8 bytes, so a size of 7 is one short. The later call has
    // enough data but names format 10 for a texture of format 6.
    EXPECT_FALSE(Graphics::CopySurface(t, 2, 1, src, 7, 6));
    EXPECT_NE(m_debug.Text().find("source buffer does not have enough data"), std::string::npos);
    EXPECT_FALSE(Graphics::CopySurface(t, 2, 1, src, sizeof(src), 10));
    EXPECT_NE(m_debug.Text().find("does not match format of destination texture"), std::string::npos);
    GR_Gpu_FreeTexture(t);
}

// The longer side sets the length of the chain: 256 x 1 halves from 256 down to 1 in 9 levels, and
// 5 x 3 goes 5, 2, 1 in 3. A cap of 0 sets no limit, and a cap of 2 leaves the base and two more
// levels, 3 instead of 7.
TEST_F(SurfaceTest, MipChainsFollowSizeAndCap) {
    struct Case {
        int32_t width, height;
        uint32_t cap;
        uint32_t levels;
    } cases[] = {{256, 1, 0, 9}, {64, 64, 2, 3}, {64, 64, 0, 7}, {5, 3, 0, 3}};
    for (const Case& c : cases) {
        GpuTexture* t = GR_Gpu_NewTexture(c.width, c.height, c.cap, 0, 6);
        GR_Gpu_EnsureTexture(t, false, 1);
        ASSERT_NE(t->objects, nullptr);
        EXPECT_EQ(t->objects->description.mipLevels, c.levels) << c.width << "x" << c.height << " cap " << c.cap;
        GR_Gpu_EnsureTexture(t, false, 0);  // mips off: rebuilt with one level
        EXPECT_EQ(t->objects->description.mipLevels, 1u);
        GR_Gpu_FreeTexture(t);
    }
}

TEST_F(SurfaceTest, OverSizeTexturesAreRefusedAndLoggedOnce) {
    GpuTexture* t = GR_Gpu_NewTexture(16385, 2, 0, TEXCREATE_RENDER_TARGET, 6);
    GR_Gpu_EnsureTexture(t, false, -1);
    // The second attempt is there to show that the failure is not logged again.
    GR_Gpu_EnsureTexture(t, false, -1);
    EXPECT_EQ(t->objects, nullptr);
    const std::string text = m_debug.Text();
    const std::string line =
        "Attempting to create a texture of size 16385 x 2 in SetupGpuTexture, this is bigger than the maximum allowable "
        "dimension (16384)\n";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    // Searching from one character past the first match finds a second copy of the line, if there
    // is one.
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos);
    // It binds as the white texture.
    GR_Gpu_SetTexture(1, t);
    EXPECT_EQ(GR_Gpu_StageTexture(1), nullptr);
    GR_Gpu_SetTexture(1, nullptr);
    GR_Gpu_FreeTexture(t);
}

}  // namespace
