// The benchmark program's counting operator new (see std_alloc_count.h).
#include "bench/std_alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_BENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_BENCH_SANITIZED 1
#endif

namespace {
std::atomic<int64_t> g_news{0};
thread_local int64_t t_news = 0;
}  // namespace

#ifndef VANTOR_BENCH_SANITIZED
namespace {
// The counting operator new's blocks come from malloc and go back to free,
// out of line so the compiler does not take free for a mismatched delete.
[[gnu::noinline]] void ReleaseBlock(void* p) { std::free(p); }
}  // namespace

// Counts every operator new of the program (the array form and the nothrow
// forms of the standard library come here too).
void* operator new(size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    ++t_news;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { ReleaseBlock(p); }
void operator delete(void* p, size_t) noexcept { ::operator delete(p); }

bool Bench_CountsStdAllocations() { return true; }
#else
bool Bench_CountsStdAllocations() { return false; }
#endif

int64_t Bench_StdAllocationCount() { return g_news.load(std::memory_order_relaxed); }

int64_t Bench_StdAllocationCountThisThread() { return t_news; }
