// Skeletal sprite data: the SPRT payload through the real chunk loader
// (pages from texture-page entries, more atlas pages than records, the
// single-page form with its image, damaged texts and truncated payloads),
// the scrambling, path splitting and the read-only queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/skeleton_sprite.h"
#include "engine/graphics/texture_table.h"
#include "engine/assets/spine/spine_atlas.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/skeleton_test_fixture.h"
#include "tests/support/sprite_fixture.h"
#include "tools/datafile/skeleton_payload.h"

namespace {

using namespace image_fixtures;

// Packs fixture skeleton and atlas texts with the datafile writer, loads the result through the
// real chunk loader and checks the sprites that come out. Tests that need a file go through Record
// and Load, then read the global sprite table and the DataFile_ functions. The scrambling, path
// and query tests call the engine directly on local data. The loaded file and the seams live in
// the fixture, and the file has to go before the seams.
class SkeletonSpriteTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        m_seams = std::make_unique<SkeletonSeams>();
    }
    // Members would otherwise be destroyed only after the base TearDown had run, so the file and
    // then the seams are released by hand first.
    void TearDown() override {
        m_file.reset();
        m_seams.reset();
        ValueTest::TearDown();
    }
    static datafile::SpriteRecord Record(const char* name, std::vector<uint8_t> payload) {
        datafile::SpriteRecord r;
        r.name = name;
        r.width = 40;
        r.height = 60;
        r.type = 2;
        r.payload = std::move(payload);
        return r;
    }
    // Returns the loader's verdict, and DataFile_Error then holds the text. In these tests pages
    // has one number per record.
    bool Load(std::vector<std::optional<datafile::SpriteRecord>> records, std::vector<int32_t> pages) {
        m_file = std::make_unique<SpriteFixtureFile>();
        return m_file->Load(std::move(records), pages);
    }

    std::unique_ptr<SkeletonSeams> m_seams;
    std::unique_ptr<SpriteFixtureFile> m_file;
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(SkeletonSpriteTest, PayloadBuildsTheSkeletonWithPagesFromTheEntries) {
    ASSERT_TRUE(Load({Record("spr_hero", datafile::SkeletonPayload(SkeletonFixture_Json(), SkeletonFixture_Atlas(),
                                                                    {{64, 32, 7}}))},
                     {1}))
        << DataFile_Error();
    CSprite* sprite = Sprite_Data(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->type, SPRITE_SKELETAL);
    // This is the largest int32_t, so code must not loop up to frameCount or allocate by it for a
    // skeletal sprite.
    EXPECT_EQ(sprite->frameCount, 2147483647);
    ASSERT_NE(sprite->skeleton, nullptr);
    EXPECT_TRUE(sprite->skeleton->IsValid());
    EXPECT_FALSE(sprite->skeleton->IsPremultiplied());
    EXPECT_EQ(sprite->skeleton->GetPageCount(), 1);
    EXPECT_EQ(sprite->skeleton->GetPageTexture(0), TPageEntry_TextureId(sprite->frameEntries[0]));
    EXPECT_STREQ(Sprite_GetName(0), "spr_hero");
    // Built with an explicit size, because the image is binary and a zero byte would end a C
    // string early.
    const std::string image(reinterpret_cast<const char*>(DataFile_Image()), DataFile_ImageSize());
    EXPECT_EQ(image.find("\"walk\""), std::string::npos) << "the file image keeps its scrambled bytes";
}

TEST_F(SkeletonSpriteTest, AtlasPagesBeyondTheRecordsTakeTheLastRecord) {
    ASSERT_TRUE(Load({Record("spr_two", datafile::SkeletonPayload(SkeletonFixture_Json(), SkeletonFixture_TwoPageAtlas(),
                                                                   {{64, 32, 0}}, 2))},
                     {1}));
    const CSkeletonSprite* skeleton = Sprite_Data(0)->skeleton;
    ASSERT_TRUE(skeleton && skeleton->IsValid());
    ASSERT_EQ(skeleton->GetPageCount(), 2);
    EXPECT_EQ(skeleton->atlas->pages[1]->width, 64) << "the record's size, not the text's 32";
    // rendererObject is untyped, so the cast relies on the loader having stored a
    // SkeletonPageTexture there.
    const auto* second = static_cast<const SkeletonPageTexture*>(skeleton->atlas->pages[1]->rendererObject);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->entry, Sprite_Data(0)->frameEntries[0]);
    EXPECT_EQ(skeleton->GetPageTexture(9), skeleton->GetPageTexture(0)) << "past the last page: the first";
    // Negative indexes take the same fallback, so a caller can't detect a bad page index from the
    // result.
    EXPECT_EQ(skeleton->GetPageTexture(-3), skeleton->GetPageTexture(0));
}

TEST_F(SkeletonSpriteTest, DamagedTextsKeepASkeletalSpriteWithoutDataAndReportIt) {
    std::string broken = SkeletonFixture_Json();
    // The fixture must keep this exact wording: if it isn't found, replace throws
    // std::out_of_range and the test ends there.
    const std::string parent = "\"parent\": \"root\", \"y\": 10";
    broken.replace(broken.find(parent), parent.size(), "\"parent\": \"ghost\"");
    // Load still succeeds, because a text that doesn't parse costs the sprite its data and not the
    // file. The first record fails in the JSON, the second in the atlas.
    ASSERT_TRUE(Load({Record("spr_bad", datafile::SkeletonPayload(broken, SkeletonFixture_Atlas(), {{64, 32, 0}})),
                      Record("spr_badatlas", datafile::SkeletonPayload(SkeletonFixture_Json(), "page.png\nsize: x\n",
                                                                       {{64, 32, 0}}))},
                     {1, 1}));
    for (int32_t i = 0; i < 2; ++i) {
        const CSprite* sprite = Sprite_Data(i);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->type, SPRITE_SKELETAL);
        ASSERT_NE(sprite->skeleton, nullptr);
        EXPECT_FALSE(sprite->skeleton->IsValid());
    }
    // The release report is framed above and below by two lines of 77 exclamation marks, while the
    // debug console gets one plain line.
    const std::string bar(77, '!');
    EXPECT_NE(ReleaseText().find(bar + "\n" + bar + "\nSpine Error Detected: spr_bad - Parent bone not found: ghost\n" +
                                 bar + "\n" + bar + "\n"),
              std::string::npos)
        << ReleaseText();
    EXPECT_NE(ReleaseText().find("Spine Error Detected: spr_badatlas - Invalid page size"), std::string::npos);
    EXPECT_NE(m_debug.Text().find("Error: Parent bone not found: ghost\n"), std::string::npos);
}

TEST_F(SkeletonSpriteTest, TruncatedPayloadsFailTheChunkWithAMessage) {
    const std::vector<uint8_t> good =
        datafile::SkeletonPayload(SkeletonFixture_Json(), SkeletonFixture_Atlas(), {{64, 32, 0}});
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
        const char* error;
    };
    std::vector<uint8_t> hugeJson = good;
    const uint32_t huge = 0x7FFFFFF0;
    // The JSON length sits at byte 8. 0x7FFFFFF0 is 15 below the signed 32-bit maximum, so adding
    // it to a larger offset in that type would overflow.
    std::memcpy(hugeJson.data() + 8, &huge, 4);
    std::vector<uint8_t> manyPages = good;
    const uint32_t pages = 50000;
    // The page count sits at byte 16. It now promises 50000 records where the payload carries one.
    std::memcpy(manyPages.data() + 16, &pages, 4);
    const Case cases[] = {
        {"header", std::vector<uint8_t>(good.begin(), good.begin() + 6), "truncated skeleton header"},
        {"json length", hugeJson, "run past the end of the file"},
        {"page count", manyPages, "run past the end of the file"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Load({Record("spr_cut", c.payload)}, {1})) << c.name;
        // The message is read before the file is dropped on the next line.
        EXPECT_NE(std::string(DataFile_Error()).find(c.error), std::string::npos) << c.name << ": " << DataFile_Error();
        // Load constructs the new file before its assignment destroys the old one, so the old one
        // is released here to keep the two from overlapping.
        m_file.reset();
    }
}

TEST_F(SkeletonSpriteTest, LaterFormatVersionsBuildNoSkeleton) {
    ASSERT_TRUE(Load({Record("spr_new", datafile::SkeletonPayload(SkeletonFixture_Json(), SkeletonFixture_Atlas(),
                                                                   {{64, 32, 0}}, 4))},
                     {1}));
    EXPECT_EQ(Sprite_Data(0)->type, SPRITE_SKELETAL);
    // A null skeleton differs from one that is present but not valid, so users must test the
    // pointer before calling IsValid.
    EXPECT_EQ(Sprite_Data(0)->skeleton, nullptr);
}

TEST_F(SkeletonSpriteTest, SinglePagePayloadDecodesItsImageAndTheSpriteFreesIt) {
    // The 8 by 4 image differs from the record's 64 by 32 on purpose, which lets the size checks
    // below tell which one won.
    const std::vector<uint8_t> pixels = Pixels(8, 4, [](int x, int) { return Rgba(uint8_t(x * 30), 0, 0); });
    const std::vector<uint8_t> png = MakePng(8, 4, pixels, 4);
    ASSERT_FALSE(png.empty());
    ASSERT_TRUE(Load({Record("spr_one", datafile::SkeletonPayloadSinglePage(SkeletonFixture_Json(),
                                                                           SkeletonFixture_Atlas(), {64, 32, 0}, png))},
                     {0}));
    const CSkeletonSprite* skeleton = Sprite_Data(0)->skeleton;
    ASSERT_TRUE(skeleton && skeleton->IsValid());
    const int64_t texture = skeleton->GetPageTexture(0);
    ASSERT_GE(texture, 0);
    EXPECT_NE(GR_Texture_Find(int32_t(texture)), nullptr);
    EXPECT_EQ(skeleton->atlas->pages[0]->width, 8) << "the decoded image's size";
    EXPECT_EQ(skeleton->atlas->pages[0]->height, 4);
    // The texture id was copied out beforehand. The skeleton pointer came from the sprite and is
    // not used after this call.
    Sprite_ClearAll();
    EXPECT_EQ(GR_Texture_Find(int32_t(texture)), nullptr) << "the page's own texture goes with the sprite";
}

TEST_F(SkeletonSpriteTest, ScramblingAgreesWithTheWriterAndRoundTrips) {
    std::string text = "{\"bones\": []}";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    datafile::SkeletonScramble(bytes.data(), bytes.size());
    // Guards against a scramble that changes nothing, which would pass the round trip below.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), text);
    Skeleton_Unscramble(bytes.data(), bytes.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    // bytes is plain text again here, so this compares the engine's own scrambling with the
    // writer's, byte for byte.
    Skeleton_Scramble(bytes.data(), bytes.size());
    std::vector<uint8_t> writer(text.begin(), text.end());
    datafile::SkeletonScramble(writer.data(), writer.size());
    EXPECT_EQ(bytes, writer);
}

TEST_F(SkeletonSpriteTest, PathsSplitAtTheLastDotOfTheFileName) {
    // The directory keeps its trailing separator, of either kind, and is empty without one. In
    // "dir.d/file" the dot belongs to the directory, so nothing is cut from the name.
    const struct {
        const char* path;
        const char* directory;
        const char* base;
    } cases[] = {
        {"dir/hero.old.json", "dir/", "hero.old"},
        {"a\\b\\c.json", "a\\b\\", "c"},
        {"dir.d/file", "dir.d/", "file"},
        {"plain", "", "plain"},
    };
    for (const auto& c : cases) {
        std::string directory, base;
        Skeleton_SplitPath(c.path, &directory, &base);
        EXPECT_EQ(directory, c.directory) << c.path;
        EXPECT_EQ(base, c.base) << c.path;
    }
}

TEST_F(SkeletonSpriteTest, QueriesListTheDataInItsOrder) {
    CSkeletonSprite skeleton;
    ASSERT_TRUE(skeleton.LoadFromTexts(SkeletonFixture_Atlas(), std::strlen(SkeletonFixture_Atlas()),
                                       SkeletonFixture_Json(), std::strlen(SkeletonFixture_Json()), ""));
    EXPECT_EQ(skeleton.AnimationNames(), (std::vector<std::string>{"walk", "idle"}));
    EXPECT_EQ(skeleton.SkinNames(), (std::vector<std::string>{"default", "alt"}));
    EXPECT_EQ(skeleton.BoneNames(), (std::vector<std::string>{"root", "hip", "arm"}));
    EXPECT_EQ(skeleton.SlotNames(), (std::vector<std::string>{"body", "head", "hitbox", "cape"}));
    // The list holds the names used for lookup in the slot. "helmet", which the alt skin stores
    // under "head", is therefore not in it.
    EXPECT_EQ(skeleton.GetSlotAttachmentNames("head"), (std::vector<std::string>{"hat", "head"}));
    EXPECT_TRUE(skeleton.GetSlotAttachmentNames("tail").empty());
    // The first animation is "walk" with 1 second; "idle" would give 2.
    EXPECT_FLOAT_EQ(skeleton.FirstAnimationDuration(), 1.0f);
    EXPECT_EQ(skeleton.GetPageTexture(0), -1) << "no texture hook made one: no renderer object";
}

}  // namespace
