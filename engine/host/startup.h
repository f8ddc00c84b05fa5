// Start-up and shut-down: the order in which the engine's parts come up in
// each pass of the program body (Runner_Init, Runner_StartUp up to the first
// room) and go down again after the main loop (Runner_PreShutDown,
// Runner_ShutDown).
//
// The host calls the timelines, objects, sequences and audio directly. The
// window, the graphics device's start and the splash screen go through
// Host_Provider() (engine/datafile/host_provider.h), which Runner_Init
// installs (a test substitutes its own after the start-up; the window layer
// has no in-process stand-in of its own). The particle textures, the wallpaper
// link, the network's shut-down and the profiler's final dump are called
// directly.
#pragma once

#include <cstdint>

// Early initialisation; false ends the program with exit code 0.
bool Runner_Init();
// The start-up sequence up to the first room. A game file that cannot be
// read, or a damaged one, is shown ("Unable to find game!!: %s" or the
// loader's message) and ends the pass with exit code 1 after shut-down.
void Runner_StartUp();
bool Runner_InitGraphics();
// Prepares the loaded game; false stops start-up.
bool PrepareGame();
// Resets the game-wide values before the first room.
void Game_Prepare();
void Runner_PreShutDown();
// Ends the pass: the running flag goes off and every part goes down.
void Runner_ShutDown();
// Frees the per-pass run state (game file path, game directory cache).
void Run_FreeRunState();
