// The process-wide pseudo-random generator (WELL512a over 16 words, seeded
// from a linear congruential sequence), its seed, its read-only flag and the
// state record that rollback and input playback capture and restore.
//
// Main thread only; no lock. Before any seed is set the state is that of
// seed 0, so a game that never seeds draws the same sequence every run.
#pragma once

#include <cstdint>

struct RandomState {
    uint32_t state[16];
    uint32_t index;
    uint32_t seed;
};

// Stores the seed, refills the state from it, index 0; returns the seed.
uint32_t Random_SetSeed(uint32_t seed);
uint32_t Random_GetSeed();
// One WELL512a step: the new word.
uint32_t Random_Next();
// The next word modulo |n|; n = 0 gives 0 without drawing.
uint32_t Random_Below(int32_t n);
// The next word x 2^-32, times x unless x is exactly 1: [0, x) for x > 0.
double Random_Real(double x);
// A 63-bit draw (two words, low first) modulo |n| with the sign of n; n = 0
// gives 0 without drawing.
int64_t Random_BelowInt64(int64_t n);
// The seed made from a 64-bit time value (randomise): the high and low halves
// added, mixed with two shifted copies.
uint32_t Random_SeedFromTime(int64_t t);

void Random_GetState(RandomState* out);
void Random_SetState(const RandomState& in);

// While set, the script builtins that seed the generator refuse to.
void Random_SetReadOnly(bool readOnly);
bool Random_IsReadOnly();
