// System-information layer: the kernel version as the system reports it, and
// the processor's timer interrupts.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/utsname.h>

#include <ctime>

#include <string>

#include "platform/system/system_info.h"

TEST(SystemInfoTest, KernelVersionIsTheReleasesFirstTwoNumbers) {
    int major = -1, minor = -1;
    ASSERT_TRUE(System_KernelVersion(&major, &minor));
    utsname name{};
    ASSERT_EQ(0, uname(&name));
    EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor) + ".",
              std::string(name.release).substr(0, std::to_string(major).size() + std::to_string(minor).size() + 2));
    EXPECT_FALSE(System_KernelVersion(nullptr, &minor));
}

// The count is the current processor's, never goes back, and moves while the
// thread keeps the processor busy (the scheduler tick runs then).
TEST(SystemInfoTest, LocalTimerInterruptsCountTheCurrentProcessorsTicks) {
    EXPECT_FALSE(System_LocalTimerInterrupts(nullptr, nullptr));
    int cpu = -1;
    int64_t first = -1;
    if (!System_LocalTimerInterrupts(&cpu, &first)) GTEST_SKIP() << "the system does not count timer interrupts";
    EXPECT_GE(first, 0);
    const std::clock_t end = std::clock() + CLOCKS_PER_SEC / 20;
    volatile uint64_t spins = 0;
    while (std::clock() < end) spins = spins + 1;
    int cpuAfter = -1;
    int64_t second = -1;
    ASSERT_TRUE(System_LocalTimerInterrupts(&cpuAfter, &second));
    if (cpuAfter != cpu) GTEST_SKIP() << "the thread moved to another processor";
    EXPECT_GT(second, first);
    EXPECT_EQ(cpu, cpuAfter);
}
