// Game control: ending, restarting and replacing the running game, saving
// and loading it, the game speed, the scheduler resolution and sleeping, as
// builtins; and Game_End, which runs the game-end code list once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RValue;
class ZMObjectBase;

// Runs the game-end code list of the data file once (a later call runs no
// code) with the global object as self and other, then sets the pending room
// change to "end the game". Nothing while the debugger has lifted the
// breakpoints.
void Game_End();
// True while the game-end code list runs.
bool Game_IsEnding();
// Forgets that the list ran (start of a pass, tests).
void GameControl_Reset();

// Starts this program again with `parameters` (split into arguments the way a
// command line is) in the directory `workingDir`, without waiting. False when
// the process cannot be started ("CreateProcess() failed with error code:
// 0x%x\n" on the debug console).
bool Game_Change(const char* parameters, const char* workingDir);
// The arguments a parameter text gives: blanks and control characters
// separate them unless inside double quotes, which are dropped.
std::vector<std::string> GameControl_SplitParameters(const char* parameters);


// --- builtins ------------------------------------------------------------------
void F_GameEndBuiltin(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
// game_end as compiled code calls it directly: the exit code read from the
// first argument, when given.
void F_GameEnd(int argc, RValue* args);
void F_GameRestart(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GameChange(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GameSave(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GameSaveBuffer(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GameLoad(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GameLoadBuffer(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GameGetSpeed(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_GameSetSpeed(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_SchedulerResolutionGet(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_SchedulerResolutionSet(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
void F_Sleep(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args);
