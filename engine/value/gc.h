// The garbage collector: settings, generations, slot table, roots, context
// stack and write barrier, the collection cycle and the
// collector thread.
//
// Files: gc.cpp (state, context stack, roots, generations, GC_FreeAll),
// gc_barrier.cpp (write barrier, grey list, marking of one object),
// gc_slots.cpp (slot table), gc_cycle.cpp (GC_Update, the step, sweep,
// promotion, scheduling), gc_thread.cpp (the "GC Thread" and the batch).
// The gc_* builtins are in engine/code/gc_builtins.h.
//
// Threads: everything here runs on the main thread except GC_ThreadMain and
// what it calls (ZMObjectBase_FreeOnGCThread). The batch handover uses the
// posted/done counters; GC_WaitForThread spins/blocks until done = posted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/memory/value_slot_pool.h"
#include "engine/value/text_owner.h"

class ZMObjectBase;
class GCObjectContainer;
struct RValue;
struct RefArray;

// --- Context stack ------------------------------------------------------

void GC_PushContext(ZMObjectBase* holder);
// Removes n entries (never going below depth 0); returns the new depth.
int GC_PopContext(int n = 1);
ZMObjectBase* GC_GetContext();
int GC_ContextDepth();

// The context stack itself (the one the calls above use; it lives as long
// as the process), for the hottest pushes and pops to reach without a call.
std::vector<ZMObjectBase*>& GC_ContextStack();

// Pushes a collector context for the lifetime of the object.
class GCContextScope {
public:
    explicit GCContextScope(ZMObjectBase* holder) { GC_PushContext(holder); }
    ~GCContextScope() { GC_PopContext(1); }
    GCContextScope(const GCContextScope&) = delete;
    GCContextScope& operator=(const GCContextScope&) = delete;
};

// The same on the stack GC_ContextStack gave, inline.
class GCContextStackScope {
public:
    GCContextStackScope(std::vector<ZMObjectBase*>& contexts, ZMObjectBase* holder) : m_contexts(contexts) {
        contexts.push_back(holder);
    }
    ~GCContextStackScope() {
        if (!m_contexts.empty()) m_contexts.pop_back();
    }
    GCContextStackScope(const GCContextStackScope&) = delete;
    GCContextStackScope& operator=(const GCContextStackScope&) = delete;

private:
    std::vector<ZMObjectBase*>& m_contexts;
};

// --- Write barrier, marking ---------------------------------------------

void GC_WriteBarrier(ZMObjectBase* holder, ZMObjectBase* target);
void GC_PushGrey(ZMObjectBase* obj, bool force, ZMObjectBase* holder);
void GC_MarkValue(const RValue* value, ZMObjectBase* holder);

// Arrays are scanned in slices of this many elements, one grey entry each, so
// that a large array never takes a whole step. Elements stored into an array
// go through the write barrier, which covers the part already scanned.
constexpr int32_t GC_ARRAY_SLICE = 256;
// Code that moves elements inside an array without storing them through the
// barrier (bulk shifts for insert and delete, sorting) calls this afterwards:
// an element moved from the part not yet scanned into the part already
// scanned would otherwise be missed by an open cycle. Rescans the array
// when its scan has begun in the open cycle; nothing otherwise.
void GC_ArrayElementsMoved(RefArray* array);

// --- Roots ----------------------------------------------------------------

// The global object (holder of global variables); null until created. Read
// inline: compiled code reads global variables in every step.
namespace gc_detail {
inline ZMObjectBase* g_globalObject = nullptr;
}  // namespace gc_detail
inline ZMObjectBase* GC_GetGlobalObject() { return gc_detail::g_globalObject; }
GCObjectContainer* GC_GetRootContainer();
// Start-up: makes the global object with `slotCount` slots and
// the root container (member "ObjectContainer"), remembers the global object
// in generation 4. Returns the global object.
ZMObjectBase* GC_CreateRoots(uint32_t slotCount);
void GC_AddRoot(ZMObjectBase* obj);
void GC_RemoveRoot(ZMObjectBase* obj);
// Changes whenever the collector lets go of every root (GC_ClearRoots,
// GC_FreeAll). An object added as a root and never removed is alive while
// this stays the value read when it was added; its slot may move meanwhile.
uint32_t GC_RootEpoch();

// --- Collection inside a frame ------------------------------------------------
// When the heap grows past its threshold while code runs (a long loading
// frame), the collector finishes or runs a whole cycle at the next safe
// point instead of waiting for the frame's end. A safe point is a place
// where no structure the collector reads is half-changed: an instruction
// boundary of the interpreter, a statement of compiled code. Its roots, on
// top of the usual ones:
//  - every object and array whose address a word of the main thread's stack
//    holds (the values native frames hold: locals of compiled code, builtin
//    temporaries, argument blocks), read conservatively;
//  - what the registered root scanners mark (the interpreter's value stack,
//    locals, arguments and call records);
//  - the value ranges native code registers with GCRootRange (values that
//    live only in heap memory while a script runs, e.g. a builtin's copy of
//    an array's elements handed to a callback).
// The write barrier keeps an open incremental cycle sound while the event
// runs; the stacks need no barrier as they are read when the cycle closes.

// Bytes the mutator may still allocate before a collection is due at the
// next safe point. Below zero: due.
inline int64_t g_GCInFrameCredit = INT64_C(1) << 62;
void GC_SafePointCollect();
// A safe point: collects when due (one load and a compare otherwise).
inline void GC_SafePoint() {
    if (g_GCInFrameCredit < 0) [[unlikely]]
        GC_SafePointCollect();
}
// True when the next safe point collects.
inline bool GC_SafePointDue() { return g_GCInFrameCredit < 0; }
// Counts `bytes` of new collector memory (objects, array elements) against
// the credit.
inline void GC_NoteAllocation(int64_t bytes) { g_GCInFrameCredit -= bytes; }
// Makes a collection due at the next safe point, whatever the growth (a
// loading step that knows it left much garbage; tests).
void GC_MakeInFrameCollectionDue();
// Collections run at safe points so far (tests, benchmarks).
int64_t GC_InFrameCollections();
// The heap growth, in bytes, that makes a collection due (at least this much;
// more once the live heap is larger). 0 turns collections at safe points off.
void GC_SetInFrameThreshold(int64_t bytes);
int64_t GC_GetInFrameThreshold();

// A root scanner marks values and objects through GC_MarkRoot* during a
// collection at a safe point. Added once; kept across GC_FreeAll.
using GCRootScanner = void (*)();
void GC_AddRootScanner(GCRootScanner scanner);
void GC_MarkRootValue(const RValue* value);
void GC_MarkRootObject(ZMObjectBase* obj);

// Registers `count` values at `first` as roots for the scope's lifetime
// (nested scopes end in reverse order).
class GCRootRange {
public:
    GCRootRange(const RValue* first, size_t count);
    // The values `values` holds whenever a collection looks, as it grows.
    explicit GCRootRange(const std::vector<RValue>& values);
    // The `*count` values at `*first`, read through both when a collection looks.
    GCRootRange(RValue* const* first, const size_t* count);
    ~GCRootRange();
    GCRootRange(const GCRootRange&) = delete;
    GCRootRange& operator=(const GCRootRange&) = delete;
};

// --- Slot table -------------------------------------------------------------

int32_t GC_AllocSlot(ZMObjectBase* obj);
// Gives the object's slot back (slot -1); nothing when it has none.
void GC_FreeSlot(ZMObjectBase* obj);
int32_t GC_SlotCapacity();
int32_t GC_LiveCount();
ZMObjectBase* GC_SlotObject(int32_t index);
// Takes a new object under the collector: a slot, the allocation generation
// and age stamp, and its generation's range widened (ZMObjectBase_Alloc and
// subclass constructors do this).
void GC_Track(ZMObjectBase* obj);
// The same for an object that, once dead, may be freed in a later step of
// the sweep (a plain struct no weak reference points at): as GC_Track, then
// GC_SetFreeableLater(obj, true), in one step.
void GC_Track(ZMObjectBase* obj, bool freeableLater);
long GC_TrackedCount();  // = live count

// --- Generations ------------------------------------------------------------

constexpr int GC_NUM_GENERATIONS = 5;

struct GCGeneration;
// Allocation generation: 4 while the game data file loads, 0 afterwards.
int GC_GetCurrentGeneration();
void GC_SetCurrentGeneration(int generation);
uint32_t GC_GetCycleCounter();
void GC_Remember(int generation, ZMObjectBase* obj);   // GCGeneration_Remember
void GC_Forget(int generation, ZMObjectBase* obj);     // GCGeneration_Forget
bool GC_IsRemembered(int generation, const ZMObjectBase* obj);
int32_t GC_RememberedCount(int generation);
void GC_RemoveFromGenerations(ZMObjectBase* obj);
void GC_UpdateSlotRange(int generation, int32_t index);
void GC_GetSlotRange(int generation, int32_t* lowest, int32_t* highest);

// --- Settings ---------------------------------------------------------------

void GC_SetEnabled(bool on);  // automatic collection (gc_enable)
bool GC_IsEnabled();
// Running headless (-headless, set by start-up): GC_CollectAll does nothing.
void GC_SetHeadless(bool on);
bool GC_IsHeadless();
void GC_SetThreadedRelease(bool on);  // MultithreadGCOn/Off; sampled at sweep start
bool GC_GetThreadedRelease();
void GC_SetTargetFrameTime(int64_t us);  // a step's least budget (gc_cycle.cpp StepBudget); below 0 is 0
int64_t GC_GetTargetFrameTime();
// gc_collect: request + schedule generation 3.
void GC_RequestCollection();

// --- Cycle ------------------------------------------------------------------

void GC_Update(int generation);  // -1: the per-frame step
void GC_CollectAll();
// Gives the lists a cycle fills (the grey list, its remembered members and
// those moving up, the sweep's dead objects and freed slots, the collector
// thread's batch) room for the whole
// slot table and `extraObjects` more, so the cycles after a burst of new
// objects (a room's start keeps records for one) do not grow them while the
// table keeps its size. The new room of every list but the grey one is
// written once here, so that no step is the first to touch its pages.
void GC_ReserveCycleLists(size_t extraObjects);
bool GC_CycleInProgress();
int GC_GetScheduledGeneration();
void GC_SetScheduledGeneration(int generation);

struct GCStats {
    bool valid;              // the last step completed a cycle
    int generationCollected;  // of the last completed cycle
    int64_t gcFrame;          // completed cycles
    int32_t touched;          // of that generation's last collection
    int32_t freed;
    int64_t durationUs;
    int64_t threadCollectionUs;  // collector thread's last batch
};
GCStats GC_GetStats();
// Counts live objects per generation over the slot table (5 entries).
void GC_CountGenerations(int32_t counts[GC_NUM_GENERATIONS]);
// Generation record fields for tests and the debugger.
struct GCGenerationInfo {
    int32_t touched, freed;
    int32_t refTouched, refFreed;
    float refRatio;
    int64_t lastFrame;
    int64_t durationUs;
};
GCGenerationInfo GC_GetGenerationInfo(int generation);

// --- Threaded release ---------------------------------------------------------

// What the collector thread frees and gives back.
struct GCValueEntry {
    RValue* value;
    uint8_t isMapSlot;
};
struct GCFreeBatch {
    GCValueEntry* values = nullptr;
    int32_t valueCount = 0, valueCapacity = 0;
    RefArray** arrays = nullptr;
    int32_t arrayCount = 0, arrayCapacity = 0;
    RValueSlotBatch slots;
    // Texts of the main thread the batch's frees released on the collector
    // thread: the main thread counts them down when it reclaims the batch.
    ForeignTextReleases texts;
    ZMObjectBase* freedHead[30] = {};
    ZMObjectBase* freedTail[30] = {};

    void QueueValue(RValue* value, bool isMapSlot);
    void QueueArray(RefArray* array);
};

void GC_StartThread();
// Stops and joins the collector thread (after finishing a pending batch).
void GC_StopThread();
bool GC_ThreadRunning();
// Waits until the thread has finished the posted batch and reclaims it. With
// no thread running, the pending batch is freed on the calling thread first
// (deterministic tests).
void GC_WaitForThread();
// Main thread, after the thread finished a batch.
void GC_ReclaimFreed();
int64_t GC_BatchesPosted();
int64_t GC_BatchesDone();
void GC_ClearRoots();
void GC_ClearGenerations();

// Frees every collector-owned object, unreachable or not (shut-down, tests):
// waits for the thread, deletes every slot-table object and the pools, resets
// roots, generations, cycle state and the context stack.
void GC_FreeAll();

// Checks the heap's invariants (slot fields match the table, generations
// and ranges, live count, remembered flags): "" when they hold, else what
// is wrong. Tests call it after every step.
std::string GC_CheckInvariants();

// --- the layers above the collector --------------------------------------------
// The engine-held instances a cycle starts from come from
// CurrentRoom_Provider() (engine/value/current_room_provider.h). Dispose methods are called through
// Runner_Provider() (engine/value/runner_provider.h) and an instance's physics
// object ends through Physics_Provider() before GC_RemoveRoot.

