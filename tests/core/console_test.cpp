// Console sinks: the debug area's text (the overlay log and debugger
// capture), log files per console, the 4095-byte cut, line-end folding and
// the null format.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/frame_settings.h"
#include "platform/process/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The debug area's side of the consoles: every text it is given.
class ConsoleTextRecorder : public CNullDebugProvider {
public:
    void ConsoleText(const char* text) override { m_text += text; }
    std::string m_text;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("console_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_dir);
        ReleaseConsole->SetSilent(true);
        DebugConsole->SetSilent(true);
    }
    void TearDown() override {
        ReleaseConsole->SetLogFile(nullptr);
        DebugConsole->SetLogFile(nullptr);
        ReleaseConsole->SetSilent(false);
        DebugConsole->SetSilent(false);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    ConsoleTextRecorder m_debugArea;
    ProviderScope<IDebugProvider> m_debugScope{Debug_SetProvider, &m_debugArea};
};

TEST_F(ConsoleTest, EachConsoleAppendsToItsOwnLogAndEverySinkGetsTheText) {
    const auto release = m_dir / "out.log";
    const auto debug = m_dir / "debug.log";
    ReleaseConsole->SetLogFile(release.c_str());
    DebugConsole->SetLogFile(debug.c_str());
    DebugConsole->Output("d %d%%\n", 1);
    ReleaseConsole->Output("r\n");
    DebugConsole->Output("%s", "100% done\n");
    EXPECT_EQ(ReadFile(release), "r\n");
    EXPECT_EQ(ReadFile(debug), "d 1%\n100% done\n");
    EXPECT_EQ(m_debugArea.m_text, "d 1%\nr\n100% done\n");
}

TEST_F(ConsoleTest, LongTextIsCutForTheSinks) {
    const auto log = m_dir / "long.log";
    DebugConsole->SetLogFile(log.c_str());
    const std::string text(5000, 'x');
    DebugConsole->Output("%s", text.c_str());
    EXPECT_EQ(ReadFile(log), std::string(4095, 'x'));
    EXPECT_EQ(m_debugArea.m_text, std::string(4095, 'x'));
}

TEST_F(ConsoleTest, NullFormatWritesNothing) {
    const auto log = m_dir / "null.log";
    DebugConsole->SetLogFile(log.c_str());
    const char* format = nullptr;
    DebugConsole->Output(format, 0);  // an argument, so the null format is not a lone one
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(m_debugArea.m_text, "");
}

// A child process with standard output and standard error on one file
// writes stdio text that is still buffered, console lines and standard error
// lines between them, flushes and is killed: the file holds every byte, in
// order.
TEST_F(ConsoleTest, StandardOutputLinesAndStandardErrorLinesShareAFileInOrder) {
    struct Case {
        const char* name;
        bool version2;
        const char* second;   // the second console text
        const char* expected;
    };
    const Case cases[] = {
        {"first generation", false, "two\r\n", "held one\nerr\ntwo\r\nlong "},
        {"second generation", true, "two\r\n", "held one\nerr\ntwo\nlong "},
        {"second generation, no carriage return", true, "two\n", "held one\nerr\ntwo\nlong "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = m_dir / "child.out";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            ReleaseConsole->SetSilent(false);
            Run_FrameSettings().version2 = c.version2;
            std::fputs("held ", stdout);  // no line end: stdio keeps it in its buffer
            ReleaseConsole->Write("one\n");
            Process_WriteStandardError("err\n", 4);
            ReleaseConsole->Output("%s", c.second);
            // A first-generation text past the line limit goes out whole.
            ReleaseConsole->Output("%s", (std::string(5000, 'x') + "\n").c_str());
            std::fputs("long ", stdout);
            std::fflush(stdout);
            raise(SIGKILL);
        }
        close(fd);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status));
        std::string text = ReadFile(path);
        // The long text: whole from a first-generation game, cut to the
        // line limit from a second-generation one.
        const std::string longText = c.version2 ? std::string(4095, 'x') : std::string(5000, 'x') + "\n";
        const std::string expected = std::string(c.expected);
        const size_t at = expected.rfind("long ");
        EXPECT_EQ(text, expected.substr(0, at) + longText + "long ");
    }
}

// With the debug-string copy on and both streams on one file, each line's
// copy on standard error follows the standard-output bytes written before
// it, gathered or not.
TEST_F(ConsoleTest, DebugStringCopiesKeepTheirPlaceAmongGatheredLines) {
    for (const bool version2 : {false, true}) {
        SCOPED_TRACE(version2 ? "second generation" : "first generation");
        const auto path = m_dir / "child.out";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            ReleaseConsole->SetSilent(false);
            Run_FrameSettings().version2 = version2;
            Console_SetOutputDebugString(true);
            std::fputs("held ", stdout);
            ReleaseConsole->Write("one\n");
            ReleaseConsole->Write("two\n");
            Process_FlushStandardOutput();
            raise(SIGKILL);
        }
        close(fd);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(ReadFile(path), "held one\none\ntwo\ntwo\n");
    }
}

TEST(ConsoleLineEnds, PairsFoldLoneEndsStay) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a\r\nb\n\rc\rd", "a\nb\nc\rd"},
        {"\n\n", "\n\n"},
        {"\r\n\r\n", "\n\n"},
        {"x\r", "x\r"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Console_FoldLineEnds(c.in), c.out) << c.in;
}

}  // namespace
