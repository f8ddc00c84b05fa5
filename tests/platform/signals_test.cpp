// Signal layer: a termination signal becomes one quit request; a fatal
// signal runs the installed handler with the signal and the faulting address.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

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

}  // namespace
