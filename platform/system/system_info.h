// The system-information layer: the kernel's version, whether a network
// connection is up, the process's private memory and the processor's timer
// interrupts.
//
// Design principles
// - Nothing to validate: every query stands alone and has an answer for
//   "the system would not say" (false).
// - Errors come back as false, never as exceptions or console lines.
// - A back end never calls upward and caches nothing: each call asks again.
#pragma once

#include <cstdint>

// The kernel release's first two numbers ("6.8.0-45" gives 6 and 8).
bool System_KernelVersion(int* major, int* minor);
// Some network interface other than the loopback one is up and running.
bool System_HasNetworkConnection();
// Bytes of memory private to this process (resident pages not shared with
// others); -1 when the system would not say.
int64_t System_ProcessPrivateBytes();
// The processor the calling thread runs on and the local timer interrupts it
// has taken since boot (the scheduler tick on Linux: the "LOC" line of
// /proc/interrupts). False when the system would not say.
bool System_LocalTimerInterrupts(int* cpu, int64_t* count);
