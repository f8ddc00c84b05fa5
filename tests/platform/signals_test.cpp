// Signal layer: a termination signal becomes one quit request; a fatal
// signal runs the installed handler with the signal and the faulting address.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/file_handle.h"
#include "platform/fs/file_system.h"
#include "platform/signals/signals.h"

namespace {

TEST(SignalsTest, QuitSignalsRaiseOneRequestEach) {
    ASSERT_TRUE(Signals_InstallQuitRequest());
    EXPECT_FALSE(Signals_TakeQuitRequest());
    std::raise(SIGTERM);
    EXPECT_TRUE(Signals_TakeQuitRequest());
    EXPECT_FALSE(Signals_TakeQuitRequest());
    std::raise(SIGINT);
    EXPECT_TRUE(Signals_TakeQuitRequest());
}

void ReportAndExit(int signal, void* address) {
    char line[64];
    std::snprintf(line, sizeof line, "signal %d address %s\n", signal, address != nullptr ? "set" : "none");
    Signals_WriteStdout(line);
    Signals_ExitNow(signal == SIGSEGV && address != nullptr ? 42 : 43);
}

TEST(SignalsDeathTest, AFatalSignalRunsTheHandlerWithItsAddress) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_FALSE(Signals_InstallFatalHandler(nullptr));
    // A fault raised by the processor names its address.
    EXPECT_EXIT(
        {
            Signals_InstallFatalHandler(ReportAndExit);
            volatile uintptr_t address = 16;
            volatile int* bad = reinterpret_cast<volatile int*>(address);
            *bad = 1;
        },
        ::testing::ExitedWithCode(42), "");
    // A signal sent by a program does not.
    EXPECT_EXIT(
        {
            Signals_InstallFatalHandler(ReportAndExit);
            std::raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(43), "");
}

// Past the file-size limit a write fails with EFBIG and the old file stays;
// a write to a socket whose peer has gone fails with EPIPE. In a child
// process: the limit holds for the whole process.
TEST(SignalsDeathTest, WritesPastTheFileSizeLimitOrToAGonePeerFailWithTheirError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = ::testing::TempDir() + "signals_write_limit.bin";
    std::remove(path.c_str());
    ASSERT_EQ(FS_WriteFileAtomic(path.c_str(), "old", 3), 0);
    EXPECT_EXIT(
        {
            if (!Signals_IgnoreWriteFailures()) std::_Exit(2);
            rlimit limit {};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            const std::vector<char> big(64 * 1024, 'x');
            if (FS_WriteFileAtomic(path.c_str(), big.data(), big.size()) != EFBIG) std::_Exit(3);
            int pair[2];
            if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) std::_Exit(4);
            close(pair[1]);
            if (write(pair[0], "x", 1) != -1 || errno != EPIPE) std::_Exit(5);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    std::string error;
    ASSERT_TRUE(FS_ReadWholeFile(path.c_str(), &bytes, &size, &error)) << error;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get()), size), "old");
    std::remove(path.c_str());
}

}  // namespace
