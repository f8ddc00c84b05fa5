// The io area's one reset: every open file, the search, the ini file, the
// buffers, the async group, the queued load, the gif records, the high
// scores and the machine id override go back to their start-up values, and
// the area works again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_async.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/ds_secure.h"
#include "engine/io/file_builtins.h"
#include "engine/io/game_save.h"
#include "engine/io/gif_writer.h"
#include "engine/io/highscore.h"
#include "engine/io/io_state.h"
#include "engine/value/convert.h"
#include "platform/fs/file_handle.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_area_fixture.h"

namespace {

class IoStateTest : public FileAreaTest {
protected:
    void SetUp() override {
        FileAreaTest::SetUp();
        Function_FreeTable();
        FileBuiltins_Register();
        Buffer_RegisterBuiltins();
    }
    void TearDown() override {
        File_CloseAll();
        Io_ResetState();
        Function_FreeTable();
        FileAreaTest::TearDown();
    }
    static double Call(const char* name, std::vector<CValue> args = {}) {
        return RValue_ToReal(CallBuiltinByName(name, std::move(args)).raw());
    }
};

TEST_F(IoStateTest, ResetStateLeavesNothingOpenAndStartsTheTablesOver) {
    Put(m_save / "found.txt", "x");
    const int32_t text = static_cast<int32_t>(Call("file_text_open_write", {"notes.txt"}));
    const int32_t bin = static_cast<int32_t>(Call("file_bin_open", {"data.bin", 1.0}));
    ASSERT_GT(text, 0);
    ASSERT_GT(bin, 0);
    Call("ini_open_from_string", {"[a]\nb=1\n"});
    EXPECT_NE(CallBuiltinByName("file_find_first", {"*.txt", 0.0}).text(), "");
    const int32_t first = Buffer_Create(8, BUFFER_GROW, 1);
    const int32_t loaded = Buffer_Create(8, BUFFER_GROW, 1);
    Call("buffer_async_group_begin", {"G"});
    Call("buffer_load_async", {loaded, "l.bin", 0.0, -1.0});
    ASSERT_TRUE(Game_QueueLoadBuffer(first));
    ASSERT_GE(Gif_Open(4, 4, false, 0), 0);
    Highscore_Insert("ann", 50);
    DsSecure_SetMachineId("another-machine");

    Io_ResetState();

    const IoState& io = Io_State();
    EXPECT_FALSE(io.textFiles[text].file) << "text file still open";
    EXPECT_FALSE(io.binFiles[bin].inUse) << "binary file still open";
    EXPECT_FALSE(io.ini) << "ini file still open";
    EXPECT_FALSE(io.fileSearch.active) << "file search still running";
    EXPECT_FALSE(Buffer_IsGroupOpen());
    EXPECT_EQ(Buffer_Get(first), nullptr);
    EXPECT_EQ(Buffer_Get(loaded), nullptr);
    EXPECT_EQ(io.loadQueue.buffer, nullptr) << "a queued load would read a freed buffer";
    EXPECT_TRUE(io.gifs.empty());
    EXPECT_EQ(Highscore_GetScore(1), 0);
    EXPECT_STRNE(DsSecure_MachineId(), "another-machine");

    // The area starts again from its first slots.
    EXPECT_EQ(Buffer_Create(8, BUFFER_GROW, 1), 0);
    EXPECT_EQ(Gif_Open(4, 4, false, 0), 0);
    EXPECT_EQ(Call("file_text_open_write", {"again.txt"}), text);
}

}  // namespace
