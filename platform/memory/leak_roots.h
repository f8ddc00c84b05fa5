// Pages the leak checker scans for pointers: under a leak-checking sanitizer
// the memory manager's own mappings are announced, so blocks referenced only
// from a large block held in such a mapping are not reported as leaked.
// Without a sanitizer both calls do nothing.
#pragma once

#include <cstddef>

// The range [base, base + bytes) holds live pointers from now on.
void LeakRoots_Add(const void* base, size_t bytes);
// Withdraws a range given to LeakRoots_Add (the same base and size).
void LeakRoots_Remove(const void* base, size_t bytes);
// Runs the leak checker now, printing what it finds; true when it found
// leaked blocks (always false without a checker).
bool LeakRoots_FindLeaksNow();
