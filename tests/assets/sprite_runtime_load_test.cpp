// Sprites loaded from image files at run time: strips cut into frames, the
// save area before the program folder, bad files refused without a trace,
// sprite_replace, and sprite_add_ext through the load manager with its image
// events.
#include "tests/support/sprite_runtime_fixture.h"
#include "tests/support/skeleton_fixture.h"
#include "tests/support/sprite_fixture.h"

#include "engine/assets/sprite_download_provider.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/texture_page.h"

namespace {

using image_fixtures::Rgba;

// Writes small images into the bundle and save folders, loads them by name and checks the
// resulting sprite, the slot count and the log. Sprite_Add has its frames ready when it returns.
// Sprite_AddExt returns an index first and needs several Update calls on the load manager before
// the frames exist, after which ImageEvents shows the outcome. Tests that expect a failure
// therefore look at the return value, the event or both.
class SpriteLoadTest : public SpriteRuntimeTest {};

TEST_F(SpriteLoadTest, AStripIsCutIntoEqualFramesAndLeftoverColumnsAreDropped) {
    struct Case {
        // The frame width is the image width divided by the frame count, rounded down: 103 / 4 =
        // 25, which leaves 3 columns over. A count of 0 or below is taken as one frame over the
        // whole image.
        int imageWidth, frames, frameWidth, frameCount;
    } cases[] = {{100, 4, 25, 4}, {103, 4, 25, 4}, {30, 0, 30, 1}, {30, -5, 30, 1}};
    for (const Case& c : cases) {
        // The same file name is rewritten for each case, so the loader has to read the file again
        // every time. Red holds the column number, which fits a byte at these widths.
        Write("bundle/strip.png", Png(c.imageWidth, 20, [](int x, int) { return Rgba(uint8_t(x), 0, 0); }));
        const int32_t index = Sprite_Add("strip.png", c.frames, false, false, false, 3, 4, false);
        ASSERT_GE(index, 0) << c.imageWidth << "/" << c.frames;
        const CSprite* s = Sprite_Data(index);
        EXPECT_EQ(s->frameCount, c.frameCount);
        EXPECT_EQ(s->width, c.frameWidth);
        EXPECT_EQ(s->height, 20);
        EXPECT_EQ(s->xOrigin, 3);
        ASSERT_EQ(s->bitmapCount, c.frameCount);
        // Frame 1 starts at column frameWidth of the strip.
        if (c.frameCount > 1) {
            // The low byte is red, so for a strip of 25-pixel frames the first pixel of frame 1
            // must read 25.
            EXPECT_EQ(s->bitmaps[1]->Pixel(0, 0) & 0xFF, uint32_t(c.frameWidth));
        }
        ASSERT_NE(s->frameEntries, nullptr);
        EXPECT_GE(TPageEntry_TextureId(s->frameEntries[0]), 0) << "each frame has a texture of its own";
        EXPECT_STREQ(Sprite_GetName(index), ("__newsprite" + std::to_string(index)).c_str());
    }
}

TEST_F(SpriteLoadTest, BadFilesGiveMinusOneAndGiveTheSlotUp) {
    std::vector<uint8_t> truncated = Png(8, 8, [](int, int) { return Rgba(1, 2, 3); });
    // Half the file is missing, so the image data ends early although the start still looks like a
    // PNG.
    truncated.resize(truncated.size() / 2);
    std::vector<uint8_t> hugeHeader = Png(8, 8, [](int, int) { return Rgba(1, 2, 3); });
    // A PNG has an 8-byte signature, then a 4-byte length and a 4-byte type, so byte 16 is the top
    // byte of the big-endian width. The width becomes 0x7F000008.
    hugeHeader[16] = 0x7F;  // width far beyond any image the engine decodes
    Write("bundle/truncated.png", truncated);
    Write("bundle/huge.png", hugeHeader);
    Write("bundle/text.png", {'h', 'e', 'l', 'l', 'o'});
    Write("bundle/narrow.png", Png(3, 2, [](int, int) { return Rgba(1, 2, 3); }));
    // A valid image one level above the bundle, so the refusal of "../outside.png" is due to its
    // path and not to a missing file.
    Write("outside.png", Png(2, 2, [](int, int) { return Rgba(1, 2, 3); }));
    // A failed add has to return the table to this size. That differs from deleting a sprite,
    // which leaves its slot behind.
    const int32_t before = Sprite_SlotCount();
    const struct {
        const char* name;
        int32_t frames;
    } cases[] = {{"missing.png", 1}, {"truncated.png", 1}, {"huge.png", 1}, {"text.png", 1},
                 {"narrow.png", 1000000}, {"../outside.png", 1}, {"/etc/passwd", 1}, {"https://example.com/a.png", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Sprite_Add(c.name, c.frames, false, false, false, 0, 0, false), -1) << c.name;
        EXPECT_EQ(Sprite_SlotCount(), before) << c.name << ": the slot is given up";
    }
    // Dividing 3 columns among 1000000 frames would make frames 0 pixels wide, so the count is
    // refused before any are cut.
    EXPECT_NE(m_debug.Text().find("1000000 frames do not fit an image 3 pixels wide"), std::string::npos);
    EXPECT_NE(m_debug.Text().find("loading from a URL is not available"), std::string::npos);
}

TEST_F(SpriteLoadTest, TheSaveAreaComesBeforeTheProgramFolder) {
    Write("bundle/pic.png", Png(4, 4, [](int, int) { return Rgba(10, 0, 0); }));
    // The two files differ in width, so the width of the sprite tells which folder was read.
    Write("save/pic.png", Png(6, 4, [](int, int) { return Rgba(20, 0, 0); }));
    const int32_t index = Sprite_Add("pic.png", 1, false, false, false, 0, 0, false);
    ASSERT_GE(index, 0);
    EXPECT_EQ(Sprite_Data(index)->width, 6);
}

TEST_F(SpriteLoadTest, RemoveBackKeepsMasksAndBoxOfTheOpaquePixels) {
    // A 10 x 8 frame: background colour everywhere but a 4 x 3 block at (3, 2).
    const int32_t index = AddStrip(10, 8, 1, [](int, int x, int y) {
        return x >= 3 && x < 7 && y >= 2 && y < 5 ? Rgba(200, 0, 0) : Rgba(0, 255, 0);
    }, true);
    ASSERT_GE(index, 0);
    const CSprite* s = Sprite_Data(index);
    EXPECT_TRUE(s->transparent);
    // The box edges are inclusive: columns 3 to 6 and rows 2 to 4 hold the block, so right is 3 +
    // 4 - 1 and bottom is 2 + 3 - 1.
    EXPECT_EQ(s->bbox.left, 3);
    EXPECT_EQ(s->bbox.top, 2);
    EXPECT_EQ(s->bbox.right, 6);
    EXPECT_EQ(s->bbox.bottom, 4);
    ASSERT_EQ(s->generatedMaskCount, 1) << "precise masks from the frame";
    const uint8_t* bits = s->GetCollisionMask(0);
    EXPECT_TRUE(s->MaskBit(3, 2, bits));
    // Tested directly left of the block, and then directly right of it in its last row, to catch a
    // mask that is one column off.
    EXPECT_FALSE(s->MaskBit(2, 2, bits));
    EXPECT_FALSE(s->MaskBit(7, 4, bits));
}

TEST_F(SpriteLoadTest, ReplaceLoadsIntoTheSameIndexAndRefusesMissingSprites) {
    Write("bundle/a.png", Png(4, 4, [](int, int) { return Rgba(1, 0, 0); }));
    Write("bundle/b.png", Png(12, 6, [](int, int) { return Rgba(2, 0, 0); }));
    const int32_t index = Sprite_Add("a.png", 1, false, false, false, 0, 0, false);
    // Set up before the replace, so that it can see the sprite being reported as changed.
    SpriteNoticeRoom room{index};
    // The results tell three cases apart: 1 for a loaded image, 0 for a file that cannot be loaded
    // and -1 for a sprite that does not exist. Here 12 columns in 3 frames give a width of 4.
    EXPECT_EQ(Real("sprite_replace", {double(index), "b.png", 3.0, 0.0, 0.0, 1.0, 2.0}), 1);
    EXPECT_EQ(Sprite_Data(index)->frameCount, 3);
    EXPECT_EQ(Sprite_Data(index)->width, 4);
    EXPECT_EQ(Sprite_Data(index)->collisionKind, 1) << "sprite_replace asks for precise collision";
    EXPECT_TRUE(room.Dirty(index));
    // The old frames must still be there after this call, so they cannot be given up before the
    // new file has loaded.
    EXPECT_EQ(Real("sprite_replace", {double(index), "nothing.png", 1.0, 0.0, 0.0, 0.0, 0.0}), 0);
    EXPECT_EQ(Sprite_Data(index)->width, 4) << "a failed replace leaves the sprite as it was";
    EXPECT_EQ(Real("sprite_replace", {77.0, "b.png", 1.0, 0.0, 0.0, 0.0, 0.0}), -1);
}

TEST_F(SpriteLoadTest, SpriteAddReturnsASpriteReference) {
    Write("bundle/a.png", Png(4, 4, [](int, int) { return Rgba(1, 0, 0); }));
    const CValue ref = CallBuiltinByName("sprite_add", {"a.png", 1.0, 0.0, 0.0, 0.0, 0.0});
    ASSERT_EQ(RValue_Kind(ref.raw()), uint32_t(VALUE_REF));
    // The low 32 bits of a reference hold the sprite index, and the mask drops what is above them.
    // After a failed add the same bits read as -1.
    EXPECT_TRUE(Sprite_Exists(int32_t(ref.raw()->v64 & 0xFFFFFFFF)));
    const CValue failed = CallBuiltinByName("sprite_add", {"none.png", 1.0, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(int32_t(failed.raw()->v64 & 0xFFFFFFFF), -1);
}

// --- sprite_add_ext ----------------------------------------------------------------------------

TEST_F(SpriteLoadTest, AddExtBuildsCroppedEntriesOnOneTextureAndPostsStatusZero) {
    // Two 8 x 6 frames: the first opaque in a 3 x 2 block at (2, 1), the second fully transparent.
    Write("bundle/two.png", Png(16, 6, [](int x, int y) {
        return x >= 2 && x < 5 && y >= 1 && y < 3 ? Rgba(9, 9, 9) : Rgba(0, 0, 0, 0);
    }));
    const int32_t index = Sprite_AddExt("two.png", 2, 1, 1, true);
    ASSERT_GE(index, 0);
    // The load moves on in steps, one Update at a time. Four calls are enough for these small
    // images.
    for (int i = 0; i < 4; ++i) TextureLoadManager_Get()->Update();
    const CSprite* s = Sprite_Data(index);
    ASSERT_EQ(s->frameCount, 2);
    EXPECT_EQ(s->width, 8);
    EXPECT_EQ(s->height, 6);
    ASSERT_EQ(s->textureCount, 1) << "one texture for the whole strip";
    const TPageEntry& first = *s->frameEntries[0];
    // The entry is the opaque block and not the full frame: it starts at (2, 1) on the strip and
    // is 3 x 2, while the original size stays 8 wide so the trimmed margin can be put back.
    EXPECT_EQ(first.x, 2);
    EXPECT_EQ(first.y, 1);
    EXPECT_EQ(first.cropWidth, 3);
    EXPECT_EQ(first.cropHeight, 2);
    EXPECT_EQ(first.xOffset, 2);
    EXPECT_EQ(first.originalWidth, 8);
    const TPageEntry& second = *s->frameEntries[1];
    // A frame with no opaque pixel has nothing to crop to. It keeps a 1 x 1 entry at offset 0, so
    // its size is never zero.
    EXPECT_EQ(second.cropWidth, 1);
    EXPECT_EQ(second.cropHeight, 1);
    EXPECT_EQ(second.xOffset, 0);
    EXPECT_EQ(TPageEntry_TextureId(&second), s->textureIds[0]);
    // The transparent frame adds nothing to the box, which is the first frame's block: columns 2
    // to 4 and rows 1 to 2, edges included.
    EXPECT_EQ(s->bbox.left, 2);
    EXPECT_EQ(s->bbox.right, 4);
    EXPECT_EQ(s->bbox.bottom, 2);
    const std::vector<AsyncEventMap> events = ImageEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Number(events[0], "status"), 0);
    EXPECT_EQ(Number(events[0], "id"), index);
    // A local file that loads reports 200 just as a download would, and one that is missing
    // reports 0.
    EXPECT_EQ(Number(events[0], "http_status"), 200);
}

TEST_F(SpriteLoadTest, AddExtFailuresPostTheirStatus) {
    // A missing file is known at once, so the event is there without any Update, and its id is -1
    // because no sprite was kept.
    EXPECT_EQ(Sprite_AddExt("missing.png", 1, 0, 0, false), -1);
    std::vector<AsyncEventMap> events = ImageEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Number(events[0], "status"), -3);
    EXPECT_EQ(Number(events[0], "id"), -1);
    EXPECT_EQ(Number(events[0], "http_status"), 0);

    Write("bundle/noise.png", {1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<uint8_t> broken = Png(8, 8, [](int, int) { return Rgba(1, 2, 3); });
    // Forty bytes keep the 8-byte signature and the 25-byte header chunk, so the size can be read
    // but the pixel data is cut off.
    broken.resize(40);
    Write("bundle/broken.png", broken);
    Write("bundle/narrow.png", Png(3, 2, [](int, int) { return Rgba(1, 2, 3); }));
    const std::pair<const char*, int32_t> cases[] = {{"noise.png", 1}, {"broken.png", 1}, {"narrow.png", 50000}};
    for (const auto& [name, frames] : cases) {
        const int32_t index = Sprite_AddExt(name, frames, 0, 0, false);
        // These files exist, so the call succeeds and gives an index. Their contents are found to
        // be unusable later, and the sprite then stays empty.
        ASSERT_GE(index, 0) << name;
        for (int i = 0; i < 4; ++i) TextureLoadManager_Get()->Update();
        // ImageEvents hands over what was posted since the last call, so each pass sees just its
        // own event.
        events = ImageEvents();
        ASSERT_EQ(events.size(), 1u) << name;
        EXPECT_EQ(Number(events[0], "status"), -5) << name << ": the data does not decode into frames";
        EXPECT_EQ(Sprite_Data(index)->frameCount, 0) << name;
    }
}

TEST_F(SpriteLoadTest, DeletingTheSpriteBeforeItIsBuiltCancelsTheLoad) {
    Write("bundle/a.png", Png(4, 4, [](int, int) { return Rgba(1, 0, 0); }));
    const int32_t index = Sprite_AddExt("a.png", 1, 0, 0, false);
    // Deleted before the first Update, while the load is still waiting. The script still gets
    // exactly one event, now with the cancelled status, and no request may be left over.
    ASSERT_TRUE(Sprite_Delete(index));
    for (int i = 0; i < 4; ++i) TextureLoadManager_Get()->Update();
    const std::vector<AsyncEventMap> events = ImageEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Number(events[0], "status"), -2);
    EXPECT_EQ(TextureLoadManager_Get()->PendingSpriteRequests(), 0);
}

}  // namespace

namespace {

// Keeps the arguments of one download, so that a test can later play the server and answer it. The
// URL is copied into a string because the pointer passed in need not outlive the call.
struct Download {
    std::string url;
    SpriteUrlRequest request;
    int32_t extRequestId;
};
std::vector<Download> g_downloads;

// An HTTP layer that takes every download and keeps it for the test.
struct RecordedDownloads : CNullSpriteDownloadProvider {
    bool CanDownload() override { return true; }
    bool DownloadSprite(const char* url, const SpriteUrlRequest& request, int32_t id) override {
        // Returning true accepts the download, but nothing is fetched: the answer comes when the
        // test calls the loaded function itself.
        g_downloads.push_back({url, request, id});
        return true;
    }
};

class SpriteUrlTest : public SpriteLoadTest {
protected:
    void SetUp() override {
        SpriteLoadTest::SetUp();
        // The list is global and outlives the fixture, so without this a test would find the
        // downloads of the one before it at index 0.
        g_downloads.clear();
    }
    RecordedDownloads m_http;
    // Declared after m_http and therefore destroyed before it, so the provider still exists for as
    // long as it is installed.
    ProviderScope<ISpriteDownloadProvider> m_installedHttp{SpriteDownload_SetProvider, &m_http};
    std::vector<uint8_t> m_png = Png(8, 2, [](int x, int) { return Rgba(uint8_t(x), 0, 0); });
};

TEST_F(SpriteUrlTest, SpriteAddFromAUrlIsFilledWhenTheDownloadCompletes) {
    const int32_t index = Sprite_Add("https://example.com/a.png", 2, false, true, false, 1, 1, false);
    ASSERT_GE(index, 0);
    ASSERT_EQ(g_downloads.size(), 1u);
    // The id of -1 marks a plain sprite_add, whose answer goes through Sprite_UrlLoaded. A
    // sprite_add_ext download has an id of 0 or more.
    EXPECT_EQ(g_downloads[0].extRequestId, -1);
    EXPECT_EQ(g_downloads[0].request.flags, 2) << "remove background";
    EXPECT_EQ(Sprite_Data(index)->frameCount, 0) << "empty until the data arrives";

    // The cases share one sprite, so the good image comes last and the earlier ones must leave the
    // sprite empty. The status says whether data arrived, not whether it was usable: a 404 with a
    // body and undecodable bytes both give 0, and an empty body gives -1.
    const struct {
        int32_t http;
        std::vector<uint8_t> data;
        double status;
        int32_t frames;
    } cases[] = {{404, m_png, 0, 0}, {200, {}, -1, 0}, {200, {1, 2, 3, 4, 5}, 0, 0}, {200, m_png, 0, 2}};
    for (const auto& c : cases) {
        AsyncEventMap map;
        // The stored request says which sprite to fill and can be answered repeatedly. For the
        // empty case the size is 0 and the data pointer may be null.
        EXPECT_EQ(Sprite_UrlLoaded(g_downloads[0].url.c_str(), c.http, c.data.data(), int64_t(c.data.size()),
                                   g_downloads[0].request, &map),
                  60);
        EXPECT_EQ(Number(map, "status"), c.status) << c.http;
        EXPECT_EQ(Number(map, "http_status"), c.http);
        EXPECT_EQ(Number(map, "id"), index);
        EXPECT_EQ(Sprite_Data(index)->frameCount, c.frames) << c.http << " " << c.data.size();
    }
    EXPECT_NE(m_debug.Text().find("Failed to decode data in Sprite_Add https://example.com/a.png"), std::string::npos);
    EXPECT_EQ(Sprite_Data(index)->width, 4);
}

TEST_F(SpriteUrlTest, SpriteAddExtFromAUrlDecodesOrFailsThroughItsRequest) {
    const struct {
        int32_t http;
        double status;
    } cases[] = {{200, 0}, {404, -4}};
    for (const auto& c : cases) {
        g_downloads.clear();
        const int32_t index = Sprite_AddExt("http://example.com/b.png", 2, 0, 0, true);
        ASSERT_GE(index, 0);
        ASSERT_EQ(g_downloads.size(), 1u);
        ASSERT_GE(g_downloads[0].extRequestId, 0);
        // The request id leads back to the sprite. The 404 case passes the same valid image, so
        // its failure comes from the HTTP status alone.
        Sprite_AddExtUrlLoaded(g_downloads[0].extRequestId, c.http, m_png.data(), int64_t(m_png.size()));
        // The arrival of the data does not build the frames; decoding still takes place in the
        // load manager's steps.
        for (int i = 0; i < 4; ++i) TextureLoadManager_Get()->Update();
        const std::vector<AsyncEventMap> events = ImageEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(Number(events[0], "status"), c.status) << c.http;
        EXPECT_EQ(Number(events[0], "http_status"), c.http);
        EXPECT_EQ(Sprite_Data(index)->frameCount, c.http == 200 ? 2 : 0);
    }
}

TEST_F(SpriteUrlTest, WithoutAnHttpLayerUrlLoadsAreRefused) {
    // Replaces the fixture's recording provider with none for the length of this test.
    ProviderScope<ISpriteDownloadProvider> noHttp{SpriteDownload_SetProvider, nullptr};
    const int32_t before = Sprite_SlotCount();
    EXPECT_EQ(Sprite_AddExt("https://example.com/c.png", 1, 0, 0, false), -1);
    // AddStrip runs as part of the argument list and adds the one sprite that the slot count below
    // allows for. The refused sprite_add_ext must not have kept a slot.
    EXPECT_EQ(Real("sprite_replace", {double(AddStrip(2, 2, 1, [](int, int, int) { return Rgba(1, 1, 1); })),
                                      "https://example.com/c.png", 1.0, 0.0, 0.0, 0.0, 0.0}),
              0);
    EXPECT_EQ(Sprite_SlotCount(), before + 1);
    EXPECT_NE(m_debug.Text().find("sprite_add_ext: loading from a URL is not available here"), std::string::npos);
    EXPECT_NE(m_debug.Text().find("sprite_replace: loading from a URL is not available here"), std::string::npos);
}

// An atlas's pages take their textures from the image files beside it, in
// the atlas's directory, and the page takes the decoded image's size; a
// page whose file is missing gets no texture.
TEST_F(SpriteLoadTest, AtlasPagesLoadTheImagesOfTheirDirectoryAndTakeTheirSize) {
    std::filesystem::create_directories(Path("bundle/art"));
    // Only the first page gets an image, so one atlas covers both a page with a texture and one
    // without.
    Write("bundle/art/hero.png", Png(128, 32, [](int, int) { return Rgba(1, 0, 0); }));
    const std::string text = SkeletonFixture_TwoPageAtlas();
    std::string error;
    // The directory is given separately because the atlas text names its images without one.
    SkAtlas* atlas = SkAtlas_Create(text.data(), text.size(), "art/", nullptr, &error);
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_EQ(atlas->pages.size(), 2u);
    const SkAtlasPage& hero = *atlas->pages[0];
    ASSERT_NE(hero.rendererObject, nullptr) << "art/hero.png gave the first page its texture";
    EXPECT_GE(static_cast<const SkeletonPageTexture*>(hero.rendererObject)->textureId, 0);
    EXPECT_EQ(hero.width, 128) << "the decoded image is larger than the text says";
    // The region ends at pixel 32 and the page is now 128 wide, so u2 is 0.25. Dividing by the
    // width in the text would point at the wrong part of the image.
    EXPECT_FLOAT_EQ(atlas->FindRegion("head")->u2, 32.0f / 128) << "coordinates follow the corrected page size";
    EXPECT_EQ(atlas->pages[1]->rendererObject, nullptr) << "no art/hero2.png";
    // A page without a texture still keeps its regions, and they still point at it.
    EXPECT_EQ(atlas->FindRegion("cape")->page, atlas->pages[1].get());
    SkAtlas_Dispose(atlas);  // frees the texture (a leak would show under the sanitizers)
}

}  // namespace
