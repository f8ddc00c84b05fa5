// File-name mapping into the save area and the bundle under the sandbox:
// relative and absolute names, "..", links, look-alike prefixes, the
// working folder and the whitelists.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "engine/core/file_areas.h"
#include "engine/core/sandbox.h"
#include "engine/file/load_save.h"
#include "engine/memory/job_manager.h"
#include "engine/memory/memory_manager.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test runs on the temporary save area, bundle and root folder of the base fixture. The two
// helpers turn a mapping call into a plain string so that the tables can compare it, and an empty
// string stands for a refused name.
class FileAreasTest : public FileAreaTest {
protected:
    static std::string Save(const std::string& name) {
        std::string path;
        // The return value is not used. The path starts out empty, so a refusal shows as "".
        OSFile_MapSave(name.c_str(), &path);
        return path;
    }
    static std::string Bundle(const std::string& name) {
        std::string path;
        OSFile_MapBundle(name.c_str(), &path);
        return path;
    }
};

TEST_F(FileAreasTest, SaveMappingTable) {
    const std::string save = m_save.string();
    // An absolute name below the current folder is treated like the relative one: cwd +
    // "/inside.txt" lands at "inside.txt" in the save area.
    const std::string cwd = fs::current_path().string();
    fs::create_directories(m_root / "elsewhere");
    // By its spelling "link/x.txt" lies inside the save area, but the link leads to a folder
    // outside it. Checking the text of the path alone would accept it.
    fs::create_symlink(m_root / "elsewhere", m_save / "link");
    // A second folder whose absolute names are moved into the save area: "work/w.txt" below the
    // root becomes "w.txt" there.
    OSFile_SetWorkingDirectory((m_root / "work/").c_str());
    Sandbox_AddWhitelistEntry(SANDBOX_WRITE, (m_root / "chosen.txt").c_str(), false);
    // The last argument makes this a folder entry, which covers everything below "picked". It
    // matches whole folder names, so "picked2/p.txt" stays refused.
    Sandbox_AddWhitelistEntry(SANDBOX_WRITE, (m_root / "picked").c_str(), true);
    const struct {
        std::string name;
        std::string path;  // "" when refused
    } cases[] = {
        {"a.txt", save + "/a.txt"},
        {"saves/s1.ini", save + "/saves/s1.ini"},
        {"saves\\win.ini", save + "/saves/win.ini"},
        {"dir/./../b.txt", save + "/b.txt"},
        {save + "/x.txt", save + "/x.txt"},              // already mapped: itself
        {save + "/../Game/y.txt", save + "/y.txt"},       // folds back into the area
        {save + "2/x.txt", ""},                           // a prefix without its separator
        {"/etc/passwd", ""},
        {"../../../escape.txt", ""},                      // climbs out of the current folder
        {cwd + "/inside.txt", save + "/inside.txt"},
        {(m_root / "work/w.txt").string(), save + "/w.txt"},
        {"link/x.txt", ""},                               // through a link out of the area
        {(m_root / "chosen.txt").string(), (m_root / "chosen.txt").string()},
        {(m_root / "CHOSEN.TXT").string(), (m_root / "CHOSEN.TXT").string()},  // file entries ignore case
        {(m_root / "picked/deep/p.txt").string(), (m_root / "picked/deep/p.txt").string()},
        {(m_root / "picked2/p.txt").string(), ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Save(c.name), c.path) << c.name;
        if (!c.path.empty()) {
            // A mapped path has to map to itself. Otherwise a name that passes through the mapping
            // twice would be moved again or refused.
            EXPECT_EQ(Save(c.path), c.path) << "mapping twice: " << c.name;
        }
    }
}

TEST_F(FileAreasTest, RefusalsAreLoggedAndTheSwitchOpensOnlyTheHome) {
    ClearDebug();
    EXPECT_EQ(Save("/etc/passwd"), "");
    EXPECT_EQ(DebugText(), "Error! not allowing file operation with filename '/etc/passwd'.\n");
    // The entry names a file in the current folder. The relative name is still sent to the save
    // area, and a warning tells where it went.
    Sandbox_AddWhitelistEntry(SANDBOX_WRITE, (fs::current_path() / "chosen_here.txt").c_str(), false);
    ClearDebug();
    EXPECT_EQ(Save("chosen_here.txt"), (m_save / "chosen_here.txt").string());
    EXPECT_EQ(DebugText(), "Warning! Save location - redirected to: '" + (m_save / "chosen_here.txt").string() + "'\n");

    // With the sandbox off, an absolute name outside the areas comes back unchanged instead of
    // being moved or refused.
    Sandbox_SetDisabled(true);
    EXPECT_EQ(Save((m_root / "free.txt").string()), (m_root / "free.txt").string());
    // Still no climbing out of the home folder with "..".
    std::string climb;
    // Forty steps up are meant to exceed the depth of the current folder, so the name climbs past
    // any folder it could start from.
    for (int i = 0; i < 40; ++i) climb += "../";
    EXPECT_EQ(Save(climb + "etc/x.txt"), "");
}

TEST_F(FileAreasTest, BundleMappingTable) {
    const std::string bundle = m_bundle.string();
    // Bundle names are checked against the read list, whereas the save mapping tests above fill
    // the write list.
    Sandbox_AddWhitelistEntry(SANDBOX_READ, (m_root / "opened.png").c_str(), false);
    const struct {
        std::string name;
        std::string path;
    } cases[] = {
        {"data/a.txt", bundle + "/data/a.txt"},
        {bundle + "/b.txt", bundle + "/b.txt"},
        {m_save.string() + "/c.txt", ""},  // the save area is not the bundle
        {"/etc/passwd", ""},
        {(m_root / "opened.png").string(), (m_root / "opened.png").string()},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Bundle(c.name), c.path) << c.name;
}

TEST_F(FileAreasTest, ReadsLookInTheSaveAreaFirst) {
    // The two copies differ in content and folder. A name found in both areas gives the save
    // area's path, so a saved file hides the one shipped in the bundle.
    Put(m_bundle / "both.txt", "bundle");
    Put(m_save / "both.txt", "save");
    Put(m_bundle / "only.txt", "only");
    std::string path;
    ASSERT_TRUE(OSFile_MapForRead("both.txt", &path, false));
    EXPECT_EQ(path, (m_save / "both.txt").string());
    ASSERT_TRUE(OSFile_MapForRead("only.txt", &path, false));
    EXPECT_EQ(path, (m_bundle / "only.txt").string());
    EXPECT_FALSE(OSFile_MapForRead("none.txt", &path, false));
    // The last argument decides what a name found in neither area gives: false makes the call
    // fail, true makes it succeed with the save area's path.
    ASSERT_TRUE(OSFile_MapForRead("none.txt", &path, true));
    EXPECT_EQ(path, (m_save / "none.txt").string());
}

TEST_F(FileAreasTest, WholeFileWritesMakeTheirFoldersAndReplace) {
    ASSERT_TRUE(LoadSave_WriteFile("a/b/c.txt", "one", 3));
    // The second write has to replace the first; appending would leave "onetwo!". The length is
    // passed separately, so no terminator reaches the file.
    ASSERT_TRUE(LoadSave_WriteFile("a/b/c.txt", "two!", 4));
    EXPECT_EQ(Get(m_save / "a/b/c.txt"), "two!");
    EXPECT_FALSE(LoadSave_WriteFile("/etc/vantor.txt", "x", 1));
    EXPECT_TRUE(LoadSave_DeleteFile("a/b/c.txt"));
    EXPECT_FALSE(LoadSave_DeleteFile("a/b"));  // folders are not files
}

TEST_F(FileAreasTest, AsynchronousReadsHandTheBundleFileToTheCallbackOnAWorker) {
    Put(m_bundle / "data/level.txt", "level one");
    // Unlike OSFile_MapForRead(), the asynchronous read goes to the bundle even when the save area
    // has a file of that name.
    Put(m_save / "data/level.txt", "the save area is not read");
    struct Result {
        std::string bytes;
        // Starts at -1 because 0 is a real result, the size reported for a file that could not be
        // read.
        int64_t size = -1;
        bool isNull = false;
        std::thread::id thread;
        std::promise<void> done;
    };
    // The lambda captures nothing, so it can serve as a plain callback. Everything it reports goes
    // through the user pointer.
    const auto callback = [](void* block, int64_t size, void* user) {
        auto* result = static_cast<Result*>(user);
        result->isNull = block == nullptr;
        if (block != nullptr) result->bytes.assign(static_cast<const char*>(block), static_cast<size_t>(size));
        result->size = size;
        result->thread = std::this_thread::get_id();
        // The callback owns the block and has to free it. The bytes were copied out above, before
        // this.
        MemoryManager::Free(block);
        // This must stay last. It wakes the waiting test, which then reads the other fields and
        // may destroy the result.
        result->done.set_value();
    };
    // No job manager: nothing is queued and the callback is never called.
    JobManager* const previous = g_pJobManager;
    g_pJobManager = nullptr;
    Result none;
    EXPECT_FALSE(LoadSave_ReadFileAsync("data/level.txt", callback, &none));
    JobManager jobs;
    jobs.Init(1);
    jobs.StartThreads();
    g_pJobManager = &jobs;
    // A null name or a null callback is refused at once with false, even with a running job
    // manager.
    EXPECT_FALSE(LoadSave_ReadFileAsync(nullptr, callback, &none));
    EXPECT_FALSE(LoadSave_ReadFileAsync("data/level.txt", nullptr, &none));
    const struct {
        const char* name;
        const char* bytes;
        int64_t size;
    } cases[] = {{"data/level.txt", "level one", 9}, {"data/missing.txt", "", 0}, {"../../etc/passwd", "", 0}};
    // Missing and refused names are still accepted for reading. Their failure arrives later, as a
    // null block of size 0.
    for (const auto& c : cases) {
        Result result;
        std::future<void> done = result.done.get_future();
        ASSERT_TRUE(LoadSave_ReadFileAsync(c.name, callback, &result)) << c.name;
        // The wait has a limit, so a callback that never comes fails the test instead of hanging
        // it.
        ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << c.name;
        EXPECT_EQ(result.bytes, c.bytes) << c.name;
        EXPECT_EQ(result.size, c.size) << c.name;
        EXPECT_EQ(result.isNull, c.size == 0) << c.name;
        EXPECT_NE(result.thread, std::this_thread::get_id()) << c.name;
    }
    // The workers are stopped before the global pointer goes back to its earlier value and the
    // local manager is destroyed.
    jobs.Shutdown();
    g_pJobManager = previous;
}

}  // namespace
