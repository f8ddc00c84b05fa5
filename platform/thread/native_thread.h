// The thread layer: named operating-system threads with a best-effort
// priority, the processor count and thread sleeps.
//
// Design principles
// - Callers validate; a bad argument still gets an error code here, never a
//   crash: a null body or a second start of a running thread is EINVAL/EBUSY.
// - Errors come back as errno codes (0 for success), never as exceptions.
// - A back end never calls upward: the engine's thread record, its locks and
//   its error reporting live in engine/memory and call down into this layer.
// - Priorities are a hint. Raising one needs privileges a game rarely has, so
//   a refused change is not an error; the thread runs at the priority it got.
// - A thread's name is cut to the 15 bytes the system keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

enum class NativeThreadPriority : int8_t { Default, BelowNormal, Normal, TimeCritical };

class CNativeThread {
public:
    using Body = void (*)(void* arg);

    CNativeThread() = default;
    // Joins a thread that is still joinable: a record never abandons a thread.
    ~CNativeThread();
    CNativeThread(const CNativeThread&) = delete;
    CNativeThread& operator=(const CNativeThread&) = delete;

    // Runs body(arg) on a new thread called `name` (null: unnamed). 0 or errno.
    int Start(Body body, void* arg, const char* name, NativeThreadPriority priority);
    // Waits for the thread to end. 0; EINVAL when no thread was started or it
    // was already joined; EDEADLK when called from the thread itself.
    int Join();
    bool Joinable() const { return m_thread.joinable(); }
    bool IsCurrent() const { return m_thread.get_id() == std::this_thread::get_id(); }

private:
    std::thread m_thread;
    // Held by Start while it stores the new thread's handle; the thread takes
    // it before running its body, so the body sees itself as started.
    std::mutex m_startLock;
};

// Names the calling thread. 0 or errno.
int NativeThread_SetCurrentName(const char* name);
// Copies the calling thread's name into `out` (at least 16 bytes). 0 or errno.
int NativeThread_GetCurrentName(char* out, size_t size);
// Applies a priority to the calling thread, best effort. 0 when applied,
// otherwise the errno of the refused change (the thread keeps its priority).
int NativeThread_SetCurrentPriority(NativeThreadPriority priority);
// The calling thread's scheduling niceness (lower runs first).
int NativeThread_CurrentNice();
// Processors available to the program, at least 1.
int NativeThread_ProcessorCount();
// Sleeps the calling thread on the current clock; 0 or less returns at once.
void NativeThread_SleepMs(int32_t ms);
