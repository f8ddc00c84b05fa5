// Program entry steps and the pass loop.
#include "engine/input/io_update.h"
#include "engine/host/entry.h"

#include <vector>

#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/host/command_line.h"
#include "engine/host/crash_handler.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/message_proc.h"
#include "engine/host/startup.h"
#include "engine/host/unflatten.h"
#include "platform/fs/file_system.h"

namespace {

// Shortest timer period the device offers (Linux has no device limit).
constexpr int32_t kDeviceMinPeriod = 1;

// data.win beside the program, or "" when there is none.
std::string DefaultGameFile() {
    // The cut keeps the slash, so "/opt/game/runner" gives "/opt/game/data.win". A program path
    // without a slash gives "".
    std::string program = Runner_GetProgramPath();
    size_t cut = program.find_last_of('/');
    if (cut == std::string::npos) return "";
    std::string path = program.substr(0, cut + 1) + "data.win";
    return FS_OpensAsFile(path.c_str()) ? path : "";
}

void RunMainLoop() {
    ProcessState& state = Process_State();
    // Off by default: one drawn step a tick, however slow the frames.
    Run_TickState().stepCatchUp = state.settings.stepCatchUp;
    // running is tested only between rounds, so the tick that ends the game still has its messages
    // processed.
    while (state.running) {
        IO_SnapshotTouches();
        Run_FrameTick();
        if (Runner_IsMainThread()) Runner_ProcessMessages();
    }
}

// One pass of the program body; false when initialisation failed.
bool RunPass() {
    ProcessState& state = Process_State();
    state.restart = false;
    // Set before the command line is parsed and made absolute only after it, so whichever path
    // stands after parsing is the one normalised.
    state.gameFilePath = DefaultGameFile();
    Runner_ParseCommandLine(state.commandLine.c_str());
    if (state.settings.crashHandler) Runner_InstallCrashHandler();
    if (!state.gameFilePath.empty()) state.gameFilePath = Runner_GetFullPathName(state.gameFilePath);

    if (!Runner_Init()) return false;
    Runner_SetSchedulerResolution(kDeviceMinPeriod);
    Runner_StartUp();

    if (!state.settings.noMainLoop) RunMainLoop();
    if (!state.running) Run_EndGame();
    Runner_PreShutDown();

    Runner_PostQuit();
    Runner_ShutDown();
    Runner_Restart();
    Run_FreeRunState();
    return true;
}

}  // namespace

std::string Runner_GetFullPathName(const std::string& path) {
    std::string full = path;
    // With "/home/u" as the current directory, "../x/./data.win" becomes "/home/x/data.win". If
    // the directory cannot be read, the path is returned unchanged.
    if (full.empty() || full[0] != '/') {
        std::string cwd;
        if (!FS_CurrentDirectory(&cwd)) return path;
        full = cwd + "/" + path;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // The last part sets end to full.size(), so start moves one past it and the loop stops; a
    // trailing slash only yields one empty part, which is dropped.
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        std::string part = full.substr(start, end - start);
        if (part == "..") {
            // At the root there is nothing to remove, so "/../a" becomes "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    return result.empty() ? "/" : result;
}

// The arguments run, an empty one, and a b become: run "" "a b".
std::string Runner_BuildCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        std::string arg;
        bool needsQuotes = argv[i][0] == '\0';
        for (const char* p = argv[i]; *p != '\0'; ++p) {
            if (*p == '"') continue;
            // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from comparing as negative
            // and forcing quotes; only the space and control characters below it do so.
            if (static_cast<unsigned char>(*p) < '!') needsQuotes = true;
            arg += *p;
        }
        if (i > 0) line += ' ';
        line += needsQuotes ? "\"" + arg + "\"" : arg;
    }
    return line;
}

int Runner_Main(const char* commandLine) {
    ProcessState& state = Process_State();
    state.exitCode = 0;
    Runner_SetMainThread();
    state.commandLine = commandLine != nullptr ? commandLine : "";
    if (Runner_CommandLineAsksForHelp(state.commandLine.c_str())) {
        Runner_PrintHelp();
        return 0;
    }
    Runner_UnflattenFileNames();

    // RunPass clears restart at its beginning, so another pass follows only if this one set it
    // again.
    do {
        if (!RunPass()) return 0;
    } while (state.restart);

    Runner_EndSchedulerResolution();
    return state.exitCode;
}
