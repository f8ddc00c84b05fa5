// System-information layer: the kernel version as the system reports it.
#include <gtest/gtest.h>

#include <sys/utsname.h>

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
