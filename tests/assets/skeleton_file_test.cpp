// Skeletal sprites from a file pair: a ".json" name loads the skeleton with
// its ".atlas" beside it (page images from the same folder, sized as
// decoded), and anything missing or broken leaves the name to the image
// loader.
#include "engine/assets/assets_state.h"
#include "tests/support/skeleton_test_fixture.h"
#include "tests/support/sprite_runtime_fixture.h"

namespace {

// Fixture that writes a skeleton's files into the bundle folder and loads them by plain name
// through the sprite loaders. The skeleton seams stay installed for the length of a test, and
// console output is collected from the moment the fixture is built.
class SkeletonFileTest : public SpriteRuntimeTest {
protected:
    void SetUp() override {
        SpriteRuntimeTest::SetUp();
        m_seams = std::make_unique<SkeletonSeams>();
        const std::string atlas = std::string(SkeletonFixture_Atlas());
        std::string halfSize = atlas;
        // The atlas text is made to claim half the real image size, so a test can tell which of
        // the two sizes the page ends up with. Both strings are 12 characters long. If the
        // fixture's atlas lost this text, find would return npos and replace would throw, so SetUp
        // would fail visibly.
        halfSize.replace(halfSize.find("size: 64, 32"), 12, "size: 32, 16");
        // The two dots are deliberate: the atlas name must be built by swapping just the last
        // extension, hero.old.json to hero.old.atlas. The image is hero.png because the page name
        // comes from the atlas text, not from the name of the skeleton.
        Write("bundle/hero.old.atlas", std::vector<uint8_t>(halfSize.begin(), halfSize.end()));
        const std::string json = SkeletonFixture_Json();
        Write("bundle/hero.old.json", std::vector<uint8_t>(json.begin(), json.end()));
        Write("bundle/hero.png", Png(64, 32, [](int, int) { return image_fixtures::Rgba(0, 128, 255); }));
    }
    // Undoes SetUp in reverse: the asset state is reset while the seams are still installed, and
    // the base fixture is taken down last.
    void TearDown() override {
        Assets_ResetState();
        m_seams.reset();
        SpriteRuntimeTest::TearDown();
    }
    std::unique_ptr<SkeletonSeams> m_seams;
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(SkeletonFileTest, AJsonNameLoadsTheSkeletonAndItsAtlasBesideIt) {
    auto* sprite = new CSprite();
    // The sprite is added before it is loaded, and loading must leave its registered name alone,
    // as the later name check shows.
    const int32_t index = Sprite_Add(sprite, "spr_file");
    ASSERT_TRUE(sprite->LoadFromFile("hero.old.json", 1, false, false, false, 0, 0, false));
    EXPECT_EQ(sprite->type, SPRITE_SKELETAL);
    EXPECT_EQ(sprite->frameCount, 2147483647);
    ASSERT_NE(sprite->skeleton, nullptr);
    EXPECT_TRUE(sprite->skeleton->IsValid());
    EXPECT_EQ(sprite->width, 26) << "the set-up pose's extent";
    EXPECT_EQ(sprite->height, 32);
    EXPECT_STREQ(Sprite_GetName(index), "spr_file");
    // This reference points into the sprite's own atlas, so it may not be used after
    // Sprite_ClearAll below. The texture index is copied out as a number and stays usable for the
    // last lookup.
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
    // The JSON stops in the middle of a key, while the atlas written next to it is complete, so
    // the failure can be blamed on the JSON alone. The same sprite object is used again after the
    // first failure, and its skeleton must stay null both times.
    Write("bundle/broken.json", {'{', '"'});
    Write("bundle/broken.atlas", std::vector<uint8_t>(SkeletonFixture_Atlas(),
                                                       SkeletonFixture_Atlas() + std::strlen(SkeletonFixture_Atlas())));
    EXPECT_FALSE(sprite.LoadFromFile("broken.json", 1, false, false, false, 0, 0, false));
    EXPECT_EQ(sprite.skeleton, nullptr);
    EXPECT_NE(m_debug.Text().find("Error: Invalid skeleton JSON"), std::string::npos) << m_debug.Text();
}

// --- sprite_add_ext: the asynchronous loader -------------------------------------------------------

TEST_F(SkeletonFileTest, SpriteAddExtLoadsASkeletonThroughItsRequestAndPostsTheEvent) {
    const std::string two = SkeletonFixture_TwoPageAtlas();
    Write("bundle/duo.atlas", std::vector<uint8_t>(two.begin(), two.end()));
    const std::string json = SkeletonFixture_Json();
    Write("bundle/duo.json", std::vector<uint8_t>(json.begin(), json.end()));
    Write("bundle/hero2.png", Png(32, 32, [](int, int) { return image_fixtures::Rgba(255, 0, 0); }));
    // Runs the whole load twice, since prefetching must not change the outcome. Expecting exactly
    // one event in both rounds also means that ImageEvents must hand over just the events that
    // came since it was last asked.
    for (bool prefetch : {true, false}) {
        SCOPED_TRACE(prefetch ? "prefetch" : "no prefetch");
        const int32_t index = Sprite_AddExt("duo.json", 1, 3, 4, prefetch);
        ASSERT_GE(index, 0);
        // Parsed: the request now reads the two recorded page files.
        EXPECT_EQ(TextureLoadManager_Get()->PendingSpriteRequests(), 1);
        EXPECT_EQ(Sprite_Data(index)->type, SPRITE_BITMAP) << "nothing is built before the request steps";
        // A fixed number of steps, not a loop until the request is done: a request that gets stuck
        // then fails the check on the next line and does not hang the test.
        for (int i = 0; i < 8; ++i) TextureLoadManager_Get()->Update();
        EXPECT_EQ(TextureLoadManager_Get()->PendingSpriteRequests(), 0);
        // The sprite is looked up again by index after the updates, since the bitmap seen before
        // them has meanwhile become a skeletal sprite.
        const CSprite* sprite = Sprite_Data(index);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->type, SPRITE_SKELETAL);
        EXPECT_EQ(sprite->frameCount, 2147483647);
        EXPECT_EQ(sprite->xOrigin, 3);
        EXPECT_EQ(sprite->width, 26);
        ASSERT_NE(sprite->skeleton, nullptr);
        ASSERT_EQ(sprite->skeleton->GetPageCount(), 2);
        for (int32_t page : {0, 1}) {
            const int64_t texture = sprite->skeleton->GetPageTexture(page == 0 ? 0 : 1);
            ASSERT_GE(texture, 0) << page;
            EXPECT_NE(GR_Texture_Find(int32_t(texture)), nullptr) << page;
        }
        const std::vector<AsyncEventMap> events = ImageEvents();
        ASSERT_EQ(events.size(), 1u);
        // The event's id is the sprite index that Sprite_AddExt returned, which is how a script
        // matches the event to its call. Status 0 is success; the failing loads in the next test
        // report -4.
        EXPECT_EQ(Number(events[0], "id"), index);
        EXPECT_EQ(Number(events[0], "status"), 0);
    }
}

TEST_F(SkeletonFileTest, SpriteAddExtOfABrokenSkeletonReportsAReadFailure) {
    Write("bundle/bad.json", {'{', '"'});
    Write("bundle/bad.atlas", std::vector<uint8_t>(SkeletonFixture_Atlas(),
                                                    SkeletonFixture_Atlas() + std::strlen(SkeletonFixture_Atlas())));
    // This is valid JSON, so the missing atlas is enough to fail the load. The broken pair above
    // has its atlas and fails on the JSON.
    Write("bundle/lonely.json", {'{', '}'});  // no atlas beside it
    for (const char* name : {"bad.json", "lonely.json"}) {
        SCOPED_TRACE(name);
        // The call still returns a valid index, and the sprite stays in place without a skeleton.
        // A caller learns of the failure from the event and not from the return value.
        const int32_t index = Sprite_AddExt(name, 1, 0, 0, true);
        ASSERT_GE(index, 0);
        for (int i = 0; i < 4; ++i) TextureLoadManager_Get()->Update();
        EXPECT_EQ(Sprite_Data(index)->skeleton, nullptr);
        const std::vector<AsyncEventMap> events = ImageEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(Number(events[0], "status"), -4);  // the read (or parse) failed
    }
    EXPECT_NE(m_debug.Text().find("Error: Invalid skeleton JSON"), std::string::npos) << m_debug.Text();
}

}  // namespace
