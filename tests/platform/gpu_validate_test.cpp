// The argument checks both GPU back ends share, at the rules where the two
// back ends once disagreed.
#include <gtest/gtest.h>

#include "platform/gpu/gpu_validate.h"

namespace {

// Fills in small texture and buffer descriptions and checks the yes-or-no answers that the
// GpuValidate functions give for them, so no GPU resource is created here. Texture supplies a
// shader-readable base and Staging turns it into a CPU-mappable one; fields they don't set keep
// the defaults of the description. The map and block-copy rules run from tables whose row names
// appear in a failure message. Most other checks start from a request that passes and change one
// thing, so a refusal points at the rule under test.
GpuTexture2DDesc Texture(uint32_t w, uint32_t h, GpuFormat format = GpuFormat::R8G8B8A8_Unorm) {
    GpuTexture2DDesc d;
    d.width = w;
    d.height = h;
    d.format = format;
    d.bindFlags = GPU_BIND_SHADER_RESOURCE;
    return d;
}

// Clears the shader-resource flag that Texture sets, so the description asks for CPU access alone
// and cpuAccess is the only thing that varies between map cases.
GpuTexture2DDesc Staging(uint32_t cpuAccess) {
    GpuTexture2DDesc d = Texture(4, 4);
    d.usage = GpuUsage::Staging;
    d.bindFlags = 0;
    d.cpuAccessFlags = cpuAccess;
    return d;
}

TEST(GpuValidateTest, StagingTexturesMapOnlyForTheAccessTheyWereMadeWith) {
    struct Case {
        const char* name;
        uint32_t access;
        GpuMap type;
        bool valid;
    };
    // Each requested direction must have been granted at creation: ReadWrite needs both flags, so
    // READ alone refuses it. WriteDiscard is refused even with both flags, which shows the map
    // type matters as well as the access.
    const Case cases[] = {
        {"read from readable", GPU_CPU_ACCESS_READ, GpuMap::Read, true},
        {"write to readable only", GPU_CPU_ACCESS_READ, GpuMap::Write, false},
        {"read-write to readable only", GPU_CPU_ACCESS_READ, GpuMap::ReadWrite, false},
        {"write to writable", GPU_CPU_ACCESS_WRITE, GpuMap::Write, true},
        {"read from writable only", GPU_CPU_ACCESS_WRITE, GpuMap::Read, false},
        {"read-write to both", GPU_CPU_ACCESS_READ | GPU_CPU_ACCESS_WRITE, GpuMap::ReadWrite, true},
        {"discard on staging", GPU_CPU_ACCESS_READ | GPU_CPU_ACCESS_WRITE, GpuMap::WriteDiscard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.valid, GpuValidate_MapTexture(Staging(c.access), 0, c.type));
        // A staging buffer has to give the same answer as the staging texture for every row, so
        // one table covers both resource kinds.
        GpuBufferDesc buffer;
        buffer.byteWidth = 16;
        buffer.usage = GpuUsage::Staging;
        buffer.cpuAccessFlags = c.access;
        EXPECT_EQ(c.valid, GpuValidate_MapBuffer(buffer, 0, c.type));
    }
    // A 4 x 4 texture can have levels 0 to 2 at most (4, 2 and 1 pixels), so level 3 is out of
    // range although the read access is right.
    EXPECT_FALSE(GpuValidate_MapTexture(Staging(GPU_CPU_ACCESS_READ), 3, GpuMap::Read));  // no such level
}

TEST(GpuValidateTest, BlockCopiesMustLandInWholeBlocksOfTheDestination) {
    // 6 x 6 pixels: two blocks a side, the second only partly inside.
    const GpuTexture2DDesc dst = Texture(6, 6, GpuFormat::BC1_Unorm);
    const GpuTexture2DDesc src = Texture(8, 8, GpuFormat::BC1_Unorm);
    struct Case {
        const char* name;
        uint32_t dstX, dstY;
        GpuBox box;
        bool valid;
    };
    // BC1 stores 4 x 4 pixel blocks, so the 6 x 6 destination is held as 8 x 8 pixels of blocks. A
    // box 1 pixel wide at x = 4 takes one block and ends at 8, which fits. A box 5 wide there
    // takes two blocks and would end at 12, which does not. An offset of 2 starts inside a block
    // and is refused whatever the size.
    const Case cases[] = {
        {"both blocks from the corner", 0, 0, {0, 0, 0, 8, 8, 1}, true},
        {"one block into the partial one", 4, 4, {0, 0, 0, 4, 4, 1}, true},
        {"partial width into the last block", 4, 0, {0, 0, 0, 1, 4, 1}, true},
        {"two blocks from the last block", 4, 0, {0, 0, 0, 5, 4, 1}, false},
        {"two blocks down from the last row", 0, 4, {0, 0, 0, 4, 5, 1}, false},
        {"not on a block", 2, 0, {0, 0, 0, 4, 4, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpuRegion region;
        EXPECT_EQ(c.valid, GpuValidate_CopyTextureRegion(dst, 0, c.dstX, c.dstY, 0, src, 0, &c.box, &region));
    }
    GpuRegion region;
    const GpuTexture2DDesc plain = Texture(6, 6);
    const GpuBox twoWide{0, 0, 0, 2, 1, 1};
    // Without blocks the limit is the exact pixel size: a box 2 wide at x = 4 ends at 6 and fits,
    // while at x = 5 it ends at 7 and is refused.
    EXPECT_TRUE(GpuValidate_CopyTextureRegion(plain, 0, 4, 5, 0, Texture(8, 8), 0, &twoWide, &region));
    EXPECT_FALSE(GpuValidate_CopyTextureRegion(plain, 0, 5, 5, 0, Texture(8, 8), 0, &twoWide, &region));
    EXPECT_FALSE(GpuValidate_CopyTextureRegion(plain, 0, 0, 0, 0, Texture(8, 8, GpuFormat::R8_Unorm), 0, nullptr,
                                               &region));  // formats differ
}

TEST(GpuValidateTest, WholeCopiesNeedOneShapeAndAWritableDestination) {
    GpuTexture2DDesc immutable = Texture(4, 4);
    immutable.usage = GpuUsage::Immutable;
    GpuTexture2DDesc multisampled = Texture(4, 4);
    multisampled.sampleCount = 4;
    EXPECT_TRUE(GpuValidate_CopyTexture(Texture(4, 4), Texture(4, 4)));
    EXPECT_FALSE(GpuValidate_CopyTexture(immutable, Texture(4, 4)));
    EXPECT_FALSE(GpuValidate_CopyTexture(Texture(4, 4), multisampled));
    EXPECT_FALSE(GpuValidate_CopyTexture(Texture(4, 4), Texture(4, 2)));

    GpuBufferDesc a, b;
    a.byteWidth = b.byteWidth = 64;
    EXPECT_TRUE(GpuValidate_CopyBuffer(a, b));
    // Only the usage changes after the copy that passed, so the refusal comes from the immutable
    // destination. The region copy below sees the same buffer and must refuse it too.
    a.usage = GpuUsage::Immutable;
    EXPECT_FALSE(GpuValidate_CopyBuffer(a, b));
    uint32_t left = 0, right = 0;
    EXPECT_FALSE(GpuValidate_CopyBufferRegion(a, 0, 0, b, 0, nullptr, &left, &right));
}

TEST(GpuValidateTest, BuffersAboveTheSizeLimitAreRefused) {
    GpuBufferDesc d;
    d.bindFlags = GPU_BIND_VERTEX_BUFFER;
    // The limit itself is still allowed; one byte more is the first refused size.
    d.byteWidth = GPU_MAX_BUFFER_BYTES;
    EXPECT_TRUE(GpuValidate_Buffer(d, nullptr));
    d.byteWidth = GPU_MAX_BUFFER_BYTES + 1;
    EXPECT_FALSE(GpuValidate_Buffer(d, nullptr));
}

}  // namespace
