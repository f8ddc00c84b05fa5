// Mutex (recursive, RAII-held) and the engine's thread record.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/memory/mutex.h"
#include "engine/memory/thread.h"
#include "platform/thread/native_thread.h"

namespace {

// The probe needs a thread of its own because the mutex is recursive: a TryLock by the owner would
// succeed and prove nothing. A lock it does get is released on that same thread, and the join
// makes the plain bool readable here.
bool TryLockFromAnotherThread(Mutex& mutex) {
    bool taken = false;
    std::thread other([&] {
        taken = mutex.TryLock();
        if (taken) mutex.Unlock();
    });
    other.join();
    return taken;
}

TEST(MutexTest, OwnerMayReenterAndOthersWaitUntilTheLastUnlock) {
    Mutex mutex("DsMutex");
    ASSERT_TRUE(mutex.Lock());
    ASSERT_TRUE(mutex.Lock());
    EXPECT_FALSE(TryLockFromAnotherThread(mutex));
    mutex.Unlock();
    // Two locks and one unlock leave a depth of one, so the mutex still belongs to this thread.
    EXPECT_FALSE(TryLockFromAnotherThread(mutex));
    mutex.Unlock();
    EXPECT_TRUE(TryLockFromAnotherThread(mutex));
}

TEST(MutexTest, GuardReleasesOnEveryWayOut) {
    Mutex mutex("BucketMutex");
    try {
        MutexLock lock(mutex);
        EXPECT_TRUE(lock.Held());
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    // Unwinding has destroyed the guard by now. Had it kept the lock, this thread could still
    // re-enter, so only the probe from another thread shows the release.
    EXPECT_TRUE(TryLockFromAnotherThread(mutex));
}

TEST(MutexTest, UninitialisedLockIsNeverTakenAndInitCreatesIt) {
    Mutex mutex;
    EXPECT_FALSE(mutex.IsInitialised());
    EXPECT_FALSE(mutex.Lock());
    EXPECT_FALSE(mutex.TryLock());
    mutex.Unlock();  // harmless
    {
        MutexLock lock(mutex);
        EXPECT_FALSE(lock.Held());
    }
    // The cast selects the guard's pointer form; a guard over no mutex holds nothing and has
    // nothing to release.
    MutexLock nullLock(static_cast<Mutex*>(nullptr));
    EXPECT_FALSE(nullLock.Held());

    mutex.Init("TermMutex");
    ASSERT_TRUE(mutex.Lock());
    // If this second Init made a new lock, the one held above would be lost and the probe from the
    // other thread would succeed.
    mutex.Init("TermMutex");  // keeps the section it holds
    EXPECT_FALSE(TryLockFromAnotherThread(mutex));
    mutex.Unlock();
}

TEST(MutexTest, CountsStayExactUnderContention) {
    Mutex mutex("MemoryManagerMutex");
    // Deliberately a plain integer: only the mutex protects it, so a lapse in exclusion can show
    // up as lost increments. Four threads of 20000 rounds must give exactly 80000.
    int64_t counter = 0;
    std::thread threads[4];
    for (auto& t : threads)
        t = std::thread([&] {
            for (int i = 0; i < 20000; ++i) {
                MutexLock outer(mutex);
                // Destroyed before outer, so its unlock only lowers the depth and the mutex stays
                // held until the round ends.
                MutexLock inner(mutex);  // re-entered
                ++counter;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 80000);
}

// What a thread routine saw from inside its thread.
struct RoutineView {
    Thread* record = nullptr;
    void* userData = nullptr;
    char name[32] = {};
    int nice = 0;
    // Starts as a non-null value so that the null the test expects can only come from the
    // routine's own read of the slot.
    void* engineSlot = reinterpret_cast<void*>(1);
    bool runningInside = false;
};

// Runs on the started thread and copies what it sees into the RoutineView passed as user data. The
// test reads the view only after Wait, so the two threads never touch it at once. The 42 comes
// back as the record's exitCode.
int64_t ObserveRoutine(Thread* thread) {
    auto* view = static_cast<RoutineView*>(thread->userData);
    view->record = thread;
    view->userData = thread->userData;
    NativeThread_GetCurrentName(view->name, sizeof view->name);
    view->nice = NativeThread_CurrentNice();
    view->engineSlot = Thread_TlsGet(Thread_EngineSlot());
    view->runningInside = thread->running.load() != 0;
    return 42;
}

TEST(ThreadTest, RoutineRunsWithItsRecordAndNameAndAClearEngineSlot) {
    int marker = 0;
    // Fills the slot on the test's thread first. The new thread must still see null, and this
    // thread must find its marker unchanged afterwards.
    ASSERT_TRUE(Thread_TlsSet(Thread_EngineSlot(), &marker));
    RoutineView view;
    Thread thread;
    ASSERT_TRUE(thread.Start(ObserveRoutine, &view, "GC Thread", 1));
    thread.Wait();
    EXPECT_EQ(view.record, &thread);
    EXPECT_EQ(view.userData, &view);
    EXPECT_STREQ(view.name, "GC Thread");
    EXPECT_EQ(view.engineSlot, nullptr);
    EXPECT_TRUE(view.runningInside);
    EXPECT_EQ(thread.running.load(), 0);
    EXPECT_EQ(thread.exitCode, 42);
    EXPECT_EQ(Thread_TlsGet(Thread_EngineSlot()), &marker);
    // The marker is a local, so the slot is cleared before the pointer in it would dangle for
    // later tests on this thread.
    Thread_TlsSet(Thread_EngineSlot(), nullptr);
}

TEST(ThreadTest, PriorityNumbersMapToSystemPriorities) {
    const struct {
        int32_t priority;
        NativeThreadPriority expected;
    } cases[] = {
        {0, NativeThreadPriority::BelowNormal}, {1, NativeThreadPriority::Normal},
        {2, NativeThreadPriority::TimeCritical}, {3, NativeThreadPriority::Default},
        {-1, NativeThreadPriority::Default},     {INT32_MAX, NativeThreadPriority::Default},
    };
    // Only 0, 1 and 2 have a priority of their own; 3, negative numbers and INT32_MAX all fall to
    // Default.
    for (const auto& c : cases) EXPECT_EQ(Thread_MapPriority(c.priority), c.expected) << c.priority;
}

TEST(ThreadTest, PriorityThreeStartsAtTheDefaultPriority) {
    RoutineView view;
    Thread thread;
    ASSERT_TRUE(thread.Start(ObserveRoutine, &view, "p3", 3));
    thread.Wait();
    // Compared with the test thread's own nice value, not a fixed number, so the check holds
    // whatever nice value the test process runs at.
    EXPECT_EQ(view.nice, NativeThread_CurrentNice());
}

TEST(ThreadTest, FailedStartsLeaveTheRecordNotRunning) {
    Thread thread;
    EXPECT_FALSE(thread.Start(nullptr, nullptr, "none", 1));
    // A null routine is refused before anything runs; the reason is left in lastError, and the
    // Wait below has to return at once.
    EXPECT_EQ(thread.lastError, EINVAL);
    EXPECT_EQ(thread.running.load(), 0);
    thread.Wait();  // nothing to wait for

    RoutineView view;
    ASSERT_TRUE(thread.Start(ObserveRoutine, &view, "first", 1));
    // The first routine may already have returned by now. The record still counts as busy until
    // Wait has collected the thread, so the refusal does not depend on timing.
    EXPECT_FALSE(thread.Start(ObserveRoutine, &view, "second", 1));
    EXPECT_EQ(thread.lastError, EBUSY);
    thread.Wait();
    EXPECT_TRUE(thread.Start(ObserveRoutine, &view, "third", 1));  // after the wait it may start again
    thread.Wait();
}

// Raises the flag given as user data before looping, which lets a test wait until the routine is
// really running. It ends only by polling StopRequested, and returns 7 because rounds never goes
// below zero.
int64_t LoopUntilStopped(Thread* thread) {
    auto* started = static_cast<std::atomic<bool>*>(thread->userData);
    started->store(true);
    int64_t rounds = 0;
    while (!thread->StopRequested()) {
        ++rounds;
        std::this_thread::yield();
    }
    return rounds >= 0 ? 7 : 0;
}

TEST(ThreadTest, StopRequestEndsALoopingRoutine) {
    std::atomic<bool> started{false};
    Thread thread;
    ASSERT_TRUE(thread.Start(LoopUntilStopped, &started, "looper", 1));
    while (!started.load()) std::this_thread::yield();
    // Sent only once the flag is up, so the request meets a routine already running and not one
    // yet to start.
    thread.RequestStop();
    thread.Wait();
    EXPECT_EQ(thread.exitCode, 7);
    EXPECT_EQ(thread.running.load(), 0);
}

TEST(ThreadTest, DestroyingARunningRecordStopsAndWaitsForIt) {
    std::atomic<bool> started{false};
    {
        // Declared in an inner scope, after the flag: the record's destructor must finish the
        // thread while the flag its routine points to still exists.
        Thread thread;
        ASSERT_TRUE(thread.Start(LoopUntilStopped, &started, "looper", 1));
        while (!started.load()) std::this_thread::yield();
    }  // would end the program if the thread were abandoned
    SUCCEED();
}

TEST(ThreadTest, ExceptionLeavingARoutineIsKeptOnTheRecord) {
    Thread thread;
    // The lambda captures nothing, so it can serve as a plain function, and it spells out its
    // return type because a body that only throws would be deduced as void. An exception escaping
    // a bare std::thread would terminate the program; here it becomes exit code -1 with ECANCELED.
    ASSERT_TRUE(thread.Start([](Thread*) -> int64_t { throw std::runtime_error("boom"); }, nullptr, "thrower", 1));
    thread.Wait();
    EXPECT_EQ(thread.exitCode, -1);
    EXPECT_EQ(thread.lastError, ECANCELED);
    EXPECT_EQ(thread.running.load(), 0);
}

TEST(ThreadTest, TlsSlotsRefuseInvalidSlots) {
    const int32_t slot = Thread_TlsAlloc();
    // Slot 0 is a valid slot, so only a negative number means that none was allocated. The same
    // kind of number is refused by set and reads as null below.
    ASSERT_GE(slot, 0);
    int value = 3;
    EXPECT_TRUE(Thread_TlsSet(slot, &value));
    EXPECT_EQ(Thread_TlsGet(slot), &value);
    EXPECT_FALSE(Thread_TlsSet(-1, &value));
    EXPECT_EQ(Thread_TlsGet(-1), nullptr);
}

}  // namespace
