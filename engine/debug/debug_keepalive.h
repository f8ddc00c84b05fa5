// The debugger's keep-alive thread: while a modal dialog blocks the main
// thread, "Debugger Thread" serves the link every 16 ms, so the IDE keeps
// its answers (the main thread does not poll meanwhile).
#pragma once

// Starts the thread (nothing when one runs already); the profiler counts
// the game as paused meanwhile.
void Debug_StartThread();
// Asks the thread to stop under its "TermMutex" and waits for it.
void Debug_StopThread();
bool Debug_ThreadRunning();

// Brackets one modal dialog: while a debugger is connected the keep-alive
// thread runs for the guard's lifetime, and `announce` queues
// "Show modal dialog" (script output) first.
class CDebugDialogGuard {
public:
    explicit CDebugDialogGuard(bool announce);
    ~CDebugDialogGuard();
    CDebugDialogGuard(const CDebugDialogGuard&) = delete;
    CDebugDialogGuard& operator=(const CDebugDialogGuard&) = delete;

private:
    bool m_started = false;
};
