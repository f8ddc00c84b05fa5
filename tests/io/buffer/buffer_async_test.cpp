// Asynchronous buffer saves and loads: single requests, groups, their
// events, reference counts and the group errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/core/sandbox.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/file/file_state.h"
#include "engine/io/buffer/buffer_async.h"
#include "engine/io/buffer/buffer_builtins.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "engine/value/convert.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

// Exercises the asynchronous buffer builtins in two steps: a call by name queues work, and a later
// run of Async_Dispatch carries it out and delivers the events. A test therefore makes its calls,
// looks at what must not have changed yet, runs Pass, and then compares events, files on disk and
// the buffers' reference counts. Requests live in shared engine state, which the fixture resets
// after a test so that nothing waits into the next one.
struct Event {
    int32_t subtype;
    double id;
    double status;
};

class BufferAsyncTest : public FileAreaTest {
protected:
    // The function table is emptied before the buffer builtins are registered, so the lookups by
    // name find this registration and no entries left from elsewhere.
    void SetUp() override {
        FileAreaTest::SetUp();
        Function_FreeTable();
        Buffer_RegisterBuiltins();
    }
    // The base fixture is torn down last, after the queued requests and the buffers have been
    // reset.
    void TearDown() override {
        File_ResetState();
        Io_ResetState();
        Function_FreeTable();
        FileAreaTest::TearDown();
    }
    static double Num(const CValue& v) { return RValue_ToReal(v.raw()); }
    static double Call(const char* name, std::vector<CValue> args = {}) {
        return Num(CallBuiltinByName(name, std::move(args)));
    }
    // Runs one dispatch and copies three numbers out of each event's map inside the callback, so
    // nothing refers to the map afterwards. An "error" of 0 is expected of failed loads too; those
    // show in "status".
    static std::vector<Event> Pass() {
        std::vector<Event> events;
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
            EXPECT_EQ(AsyncEventMap_Find(map, "error")->real, 0);
            events.push_back({subtype, AsyncEventMap_Find(map, "id")->real, AsyncEventMap_Find(map, "status")->real});
        });
        return events;
    }
    static int32_t Filled(const std::string& bytes) {
        const int32_t index = Buffer_Create(static_cast<int32_t>(bytes.size()), BUFFER_GROW, 1);
        IBuffer* b = Buffer_Get(index);
        // Going through WriteBytes raises the used size together with the contents, which writing
        // straight into m_data would not do.
        b->WriteBytes(1, bytes.data(), static_cast<int32_t>(bytes.size()));
        return index;
    }
};

TEST_F(BufferAsyncTest, SingleSaveGoesToTheDefaultFolderWithOneEvent) {
    const int32_t b = Filled("0123456789");
    // Offset 4 with size -1 means from byte 4 to the end, so of the ten digits "456789" is saved.
    const double id = Call("buffer_save_async", {b, "slot.dat", 4, -1});
    ASSERT_GE(id, 0);
    Buffer_Get(b)->m_data[5] = 'X';  // the bytes were taken at the call
    // Nothing reaches the disk before the pass. Had the bytes been read late, the file below would
    // hold "4X6789".
    EXPECT_FALSE(fs::exists(m_save / "default/slot.dat"));
    const auto events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subtype, ASYNC_SUBTYPE_SAVE_LOAD);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, 1);
    EXPECT_EQ(Get(m_save / "default/slot.dat"), "456789");
    // An event is delivered once; a second pass finds nothing waiting.
    EXPECT_TRUE(Pass().empty());
}

TEST_F(BufferAsyncTest, GroupsCollectSavesIntoTheirFolder) {
    const int32_t b = Filled("abc");
    Call("buffer_async_group_begin", {"G"});
    // Inside a group a request has no id of its own and returns -1. The id comes from
    // buffer_async_group_end and covers the group as a whole.
    EXPECT_EQ(Call("buffer_save_async", {b, "one.txt", 0, -1}), -1);
    // Offset 1 and size 1 pick the single byte "b" out of "abc".
    EXPECT_EQ(Call("buffer_save_async", {b, "two.txt", 1, 1}), -1);
    const double id = Call("buffer_async_group_end");
    ASSERT_GE(id, 0);
    const auto events = Pass();
    // Two saves, one event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(Get(m_save / "G/one.txt"), "abc");
    EXPECT_EQ(Get(m_save / "G/two.txt"), "b");

    Call("buffer_async_group_begin", {""});
    Call("buffer_save_async", {b, "top.txt", 0, -1});
    Call("buffer_async_group_end");
    // The events don't matter here, but the pass does: it is what writes the file.
    Pass();
    EXPECT_EQ(Get(m_save / "top.txt"), "abc");
}

TEST_F(BufferAsyncTest, LoadsFillBuffersAndReleaseThem) {
    Put(m_save / "default/data.bin", "hello");
    const int32_t grow = Buffer_Create(1, BUFFER_GROW, 1);
    const double id = Call("buffer_load_async", {grow, "data.bin", 0, -1});
    // The waiting load holds a reference from the call until the pass, and buffer_delete refuses
    // while the count is above zero.
    EXPECT_EQ(Buffer_Get(grow)->m_refCount, 1);
    EXPECT_EQ(ReportOf([&] { Call("buffer_delete", {grow}); }), "Cannot delete buffer, it's in use by 1 others");
    auto events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, 1);
    // The comparison runs over m_size, so the one-byte buffer must have grown to exactly 5 bytes
    // and not to a doubled 8.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer_Get(grow)->m_data), Buffer_Get(grow)->m_size), "hello");
    EXPECT_EQ(Buffer_Get(grow)->m_refCount, 0);

    const int32_t fixed = Filled("....");
    Call("buffer_load_async", {fixed, "missing.bin", 0, -1});
    events = Pass();
    ASSERT_EQ(events.size(), 1u);
    // A missing file still gives an event, with status 0. The buffer keeps its old bytes and its
    // reference is given back.
    EXPECT_EQ(events[0].status, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer_Get(fixed)->m_data), 4), "....");
    EXPECT_EQ(Buffer_Get(fixed)->m_refCount, 0);

    // A buffer freed while its load waits is skipped.
    const int32_t gone = Buffer_Create(4, BUFFER_FIXED, 1);
    Call("buffer_load_async", {gone, "data.bin", 0, -1});
    // Buffer_Free goes past the reference check that buffer_delete makes, which is how the target
    // can vanish under a waiting load.
    Buffer_Free(gone);
    ClearDebug();
    EXPECT_EQ(Pass().size(), 1u);
    EXPECT_NE(DebugText().find("Attempting to dec buffer ref count on buffer that doesn't exist index"),
              std::string::npos);
}

TEST_F(BufferAsyncTest, GroupErrors) {
    const int32_t b = Filled("x");
    EXPECT_EQ(ReportOf([&] { EXPECT_EQ(Call("buffer_async_group_end"), -1); }), "no matching buffer_group_begin");
    EXPECT_EQ(ReportOf([&] { Call("buffer_async_group_begin", {"a/b"}); }),
              "Group name should not contain whitespace or slash characters.");
    // The refused name must not leave a half-opened group behind, or the next begin would fail.
    EXPECT_FALSE(Buffer_IsGroupOpen());
    Call("buffer_async_group_begin", {"G"});
    // Ending an empty group is an error that leaves the group open, as the refused begin on the
    // next line shows.
    EXPECT_EQ(ReportOf([&] { Call("buffer_async_group_end"); }), "no content in group to save");
    EXPECT_EQ(ReportOf([&] { Call("buffer_async_group_begin", {"H"}); }), "only one buffer group at a time");
    // The first request settles whether the group loads or saves, so the save that follows is
    // turned away.
    Call("buffer_load_async", {b, "l.bin", 0, -1});
    EXPECT_EQ(ReportOf([&] { Call("buffer_save_async", {b, "s.bin", 0, -1}); }),
              "mixing async save and loads in the same group");
    // Resetting drops the open group and returns the reference its load had taken on the buffer.
    BufferAsync_Reset();
    EXPECT_EQ(Buffer_Get(b)->m_refCount, 0);

    Put(m_bundle / "shipped.bin", "s");
    Put(m_save / "G/saved.bin", "v");
    Call("buffer_async_group_begin", {"G"});
    Call("buffer_load_async", {b, "saved.bin", 0, -1});
    Call("buffer_load_async", {b, "shipped.bin", 0, -1});
    // Where the files come from is reported at the end of the group. The refusal must release what
    // both loads held on the buffer and queue nothing, so the later pass is empty.
    EXPECT_EQ(ReportOf([&] { EXPECT_EQ(Call("buffer_async_group_end"), -1); }),
              "Do not mix buffer loads from bundle and savedata in one group.");
    EXPECT_EQ(Buffer_Get(b)->m_refCount, 0);
    EXPECT_TRUE(Pass().empty());
}

TEST_F(BufferAsyncTest, TempLocationOnlyOpensFoldersInsideTheSaveArea) {
    const std::string inside = (m_save / "tmp").string();
    const std::string outside = (m_root / "elsewhere").string();
    // Both calls return 0, so the result doesn't tell an accepted folder from a refused one. The
    // whitelist lookups below do, using a path beneath each folder.
    EXPECT_EQ(Call("buffer_async_group_option", {"temprloc", inside.c_str()}), 0);
    EXPECT_EQ(Call("buffer_async_group_option", {"temprloc", outside.c_str()}), 0);
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_WRITE, (inside + "/f").c_str()));
    EXPECT_FALSE(Sandbox_IsWhitelisted(SANDBOX_WRITE, (outside + "/f").c_str()));
    EXPECT_EQ(Call("buffer_async_group_option", {"showdialog", 1}), 1);
    EXPECT_EQ(Call("buffer_async_group_option", {"subtitle", "x"}), 1);
    ClearDebug();
    // An unknown option returns 0 and writes a debug line. The text was cleared just before so
    // that it can be compared whole.
    EXPECT_EQ(Call("buffer_async_group_option", {"nope", 1}), 0);
    EXPECT_EQ(DebugText(), "unknown option nope passed to F_BUFFER_Async_Group_Option\n");
}

}  // namespace
