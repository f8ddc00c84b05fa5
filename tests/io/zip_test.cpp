// Zip archives: a save unpacked to the same bytes, the single event of each
// asynchronous job, and archives that try to write outside their folder.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/file/async_request.h"
#include "engine/file/file_state.h"
#include "engine/io/buffer/buffer_async.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/file_builtins.h"
#include "engine/io/io_state.h"
#include "engine/io/zip_archive.h"
#include "engine/value/convert.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

// One dispatched job result. Both members are doubles, so an id compares directly with the number
// a builtin returned.
struct Event {
    double id;
    double status;
};

class ZipTest : public FileAreaTest {
protected:
    // The base fixture goes first because the tests use its folders. The table is then emptied
    // before the file builtins are registered, since CallBuiltinByName looks them up by name.
    void SetUp() override {
        FileAreaTest::SetUp();
        Function_FreeTable();
        FileBuiltins_Register();
    }
    void TearDown() override {
        File_ResetState();
        Io_ResetState();
        Function_FreeTable();
        FileAreaTest::TearDown();
    }
    static double Num(const CValue& v) { return RValue_ToReal(v.raw()); }
    // Runs a single dispatch and returns what it delivered, so a test can tell no event from one
    // or several. Both keys must be in the map, as each lookup result is dereferenced at once.
    static std::vector<Event> Pass() {
        std::vector<Event> events;
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
            EXPECT_EQ(subtype, ASYNC_SUBTYPE_SAVE_LOAD);
            events.push_back({AsyncEventMap_Find(map, "id")->real, AsyncEventMap_Find(map, "status")->real});
        });
        return events;
    }
    // An archive written directly with the library, names as given.
    static std::string Archive(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<ZipInput> inputs;
        // Each input points into the caller's strings. Iterating by reference matters: a
        // per-iteration copy would be gone before Zip_Build reads the bytes.
        for (const auto& f : files) {
            inputs.push_back(ZipInput{f.first, reinterpret_cast<const uint8_t*>(f.second.data()), f.second.size()});
        }
        std::vector<uint8_t> bytes;
        // ASSERT_TRUE cannot be used here, because it needs a function returning void.
        EXPECT_TRUE(Zip_Build(inputs, &bytes));
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ZipTest, SavedArchiveUnpacksToTheSameBytes) {
    std::string binary;
    // The cast keeps the low byte, so i = 37 gives 259, stored as 3. As 7 is odd, each run of 256
    // steps covers every byte value, zeros and line breaks included.
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>(i * 7);
    Put(m_bundle / "a.txt", "first file");
    // One source lies in the bundle folder and the other in the save folder, so adding has to find
    // files in both.
    Put(m_save / "data/b.bin", binary);
    const CValue zip = CallBuiltinByName("zip_create", {6});
    EXPECT_EQ(Num(CallBuiltinByName("zip_add_file", {zip, "a.txt", "a.txt"})), 0);
    // The entry name comes before the source path. They differ here, and the unpacked file must
    // follow the entry name.
    EXPECT_EQ(Num(CallBuiltinByName("zip_add_file", {zip, "inner/b.bin", "data/b.bin"})), 0);
    const double id = Num(CallBuiltinByName("zip_save", {zip, "out/pack.zip"}));
    ASSERT_GE(id, 0);
    // This has to run before Pass(): the zip counts as being saved until its event is dispatched.
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("zip_add_file", {zip, "c", "c"}); }),
              "zip_add_file() - can't add new file as specified zip file is currently being saved");
    const auto events = Pass();
    // Stops the test here on a wrong count, since indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, 0);
    const std::string archive = Get(m_save / "out/pack.zip");
    EXPECT_EQ(archive.substr(0, 4), std::string("PK\x03\x04", 4));

    // The synchronous call returns the number of entries unpacked.
    EXPECT_EQ(Num(CallBuiltinByName("zip_unzip", {"out/pack.zip", "unpacked"})), 2);
    EXPECT_EQ(Get(m_save / "unpacked/a.txt"), "first file");
    EXPECT_EQ(Get(m_save / "unpacked/inner/b.bin"), binary);
    // After the event the zip takes files again.
    EXPECT_EQ(Num(CallBuiltinByName("zip_add_file", {zip, "c", "c"})), 0);
}

TEST_F(ZipTest, SaveFailuresAndArgumentErrors) {
    const CValue zip = CallBuiltinByName("zip_create", {12});
    EXPECT_EQ(Num(CallBuiltinByName("zip_save", {zip, "empty.zip"})), -1);  // no entries: no event
    EXPECT_TRUE(Pass().empty());
    // Adding a file that does not exist is accepted. The failure shows only in the save's event,
    // as status -1, and no output file remains.
    CallBuiltinByName("zip_add_file", {zip, "m", "missing.txt"});
    const double id = Num(CallBuiltinByName("zip_save", {zip, "broken.zip"}));
    const auto events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, -1);
    EXPECT_FALSE(fs::exists(m_save / "broken.zip"));
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("zip_add_file", {7, "a", "b"}); }),
              "zip_add_file() - first argument should be zip file object");
    EXPECT_EQ(ReportOf([&] { CallBuiltinByName("zip_save", {zip, 3}); }), "zip_save() - second argument should be output path");
}

TEST_F(ZipTest, UnzipAsyncPostsOneEvent) {
    // The last entry is a bare folder name with no data, which must not turn the job's status into
    // a failure.
    Put(m_save / "in.zip", Archive({{"x/1.txt", "one"}, {"2.txt", "two"}, {"folder/", ""}}));
    const double id = Num(CallBuiltinByName("zip_unzip_async", {"in.zip", "dest"}));
    auto events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, 0);
    EXPECT_EQ(Get(m_save / "dest/x/1.txt"), "one");
    EXPECT_EQ(Get(m_save / "dest/2.txt"), "two");

    // A missing archive still yields an id and one event, with status -1. The synchronous form has
    // no event and reports the same case as 0.
    const double missing = Num(CallBuiltinByName("zip_unzip_async", {"none.zip", "dest"}));
    events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, missing);
    EXPECT_EQ(events[0].status, -1);
    EXPECT_EQ(Num(CallBuiltinByName("zip_unzip", {"none.zip", "dest"})), 0);
    // Here the file exists but cannot be read as an archive, which also gives 0.
    Put(m_save / "junk.zip", "this is not an archive");
    EXPECT_EQ(Num(CallBuiltinByName("zip_unzip", {"junk.zip", "dest"})), 0);
}

TEST_F(ZipTest, EntriesNeverLeaveTheTargetFolder) {
    Put(m_save / "slip.zip", Archive({{"../escape.txt", "bad"},
                                      {"a/../../escape2.txt", "bad"},
                                      {"/abs.txt", "bad"},
                                      {"C:\\win.txt", "bad"},
                                      {"ok.txt", "good"},
                                      {"Case.txt", "upper"},
                                      {"case.txt", "lower"}}));
    // All seven entries are counted, including those whose names point outside, so the count alone
    // does not show where anything was written.
    EXPECT_EQ(Num(CallBuiltinByName("zip_unzip", {"slip.zip", "dest"})), 7);
    EXPECT_EQ(Get(m_save / "dest/ok.txt"), "good");
    EXPECT_FALSE(fs::exists(m_save / "escape.txt"));
    // Taken literally, a/../../escape2.txt under dest climbs out of a and then out of dest,
    // landing in the save folder.
    EXPECT_FALSE(fs::exists(m_save / "escape2.txt"));
    EXPECT_FALSE(fs::exists(m_save.parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    // Names differing in case are separate files, each with its own bytes.
    EXPECT_EQ(Get(m_save / "dest/Case.txt"), "upper");
    EXPECT_EQ(Get(m_save / "dest/case.txt"), "lower");
}

}  // namespace
