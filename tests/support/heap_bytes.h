// The bytes the process's heap holds in use now: the sanitizer allocator's
// figure in sanitizer builds, glibc's otherwise. For tests that bound how
// much memory repeated work keeps.
#pragma once

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_TEST_HEAP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_TEST_HEAP_ASAN 1
#endif

#ifdef VANTOR_TEST_HEAP_ASAN
#include <sanitizer/allocator_interface.h>
inline int64_t TestHeap_InUseBytes() { return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes()); }
#else
#include <malloc.h>
// The arenas' chunks in use and the blocks glibc maps on their own (large
// allocations never reach an arena).
inline int64_t TestHeap_InUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}
#endif
