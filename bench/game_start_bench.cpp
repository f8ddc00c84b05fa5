// Start-up of the generated game without a window: load the data file beside
// the program's build (data.win), bind and link the game's compiled code,
// start the first room and run its first frame, then shut down. Goal: under
// 2 s to the first frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/command_line.h"
#include "engine/host/frame_hooks.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"

namespace {

std::string DataFilePath() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_DATA_FILE_FROM_BENCH;
}

void BM_GameStartToFirstFrame(benchmark::State& state) {
    const std::string path = DataFilePath();
    for (auto _ : state) {
        Run_ResetFramePasses();
        Run_ResetFrameHooks();
        Startup_ResetServices();
        GameControl_ResetServices();
        GeneralInfo_Reset();
        Options_ResetAll();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Startup_Services().createWindow = [](int32_t, int32_t, uint32_t) { return true; };
        ProcessState& process = Process_State();
        process.commandLine = "vantor -headless -game " + path;
        Runner_ParseCommandLine(process.commandLine.c_str());
        process.gameFilePath = path;
        if (!Runner_Init()) {
            state.SkipWithError(("cannot load " + path).c_str());
            break;
        }
        Runner_StartUp();
        Run_FrameTick();
        benchmark::DoNotOptimize(Run_CurrentRoomIndex());
        Run_EndGame();
        Runner_PreShutDown();
        Runner_ShutDown();
        Run_FreeRunState();
    }
}
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
