// The streaming workers' thread loop, early wake-up and poll counting.
#include "engine/audio/ogg_poll_thread.h"

#include <chrono>

namespace {
// Runs a poll routine on a worker thread at a fixed period and lets other threads wake it, wait
// for it or end it. `m_waitLock` guards the wake flag, the end flag and the poll count; `m_wake`
// signals the worker and `m_polled` the waiting callers. The poll itself runs without the lock.
constexpr std::chrono::milliseconds kPollPeriod{16};
}  // namespace

bool COggPollThread::Start(PollRoutine poll, void* context, const char* name, int32_t priority, int32_t* error) {
    // A thread whose poll asked to end still counts as started until Stop has joined it.
    if (m_started) return true;
    m_poll = poll;
    m_context = context;
    // A stop request left from an earlier run would end the new thread before its first poll.
    m_stop.store(false, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        m_ended = false;
        m_wakeRequested = false;
    }
    if (!m_thread.Start(Body, this, name, priority)) {
        if (error != nullptr) *error = m_thread.lastError;
        return false;
    }
    m_started = true;
    return true;
}

int64_t COggPollThread::Body(Thread* thread) {
    auto* self = static_cast<COggPollThread*>(thread->userData);
    for (;;) {
        const auto began = std::chrono::steady_clock::now();
        const bool end = self->StopRequested() || self->m_poll(self->m_context);
        std::unique_lock<std::mutex> lock(self->m_waitLock);
        ++self->m_polls;
        self->m_polled.notify_all();
        if (end || self->StopRequested()) break;
        // The deadline counts from the start of the poll: a 5 ms poll leaves an 11 ms wait, and
        // one longer than 16 ms leaves none.
        self->m_wake.wait_until(lock, began + kPollPeriod,
                                [self] { return self->m_wakeRequested || self->StopRequested(); });
        self->m_wakeRequested = false;
    }
    std::lock_guard<std::mutex> lock(self->m_waitLock);
    self->m_ended = true;
    self->m_polled.notify_all();
    return 0;
}

void COggPollThread::RequestStop() {
    // Storing the flag under the lock keeps it from falling between the worker's check and its
    // sleep, where the wake-up would be lost.
    std::lock_guard<std::mutex> lock(m_waitLock);
    m_stop.store(true, std::memory_order_release);
    m_wake.notify_all();
}

void COggPollThread::Stop() {
    if (!m_started) return;
    RequestStop();
    m_thread.Wait();
    m_started = false;
}

bool COggPollThread::PollNow(int32_t timeoutMs) {
    if (!m_started) return false;
    std::unique_lock<std::mutex> lock(m_waitLock);
    if (m_ended) return false;
    // The poll running now may have begun before this call: wait for the one after it.
    const uint64_t target = m_polls + 2;
    m_wakeRequested = true;
    m_wake.notify_all();
    return m_polled.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        if (m_polls >= target || m_ended) return true;
        // The worker clears the flag after each wait, yet two polls are needed, so it is raised
        // again for the second. With the count at 7 the target is 9.
        if (!m_wakeRequested) {
            m_wakeRequested = true;
            m_wake.notify_all();
        }
        return false;
    }) && m_polls >= target;
}
