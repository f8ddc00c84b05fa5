// Fuzz target: game_load of a snapshot into the running demonstration game.
// With VANTOR_FUZZ_SNAPSHOT set to a path, the game's own snapshot is
// written there first (the seed of this target's corpus).
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core/process.h"
#include "engine/file/buffer.h"
#include "engine/io/game_save.h"
#include "engine/host/frame_step.h"
#include "engine/host/startup.h"
#include "fuzz/support/fuzz_buffer.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/demo/demo_data.h"

namespace {
// Ends the game before the engine's static tables are destroyed at exit.
void StopDemo() {
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
}

bool StartDemo() {
    Fuzz_Quiet();
    const std::vector<uint8_t> file = demo::DemoData_Build();
    if (!Fuzz_WriteSave("demo.win", file.data(), file.size())) return false;
    Process_State().gameFilePath = Fuzz_FileArea() + "/demo.win";
    Fuzz_Engine();
    Runner_StartUp();
    std::atexit(StopDemo);
    Fuzz_Quiet();
    if (!Process_State().running) return false;
    if (const char* seed = std::getenv("VANTOR_FUZZ_SNAPSHOT")) {
        IBuffer snapshot(1024, BUFFER_GROW, 1);
        if (Game_SaveToBuffer(&snapshot)) {
            std::ofstream(seed, std::ios::binary)
                .write(reinterpret_cast<const char*>(snapshot.m_data), snapshot.m_usedSize);
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    static const bool running = StartDemo();
    if (!running) return 0;
    std::unique_ptr<IBuffer> buffer = Fuzz_BufferOver(data, size);
    Game_LoadFromBuffer(buffer.get());
    Fuzz_Collect();
    return 0;
}
