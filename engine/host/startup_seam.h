// Start-up and shut-down steps the entry calls in each pass. These are thin
// stand-ins until the game data loader and the subsystems exist: start-up
// only checks that the game file can be read.
#pragma once

// Early initialisation; false ends the program with exit code 0.
bool Runner_Init();
// Finds the game file. A missing or unreadable file reports
// "Unable to find game!!: %s" and ends the process with exit code 1;
// otherwise the (still empty) main loop is set running.
void Runner_StartUp();
// After the main loop, before shut-down.
void Runner_PreShutDown();
void Runner_ShutDown();
// Ends the game when the main loop stopped.
void Run_EndGame();
// Frees the per-pass run state (game file path, game directory cache).
void Run_FreeRunState();
