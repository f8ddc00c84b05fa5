// Minimal start-up and shut-down steps (see startup_seam.h).
#include "engine/host/startup_seam.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/debug/console.h"
#include "engine/host/frame_tick.h"
#include "engine/host/process.h"
#include "engine/host/process_services.h"
#include "engine/host/timing.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/host/frame_hooks.h"
#include "engine/io/crc32.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/variable_names.h"

namespace {

bool IsReadableFile(const char* path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return ok;
}

// Ends the process at once, as a failed game load does.
[[noreturn]] void EndProcess(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}

}  // namespace

bool Runner_Init() {
    Timing_Init();
    Timing_SetMessagePump(Runner_ProcessMessages);
    CRC32_InitTable();
    MemoryManager::Init();
    JS_InitObjectModel();
    Method_InstallServices();
    Run_FrameHooks().unhandledException = Exception_HandleUnhandledPtr;
    Runner_ProcessMessages();
    return true;
}

void Runner_StartUp() {
    ProcessState& state = Process_State();
    const char* path = state.gameFilePath.c_str();
    StartupConsole->Output("RunnerLoadGame: %s\n", path);
    if (state.gameFilePath.empty() || !IsReadableFile(path)) {
        // No message box layer yet: the message goes to standard error. A
        // headless run ends the same way.
        std::fprintf(stderr, "Unable to find game!!: %s\n", path);
        EndProcess(1);
    }
    StartupConsole->Output("ZMG Game launching. Game file: %s\n", path);
    InitTSKFunctions();
    ReleaseConsole->Output("No game data loader yet: %s is not loaded, running an empty main loop\n", path);
    // No graphics device yet, so no vertical blank to pace by: the tick
    // paces by sleeping.
    Run_TickState().vblankWaitUnavailable = true;
    Run_ResetFrameTiming();
    state.running = true;
}

void Runner_PreShutDown() {}

void Runner_ShutDown() {
    Function_FreeTable();
    Variable_FreeTables();
    JS_ResetObjectModel();
    GC_FreeAll();
}

void Run_EndGame() {}

void Run_FreeRunState() {
    ProcessState& state = Process_State();
    state.gameFilePath.clear();
    state.gameDir.clear();
}
