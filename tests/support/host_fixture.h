// Fixture of the host tests: a fresh process record and default consoles and
// error switches before each test, restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The run loop's frame passes and hooks, the start-up and game-control
// services, the general settings and the options back at their start, with
// no room change pending.
void HostTest_ResetRun();

// A fresh directory under $TMPDIR (or /tmp) that the test runs in; removed
// with its contents afterwards.
class TempDirTest : public HostTest {
public:
    static void WriteFile(const std::string& path, const std::string& text);
    static std::string ReadFile(const std::string& path);
    static bool Exists(const std::string& path);

protected:
    void SetUp() override;
    void TearDown() override;
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
    std::string m_previousDir;
};
