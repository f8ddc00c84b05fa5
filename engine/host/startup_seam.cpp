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
#include "engine/host/time_source.h"
#include "engine/memory/job_manager.h"
#include "engine/value/text.h"
#include "engine/host/timing.h"
#include "engine/value/object_base.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/globals.h"
#include "engine/code/variable_access.h"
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

// Spends the frame wait deleting pooled objects, looking at the clock every
// eight objects.
void DeletePooledObjects(int64_t budgetUs) {
    const int64_t start = Timing_GetTimeUs();
    while (ZMObjectBase_TrimPools(8) == 8) {
        if (Timing_GetTimeUs() - start > budgetUs) break;
    }
}

// The frame step's parts that exist so far: the time-budgeted collection.
void FrameStep() { GC_Update(-1); }

}  // namespace

bool Runner_Init() {
    Timing_Init();
    Timing_SetMessagePump(Runner_ProcessMessages);
    CRC32_InitTable();
    MemoryManager::Init();
    BuiltinVariable_RegisterAll();
    JS_InitObjectModel();
    Method_InstallServices();
    Variable_InstallServices();
    Run_FrameHooks().unhandledException = Exception_HandleUnhandledPtr;
    GCServices& gc = GC_Services();
    gc.headless = [] { return Process_Settings().headless; };
    gc.gameSpeed = TimeSource_GetFPS;
    GC_SetEnabled(Process_Settings().gcEnabled);
    // Entries already installed (by an embedding test, say) are kept.
    FrameHooks& frame = Run_FrameHooks();
    if (!frame.freeScratchOverflow) frame.freeScratchOverflow = ScratchAlloc_Reset;
    if (!frame.deletePooledObjects) frame.deletePooledObjects = DeletePooledObjects;
    if (!frame.frameStep) frame.frameStep = FrameStep;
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
    // Created once the game file is known to exist, so a failed start ends
    // with no worker threads running.
    if (!g_pJobManager) {
        g_pJobManager = new JobManager();
        g_pJobManager->Init();
        g_pJobManager->StartThreads();
    }
    InitTSKFunctions();
    // Everything made while the game data loads belongs to the oldest
    // generation: the global object and the root container first.
    GC_SetCurrentGeneration(4);
    GC_CreateRoots(0);
    GC_StartThread();
    GC_SetCurrentGeneration(0);
    Variable_InitGlobalFlags();
    ReleaseConsole->Output("No game data loader yet: %s is not loaded, running an empty main loop\n", path);
    // No graphics device yet, so no vertical blank to pace by: the tick
    // paces by sleeping.
    Run_TickState().vblankWaitUnavailable = true;
    Run_ResetFrameTiming();
    state.running = true;
}

void Runner_PreShutDown() {}

void Runner_ShutDown() {
    GC_ClearRoots();
    GC_CollectAll();
    GC_ClearGenerations();
    GC_StopThread();
    ZMObjectBase_FreePools();
    delete g_pJobManager;
    g_pJobManager = nullptr;
    Function_FreeTable();
    Variable_FreeTables();
    BuiltinVariable_Clear();
    Variable_FreeGlobalFlags();
    JS_ResetObjectModel();
    GC_FreeAll();
}

void Run_EndGame() {}

void Run_FreeRunState() {
    ProcessState& state = Process_State();
    state.gameFilePath.clear();
    state.gameDir.clear();
}
