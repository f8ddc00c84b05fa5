// Thread: the engine's thread record (start routine, user data, stop request
// and running flags, priority), and the thread-local slot and sleep services.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/memory/mutex.h"
#include "platform/thread/native_thread.h"

struct Thread;
using ThreadRoutine = int64_t (*)(Thread* thread);

// Priorities as callers pass them: 0 below normal, 1 normal, 2 time critical;
// any other value leaves the system default.
NativeThreadPriority Thread_MapPriority(int32_t priority);

struct Thread {
    CNativeThread handle;
    int32_t lastError = 0;          // errno of a failed start
    std::atomic<uint8_t> stopRequest{0};
    std::atomic<uint8_t> running{0};
    void* userData = nullptr;
    ThreadRoutine routine = nullptr;
    Mutex termMutex{"TermMutex"};   // guards the stop request
    int64_t exitCode = 0;           // what the routine returned

    Thread() = default;
    // Asks a thread that is still running to stop and waits for it.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Stores the routine and data, sets running and starts the thread named
    // `name`. On failure stores the error code, clears running and returns
    // false; a record whose thread has not been waited for cannot start again.
    bool Start(ThreadRoutine routine, void* data, const char* name, int32_t priority);
    // Waits without a time limit for the thread to end; returns at once when
    // none was started or when called from the thread itself.
    void Wait();

    // Stop request, set and read under the record's lock.
    void RequestStop();
    bool StopRequested();
};

// The engine's own thread-local slot; every thread the engine starts begins
// with null in it.
int32_t Thread_EngineSlot();

int32_t Thread_TlsAlloc();                      // slot, or -1
bool Thread_TlsSet(int32_t slot, void* value);  // false for an invalid slot
void* Thread_TlsGet(int32_t slot);
void Thread_Sleep(int32_t milliseconds);
