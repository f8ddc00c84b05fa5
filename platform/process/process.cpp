// posix_spawn and waitpid behind the process layer.
#include "platform/process/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

// Starts child programs without a shell and collects their exit status; both steps return errno
// codes. A start flushes gathered standard output, applies the optional working directory and
// passes this environ to the child. The id it yields goes either to a blocking wait or to a
// detached thread that runs the same wait, not both, as a child's status can be collected only
// once.
extern char** environ;

int Process_Spawn(const char* program, const char* const* argv, const ProcessSpawnOptions& options, ProcessId* pid) {
    if (program == nullptr || argv == nullptr || argv[0] == nullptr) return EINVAL;
    // The program may write to the same standard output: what is gathered
    // for it goes first.
    Process_FlushStandardOutput();
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
    int error = 0;
    if (options.workingDir != nullptr && options.workingDir[0] != '\0')
        error = posix_spawn_file_actions_addchdir_np(&actions, options.workingDir);
    pid_t child = -1;
    char* const* args = const_cast<char* const*>(argv);
    if (error == 0) {
        error = options.searchPath ? posix_spawnp(&child, program, &actions, nullptr, args, environ)
                                   : posix_spawn(&child, program, &actions, nullptr, args, environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0 && pid != nullptr) *pid = child;
    return error;
}

int Process_Wait(ProcessId pid, int* exitCode) {
    if (pid <= 0) return EINVAL;
    int status = 0;
    pid_t done = -1;
    // A handled signal can interrupt the wait before the child ends; the wait then starts over.
    do {
        done = waitpid(static_cast<pid_t>(pid), &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done < 0) return errno;
    // A program ending with exit(3) gives 3; one killed by signal 9 gives 128 + 9 = 137.
    if (exitCode != nullptr) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return 0;
}

void Process_ReapInBackground(ProcessId pid) {
    if (pid <= 0) return;
    std::thread([pid] { Process_Wait(pid, nullptr); }).detach();
}

std::string Process_ExecutablePath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink adds no terminator, so the length comes from n.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

ProcessId Process_CurrentId() { return static_cast<ProcessId>(getpid()); }
