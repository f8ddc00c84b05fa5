// Game control builtins: ending with an exit code, the game-end code list,
// restarting, replacing the process, and the game speed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/frame_hooks.h"
#include "engine/host/game_control.h"
#include "engine/value/value.h"
#include "tests/support/debug_provider_log.h"
#include "tests/support/host_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

class GameControlTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        GameControl_Reset();
        GameControl_ResetServices();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Process_State().exitCode = 0;
        TimeSource_SetFPS(0.0);
        Run_ResetFrameSettings();
        GeneralInfo_Reset();
    }
    void TearDown() override {
        GameControl_Reset();
        GameControl_ResetServices();
        Run_ResetFrameHooks();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Process_State().exitCode = 0;
        TimeSource_SetFPS(0.0);
        Run_ResetFrameSettings();
        GeneralInfo_Reset();
        ValueTest::TearDown();
    }

    static RValue Real(double d) {
        RValue v;
        RValue_InitReal(&v, d);
        return v;
    }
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
    EXPECT_EQ(release.Text(), "###game_end###3\n");

    // Without an argument the code set before stays.
    release.Clear();
    Call(F_GameEndBuiltin);
    EXPECT_EQ(Process_State().exitCode, 3);
    EXPECT_EQ(release.Text(), "###game_end###3\n");
}

TEST_F(GameControlTest, GameEndDoesNothingWhileTheDebuggerHoldsTheBreakpoints) {
    struct HeldBreakpoints final : CNullDebugProvider {
        bool BreakpointsLifted() override { return true; }
    } debugger;
    ProviderScope<IDebugProvider> scope(Debug_SetProvider, &debugger);
    Game_End();
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
}

TEST_F(GameControlTest, RestartAsksForCodeMinus200AndTellsTheDebugger) {
    CDebuggerMessageLog debugger;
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
    EXPECT_EQ(messages.size(), 1u);
}

struct SpawnRecord {
    std::string program;
    std::vector<std::string> argv;
    std::string workingDir;
};
SpawnRecord g_spawned;
int g_spawnResult = 0;

int RecordSpawn(const char* program, char* const* argv, const char* workingDir) {
    g_spawned.program = program;
    g_spawned.argv.clear();
    for (char* const* p = argv; *p != nullptr; ++p) g_spawned.argv.push_back(*p);
    g_spawned.workingDir = workingDir;
    return g_spawnResult;
}

TEST_F(GameControlTest, GameChangeStartsThisProgramWithArgumentsAndEndsTheGame) {
    GameControl_Services().spawn = RecordSpawn;
    g_spawnResult = 0;
    RValue dir, params;
    RValue_InitUndefined(&dir);
    RValue_InitUndefined(&params);
    RValue_SetString(&dir, "/sub");
    RValue_SetString(&params, "-game \"other game.win\"; rm -rf /");
    std::vector<RValue> args = {dir, params};
    Call(F_GameChange, args);
    RValue_Free(&dir);
    RValue_Free(&params);

    EXPECT_EQ(g_spawned.program, Runner_GetProgramPath());
    // No shell: the text is only split into arguments.
    EXPECT_EQ(g_spawned.argv, (std::vector<std::string>{Runner_GetProgramPath(), "-game", "other game.win;", "rm",
                                                          "-rf", "/"}));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(g_spawned.workingDir, std::string(cwd) + "/sub");
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_END_GAME);
}

TEST_F(GameControlTest, GameChangeThatCannotStartLeavesTheGameRunning) {
    GameControl_Services().spawn = RecordSpawn;
    g_spawnResult = 2;
    EXPECT_FALSE(Game_Change("-game x.win", "/nowhere"));
    EXPECT_EQ(m_debug.Text(), "CreateProcess() failed with error code: 0x2\n");
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
}

TEST_F(GameControlTest, GameChangeReallyStartsAProcess) {
    // The real spawn, of a program that exists everywhere, in a folder that does not.
    EXPECT_FALSE(Game_Change("", "/nonexistent-folder-for-game-change"));
    EXPECT_NE(m_debug.Text().find("CreateProcess() failed with error code: 0x"), std::string::npos);
}

TEST_F(GameControlTest, ParametersSplitLikeACommandLine) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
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
    TimeSource_State().gameTime = 1234;
    Call(F_GameSetSpeed, {Real(30), Real(2)});
    EXPECT_EQ(TimeSource_State().rate, 60.0);
    EXPECT_EQ(TimeSource_State().gameTime, 1234) << "an ignored type does not restart the source";
    const std::string report = ReportOf([&] { Call(F_GameSetSpeed, {Real(-1), Real(0)}); });
    EXPECT_NE(report.find("game_set_speed() - game time can't run backwards"), std::string::npos) << report;
    EXPECT_EQ(TimeSource_State().rate, 60.0);
}

TEST_F(GameControlTest, SchedulerResolutionBuiltins) {
    Call(F_SchedulerResolutionSet, {Real(5)});
    EXPECT_EQ(Call(F_SchedulerResolutionGet), 5.0);
    Call(F_SchedulerResolutionSet, {Real(0)});
    EXPECT_EQ(Call(F_SchedulerResolutionGet), -1.0);
}

TEST_F(GameControlTest, BuiltinsAreRegisteredByName) {
    Function_FreeTable();
    InitTSKFunctions();
    for (const char* name : {"game_end", "game_restart", "game_change", "game_save", "game_save_buffer", "game_load",
                             "game_load_buffer", "game_get_speed", "game_set_speed", "scheduler_resolution_get",
                             "scheduler_resolution_set", "sleep"}) {
        EXPECT_GE(Function_IndexOf(name), 0) << name;
    }
    Function_FreeTable();
}

}  // namespace
