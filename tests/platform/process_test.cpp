// Process layer: programs start from an argument array that no shell reads,
// in the folder asked for, and report their exit status.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/process/process.h"

namespace {

// Runs `argv` found on PATH and waits for it; the exit status, or -1.
int RunAndWait(const char* const* argv, const char* workingDir = nullptr) {
    ProcessSpawnOptions options;
    options.searchPath = true;
    options.workingDir = workingDir;
    ProcessId pid = 0;
    if (Process_Spawn(argv[0], argv, options, &pid) != 0) return -1;
    int code = -1;
    if (Process_Wait(pid, &code) != 0) return -1;
    return code;
}

TEST(ProcessTest, ArgumentsReachTheProgramAsGivenWithoutAShell) {
    // A shell would split, expand and end the command at these characters.
    const char* const same[] = {"test", "a b;$HOME*", "=", "a b;$HOME*", nullptr};
    EXPECT_EQ(0, RunAndWait(same));
    const char* const differ[] = {"test", "a", "=", "b", nullptr};
    EXPECT_EQ(1, RunAndWait(differ));
}

TEST(ProcessTest, TheWorkingFolderIsTheOneAskedFor) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantor_proc_XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    std::ofstream(std::filesystem::path(pattern) / "marker") << "here";
    const char* const probe[] = {"test", "-f", "marker", nullptr};
    EXPECT_EQ(0, RunAndWait(probe, pattern.c_str()));
    EXPECT_EQ(1, RunAndWait(probe, "/"));
    std::filesystem::remove_all(pattern);
}

TEST(ProcessTest, BadRequestsAreErrorsNotCrashes) {
    const char* const argv[] = {"/no/such/program", nullptr};
    ProcessSpawnOptions options;
    EXPECT_EQ(ENOENT, Process_Spawn(argv[0], argv, options, nullptr));
    options.searchPath = true;
    const char* const unknown[] = {"vantor-no-such-program", nullptr};
    EXPECT_EQ(ENOENT, Process_Spawn(unknown[0], unknown, options, nullptr));
    EXPECT_EQ(EINVAL, Process_Spawn(nullptr, argv, options, nullptr));
    EXPECT_EQ(EINVAL, Process_Spawn(argv[0], nullptr, options, nullptr));
    const char* const empty[] = {nullptr};
    EXPECT_EQ(EINVAL, Process_Spawn("test", empty, options, nullptr));
    EXPECT_EQ(EINVAL, Process_Wait(0, nullptr));
}

TEST(ProcessTest, ExecutablePathNamesThisProgram) {
    const std::string path = Process_ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ('/', path[0]);
    EXPECT_EQ("test_platform", std::filesystem::path(path).filename().string());
}

}  // namespace
