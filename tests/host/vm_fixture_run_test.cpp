// Bytecode games: a data file written by the writer, with assembled scripts,
// run through the real loaders, start-up and interpreter; damaged programs
// end as load or runtime errors.
#include <optional>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/error_dialog.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/entry.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/game_control.h"
#include "engine/host/host_provider_install.h"
#include "engine/host/startup.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/provider_functions.h"
#include "tests/support/host_fixture.h"
#include "tests/support/message_box_capture.h"
#include "tools/datafile/bytecode_assembler.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/debug_companion.h"
#include "tools/datafile/room_chunk.h"

namespace {

struct Code {
    std::string name;    // code entry name
    std::string script;  // script name ("" when the code is no script)
    std::string source;  // assembly
    // Script-language source of the code and the line information: the
    // instruction number that starts each marked piece of it.
    std::string text = "";
    std::vector<std::pair<int, std::string>> lines = {};
};

struct Game {
    std::vector<uint8_t> data;
    std::vector<uint8_t> companion;  // empty: none
};

uint32_t InstructionOffset(const std::vector<uint8_t>& code, int n);

// Code 0 is the global initialiser; with `roomCreationCode` set, the first
// room runs that code as its creation code.
Game BuildGame(const std::vector<Code>& codes, int32_t roomCreationCode = -1) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.roomOrder = {0};
    writer.WriteGeneral(info);
    datafile::BytecodeAssembler assembler(writer);
    std::vector<datafile::CodeDebugInfo> debug;
    std::vector<std::optional<datafile::ScriptEntry>> scripts;
    for (uint32_t i = 0; i < codes.size(); ++i) {
        const Code& c = codes[i];
        const datafile::AssembledCode& code = assembler.Add(c.name, c.source);
        if (!c.script.empty()) scripts.push_back(datafile::ScriptEntry{c.script, i, false});
        if (c.text.empty()) continue;
        datafile::CodeDebugInfo info{i, {}, c.text};
        for (const auto& [instruction, marker] : c.lines)
            info.lines.push_back({InstructionOffset(code.bytecode, instruction), datafile::SourcePosition(c.text, marker)});
        debug.push_back(info);
    }
    // Scripts come before the function names that refer to them.
    const std::vector<datafile::Label> labels = assembler.WriteCode();
    writer.WriteScripts(scripts);
    writer.WriteVariables(assembler.Variables(labels));
    writer.WriteFunctions(assembler.Functions(labels));
    writer.WriteGlobalInitCode({0});
    if (roomCreationCode >= 0) {
        datafile::RoomRecord room;
        room.name = "room_first";
        room.creationCode = roomCreationCode;
        datafile::WriteRooms(writer, {room});
    }
    Game game;
    game.data = writer.Finish();
    if (!debug.empty()) game.companion = datafile::WriteDebugCompanion(debug);
    return game;
}

// Byte offset of instruction `n` (counting from 0) of assembled code.
uint32_t InstructionOffset(const std::vector<uint8_t>& code, int n) {
    uint32_t pc = 0;
    for (int i = 0; i < n && pc + 4 <= code.size(); ++i) pc += VM_InstructionSize(VM_ReadU32(code.data() + pc));
    return pc;
}

std::string g_formText;

int CaptureForm(ErrorFormRecord& record) {
    g_formText = record.text;
    return ERROR_FORM_ABORT;
}

FormFunctionProvider g_vmFixtureCaptureForm{CaptureForm};

// The program's host without a window.
struct NoWindowHost : CEngineHostProvider {
    bool CreateGameWindow(int32_t, int32_t, uint32_t) override { return true; }
};

class VMFixtureRunTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        g_formText.clear();
        Reset();
        m_form.emplace(ErrorForm_SetProvider, &g_vmFixtureCaptureForm);
    }
    void TearDown() override {
        m_form.reset();
        Reset();
        VMCode_SetChunk(nullptr);
        Code_SetCodeChunk(false, 0);
        VMDebug_ForgetSources();
        DataFile_ResetState();
        TempDirTest::TearDown();
    }
    static void Reset() {
        HostTest_ResetRun();
    }
    int RunGame(const Game& game, const std::string& options = "") {
        WriteFile("fixture.win", std::string(game.data.begin(), game.data.end()));
        if (!game.companion.empty())
            WriteFile("fixture.zmdebug", std::string(game.companion.begin(), game.companion.end()));
        CFakeClock clock;
        ClockScope scope(clock);
        Process_Settings().stepCatchUp = false;  // one step a frame
        return Runner_Main(("vantor " + options + "-game " + Dir() + "/fixture.win").c_str());
    }

    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
    MessageBoxCapture m_boxes;
    std::optional<ProviderScope<IErrorFormProvider>> m_form;
    NoWindowHost m_host;
    const ProviderScope<IHostProvider> m_installedHost{Host_SetProvider, &m_host};
};

// The initialiser calls a script that calls another and a builtin; the exit
// code game_end receives carries the result through every call.
TEST_F(VMFixtureRunTest, ScriptsCallEachOtherAndBuiltinsThroughTheLoadedFile) {
    const Game game = BuildGame({
        {"tsk_GlobalScript_init", "", "push.d 20\nconv.d.v\ncall twice_plus 1\npop.v.v global.answer\n"
                                      "push.v global.answer\ncall game_end 1\npopz.v\nexit.i\n"},
        {"tsk_Script_twice_plus", "twice_plus",
         ".args 1\npush.v arg.argument0\npush.v arg.argument0\nadd.v.v\ncall plus_two 1\nret.v\n"},
        {"tsk_Script_plus_two", "plus_two", ".args 1\npush.v arg.argument0\npush.d 2\nadd.d.v\nret.v\n"},
    });
    EXPECT_EQ(RunGame(game), 42) << m_release.Text() << g_formText;
    EXPECT_TRUE(g_formText.empty()) << g_formText;
    EXPECT_EQ(m_debug.Text().find("script"), std::string::npos) << "no trace unless asked";

    // -trace names the code run and every script it calls.
    m_debug.Clear();
    EXPECT_EQ(RunGame(game, "-trace "), 42);
    const std::string& trace = m_debug.Text();
    const size_t entry = trace.find("script = tsk_GlobalScript_init\n");
    const size_t first = trace.find("script call = tsk_Script_twice_plus\n");
    const size_t second = trace.find("script call = tsk_Script_plus_two\n");
    ASSERT_NE(entry, std::string::npos) << trace;
    EXPECT_LT(entry, first) << trace;
    EXPECT_LT(first, second) << trace;
    EXPECT_NE(second, std::string::npos) << trace;
}

// File offset of the data of the first chunk tagged `tag`.
size_t ChunkData(const std::vector<uint8_t>& bytes, const char* tag) {
    for (size_t at = 8; at + 8 <= bytes.size(); at += 8 + VM_ReadU32(bytes.data() + at + 4))
        if (std::memcmp(bytes.data() + at, tag, 4) == 0) return at + 8;
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
}

// Damaged programs never run: each is a load error naming what is wrong, and
// the process ends with exit code 1 before any code runs.
TEST_F(VMFixtureRunTest, DamagedProgramsAreLoadErrors) {
    struct Case {
        const char* what;
        const char* source;  // of the script called by the initialiser
        void (*damage)(std::vector<uint8_t>& bytes);
        const char* message;
    };
    const Case cases[] = {
        {"unknown opcode", "push.d 1\nword 0x01000000\n", nullptr,
         "Code entry tsk_Script_s: unknown opcode 0x01 at offset 12"},
        {"jump past the end", "b out\nout:\nword 0xB6000040\n", nullptr,
         "branch at offset 4 leads to offset 260, outside the code"},
        {"jump before the start", "pushi 1\nword 0xB77FFFF0\n", nullptr,
         "branch at offset 4 leads to offset -60, outside the code"},
        {"jump into an operand", "push.d 1\nword 0xB67FFFFE\n", nullptr, "inside an instruction"},
        {"operand cut by the end", "exit.i\nword 0xC0000000\nword 0\n", nullptr, "runs past the end of the code"},
        {"variable chain leaving the code", "push.v self.x\npop.v.v self.x\nexit.i\n",
         [](std::vector<uint8_t>& b) {
             const size_t vari = ChunkData(b, "VARI");
             PutU32(b, vari + 12 + 16, 8);  // first occurrence inside the file header
         },
         "VARI entry x: occurrence 0 at offset 8 lies outside the code chunk"},
        {"variable chain stepping out of the chunk", "push.v self.x\npop.v.v self.x\nexit.i\n",
         [](std::vector<uint8_t>& b) {
             const size_t vari = ChunkData(b, "VARI");
             const uint32_t first = VM_ReadU32(b.data() + vari + 12 + 16);
             // The first occurrence's distance leads far past the chunk.
             const uint32_t operand = VM_ReadU32(b.data() + first + 4);
             PutU32(b, first + 4, (operand & 0xF0000000u) | 0x07FFFFF0u);
         },
         "VARI entry x: occurrence 1 at offset"},
        {"function chain into the middle of an instruction", "call game_end 0\npopz.v\nexit.i\n",
         [](std::vector<uint8_t>& b) {
             const size_t func = ChunkData(b, "FUNC");
             for (uint32_t i = 0, n = VM_ReadU32(b.data() + func); i < n; ++i) {
                 const size_t entry = func + 4 + 12 * i;
                 const char* name = reinterpret_cast<const char*>(b.data() + VM_ReadU32(b.data() + entry));
                 if (std::strcmp(name, "game_end") == 0) PutU32(b, entry + 8, VM_ReadU32(b.data() + entry + 8) + 2);
             }
         },
         "FUNC entry game_end: occurrence 0 is not an instruction with an operand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.Clear();
        Game game = BuildGame({
            {"tsk_GlobalScript_init", "", "call s 0\npopz.v\nexit.i\n"},
            {"tsk_Script_s", "s", c.source},
        });
        if (c.damage) c.damage(game.data);
        EXPECT_EQ(RunGame(game), 1);
        const std::vector<std::string> boxes = m_boxes.Texts();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("Error on load\n", 0), 0u) << boxes[0];
        EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
        EXPECT_EQ(m_release.Text().find("PrepareGame()"), std::string::npos) << "no code ran";
    }
}

// A runtime error deep in a script names the script and the line of its
// source, read from the debug companion file beside the game.
TEST_F(VMFixtureRunTest, RuntimeErrorsNameTheScriptAndItsSourceLine) {
    const Game game = BuildGame({
        {"tsk_GlobalScript_init", "", "call outer 0\npopz.v\npush.d 7\nconv.d.v\ncall game_end 1\npopz.v\n"},
        {"tsk_Script_outer", "outer", "call fail 0\nret.v\n"},
        {"tsk_Script_fail", "fail", "push.d 1\npopz.d\npush.d 2\npopz.d\npopz.d\nexit.i\n",
         "var a = 1;\nvar b = 2;\nb = pop_too_far();\n",
         {{0, "var a"}, {2, "var b"}, {4, "b = pop"}}},
    });
    // The uncaught error shows the form (standard error without a window)
    // and ends the process with exit code 1.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_form.reset();
    EXPECT_EXIT(RunGame(game), ::testing::ExitedWithCode(1),
                "Stack underflow at offset 32 in tsk_Script_fail(.|\n)*"
                " at tsk_Script_fail \\(line 3\\) - b = pop_too_far\\(\\);");
}

// A handler installed with exception_unhandled_handler (a script's index)
// takes an uncaught runtime error: nothing is shown and the process ends with
// the handler's result, whether the error leaves the global initialiser or
// the first room's creation code.
TEST_F(VMFixtureRunTest, UnhandledErrorsEndThroughTheInstalledHandler) {
    const std::string install = "push.d 100000\nconv.d.v\ncall exception_unhandled_handler 1\npopz.v\n";
    const std::string fail = "popz.v\n";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_form.reset();
    const Game inInit = BuildGame({
        {"tsk_GlobalScript_init", "", install + fail + "exit.i\n"},
        {"tsk_Script_handler", "handler", "push.d 5\nconv.d.v\nret.v\n"},
    });
    EXPECT_EXIT(RunGame(inInit), ::testing::ExitedWithCode(5), "");
    const Game inRoom = BuildGame(
        {
            {"tsk_GlobalScript_init", "", install + "exit.i\n"},
            {"tsk_Script_handler", "handler", "push.d 6\nconv.d.v\nret.v\n"},
            {"tsk_RoomCC_room_first_Create", "", fail + "exit.i\n"},
        },
        2);
    EXPECT_EXIT(RunGame(inRoom), ::testing::ExitedWithCode(6), "");
}

}  // namespace
