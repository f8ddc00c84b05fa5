// The built-in images, generated in code: particle shapes drawn from simple
// distance functions, the debug font and a small PNG written with libpng.
// Each image's texture is made once and kept until graphics shut-down.
#include "engine/assets/builtin_images.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/debug_font.h"
#include "engine/graphics/texture.h"

namespace {

// The images' bytes: built once from constant code and kept, a pure
// function of that code.
std::vector<uint8_t> g_block;

AssetsState::BuiltinImages& Images() { return Assets_State().builtinImages; }

// Stores the lowest byte first on any host. GR_EmbeddedImages_Get reads the values back with
// memcpy, so the two agree on a little-endian host. The vector must already reach at + 4.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// The 16 header bytes are followed by zeroed pixels of four bytes each, so a 64 x 64 image takes
// 16400 bytes. The painters below rely on pixels starting at byte 16.
std::vector<uint8_t> RawHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out(16 + static_cast<size_t>(width) * height * 4, 0);
    std::memcpy(out.data(), "RAW ", 4);
    PutU32(out, 4, width);
    PutU32(out, 8, height);
    PutU32(out, 12, 0);
    return out;
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Coverage (0..1) of particle shape `shape` at pixel centre (x, y) of 64 x 64.
float ShapeCoverage(int shape, float x, float y, uint32_t* seed) {
    const float dx = x - 32.0f, dy = y - 32.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    // Steps the generator and scales its top 24 bits to a value from 0 up to but not including 1.
    // The seed lives in the caller, so the sequence runs on from pixel to pixel.
    auto noise = [seed] {
        *seed = *seed * 1664525u + 1013904223u;
        return static_cast<float>(*seed >> 8) / 16777216.0f;
    };
    switch (shape) {
        // Pixel centres lie at half steps from the middle, so this covers the four pixels with dx
        // and dy of 0.5 either way.
        case 0: return (std::fabs(dx) < 1.0f && std::fabs(dy) < 1.0f) ? 1.0f : 0.0f;     // pixel
        // Subtracting r from a radius gives an edge one pixel soft: full up to 29.5, half at 30,
        // nothing from 30.5.
        case 1: return Clamp01(30.5f - r);                                                // disk
        case 2: return (std::fabs(dx) < 28.0f && std::fabs(dy) < 28.0f) ? 1.0f : 0.0f;   // square
        case 3: return Clamp01(1.5f - std::fabs(dy)) * Clamp01(31.0f - std::fabs(dx));   // line
        // The cosine term peaks five times around the circle, so the outline swings between radius
        // 30 at the tips and 12 between them.
        case 4: return Clamp01((12.0f + 18.0f * std::pow(std::fabs(std::cos(2.5f * angle)), 6.0f)) - r);  // star
        case 5: return Clamp01(1.5f - std::fabs(r - 28.0f));                              // circle
        case 6: return Clamp01(4.0f - std::fabs(r - 24.0f)) * 0.8f;                       // ring
        case 7: return Clamp01(1.0f - r / 31.0f);                                         // sphere
        // The glow and the streak can add up to more than 1, near the centre to about 1.69;
        // ParticleImage clamps the sum.
        case 8: return Clamp01(1.0f - r / 31.0f) * Clamp01(1.0f - r / 31.0f) +
                       Clamp01(1.0f - std::fabs(dy) / 2.0f) * Clamp01(1.0f - std::fabs(dx) / 32.0f);  // flare
        case 9: return Clamp01(1.0f - std::fabs(dy) / (1.0f + std::fabs(dx) / 8.0f)) * Clamp01(1.0f - r / 31.0f);  // spark
        case 10: return Clamp01((20.0f + 8.0f * std::sin(7.0f * angle)) - r) * (0.6f + 0.4f * noise());  // explosion
        case 11: return Clamp01(1.0f - r / 30.0f) * (0.5f + 0.5f * noise());              // cloud
        case 12: return Clamp01(1.0f - r / 30.0f) * 0.6f * (0.6f + 0.4f * noise());       // smoke
        case 13: return Clamp01(1.0f - std::min(std::fabs(dx), std::fabs(dy)) / 2.0f) * Clamp01(1.0f - r / 30.0f) +
                        Clamp01(1.0f - std::fabs(std::fabs(dx) - std::fabs(dy)) / 2.0f) * Clamp01(1.0f - r / 22.0f);  // snow
        default: return Clamp01(1.0f - r / 31.0f);
    }
}

std::vector<uint8_t> ParticleImage(int shape) {
    std::vector<uint8_t> image = RawHeader(64, 64);
    // A fixed seed that differs by shape gives the noisy shapes the same picture on every run.
    uint32_t seed = 0x9E3779B9u + static_cast<uint32_t>(shape);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &image[16 + (static_cast<size_t>(y) * 64 + x) * 4];
            const float a = Clamp01(ShapeCoverage(shape, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &seed));
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    return image;
}

// Texture records deleted wholesale (tests) are forgotten, not freed again.
void ForgetDeletedTextures() {
    // This has to run before a cached pointer is returned or freed, because a change of generation
    // means the stored pointers no longer refer to live records.
    if (Images().texturesGeneration == GR_Gpu_TextureRecordsGeneration()) return;
    for (GpuTexture*& t : Images().textures) t = nullptr;
    Images().texturesGeneration = GR_Gpu_TextureRecordsGeneration();
}

// The debug font (engine/assets/debug_font.cpp).
std::vector<uint8_t> DebugFontImage() {
    std::vector<uint8_t> image = RawHeader(DEBUG_FONT_WIDTH, DEBUG_FONT_HEIGHT);
    DebugFont_Paint(image.data() + 16);
    return image;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// With a null flush function libpng would fall back to its default, which treats the io pointer as
// a FILE.
void FlushNothing(png_structp) {}

// A 32 x 32 soft glow written as a PNG.
std::vector<uint8_t> GlowPng() {
    std::vector<uint8_t> out;
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float a = Clamp01(1.0f - std::sqrt(dx * dx + dy * dy) / 16.0f);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Squaring makes the glow fall off faster towards its rim: a of 0.5 gives 63.75,
            // stored as 64.
            p[3] = static_cast<uint8_t>(std::lround(a * a * 255.0f));
        }
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so it must stand before the writing
    // calls. The null test comes first so that png_jmpbuf is not reached without a png struct. A
    // failure returns an empty vector, not the partial output.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return std::vector<uint8_t>();
    }
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, 32, 32, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < 32; ++y) png_write_row(png, &pixels[static_cast<size_t>(y) * 32 * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

void GR_EmbeddedImages_Init() {
    if (!g_block.empty()) return;
    std::vector<std::vector<uint8_t>> images;
    images.push_back(ParticleImage(1));  // index 0: a spare disk
    // Shape s ends up at index s + 1, so the push order is what fixes the index of each image.
    for (int shape = 0; shape < 14; ++shape) images.push_back(ParticleImage(shape));
    images.push_back(DebugFontImage());  // index 15
    images.push_back(GlowPng());
    // The block opens with the image count, then a size and an offset for each image. With 17
    // images the table takes 4 + 8 * 17 = 140 bytes, so the first image starts at 140 and the
    // second at 140 + 16400 = 16540.
    const size_t header = 4 + 8 * images.size();
    g_block.assign(header, 0);
    PutU32(g_block, 0, static_cast<uint32_t>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        PutU32(g_block, 4 + 8 * i, static_cast<uint32_t>(images[i].size()));
        // The offset is the block's length before this image is appended, so it must be stored
        // ahead of the insert. Offsets also stay right when the vector reallocates as it grows,
        // which pointers would not.
        PutU32(g_block, 8 + 8 * i, static_cast<uint32_t>(g_block.size()));
        g_block.insert(g_block.end(), images[i].begin(), images[i].end());
    }
}

const uint8_t* GR_EmbeddedImages_Block() { return g_block.empty() ? nullptr : g_block.data(); }

// Needs GR_EmbeddedImages_Init first; until then, or for an index out of range, it returns null
// and leaves size unwritten. The result points into g_block, so the caller must not free it.
const uint8_t* GR_EmbeddedImages_Get(int32_t index, uint32_t* size) {
    if (g_block.empty() || index < 0 || index >= BUILTIN_IMAGE_COUNT) return nullptr;
    uint32_t s, offset;
    std::memcpy(&s, &g_block[4 + 8 * static_cast<size_t>(index)], 4);
    std::memcpy(&offset, &g_block[8 + 8 * static_cast<size_t>(index)], 4);
    if (size != nullptr) *size = s;
    return g_block.data() + offset;
}

GpuTexture* GR_EmbeddedTexture_Create(int32_t index) {
    if (index < 0 || index >= BUILTIN_IMAGE_COUNT) return nullptr;
    ForgetDeletedTextures();
    // Binding by reference makes the assignment below fill the cache. If creation yields null the
    // slot stays empty and the next call tries again.
    GpuTexture*& texture = Images().textures[index];
    if (texture != nullptr) return texture;
    GR_EmbeddedImages_Init();
    uint32_t size = 0;
    const uint8_t* image = GR_EmbeddedImages_Get(index, &size);
    if (image != nullptr) texture = GR_Gpu_CreateTexture(image, size, nullptr, true);
    return texture;
}

void GR_EmbeddedTextures_Free() {
    ForgetDeletedTextures();
    for (GpuTexture*& texture : Images().textures) {
        if (texture != nullptr) GR_Gpu_FreeTexture(texture);
        // Clearing the slot lets a later GR_EmbeddedTexture_Create build the texture anew from
        // g_block, which is kept.
        texture = nullptr;
    }
}

bool GR_EmbeddedImages_Contains(const void* pointer) {
    if (g_block.empty()) return false;
    const auto* p = static_cast<const uint8_t*>(pointer);
    // The end is exclusive, and an address inside the leading table counts as contained too.
    return p >= g_block.data() && p < g_block.data() + g_block.size();
}
