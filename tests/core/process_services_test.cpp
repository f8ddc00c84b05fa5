// Restart, scheduler resolution, game directory, save prefix, environment and
// the quit path of the message pump.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <thread>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/host/command_line.h"
#include "tests/support/host_fixture.h"

namespace {

// These tests change process-wide state: the run state, environment variables, consoles and a
// signal handler. The base fixture prepares the run state, and what a test changes beyond that is
// put back by scope objects or by the test itself.
class ProcessServicesTest : public HostTest {};

// Sets or unsets an environment variable for the lifetime of the object.
class EnvScope {
public:
    // Only the pointer to the name is kept, so the name has to outlive the object; the tests pass
    // literals.
    EnvScope(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        // The old value is copied before the variable is changed, because setenv() and unsetenv()
        // may invalidate the pointer that getenv() returned.
        if (m_had) m_old = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvScope() {
        // The flag keeps a variable that was unset apart from one that was set to an empty text,
        // so the first is removed again and the second restored.
        if (m_had) setenv(m_name, m_old.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

TEST_F(ProcessServicesTest, RestartRebuildsTheCommandLineFromTheExitTarget) {
    ProcessState& state = Process_State();
    Runner_ParseCommandLine("vantor -exit \"/g/my first.win\"");
    // Leftovers of the game that is ending. The restart has to drop the prefix, the name and the
    // abort latch, or the next game would start with them.
    state.savePrePend = "/save/old/";
    state.gameName = "old";
    Error_State().aborting = true;

    Runner_Restart();

    EXPECT_TRUE(state.restart);
    // The path is quoted again because it contains a blank; without the quotes it would be read
    // back as two arguments.
    EXPECT_EQ(state.commandLine, "-game \"/g/my first.win\"");
    // The target is used up by the restart. If it stayed, the next call would restart the same
    // game again.
    EXPECT_EQ(state.settings.restartTarget, "");
    EXPECT_EQ(state.savePrePend, "");
    EXPECT_EQ(state.gameName, "");
    EXPECT_FALSE(Error_State().aborting);

    // The next pass finds that game and no restart target any more.
    Runner_ParseCommandLine(state.commandLine.c_str());
    EXPECT_EQ(state.gameFilePath, "/g/my first.win");
    state.restart = false;
    Runner_Restart();
    EXPECT_FALSE(state.restart);
}

TEST_F(ProcessServicesTest, RestartWithoutTargetOrWithAnOverlongOneDoesNothing) {
    ProcessState& state = Process_State();
    state.commandLine = "vantor";
    Error_State().aborting = true;
    Runner_Restart();
    EXPECT_FALSE(state.restart);
    EXPECT_EQ(state.commandLine, "vantor");

    // "-game \"...\"" of a 4095-character path does not fit 4096 bytes; a cut
    // path could name another file, so the program ends instead.
    ConsoleCapture release(ReleaseConsole);
    // The words and quotes around the path take 8 characters, so a path of 4095 needs 4103.
    state.settings.restartTarget = std::string(COMMAND_LINE_TOKEN_MAX, 'p');
    Runner_Restart();
    EXPECT_FALSE(state.restart);
    EXPECT_EQ(state.commandLine, "vantor");
    // The target is dropped although no restart takes place, while the abort latch stays set,
    // unlike after a restart that goes through.
    EXPECT_EQ(state.settings.restartTarget, "");
    EXPECT_NE(release.Text().find("too long"), std::string::npos);
    EXPECT_TRUE(Error_State().aborting);
}

TEST_F(ProcessServicesTest, SchedulerResolutionLowersTheSleepMarginWhileSet) {
    ConsoleCapture debug(DebugConsole);
    ProcessSettings& s = Process_Settings();
    s.sleepMargin = 10;
    // -1 means that no resolution is set.
    EXPECT_EQ(Runner_GetSchedulerResolution(), -1);

    Runner_SetSchedulerResolution(1);
    EXPECT_EQ(Runner_GetSchedulerResolution(), 1);
    // The margin becomes the smaller of its old value and the resolution, here min(10, 1) = 1.
    EXPECT_EQ(s.sleepMargin, 1);
    EXPECT_EQ(debug.Text(), "Setting scheduler resolution to 1\n");

    // The second call ends the first period and restores the margin before
    // lowering it again, so the saved margin stays the original one.
    debug.Clear();
    Runner_SetSchedulerResolution(1);
    EXPECT_EQ(debug.Text(),
              "Unsetting previous scheduler resolution of 1\n"
              "Setting scheduler resolution to 1\n");
    EXPECT_EQ(s.sleepMargin, 1);

    debug.Clear();
    Runner_EndSchedulerResolution();
    EXPECT_EQ(debug.Text(), "Unsetting previous scheduler resolution of 1\n");
    EXPECT_EQ(s.sleepMargin, 10);
    EXPECT_EQ(Runner_GetSchedulerResolution(), -1);

    debug.Clear();
    // With no period open, ending one is a no-op and writes nothing.
    Runner_EndSchedulerResolution();
    EXPECT_EQ(debug.Text(), "");
}

TEST_F(ProcessServicesTest, SchedulerResolutionIsClampedToTheDeviceRange) {
    ConsoleCapture debug(DebugConsole);
    Process_Settings().sleepMargin = 10;
    Runner_SetSchedulerResolution(5000);
    EXPECT_EQ(Runner_GetSchedulerResolution(), 1000);
    // The clamped resolution of 1000 is above the margin of 10. The margin is only ever lowered,
    // so it stays.
    EXPECT_EQ(Process_Settings().sleepMargin, 10);
    Runner_SetSchedulerResolution(0);  // only ends the current one
    EXPECT_EQ(Runner_GetSchedulerResolution(), -1);
    Runner_SetSchedulerResolution(-3);
    EXPECT_EQ(Runner_GetSchedulerResolution(), -1);
}

TEST_F(ProcessServicesTest, GameDirIsTheGameFileFolderWithASeparator) {
    struct Case {
        const char* path;
        const char* dir;
    };
    // The cut is at the last separator of either kind and a "/" is added, so "C:\games\data.win"
    // gives "C:\games/". Separators further left keep their form.
    const Case cases[] = {
        {"/games/one/data.win", "/games/one/"},
        {"C:\\games\\data.win", "C:\\games/"},
        {"/mixed\\dir/x.win", "/mixed\\dir/"},
        {"data.win", "./"},  // a bare name lies in the current folder, not the root
        {"/data.win", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The folder is cached after the first call, so without a new set-up each row would get
        // the first row's answer.
        HostTest::SetUp();
        Process_State().gameFilePath = c.path;
        EXPECT_STREQ(Runner_GetGameDir(), c.dir);
    }
    // Cached until the run state is freed.
    Process_State().gameFilePath = "/elsewhere/a.win";
    EXPECT_STREQ(Runner_GetGameDir(), "/");
}

TEST_F(ProcessServicesTest, SavePrePendIsTheSafeGameFolderInTheDataHome) {
    struct Case {
        const char* xdg;   // null: unset
        const char* home;
        const char* game;
        const char* expected;
    };
    // XDG_DATA_HOME is used only when it is an absolute path, otherwise ".local/share" below HOME.
    // With neither, or without a game name, the result is empty. Slashes, backslashes and line
    // feeds in the name become "_", so "../../etc" stays a single folder, ".._.._etc". The name
    // ".." would mean the parent folder and becomes "__".
    const Case cases[] = {
        {"/data", "/home/u", "My Game", "/data/My Game/"},
        {nullptr, "/home/u", "Game", "/home/u/.local/share/Game/"},
        {"relative/dir", "/home/u", "Game", "/home/u/.local/share/Game/"},
        {"/data", "/home/u", "../../etc", "/data/.._.._etc/"},
        {"/data", "/home/u", "..", "/data/__/"},
        {"/data", "/home/u", "a\\b\nc", "/data/a_b_c/"},
        {"/data", "/home/u", "", ""},
        {nullptr, nullptr, "Game", ""},
    };
    // A long name is cut to 128 bytes, never inside a character ("é" is 2 bytes).
    const std::string longName = "a" + std::string(200, 'x');
    // The accented letter takes bytes 128 and 129. Cutting at 128 would split it, so it is dropped
    // whole and 127 bytes remain.
    const std::string accented = std::string(127, 'y') + "\xC3\xA9z";
    const std::string longExpected = "/data/a" + std::string(127, 'x') + "/";
    const std::string accentedExpected = "/data/" + std::string(127, 'y') + "/";
    // These rows hold pointers into the strings above, which therefore have to live until the loop
    // below is done.
    const Case bounded[] = {{"/data", "/home/u", longName.c_str(), longExpected.c_str()},
                            {"/data", "/home/u", accented.c_str(), accentedExpected.c_str()}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(bounded), std::end(bounded));
    for (const Case& c : all) {
        SCOPED_TRACE(c.game);
        HostTest::SetUp();
        // Made anew in each pass, so the variables go back to their real values before the next
        // row sets its own. A null value removes the variable.
        EnvScope xdg("XDG_DATA_HOME", c.xdg);
        EnvScope home("HOME", c.home);
        StartupConsole->SetEnabled(true);
        ConsoleCapture startup(StartupConsole);
        Process_State().gameName = c.game;
        EXPECT_STREQ(Runner_GetSavePrePend(), c.expected);
        // The log line is written only when a prefix was found.
        std::string log = c.expected[0] != '\0' ? std::string("SavePrePend = ") + c.expected + "\n" : "";
        EXPECT_EQ(startup.Text(), log);
    }
}

TEST_F(ProcessServicesTest, SavePrePendIsCachedAndResetByRestart) {
    EnvScope xdg("XDG_DATA_HOME", "/data");
    ProcessState& state = Process_State();
    state.gameName = "First";
    EXPECT_STREQ(Runner_GetSavePrePend(), "/data/First/");
    state.gameName = "Second";
    // The first answer is kept even though the game name has changed.
    EXPECT_STREQ(Runner_GetSavePrePend(), "/data/First/");
    state.settings.restartTarget = "/g/second.win";
    Runner_Restart();
    // The restart also clears the game name, so it has to be set again before a new prefix can be
    // built.
    state.gameName = "Second";
    EXPECT_STREQ(Runner_GetSavePrePend(), "/data/Second/");
}

TEST_F(ProcessServicesTest, EnvGetVariableReturnsTheValueOrNothing) {
    EnvScope set("VANTOR_TEST_VAR", "value 1");
    EXPECT_EQ(Env_GetVariable("VANTOR_TEST_VAR"), std::optional<std::string>("value 1"));
    EnvScope unset("VANTOR_TEST_VAR_UNSET", nullptr);
    // An unset variable gives nullopt rather than an empty string, and so does a null name.
    EXPECT_EQ(Env_GetVariable("VANTOR_TEST_VAR_UNSET"), std::nullopt);
    EXPECT_EQ(Env_GetVariable(nullptr), std::nullopt);
}

TEST_F(ProcessServicesTest, ProgramPathIsThisProgram) {
    std::string path = Runner_GetProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    // On Linux this link names the running program's file, which gives the test a second way to
    // learn the path.
    EXPECT_EQ(path, std::filesystem::read_symlink("/proc/self/exe").string());
}

TEST_F(ProcessServicesTest, QuitSignalEndsTheLoopOnlyThroughTheMainThreadPump) {
    struct sigaction previous {};
    // Called with no new action, this only reads the current one, so that the end of the test can
    // put it back.
    sigaction(SIGTERM, nullptr, &previous);
    Runner_InstallQuitSignals();
    // The pump compares its caller with the thread recorded here, so this has to run on the test's
    // own thread.
    Runner_SetMainThread();
    ProcessState& state = Process_State();
    state.running = true;

    // raise() returns only after the handler has run, so the request is already pending when the
    // pumps below are called.
    raise(SIGTERM);
    std::thread other([] { Runner_ProcessMessages(); });
    // Joining first makes sure that the other thread's pump is over before the flag is read.
    other.join();
    EXPECT_TRUE(state.running);  // other threads never pump

    Runner_ProcessMessages();
    EXPECT_FALSE(state.running);
    EXPECT_TRUE(state.quitReceived);
    sigaction(SIGTERM, &previous, nullptr);
}

}  // namespace
