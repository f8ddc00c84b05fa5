// Measures a stage of a new game in a window: runs the game's main loop as
// the program does, plays the way into a new game through the engine's
// keyboard input, moves on to the stage asked for once the player stands in
// the start stage, and reports the engine's frame timing and the processor
// time a frame over a stretch of that stage (docs/window-timing.md).
//   vantor_start_stage_window [--room NAME] [--seconds N] [--settle S] [--catch-up] [game options...]
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/window/frame_meter.h"
#include "bench/window/new_game_path.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/random.h"
#include "engine/core/room_change.h"
#include "engine/core/timing.h"
#include "engine/host/command_line.h"
#include "engine/host/entry.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/startup.h"
#include "engine/input/io_update.h"
#include "engine/room/room.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// Every run draws the same random numbers (the game seeds from the clock).
constexpr uint32_t kSeed = 20261229;
// Start-up, the menus, the story screen and the intro take well under this.
constexpr int64_t kMaxWayInUs = 180 * 1000000LL;

struct Options {
    double seconds = 30;
    double settle = 2;
    // The start stage with the main loop's step catch-up on: late frames are
    // made up for by steps that draw nothing, so the stage's steps keep 60 a
    // second whatever the frame rate (the same stretch of the stage at any
    // frame rate, for comparisons between builds).
    bool catchUp = false;
    // The room measured (the start stage unless --room names another),
    // found by its name once the game has started.
    std::string roomName = "rm_stage_ionStart";
    int32_t room = -1;
    std::string gameOptions;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--catch-up") {
            options->catchUp = true;
        } else if (arg == "--room" && i + 1 < argc) {
            options->roomName = argv[++i];
        } else if ((arg == "--seconds" || arg == "--settle") && i + 1 < argc) {
            char* end = nullptr;
            const double value = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(value >= 0)) {
                std::fprintf(stderr, "%s needs a number of seconds, not '%s'\n", arg.c_str(), argv[i]);
                return false;
            }
            (arg == "--seconds" ? options->seconds : options->settle) = value;
        } else {
            const char* one[] = {argv[i]};
            options->gameOptions += ' ';
            options->gameOptions += Runner_BuildCommandLine(1, one);
        }
    }
    return true;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// A fresh save area for the run, so that the first slot is empty and the
// options are the game's defaults; removed at the end.
class CFreshSaveArea {
public:
    CFreshSaveArea() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vantor-window.XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
            setenv("XDG_DATA_HOME", m_path.c_str(), 1);
        }
    }
    ~CFreshSaveArea() {
        if (!m_path.empty()) nftw(m_path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    bool Made() const { return !m_path.empty(); }

private:
    std::string m_path;
};

void SetGlobal(const char* name, double value) {
    RValue* slot = GC_GetGlobalObject()->GetOrCreateVar(Variable_GetId(nullptr, name));
    RValue_FreeIfNeeded(slot);
    RValue_InitReal(slot, value);
}

// Sends the player on from the start stage into `room`, as a stage exit
// does: the room before it is the start stage, and with no respawn point
// set the room's creators bring the player in.
void GoToRoom(int32_t room) {
    SetGlobal("stage_prev", rm::rm_stage_ionStart);
    SetGlobal("spawnz", -1);
    Run_SetNewRoom(room);
}

// The main loop's tick, as the program runs it.
void Tick() {
    IO_SnapshotTouches();
    Run_FrameTick();
    if (Runner_IsMainThread()) Runner_ProcessMessages();
}

// Runs the way in and the measurement; the report goes to standard output.
// Returns the exit code.
int Measure(const Options& options) {
    ProcessState& state = Process_State();
    CNewGamePath path;
    CFrameMeter meter;
    const int64_t settleUs = int64_t(options.settle * 1e6);
    const int64_t measureUs = int64_t(options.seconds * 1e6);
    const int64_t start = Timing_GetTimeUs();
    const char* roomName = Room_GetName(options.room);
    int64_t stageEntered = -1;
    bool sent = false;
    bool measuring = false;
    // Every tick runs one step and draws it, as the program's main loop does.
    while (state.running) {
        Tick();
        const int64_t now = Timing_GetTimeUs();
        const bool inRoom = Run_CurrentRoomIndex() == options.room;
        if (measuring) {
            meter.Tick(now, Run_TickState().frameStart, Run_TickState().fps);
            if (!inRoom) {
                std::printf("%s was left after %.1f s of measurement\n", roomName, double(meter.Elapsed(now)) / 1e6);
                return 1;
            }
            if (meter.Elapsed(now) >= measureUs) {
                std::printf("room: %s\n", roomName);
                std::printf("%s", meter.Report(now).c_str());
                std::printf("player brought in: %s\n", path.PlayerIn() ? "yes" : "no");
                return 0;
            }
        }
        if (!sent) {
            if (!path.AfterTick()) {
                std::printf("%s\n", path.Problem().c_str());
                return 1;
            }
            // Another stage is entered once the player stands in the start stage.
            if (options.room != rm::rm_stage_ionStart && path.PlayerIn()) {
                GoToRoom(options.room);
                sent = true;
            }
        }
        if (stageEntered < 0 && inRoom) {
            stageEntered = now;
            if (options.catchUp) Run_TickState().stepCatchUp = true;
            std::fprintf(stderr, "%s reached after %.1f s\n", roomName, double(now - start) / 1e6);
        }
        if (!measuring && stageEntered >= 0 && now - stageEntered >= settleUs) {
            measuring = true;
            meter.Begin(now);
        }
        if (stageEntered < 0 && now - start > kMaxWayInUs) {
            std::printf("%s was not reached in %lld s\n", roomName, static_cast<long long>(kMaxWayInUs / 1000000));
            return 1;
        }
    }
    std::printf("the game ended before the measurement did\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) return 2;
    CFreshSaveArea saves;
    if (!saves.Made()) {
        std::fprintf(stderr, "cannot make a save area for the run\n");
        return 2;
    }
    Runner_InstallQuitSignals();
    Runner_SetMainThread();
    ProcessState& state = Process_State();
    const std::string program = Runner_GetProgramPath();
    const std::string dataFile = program.substr(0, program.rfind('/') + 1) + "data.win";
    state.commandLine = Runner_BuildCommandLine(1, argv) + " -game " + dataFile + options.gameOptions;
    state.gameFilePath = dataFile;
    Runner_ParseCommandLine(state.commandLine.c_str());
    if (!Runner_Init()) {
        std::fprintf(stderr, "the engine did not start\n");
        return 2;
    }
    Runner_SetSchedulerResolution(1);
    Runner_StartUp();
    if (state.exitCode != 0 || !state.running) {
        std::fprintf(stderr, "the game did not start (%s)\n", dataFile.c_str());
        return 2;
    }
    options.room = Room_FindByName(options.roomName.c_str());
    int code = 2;
    if (options.room < 0) {
        std::fprintf(stderr, "--room needs the name of a room of the game (rm_stage_ionCity, ...), not '%s'\n",
                     options.roomName.c_str());
    } else {
        Random_SetSeed(kSeed);
        code = Measure(options);
    }
    std::fflush(stdout);
    if (state.running) Runner_PostQuit();
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
    Runner_EndSchedulerResolution();
    return code;
}
