// A new device put in place of the running one while a game file is loaded:
// the page textures keep their ids, so what a page entry names still draws
// from its page, and the textures of the new device take free ids.
#include <gtest/gtest.h>

#include "engine/graphics/device.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/texture_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/texture_images.h"

namespace {

std::vector<uint8_t> DeviceSwitchTwoPages() {
    datafile::DataFileWriter writer;
    writer.WriteGeneral(datafile::GeneralInfo());
    datafile::TextureEntry first, second;
    first.width = first.height = second.width = second.height = 2;
    first.imageData = datafile::EncodeRawImage(2, 2, std::vector<uint8_t>(16, 40));
    second.imageData = datafile::EncodeRawImage(2, 2, std::vector<uint8_t>(16, 200));
    writer.WriteTextures({first, second});
    return writer.Finish();
}

class DeviceSwitchTest : public GraphicsTest {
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

TEST_F(DeviceSwitchTest, PagesKeepTheirIdsAndTheNewDevicesTexturesTakeFreeOnes) {
    ASSERT_TRUE(LoadTextureFile(DeviceSwitchTwoPages())) << DataFile_Error();
    const int32_t pages[2] = {TexturePages_TextureId(0), TexturePages_TextureId(1)};
    GpuTexture* before[2] = {GR_Texture_Find(pages[0])->texture, GR_Texture_Find(pages[1])->texture};
    ASSERT_NE(before[0], nullptr);
    ASSERT_NE(before[1], nullptr);
    const int32_t oldSurface = Surface_Create(8, 8, -1, 6);
    ASSERT_GE(oldSurface, 0);

    ASSERT_TRUE(GR_Gpu_SwitchDevice(nullptr, 64, 64, 0));
    ASSERT_NE(GR_Gpu_Device(), nullptr);
    EXPECT_FALSE(Surface_Exists(oldSurface)) << "surfaces go with the old device";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TexturePages_TextureId(i), pages[i]);
        const TextureEntry* entry = GR_Texture_Find(pages[i]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->texture, before[i]);
        EXPECT_EQ(entry->texture->textureId, pages[i]);
    }
    const int32_t white = GR_Display().whiteTextureId;
    ASSERT_NE(GR_Texture_Find(white), nullptr);
    EXPECT_NE(white, pages[0]);
    EXPECT_NE(white, pages[1]);
    EXPECT_EQ(GR_Texture_Find(white)->texture->textureId, white);

    // A surface of the new device set as the target while a page is drawn:
    // the page is bound, not refused as the target's own texture.
    const int32_t surface = Surface_Create(16, 16, -1, 6);
    ASSERT_GE(surface, 0);
    const int32_t surfaceTexture = Surface_GetTexture(surface);
    EXPECT_NE(surfaceTexture, pages[0]);
    EXPECT_NE(surfaceTexture, pages[1]);
    EXPECT_NE(surfaceTexture, white);
    GR_Gpu_StartFrame();
    ASSERT_TRUE(Surface_PushTarget(0, surface));
    GR_Gpu_SetTexture(0, before[1]);
    EXPECT_EQ(GR_Gpu_StageTexture(0), before[1]);
    EXPECT_EQ(DebugText(), "");
    ASSERT_TRUE(Surface_PopTarget());
}

}  // namespace
