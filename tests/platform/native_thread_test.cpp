// The platform thread layer: names, priorities, joins and thread-local slots.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/thread/native_thread.h"
#include "platform/thread/tls_slot.h"

namespace {

// Carries what a new thread sees of itself back to the test that started it. The test sets slot
// before Start, Observe fills in the other fields on the new thread, and the test reads them only
// after Join, so no lock is needed. The object lives on the test's stack and must outlast the
// thread. The remaining tests check error codes and slot handling directly.
struct Observed {
    char name[32] = {};
    int nice = 0;
    // Starts as a non-null marker, so a null found later proves that Observe really read the slot.
    void* slotValue = reinterpret_cast<void*>(1);
    // A negative value tells Observe to leave thread-local storage alone.
    int32_t slot = -1;
};

void Observe(void* arg) {
    auto* o = static_cast<Observed*>(arg);
    NativeThread_GetCurrentName(o->name, sizeof o->name);
    o->nice = NativeThread_CurrentNice();
    if (o->slot >= 0) o->slotValue = NativeTls_Get(o->slot);
}

TEST(NativeThreadTest, ThreadRunsUnderItsNameCutToFifteenBytes) {
    Observed o;
    CNativeThread thread;
    ASSERT_EQ(thread.Start(Observe, &o, "Job Worker Thread", NativeThreadPriority::Default), 0);
    ASSERT_EQ(thread.Join(), 0);
    // The name given has 17 characters; the first 15 are "Job Worker Thre", which fits Linux's
    // 16-byte limit with its terminating zero.
    EXPECT_STREQ(o.name, std::string("Job Worker Thread").substr(0, 15).c_str());
}

TEST(NativeThreadTest, BelowNormalRunsNicerThanItsCreatorAndDefaultKeepsItsCreatorsPriority) {
    // Results are compared with the creator's own nice value rather than 0, since the test run may
    // itself have been started at another priority. A higher nice value means a lower priority.
    const int creatorNice = NativeThread_CurrentNice();
    Observed below, plain;
    CNativeThread a, b;
    ASSERT_EQ(a.Start(Observe, &below, "below", NativeThreadPriority::BelowNormal), 0);
    ASSERT_EQ(b.Start(Observe, &plain, "plain", NativeThreadPriority::Default), 0);
    a.Join();
    b.Join();
    EXPECT_GT(below.nice, creatorNice);
    EXPECT_EQ(plain.nice, creatorNice);
}

TEST(NativeThreadTest, InvalidStartsAndJoinsGiveErrorCodes) {
    CNativeThread thread;
    EXPECT_EQ(thread.Start(nullptr, nullptr, "x", NativeThreadPriority::Default), EINVAL);
    EXPECT_EQ(thread.Join(), EINVAL);  // never started

    struct Self {
        CNativeThread* thread;
        int joinResult = 0;
    } self{&thread};
    // The thread tries to join itself, which would wait for ever if it were not refused with
    // EDEADLK.
    ASSERT_EQ(thread.Start([](void* p) {
                  auto* s = static_cast<Self*>(p);
                  s->joinResult = s->thread->Join();
              },
                           &self, "self", NativeThreadPriority::Default),
              0);
    // An object stays busy until it is joined, even if its function has already returned. The
    // refusal must come before Observe runs, because Observe would write through the null
    // argument.
    EXPECT_EQ(thread.Start(Observe, nullptr, "again", NativeThreadPriority::Default), EBUSY);
    // Succeeds only if the failed self-join left the thread still joinable.
    EXPECT_EQ(thread.Join(), 0);
    EXPECT_EQ(self.joinResult, EDEADLK);
    EXPECT_EQ(thread.Join(), EINVAL);  // already joined
}

TEST(NativeThreadTest, ProcessorCountIsAtLeastOne) { EXPECT_GE(NativeThread_ProcessorCount(), 1); }

TEST(TlsSlotTest, EachThreadStartsWithNullInASlot) {
    const int32_t slot = NativeTls_Alloc();
    ASSERT_GE(slot, 0);
    int mine = 7;
    // Set on this thread before the other one starts, so a slot shared between threads would show
    // up there as &mine instead of null.
    ASSERT_EQ(NativeTls_Set(slot, &mine), 0);
    EXPECT_EQ(NativeTls_Get(slot), &mine);

    Observed o;
    o.slot = slot;
    CNativeThread thread;
    ASSERT_EQ(thread.Start(Observe, &o, "tls", NativeThreadPriority::Default), 0);
    thread.Join();
    EXPECT_EQ(o.slotValue, nullptr);
    // The other thread's run and exit must leave this thread's value in place.
    EXPECT_EQ(NativeTls_Get(slot), &mine);
    EXPECT_EQ(NativeTls_Free(slot), 0);
}

TEST(TlsSlotTest, InvalidSlotsAreRefusedNotFollowed) {
    int value = 1;
    // Covers just below the valid range and both ends of the type, where using the number as an
    // index unchecked would reach far outside any table.
    for (int32_t slot : {-1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(NativeTls_Set(slot, &value), EINVAL) << slot;
        EXPECT_EQ(NativeTls_Get(slot), nullptr) << slot;
        EXPECT_EQ(NativeTls_Free(slot), EINVAL) << slot;
    }
}

}  // namespace
