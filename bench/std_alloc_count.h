// The benchmark program's count of operator new calls: the standard
// library's containers and strings allocate through it, out of sight of the
// engine's memory manager. Benchmarks read it around their timed loops.
#pragma once

#include <cstdint>

// True when the program counts (sanitizer builds keep their own allocator).
bool Bench_CountsStdAllocations();
// operator new calls since the program started (all threads); 0 when not counted.
int64_t Bench_StdAllocationCount();
// operator new calls made by the calling thread: a frame's own count, without
// the mixer thread's (the null audio device keeps mixing beside a benchmark).
int64_t Bench_StdAllocationCountThisThread();
