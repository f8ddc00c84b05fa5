// Skeletal sprites from a file pair: a ".json" name loads the skeleton with
// its ".atlas" beside it (page images from the same folder, sized as
// decoded), and anything missing or broken leaves the name to the image
// loader.
#include "tests/assets/skeleton_test_fixture.h"
#include "tests/assets/sprite_runtime_fixture.h"

namespace {

class SkeletonFileTest : public SpriteRuntimeTest {
protected:
    void SetUp() override {
        SpriteRuntimeTest::SetUp();
        m_seams = std::make_unique<SkeletonSeams>();
        const std::string atlas = std::string(SkeletonFixture_Atlas());
        std::string halfSize = atlas;
        halfSize.replace(halfSize.find("size: 64, 32"), 12, "size: 32, 16");
        Write("bundle/hero.old.atlas", std::vector<uint8_t>(halfSize.begin(), halfSize.end()));
        const std::string json = SkeletonFixture_Json();
        Write("bundle/hero.old.json", std::vector<uint8_t>(json.begin(), json.end()));
        Write("bundle/hero.png", Png(64, 32, [](int, int) { return image_fixtures::Rgba(0, 128, 255); }));
    }
    void TearDown() override {
        Sprite_ClearAll();
        m_seams.reset();
        SpriteRuntimeTest::TearDown();
    }
    std::unique_ptr<SkeletonSeams> m_seams;
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(SkeletonFileTest, AJsonNameLoadsTheSkeletonAndItsAtlasBesideIt) {
    auto* sprite = new CSprite();
    const int32_t index = Sprite_Add(sprite, "spr_file");
    ASSERT_TRUE(sprite->LoadFromFile("hero.old.json", 1, false, false, false, 0, 0, false));
    EXPECT_EQ(sprite->type, SPRITE_SKELETAL);
    EXPECT_EQ(sprite->frameCount, 2147483647);
    ASSERT_NE(sprite->skeleton, nullptr);
    EXPECT_TRUE(sprite->skeleton->IsValid());
    EXPECT_EQ(sprite->width, 26) << "the set-up pose's extent";
    EXPECT_EQ(sprite->height, 32);
    EXPECT_STREQ(Sprite_GetName(index), "spr_file");
    const SkAtlasPage& page = *sprite->skeleton->atlas->pages[0];
    EXPECT_EQ(page.width, 64) << "the decoded image's size, not the text's 32";
    const int64_t texture = sprite->skeleton->GetPageTexture(0);
    ASSERT_GE(texture, 0);
    EXPECT_NE(GR_Texture_Find(int32_t(texture)), nullptr);
    EXPECT_NE(m_debug.Text().find("First region name: body, x: 0, y: 0\n"), std::string::npos) << m_debug.Text();
    EXPECT_NE(m_debug.Text().find("First page name: hero.png, size: 64, 32\n"), std::string::npos);
    EXPECT_NE(m_debug.Text().find("Default skin name: default\n"), std::string::npos);
    Sprite_ClearAll();
    EXPECT_EQ(GR_Texture_Find(int32_t(texture)), nullptr) << "a file page's texture goes with the sprite";
}

TEST_F(SkeletonFileTest, MissingOrBrokenFilesFallBackToTheImageLoader) {
    CSprite sprite;
    EXPECT_FALSE(sprite.LoadFromFile("nobody.json", 1, false, false, false, 0, 0, false));
    EXPECT_EQ(sprite.skeleton, nullptr);
    Write("bundle/broken.json", {'{', '"'});
    Write("bundle/broken.atlas", std::vector<uint8_t>(SkeletonFixture_Atlas(),
                                                       SkeletonFixture_Atlas() + std::strlen(SkeletonFixture_Atlas())));
    EXPECT_FALSE(sprite.LoadFromFile("broken.json", 1, false, false, false, 0, 0, false));
    EXPECT_EQ(sprite.skeleton, nullptr);
    EXPECT_NE(m_debug.Text().find("Error: Invalid skeleton JSON"), std::string::npos) << m_debug.Text();
}

}  // namespace
