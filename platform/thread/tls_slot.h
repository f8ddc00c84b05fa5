// Thread-local slots: one pointer per thread under a process-wide slot number,
// standing in for the system's thread-local storage indexes. Errors come back
// as errno codes; an invalid slot is EINVAL, never a crash.
#pragma once

#include <cstdint>

// A new slot (every thread starts with null in it), or -1 when none is left.
int32_t NativeTls_Alloc();
int NativeTls_Free(int32_t slot);
int NativeTls_Set(int32_t slot, void* value);
// The calling thread's value; null for an unset or invalid slot.
void* NativeTls_Get(int32_t slot);
