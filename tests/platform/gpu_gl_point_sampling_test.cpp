// Point-sampled draws on the software device fetch exactly the texel under each
// pixel centre, stretched, shrunk, clamped at the edges and repeated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/platform/gpu_gl_fixture.h"

namespace {

// Draws one quad per table row with a point sampler and compares every pixel read back with a
// texel worked out on the CPU. Each row fixes the texture and target sizes, the coordinates at the
// target's corners and the address mode. The test body interpolates those corners to each pixel
// centre, and PointTexelIndex turns the result into a column or row of the same texel array that
// was uploaded.
struct PointCase {
    const char* name;
    uint32_t texW, texH;      // the texture
    uint32_t targetW, targetH;
    float u0, v0, u1, v1;     // texture coordinates at the target's corners
    bool repeat;              // wrap instead of clamping
};

// Each texels-per-pixel ratio is an odd number over an even one, so no pixel
// centre falls near a texel edge and the texel it shows is never in doubt.
const PointCase kPointCases[] = {
    {"shrunk", 63, 21, 24, 8, 0.0f, 0.0f, 1.0f, 1.0f, false},
    {"stretched", 15, 9, 40, 24, 0.0f, 0.0f, 1.0f, 1.0f, false},
    {"stretched_far", 5, 3, 12, 8, 0.0f, 0.0f, 1.0f, 1.0f, false},
    {"clamped_past_edges", 15, 9, 40, 24, -0.5f, -0.5f, 1.5f, 1.5f, false},
    {"repeated", 16, 16, 48, 16, 0.25f, 0.0f, 2.75f, 1.5f, true},
};

// Rounds down rather than towards zero, so -0.5 becomes texel -1, which repeats to the last texel
// and not to the first. The second modulo is needed because % keeps the sign in C++: for size 16,
// -1 gives -1, then 15. Clamped, size 15 and coordinate 1.475 give 22, held to 14.
int PointTexelIndex(float coordinate, uint32_t size, bool repeat) {
    const int i = static_cast<int>(std::floor(coordinate * static_cast<float>(size)));
    const int n = static_cast<int>(size);
    if (repeat) return ((i % n) + n) % n;
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

class GlPointSamplingTest : public GlDeviceTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(GlPointSamplingTest, EachPixelShowsTheTexelUnderItsCentre) {
    const PointCase& c = GetParam();
    std::mt19937 random(7);
    std::vector<uint32_t> texels(static_cast<size_t>(c.texW) * c.texH);
    // The fixed seed makes each run use the same texels, and random values make a fetch from a
    // neighbouring texel show as a mismatch.
    for (uint32_t& t : texels) t = static_cast<uint32_t>(random());
    GpuTexture2DDesc td;
    td.width = c.texW;
    td.height = c.texH;
    td.format = GpuFormat::R8G8B8A8_Unorm;
    td.bindFlags = GPU_BIND_SHADER_RESOURCE;
    GpuSubresourceData init;
    init.data = texels.data();
    init.rowPitch = c.texW * 4;
    GpuRef<IGpuTexture2D> texture;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(td, &init, &texture));

    GlTarget target = MakeTarget(c.targetW, c.targetH);
    BindTarget(target, c.targetW, c.targetH);
    Clear(target, 0, 0, 0, 0);
    UseTextureProgram();
    GpuSamplerDesc sampler = Point();
    const GpuTextureAddress address = c.repeat ? GpuTextureAddress::Wrap : GpuTextureAddress::Clamp;
    sampler.addressU = sampler.addressV = sampler.addressW = address;
    DrawTexturedQuad(texture.Get(), 0, sampler, {c.u0, c.v0, c.u1, c.v1});

    const std::vector<uint8_t> image = ReadBack(target.texture.Get());
    // Stops here on a short image, since the loops below index it by the target's size.
    ASSERT_EQ(image.size(), static_cast<size_t>(c.targetW) * c.targetH * 4);
    int wrong = 0;
    for (uint32_t y = 0; y < c.targetH; ++y) {
        for (uint32_t x = 0; x < c.targetW; ++x) {
            // The half puts the sample at the pixel's centre: in the clamped case, x = 0 of 40
            // gives -0.5 + 2 * 0.5 / 40 = -0.475.
            const float u = c.u0 + (c.u1 - c.u0) * (static_cast<float>(x) + 0.5f) / static_cast<float>(c.targetW);
            const float v = c.v0 + (c.v1 - c.v0) * (static_cast<float>(y) + 0.5f) / static_cast<float>(c.targetH);
            const uint32_t want = texels[static_cast<size_t>(PointTexelIndex(v, c.texH, c.repeat)) * c.texW +
                                         static_cast<size_t>(PointTexelIndex(u, c.texW, c.repeat))];
            const uint32_t got = Pixel(image, c.targetW, x, y);
            // The count goes up for each mismatch, but only the first five are printed; the check
            // after the loops gives the total.
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got << " instead of " << want;
        }
    }
    EXPECT_EQ(0, wrong);
}

// The case name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GlPointSamplingTest, ::testing::ValuesIn(kPointCases),
                         [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

}  // namespace
