// The engine's microsecond clock and its sleeps: the frame wait and the
// precise sleep that hands most of a wait to the system timer and waits,
// pumping window messages, for the last few milliseconds.
#pragma once

#include <cstdint>

// Longest single sleep: longer requests are cut to this.
constexpr int64_t TIMING_MAX_SLEEP_US = 3000000;

// Takes the clock base: Timing_GetTimeUs counts from here.
void Timing_Init();
// Microseconds since Timing_Init.
int64_t Timing_GetTimeUs();
// Sleeps `us` microseconds (at most three seconds; 0 or less returns at once).
// A precise sleep leaves the sleep margin to a fine wait that pumps messages
// between short sleeps and aims to end, on average, at its end.
void Timing_Sleep(int64_t us, bool precise);
// The frame wait.
void Timing_Wait(int64_t us, bool precise);

// A precise sleep's spin runs the pump provider's PumpMessages
// (engine/core/pump_provider.h).
