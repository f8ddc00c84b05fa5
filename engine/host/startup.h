// Start-up and shut-down: the order in which the engine's parts come up in
// each pass of the program body (Runner_Init, Runner_StartUp up to the first
// room) and go down again after the main loop (Runner_PreShutDown,
// Runner_ShutDown).
//
// The host calls the timelines, objects, sequences and audio directly. The
// window and graphics device starts are entries of Startup_Services() that
// Runner_Init fills with the real calls unless a test put its own there; the
// splash screen (which does not exist yet) fills the rest. The particle
// textures, the wallpaper link, the network's shut-down and the profiler's
// final dump are called directly. A null entry
// does what is written beside it.
#pragma once

#include <cstdint>

struct StartupServices {
    // The game window with the header's default size and flags. Runner_Init
    // sets the window of window_state.h (none when headless); tests put a
    // stand-in here (the window layer has no in-process stand-in of its
    // own). Null: that same window.
    bool (*createWindow)(int32_t width, int32_t height, uint32_t flags) = nullptr;
    // Device and swap chain for the window: Runner_Init sets Graphics_Init;
    // tests that draw without a window put their own device start here.
    // Null: no device (true).
    bool (*initGraphics)(int32_t width, int32_t height, uint32_t flags) = nullptr;
    // Splash (a splash.png among the game's files). Null: none available.
    bool (*splashAvailable)() = nullptr;
    void (*splashDraw)(int32_t step) = nullptr;  // -1 frees it
};

StartupServices& Startup_Services();
void Startup_ResetServices();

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
