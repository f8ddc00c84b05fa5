/*
 * Gives each host test a reset core state and, for directory tests, a private working directory on
 * top of it. Set-up resets first, then creates and enters the directory; tear-down goes the other
 * way, leaving the directory before deleting it and resetting last. The file helpers take paths as
 * given, so a relative one lands in the temporary directory while such a test runs.
 */
#include "tests/support/host_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/core_state.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/host_state.h"
#include "engine/host/startup.h"

namespace {
void ResetProcess() { Core_ResetState(); }
}  // namespace

void HostTest_ResetRun() {
    Host_ResetState();
    Run_FrameSettings() = FrameSettings{};
    Host_SetProvider(nullptr);
    DataFile_ResetState();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
}

void HostTest::SetUp() { ResetProcess(); }
void HostTest::TearDown() { ResetProcess(); }

void TempDirTest::SetUp() {
    HostTest::SetUp();
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the chosen name over the six X in place, hence a mutable string; an empty
    // TMPDIR counts as unset.
    std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/vantor_host_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    m_previousDir = cwd;
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
}

void TempDirTest::TearDown() {
    // Tear-down also runs after a failed assertion in set-up, so an empty string marks a step that
    // was never reached.
    if (!m_previousDir.empty()) {
        EXPECT_EQ(chdir(m_previousDir.c_str()), 0);
    }
    if (!m_dir.empty()) {
        std::error_code ec;
        // Make read-only entries removable first.
        for (auto& entry : std::filesystem::recursive_directory_iterator(m_dir, ec)) {
            // chmod follows links, so changing a symlink would alter the mode of its target,
            // possibly outside the directory.
            if (!entry.is_symlink()) chmod(entry.path().c_str(), 0700);
        }
        std::filesystem::remove_all(m_dir, ec);
    }
    HostTest::TearDown();
}

void TempDirTest::WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempDirTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDirTest::Exists(const std::string& path) {
    // lstat looks at the link itself, so a dangling symlink still exists here.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}
