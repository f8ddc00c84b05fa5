// The program body: passes, restart, main loop, and the built program itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/datafile/host_provider.h"
#include "engine/code/frame_names.h"
#include "engine/code/script_api.h"
#include "engine/code/stack_trace.h"
#include "engine/core/console.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/graphics_state.h"
#include "engine/host/crash_handler.h"
#include "engine/host/entry.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/host_fixture.h"
#include "tests/support/host_service_functions.h"
#include "tools/datafile/bytecode_assembler.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"

extern char** environ;

namespace {

class EntryTest : public TempDirTest {};

// The smallest game data file that loads: a general chunk and the string table.
std::string MinimalGame() {
    datafile::DataFileWriter writer;
    writer.WriteGeneral(datafile::GeneralInfo{});
    const std::vector<uint8_t>& bytes = writer.Finish();
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(EntryTest, FullPathNameIsAbsoluteAndLexicallyNormal) {
    std::string cwd = Dir();
    struct Case {
        std::string path;
        std::string full;
    };
    const Case cases[] = {
        {"/a/b/../c/./d.win", "/a/c/d.win"},
        {"//a///b", "/a/b"},
        {"/../x", "/x"},
        {"game.win", cwd + "/game.win"},
        {"sub/../game.win", cwd + "/game.win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Runner_GetFullPathName(c.path), c.full);
    }
}

TEST_F(EntryTest, PassRunsTheGameGivenAndShutsDown) {
    WriteFile("first.win", MinimalGame());
    ConsoleCapture release(ReleaseConsole);
    ConsoleCapture debug(DebugConsole);
    ConsoleCapture startup(StartupConsole);
    StartupConsole->SetEnabled(true);
    Process_Settings().noMainLoop = true;

    EXPECT_EQ(Runner_Main("vantor -game first.win"), 0);

    EXPECT_NE(startup.Text().find("ZMG Game launching. Game file: " + Dir() + "/first.win"), std::string::npos);
    EXPECT_NE(release.Text().find("Entering main loop."), std::string::npos);
    // The graphics device's driver line is start-up detail, not the debug console's.
    EXPECT_NE(startup.Text().find("DirectX11: Using "), std::string::npos) << startup.Text();
    EXPECT_EQ(debug.Text(),
              "Setting scheduler resolution to 1\n"
              "Unsetting previous scheduler resolution of 1\n");
    const ProcessState& state = Process_State();
    EXPECT_EQ(state.gameFilePath, "");  // freed with the run state
    EXPECT_FALSE(state.restart);
    EXPECT_EQ(state.tokens, (std::vector<std::string>{"vantor", "-game", "first.win"}));
}

TEST_F(EntryTest, ExitOptionRunsTheTargetInASecondPass) {
    WriteFile("first.win", MinimalGame());
    WriteFile("second.win", MinimalGame());
    ConsoleCapture release(ReleaseConsole);
    ConsoleCapture debug(DebugConsole);
    ConsoleCapture startup(StartupConsole);
    StartupConsole->SetEnabled(true);
    Process_Settings().noMainLoop = true;

    EXPECT_EQ(Runner_Main(("vantor -game first.win -exit \"" + Dir() + "/second.win\"").c_str()), 0);

    size_t first = startup.Text().find(Dir() + "/first.win");
    size_t second = startup.Text().find(Dir() + "/second.win");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(Process_State().commandLine, "-game \"" + Dir() + "/second.win\"");
    // The resolution set in the first pass is replaced in the second and
    // ended once after the last.
    EXPECT_EQ(debug.Text(),
              "Setting scheduler resolution to 1\n"
              "Unsetting previous scheduler resolution of 1\n"
              "Setting scheduler resolution to 1\n"
              "Unsetting previous scheduler resolution of 1\n");
}

int g_framesLeft = 0;
void QuitAfterFrames() {
    if (--g_framesLeft == 0) Runner_PostQuit();
}

TEST_F(EntryTest, MainLoopTicksPacedFramesUntilQuit) {
    WriteFile("game.win", MinimalGame());
    ConsoleCapture release(ReleaseConsole);
    ConsoleCapture debug(DebugConsole);
    CFakeClock clock;
    ClockScope scope(clock);
    g_framesLeft = 3;
    // A display never paced before: an earlier run in this process may have
    // given up waiting for its vertical blank.
    Run_TickState() = FrameTickState{};
    Graphics_ResetState();
    FrameFunctionStandIn quitAfterFrames{[](void*) { QuitAfterFrames(); }};
    const ProviderScope<IFrameStandInProvider> standIn{FrameStandIn_SetProvider, &quitAfterFrames};

    EXPECT_EQ(Runner_Main("vantor -game game.win"), 0);
    Run_FrameSettings() = FrameSettings{};
    Host_SetProvider(nullptr);

    EXPECT_EQ(g_framesLeft, 0);
    EXPECT_TRUE(Process_State().quitReceived);
    EXPECT_FALSE(Process_State().running);
    // Each frame waited out its period at 60 frames per second. The present
    // sleeps to shortly before the next frame is due and the last 1.5 ms are
    // short waits, which a fake clock does not see.
    EXPECT_GE(clock.NowUs(), 2 * 16666 - 1500);
    EXPECT_LT(clock.NowUs(), 4 * 16667);
}

TEST_F(EntryTest, FlattenedFilesInTheWorkingDirectoryAreMovedAtEntry) {
    WriteFile("game.win", MinimalGame());
    WriteFile("sub@file.txt", "moved");
    ConsoleCapture release(ReleaseConsole);
    ConsoleCapture debug(DebugConsole);
    Process_Settings().noMainLoop = true;
    EXPECT_EQ(Runner_Main("vantor -game game.win"), 0);
    EXPECT_EQ(ReadFile("sub/file.txt"), "moved");
}

void CrashWithTwoFrames() {
    dup2(STDERR_FILENO, STDOUT_FILENO);  // the report goes to standard output
    static StackTraceFrame outer{nullptr, "gml_Script_outer", 4};
    static StackTraceFrame inner{&outer, "gml_Script_inner", 9};
    g_StackTraceHead = &inner;
    Runner_InstallCrashHandler();
    raise(SIGSEGV);
}

TEST(CrashHandlerDeathTest, FatalSignalWritesTheReportAndExitsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CrashWithTwoFrames(), ::testing::ExitedWithCode(1),
                "\nException detected during headless!\nTSK stack frame is!\ngml_Script_inner\ngml_Script_outer\n"
                "Exception happened code=0000000b address=\\(nil\\)");
}

// A script frame named by id, at a line kept apart, called from a linked frame.
void CrashInAFrameNamedById() {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    constexpr FrameId kById{kFrameIdProgramFirst + 30};
    static constexpr FrameName kNames[] = {{kById.value, "gml_Script_by_id"}};
    FrameNames_Add(kNames, 1);
    static StackTraceFrame outer{nullptr, "gml_Script_outer", 4};
    g_StackTraceHead = &outer;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    ScriptFrame frame(kById, self, other);
    frame.line(70000);
    Runner_InstallCrashHandler();
    raise(SIGSEGV);
}

TEST(CrashHandlerDeathTest, TheReportNamesAFrameNamedById) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CrashInAFrameNamedById(), ::testing::ExitedWithCode(1),
                "\nTSK stack frame is!\ngml_Script_by_id\ngml_Script_outer\nException happened");
}

// The built program, beside this test program's folder.
std::string ProgramPath() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return VANTOR_PROGRAM_FROM_TESTS;
    const std::string path(self, static_cast<size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + VANTOR_PROGRAM_FROM_TESTS;
}

// Runs the built program with the given arguments (no shell) and returns its
// exit code; standard output and error are collected in `output`.
// `stopAt` may stop the program once a line appears. `env` replaces this
// process's environment.
int RunProgram(const std::vector<std::string>& args, std::string* output, const char* stopAt = nullptr,
               char* const* env = environ) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    const std::string program = ProgramPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    char buffer[4096];
    bool stopped = false;
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        output->append(buffer, static_cast<size_t>(n));
        if (stopAt != nullptr && !stopped && output->find(stopAt) != std::string::npos) {
            kill(pid, SIGTERM);
            stopped = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(EntryTest, ProgramWithoutItsGameReportsItAndExitsWithOne) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"-game", "/nonexistent/game.win"}, "Unable to find game!!: /nonexistent/game.win"},
        {{"-headless", "-game", "/nonexistent dir/game.win"}, "Unable to find game!!: /nonexistent dir/game.win"},
        {{"-game", Dir()}, "Unable to find game!!: " + Dir()},  // a folder is no game file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string output;
        EXPECT_EQ(RunProgram(c.args, &output), 1);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

TEST_F(EntryTest, ProgramRunsItsLoopAndEndsCleanlyOnTermination) {
    WriteFile("game.win", MinimalGame());
    std::string output;
    EXPECT_EQ(RunProgram({"-game", Dir() + "/game.win"}, &output, "Entering main loop."), 0);
    EXPECT_NE(output.find("Unsetting previous scheduler resolution of 1"), std::string::npos) << output;
}

// A game whose instances outlive the room they were placed in: the first
// room is persistent and holds a "leaver" whose step goes to the next room,
// where a "stopper" ends the game at its first step. At shut-down the
// leaver waits in the parked first room and the stopper in the id table.
std::string TwoRoomGame() {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.gameName = std::string("TwoRooms");
    info.roomOrder = {0, 1};
    info.highestInstanceId = 100002;
    writer.WriteGeneral(info);
    datafile::BytecodeAssembler assembler(writer);
    assembler.Add("tsk_Object_o_leaver_Step_0", "call room_goto_next 0\npopz.v\nexit.i\n");
    assembler.Add("tsk_Object_o_stopper_Step_0", "call game_end 0\npopz.v\nexit.i\n");
    assembler.WriteAll();
    constexpr int32_t kStep = 3;
    datafile::ObjectRecord leaver;
    leaver.name = std::string("o_leaver");
    leaver.On(kStep, 0, 0);
    datafile::ObjectRecord stopper;
    stopper.name = std::string("o_stopper");
    stopper.On(kStep, 0, 1);
    datafile::WriteObjects(writer, {leaver, stopper});
    auto room = [](const char* name, int32_t object, int32_t id, bool persistent) {
        datafile::RoomRecord r;
        r.name = std::string(name);
        r.persistent = persistent;
        datafile::RoomInstanceRecord placed;
        placed.objectIndex = object;
        placed.id = id;
        r.instances.push_back(placed);
        datafile::RoomLayerRecord layer;
        layer.name = std::string("Instances");
        layer.id = 1;
        layer.type = datafile::kLayerInstances;
        layer.instanceIds = {id};
        r.layers = {layer};
        return r;
    };
    datafile::WriteRooms(writer, {room("rm_first", 0, 100001, true), room("rm_second", 1, 100002, false)});
    writer.WriteGlobalInitCode({});
    writer.WriteGameEndCode({});
    const std::vector<uint8_t>& bytes = writer.Finish();
    return std::string(bytes.begin(), bytes.end());
}

// The shut-down deletes the instances, or makes them let go of their object,
// before it frees the objects; this test program runs the sanitizer build,
// which reports a use after free. Every game has such instances: the hosts
// that layers, cameras and effects run scripts on are bound to an object.
TEST_F(EntryTest, ProgramWithInstancesShutsDownCleanly) {
    WriteFile("rooms.win", TwoRoomGame());
    const std::vector<std::vector<std::string>> runs = {
        {"-headless", "-game", Dir() + "/rooms.win"},  // ends after the first room starts
        {"-game", Dir() + "/rooms.win"},               // runs until the second room ends the game
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args[0]);
        std::string output;
        EXPECT_EQ(RunProgram(args, &output), 0) << output;
        EXPECT_NE(output.find("Entering main loop."), std::string::npos) << output;
        EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    }
}

// A game written by another tool: game id 1, an object placed in a room, and
// no code at all. `script` adds a script whose code the file does not carry.
std::string GameOfAnotherTool(const char* script) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.gameName = std::string("Sample");
    info.gameId = 1;
    info.roomOrder = {0};
    info.highestInstanceId = 100001;
    writer.WriteGeneral(info);
    if (script != nullptr) writer.WriteScripts({datafile::ScriptEntry{std::string(script), 0, false}});
    datafile::ObjectRecord thing;
    thing.name = std::string("o_thing");
    datafile::WriteObjects(writer, {thing});
    datafile::RoomRecord room;
    room.name = std::string("rm_sample");
    datafile::RoomInstanceRecord placed;
    placed.id = 100001;
    room.instances.push_back(placed);
    datafile::WriteRooms(writer, {room});
    const std::vector<uint8_t>& bytes = writer.Finish();
    return std::string(bytes.begin(), bytes.end());
}

// The program carries the game's compiled code; a file that names no code
// runs without it whatever its game id, and a file naming code the program
// does not have is refused with the first name missing.
TEST_F(EntryTest, ProgramRunsAFileThatNeedsNoCompiledCodeWhateverItsGameId) {
    WriteFile("sample.win", GameOfAnotherTool(nullptr));
    std::string output;
    EXPECT_EQ(RunProgram({"-game", Dir() + "/sample.win", "-headless"}, &output), 0) << output;
    EXPECT_NE(output.find("Entering main loop."), std::string::npos) << output;
    EXPECT_EQ(output.find("Unable to find"), std::string::npos) << output;

    WriteFile("scripted.win", GameOfAnotherTool("scr_elsewhere"));
    output.clear();
    EXPECT_EQ(RunProgram({"-game", Dir() + "/scripted.win", "-headless"}, &output), 1) << output;
    EXPECT_NE(output.find("Unable to find function tsk_Script_scr_elsewhere"), std::string::npos) << output;
}

// What a Linux user sees: --help and -h print the options and exit 0 without
// starting a game; an unknown option is warned about once and the game
// starts; a normal start shows none of the start-up detail; a file whose
// string table is damaged is refused without a raw byte on the terminal.
TEST_F(EntryTest, ProgramSpeaksPlainlyToItsUser) {
    WriteFile("game.win", MinimalGame());
    const std::string game = Dir() + "/game.win";
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        std::string output;
        EXPECT_EQ(RunProgram({help, "-game", game}, &output), 0) << output;
        EXPECT_NE(output.find("-inawindow"), std::string::npos) << output;
        EXPECT_NE(output.find("-game FILE"), std::string::npos) << output;
        EXPECT_EQ(output.find("Entering main loop."), std::string::npos) << output;
    }

    std::string output;
    EXPECT_EQ(RunProgram({"-frobnicate", "-game", game}, &output, "Entering main loop."), 0) << output;
    size_t warnings = 0;
    for (size_t at = output.find("-frobnicate"); at != std::string::npos; at = output.find("-frobnicate", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << output;
    EXPECT_NE(output.find("Unknown option -frobnicate"), std::string::npos) << output;
    EXPECT_NE(output.find("Entering main loop."), std::string::npos) << output;
    for (const char* detail : {"DirectX", "RegisterClassEx", "CreateWindowEx", "wad", "ALSA lib"})
        EXPECT_EQ(output.find(detail), std::string::npos) << detail << " in\n" << output;

    WriteFile("damaged.win", GameOfAnotherTool("scr_\x01\x1b[2J\xfe\x80\xc3"));
    output.clear();
    EXPECT_EQ(RunProgram({"-game", Dir() + "/damaged.win", "-headless"}, &output), 1) << output;
    EXPECT_NE(output.find("Unable to find function tsk_Script_scr_\\x01\\x1b[2J\\xfe\\x80\\xc3"), std::string::npos)
        << output;
    for (const char c : output) {
        const unsigned char b = static_cast<unsigned char>(c);
        EXPECT_TRUE((b >= 0x20 && b < 0x7f) || b == '\n') << "byte " << int(b) << " in\n" << output;
    }
}

// This environment without a display: no X11 or Wayland display, and SDL's
// video driver forced to `driver`. Unset, SDL picks its offscreen driver
// when it finds no display (over ssh), or fails where that is missing;
// forcing each makes the run the same on every machine.
// The offscreen driver's GL libraries leave blocks behind when they are
// unloaded (reported from an unknown module), so that run does not look for leaks.
std::vector<std::string> EnvironmentWithoutDisplay(const std::string& driver) {
    std::vector<std::string> env;
    std::string sanitizer = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name == "ASAN_OPTIONS")
            sanitizer = text + ":";
        else if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER")
            env.push_back(text);
    }
    env.push_back("SDL_VIDEODRIVER=" + driver);
    env.push_back(driver == "offscreen" ? sanitizer + "detect_leaks=0" : sanitizer);
    return env;
}

TEST_F(EntryTest, ProgramWithoutDisplaySaysOnceThatItsWindowIsNotVisible) {
    WriteFile("rooms.win", TwoRoomGame());
    const std::string game = Dir() + "/rooms.win";
    const std::string message = "no display: running without a visible window\n";
    // offscreen: SDL video starts but shows nothing; none: SDL has no such
    // driver, video does not start and the window exists only in memory.
    for (const std::string driver : {"offscreen", "none"}) {
        SCOPED_TRACE(driver);
        std::vector<std::string> env = EnvironmentWithoutDisplay(driver);
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string output;
        // Two passes of the program body, each creating the window.
        EXPECT_EQ(RunProgram({"-game", game, "-exit", game}, &output, nullptr, envp.data()), 0) << output;
        const size_t first = output.find(message);
        ASSERT_NE(first, std::string::npos) << output;
        EXPECT_EQ(output.find(message, first + 1), std::string::npos) << output;
        EXPECT_NE(output.find("Entering main loop.", output.find("Entering main loop.") + 1), std::string::npos)
            << output;
    }
    // With a display (here SDL's dummy driver, which the user asks for by name) nothing is said.
    std::string output;
    EXPECT_EQ(RunProgram({"-game", game}, &output), 0) << output;
    EXPECT_EQ(output.find(message), std::string::npos) << output;
}

}  // namespace
