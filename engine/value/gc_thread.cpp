// The collector thread "GC Thread": frees dead objects in batches, and the
// main thread's reclaim of what the batch gives back.
//
// Handover: the main thread fills GCThreadState::dead only when done ==
// posted, then raises posted; the thread frees the batch and raises done.
// The wake-up uses a std::mutex with a condition variable (the engine's
// Mutex is recursive and cannot serve a condition variable); no collector
// state other than the batch is touched by the thread.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/gc_internal.h"
#include "platform/thread/native_thread.h"

void GCFreeBatch::QueueValue(RValue* value, bool isMapSlot) {
    if (valueCount == valueCapacity) {
        valueCapacity = valueCapacity ? valueCapacity * 2 : 1;
        values = static_cast<GCValueEntry*>(
            MemoryManager::Realloc(values, sizeof(GCValueEntry) * static_cast<size_t>(valueCapacity), VANTOR_HERE));
    }
    values[valueCount++] = GCValueEntry{value, static_cast<uint8_t>(isMapSlot ? 1 : 0)};
}

void GCFreeBatch::QueueArray(RefArray* array) {
    if (arrayCount == arrayCapacity) {
        arrayCapacity = arrayCapacity ? arrayCapacity * 2 : 1;
        arrays = static_cast<RefArray**>(
            MemoryManager::Realloc(arrays, sizeof(RefArray*) * static_cast<size_t>(arrayCapacity), VANTOR_HERE));
    }
    arrays[arrayCount++] = array;
}

void GC_FreeArrayRecord(RefArray* array) {
    if (!array) return;
    MemoryManager::Free(array->m_elements);
    MemoryManager::Free(array);
}

namespace {

void FreeQueuedArrays(GCFreeBatch& batch) {
    for (int32_t i = 0; i < batch.arrayCount; ++i) {
        if (!batch.arrays[i]) {
            DebugConsole->Output("NULL array found in free list\n");
            continue;
        }
        GC_FreeArrayRecord(batch.arrays[i]);
    }
    batch.arrayCount = 0;
}

int64_t ThreadMain(GCThreadState* t) {
    int64_t previous = -1;
    int64_t sleepUs = 0;
    bool first = true;
    for (;;) {
        const int64_t now = Timing_GetTimeUs();
        int64_t passUs = 40000;
        if (!first) {
            double fps = TimeSource_GetFPS();
            if (fps < 1.0) fps = 1.0;
            const int64_t period = static_cast<int64_t>(1000000.0 / fps);
            const bool pending = t->done.load(std::memory_order_acquire) < t->posted.load(std::memory_order_acquire);
            const int64_t since = pending && previous >= 0 ? now - previous : period;
            passUs = std::min({since, period, int64_t{40000}});
        }
        previous = now;
        const int64_t deadline = now + passUs;
        if (t->done.load(std::memory_order_acquire) < t->posted.load(std::memory_order_acquire)) {
            GC_ProcessBatch(*t);
        }
        if (!first) {
            const int64_t remaining = deadline - Timing_GetTimeUs();
            if (sleepUs > remaining * 0.7) {
                sleepUs = static_cast<int64_t>(remaining * 0.7);
            } else {
                sleepUs = sleepUs + static_cast<int64_t>((remaining - sleepUs) * 0.02);
            }
            if (sleepUs < 0) sleepUs = 0;
        }
        first = false;
        // The pacing sleep, cut short by a new batch or a stop request.
        std::unique_lock<std::mutex> lock(t->lock);
        if (t->stop.load()) break;
        t->wake.wait_for(lock, std::chrono::microseconds(sleepUs > 0 ? sleepUs : 1000), [t] {
            return t->stop.load() || t->done.load() < t->posted.load();
        });
        if (t->stop.load() && t->done.load() >= t->posted.load()) break;
    }
    return 0;
}

}  // namespace

void GC_ProcessBatch(GCThreadState& t) {
    const int64_t start = Timing_GetTimeUs();
    FreeQueuedArrays(t.batch);
    for (ZMObjectBase* obj : t.dead) ZMObjectBase_FreeOnGCThread(obj, true, &t.batch);
    t.collectionTimeUs.store(Timing_GetTimeUs() - start);
    {
        std::lock_guard<std::mutex> lock(t.lock);
        t.done.fetch_add(1, std::memory_order_acq_rel);
    }
    t.finished.notify_all();
}

void GC_PostBatch() {
    GCThreadState& t = GC_State().thread;
    {
        std::lock_guard<std::mutex> lock(t.lock);
        t.posted.fetch_add(1, std::memory_order_acq_rel);
    }
    t.wake.notify_all();
}

namespace {

// Asks the thread to stop once the batch it has is freed, and waits for it.
void JoinThread(GCThreadState& t) {
    if (!t.running.load()) return;
    {
        std::lock_guard<std::mutex> lock(t.lock);
        t.stop = true;
    }
    t.wake.notify_all();
    if (t.thread.joinable()) t.thread.join();
    t.running = false;
    t.stop = false;
}

// A process that ends through exit() with the thread running destroys the
// collector's state with the other statics, and a thread object destroyed
// while its thread runs aborts the process: the thread is stopped first.
// What is still queued is left to the process's end.
void JoinThreadAtExit() { JoinThread(GC_State().thread); }

}  // namespace

void GC_StartThread() {
    GCThreadState& t = GC_State().thread;
    if (t.running.load()) return;
    // Registered after the state is built, so it runs before the state is destroyed.
    static const bool joinedAtExit = std::atexit(JoinThreadAtExit) == 0;
    static_cast<void>(joinedAtExit);
    t.stop = false;
    t.running = true;
    t.thread = std::thread([&t] {
        NativeThread_SetCurrentName("GC Thread");
        TextOwner_KeepForeignReleases(&t.batch.texts);
        ThreadMain(&t);
        TextOwner_KeepForeignReleases(nullptr);
    });
}

bool GC_ThreadRunning() { return GC_State().thread.running.load(); }

void GC_StopThread() {
    GCThreadState& t = GC_State().thread;
    JoinThread(t);
    GC_WaitForThread();
    // Records queued by the last batch: no later batch will free them.
    FreeQueuedArrays(t.batch);
}

void GC_WaitForThread() {
    GCThreadState& t = GC_State().thread;
    if (t.done.load(std::memory_order_acquire) < t.posted.load(std::memory_order_acquire)) {
        if (t.running.load()) {
            std::unique_lock<std::mutex> lock(t.lock);
            t.finished.wait(lock, [&t] { return t.done.load() >= t.posted.load(); });
        } else {
            GC_ProcessBatch(t);  // no thread: the batch is freed here, in order
        }
    }
    GC_ReclaimFreed();
}

void GC_HandOverSweptFree(GCState& s) {
    if (s.sweptFreeHead == nullptr) return;
    GCThreadState& t = s.thread;
    // The batch before was reclaimed before this sweep began; should its
    // list still be here, the two are joined.
    s.sweptFreeTail->m_pNext = t.sweptFreeHead;
    if (t.sweptFreeHead == nullptr) t.sweptFreeTail = s.sweptFreeTail;
    t.sweptFreeHead = s.sweptFreeHead;
    s.sweptFreeHead = s.sweptFreeTail = nullptr;
}

void GC_ReclaimFreed() {
    GCThreadState& t = GC_State().thread;
    // Only a finished batch can be reclaimed.
    if (t.done.load(std::memory_order_acquire) < t.posted.load(std::memory_order_acquire)) return;
    ZMObjectBase_PoolSplice(OBJECT_KIND_STRUCT, t.sweptFreeHead, t.sweptFreeTail);
    t.sweptFreeHead = t.sweptFreeTail = nullptr;
    GCFreeBatch& batch = t.batch;
    for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
        if (batch.freedHead[kind]) ZMObjectBase_PoolSplice(kind, batch.freedHead[kind], batch.freedTail[kind]);
        batch.freedHead[kind] = batch.freedTail[kind] = nullptr;
    }
    const bool copyOnWrite = Value_State().copyOnWrite;
    for (int32_t i = batch.valueCount - 1; i >= 0; --i) {
        RValue* v = batch.values[i].value;
        switch (v->kind & 31) {
            case VALUE_STRING:
                RValue_Free(v);
                break;
            case VALUE_ARRAY:
                if (copyOnWrite && v->arr) --v->arr->m_refCount;
                break;
            default:
                DebugConsole->Output("Invalid rval found in decref list\n");
                break;
        }
        RValue_InitUnset(v);
        if (batch.values[i].isMapSlot) RValueSlot_Release(v, &batch.slots);
    }
    RValueSlot_ReclaimBatch(&batch.slots);
    TextOwner_ReleaseKept(&batch.texts);
    t.dead.clear();
    batch.valueCount = 0;
}

int64_t GC_BatchesPosted() { return GC_State().thread.posted.load(); }
int64_t GC_BatchesDone() { return GC_State().thread.done.load(); }
