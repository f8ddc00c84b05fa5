// Run_FrameTick: one iteration of the main loop. It measures the frame, works
// out the wait that keeps frames at the target rate, spends the wait on
// main-thread jobs and deferred deletions before sleeping the rest, counts
// frames per second, and then, holding the frame lock, runs the audio tick,
// the frame step, the present, the room change and the debugger poll.
// Each tick runs one frame step, which draws. With step catch-up on (off
// unless the process settings ask for it), frames that ran longer than their
// period are made up for: a shorter wait first, then steps that draw nothing
// before the frame's own step (at most four a tick), so the game's clock
// keeps the target rate while drawing drops frames.
#pragma once

#include <cstdint>

#include "engine/core/frame_tick_state.h"

// Starts frame timing afresh at the current time: frame start, second start
// and last tick time := now, fps and frame count := 0 (the start of a game).
void Run_ResetFrameTiming();

// Runs one tick; returns the target rate (the game-speed rate, else the room
// speed, else 60).
int32_t Run_FrameTick();
