// Texture groups and on-demand loading: the TGIN chunk, page file names,
// synchronous and frame-by-frame loads from the program folder and the save
// area, explicit mode, failures, unloading, sprite load requests and the
// texture-group builtins.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/sprite.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_install.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/core/debug_provider.h"
#include "engine/core/file_areas.h"
#include "engine/core/process.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/file/file_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_provider.h"
#include "engine/graphics/texture_table.h"
#include "engine/file/async_request.h"
#include "engine/memory/job_manager.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/texture_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/texture_group_chunk.h"
#include "tools/datafile/texture_images.h"

namespace fs = std::filesystem;

namespace {

// Pages of the fixture file, by TXTR index.
enum Page { kInside = 0, kLazyA = 1, kLazyB = 2, kSingle = 3, kInternal = 4, kLoose = 5, kEscaping = 6, kPageCount };
// Groups of the fixture file, by TGIN index.
enum Group { gInside = 0, gLazy = 1, gSingle = 2, gInternal = 3, gEmpty = 4, gEscaping = 5 };

// Fills an opaque, single-colour image. Only the red and alpha bytes are written; green and blue
// keep the 0 the vector starts with.
std::vector<uint8_t> Png(int width, int height, uint8_t red) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 3] = 255;
    return image_fixtures::MakePng(width, height, rgba, 4);
}

// Builds the whole data file in memory, so a test can change it before loading. tginVersion is
// passed on for the TGIN chunk; lazyLoadType reaches the group "lazy" alone, where 1 loads the
// group as a whole and 2 page by page.
std::vector<uint8_t> WriteFixtureFile(int32_t tginVersion = 1, int32_t lazyLoadType = 1) {
    datafile::DataFileWriter writer;
    writer.WriteGeneral(datafile::GeneralInfo());
    // One page in the file, the others outside it (no image, their list size and
    // their number within their group).
    std::vector<datafile::TextureEntry> pages(kPageCount);
    pages[kInside].width = pages[kInside].height = 2;
    // The image is 2 x 2 pixels of 4 bytes, hence the 16 bytes. This is the one page with pixels
    // of its own, so its group counts as loaded from the start.
    pages[kInside].imageData = datafile::EncodeRawImage(2, 2, std::vector<uint8_t>(16, 7));
    // Numbers count within a group, not over the file: kLazyB is the second page of "lazy" and
    // gets 1, which leads to the name pages/lazy_1.png.
    const uint32_t fileNumbers[kPageCount] = {0, 0, 1, 0, 0, 0, 0};
    for (int p = 1; p < kPageCount; ++p) {
        pages[p].width = pages[p].height = 4;
        pages[p].groupIndex = fileNumbers[p];
    }
    writer.WriteTextures(pages);
    // Each record gives name, folder, extension, load type and pages, followed by the lists of
    // assets that use the group, among them the sprites {3, 4} and the tilesets {2} of "inside".
    // kLoose is left out of every record, so it stands for a page without a group.
    std::vector<datafile::TextureGroupRecord> groups(6);
    groups[gInside] = {"inside", std::nullopt, ".png", 0, {kInside}, {3, 4}, {1}, {2}};
    groups[gLazy] = {"lazy", "pages", ".png", lazyLoadType, {kLazyA, kLazyB}, {}, {}, {}};
    groups[gSingle] = {"single", std::nullopt, ".png", 2, {kSingle}, {}, {}, {}};
    // Apart from its page, this record differs from "single" in name only, and the tests expect
    // its page to be marked internal. Renaming it would break them.
    groups[gInternal] = {"__ZM__fonts", std::nullopt, ".png", 2, {kInternal}, {}, {}, {}};
    groups[gEmpty] = {"empty", std::nullopt, ".png", 2, {}, {}, {}, {}};
    groups[gEscaping] = {"escaping", "../outside", ".png", 2, {kEscaping}, {}, {}, {}};
    datafile::WriteTextureGroups(writer, groups, tginVersion);
    return writer.Finish();
}

class TextureGroupTest : public ValueTest {
protected:
    // Prepares the GPU, the two file roots and the page files, but leaves loading to each test,
    // which may first replace m_bytes, add or remove files, or start workers.
    void SetUp() override {
        ValueTest::SetUp();
        ResetTextureAreas();
        GR_Display().maxWidth = GR_Display().maxHeight = 256;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 64, 64, 0));
        // Process id and test name together keep tests that run in parallel out of each other's
        // files.
        m_root = fs::temp_directory_path() / ("vantor_tgroup_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "bundle" / "pages");
        fs::create_directories(m_root / "save");
        // The save area comes first, the program folder second; a page found in both is taken from
        // the save area.
        OSFile_SetRoots((m_root / "save").c_str(), (m_root / "bundle").c_str());
        Write("bundle/pages/lazy_0.png", Png(4, 4, 10));
        Write("bundle/pages/lazy_1.png", Png(4, 4, 20));
        // The file is 8 x 4 while the data file lists this page as 4 x 4, so a test can tell the
        // size read from the PNG from the listed one.
        Write("bundle/single_0.png", Png(8, 4, 30));
        Write("bundle/__ZM__fonts_0.png", Png(4, 4, 40));
        Write("bundle/texture_5.zmtex", Png(2, 2, 50));
        Write("outside_0.png", Png(4, 4, 60));  // beside the bundle: never to be read
        m_bytes = WriteFixtureFile();
    }
    void TearDown() override {
        // The global pointer is cleared before the pool shuts down, so nothing can reach stopped
        // workers through it. The comparison leaves a job manager set by someone else alone.
        if (g_pJobManager == &m_jobs) g_pJobManager = nullptr;
        m_jobs.Shutdown();
        // Comes after the shutdown, so no worker is still busy with a page while the texture state
        // is thrown away.
        ResetTextureAreas();
        OSFile_SetRoots("", "");
        File_ResetState();
        Function_FreeTable();
        Function_SetRegistrationContext(FunctionRegistrationContext{});
        DataFile_ResetState();
        // The flags are process-wide and texturegroup_set_mode can switch one on, which would
        // otherwise carry over into the next test.
        Process_Settings().debugOverlayFlags = 0;
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        ValueTest::TearDown();
    }

    // The texture table loads the pages through the asset tables' provider.
    ProviderScope<ITextureProvider> m_pages{Texture_SetProvider, &Textures_EngineProvider()};

    // The path is taken from m_root and an existing file is overwritten. A stream makes no
    // folders, so the target folder must exist; SetUp creates bundle/pages and save.
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        std::ofstream(m_root / relative, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size()));
    }
    // Loads whatever m_bytes holds at the time, so a test that wants another file assigns m_bytes
    // first. The loader's own error is printed on failure.
    void Load() { ASSERT_TRUE(LoadTextureFile(m_bytes)) << DataFile_Error(); }
    // Translates a TXTR index into a texture table id, so that tests need not assume the two are
    // equal. The data file must be loaded.
    int32_t Id(Page page) { return TexturePages_TextureId(page); }
    TextureEntry* Entry(Page page) { return GR_Texture_Find(Id(page)); }
    // A texture pointer alone does not prove that a page is loaded: a pending page may show the
    // default sprite's texture, with borrowed set. The entry itself must exist, since it is
    // dereferenced unchecked.
    bool OwnsTexture(Page page) { return Entry(page)->texture != nullptr && !Entry(page)->borrowed; }
    TextureLoadManager* Manager() { return TextureLoadManager_Get(); }
    // The threads run before the pool is published through g_pJobManager, so whoever finds the
    // pointer finds a working pool. Tests call this before Load.
    void StartWorkers() {
        m_jobs.Init(2);
        m_jobs.StartThreads();
        g_pJobManager = &m_jobs;
    }
    // Steps the manager until `done` holds (workers may take a moment).
    template <class F>
    bool UpdateUntil(F done) {
        // The condition is tested before each step, so nothing is updated if it already holds. The
        // limit is 400 steps with 2 ms of sleep each, at least 0.8 s, after which a stuck load
        // fails the test instead of hanging it.
        for (int i = 0; i < 400 && !done(); ++i) {
            Manager()->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, because the last permitted step may be the one that finished the work.
        return done();
    }
    // The texture builtins of a second-generation game.
    void RegisterBuiltins() {
        FunctionRegistrationContext context;
        // The context must be in place before the builtins register, as registration takes place
        // under it. TearDown puts a default context back.
        context.version2 = true;
        Function_SetRegistrationContext(context);
        TextureGroup_RegisterBuiltins();
    }

    fs::path m_root;
    std::vector<uint8_t> m_bytes;
    JobManager m_jobs;
    GpuRecordingScope m_gpu;
    // Console text collects here until Clear is called, and the tests search it for messages.
    ConsoleCapture m_debug{DebugConsole};
};

// The chunk stores page indices, but a loaded group holds texture ids, and each page in turn
// points back to its group by index, with -1 for a page that belongs to none.
TEST_F(TextureGroupTest, GroupsLoadWithTheirListsAndMarkTheirPages) {
    Load();
    ASSERT_EQ(TextureGroup_Count(), 6);
    int32_t index = -1;
    const TextureGroup* lazy = TextureGroup_Find("lazy", &index);
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(index, gLazy);
    EXPECT_EQ(lazy->textures, (std::vector<int32_t>{Id(kLazyA), Id(kLazyB)}));
    EXPECT_EQ(TextureGroup_Get(gInside)->sprites, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(TextureGroup_Get(gInside)->tilesets, (std::vector<int32_t>{2}));
    // Names are compared with their case.
    EXPECT_EQ(TextureGroup_Find("LAZY", nullptr), nullptr);
    EXPECT_EQ(TextureGroup_FindByTexture(Id(kSingle)), TextureGroup_Get(gSingle));
    EXPECT_EQ(TextureGroup_FindByTexture(Id(kLoose)), nullptr);
    EXPECT_EQ(Entry(kLazyB)->group, gLazy);
    EXPECT_EQ(Entry(kInternal)->internal, 1);
    EXPECT_EQ(Entry(kSingle)->internal, 0);
    EXPECT_EQ(Entry(kLoose)->group, -1);
    // Groups inside the data file start loaded; the others do not.
    EXPECT_EQ(TextureGroup_GetStatus(gInside), 2);
    // The status values in these tests are 0 for not loaded, 1 for loading, 2 for loaded, 3 for
    // loaded with GPU objects made, and -1 for a group that does not exist.
    EXPECT_EQ(TextureGroup_GetStatus(gLazy), 0);
    EXPECT_EQ(TextureGroup_GetStatus(99), -1);
    // A group without pages is loaded and fetched once its status is computed.
    TextureGroup_UpdateStatus(gEmpty);
    EXPECT_EQ(TextureGroup_GetStatus(gEmpty), 3);
}

// The groups name themselves with texts inside the data file's image: when a
// new main pass forgets that file, its groups go too, so a later file without
// groups never reads the old names.
TEST_F(TextureGroupTest, ForgettingTheDataFileForgetsItsGroups) {
    Load();
    ASSERT_EQ(TextureGroup_Count(), 6);
    TexturePages_ForgetDataFile();
    EXPECT_EQ(TextureGroup_Count(), 0);
    EXPECT_EQ(TextureGroup_Find("lazy", nullptr), nullptr);
}

// An unknown chunk version is no error: the file still loads and its pages exist, merely without
// groups. Contrast this with a damaged chunk, which fails the whole load.
TEST_F(TextureGroupTest, ANewerChunkLayoutLeavesTheGameWithoutGroups) {
    m_bytes = WriteFixtureFile(2);
    Load();
    EXPECT_EQ(TextureGroup_Count(), 0);
    EXPECT_EQ(Entry(kLazyA)->group, -1);
}

TEST_F(TextureGroupTest, DamagedChunksFailTheLoadWithAMessage) {
    // The untouched file has to load first, which ties the failures below to the patched bytes.
    Load();
    // Find the TGIN chunk and point its first record, then a list, past the end.
    const auto tag = std::search(m_bytes.begin(), m_bytes.end(), std::begin("TGIN"), std::end("TGIN") - 1);
    ASSERT_NE(tag, m_bytes.end());
    // The chunk's content starts 8 bytes after its tag begins. In it, the group count lies at +4
    // and the first record's offset at +8.
    const size_t body = static_cast<size_t>(tag - m_bytes.begin()) + 8;
    // The values sit where 32-bit sums wrap: 0x40000000 offsets of 4 bytes make 2^32 bytes, which
    // is 0 in 32 bits, and 0xFFFFFF00 + 0x100 is 0 as well. A bounds check has to refuse them
    // without being misled by that.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* message;
    } cases[] = {
        {"group count", body + 4, 0x40000000u, "TGIN: group count"},
        {"record offset", body + 8, 0xFFFFFF00u, "group 0 record lies outside"},
    };
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so it contains one fault and not those of earlier cases.
        std::vector<uint8_t> damaged = m_bytes;
        std::memcpy(&damaged[c.at], &c.value, 4);
        ResetTextureAreas();
        // Without this, a message from the previous case could satisfy the search below.
        m_debug.Clear();
        EXPECT_FALSE(LoadTextureFile(damaged)) << c.what;
        EXPECT_NE(m_debug.Text().find(c.message), std::string::npos) << c.what << ": " << m_debug.Text();
    }
    // A list offset inside the record that leaves the file.
    std::vector<uint8_t> damaged = m_bytes;
    // The record's offset counts from the start of the file, so it indexes the bytes directly.
    // memcpy is used because the position need not be aligned for a uint32_t.
    uint32_t record;
    std::memcpy(&record, &damaged[body + 8], 4);
    const uint32_t outside = 0xFFFFFFF0u;
    std::memcpy(&damaged[record + 16], &outside, 4);
    ResetTextureAreas();
    m_debug.Clear();
    EXPECT_FALSE(LoadTextureFile(damaged));
    EXPECT_NE(m_debug.Text().find("a list of group 0 lies outside"), std::string::npos);
}

// A page made ready alone while the rest of its group is not: its draw asks
// for the whole group, as the general look-up does, exactly while that group
// loads as a whole; files loaded one after the other each count on their own.
TEST_F(TextureGroupTest, TheDrawLookUpAsksForAPagesGroupWhileTheGroupLoadsAsAWhole) {
    const struct {
        const char* what;
        int32_t lazyLoadType;
        int32_t groupRequests;
        int32_t pageRequests;  // the group's pages, asked for by its request
    } cases[] = {
        {"whole group", 1, 1, 2},
        {"page by page", 2, 0, 0},
        {"whole group after a file without one", 1, 1, 2},
    };
    // The third case repeats the first after a page-by-page file, so a load type remembered from
    // the earlier file would show up as a missing request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeats SetUp's sequence, so that no texture or request of the previous case is counted
        // in this one.
        ResetTextureAreas();
        GR_Display().maxWidth = GR_Display().maxHeight = 256;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 64, 64, 0));
        ASSERT_TRUE(LoadTextureFile(WriteFixtureFile(1, c.lazyLoadType))) << DataFile_Error();
        // The flags are check-only, forced, synchronous and, last, whether the page's group is
        // loaded with it. With the last one false, kLazyA becomes ready while kLazyB stays
        // unloaded.
        ASSERT_TRUE(GR_Texture_Prepare(Id(kLazyA), false, false, true, false));
        ASSERT_TRUE(OwnsTexture(kLazyA));
        ASSERT_FALSE(OwnsTexture(kLazyB));
        ASSERT_EQ(Manager()->PendingGroupRequests(), 0);
        EXPECT_EQ(GR_Texture_DrawEntry(Id(kLazyA)), Entry(kLazyA));
        EXPECT_EQ(Manager()->PendingGroupRequests(), c.groupRequests);
        // Where the group is requested, both of its pages are counted, including kLazyA, whose
        // texture is already there.
        EXPECT_EQ(Manager()->PendingTextureRequests(), c.pageRequests);
    }
}

// A name is built from folder, group name, number within the group and extension, such as pages +
// lazy + 1 + .png. Without a folder the file lies at the root, and a page without a group is named
// by 5, its place among the file's pages.
TEST_F(TextureGroupTest, PageFileNamesFollowTheirGroup) {
    Load();
    EXPECT_EQ(TextureRequest_FileName(Id(kLazyB)), "pages/lazy_1.png");
    EXPECT_EQ(TextureRequest_FileName(Id(kSingle)), "single_0.png");
    EXPECT_EQ(TextureRequest_FileName(Id(kLoose)), "texture_5.zmtex");
}

TEST_F(TextureGroupTest, ASynchronousUseOfOnePageLoadsItsWholeGroup) {
    Load();
    ASSERT_TRUE(GR_Texture_Prepare(Id(kLazyA), false, false, true, true));
    EXPECT_TRUE(OwnsTexture(kLazyA));
    EXPECT_TRUE(OwnsTexture(kLazyB));
    EXPECT_EQ(TextureGroup_GetStatus(gLazy), 3);  // prefetched: GPU objects made too
    EXPECT_EQ(Entry(kLazyA)->requestedWidth, 4);
    // Nothing is left over for later frames: the synchronous call finished the group before it
    // returned.
    EXPECT_EQ(Manager()->PendingGroupRequests(), 0);
    EXPECT_NE(m_debug.Text().find("Loaded texture - pages/lazy_0.png - "), std::string::npos);
}

TEST_F(TextureGroupTest, PagesLoadFrameByFrameWhileTheRequestIsPending) {
    Load();
    // Not ready on first use; asking again while the request is pending queues nothing.
    EXPECT_FALSE(GR_Texture_Prepare(Id(kSingle), false, false, false, true));
    EXPECT_FALSE(GR_Texture_Prepare(Id(kSingle), false, false, false, true));
    EXPECT_EQ(Manager()->PendingTextureRequests(), 1);
    // True does not mean ready here: a check-only call answers true although the page is still
    // pending.
    EXPECT_TRUE(GR_Texture_Prepare(Id(kSingle), true, false, false, true));  // check-only
    ASSERT_TRUE(UpdateUntil([&] { return Manager()->PendingTextureRequests() == 0; }));
    EXPECT_TRUE(OwnsTexture(kSingle));
    // The PNG's 8 x 4 replaces the listed 4 x 4, and the texel width follows it: 1/8 rather than
    // 1/4.
    EXPECT_EQ(Entry(kSingle)->requestedWidth, 8);
    EXPECT_EQ(Entry(kSingle)->requestedHeight, 4);
    EXPECT_FLOAT_EQ(Entry(kSingle)->texelWidth, 1.0f / 8.0f);
    EXPECT_EQ(TextureGroup_GetStatus(gSingle), 3);
}

TEST_F(TextureGroupTest, WorkersReadAndDecodeThePages) {
    StartWorkers();
    Load();
    TextureLoadManager* manager = Manager();
    // The second argument asks for the GPU objects too, the third spreads the work over frames.
    // False means that the group is not finished within the call, not that it failed.
    EXPECT_FALSE(manager->LoadGroup(gLazy, true, true));  // continues frame by frame
    EXPECT_EQ(TextureGroup_GetStatus(gLazy), 1);
    ASSERT_TRUE(UpdateUntil([&] { return manager->PendingGroupRequests() == 0; }));
    EXPECT_EQ(TextureGroup_GetStatus(gLazy), 3);
    ASSERT_TRUE(OwnsTexture(kLazyB));
    EXPECT_EQ(Entry(kLazyB)->texture->width, 4);
}

TEST_F(TextureGroupTest, ThePageInTheSaveAreaIsPreferred) {
    // The copy in the save area is 16 x 16 and the one in the program folder 8 x 4, so the width
    // tells which file was read.
    Write("save/single_0.png", Png(16, 16, 90));
    Load();
    ASSERT_TRUE(GR_Texture_Prepare(Id(kSingle), false, true, true, true));
    EXPECT_EQ(Entry(kSingle)->requestedWidth, 16);
}

TEST_F(TextureGroupTest, ExplicitModeLoadsOnlyInternalGroupsOnDemand) {
    Load();
    RegisterBuiltins();
    CallBuiltinByName("texturegroup_set_mode", {true});
    // The builtin's argument means explicit, so true clears the manager's implicit flag.
    EXPECT_FALSE(Manager()->implicit);
    EXPECT_FALSE(GR_Texture_Prepare(Id(kSingle), false, false, true, true));
    // As in implicit mode, a check-only call answers true without loading or queueing the page,
    // which the next two lines confirm.
    EXPECT_TRUE(GR_Texture_Prepare(Id(kSingle), true, false, true, true));
    EXPECT_EQ(Manager()->PendingTextureRequests(), 0);
    EXPECT_FALSE(OwnsTexture(kSingle));
    // The engine's own groups load whatever the mode; a forced use loads too.
    EXPECT_TRUE(GR_Texture_Prepare(Id(kInternal), false, false, true, true));
    EXPECT_TRUE(GR_Texture_Prepare(Id(kSingle), false, true, true, true));
}

TEST_F(TextureGroupTest, MissingOrEscapingPageFilesFailTheirGroup) {
    // Removed before the load, so this group fails for a missing file, while "escaping" fails for
    // a folder that leads out of the program folder.
    std::filesystem::remove(m_root / "bundle" / "single_0.png");
    Load();
    struct Case {
        Group group;
        Page page;
    } cases[] = {{gSingle, kSingle}, {gEscaping, kEscaping}};
    for (const Case& c : cases) {
        EXPECT_FALSE(Manager()->LoadGroup(c.group, true, false));
        EXPECT_EQ(Entry(c.page)->loadFailed, -1);
        EXPECT_TRUE(TextureGroup_Get(c.group)->failed);
        EXPECT_FALSE(OwnsTexture(c.page));
        // A failed group has the same status as one that was never asked for; the difference shows
        // in failed and in the page's loadFailed.
        EXPECT_EQ(TextureGroup_GetStatus(c.group), 0);
    }
}

TEST_F(TextureGroupTest, LoadingTwiceOrWhilePendingQueuesNothing) {
    Load();
    TextureLoadManager* manager = Manager();
    EXPECT_FALSE(manager->LoadGroup(gLazy, true, true));
    EXPECT_FALSE(manager->LoadGroup(gLazy, true, true));
    EXPECT_EQ(manager->PendingGroupRequests(), 1);
    ASSERT_TRUE(UpdateUntil([&] { return manager->PendingGroupRequests() == 0; }));
    // Page requests may outlive the group's request, so their number is noted here and compared
    // instead of being taken as 0.
    const int32_t pages = manager->PendingTextureRequests();
    // A loaded group also yields false, so this result alone cannot tell "nothing to do" from
    // "pending" or "failed".
    EXPECT_FALSE(manager->LoadGroup(gLazy, true, true));
    EXPECT_EQ(manager->PendingGroupRequests(), 0);
    EXPECT_EQ(manager->PendingTextureRequests(), pages);
    EXPECT_FALSE(manager->LoadGroup(42, true, true));
    EXPECT_NE(m_debug.Text().find("Texture group with index 42 not found"), std::string::npos);
}

TEST_F(TextureGroupTest, UnloadingFreesTheGroupsPagesOnly) {
    Load();
    TextureLoadManager* manager = Manager();
    ASSERT_TRUE(manager->LoadGroup(gLazy, true, false));
    ASSERT_TRUE(manager->LoadGroup(gSingle, true, false));
    // The pixels of this group come with the data file and not from a page file, so the request is
    // refused and its page stays.
    EXPECT_FALSE(manager->UnloadGroup(gInside));
    EXPECT_NE(m_debug.Text().find("Texture group inside is in WAD and can't be unloaded"), std::string::npos);
    EXPECT_TRUE(OwnsTexture(kInside));
    EXPECT_TRUE(manager->UnloadGroup(gLazy));
    EXPECT_FALSE(OwnsTexture(kLazyA));
    EXPECT_FALSE(OwnsTexture(kLazyB));
    EXPECT_NE(Entry(kLazyA), nullptr);  // data-file pages keep their ids
    EXPECT_TRUE(OwnsTexture(kSingle));
    EXPECT_EQ(TextureGroup_GetStatus(gLazy), 0);
}

TEST_F(TextureGroupTest, APendingPageBorrowsTheDefaultSpritesTexture) {
    Load();
    // The default sprite's first frame lies on the loaded page kInside.
    const int32_t sprite = SpriteFixture_Add({.width = 8, .height = 8});
    // The frame entry stores the texture id in 16 bits, hence the cast.
    Sprite_Data(sprite)->frameEntries[0]->texture = static_cast<int16_t>(Id(kInside));
    Manager()->defaultSprite = sprite;
    // With a default sprite set, a page that is still loading yields a usable entry that shares
    // the lender's texture. The page's own texture takes over when the request completes.
    TextureEntry* e = GR_Texture_Get(Id(kSingle), false, false, false, true);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->borrowed);
    EXPECT_EQ(e->texture, Entry(kInside)->texture);
    ASSERT_TRUE(UpdateUntil([&] { return Manager()->PendingTextureRequests() == 0; }));
    EXPECT_FALSE(Entry(kSingle)->borrowed);
    EXPECT_NE(Entry(kSingle)->texture, Entry(kInside)->texture);
    // Freeing the page again never frees the lender's texture.
    GR_Texture_Free(Id(kSingle));
    EXPECT_NE(Entry(kInside)->texture, nullptr);
    // Back to -1, meaning no default sprite, before the sprites are cleared, so the manager does
    // not keep the id of a sprite that is gone.
    Manager()->defaultSprite = -1;
    Sprite_ClearAll();
}

// Cancelled loads report -2, a missing sprite -3 and a sprite that cannot be built -6. The first
// case exists as well as being cancelled, so it shows that the cancellation decides.
TEST_F(TextureGroupTest, SpriteRequestsReportTheirOutcomeAsImageEvents) {
    struct Case {
        bool deleted;
        bool exists;
        int32_t status;
    } cases[] = {{true, true, -2}, {false, false, -3}, {false, true, -6}};
    for (const Case& c : cases) {
        // A sprite that exists (one the empty request cannot build) or none.
        const int32_t sprite = c.exists ? SpriteFixture_Add({}) : 999;
        // The test hands the request to the manager in StepSpriteRequest and does not delete it
        // itself.
        auto* r = new SpriteLoadRequest();
        r->id = Manager()->NextSpriteRequestId();
        r->sprite = sprite;
        r->url = "hero.png";
        Manager()->StepSpriteRequest(r, true);
        // The cancellation comes before the pixels are delivered, so the late delivery has to
        // notice it and must still send its one event.
        if (c.deleted) Manager()->CancelSpriteLoads(sprite);
        r->state.exchange(6);  // the loader delivered the frames' pixels
        for (int i = 0; i < 4; ++i) Manager()->Update();
        EXPECT_EQ(Manager()->PendingSpriteRequests(), 0);
        // The checks inside the callback would pass unnoticed if no event came, so the events are
        // counted as well.
        int32_t delivered = 0;
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
            ++delivered;
            EXPECT_EQ(subtype, 60);
            EXPECT_EQ(AsyncEventMap_Find(map, "status")->real, c.status);
            // The event's id is the sprite's, not the number taken from NextSpriteRequestId.
            EXPECT_EQ(AsyncEventMap_Find(map, "id")->real, sprite);
            EXPECT_EQ(AsyncEventMap_Find(map, "filename")->text, "hero.png");
            // The value is 200 even for these failures; the outcome has to be read from status.
            EXPECT_EQ(AsyncEventMap_Find(map, "http_status")->real, 200);
        });
        EXPECT_EQ(delivered, 1);
    }
    Sprite_ClearAll();
}

// Rows are 12 apart, from 136 for "inside" to 184 for "escaping". The internal group is skipped
// without leaving a gap, and "empty" reads Unloaded because nothing has computed its status yet.
TEST_F(TextureGroupTest, TheDebugDisplayListsTheGamesGroupsWithTheirStatus) {
    Load();
    // Loads at once but without making GPU objects.
    ASSERT_TRUE(Manager()->LoadGroup(gLazy, false, false));
    // Letters 10 wide, lines 12 high.
    struct OverlayText final : CNullDebugProvider {
        float OverlayTextWidth(const char* text) override { return 10.0f * static_cast<float>(std::strlen(text)); }
        float OverlayLineHeight() override { return 12.0f; }
        void OverlayDrawTextOutlined(float x, float y, const char* text, uint32_t, uint32_t) override {
            lines.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + " " +
                            text);
        }
        std::vector<std::string> lines;
    } overlay;
    {
        // The overlay is declared outside this block, so it outlives its time as provider and its
        // lines can be read afterwards.
        ProviderScope<IDebugProvider> scope(Debug_SetProvider, &overlay);
        TextureGroup_DrawDebugInfo();
    }
    const std::vector<std::string>& s_lines = overlay.lines;
    const std::vector<std::string> expected = {
        "10,100 Texture Group Info", "10,124 Name:", "210,124 Status:", "10,136 inside", "210,136 Loaded",
        "10,148 lazy",  "210,148 Loaded", "10,160 single", "210,160 Unloaded", "10,172 empty", "210,172 Unloaded",
        "10,184 escaping", "210,184 Unloaded"};
    EXPECT_EQ(s_lines, expected);
}

TEST_F(TextureGroupTest, TextureBuiltinsCheckTheirArguments) {
    Load();
    RegisterBuiltins();
    // The scale is global, so it is noted here and put back after the test has changed it to 4.
    const int32_t scale = Image_GlobalScale();
    // One value for each way to be wrong: not a power of 2, zero, negative, and not an integer. A
    // refused value must leave the scale as it was.
    for (double bad : {3.0, 0.0, -2.0, 2.5}) {
        EXPECT_EQ(ReportOf([&] { CallBuiltinByName("texture_global_scale", {bad}); }),
                  "texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)")
            << bad;
        EXPECT_EQ(Image_GlobalScale(), scale);
    }
    CallBuiltinByName("texture_global_scale", {4.0});
    EXPECT_EQ(Image_GlobalScale(), 4);
    Image_SetGlobalScale(scale);

    CValue uvs = CallBuiltinByName("texture_get_uvs", {static_cast<double>(Id(kInside))});
    ASSERT_EQ(RValue_ArrayLength(uvs.raw()), 8);
    // Called without a name, this builtin answers -1, while texturegroup_get_fonts reports an
    // error. An unknown name, further down, gives an empty array.
    EXPECT_EQ(CallBuiltinByName("texturegroup_get_textures", {}).raw()->real, -1);
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("texturegroup_get_fonts", {}); }),
              "texturegroup_get_fonts() - needs the name of the texture group");
    EXPECT_EQ(RValue_ArrayLength(CallBuiltinByName("texturegroup_get_sprites", {"inside"}).raw()), 2);
    EXPECT_EQ(RValue_ArrayLength(CallBuiltinByName("texturegroup_get_sprites", {"nowhere"}).raw()), 0);
}

TEST_F(TextureGroupTest, GroupBuiltinsLoadReportAndFlushTheirGroup) {
    Load();
    RegisterBuiltins();
    EXPECT_EQ(CallBuiltinByName("texturegroup_get_status", {"lazy"}).raw()->real, 0);
    EXPECT_EQ(CallBuiltinByName("texturegroup_load", {"lazy"}).raw()->real, -1);  // frame by frame
    EXPECT_EQ(CallBuiltinByName("texturegroup_get_status", {"lazy"}).raw()->real, 1);
    EXPECT_EQ(CallBuiltinByName("texturegroup_load", {"lazy"}).raw()->real, -1);
    EXPECT_EQ(Manager()->PendingGroupRequests(), 1);
    ASSERT_TRUE(UpdateUntil([&] { return Manager()->PendingGroupRequests() == 0; }));
    EXPECT_EQ(CallBuiltinByName("texturegroup_get_status", {"lazy"}).raw()->real, 3);
    EXPECT_EQ(CallBuiltinByName("texture_is_ready", {"lazy"}).raw()->real, 1);
    // Group 5 exists in the fixture, yet the number 5 is answered with -1: a group is addressed by
    // name, not by index.
    EXPECT_EQ(CallBuiltinByName("texturegroup_get_status", {5.0}).raw()->real, -1);
    EXPECT_EQ(CallBuiltinByName("texturegroup_get_status", {"nowhere"}).raw()->real, -1);
    EXPECT_NE(m_debug.Text().find("Texture group nowhere not found"), std::string::npos);

    // Flushing a group releases the GPU objects of exactly its pages.
    ASSERT_TRUE(GR_Texture_Prepare(Id(kSingle), false, true, true, true));
    ASSERT_TRUE(Entry(kSingle)->texture->flags & TEXFLAG_LOADED);
    CallBuiltinByName("texture_flush", {"lazy"});
    EXPECT_EQ(CallBuiltinByName("texture_is_ready", {"lazy"}).raw()->real, 0);
    // The flush drops the GPU side but keeps the texture, so the prefetch below makes the group
    // ready within the call, with no frames to wait for.
    EXPECT_TRUE(OwnsTexture(kLazyA));
    EXPECT_TRUE(Entry(kSingle)->texture->flags & TEXFLAG_LOADED);
    CallBuiltinByName("texture_prefetch", {"lazy"});
    EXPECT_EQ(CallBuiltinByName("texture_is_ready", {"lazy"}).raw()->real, 1);

    EXPECT_EQ(CallBuiltinByName("texturegroup_unload", {"lazy"}).raw()->real, 0);
    EXPECT_EQ(CallBuiltinByName("texturegroup_get_status", {"lazy"}).raw()->real, 0);
    // Returns to implicit mode, turns on the debug display and names a sprite that does not exist.
    // That sprite is reported and the default stays at -1, while the overlay bit is set all the
    // same.
    CallBuiltinByName("texturegroup_set_mode", {false, true, 99.0});
    EXPECT_NE(Process_Settings().debugOverlayFlags & 0x80u, 0u);
    EXPECT_EQ(Manager()->defaultSprite, -1);
    EXPECT_NE(m_debug.Text().find("texturegroup_mode: Specified sprite 99 does not exist"), std::string::npos);
}

}  // namespace
