// Binding the program's game code to a data file: files with bytecode or
// without a game id run without compiled code, a file naming the program's
// game id gets it, any other id is refused naming both ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/datafile/game_code_binding.h"
#include "tools/datafile/datafile.h"

namespace {

constexpr uint32_t kProgramId = 0x1234ABCD;

void Event(ZMObjectBase*, ZMObjectBase*) {}
CodeTableEntry g_table[] = {{"tsk_Object_o_a_Create_0", CodeKind::ObjectEvent, nullptr, Event, nullptr}};
CodeLinkTable g_record{nullptr, 0, 0, 0, 1, nullptr, nullptr, g_table, &g_StackTraceHead};

const CodeLinkTable* Source(uint32_t* gameId, const char**) {
    *gameId = kProgramId;
    return &g_record;
}

const CodeLinkTable* BrokenSource(uint32_t* gameId, const char** error) {
    *gameId = kProgramId;
    *error = "two compiled functions are named x";
    return nullptr;
}

std::vector<uint8_t> File(uint32_t gameId, bool bytecode) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.gameId = gameId;
    writer.WriteGeneral(info);
    if (bytecode) writer.WriteCode({datafile::CodeEntry{std::string("tsk_Script_s"), {0, 0, 0, 0}}});
    return writer.Finish();
}

class GameCodeBindingTest : public ::testing::Test {
protected:
    void TearDown() override {
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
        Code_SetGameCodeSource(nullptr);
    }
};

TEST_F(GameCodeBindingTest, ReadsTheGameIdAndWhetherTheFileCarriesBytecode) {
    DataFileCodeNeeds needs;
    std::vector<uint8_t> file = File(77, true);
    ASSERT_TRUE(DataFile_ReadCodeNeeds(file.data(), file.size(), &needs));
    EXPECT_TRUE(needs.hasBytecode);
    EXPECT_EQ(needs.gameId, 77u);
    // A damaged chunk length ends the walk without reading past the image.
    file[12] = 0xFF;
    EXPECT_FALSE(DataFile_ReadCodeNeeds(file.data(), file.size(), &needs));
    EXPECT_FALSE(DataFile_ReadCodeNeeds(file.data(), 4, &needs));
}

TEST_F(GameCodeBindingTest, EachFileGetsTheCodeItNames) {
    struct Case {
        const char* what;
        uint32_t gameId;
        bool bytecode;
        bool accepted;
        bool compiled;
    };
    const Case cases[] = {
        {"bytecode runs on the interpreter", kProgramId, true, true, false},
        {"no game id binds no code", 0, false, true, false},
        {"the program's id binds its code", kProgramId, false, true, true},
        {"another id is refused", 0x0BADF00D, false, false, false},
    };
    Code_SetGameCodeSource(Source);
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = File(c.gameId, c.bytecode);
        std::string error;
        EXPECT_EQ(DataFile_BindGameCode(file.data(), file.size(), &error), c.accepted) << c.what;
        EXPECT_EQ(Code_HasCompiledCode(), c.compiled) << c.what;
        if (!c.accepted) {
            EXPECT_NE(error.find("0BADF00D"), std::string::npos) << error;
            EXPECT_NE(error.find("1234ABCD"), std::string::npos) << error;
        }
    }
}

TEST_F(GameCodeBindingTest, AFileWithBytecodeDropsCodeBoundBefore) {
    Code_SetGameCodeSource(Source);
    std::string error;
    const std::vector<uint8_t> game = File(kProgramId, false);
    ASSERT_TRUE(DataFile_BindGameCode(game.data(), game.size(), &error));
    CodeLinkTable record;
    ASSERT_EQ(Code_InitLinkTable(&record), 0);
    ASSERT_NE(Code_GetLinkTable(), nullptr);
    const std::vector<uint8_t> demo = File(0, true);
    ASSERT_TRUE(DataFile_BindGameCode(demo.data(), demo.size(), &error));
    EXPECT_FALSE(Code_HasCompiledCode());
    EXPECT_EQ(Code_GetLinkTable(), nullptr);
}

TEST_F(GameCodeBindingTest, UnusableGameCodeIsALoadErrorWithItsReason) {
    Code_SetGameCodeSource(BrokenSource);
    const std::vector<uint8_t> file = File(kProgramId, false);
    std::string error;
    EXPECT_FALSE(DataFile_BindGameCode(file.data(), file.size(), &error));
    EXPECT_NE(error.find("two compiled functions are named x"), std::string::npos) << error;
}

TEST_F(GameCodeBindingTest, WithoutGameCodeNothingChanges) {
    const std::vector<uint8_t> file = File(0x0BADF00D, false);
    std::string error;
    EXPECT_TRUE(DataFile_BindGameCode(file.data(), file.size(), &error));
    EXPECT_FALSE(Code_HasCompiledCode());
}

}  // namespace
