// Texture pages of every stored format, loaded from a writer-made data file,
// drawn as quads into a surface on the OpenGL device (EGL surfaceless,
// llvmpipe when headless) under two blend modes and read back exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/graphics/image_decode.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/render_state.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tools/datafile/texture_images.h"

using namespace image_fixtures;

namespace {

constexpr int kPage = 8;
constexpr uint32_t kBackground = 0xFF785028u;  // r 0x28, g 0x50, b 0x78, opaque

// An 8 x 8 page: four coloured quarters, the right column fully transparent.
std::vector<uint8_t> PagePixels(int seed) {
    return Pixels(kPage, kPage, [seed](int x, int y) {
        if (x == kPage - 1) return Rgba(0, 0, 0, 0);
        const uint8_t s = static_cast<uint8_t>(seed * 20);
        if (y < 4) return x < 4 ? Rgba(200, s, 30) : Rgba(s, 220, 90);
        return x < 4 ? Rgba(10, 60, static_cast<uint8_t>(240 - s)) : Rgba(255, 255, s);
    });
}

struct Page {
    const char* name;
    std::vector<uint8_t> blob;
    std::vector<uint8_t> expected;  // what the page decodes to
};

std::vector<Page> Pages() {
    std::vector<Page> pages;
    auto add = [&](const char* name, std::vector<uint8_t> blob, std::vector<uint8_t> expected) {
        pages.push_back({name, std::move(blob), std::move(expected)});
    };
    const std::vector<uint8_t> raw = PagePixels(0), png = PagePixels(1), fioq = PagePixels(2), packed = PagePixels(3);
    add("RAW", datafile::EncodeRawImage(kPage, kPage, raw), raw);
    add("PNG", MakePng(kPage, kPage, png, 4), png);
    add("fioq", datafile::EncodeFioqImage(kPage, kPage, fioq), fioq);
    add("2zoq", datafile::EncodePackedFioqImage(kPage, kPage, packed), packed);
    // GIF: palette indices, index 0 transparent in the right column.
    std::vector<uint8_t> indices(kPage * kPage);
    for (int y = 0; y < kPage; ++y)
        for (int x = 0; x < kPage; ++x) indices[static_cast<size_t>(y) * kPage + x] = x == kPage - 1 ? 0 : (y < 4 ? 1 : 2);
    std::vector<uint8_t> gifExpected = Pixels(kPage, kPage, [](int x, int y) {
        return x == kPage - 1 ? Rgba(0, 0, 0, 0) : (y < 4 ? Rgba(250, 20, 20) : Rgba(20, 20, 250));
    });
    add("GIF", MakeGif(kPage, kPage, indices, {{0, 0, 0}, {250, 20, 20}, {20, 20, 250}}, 0), gifExpected);
    // JPEG is lossy: the expectation is the decoder's own output, opaque.
    std::vector<uint8_t> rgb(kPage * kPage * 3);
    for (int i = 0; i < kPage * kPage; ++i) rgb[static_cast<size_t>(i) * 3] = 180, rgb[static_cast<size_t>(i) * 3 + 1] = 90, rgb[static_cast<size_t>(i) * 3 + 2] = 40;
    std::vector<uint8_t> jpeg = MakeJpeg(kPage, kPage, rgb, 3);
    add("JPEG", jpeg, JPEG_Decode(jpeg.data(), jpeg.size()).pixels);
    return pages;
}

// The data file: one page per format and one entry covering each page whole,
// listed in TPAG in reverse page order so page numbers must be rewritten.
std::vector<uint8_t> WriteFile(const std::vector<Page>& pages, std::vector<uint32_t>* entryOffsets) {
    datafile::DataFileWriter writer;
    writer.WriteGeneral(datafile::GeneralInfo());
    std::vector<datafile::TexturePageEntry> entries;
    for (size_t i = 0; i < pages.size(); ++i) {
        datafile::TexturePageEntry e;
        e.placement = {0, 0, kPage, kPage, 0, 0, kPage, kPage, kPage, kPage};
        e.textureIndex = static_cast<uint16_t>(i);
        entries.push_back(e);
    }
    const std::vector<datafile::Label> labels = writer.WriteTexturePages(entries);
    std::vector<datafile::TextureEntry> textures;
    for (const Page& page : pages) {
        datafile::TextureEntry t;
        t.width = t.height = kPage;
        t.imageData = page.blob;
        textures.push_back(t);
    }
    writer.WriteTextures(textures);
    writer.Finish();
    for (const datafile::Label& label : labels) entryOffsets->push_back(writer.OffsetOf(label));
    return writer.Finish();
}

uint8_t Channel(uint32_t c, int k) { return static_cast<uint8_t>(c >> (8 * k)); }

// One pixel of the page drawn over the background with a blend mode.
uint32_t Blend(uint32_t src, int mode) {
    const uint8_t a = Channel(src, 3);
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int s = Channel(src, k), d = Channel(kBackground, k);
        const int v = a == 0 ? d : (mode == 0 ? s : std::min(255, s + d));
        out |= static_cast<uint32_t>(v) << (8 * k);
    }
    return out | 0xFF000000u;
}

class TexturePixelTest : public GlPixelFixture<> {};

TEST_F(TexturePixelTest, EveryStoredFormatDrawsItsExactPixelsUnderTwoBlendModes) {
    const std::vector<Page> pages = Pages();
    std::vector<uint32_t> offsets;
    ASSERT_TRUE(LoadTextureFile(WriteFile(pages, &offsets))) << DataFile_Error();
    ASSERT_EQ(TexturePages_Count(), static_cast<int32_t>(pages.size()));
    const int32_t surface = Surface_Create(64, 64, -1, 6);
    ASSERT_GE(surface, 0);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "normal blending" : "additive blending");
        ASSERT_TRUE(Surface_PushTarget(0, surface));
        GR_Gpu_Clear(kBackground, 1.0f, 0, 3);
        GR_SetBlendMode(mode);
        for (size_t i = 0; i < pages.size(); ++i) {
            auto* entry = reinterpret_cast<TPageEntry*>(const_cast<uint8_t*>(DataFile_Image()) + offsets[i]);
            ASSERT_TRUE(TPageEntry_IsKnown(entry));
            EXPECT_EQ(TPageEntry_TextureId(entry), TexturePages_TextureId(static_cast<int32_t>(i)));
            const float x = static_cast<float>((i % 4) * 16), y = static_cast<float>((i / 4) * 16);
            ASSERT_TRUE(GR_TPE_Draw(entry, 0, 0, x, y, 1, 1, 0, 0xFFFFFF, 1.0f)) << pages[i].name;
        }
        ASSERT_TRUE(Surface_PopTarget());
        GR_SetBlendMode(0);
        const std::vector<uint8_t> screen = ReadSurface(surface);
        ASSERT_EQ(screen.size(), static_cast<size_t>(64 * 64 * 4));
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(pages[i].name);
            ASSERT_EQ(pages[i].expected.size(), static_cast<size_t>(kPage * kPage * 4));
            const int ox = static_cast<int>((i % 4) * 16), oy = static_cast<int>((i / 4) * 16);
            int wrong = 0;
            for (int y = 0; y < kPage; ++y) {
                for (int x = 0; x < kPage; ++x) {
                    const uint32_t want = Blend(PixelAt(pages[i].expected, kPage, x, y), mode);
                    const uint32_t got = PixelAt(screen, 64, ox + x, oy + y);
                    if (got != want && wrong++ < 3) ADD_FAILURE() << std::hex << "pixel " << x << "," << y << " got " << got << " want " << want;
                }
            }
            // Nothing is drawn beside the page.
            EXPECT_EQ(PixelAt(screen, 64, ox + kPage, oy), kBackground);
            EXPECT_EQ(PixelAt(screen, 64, ox, oy + kPage), kBackground);
        }
    }
}

}  // namespace
