// TXTR, TPAG and EMBI loading with their checks, and the built-in images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/assets/assets_state.h"
#include "engine/assets/builtin_images.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/datafile/data_file.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tools/datafile/texture_images.h"

namespace {

// A little file image assembled by hand: chunk bodies at known offsets.
class FileImage {
public:
    // The buffer starts as zeros, so a field that a test doesn't write reads as 0.
    explicit FileImage(size_t size) : m_bytes(size, 0) {}
    // memcpy keeps writes at unaligned offsets valid and uses the host's byte order. Nothing
    // checks the range: the caller keeps at + 4 within the size given to the constructor.
    void U32(size_t at, uint32_t v) { std::memcpy(&m_bytes[at], &v, 4); }
    void I16(size_t at, int16_t v) { std::memcpy(&m_bytes[at], &v, 2); }
    void Bytes(size_t at, const std::vector<uint8_t>& b) { std::memcpy(&m_bytes[at], b.data(), b.size()); }
    void Text(size_t at, const char* t) { std::memcpy(&m_bytes[at], t, std::strlen(t) + 1); }
    uint8_t* At(size_t at) { return &m_bytes[at]; }
    size_t Size() const { return m_bytes.size(); }
    int16_t I16At(size_t at) const {
        int16_t v;
        std::memcpy(&v, &m_bytes[at], 2);
        return v;
    }

private:
    std::vector<uint8_t> m_bytes;
};

class TexturePageTest : public ::testing::Test {
protected:
    // The loaders keep their pages and textures outside the fixture, so they are dropped here;
    // otherwise a later test would start with these pages still counted.
    void TearDown() override {
        Assets_ResetState();
        Graphics_ResetState();
        DataFile_Free();
    }
    ConsoleCapture m_debug{DebugConsole};
};

// One page descriptor at 100 (blob at 200 unless `blob` says otherwise) and a
// TXTR body at 16.
void OnePage(FileImage& f, uint32_t blob, uint32_t blobSize) {
    // The body is a count followed by one file offset per page. In the descriptor, the blob size
    // is at +8, the declared 4 x 4 size at +12 and +16, and the blob offset at +24.
    f.U32(16, 1);
    f.U32(20, 100);
    f.U32(100, 0);
    f.U32(108, blobSize);
    f.U32(112, 4);
    f.U32(116, 4);
    f.U32(124, blob);
}

TEST_F(TexturePageTest, PagesBecomeTexturesAndEntriesNameThem) {
    FileImage f(512);
    // 2 x 2 pixels of four bytes each make the 16 bytes. The size differs on purpose from the 4 x
    // 4 in the descriptor.
    const std::vector<uint8_t> raw = datafile::EncodeRawImage(2, 2, std::vector<uint8_t>(16, 9));
    f.Bytes(200, raw);
    OnePage(f, 200, static_cast<uint32_t>(raw.size()));
    // TPAG at 40: two entries at 300 (page 0) and 330 (page 5: no such page).
    f.U32(40, 2);
    f.U32(44, 300);
    f.U32(48, 330);
    // An entry keeps its page number as a 16-bit value 20 bytes in.
    f.I16(300 + 20, 0);
    f.I16(330 + 20, 5);
    // Entries go in before the pages, because loading the pages rewrites their page numbers in
    // place. The lengths cover the count and the offsets: 4 + 2 x 4 = 12 here, 4 + 4 = 8 for the
    // single page.
    ASSERT_TRUE(TPAG_Load(f.At(40), 12, f.At(0), f.Size()));
    ASSERT_TRUE(TXTR_Load(f.At(16), 8, f.At(0), f.Size()));
    ASSERT_EQ(TexturePages_Count(), 1);
    const int32_t id = TexturePages_TextureId(0);
    ASSERT_NE(GR_Texture_Find(id), nullptr);
    EXPECT_EQ(f.I16At(320), id);
    // With no page 5 to point at, the number stays as stored and the debug console gets a message.
    EXPECT_EQ(f.I16At(350), 5);
    EXPECT_NE(m_debug.Text().find("what!!!!\n"), std::string::npos);
    EXPECT_TRUE(TPageEntry_IsKnown(f.At(300)));
    // 310 lies inside the entry at 300, but only the start of an entry counts as known.
    EXPECT_FALSE(TPageEntry_IsKnown(f.At(310)));
    const TextureEntry* e = GR_Texture_Find(id);
    // The decoded blob decides the size: 2, not the descriptor's 4.
    EXPECT_EQ(e->requestedWidth, 2);
    EXPECT_EQ(e->dataIndex, 0);
}

TEST_F(TexturePageTest, AnExternalPageTakesItsSizeFromTheDescriptor) {
    FileImage f(256);
    // Blob offset 0 marks a page whose pixels aren't in the file.
    OnePage(f, 0, 0);
    ASSERT_TRUE(TXTR_Load(f.At(16), 8, f.At(0), f.Size()));
    const TextureEntry* e = GR_Texture_Find(TexturePages_TextureId(0));
    ASSERT_NE(e, nullptr);
    // The page still gets a texture record, but no GPU texture behind it; texelWidth is 1 / 4 from
    // the declared width.
    EXPECT_EQ(e->texture, nullptr);
    EXPECT_EQ(e->requestedWidth, 4);
    EXPECT_FLOAT_EQ(e->texelWidth, 0.25f);
    EXPECT_FALSE(GR_Texture_Prepare(TexturePages_TextureId(0), false, false, false, true));
}

TEST_F(TexturePageTest, DamagedTextureChunksAreRefused) {
    struct Case {
        const char* name;
        uint32_t count;
        uint32_t descriptor;
        uint32_t blob;
        // 0xFFFFFFF0 is there for the overflow: added to 200 in 32 bits it wraps to 184, which
        // would look like an end inside the 256-byte file.
        uint32_t blobSize;
        uint32_t chunkLength;
    } cases[] = {
        {"count beyond the chunk", 1000, 100, 200, 16, 8},
        {"descriptor outside the file", 1, 250, 200, 16, 8},
        {"descriptor offset zero", 1, 0, 200, 16, 8},
        {"blob outside the file", 1, 100, 300, 16, 8},
        {"blob size past the end", 1, 100, 200, 0xFFFFFFF0u, 8},
        {"chunk without a count", 1, 100, 200, 16, 2},
    };
    for (const Case& c : cases) {
        FileImage f(256);
        OnePage(f, c.blob, c.blobSize);
        // These two writes replace the count and offset that OnePage just stored, so each row
        // damages a layout that is otherwise the same.
        f.U32(16, c.count);
        f.U32(20, c.descriptor);
        EXPECT_FALSE(TXTR_Load(f.At(16), c.chunkLength, f.At(0), f.Size())) << c.name;
    }
}

TEST_F(TexturePageTest, EmbeddedImagesNeedVersionOne) {
    FileImage f(256);
    f.Text(100, "the_fallbacktexture");
    f.I16(150 + 20, 3);
    f.U32(16, 2);  // version 2: ignored
    f.U32(20, 1);
    f.U32(24, 100);
    f.U32(28, 150);
    // Another version isn't an error: the load succeeds and registers nothing.
    ASSERT_TRUE(EMBI_Load(f.At(16), 16, f.At(0), f.Size()));
    EXPECT_EQ(EmbeddedImage_Count(), 0);
    EXPECT_EQ(EmbeddedImage_Find("fallbacktexture", true), nullptr);
    f.U32(16, 1);
    ASSERT_TRUE(EMBI_Load(f.At(16), 16, f.At(0), f.Size()));
    // The result points into the file image itself, so those bytes must outlive the lookup table.
    // The stored name has a "the_" in front that the wanted name lacks; it is found with true and
    // not with false.
    EXPECT_EQ(EmbeddedImage_Find("fallbacktexture", true), reinterpret_cast<const TPageEntry*>(f.At(150)));
    EXPECT_EQ(EmbeddedImage_Find("fallbacktexture", false), nullptr);
    f.U32(28, 250);  // entry runs past the file
    EXPECT_FALSE(EMBI_Load(f.At(16), 16, f.At(0), f.Size()));
    f.U32(20, 100);  // more images than the chunk holds
    EXPECT_FALSE(EMBI_Load(f.At(16), 16, f.At(0), f.Size()));
}

TEST_F(TexturePageTest, BuiltInImagesAreSeventeenDecodableBlobs) {
    GR_EmbeddedImages_Init();
    for (int32_t i = 0; i < BUILTIN_IMAGE_COUNT; ++i) {
        uint32_t size = 0;
        const uint8_t* image = GR_EmbeddedImages_Get(i, &size);
        ASSERT_NE(image, nullptr) << i;
        EXPECT_TRUE(GR_EmbeddedImages_Contains(image));
        EXPECT_EQ(Image_Sniff(image, size), i == 16 ? ImageKind::Png : ImageKind::Raw) << i;
        const DecodedImage decoded = Image_Decode(image, size, false);
        ASSERT_TRUE(decoded.Ok()) << i;
        // Images 0 to 14 are raw and 64 wide, 15 is raw and 256 wide, and 16 is the PNG, 32 wide.
        EXPECT_EQ(decoded.width, i == 15 ? 256 : (i == 16 ? 32 : 64)) << i;
        if (i < 15) {
            EXPECT_EQ(size, 16400u) << i;
        }
    }
    uint32_t size = 0;
    // The count itself is the first index past the end, and both functions answer it with null.
    EXPECT_EQ(GR_EmbeddedImages_Get(BUILTIN_IMAGE_COUNT, &size), nullptr);
    EXPECT_EQ(GR_EmbeddedTexture_Create(BUILTIN_IMAGE_COUNT), nullptr);
    GpuTexture* particle = GR_EmbeddedTexture_Create(3);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->width, 64);
}

// Each built-in image has one texture: later calls hand back the same one
// until graphics shut-down frees them; then the next call makes it anew.
TEST_F(TexturePageTest, BuiltInImageTexturesAreMadeOnceAndFreedAtShutDown) {
    GpuTexture* font = GR_EmbeddedTexture_Create(15);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GR_EmbeddedTexture_Create(15), font);
    GpuTexture* particle = GR_EmbeddedTexture_Create(3);
    EXPECT_NE(particle, font);
    EXPECT_EQ(GR_EmbeddedTexture_Create(3), particle);
    EXPECT_EQ(GR_EmbeddedTexture_Create(-1), nullptr);
    int32_t width = 0, height = 0;
    GR_Gpu_TextureSize(font, &width, &height);
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 128);
    int32_t records = 0;
    // Counting the device's whole texture list shows what the free really releases: exactly the
    // font and the particle, so the repeated calls and the one with -1 added no records.
    for (GpuTexture* t = GR_Gpu_TextureListHead(); t != nullptr; t = t->next) ++records;
    GR_EmbeddedTextures_Free();
    int32_t left = 0;
    for (GpuTexture* t = GR_Gpu_TextureListHead(); t != nullptr; t = t->next) ++left;
    EXPECT_EQ(left, records - 2);
    // The old pointers are dead after the free. The new texture is compared only with itself,
    // since the allocator may hand out the same address again.
    GpuTexture* again = GR_EmbeddedTexture_Create(15);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GR_EmbeddedTexture_Create(15), again);
}

}  // namespace
