// The stack scan: it visits the words of the calling thread's stack, from
// the caller's frame to the stack's start, registers included, on the main
// thread and on another thread.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/thread/stack_scan.h"

namespace {

struct Seen {
    uintptr_t wanted;
    int count = 0;
};

void Count(uintptr_t word, void* user) {
    auto* seen = static_cast<Seen*>(user);
    if (word == seen->wanted) ++seen->count;
}

// A marker word that appears nowhere else: held in a local of a frame two
// calls up from the scan.
[[gnu::noinline]] int ScanFor(uintptr_t wanted) {
    Seen seen{wanted};
    EXPECT_TRUE(NativeStack_Scan(&Count, &seen));
    return seen.count;
}

[[gnu::noinline]] int HoldAndScan(uintptr_t marker) {
    volatile uintptr_t held = marker;  // in this frame's memory
    const int found = ScanFor(held ^ 0);
    return found + static_cast<int>(held & 0);
}

TEST(NativeStackScan, FindsAWordAFrameHoldsOnEveryThread) {
    const uintptr_t marker = uintptr_t{0x5EC0DE5EC0DE5ull} << 3;
    EXPECT_GE(HoldAndScan(marker), 1);
    int onThread = 0;
    std::thread([&] { onThread = HoldAndScan(marker + 8); }).join();
    EXPECT_GE(onThread, 1);
}

TEST(NativeStackScan, NoVisitorVisitsNothing) { EXPECT_FALSE(NativeStack_Scan(nullptr, nullptr)); }

}  // namespace
