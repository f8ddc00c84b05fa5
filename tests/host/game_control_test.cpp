// Game control builtins: ending with an exit code, the game-end code list,
// restarting, replacing the process, and the game speed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/game_control.h"
#include "engine/host/builtin_registry.h"
#include "engine/host/host_state.h"
#include "engine/value/value.h"
#include "tests/support/debug_provider_log.h"
#include "tests/support/host_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

// Calls the game control builtins through their routine pointers and reads the effects from global
// state: the requested room change, the exit code, the time source and the console text. Ending
// and restarting are not carried out here; they show up as special codes in the new-room request.
// Replacing the process is tested with a shell script put in place of the program path. SetUp and
// TearDown both reset the shared state, so no test depends on the one before.
class GameControlTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Host_ResetState();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Process_State().exitCode = 0;
        TimeSource_SetFPS(0.0);
        Core_ResetState();
        Host_SetProvider(nullptr);
        DataFile_ResetState();
    }
    void TearDown() override {
        Host_ResetState();
        Core_ResetState();
        Host_SetProvider(nullptr);
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Process_State().exitCode = 0;
        TimeSource_SetFPS(0.0);
        Host_SetProvider(nullptr);
        DataFile_ResetState();
        ValueTest::TearDown();
    }

    static RValue Real(double d) {
        RValue v;
        RValue_InitReal(&v, d);
        return v;
    }
    // The result starts at -12345, which no test expects, so a routine that leaves it unwritten is
    // noticed. Only the real field is read back, so the return value has meaning just for numeric
    // results. Arguments are not freed here; a caller that passes strings frees them itself.
    static double Call(BuiltinRoutine routine, std::vector<RValue> args = {}) {
        RValue result = Real(-12345.0);
        routine(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result.real;
    }
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(GameControlTest, GameEndKeepsTheExitCodeGivenAndEndsTheGame) {
    ConsoleCapture release(ReleaseConsole);
    Call(F_GameEndBuiltin, {Real(3)});
    EXPECT_EQ(Process_State().exitCode, 3);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_END_GAME);
    // The whole text is compared, so the line must appear exactly once and carry the same code as
    // the process state.
    EXPECT_EQ(release.Text(), "###game_end###3\n");

    // Without an argument the code set before stays.
    release.Clear();
    Call(F_GameEndBuiltin);
    EXPECT_EQ(Process_State().exitCode, 3);
    EXPECT_EQ(release.Text(), "###game_end###3\n");
}

TEST_F(GameControlTest, GameEndDoesNothingWhileTheDebuggerHoldsTheBreakpoints) {
    // Only this answer differs from the null provider, so it alone decides that Game_End makes no
    // room request.
    struct HeldBreakpoints final : CNullDebugProvider {
        bool BreakpointsLifted() override { return true; }
    } debugger;
    // Declared after the debugger, so it is destroyed first, while the provider it was given still
    // exists.
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &debugger);
    Game_End();
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
}

TEST_F(GameControlTest, RestartAsksForCodeMinus200AndTellsTheDebugger) {
    CDebuggerMessageLog debugger;
    // A reference to the log's own list, so messages from the later calls show up in it.
    const std::vector<std::string>& messages = debugger.messages;
    Call(F_GameRestart);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_RESTART_GAME);
    EXPECT_TRUE(messages.empty()) << "older games tell the debugger nothing";

    Run_FrameSettings().version2 = true;
    Call(F_GameRestart);
    EXPECT_EQ(messages, std::vector<std::string>{"2 Game restarted"});
    GeneralInfo_State().quiet = true;
    Call(F_GameRestart);
    GeneralInfo_State().quiet = false;
    // The count is still one, so the quiet restart added no message.
    EXPECT_EQ(messages.size(), 1u);
}

// Stands in for this program: a script in a folder of its own that writes
// its working directory and its arguments (one a line, the program first)
// to "spawned.txt" beside it. The program path and the working directory are
// put back afterwards.
class SpawnedScript {
public:
    // mkdtemp fills in the pattern in place, hence the writable array. If it fails, m_dir stays
    // empty, which the tests assert against before going on.
    SpawnedScript() {
        char pattern[] = "/tmp/vantor_spawn_XXXXXX";
        if (mkdtemp(pattern) != nullptr) m_dir = pattern;
        m_program = m_dir + "/program";
        // The script writes to a .tmp file and renames it when done, so a reader that sees
        // spawned.txt sees all of it. The temporary stream closes at the end of this statement,
        // before anything can start the script.
        std::ofstream(m_program) << "#!/bin/sh\n"
                                    "out=\"$(dirname \"$0\")/spawned\"\n"
                                    "{ pwd; for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                                    "mv \"$out.tmp\" \"$out.txt\"\n";
        chmod(m_program.c_str(), 0700);
        std::filesystem::create_directory(m_dir + "/sub");
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) != nullptr) m_previousDir = cwd;
        m_previousProgram = Process_State().programPath;
        Process_State().programPath = m_program;
    }
    ~SpawnedScript() {
        Process_State().programPath = m_previousProgram;
        // The tests may have moved into the folder, so the old directory comes back before the
        // folder is removed. EXPECT is used because ASSERT returns from the function and cannot be
        // used in a destructor.
        if (!m_previousDir.empty()) { EXPECT_EQ(chdir(m_previousDir.c_str()), 0); }
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    // A copy would restore the paths and delete the folder a second time.
    SpawnedScript(const SpawnedScript&) = delete;
    SpawnedScript& operator=(const SpawnedScript&) = delete;

    const std::string& Dir() const { return m_dir; }
    const std::string& Program() const { return m_program; }
    // The lines the script wrote (its working directory first), once it has
    // run; empty when it did not within ten seconds.
    std::vector<std::string> Output() const {
        const std::string path = m_dir + "/spawned.txt";
        // The script runs as a process of its own, so its output has to be waited for. Seeing the
        // file is enough, since it only gets this name once complete.
        for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::string m_dir;
    std::string m_program;
    std::string m_previousDir;
    std::string m_previousProgram;
};

TEST_F(GameControlTest, GameChangeStartsThisProgramWithArgumentsAndEndsTheGame) {
    SpawnedScript script;
    ASSERT_FALSE(script.Dir().empty());
    // The leading slash of "/sub" does not make it an absolute path: the program is expected to
    // run in sub under this folder.
    ASSERT_EQ(chdir(script.Dir().c_str()), 0);
    RValue dir, params;
    // RValue_SetString then works on initialised values, not on indeterminate memory.
    RValue_InitUndefined(&dir);
    RValue_InitUndefined(&params);
    RValue_SetString(&dir, "/sub");
    // The quotes keep "other game.win" together and are dropped; the semicolon follows without a
    // space and so stays on that argument. The result is four arguments: -game, other game.win;
    // then touch and injected.
    RValue_SetString(&params, "-game \"other game.win\"; touch injected");
    std::vector<RValue> args = {dir, params};
    Call(F_GameChange, args);
    // The strings are released once, through dir and params, and only after the call that reads
    // them through args.
    RValue_Free(&dir);
    RValue_Free(&params);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_END_GAME);

    const std::vector<std::string> lines = script.Output();
    ASSERT_FALSE(lines.empty()) << "the program did not start";
    // Both paths are resolved first, because pwd may print a different spelling of the same folder
    // when a symbolic link is involved.
    EXPECT_EQ(std::filesystem::canonical(lines[0]), std::filesystem::canonical(script.Dir() + "/sub"));
    // No shell: the text is only split into arguments.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{script.Program(), "-game", "other game.win;", "touch", "injected"}));
    // A shell would have run touch in the working directory, so that is where the file would be.
    EXPECT_FALSE(std::filesystem::exists(script.Dir() + "/sub/injected"));
}

TEST_F(GameControlTest, GameChangeThatCannotStartLeavesTheGameRunning) {
    SpawnedScript script;
    ASSERT_FALSE(script.Dir().empty());
    // Only the current path changes; the script object still restores the one it saved.
    Process_State().programPath = script.Dir() + "/missing";
    EXPECT_FALSE(Game_Change("-game x.win", script.Dir().c_str()));
    EXPECT_EQ(m_debug.Text(), "CreateProcess() failed with error code: 0x2\n");
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
}

TEST_F(GameControlTest, GameChangeReallyStartsAProcess) {
    // The real spawn, of a program that exists everywhere, in a folder that does not.
    EXPECT_FALSE(Game_Change("", "/nonexistent-folder-for-game-change"));
    // Only the start of the message is checked, leaving the error number open.
    EXPECT_NE(m_debug.Text().find("CreateProcess() failed with error code: 0x"), std::string::npos);
}

TEST_F(GameControlTest, ParametersSplitLikeACommandLine) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    // Runs of blanks and tabs separate arguments and yield no empty ones. Quotes join what they
    // touch, so x"y z"w is the single argument xy zw, and an empty pair still counts as one empty
    // argument while empty text gives none.
    const Case cases[] = {
        {"", {}},
        {"  a  b\t c ", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameControl_SplitParameters(c.text), c.args);
    }
}

TEST_F(GameControlTest, GameSpeedInBothUnits) {
    struct Case {
        double set;
        int32_t setType;
        int32_t getType;
        double expected;
    };
    // Type 0 is frames per second and type 1 microseconds per frame: 30 frames read back as about
    // 33333.33 microseconds, and 16666 microseconds as about 60.0024 frames. Zero reads back as
    // zero in either unit, without a division by it.
    const Case cases[] = {
        {30, 0, 1, 1000000.0 / 30.0},
        {16666, 1, 0, 1000000.0 / 16666.0},
        {60, 0, 0, 60.0},
        {0, 0, 0, 0.0},  // rate 0: no game speed
        {0, 1, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Call(F_GameSetSpeed, {Real(c.set), Real(c.setType)});
        EXPECT_NEAR(Call(F_GameGetSpeed, {Real(c.getType)}), c.expected, 1e-9);
    }
}

TEST_F(GameControlTest, GameSpeedRefusesNegativeAndIgnoresUnknownTypes) {
    Call(F_GameSetSpeed, {Real(60), Real(0)});
    // A marker value that a restart of the time source would overwrite.
    TimeSource_State().gameTime = 1234;
    // The speed 30 is valid, so only the unknown type 2 can be the reason that nothing changes.
    Call(F_GameSetSpeed, {Real(30), Real(2)});
    EXPECT_EQ(TimeSource_State().rate, 60.0);
    EXPECT_EQ(TimeSource_State().gameTime, 1234) << "an ignored type does not restart the source";
    // Unlike an unknown type, a negative speed raises an error, whose text is captured here; the
    // rate of 60 must survive it.
    const std::string report = ReportOf([&] { Call(F_GameSetSpeed, {Real(-1), Real(0)}); });
    EXPECT_NE(report.find("game_set_speed() - game time can't run backwards"), std::string::npos) << report;
    EXPECT_EQ(TimeSource_State().rate, 60.0);
}

TEST_F(GameControlTest, SchedulerResolutionBuiltins) {
    Call(F_SchedulerResolutionSet, {Real(5)});
    EXPECT_EQ(Call(F_SchedulerResolutionGet), 5.0);
    Call(F_SchedulerResolutionSet, {Real(0)});
    // Zero does not read back as zero: the getter answers -1 after it.
    EXPECT_EQ(Call(F_SchedulerResolutionGet), -1.0);
}

TEST_F(GameControlTest, BuiltinsAreRegisteredByName) {
    // The table is emptied first, so the names found below come from InitTSKFunctions.
    Function_FreeTable();
    InitTSKFunctions();
    for (const char* name : {"game_end", "game_restart", "game_change", "game_save", "game_save_buffer", "game_load",
                             "game_load_buffer", "game_get_speed", "game_set_speed", "scheduler_resolution_get",
                             "scheduler_resolution_set", "sleep"}) {
        // Index 0 is a valid entry, so only a negative index counts as not found.
        EXPECT_GE(Function_IndexOf(name), 0) << name;
    }
    Function_FreeTable();
}

}  // namespace
