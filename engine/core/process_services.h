// Small process services other parts call: the message pump, quit, program
// path, game directory, save-area prefix, scheduler resolution, environment
// variables and the restart pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Records the calling thread as the main thread (the entry does this first).
void Runner_SetMainThread();
bool Runner_IsMainThread();

// Message pump: turns a pending quit request (SIGINT/SIGTERM, see
// Runner_InstallQuitSignals) into the quit state, then runs the window's
// message pump. Returns at once on any thread but the main thread.
void Runner_ProcessMessages();
// The window's message pump it runs lives above this layer: the pump
// provider's PumpWindow (engine/core/pump_provider.h).
// Asks the main loop to end: running := off, quit-received := on.
void Runner_PostQuit();
// Makes SIGINT and SIGTERM request a quit, as closing the window does.
void Runner_InstallQuitSignals();

// Full path of the program file (cached; "" when it cannot be read).
const char* Runner_GetProgramPath();
// Directory of the game file with a trailing '/' (cached until Run_FreeRunState).
const char* Runner_GetGameDir();
// Save-area prefix: $XDG_DATA_HOME (default ~/.local/share), '/', the game
// name made safe, '/'. Cached; recomputed while empty and a game name is known.
const char* Runner_GetSavePrePend();
// The game name as one safe path component.
void Runner_MakeSafeFolderName(const char* name, char* out, int outSize);

// Scheduler resolution: Linux has no timer period, so the "period" (clamped to
// 1..1000 ms) only lowers the sleep margin while it is set. ms <= 0 only ends
// the current one.
void Runner_SetSchedulerResolution(int32_t ms);
int32_t Runner_GetSchedulerResolution();  // -1 when none is set
// Ends a set resolution (logged, sleep margin restored); nothing when none.
void Runner_EndSchedulerResolution();

// Refresh rate of the primary display; 0 when it cannot be queried.
float Runner_GetDisplayFrequency();

// The environment variable's value, or nothing when it is unset.
std::optional<std::string> Env_GetVariable(const char* name);

// After a pass: when a restart target (-exit) is known, builds the next
// command line "-game \"target\"" and sets the restart flag.
void Runner_Restart();
