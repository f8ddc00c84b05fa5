// Starting and stopping the generated game headless inside a benchmark program.
#pragma once

#include <string>

#include "engine/value/object_base.h"

// The generated game's data file, beside the benchmark program's build.
std::string BenchGame_DataFilePath();
// Resets the host's tables and starts the generated game headless through its
// first frame (the start-up room sets the game's globals), shutting down a
// game still running first; false when it cannot load.
bool BenchGame_Start();
// Shuts the running game down as the program does at its end (nothing when
// none runs). The benchmark program's main calls it after the last
// benchmark: the engine's tables are emptied by the shut-down, never by
// their destructors at exit.
void BenchGame_Stop();
// The compiled function of a game script of the running game, or null.
CompiledScriptFunction BenchGame_Script(const char* name);
// Sets a global variable of the running game to a number.
void BenchGame_SetGlobal(const char* name, double value);
