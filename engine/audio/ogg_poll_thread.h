// A streaming worker: a thread that runs one poll routine every 16 ms until
// it is stopped, can be woken early, and counts its finished polls so a
// caller can wait for a poll that began after a given moment.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/memory/thread.h"

class COggPollThread {
public:
    // One poll; true when the thread is to end.
    using PollRoutine = bool (*)(void* context);

    COggPollThread() = default;
    ~COggPollThread() { Stop(); }
    COggPollThread(const COggPollThread&) = delete;
    COggPollThread& operator=(const COggPollThread&) = delete;

    // Starts the thread; false (with the system error in *error) when it
    // could not be made.
    bool Start(PollRoutine poll, void* context, const char* name, int32_t priority, int32_t* error);
    bool Running() const { return m_started; }
    // Asks the thread to end and waits for it without a time limit.
    void Stop();
    // The routine asks the thread to end at its next poll.
    void RequestStop();
    bool StopRequested() const { return m_stop.load(std::memory_order_acquire); }
    // Wakes the thread and waits (at most `timeoutMs`) until a poll begun
    // after this call has finished; false when it did not come in time or
    // the thread has ended.
    bool PollNow(int32_t timeoutMs = 5000);

private:
    static int64_t Body(Thread* thread);

    Thread m_thread;
    PollRoutine m_poll = nullptr;
    void* m_context = nullptr;
    bool m_started = false;
    std::atomic<bool> m_stop{false};
    std::mutex m_waitLock;
    std::condition_variable m_wake;
    std::condition_variable m_polled;
    bool m_wakeRequested = false;
    bool m_ended = false;
    uint64_t m_polls = 0;
};
