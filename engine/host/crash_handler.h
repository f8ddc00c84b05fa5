// Fatal-signal handler of headless and minidump runs. There are no minidumps
// on Linux: the handler writes a short report to standard output and ends
// the process with exit code 1.
#pragma once

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (on an
// alternate signal stack, so a stack overflow is reported as well).
void Runner_InstallCrashHandler();

// Stand-in for the crash dump writer: Linux has no minidump format, so it
// writes nothing. Kept so callers need no platform test.
void CreateMiniDump(void* exceptionPointers);
