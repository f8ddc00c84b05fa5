// Starting the generated game headless inside a benchmark program.
#pragma once

#include <string>

// The generated game's data file, beside the benchmark program's build.
std::string BenchGame_DataFilePath();
// Resets the host's tables and starts the generated game headless through its
// first frame (the start-up room sets the game's globals); false when it
// cannot load.
bool BenchGame_Start();
