// Shared fixture for tests that touch files.
#include "tests/support/file_area_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/core_state.h"
#include "engine/core/file_areas.h"
#include "engine/core/sandbox.h"
#include "platform/fs/file_handle.h"

namespace fs = std::filesystem;

void FileAreaTest::SetUp() {
    ValueTest::SetUp();
    // The process id and test name keep tests running at the same time out of each other's
    // folders.
    m_root = fs::temp_directory_path() /
             ("vantor_files_" + std::to_string(getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    m_save = m_root / "data" / "Game";
    m_bundle = m_root / "bundle";
    fs::create_directories(m_save);
    fs::create_directories(m_bundle);
    // Copied into a string before setenv, which may invalidate the pointer. The flag tells an
    // unset variable from an empty one, so TearDown can restore either.
    const char* old = std::getenv("XDG_DATA_HOME");
    m_hadDataHome = old != nullptr;
    if (old != nullptr) m_oldDataHome = old;
    setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    OSFile_SetRoots(m_save.c_str(), m_bundle.c_str());
}

void FileAreaTest::TearDown() {
    FS_SimulateFullDisk(-1);
    Core_ResetState();
    if (m_hadDataHome) {
        setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    // With an error code remove_all does not throw on failure, so the base's tear-down still runs.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
    ValueTest::TearDown();
}

// An existing file is overwritten from the start, not appended to.
void FileAreaTest::Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string FileAreaTest::Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
