// Game control builtins and Game_End.
#include "engine/host/game_control.h"

#include <cerrno>
#include <climits>

#include "engine/code/arg_readers.h"
#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/debugger_message.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/core/frame_settings.h"
#include "engine/host/host_state.h"
#include "engine/io/game_save.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/motion.h"
#include "engine/room/camera.h"
#include "engine/room/room.h"
#include "engine/room/room_lifecycle.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "platform/process/process.h"

namespace {

// Backs the game-control builtins, most of which read their arguments and pass them on to another
// subsystem. Ending and restarting don't stop anything on the spot: they leave a room-change code
// through Run_SetNewRoom, which the frame tick acts on later. F_GameEndBuiltin and F_GameChange
// both end the game through Game_End, which runs the end code immediately and keeps its progress
// in Host_State().gameEnd. The speed is held by the time source in frames per second, so the speed
// builtins convert to and from microseconds per frame.
void SendToDebugger(const char* text) {
    if (!Run_FrameSettings().version2) return;
    if (GeneralInfo_State().quiet) return;
    Core_DebuggerMessage(DEBUGGER_MESSAGE_FLOW, "%s", text);
}

}  // namespace

bool Game_IsEnding() { return Host_State().gameEnd.ending; }

void Game_End() {
    if (Debug_Provider().BreakpointsLifted()) return;
    HostState::GameEnd& end = Host_State().gameEnd;
    end.ending = true;
    if (!end.endListRun) {
        // The list is marked run first, so code that ends the game again runs nothing.
        end.endListRun = true;
        ZMObjectBase* global = GC_GetGlobalObject();
        const uint32_t count = DataFile_GameEndCount();
        for (uint32_t i = 0; i < count; ++i) {
            CCode code(DataFile_GameEndCode(i), 0);
            RValue result;
            RValue_InitUndefined(&result);
            // Runs synchronously inside Game_End, so the end code has finished before the room
            // change below is requested.
            Code_ExecuteReport(global, global, &code, &result);
            RValue_Free(&result);
        }
    }
    // Only ending is cleared here; endListRun stays set until Host_ResetState, so a later call
    // goes straight to the room change.
    end.ending = false;
    Run_SetNewRoom(ROOM_CHANGE_END_GAME);
}

std::vector<std::string> GameControl_SplitParameters(const char* parameters) {
    std::vector<std::string> args;
    if (parameters == nullptr) return args;
    const char* p = parameters;
    // Each round yields one argument: a "b c"d gives a and b cd, and a lone "" gives an empty
    // argument. An unclosed quote runs to the end of the text.
    while (*p != '\0') {
        while (*p != '\0' && static_cast<unsigned char>(*p) <= ' ') ++p;
        if (*p == '\0') break;
        std::string arg;
        bool quoted = false;
        // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from comparing as negative and
        // splitting a word where char is signed.
        for (; *p != '\0' && (quoted || static_cast<unsigned char>(*p) > ' '); ++p) {
            if (*p == '"') {
                quoted = !quoted;
                continue;
            }
            arg += *p;
        }
        args.push_back(arg);
    }
    return args;
}

bool Game_Change(const char* parameters, const char* workingDir) {
    const char* program = Runner_GetProgramPath();
    std::vector<std::string> args = GameControl_SplitParameters(parameters);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    // These pointers reach into the strings of args, so args must not change or go away before the
    // spawn call returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    StartupConsole->Output("Setting workingdir to %s\n", workingDir);
    ProcessSpawnOptions options;
    options.workingDir = workingDir;
    const int error = Process_Spawn(program, argv.data(), options, nullptr);
    if (error != 0) {
        DebugConsole->Output("CreateProcess() failed with error code: 0x%x\n", static_cast<unsigned>(error));
        return false;
    }
    return true;
}

// --- builtins ---------------------------------------------------------------------

BUILTIN(F_GameEndBuiltin) {
    ProcessState& state = Process_State();
    // Stored before the ending check, so end code that calls game_end(3) still changes the exit
    // code although it starts no second ending.
    if (argc > 0) state.exitCode = Arg_GetInt32(args, 0);
    if (Host_State().gameEnd.ending) return;
    Game_End();
    // state is a reference, so this prints the code as the end list left it, not necessarily the
    // one passed in.
    ReleaseConsole->Output("###game_end###%d\n", state.exitCode);
}

void F_GameEnd(int argc, RValue* args) {
    RValue ignored;
    RValue_InitUndefined(&ignored);
    // The builtin's body uses neither its result nor self and other, so a dummy value and null
    // pointers suffice.
    F_GameEndBuiltin(&ignored, nullptr, nullptr, argc, args);
}

BUILTIN(F_GameRestart) {
    Run_SetNewRoom(ROOM_CHANGE_RESTART_GAME);
    SendToDebugger("Game restarted");
}

BUILTIN(F_GameChange) {
    const std::string dirText = Arg_GetString(args, 0);
    const std::string parameters = Arg_GetString(args, 1);
    char cwd[PATH_MAX];
    std::string workingDir = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
    // Joined without a separator: /games and /next give /games/next, so the argument brings its
    // own leading slash.
    workingDir += dirText;
    // This game ends only once the new process has started; after a failed start it keeps running.
    if (Game_Change(parameters.c_str(), workingDir.c_str())) Game_End();
}

BUILTIN(F_GameSave) {
    const char* name = Arg_GetString(args, 0);
    Game_Save(name);
}

BUILTIN(F_GameSaveBuffer) {
    const int32_t buffer = Arg_GetInt32(args, 0);
    Game_SaveBuffer(buffer);
}

BUILTIN(F_GameLoad) {
    const char* name = Arg_GetString(args, 0);
    Game_QueueLoad(name);
}

BUILTIN(F_GameLoadBuffer) {
    const int32_t buffer = Arg_GetInt32(args, 0);
    Game_QueueLoadBuffer(buffer);
}

BUILTIN(F_GameGetSpeed) {
    const int32_t type = Arg_GetInt32(args, 0);
    double speed = 0.0;
    // With no rate set the answer is 0 for either type, which also keeps the division below away
    // from zero.
    if (TimeSource_State().rate > 0.0) {
        const double fps = TimeSource_GetFPS();
        // Type 0 gives frames per second, other types microseconds per frame: 50 fps reads as
        // 20000.
        speed = type == 0 ? fps : 1000000.0 / fps;
    }
    RValue_AssignReal(result, speed);
}

BUILTIN(F_GameSetSpeed) {
    const double value = Arg_GetReal(args, 0);
    const int32_t type = Arg_GetInt32(args, 1);
    if (value < 0.0) {
        ReportError("game_set_speed() - game time can't run backwards");
        return;
    }
    double rate;
    // Zero is taken before the type is looked at, avoiding a division by zero. In version2 games a
    // rate of 0 makes the tick run unpaced.
    if (value == 0.0) {
        rate = 0.0;
    } else if (type == 0) {
        rate = value;
    } else if (type == 1) {
        // Microseconds per frame become a rate: 20000 gives 50 fps.
        rate = 1000000.0 / value;
    } else {
        // An unknown type leaves the speed as it was.
        return;
    }
    TimeSource_SetFPS(rate);
}

BUILTIN(F_SchedulerResolutionGet) {
    RValue_AssignReal(result, Runner_GetSchedulerResolution());
}

BUILTIN(F_SchedulerResolutionSet) {
    Runner_SetSchedulerResolution(Arg_GetInt32(args, 0));
}

BUILTIN(F_Sleep) {
    // Widened to 64 bits before the multiplication: 3000000 ms is 3000000000 us, more than an
    // int32_t holds.
    const int64_t ms = Arg_GetInt32(args, 0);
    Timing_Sleep(ms * 1000, false);
}

// --- registration -----------------------------------------------------------------

// "Game..": the game control builtins. The instance, motion, collision and
// room builtins of this category are registered by their own subsystems.
void Game_RegisterBuiltins() {
    // game_end takes any number of arguments because its exit code is optional.
    static const BuiltinEntry kEntries[] = {
        {"game_end", F_GameEndBuiltin, FUNCTION_ARGS_ANY},
        {"game_restart", F_GameRestart, 0},
        {"game_change", F_GameChange, 2},
        {"game_save", F_GameSave, 1},
        {"game_save_buffer", F_GameSaveBuffer, 1},
        {"game_load", F_GameLoad, 1},
        {"game_load_buffer", F_GameLoadBuffer, 1},
        {"scheduler_resolution_get", F_SchedulerResolutionGet, 0},
        {"scheduler_resolution_set", F_SchedulerResolutionSet, 1},
        {"sleep", F_Sleep, 1},
    };
    RegisterBuiltins(kEntries);
    Motion_RegisterBuiltins();
    Instance_RegisterBuiltins();
    Room_RegisterBuiltins();
    RoomLifecycle_RegisterBuiltins();
    Camera_RegisterBuiltins();
    Collision_RegisterBuiltins();
}

void Misc_RegisterGameSpeedBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"game_set_speed", F_GameSetSpeed, 2},
        {"game_get_speed", F_GameGetSpeed, 2},
    };
    RegisterBuiltins(kEntries);
}
