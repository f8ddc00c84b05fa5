// The process layer: starting programs from an argument array (never a shell
// command line), waiting for them, the path of the running program and
// writes to its standard output.
//
// Design principles
// - Callers validate: the engine decides which program may run and builds its
//   arguments. A null program or argument array here is EINVAL, never a crash.
// - Errors come back as errno codes (0 for success), never as exceptions or
//   console lines.
// - A back end never calls upward: no engine headers, no consoles.
// - Arguments go to the program one by one as given; no shell ever reads
//   them, so nothing in them is expanded or split.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using ProcessId = int64_t;

struct ProcessSpawnOptions {
    const char* workingDir = nullptr;  // null or "": the caller's
    bool searchPath = false;           // look the program up on PATH
};

// Starts `program` with the null-terminated `argv` (argv[0] is the name the
// program sees) and the caller's environment. 0 or errno; the new process's
// id in `pid` when given.
int Process_Spawn(const char* program, const char* const* argv, const ProcessSpawnOptions& options, ProcessId* pid);
// Waits for a started process to end. 0 or errno; its exit status (or 128 +
// the signal that ended it) in `exitCode` when given.
int Process_Wait(ProcessId pid, int* exitCode);
// Waits for the process on a detached thread, so it never stays a zombie.
void Process_ReapInBackground(ProcessId pid);
// The full path of the running program; "" when the system does not say.
std::string Process_ExecutablePath();

// The id of this process.
ProcessId Process_CurrentId();

// Standard output's console lines. To a terminal, a pipe, a socket or any
// other reader, `length` bytes go out at once, with one write(2) where the
// whole text goes in one: they are out of the process when this returns. To
// a regular file (standard error's too, or not) or to the null device they
// are gathered in standard output's stdio buffer, each write(2) holding whole
// texts, and go out when it fills, at Process_FlushStandardOutput (the engine
// calls it at every frame's end), before a standard-error text of
// Process_WriteStandardError, before a program starts or the process forks,
// at exit, and at a fatal or termination signal (see
// Process_FlushStandardOutputAfterCrash); only a kill no handler sees
// (SIGKILL) loses what was gathered since the last of these. Either way bytes
// other code left in standard output's stdio buffer go first, so the order of
// everything written to standard output holds. A failed write drops the
// text, as stdio does.
void Process_WriteStandardOutput(const char* text, size_t length);
// Writes out what standard output's stdio buffer holds; nothing when empty.
void Process_FlushStandardOutput();
// The same with async-signal-safe calls only, for a handler of a fatal
// signal: the held bytes go out with write(2) and the buffer is emptied.
void Process_FlushStandardOutputAfterCrash();

// Standard error's texts: what standard output holds goes out first, then
// `length` bytes at once (one write(2) where they go in one), so where the
// two share a file the engine's lines keep the order they were written in.
// Writes to descriptor 2 that bypass it (a library's) keep no such order
// with gathered standard-output lines.
void Process_WriteStandardError(const char* text, size_t length);
// The same for a printf format; a long text goes out whole.
void Process_PrintStandardError(const char* format, ...) __attribute__((format(printf, 1, 2)));
