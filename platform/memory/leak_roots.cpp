// Announces the memory manager's mappings to the leak checker when the
// program is built with a sanitizer that checks for leaks.
#include "platform/memory/leak_roots.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VANTOR_LEAK_CHECKER 1
#endif
#endif
#if !defined(VANTOR_LEAK_CHECKER) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__))
#define VANTOR_LEAK_CHECKER 1
#endif

#if defined(VANTOR_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>

void LeakRoots_Add(const void* base, size_t bytes) {
    if (base != nullptr && bytes > 0) __lsan_register_root_region(base, bytes);
}

void LeakRoots_Remove(const void* base, size_t bytes) {
    if (base != nullptr && bytes > 0) __lsan_unregister_root_region(base, bytes);
}

bool LeakRoots_FindLeaksNow() { return __lsan_do_recoverable_leak_check() != 0; }
#else
void LeakRoots_Add(const void*, size_t) {}
void LeakRoots_Remove(const void*, size_t) {}
bool LeakRoots_FindLeaksNow() { return false; }
#endif
