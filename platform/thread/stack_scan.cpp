// POSIX threads: the stack's far end from pthread_getattr_np (read once per
// thread), the registers spilled by __builtin_unwind_init.
#include "platform/thread/stack_scan.h"

#include <pthread.h>

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_STACK_SCAN_ASAN 1
#endif
#endif
#if !defined(VANTOR_STACK_SCAN_ASAN) && defined(__SANITIZE_ADDRESS__)
#define VANTOR_STACK_SCAN_ASAN 1
#endif

#if defined(VANTOR_STACK_SCAN_ASAN)
#include <sanitizer/asan_interface.h>
#define VANTOR_NO_ASAN __attribute__((no_sanitize("address")))
#else
#define VANTOR_NO_ASAN
#endif

namespace {

thread_local uintptr_t t_stackEnd = 0;

// The highest address of the calling thread's stack (it grows downwards).
uintptr_t StackEnd() {
    if (t_stackEnd != 0) return t_stackEnd;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* base = nullptr;
    size_t size = 0;
    const int rc = pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    if (rc != 0 || base == nullptr) return 0;
    t_stackEnd = reinterpret_cast<uintptr_t>(base) + size;
    return t_stackEnd;
}

VANTOR_NO_ASAN void ScanRange(uintptr_t from, uintptr_t to, NativeStackVisitor visit, void* user, void* fakeStack) {
    from = (from + sizeof(uintptr_t) - 1) & ~(uintptr_t{sizeof(uintptr_t)} - 1);
    for (uintptr_t at = from; at + sizeof(uintptr_t) <= to; at += sizeof(uintptr_t)) {
        const uintptr_t word = *reinterpret_cast<const uintptr_t*>(at);
        visit(word, user);
#if defined(VANTOR_STACK_SCAN_ASAN)
        if (fakeStack != nullptr) {
            void* begin = nullptr;
            void* end = nullptr;
            if (__asan_addr_is_in_fake_stack(fakeStack, reinterpret_cast<void*>(word), &begin, &end) != nullptr)
                ScanRange(reinterpret_cast<uintptr_t>(begin), reinterpret_cast<uintptr_t>(end), visit, user, nullptr);
        }
#else
        (void)fakeStack;
#endif
    }
}

// Its own frame lies below the one that spilled the registers.
__attribute__((noinline)) VANTOR_NO_ASAN bool ScanFromHere(NativeStackVisitor visit, void* user) {
    const uintptr_t end = StackEnd();
    if (end == 0) return false;
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (here >= end) return false;
    void* fakeStack = nullptr;
#if defined(VANTOR_STACK_SCAN_ASAN)
    fakeStack = __asan_get_current_fake_stack();
#endif
    ScanRange(here, end, visit, user, fakeStack);
    return true;
}

}  // namespace

__attribute__((noinline)) bool NativeStack_Scan(NativeStackVisitor visit, void* user) {
    if (visit == nullptr) return false;
    __builtin_unwind_init();
    const bool scanned = ScanFromHere(visit, user);
    // Keeps the call from becoming a tail call, which would give up this
    // frame (and the registers it spilled) before the scan.
    __asm__ volatile("" ::: "memory");
    return scanned;
}
