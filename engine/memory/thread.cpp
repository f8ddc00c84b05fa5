// Thread records on the platform thread layer.
#include "engine/memory/thread.h"

#include <cerrno>

#include "platform/thread/tls_slot.h"

namespace {
void ThreadBody(void* arg) {
    Thread* thread = static_cast<Thread*>(arg);
    Thread_TlsSet(Thread_EngineSlot(), nullptr);
    try {
        thread->exitCode = thread->routine(thread);
    } catch (...) {
        // Nothing above a thread's routine can take an exception; an escape
        // would end the whole program. The record keeps the failure instead.
        thread->exitCode = -1;
        thread->lastError = ECANCELED;
    }
    thread->running.store(0, std::memory_order_release);
}
}  // namespace

NativeThreadPriority Thread_MapPriority(int32_t priority) {
    switch (priority) {
        case 0: return NativeThreadPriority::BelowNormal;
        case 1: return NativeThreadPriority::Normal;
        case 2: return NativeThreadPriority::TimeCritical;
        default: return NativeThreadPriority::Default;
    }
}

Thread::~Thread() {
    if (handle.Joinable()) {
        RequestStop();
        Wait();
    }
}

bool Thread::Start(ThreadRoutine startRoutine, void* data, const char* name, int32_t priority) {
    if (!startRoutine) {
        lastError = EINVAL;
        return false;
    }
    if (handle.Joinable()) {
        lastError = EBUSY;
        return false;
    }
    userData = data;
    routine = startRoutine;
    lastError = 0;
    exitCode = 0;
    running.store(1, std::memory_order_release);
    const int rc = handle.Start(ThreadBody, this, name, Thread_MapPriority(priority));
    if (rc != 0) {
        lastError = rc;
        running.store(0, std::memory_order_release);
        return false;
    }
    return true;
}

void Thread::Wait() { handle.Join(); }

void Thread::RequestStop() {
    MutexLock lock(termMutex);
    stopRequest.store(1, std::memory_order_release);
}

bool Thread::StopRequested() {
    MutexLock lock(termMutex);
    return stopRequest.load(std::memory_order_acquire) != 0;
}

int32_t Thread_EngineSlot() {
    static const int32_t slot = NativeTls_Alloc();
    return slot;
}

int32_t Thread_TlsAlloc() { return NativeTls_Alloc(); }
bool Thread_TlsSet(int32_t slot, void* value) { return NativeTls_Set(slot, value) == 0; }
void* Thread_TlsGet(int32_t slot) { return NativeTls_Get(slot); }
void Thread_Sleep(int32_t milliseconds) { NativeThread_SleepMs(milliseconds); }
