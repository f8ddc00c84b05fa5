// POSIX threads: names through pthread_setname_np, priorities as per-thread
// niceness (Linux schedules each thread by its own nice value).
#include "platform/thread/native_thread.h"

#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

#include "platform/time/clock.h"

namespace {
// Starts and joins named threads, and sets name and niceness on the calling thread. Start records
// the base niceness, then creates a thread that waits for the start lock, names itself, applies
// its priority and runs the body. Priorities are offsets from that base, so a program launched
// with another niceness keeps the same spacing until a limit cuts it.
constexpr size_t kNameBytes = 16;  // including the terminator

// The niceness of the main thread when the program started: "normal".
int BaseNice() {
    static const int base = [] {
        // -1 is a valid niceness as well as the error result, so errno is cleared first and tells
        // the two apart.
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
        return errno == 0 ? nice : 0;
    }();
    return base;
}

void CopyName(char (&out)[kNameBytes], const char* name) {
    out[0] = '\0';
    if (!name) return;
    std::strncpy(out, name, kNameBytes - 1);
    // strncpy adds no terminator when it fills its limit: "worker-thread-0001" leaves
    // "worker-thread-0", and this line closes it.
    out[kNameBytes - 1] = '\0';
}
}  // namespace

CNativeThread::~CNativeThread() {
    if (m_thread.joinable()) {
        // A thread cannot wait for itself, and destroying a joinable std::thread would end the
        // program, so here it is detached.
        if (IsCurrent()) m_thread.detach();
        else m_thread.join();
    }
}

int CNativeThread::Start(Body body, void* arg, const char* name, NativeThreadPriority priority) {
    if (!body) return EINVAL;
    if (m_thread.joinable()) return EBUSY;
    char threadName[kNameBytes];
    CopyName(threadName, name);
    BaseNice();  // fix "normal" before any thread changes its own niceness
    std::lock_guard<std::mutex> started(m_startLock);
    try {
        // The name is captured as an array copy, so the caller's string may go away once Start
        // returns; `arg` is captured as a bare pointer and must stay valid for as long as the body
        // uses it.
        m_thread = std::thread([this, body, arg, priority, threadName]() {
            { std::lock_guard<std::mutex> wait(m_startLock); }
            if (threadName[0]) NativeThread_SetCurrentName(threadName);
            NativeThread_SetCurrentPriority(priority);
            body(arg);
        });
    } catch (const std::system_error& e) {
        // A zero code would read as success, so it is replaced.
        return e.code().value() ? e.code().value() : EAGAIN;
    }
    return 0;
}

int CNativeThread::Join() {
    if (!m_thread.joinable()) return EINVAL;
    if (IsCurrent()) return EDEADLK;
    try {
        m_thread.join();
    } catch (const std::system_error& e) {
        return e.code().value() ? e.code().value() : EINVAL;
    }
    return 0;
}

int NativeThread_SetCurrentName(const char* name) {
    if (!name) return EINVAL;
    char threadName[kNameBytes];
    CopyName(threadName, name);
    return pthread_setname_np(pthread_self(), threadName);
}

int NativeThread_GetCurrentName(char* out, size_t size) {
    if (!out || size < kNameBytes) return ERANGE;
    return pthread_getname_np(pthread_self(), out, size);
}

int NativeThread_SetCurrentPriority(NativeThreadPriority priority) {
    int nice = 0;
    switch (priority) {
        case NativeThreadPriority::Default: return 0;
        case NativeThreadPriority::BelowNormal: nice = BaseNice() + 2; break;
        case NativeThreadPriority::Normal: nice = BaseNice(); break;
        case NativeThreadPriority::TimeCritical: nice = BaseNice() - 10; break;
    }
    // Offsets can leave the legal range: a base of 18 gives 20, cut to 19, and a base of -15 gives
    // -25, raised to -20.
    if (nice > 19) nice = 19;
    if (nice < -20) nice = -20;
    const id_t tid = static_cast<id_t>(syscall(SYS_gettid));
    if (setpriority(PRIO_PROCESS, tid, nice) != 0) return errno;
    return 0;
}

int NativeThread_CurrentNice() {
    const id_t tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, tid);
    return errno == 0 ? nice : 0;
}

int NativeThread_ProcessorCount() {
    // The processors this process may run on (a program pinned to two cores
    // by its affinity mask gets two), else every processor online.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count >= 1) return count;
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (online >= 1) return static_cast<int>(online);
    const unsigned hint = std::thread::hardware_concurrency();
    return hint >= 1 ? static_cast<int>(hint) : 1;
}

void NativeThread_SleepMs(int32_t ms) {
    if (ms <= 0) return;
    // Widened before multiplying: 3000000 ms is 3000000000 us, more than a signed 32-bit value can
    // hold.
    Clock_SleepUs(static_cast<int64_t>(ms) * 1000);
}
