// Loading a second game file in one process: the first file's page textures
// decode from its image, so they are freed (their ids given back) before the
// new file's pages are made, and nothing reads the old image afterwards.
#include <gtest/gtest.h>

#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/texture_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/texture_images.h"

namespace {

std::vector<uint8_t> OnePageFile(uint8_t shade) {
    datafile::DataFileWriter writer;
    writer.WriteGeneral(datafile::GeneralInfo());
    datafile::TextureEntry page;
    page.width = page.height = 2;
    page.imageData = datafile::EncodeRawImage(2, 2, std::vector<uint8_t>(16, shade));
    writer.WriteTextures({page, page});
    return writer.Finish();
}

class TextureReloadTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ResetTextureAreas();
        InitDevice(64, 64);
    }
    void TearDown() override {
        ResetTextureAreas();
        GraphicsTest::TearDown();
    }
};

TEST_F(TextureReloadTest, ASecondFileReplacesTheFirstFilesPageTextures) {
    ASSERT_TRUE(LoadTextureFile(OnePageFile(40))) << DataFile_Error();
    const int32_t first = TexturePages_TextureId(0);
    GR_Gpu_PrepareTexture(GR_Texture_Find(first)->texture);
    const int32_t tableSize = GR_Texture_TableSize();

    ASSERT_TRUE(LoadTextureFile(OnePageFile(200))) << DataFile_Error();
    EXPECT_EQ(GR_Texture_TableSize(), tableSize) << "the old pages' ids are reused";
    TextureEntry* e = GR_Texture_Find(TexturePages_TextureId(0));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->texture, nullptr);
    EXPECT_TRUE(Wad_ContainsPointer(e->texture->source)) << "decodes from the new image";
    for (int32_t id = 0; id < GR_Texture_TableSize(); ++id) {
        const TextureEntry* other = GR_Texture_Find(id);
        if (other != nullptr && other->texture != nullptr && other->texture->source != nullptr && !other->borrowed) {
            EXPECT_TRUE(Wad_ContainsPointer(other->texture->source) || other->dataIndex < 0) << id;
        }
    }
    GR_Gpu_PrepareTexture(e->texture);
}

}  // namespace
