// Game control: ending, restarting and replacing the running game, saving
// and loading it, the game speed, the scheduler resolution and sleeping, as
// builtins; and Game_End, which runs the game-end code list once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/code/function_table.h"

struct RValue;
class ZMObjectBase;

// Runs the game-end code list of the data file once (a later call runs no
// code) with the global object as self and other, then sets the pending room
// change to "end the game". Nothing while the debugger has lifted the
// breakpoints.
void Game_End();
// True while the game-end code list runs.
bool Game_IsEnding();
// Starts this program again with `parameters` (split into arguments the way a
// command line is) in the directory `workingDir`, without waiting. False when
// the process cannot be started ("CreateProcess() failed with error code:
// 0x%x\n" on the debug console).
bool Game_Change(const char* parameters, const char* workingDir);
// The arguments a parameter text gives: blanks and control characters
// separate them unless inside double quotes, which are dropped.
std::vector<std::string> GameControl_SplitParameters(const char* parameters);


// --- builtins ------------------------------------------------------------------
BUILTIN(F_GameEndBuiltin);
// game_end as compiled code calls it directly: the exit code read from the
// first argument, when given.
void F_GameEnd(int argc, RValue* args);
BUILTIN(F_GameRestart);
BUILTIN(F_GameChange);
BUILTIN(F_GameSave);
BUILTIN(F_GameSaveBuffer);
BUILTIN(F_GameLoad);
BUILTIN(F_GameLoadBuffer);
BUILTIN(F_GameGetSpeed);
BUILTIN(F_GameSetSpeed);
BUILTIN(F_SchedulerResolutionGet);
BUILTIN(F_SchedulerResolutionSet);
BUILTIN(F_Sleep);
