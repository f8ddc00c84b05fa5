// Shared fixture for tests that touch files: a temporary folder holding the
// save area (under XDG_DATA_HOME) and the bundle, a captured debug console,
// and the sandbox and full-disk switches reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/console.h"
#include "tests/support/value_fixture.h"

class FileAreaTest : public ValueTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below a root (making its folders).
    static void Put(const std::filesystem::path& path, const std::string& bytes);
    static std::string Get(const std::filesystem::path& path);
    std::string DebugText() const { return m_debug.Text(); }
    void ClearDebug() { m_debug.Clear(); }

    std::filesystem::path m_root;    // the temporary folder
    std::filesystem::path m_save;    // the save area
    std::filesystem::path m_bundle;  // the game's folder

private:
    ConsoleCapture m_debug{DebugConsole};
    std::string m_oldDataHome;
    bool m_hadDataHome = false;
};
