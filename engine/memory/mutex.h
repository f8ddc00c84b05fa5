// Mutex: the engine's named lock, a recursive critical section (a thread may
// take a lock it already holds). The name says what the lock guards
// ("MemoryManagerMutex", "JobManager", ...) and is not stored. Hold a lock
// through MutexLock so every way out of a scope releases it.
#pragma once

#include <mutex>
#include <optional>

class Mutex {
public:
    // A lock with no section yet; Init creates it.
    Mutex() = default;
    explicit Mutex(const char* name) { Init(name); }
    ~Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Creates the critical section in place. A lock that has one keeps it:
    // replacing a section another thread may hold would break that thread.
    void Init(const char* name);
    bool IsInitialised() const { return m_section.has_value(); }

    // Enters the section; true. False (and nothing held) when the lock was
    // never initialised.
    bool Lock();
    // Enters only if no other thread holds the section.
    bool TryLock();
    void Unlock();

private:
    std::optional<std::recursive_mutex> m_section;
};

// Holds a Mutex for its lifetime. A null or uninitialised lock is not taken.
class MutexLock {
public:
    explicit MutexLock(Mutex* mutex) : m_mutex(mutex && mutex->Lock() ? mutex : nullptr) {}
    explicit MutexLock(Mutex& mutex) : MutexLock(&mutex) {}
    ~MutexLock() {
        if (m_mutex) m_mutex->Unlock();
    }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    bool Held() const { return m_mutex != nullptr; }

private:
    Mutex* m_mutex;
};
