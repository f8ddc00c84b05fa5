// Standard output's lines: at once to a pipe, gathered to a file and then
// out, in order with standard error's, on every way a process ends that it
// can see.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process/process.h"
#include "platform/signals/signals.h"

namespace {

namespace fs = std::filesystem;

class StandardOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantor_stdout_XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
};

// Stdio text and lines between them, as a game's output mixes them, with a
// standard-error line in the middle.
constexpr const char* kStdoutMixed = "a one\nb two\n";
constexpr const char* kStdoutMixedError = "err\n";
void StdoutWriteMixed() {
    std::fputs("a ", stdout);  // no line end: stdio keeps it
    Process_WriteStandardOutput("one\n", 4);
    Process_WriteStandardError(kStdoutMixedError, 4);
    std::fputs("b ", stdout);
    Process_WriteStandardOutput("two\n", 4);
}

void StdoutReportAndExit(int, void*) {
    Signals_WriteStdout("report\n");
    Signals_ExitNow(7);
}

// Ways a process with standard output gathered to a file ends: each puts
// every byte out, in order, before the process is gone, whether standard
// error has a file of its own or shares standard output's.
TEST_F(StandardOutputTest, GatheredLinesAreOutInOrderOnEveryEndingTheProcessSees) {
    struct Case {
        const char* name;
        void (*end)();
        const char* tail;  // what the ending adds after the lines
    };
    const Case cases[] = {
        {"exit", [] { std::exit(3); }, ""},
        {"flush, then killed", [] {
             Process_FlushStandardOutput();
             raise(SIGKILL);
         }, ""},
        {"abort", [] { std::abort(); }, ""},
        {"termination signal", [] { raise(SIGTERM); }, ""},
        {"uncaught exception", [] { std::thread([] { throw std::runtime_error("uncaught"); }).join(); }, ""},
        {"crash handler", [] {
             Signals_InstallFatalHandler(StdoutReportAndExit);
             raise(SIGSEGV);
         }, "report\n"},
        {"a forked child ends with exit, then the process", [] {
             // The child's copy of the buffer must not write the lines again.
             const pid_t child = fork();
             if (child == 0) std::exit(0);
             waitpid(child, nullptr, 0);
             std::exit(0);
         }, ""},
        {"a started program", [] {
             const char* const argv[] = {"echo", "child", nullptr};
             ProcessSpawnOptions options;
             options.searchPath = true;
             ProcessId pid = 0;
             if (Process_Spawn(argv[0], argv, options, &pid) == 0) Process_Wait(pid, nullptr);
             raise(SIGKILL);
         }, "child\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the C++ library itself writes to descriptor 2 as the process
        // ends (an uncaught exception's report), as the run with standard
        // error on a file of its own shows it.
        std::string libraryError;
        for (const bool shared : {false, true}) {
            SCOPED_TRACE(shared ? "standard error shares the file" : "standard error has a file of its own");
            const fs::path out = m_dir / "out";
            const fs::path err = m_dir / "err";
            const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = shared ? dup(outFd) : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(outFd, 0);
            ASSERT_GE(errFd, 0);
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                dup2(outFd, 1);
                dup2(errFd, 2);
                // Earlier tests of this program may have handled these.
                signal(SIGTERM, SIG_DFL);
                signal(SIGABRT, SIG_DFL);
                StdoutWriteMixed();
                c.end();
                _exit(0);
            }
            close(outFd);
            close(errFd);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            if (!shared) {
                EXPECT_EQ(ReadAll(out), std::string(kStdoutMixed) + c.tail);
                const std::string errText = ReadAll(err);
                ASSERT_EQ(errText.substr(0, 4), kStdoutMixedError);
                libraryError = errText.substr(4);
            } else {
                // The library's own text goes to descriptor 2 at once, ahead
                // of the line gathered after our standard-error line.
                EXPECT_EQ(ReadAll(out), std::string("a one\n") + kStdoutMixedError + libraryError + "b two\n" + c.tail);
            }
        }
    }
}

// Where a reader waits for each line, a line is out when the write returns:
// a kill right after loses nothing. To a file, lines wait for the next flush
// or for a standard-error text, which writes what was gathered ahead of it
// wherever standard error goes.
TEST_F(StandardOutputTest, LinesGoOutAtOnceOnlyToAReader) {
    enum Target { kPipe, kFileSharedWithStderr, kFileAlone };
    struct Case {
        const char* name;
        Target target;
        const char* afterKill;
    };
    const Case cases[] = {
        {"pipe", kPipe, kStdoutMixed},
        {"file shared with standard error", kFileSharedWithStderr, "a one\nerr\n"},
        {"file of its own", kFileAlone, "a one\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = m_dir / "out";
        int pipeFds[2] = {-1, -1};
        int outFd = -1;
        int errFd = -1;
        if (c.target == kPipe) {
            ASSERT_EQ(pipe(pipeFds), 0);
            outFd = pipeFds[1];
            errFd = open("/dev/null", O_WRONLY);
        } else {
            outFd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            errFd = c.target == kFileAlone ? open((m_dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                           : dup(outFd);
        }
        ASSERT_GE(outFd, 0);
        ASSERT_GE(errFd, 0);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(outFd, 1);
            dup2(errFd, 2);
            StdoutWriteMixed();
            raise(SIGKILL);
            _exit(0);
        }
        close(outFd);
        close(errFd);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status));
        std::string text;
        if (c.target == kPipe) {
            char buffer[256];
            ssize_t n = 0;
            while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
            close(pipeFds[0]);
        } else {
            text = ReadAll(path);
        }
        EXPECT_EQ(text, c.afterKill);
    }
}

// A formatted standard-error text goes out whole, however long, after the
// lines gathered before it: a kill right after loses neither.
TEST_F(StandardOutputTest, FormattedStandardErrorTextsGoOutWholeAfterTheGatheredLines) {
    for (const size_t length : {size_t{3}, size_t{1022}, size_t{1023}, size_t{5000}}) {
        SCOPED_TRACE(length);
        const std::string word(length, 'x');
        const fs::path path = m_dir / "out";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            Process_WriteStandardOutput("line\n", 5);
            Process_PrintStandardError("%s|%d\n", word.c_str(), 7);
            raise(SIGKILL);
            _exit(0);
        }
        close(fd);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(ReadAll(path), "line\n" + word + "|7\n");
    }
}

}  // namespace
