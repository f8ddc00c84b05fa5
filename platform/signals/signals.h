// The signal layer: the crash handler for fatal signals and the quit request
// raised by an interrupt or termination signal.
//
// Design principles
// - The engine decides what a crash report says; this layer installs the
//   handler, runs it on a stack of its own (a stack overflow still reports)
//   and gives it only async-signal-safe tools to write and exit with.
// - Errors come back as return values; installing never throws.
// - A back end never calls upward except into the one handler the engine
//   installed for a fatal signal. A quit signal only raises a flag here, which
//   the engine's message pump takes on the main thread.
#pragma once

// Runs on the fatal signal's own stack: only async-signal-safe work, then
// Signals_ExitNow. `signal` is the signal number; `faultAddress` the address
// a processor fault names (null for other signals).
using FatalSignalHandler = void (*)(int signal, void* faultAddress);

// Installs `handler` for segmentation faults, bus errors, arithmetic errors,
// illegal instructions and aborts. False when the system refused any of them.
bool Signals_InstallFatalHandler(FatalSignalHandler handler);
// Writes `text` to standard output with async-signal-safe calls only.
void Signals_WriteStdout(const char* text);
// Ends the process at once with `code`, running no exit handlers.
[[noreturn]] void Signals_ExitNow(int code);

// Raises a segmentation fault in the calling thread at once (the fatal
// handler, when installed, reports it); never returns.
[[noreturn]] void Signals_RaiseAccessFault();

// Writes past the file-size limit (SIGXFSZ) and to a pipe or socket whose
// reader has gone (SIGPIPE) fail with their error code (EFBIG, EPIPE) from now
// on instead of ending the program. False when the system refused either.
bool Signals_IgnoreWriteFailures();

// Interrupt and termination signals raise the quit request from now on.
bool Signals_InstallQuitRequest();
// True once per raised quit request (the request is cleared).
bool Signals_TakeQuitRequest();
