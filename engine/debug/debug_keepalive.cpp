// The keep-alive thread that serves the debugger link around modal dialogs.
#include "engine/debug/debug_keepalive.h"

#include <memory>

#include "engine/core/console.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/debug/profiler.h"
#include "engine/memory/thread.h"

namespace {
constexpr int32_t kPollMs = 16;
constexpr int32_t kNormalPriority = 1;

std::unique_ptr<Thread>& KeepAlive() { return Debug_State().keepAlive; }

int64_t KeepAliveRoutine(Thread* thread) {
    for (;;) {
        Debug_Poll();
        if (thread->StopRequested()) return 0;
        Thread_Sleep(kPollMs);
    }
}
}  // namespace

void Debug_StartThread() {
    Profiler_SetPaused(true);
    std::unique_ptr<Thread>& thread = KeepAlive();
    if (thread) return;
    thread = std::make_unique<Thread>();
    if (!thread->Start(KeepAliveRoutine, nullptr, "Debugger Thread", kNormalPriority)) {
        ReleaseConsole->Output("Debugger: the keep-alive thread did not start (error %d)\n", thread->lastError);
        thread.reset();
    }
}

void Debug_StopThread() {
    Profiler_SetPaused(false);
    std::unique_ptr<Thread>& thread = KeepAlive();
    if (!thread) return;
    thread->RequestStop();
    thread->Wait();
    thread.reset();
}

bool Debug_ThreadRunning() { return KeepAlive() != nullptr; }

CDebugDialogGuard::CDebugDialogGuard(bool announce) {
    if (!Debug_IsConnected()) return;
    if (announce) Debug_QueueMessage(1, "Show modal dialog");
    Debug_StartThread();
    m_started = true;
}

CDebugDialogGuard::~CDebugDialogGuard() {
    if (m_started) Debug_StopThread();
}
