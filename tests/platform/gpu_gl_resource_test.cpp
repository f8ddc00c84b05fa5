// OpenGL back end on a software device: textures keep their top row first,
// block-compressed and mipmapped textures sample right, constant buffers and
// texture slots reach the programs, regions update and copy exactly, and
// programs or layouts that do not fit are refused.
#include <functional>

#include "tests/platform/gpu_gl_fixture.h"

namespace {
// Each test here builds small resources through the fixture's device, draws, copies or maps them,
// and compares the bytes read back with packed colours like these. They are RGBA8 pixels read as
// little-endian words, so red sits in the lowest byte: 0xFF0000FF is the bytes FF 00 00 FF. The
// same word in a BGRA texture means blue, which the swap chain test relies on. Shaders below carry
// their slot at the end of a block or sampler name, and the tests bind to that slot.
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The second vector is never read, but it makes the std140 block 32 bytes long, so a 16-byte
// buffer holds all of tint and is still too short for the block.
const char* kTintPS = R"(#version 330 core
in vec4 v_colour;
layout(std140) uniform Tint_b1 { vec4 tint; vec4 unused; };
out vec4 fragColour;
void main() { fragColour = tint; }
)";

// The vector stands on the left of the product and the block is row_major, so a translation
// belongs in the matrix's fourth row. The y flip comes after the transform and is not part of the
// matrix.
const char* kMatrixVS = R"(#version 330 core
in vec3 in_Position;
in vec4 in_Color;
layout(std140, row_major) uniform Matrices_b0 { mat4 transform; };
out vec4 v_colour;
void main() {
    v_colour = in_Color;
    gl_Position = vec4(in_Position, 1.0) * transform;
    gl_Position.y = -gl_Position.y;
}
)";

// The first texture is sampled but weighted by zero, so both samplers are used while only the one
// for slot 3 decides the colour.
const char* kTwoTexturePS = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D first_s0;
uniform sampler2D second_s3;
out vec4 fragColour;
void main() { fragColour = texture(first_s0, v_uv) * 0.0 + texture(second_s3, v_uv); }
)";
}  // namespace

class GlResourceTest : public GlDeviceTest {
protected:
    // Takes one pointer per mip level, largest first, or an empty list for a texture without
    // initial data. The rows of each level must be tightly packed. A failed creation is recorded
    // with EXPECT, because ASSERT cannot be used in a function that returns a value, and the test
    // then goes on with whatever reference it got.
    GpuRef<IGpuTexture2D> MakeTexture(uint32_t w, uint32_t h, GpuFormat format, const std::vector<const void*>& levels,
                                      uint32_t mipLevels = 1) {
        GpuTexture2DDesc d;
        d.width = w;
        d.height = h;
        d.format = format;
        d.mipLevels = mipLevels;
        d.bindFlags = GPU_BIND_SHADER_RESOURCE;
        std::vector<GpuSubresourceData> init(levels.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            // Widths halve per level but stop at 1: a 4-pixel RGBA8 texture has widths 4, 2, 1 and
            // row pitches 16, 8, 4.
            uint32_t lw = w >> i ? w >> i : 1;
            init[i].data = levels[i];
            init[i].rowPitch = GpuFormat_RowPitch(format, lw);
        }
        GpuRef<IGpuTexture2D> texture;
        EXPECT_EQ(GPU_OK, device->CreateTexture2D(d, levels.empty() ? nullptr : init.data(), &texture));
        return texture;
    }

    // The data must hold at least the given number of bytes; it may hold more, as when a test
    // passes eight floats but asks for a 16-byte buffer.
    GpuRef<IGpuBuffer> MakeConstantBuffer(const void* data, uint32_t bytes) {
        GpuBufferDesc d;
        d.byteWidth = bytes;
        d.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        GpuSubresourceData init;
        init.data = data;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, &init, &buffer));
        return buffer;
    }

};

// All four texels differ, so a flip or a swap of axes anywhere on the way moves a colour: upside
// down, blue would land at (0, 0); mirrored, green would.
TEST_F(GlResourceTest, TexturesKeepTheirTopRowFirstThroughUploadDrawAndReadBack) {
    const uint32_t pixels[4] = {kRed, kGreen, kBlue, kWhite};  // top row red, green
    GpuRef<IGpuTexture2D> texture = MakeTexture(2, 2, GpuFormat::R8G8B8A8_Unorm, {pixels});
    UseTextureProgram();
    GlTarget t = MakeTarget(2, 2);
    BindTarget(t, 2, 2);
    DrawTexturedQuad(texture.Get(), 0, Point());
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    EXPECT_EQ(kRed, Pixel(image, 2, 0, 0));
    EXPECT_EQ(kGreen, Pixel(image, 2, 1, 0));
    EXPECT_EQ(kBlue, Pixel(image, 2, 0, 1));
    EXPECT_EQ(kWhite, Pixel(image, 2, 1, 1));
}

TEST_F(GlResourceTest, FormatsUploadAndReadBackTheirOwnBytes) {
    struct Case {
        const char* name;
        GpuFormat format;
        std::vector<uint8_t> texel;  // one pixel
    };
    const Case cases[] = {
        {"rgba8", GpuFormat::R8G8B8A8_Unorm, {1, 2, 3, 4}},
        {"bgra8", GpuFormat::B8G8R8A8_Unorm, {10, 20, 30, 40}},
        {"r8", GpuFormat::R8_Unorm, {77}},
        {"rg8", GpuFormat::R8G8_Unorm, {5, 250}},
        {"bgra4", GpuFormat::B4G4R4A4_Unorm, {0x21, 0x43}},
        {"r32f", GpuFormat::R32_Float, {0x00, 0x00, 0x80, 0x3F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> data;
        // Six copies fill the 3 by 2 texture.
        for (int i = 0; i < 6; ++i) data.insert(data.end(), c.texel.begin(), c.texel.end());
        data[0] ^= 0x1;  // the first pixel differs, so a flipped read-back shows
        GpuTexture2DDesc d;
        d.width = 3;
        d.height = 2;
        d.format = c.format;
        d.bindFlags = GPU_BIND_SHADER_RESOURCE | GPU_BIND_RENDER_TARGET;
        // This format is created for sampling only, so its case does not ask for a texture that
        // can be rendered to.
        if (c.format == GpuFormat::B4G4R4A4_Unorm) d.bindFlags = GPU_BIND_SHADER_RESOURCE;
        // Three pixels per row give pitches of 3 bytes for r8 and 6 for rg8 and bgra4. These are
        // not multiples of four, OpenGL's default row alignment, so an upload that assumed it
        // would shift the second row.
        GpuSubresourceData init{data.data(), static_cast<uint32_t>(3 * c.texel.size()), 0};
        GpuRef<IGpuTexture2D> texture;
        ASSERT_EQ(GPU_OK, device->CreateTexture2D(d, &init, &texture));
        // The comparison covers size as well as content, so the read-back must return rows without
        // padding.
        EXPECT_EQ(data, ReadBack(texture.Get()));
    }
}

TEST_F(GlResourceTest, BlockCompressedTexturesSampleTheirColours) {
    // One BC1 block: colour 0 pure red, colour 1 pure blue; rows use indices 0, 1, 0, 1.
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0x00, 0x55};
    GpuTexture2DDesc d;
    d.width = d.height = 4;
    d.format = GpuFormat::BC1_Unorm;
    d.bindFlags = GPU_BIND_SHADER_RESOURCE;
    // The pitch counts a row of blocks, not of pixels: one 8-byte block spans all four columns. In
    // it the colours are the little-endian 5:6:5 words 0xF800 and 0x001F, followed by one index
    // byte per row, where 0x55 is index 1 four times.
    GpuSubresourceData init{block, 8, 0};
    GpuRef<IGpuTexture2D> texture;
    // The result is kept and judged only after the support query, because failing is the right
    // answer where the format is missing.
    GpuResult made = device->CreateTexture2D(d, &init, &texture);
    uint32_t support = 0;
    // Without support, creation must have been refused as an invalid argument; the skip then
    // leaves the test before anything is drawn.
    if (Gpu_Failed(device->CheckFormatSupport(GpuFormat::BC1_Unorm, &support))) {
        EXPECT_EQ(GPU_E_INVALIDARG, made);
        GTEST_SKIP() << "no S3TC support in this OpenGL";
    }
    ASSERT_EQ(GPU_OK, made);
    UseTextureProgram();
    GlTarget t = MakeTarget(4, 4);
    BindTarget(t, 4, 4);
    DrawTexturedQuad(texture.Get(), 0, Point());
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    // Even rows hold index 0, red, and odd rows index 1, blue, so this also catches a block
    // decoded upside down.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(y % 2 == 0 ? kRed : kBlue, Pixel(image, 4, x, y)) << x << "," << y;
}

TEST_F(GlResourceTest, MipLevelsAreCompleteAndSelectable) {
    struct Case {
        const char* name;
        float minLod;
        uint32_t expected;
    };
    // The quad covers the target one texel per pixel, which by itself selects level 0. Raising
    // minLOD to 1 or 2 forces the smaller levels, and each has its own colour to tell them apart.
    const Case cases[] = {{"level 0", 0.0f, kRed}, {"level 1", 1.0f, kGreen}, {"level 2", 2.0f, kBlue}};
    std::vector<uint32_t> l0(16, kRed), l1(4, kGreen), l2(1, kBlue);
    GpuRef<IGpuTexture2D> texture = MakeTexture(4, 4, GpuFormat::R8G8B8A8_Unorm, {l0.data(), l1.data(), l2.data()}, 3);
    UseTextureProgram();
    GlTarget t = MakeTarget(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindTarget(t, 4, 4);
        GpuSamplerDesc s = Point();
        s.minLOD = c.minLod;
        DrawTexturedQuad(texture.Get(), 0, s);
        EXPECT_EQ(c.expected, Pixel(ReadBack(t.texture.Get()), 4, 1, 1));
    }
}

// One sampler object serves textures with and without mip levels: minified
// by two, the mipmapped one shows its second level and the one-level texture
// its only level, whichever was bound before.
TEST_F(GlResourceTest, OneSamplerPicksLevelsOnlyForMipmappedTextures) {
    std::vector<uint32_t> l0(16, kRed), l1(4, kGreen), l2(1, kBlue), white(16, kWhite);
    GpuRef<IGpuTexture2D> mipmapped = MakeTexture(4, 4, GpuFormat::R8G8B8A8_Unorm, {l0.data(), l1.data(), l2.data()}, 3);
    GpuRef<IGpuTexture2D> single = MakeTexture(4, 4, GpuFormat::R8G8B8A8_Unorm, {white.data()});
    UseTextureProgram();
    GlTarget t = MakeTarget(2, 2);
    // A 4 by 4 texture on a 2 by 2 target is minified by exactly two, so the level of detail is 1.
    // Even the linear filter then takes its whole weight from level 1, and since each level is one
    // flat colour, both filters expect the same result.
    for (uint32_t filter : {GPU_FILTER_MIN_MAG_MIP_POINT, GPU_FILTER_MIN_MAG_MIP_LINEAR}) {
        GpuSamplerDesc desc = Point();
        desc.filter = filter;
        GpuRef<IGpuSamplerState> sampler;
        // One sampler object is made per filter and used for all four draws, so anything a draw
        // changes for one texture would carry over to the next.
        ASSERT_EQ(GPU_OK, device->CreateSamplerState(desc, &sampler));
        // The textures alternate and the pair is repeated, so each kind is drawn after the other.
        // Green would turn red if the mipmapped texture lost its levels, and white would be lost
        // if the single one were treated as lacking some.
        const struct {
            IGpuTexture2D* texture;
            uint32_t expected;
        } steps[] = {{mipmapped.Get(), kGreen}, {single.Get(), kWhite}, {mipmapped.Get(), kGreen}, {single.Get(), kWhite}};
        for (size_t i = 0; i < std::size(steps); ++i) {
            SCOPED_TRACE(testing::Message() << "filter " << filter << ", step " << i);
            BindTarget(t, 2, 2);
            DrawTexturedQuad(steps[i].texture, 0, sampler.Get());
            EXPECT_EQ(steps[i].expected, Pixel(ReadBack(t.texture.Get()), 2, 0, 0));
        }
    }
}

TEST_F(GlResourceTest, TexturesReachTheSlotTheirSamplerNames) {
    const uint32_t red = kRed, green = kGreen;
    GpuRef<IGpuTexture2D> first = MakeTexture(1, 1, GpuFormat::R8G8B8A8_Unorm, {&red});
    GpuRef<IGpuTexture2D> second = MakeTexture(1, 1, GpuFormat::R8G8B8A8_Unorm, {&green});
    UseTextureProgram(kTwoTexturePS);
    GlTarget t = MakeTarget(2, 2);
    BindTarget(t, 2, 2);
    DrawTexturedQuad(first.Get(), 0, Point());
    // Only the pixels after this second draw are checked. Green proves that second_s3 reads slot
    // 3; if it read slot 0, the red texture would show.
    DrawTexturedQuad(second.Get(), 3, Point());
    EXPECT_EQ(kGreen, Pixel(ReadBack(t.texture.Get()), 2, 0, 0));
}

TEST_F(GlResourceTest, ConstantBuffersFeedTheirStageAndSlot) {
    UseColourProgram();
    GpuRef<IGpuPixelShader> tint;
    ASSERT_EQ(GPU_OK, device->CreatePixelShader(kTintPS, std::strlen(kTintPS), &tint));
    // Replaces only the pixel stage; the vertex shader of the colour program stays. The new shader
    // ignores the vertex colour, so the red passed to the draws below must never appear.
    context->PSSetShader(tint.Get());
    GlTarget t = MakeTarget(2, 2);

    struct Case {
        const char* name;
        uint32_t bytes;      // 0: no buffer bound
        uint32_t slot;
        uint32_t expected;   // tint (0.0, 1.0, 0.0, 1.0) or zeros
    };
    // A buffer shorter than the block counts as no buffer at all: the 16-byte case contains all of
    // tint, yet the shader must read zeros, not green.
    const Case cases[] = {
        {"bound to slot 1", 32, 1, kGreen},
        {"bound to another slot", 32, 0, 0x00000000u},
        {"shorter than the block", 16, 1, 0x00000000u},
        {"nothing bound", 0, 1, 0x00000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both slots are emptied first, so that a buffer bound by the previous case cannot feed
        // this one.
        IGpuBuffer* none[2] = {nullptr, nullptr};
        context->PSSetConstantBuffers(0, 2, none);
        // Declared outside the branch so that the reference lasts until the draw and the read-back
        // are done.
        GpuRef<IGpuBuffer> buffer;
        if (c.bytes > 0) {
            float data[8] = {0, 1, 0, 1, 0, 0, 0, 0};
            buffer = MakeConstantBuffer(data, c.bytes);
            IGpuBuffer* buffers[] = {buffer.Get()};
            context->PSSetConstantBuffers(c.slot, 1, buffers);
        }
        BindTarget(t, 2, 2);
        // White is no case's expected colour, so a draw that wrote nothing cannot pass for one
        // that read zeros.
        Clear(t, 1, 1, 1, 1);
        DrawColoured(Rect(0, 0, 2, 2, 2, 2, kRed));
        EXPECT_EQ(c.expected, Pixel(ReadBack(t.texture.Get()), 2, 0, 0));
    }

    // Updating the buffer changes what the next draw reads.
    float blue[8] = {0, 0, 1, 1, 0, 0, 0, 0};
    GpuRef<IGpuBuffer> buffer = MakeConstantBuffer(blue, 32);
    IGpuBuffer* buffers[] = {buffer.Get()};
    context->PSSetConstantBuffers(1, 1, buffers);
    float white[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    // The buffer stays bound and is not set again, so the draw after this must see the new
    // contents through the existing binding. The null box stands for the whole buffer.
    context->UpdateSubresource(buffer.Get(), 0, nullptr, white, 0, 0);
    DrawColoured(Rect(0, 0, 2, 2, 2, 2, kRed));
    EXPECT_EQ(kWhite, Pixel(ReadBack(t.texture.Get()), 2, 1, 1));
}

TEST_F(GlResourceTest, RowMajorMatricesMultiplyRowVectors) {
    UseColourProgram();
    GpuRef<IGpuVertexShader> vs;
    ASSERT_EQ(GPU_OK, device->CreateVertexShader(kMatrixVS, std::strlen(kMatrixVS), &vs));
    context->VSSetShader(vs.Get());
    // Translation in the fourth row: x + 1 in clip space (half the target to the right).
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    GpuRef<IGpuBuffer> cb = MakeConstantBuffer(matrix, sizeof matrix);
    IGpuBuffer* buffers[] = {cb.Get()};
    context->VSSetConstantBuffers(0, 1, buffers);
    GlTarget t = MakeTarget(4, 2);
    BindTarget(t, 4, 2);
    Clear(t, 0, 0, 0, 1);
    // The rectangle covers the left two of four columns, x from -1 to 0 in clip space. Adding 1
    // moves it to 0 to 1, columns 2 and 3, and leaves column 0 in the clear colour. Read
    // transposed, the matrix would add x to w instead of moving anything.
    DrawColoured(Rect(0, 0, 2, 2, 4, 2, kRed));
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    EXPECT_EQ(0xFF000000u, Pixel(image, 4, 0, 0));
    EXPECT_EQ(kRed, Pixel(image, 4, 2, 0));
    EXPECT_EQ(kRed, Pixel(image, 4, 3, 1));
}

TEST_F(GlResourceTest, ProgramsAndLayoutsThatDoNotFitAreRefused) {
    GpuInputElementDesc position;
    position.semanticName = "position";  // compared without regard to case
    position.format = GpuFormat::R32G32B32_Float;
    GpuInputElementDesc colour;
    colour.semanticName = "COLOR";
    colour.format = GpuFormat::R8G8B8A8_Unorm;
    // The colour follows the three 4-byte floats of the position.
    colour.alignedByteOffset = 12;
    GpuInputElementDesc colour1 = colour;
    // Same name and format, but index 1, so it cannot stand in for the colour input that has index
    // 0.
    colour1.semanticIndex = 1;
    const char* notGlsl = "DXBC\x01\x02 bytecode";
    // Starts like valid GLSL, so it can only be refused by compiling it, unlike the blob above.
    const char* broken = "#version 330 core\nvoid main() { undefined_call(); }\n";

    struct Case {
        const char* name;
        std::vector<GpuInputElementDesc> elements;
        const char* vertexCode;
        GpuResult expected;
    };
    // The vertex code decides what is needed: each of its inputs must find an element with the
    // same name and index, while elements that no input asks for do no harm.
    const std::vector<Case> cases = {
        {"every input fed", {position, colour}, kColourVS, GPU_OK},
        {"extra elements are fine", {position, colour, colour1}, kColourVS, GPU_OK},
        {"an input without element", {position}, kColourVS, GPU_E_INVALIDARG},
        {"an element of the wrong index", {position, colour1}, kColourVS, GPU_E_INVALIDARG},
        {"a blob that is not GLSL", {position, colour}, notGlsl, GPU_E_INVALIDARG},
        {"GLSL that does not compile", {position, colour}, broken, GPU_E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpuRef<IGpuInputLayout> layout;
        EXPECT_EQ(c.expected, device->CreateInputLayout(c.elements.data(), static_cast<uint32_t>(c.elements.size()),
                                                        c.vertexCode, std::strlen(c.vertexCode), &layout));
        // A refused layout must also leave the reference empty, so callers can test either the
        // result or the pointer.
        EXPECT_EQ(c.expected == GPU_OK, static_cast<bool>(layout));
    }
    // The shader calls must refuse the same two texts, each in a different stage.
    GpuRef<IGpuVertexShader> vs;
    EXPECT_EQ(GPU_E_INVALIDARG, device->CreateVertexShader(notGlsl, std::strlen(notGlsl), &vs));
    EXPECT_FALSE(vs);
    GpuRef<IGpuPixelShader> ps;
    EXPECT_EQ(GPU_E_INVALIDARG, device->CreatePixelShader(broken, std::strlen(broken), &ps));
    EXPECT_FALSE(ps);
}

TEST_F(GlResourceTest, RegionsUpdateCopyAndReadBackExactly) {
    std::vector<uint32_t> base(16, kWhite);
    GpuTexture2DDesc d;
    d.width = d.height = 4;
    d.format = GpuFormat::R8G8B8A8_Unorm;
    d.bindFlags = GPU_BIND_SHADER_RESOURCE | GPU_BIND_RENDER_TARGET;
    GpuSubresourceData init{base.data(), 16, 0};
    GpuRef<IGpuTexture2D> texture;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(d, &init, &texture));

    // Two rows of two pixels at (1, 1), given with a wider source pitch.
    const uint32_t patch[6] = {kRed, kGreen, 0xDEADBEEF, kBlue, kRed, 0xDEADBEEF};
    // Right and bottom are exclusive, so the box covers pixels 1 and 2 in both directions. The
    // pitch of 12 bytes steps over three words per row, and the third word of each row must not
    // reach the texture.
    GpuBox box{1, 1, 0, 3, 3, 1};
    context->UpdateSubresource(texture.Get(), 0, &box, patch, 12, 0);
    std::vector<uint8_t> image = ReadBack(texture.Get());
    EXPECT_EQ(kWhite, Pixel(image, 4, 0, 0));
    EXPECT_EQ(kRed, Pixel(image, 4, 1, 1));
    EXPECT_EQ(kGreen, Pixel(image, 4, 2, 1));
    EXPECT_EQ(kBlue, Pixel(image, 4, 1, 2));
    EXPECT_EQ(kRed, Pixel(image, 4, 2, 2));
    EXPECT_EQ(kWhite, Pixel(image, 4, 3, 2));

    // A box outside the texture changes nothing.
    GpuBox outside{3, 3, 0, 5, 5, 1};
    // The box begins on the last pixel and ends beyond the edge. It is refused as a whole rather
    // than cut to fit, so even pixel (3, 3) keeps its colour.
    context->UpdateSubresource(texture.Get(), 0, &outside, patch, 8, 0);
    EXPECT_EQ(image, ReadBack(texture.Get()));

    // Texture to texture, then a part of it to a staging texture at an offset.
    GpuRef<IGpuTexture2D> copy;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(d, nullptr, &copy));
    GpuBox part{1, 1, 0, 3, 2, 1};  // red, green
    // The destination is the bottom row, so a copy that counted rows from the other end would show
    // up in row 0.
    context->CopySubresourceRegion(copy.Get(), 0, 0, 3, 0, texture.Get(), 0, &part);
    std::vector<uint8_t> copied = ReadBack(copy.Get());
    EXPECT_EQ(kRed, Pixel(copied, 4, 0, 3));
    EXPECT_EQ(kGreen, Pixel(copied, 4, 1, 3));
    // The copy was created without initial data, so its untouched pixels are expected to read as
    // zero.
    EXPECT_EQ(0u, Pixel(copied, 4, 2, 3));

    GpuTexture2DDesc sd = d;
    // The staging texture has no bind flags; it is only copied into and mapped for reading.
    sd.bindFlags = 0;
    sd.usage = GpuUsage::Staging;
    sd.cpuAccessFlags = GPU_CPU_ACCESS_READ;
    GpuRef<IGpuTexture2D> staging;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(sd, nullptr, &staging));
    context->CopySubresourceRegion(staging.Get(), 0, 2, 0, 0, texture.Get(), 0, &part);
    GpuMappedSubresource m;
    ASSERT_EQ(GPU_OK, context->Map(staging.Get(), 0, GpuMap::Read, 0, &m));
    // Only the first row is read, so the mapped row pitch is not needed. The copy started at x =
    // 2, which leaves pixels 0 and 1 at zero.
    const auto* row0 = static_cast<const uint32_t*>(m.data);
    EXPECT_EQ(0u, row0[1]);
    EXPECT_EQ(kRed, row0[2]);
    EXPECT_EQ(kGreen, row0[3]);
    // Unmapped before the next attempt, so that the refusal there comes from the missing write
    // access and not from a mapping still open.
    context->Unmap(staging.Get(), 0);
    // A staging texture cannot be mapped for writing without write access, nor a default one at all.
    EXPECT_EQ(GPU_E_INVALIDARG, context->Map(staging.Get(), 0, GpuMap::Write, 0, &m));
    EXPECT_EQ(GPU_E_INVALIDARG, context->Map(texture.Get(), 0, GpuMap::Read, 0, &m));
}

TEST_F(GlResourceTest, DynamicBuffersMapForDiscardAndAppend) {
    UseColourProgram();
    GpuBufferDesc d;
    // Room for twelve vertices of 16 bytes: two quads of six, 96 bytes each.
    d.byteWidth = 16 * 12;
    d.usage = GpuUsage::Dynamic;
    d.bindFlags = GPU_BIND_VERTEX_BUFFER;
    d.cpuAccessFlags = GPU_CPU_ACCESS_WRITE;
    GpuRef<IGpuBuffer> vb;
    ASSERT_EQ(GPU_OK, device->CreateBuffer(d, nullptr, &vb));
    GlTarget t = MakeTarget(4, 1);
    BindTarget(t, 4, 1);
    Clear(t, 0, 0, 0, 1);
    GpuRasterizerDesc rd;
    // With culling off, the winding of the quads does not matter.
    rd.cullMode = GpuCullMode::None;
    GpuRef<IGpuRasterizerState> raster;
    ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &raster));
    context->RSSetState(raster.Get());
    context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
    // First batch with a discard, the second appended after it.
    const struct {
        GpuMap map;
        float x0, x1;
        uint32_t colour;
        uint32_t offset;
    } batches[] = {{GpuMap::WriteDiscard, 0, 2, kRed, 0}, {GpuMap::WriteNoOverwrite, 2, 4, kBlue, 96}};
    for (const auto& b : batches) {
        GpuMappedSubresource m;
        ASSERT_EQ(GPU_OK, context->Map(vb.Get(), 0, b.map, 0, &m));
        std::vector<GlTestVertex> quad = Rect(b.x0, 0, b.x1, 1, 4, 1, b.colour);
        // Both kinds of map give the start of the buffer, so the batch's offset is added by hand;
        // the second batch lands behind the first one's 96 bytes.
        std::memcpy(static_cast<uint8_t*>(m.data) + b.offset, quad.data(), 96);
        // A buffer that is already mapped cannot be mapped again.
        EXPECT_EQ(GPU_E_INVALIDARG, context->Map(vb.Get(), 0, b.map, 0, &m));
        // The refused second map must not have disturbed the first, which is closed once, before
        // the draw uses the buffer.
        context->Unmap(vb.Get(), 0);
        IGpuBuffer* buffers[] = {vb.Get()};
        uint32_t stride = 16;
        // The byte offset picks the batch, so each draw starts at vertex 0 of its own quad.
        context->IASetVertexBuffers(0, 1, buffers, &stride, &b.offset);
        context->Draw(6, 0);
    }
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    EXPECT_EQ(kRed, Pixel(image, 4, 1, 0));
    EXPECT_EQ(kBlue, Pixel(image, 4, 3, 0));
    // A draw that would read past the end of the buffer draws only what is there.
    uint32_t offset = 96, stride = 16;
    IGpuBuffer* buffers[] = {vb.Get()};
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    // From byte 96 only six whole vertices remain, of the 600 asked for.
    context->Draw(600, 0);
    EXPECT_EQ(kBlue, Pixel(ReadBack(t.texture.Get()), 4, 3, 0));
}

TEST_F(GlResourceTest, OffscreenSwapChainPresentsAndResizesOnlyWhenItsBufferIsFree) {
    GpuSwapChainDesc sd;
    sd.width = 32;
    sd.height = 16;
    GpuRef<IGpuSwapChain> chain;
    ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
    GpuRef<IGpuTexture2D> back;
    ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back));
    EXPECT_EQ(32u, back->Desc().width);
    // The descriptor's format was left alone, so this is the default.
    EXPECT_EQ(GpuFormat::B8G8R8A8_Unorm, back->Desc().format);
    GpuRef<IGpuRenderTargetView> view;
    ASSERT_EQ(GPU_OK, device->CreateRenderTargetView(back.Get(), nullptr, &view));
    const float blue[4] = {0, 0, 1, 1};
    context->ClearRenderTargetView(view.Get(), blue);
    std::vector<uint8_t> image = ReadBack(back.Get());
    EXPECT_EQ(0xFF0000FFu, Pixel(image, 32, 5, 5));  // bytes b, g, r, a: blue first
    EXPECT_EQ(GPU_OK, chain->Present(1, 0));
    EXPECT_EQ(GPU_ERROR_UNSUPPORTED, chain->WaitForVerticalBlank());
    // The test still holds the back buffer and a view of it, so the resize must fail. Once both
    // references are dropped, the very same call succeeds.
    EXPECT_EQ(GPU_ERROR_INVALID_CALL, chain->ResizeBuffers(1, 64, 8, GpuFormat::Unknown, 0));
    view = nullptr;
    back = nullptr;
    ASSERT_EQ(GPU_OK, chain->ResizeBuffers(1, 64, 8, GpuFormat::Unknown, 0));
    // The buffer is fetched again because the old reference was given up; the new one must have
    // the new size.
    ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back));
    EXPECT_EQ(64u, back->Desc().width);
    EXPECT_EQ(8u, back->Desc().height);
}

// A whole copy into a back buffer may wait for the present, but never past
// any work that reads or changes either texture, nor blocks a resize.
TEST_F(GlResourceTest, CopiesIntoTheBackBufferLandBeforeAnyLaterWork) {
    GpuSwapChainDesc sd;
    sd.width = 4;
    sd.height = 4;
    sd.format = GpuFormat::R8G8B8A8_Unorm;
    GpuRef<IGpuSwapChain> chain;
    ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
    GpuRef<IGpuTexture2D> back;
    ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back));
    GlTarget frame = MakeTarget(4, 4);

    struct Case {
        const char* name;
        std::function<void()> after;  // work done between the copy and the read
    };
    // Three of the cases turn the source green after the copy, each by a different route, and the
    // back buffer must still show the red it was copied from. In the last case only the read-back
    // itself can force a waiting copy to be done.
    const Case cases[] = {
        {"the source cleared", [&] { Clear(frame, 0, 1, 0, 1); }},
        {"the source drawn into", [&] {
             UseColourProgram();
             BindTarget(frame, 4, 4);
             DrawColoured(Rect(0, 0, 4, 4, 4, 4, kGreen));
         }},
        {"the source updated", [&] {
             const std::vector<uint32_t> green(16, kGreen);
             context->UpdateSubresource(frame.texture.Get(), 0, nullptr, green.data(), 16, 0);
         }},
        {"nothing", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the source red again, since the case before may have left it green.
        Clear(frame, 1, 0, 0, 1);
        context->CopyResource(back.Get(), frame.texture.Get());
        c.after();
        EXPECT_EQ(kRed, Pixel(ReadBack(back.Get()), 4, 1, 1));
    }

    // A copy still waiting when the buffers are resized is dropped with the
    // old buffer; the resize is not refused for it.
    context->CopyResource(back.Get(), frame.texture.Get());
    // Drops the test's own reference, so that only a waiting copy could still stand in the way of
    // the resize.
    back = nullptr;
    EXPECT_EQ(GPU_OK, chain->ResizeBuffers(1, 8, 8, GpuFormat::Unknown, 0));
    // Presents the resized chain to show that nothing of the dropped copy is left to trip over.
    EXPECT_EQ(GPU_OK, chain->Present(0, 0));
}

TEST_F(GlResourceTest, ObjectsOutliveTheirDeviceAndOtherDevicesIgnoreThem) {
    const uint32_t red = kRed;
    GpuRef<IGpuTexture2D> orphan = MakeTexture(1, 1, GpuFormat::R8G8B8A8_Unorm, {&red});
    GpuRef<IGpuShaderResourceView> orphanView;
    ASSERT_EQ(GPU_OK, device->CreateShaderResourceView(orphan.Get(), nullptr, &orphanView));

    // A second device must not take the first one's objects.
    GpuRef<IGpuDevice> other;
    GpuRef<IGpuContext> otherContext;
    // The second device comes from the same system object and also runs in software, so only
    // ownership sets its objects apart.
    ASSERT_EQ(GPU_OK, m_system->CreateDevice(GpuDriverType::Software, 0, nullptr, 0, &other, nullptr, &otherContext));
    GpuRef<IGpuShaderResourceView> view;
    EXPECT_EQ(GPU_E_INVALIDARG, other->CreateShaderResourceView(orphan.Get(), nullptr, &view));
    IGpuShaderResourceView* views[] = {orphanView.Get()};
    // Nothing is read back here; the binding and the draw only have to return with a view that
    // belongs to another device.
    otherContext->PSSetShaderResources(0, 1, views);
    otherContext->Draw(3, 0);

    // The first device goes; its objects stay safe to hold and release.
    context = nullptr;
    device = nullptr;
    // The description must stay readable without the device.
    EXPECT_EQ(1u, orphan->Desc().width);
    orphanView = nullptr;
    orphan = nullptr;
    // The second device must keep working after the first one and its objects are gone.
    otherContext->Flush();
}
