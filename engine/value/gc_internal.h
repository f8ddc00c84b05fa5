// The collector's one state record, shared by gc*.cpp and the object files.
// Not for use outside engine/value.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/memory/hash_map.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

// Sparse cycle starts of a younger generation's set that make its first
// shrink, and the most it waits for after shrinks that were undone
// (gc_cycle.cpp ShrinkYoungerSets).
constexpr int32_t GC_SET_SHRINK_AFTER_FIRST = 4;
constexpr int32_t GC_SET_SHRINK_AFTER_MOST = 256;

struct GCGeneration {
    CObjectSet objects;  // remembered set: roots when this generation is collected
    std::vector<ZMObjectBase*> roots;  // refilled at every collection
    int32_t number = 0;
    int32_t slotLow = INT32_MAX;
    int32_t slotHigh = -1;
    int64_t lastFrame = -1;
    int32_t refTouched = 0;
    int32_t refFreed = 0;
    int32_t touched = 0;
    int32_t freed = 0;
    float refRatio = 4096.0f;
    int32_t prevMaxAge = 0;
    int32_t maxAge = 0;
    int32_t refGeneration = 0;
    int64_t durationUs = 0;
    // Shrinking the set when sparse (gc_cycle.cpp ShrinkYoungerSets): the
    // cycle starts it was sparse at since it was last shrunk, how many make
    // the next shrink, and the capacity it was last shrunk to (0: not shrunk
    // since it last grew back).
    int32_t sparseStarts = 0;
    int32_t shrinkAfter = 0;
    int32_t shrunkTo = 0;
};
void GCGeneration_Init(GCGeneration* g);
void GCGeneration_Destroy(GCGeneration* g);

// A remembered set's table grows and shrinks within the block it holds: a set
// that outgrows its block takes one of twice the new capacity, so that its
// next doubling needs no other, and a shrink keeps the block for the set to
// grow back into, unless `keepBlock` is false (the set stayed small: the
// block is given back). Entries are placed as the table's own rebuild places
// them. GC_SetShrink returns whether the table changed.
void GC_SetInsert(CObjectSet& set, ZMObjectBase* obj);
bool GC_SetShrink(CObjectSet& set, int32_t minCapacity, bool keepBlock);

// One entry of the grey list. A slice entry continues the marking of a large
// array: its wrapper is already marked, and the elements from `next` on are
// still to be scanned (GC_ARRAY_SLICE of them per entry).
struct GCGreyEntry {
    void* ptr;     // object, or value address when isValue
    int32_t next;  // slice entries: first element still to scan
    uint8_t isValue;
    uint8_t force;
    uint8_t isSlice;
};
static_assert(sizeof(GCGreyEntry) == 16);

// The grey list: entries in fixed-size segments that never move, so growing
// it takes one segment and copies nothing. Segments are kept for the next
// cycles; the entries before the marking's position are dropped a whole
// segment at a time (DropFront), which makes those segments spare.
class GCGreyList {
public:
    static constexpr size_t kShift = 10;
    static constexpr size_t kSegment = size_t{1} << kShift;

    size_t size() const { return tailBase_ - static_cast<size_t>(tailEnd_ - tail_); }
    void push_back(const GCGreyEntry& entry) {
        if (tail_ == tailEnd_) NextSegment();
        *tail_++ = entry;
    }
    GCGreyEntry& operator[](size_t i) { return segments_[i >> kShift][i & (kSegment - 1)]; }
    // Empties the list, keeping its segments.
    void clear() {
        used_ = 0;
        tail_ = tailEnd_ = nullptr;
        tailBase_ = 0;
        dropped_ = 0;
    }
    // Entries dropped from the front since the list was last emptied: entry
    // i was pushed as the (Dropped() + i)-th since then.
    size_t Dropped() const { return dropped_; }
    // Drops the first `segments` whole segments (at most those the list
    // holds entries in): entry i becomes entry i - segments * kSegment.
    void DropFront(size_t segments);
    // Segments allocated, in use or spare.
    size_t SegmentCount() const { return segments_.size(); }
    // Makes spare segments until the list holds `entries` without allocating.
    void Reserve(size_t entries);
    // Calls f on every entry from index `from` on, in order.
    template <class F>
    void ForEach(size_t from, F&& f) {
        const size_t count = size();
        for (size_t i = from; i < count;) {
            GCGreyEntry* segment = segments_[i >> kShift].get();
            const size_t segmentEnd = (i | (kSegment - 1)) + 1;
            const size_t end = segmentEnd < count ? segmentEnd : count;
            for (; i < end; ++i) f(segment[i & (kSegment - 1)]);
        }
    }

private:
    void NextSegment();

    std::vector<std::unique_ptr<GCGreyEntry[]>> segments_;
    size_t used_ = 0;                 // segments holding entries, the tail's included
    GCGreyEntry* tail_ = nullptr;     // where the next entry goes
    GCGreyEntry* tailEnd_ = nullptr;  // end of the tail's segment
    size_t tailBase_ = 0;             // index of the entry at tailEnd_
    size_t dropped_ = 0;              // Dropped()
};

struct GCThreadState {
    std::thread thread;
    std::mutex lock;  // guards the wake-up condition only
    std::condition_variable wake;
    std::condition_variable finished;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    std::atomic<int64_t> posted{0};
    std::atomic<int64_t> done{0};
    std::atomic<int64_t> collectionTimeUs{0};
    // Dead objects handed over, and the batch the thread fills.
    std::vector<ZMObjectBase*> dead;
    GCFreeBatch batch;
    // Array records queued by the previous batch (freed at the next one).
    std::vector<RefArray*> arraysToFree;
    // Plain structs of the posted batch's sweep that the sweep freed itself
    // (GCState::sweptFreeHead): the main thread's own list, never the
    // thread's, put into the struct pool with the batch's when it is
    // reclaimed.
    ZMObjectBase* sweptFreeHead = nullptr;
    ZMObjectBase* sweptFreeTail = nullptr;
};

// A variable map or a container's member set of more than GC_TABLE_SLICE
// table entries is marked in slices of that many entries, across steps,
// rather than in one piece. Its scan keeps a cursor: the entries from `next`
// on are still to be marked. The tables move entries as they change (Robin
// Hood displacement on insertion, backward shift on removal, a rebuild on
// growth), so every change of a table under scan is reported
// (GC_TableChanged), and the cursor is put right. Values stored into a slot
// already passed go through the write barrier like any store into a marked
// holder: the holder counts as marked from its first slice on.
constexpr int32_t GC_TABLE_SLICE = 512;
enum class GCTable : uint8_t { Variables, Members };
struct GCTableScan {
    ZMObjectBase* holder = nullptr;
    int32_t next = 0;      // first table entry still to mark
    int32_t capacity = 0;  // the table's capacity `next` counts in
    GCTable table = GCTable::Variables;
};
enum class GCTableChange : uint8_t {
    Inserted,  // a key added (the table may have grown)
    Removed,   // a key taken out
    Rebuilt,   // the entries placed anew (a shrink)
    Dropped,   // the table emptied or deleted
};
// m_flags bit of an object one of whose tables is being marked in slices.
constexpr uint32_t OBJECT_FLAG_TABLE_SCAN = 1u << 9;

// The slot compaction after a collection of generation 2 or older, spread
// over the steps that follow the one closing the cycle (gc_slots.cpp). While
// it is open, [placement + 1, last] is the window still to be compacted: no
// new object takes a slot there; `next` is the next index to visit; low and
// high gather the new slot ranges of generations 0..collected from the
// objects placed (at or below `placement`). Objects made meanwhile take slots
// above the window; their highest slot (madeHigh) is where the window grows
// to when the visits reach its end, so they move down too; only the objects
// of the collected range, up to `promoteLast`, get older.
struct GCCompaction {
    bool open = false;
    int collected = 0;
    int32_t next = 0;
    int32_t last = -1;
    int32_t promoteLast = -1;
    int32_t placement = -1;
    int32_t low[GC_NUM_GENERATIONS] = {};
    int32_t high[GC_NUM_GENERATIONS] = {};
    int32_t madeHigh[GC_NUM_GENERATIONS] = {};
};

// m_flags bit of an object the write barrier promoted ahead of the
// compaction's visit (the visit then leaves its generation as it is).
constexpr uint32_t OBJECT_FLAG_PROMOTED_EARLY = 1u << 6;
// m_flags bit of a dead object the sweep has already taken out of the tables
// that find it without a strong reference (PreFree), to be freed later.
constexpr uint32_t OBJECT_FLAG_TORN_DOWN = 1u << 7;

// The smallest heap growth that makes a collection at a safe point due, and
// the bytes an object counts for in the growth and in the live heap.
constexpr int64_t GC_IN_FRAME_THRESHOLD_DEFAULT = int64_t{8} << 20;
constexpr int64_t GC_OBJECT_BYTES = 96;

struct GCState {
    // Settings.
    bool automatic = true;
    bool threadedReleaseSetting = true;
    int64_t targetFrameTimeUs = 100;

    // Slot table.
    std::vector<ZMObjectBase*> table;
    std::vector<int32_t> freeStack;
    int32_t live = 0;
    int32_t hint = 0;
    std::vector<uint32_t> bitmap;
    // One bit per slot, set while the object there has to be torn down in the
    // step that ends the marking rather than in a later step of the sweep
    // (gc_cycle.cpp, BeginSweep): every object when it takes its slot, until
    // it is known to be a plain struct or array wrapper that no weak
    // reference points at (GC_SetFreeableLater). The sweep reads it instead
    // of the dead objects themselves.
    std::vector<uint32_t> freedAtOnce;
    // One bit per slot, set while the object there is an array wrapper
    // (GC_NoteArraySlot): the safe point's scan of the native stack asks it
    // whether to look for the wrapper's array too, without reading every
    // object of the collected range.
    std::vector<uint32_t> arraySlots;
    // Per slot: where the grey entry of the object there was pushed, counted
    // from the list's last emptying (GCGreyList::Dropped() + index), so that
    // GC_ForgetGrey finds it at once; kNoGreyEntry when not known. Read only
    // for an object whose grey flag is set, and checked against the entry.
    static constexpr uint32_t kNoGreyEntry = UINT32_MAX;
    std::vector<uint32_t> greyEntry;

    GCGeneration generations[GC_NUM_GENERATIONS];
    std::vector<CObjectSet::Element> setScratch;  // a set's entries while its table is rebuilt
    GCGreyList grey;
    // The collected generation's remembered set as the cycle began. Its
    // members are pushed as grey from `rememberedNext` on, within the steps'
    // budget, whenever the grey list runs dry (gc_cycle.cpp,
    // MarkWithinBudget): the marking is not done while any wait.
    std::vector<ZMObjectBase*> remembered;
    size_t rememberedNext = 0;
    std::vector<ZMObjectBase*> contexts;

    // Cycle state.
    bool cycleOpen = false;
    int collecting = 0;
    uint32_t cycle = 1;
    size_t resume = 0;
    int32_t rangeStart = 0;
    int32_t rangeEnd = 0;
    int32_t touched = 0;
    int generationLimit = 5;
    bool currentForce = false;
    int allocationGeneration = 0;
    int scheduled = 0;
    int64_t gcFrame = 0;
    int generationCollected = 0;
    bool statsValid = false;
    bool requested = false;
    float quota = 0.0f;
    int32_t previousLive = -1;
    int32_t cycleMaxAge = 0;
    bool threadedRelease = true;  // sampled at sweep start
    GCCompaction compaction;
    // The remembered set moving into set `movingInto` after a collection of
    // generation 2 or older, while the compaction is open (gc_set_moves.cpp):
    // its members count as that set's for every question asked of the sets,
    // and are inserted into its table from movingList[movingNext] on, within
    // the steps' budget, before the compaction visits its slots. -1: none.
    CObjectSet moving;
    std::vector<ZMObjectBase*> movingList;
    size_t movingNext = 0;
    int movingInto = -1;
    bool sweepDeferred = false;  // this cycle's sweep waited for a step of its own
    // What the last timed cycle of each generation took from the end of its
    // marking to the tear-downs of its sweep (the bitmap count, the dispose
    // pass), 0 before the first, and the time of one tear-down in the last
    // sweep that timed enough of them, 0 before: a step whose marking ends
    // with less than the start of its sweep would take left of its budget
    // leaves the sweep to the next step. Reset with the slot table
    // (GC_SlotsReset).
    int64_t sweepStartUs[GC_NUM_GENERATIONS] = {};
    int64_t tearDownNs = 0;
    // The sweep spread over steps (gc_cycle.cpp): while `sweeping`, the dead
    // objects left for later are freed from slot `sweepNext` on;
    // `sweepDead` gathers what goes to the collector thread in one batch when
    // the sweep ends.
    bool sweeping = false;
    int32_t sweepNext = 0;
    std::vector<ZMObjectBase*> sweepDead;
    // While no collector thread runs, the batch is freed on the main thread
    // anyway: a dead plain struct with nothing to release is freed by the
    // sweep as it comes to it (ZMObjectBase_FreeWithNothingToRelease), while
    // its fields are in the cache, instead of in a second pass over the
    // batch. These link them; they go with the batch the sweep posts and
    // reach the struct pool when it is reclaimed, as the batch's do.
    ZMObjectBase* sweptFreeHead = nullptr;
    ZMObjectBase* sweptFreeTail = nullptr;
    // The dispose pass spread over steps (gc_cycle.cpp, DisposePass): while
    // `disposing` it goes on from slot `disposeNext`, `disposeCalled` once it
    // called a method, and `disposeDone` once it has looked at the whole
    // range in this cycle.
    bool disposing = false;
    bool disposeCalled = false;
    bool disposeDone = false;
    int32_t disposeNext = 0;

    // Roots (the global object is gc_detail::g_globalObject, gc.h).
    GCObjectContainer* rootContainer = nullptr;
    uint32_t rootEpoch = 0;  // GC_RootEpoch

    // Array records whose wrappers a main-thread sweep freed: released after
    // every dead object of the sweep has released its values.
    std::vector<RefArray*> deferredArrays;
    bool deferArrayFrees = false;

    GCThreadState thread;
    bool headless = false;  // GC_SetHeadless

    // Collections at safe points (gc_roots.cpp).
    int64_t inFrameThreshold = GC_IN_FRAME_THRESHOLD_DEFAULT;
    bool inFrameCollecting = false;  // also while any step runs (no nesting)
    int64_t inFrameCollections = 0;
    // Bytes of array elements the cycle marked (for the next credit).
    int64_t markedArrayBytes = 0;
    // The pacing of the frame's steps (gc_cycle.cpp, StepBudget): the credit
    // as it was last reset and as the last frame's step found it, what that
    // step found allocated since the step before, and the time the last
    // cycles took over all their steps per slot of their collected range (0
    // before the first).
    int64_t creditReset = 0;
    int64_t creditAtStep = 0;
    int64_t allocatedBeforeStep = 0;
    double cycleUsPerSlot = 0.0;
    int32_t lastSliceWork = 0;  // GC_MarkArraySlice
    int32_t lastTableWork = 0;  // GC_MarkTable, since MarkWithinBudget cleared it
    // The tables being marked in slices (gc_table_scan.cpp); the last one
    // goes on first.
    std::vector<GCTableScan> tableScans;
    std::thread::id mainThread;
    std::vector<GCRootScanner> rootScanners;
    struct ValueRange {
        const RValue* first;
        size_t count;
        const std::vector<RValue>* values;  // read as it is then, when set
        RValue* const* firstAt;             // or read through these, when set
        const size_t* countAt;
        const void* owner;                  // the GCRootRange that registered it
    };
    std::vector<ValueRange> rootRanges;
    std::vector<uintptr_t> stackWords;  // scratch of the stack scan

    GCState();
};
namespace gc_detail {
// The state once built, null before: every collector call reads it through
// GC_State, most of them once or more for each object made or freed.
inline GCState* g_state = nullptr;
// Builds the state on first use (other static constructors may make
// objects before this file's statics exist) and sets g_state.
GCState& BuildState();
}  // namespace gc_detail
inline GCState& GC_State() {
    if (GCState* s = gc_detail::g_state) [[likely]]
        return *s;
    return gc_detail::BuildState();
}

// gc_slots.cpp
// GC_AllocSlot on the state given, the slot's freedAtOnce bit set as
// GC_SetFreeableLater(obj, freeableLater) would set it.
int32_t GC_TakeSlot(GCState& s, ZMObjectBase* obj, bool freeableLater);

// Sets or clears the slot's bit of a per-slot bitmap (nothing past its end).
inline void GC_SetSlotBit(std::vector<uint32_t>& bits, int32_t index, bool on) {
    const size_t word = static_cast<size_t>(index) >> 5;
    if (word >= bits.size()) return;
    const uint32_t mask = 1u << (index & 31);
    bits[word] = on ? bits[word] | mask : bits[word] & ~mask;
}

// GC_TakeSlot where the pool and the sweep make and free objects one after
// another: while no cycle and no compaction is open and the table has room,
// the last slot given back is taken at once when it is empty; otherwise the
// whole way.
inline int32_t GC_TakeSlotInline(GCState& s, ZMObjectBase* obj, bool freeableLater) {
    if (!s.cycleOpen && !s.compaction.open && !s.freeStack.empty() &&
        s.live < static_cast<int32_t>(s.table.size())) {
        const int32_t index = s.freeStack.back();
        if (s.table[static_cast<size_t>(index)] == nullptr) {
            s.freeStack.pop_back();
            s.table[static_cast<size_t>(index)] = obj;
            GC_SetSlotBit(s.freedAtOnce, index, !freeableLater);
            GC_SetSlotBit(s.arraySlots, index, false);
            ++s.live;
            s.hint = index;
            obj->m_slot = index;
            return index;
        }
    }
    return GC_TakeSlot(s, obj, freeableLater);
}

// GC_Track of an object with no slot yet, inline for the object pool: the
// slot taken as GC_TakeSlotInline takes it, the generation, the age stamp,
// the generation's slot range (the whole way while a compaction is open)
// and the growth noted.
inline void GC_TrackInline(GCState& s, ZMObjectBase* obj, bool freeableLater) {
    const int32_t index = GC_TakeSlotInline(s, obj, freeableLater);
    const int32_t generation = s.allocationGeneration;
    obj->m_GCgen = generation;
    obj->m_GCcreationframe = s.cycle;
    if (s.compaction.open || index < 0 || generation < 0 || generation >= GC_NUM_GENERATIONS) {
        GC_UpdateSlotRange(generation, obj->m_slot);
    } else {
        GCGeneration& g = s.generations[generation];
        if (index < g.slotLow) g.slotLow = index;
        if (index > g.slotHigh) g.slotHigh = index;
    }
    GC_NoteAllocation(GC_OBJECT_BYTES);
}

// GC_FreeSlot of an object the table holds at `index` (the sweep's dead).
inline void GC_FreeSlotAt(GCState& s, ZMObjectBase* obj, int32_t index) {
    obj->m_slot = -1;
    s.table[static_cast<size_t>(index)] = nullptr;
    GC_SetSlotBit(s.freedAtOnce, index, false);
    GC_SetSlotBit(s.arraySlots, index, false);
    s.freeStack.push_back(index);
    if (index < s.hint) s.hint = index;
    --s.live;
}
// Whether the object, once dead, may be freed in a later step of the sweep
// (true: only strong references from other dead objects lead to it) or must
// be freed in the step that ends the marking (false, the default).
void GC_SetFreeableLater(const ZMObjectBase* obj, bool later);
bool GC_IsFreeableLater(int32_t slot);
// Notes that the object in the slot is an array wrapper (its constructor,
// once the slot is taken); the note leaves with the slot.
void GC_NoteArraySlot(const ZMObjectBase* obj);
bool GC_IsArraySlot(int32_t slot);
void GC_SlotsReset();
void GC_SlotsReset(GCState& s);
// Promotion and compaction whole (forced collections).
void GC_CompactSlots(int collected);
// Opens the compaction of generations 0..collected; GC_ContinueCompaction
// visits slots until done (true) or until the clock passes `deadline`
// (false; INT64_MAX: no limit).
void GC_BeginCompaction(int collected);
bool GC_ContinueCompaction(int64_t deadline);
// The barrier's part: a holder the open compaction will promote is promoted
// now, so an older holder never points at a younger object unremembered.
void GC_PromoteBeforeCompaction(ZMObjectBase* obj);
// gc_set_moves.cpp
// Promotion's move of the remembered sets after a collection of generation
// `collected`: each set below `collected` - 1 moves up one generation, and
// set `collected` - 2 joins set `collected` - 1. The larger of those two
// keeps its table; the smaller's members are inserted into it at once, or,
// when `spread` (the compaction was opened and goes on in the next steps),
// by GC_ContinueSetMoves, until done (true) or until the clock passes
// `deadline` (false; INT64_MAX: no limit). No cycle starts before they are
// all in. GC_DropSetMoves forgets a move (the heap freed whole).
void GC_BeginSetMoves(int collected, bool spread);
bool GC_ContinueSetMoves(int64_t deadline);
void GC_DropSetMoves(GCState& s);
// Whether the object is a member of set `generation` still moving into it,
// and how many such members its table does not hold yet.
bool GC_InMovingSet(int generation, const ZMObjectBase* obj);
int32_t GC_MovingOnlyCount();
// gc_thread.cpp
void GC_PostBatch();
// Moves the sweep's own list of freed structs to the batch it posts next.
void GC_HandOverSweptFree(GCState& s);
void GC_FreeArrayRecord(RefArray* array);
void GC_ProcessBatch(GCThreadState& t);
// gc_cycle.cpp
void GC_CollectionStep(int c, bool forced);
// A live object about to leave a remembered set is pushed now if the open
// cycle still has it waiting; GC_PushWaiting pushes every member waiting.
void GC_PushIfWaiting(ZMObjectBase* obj);
void GC_PushWaiting();
// Finishes the open cycle, or runs one of the scheduled generation, whole,
// with the safe point's roots (GC_PushSafePointRoots).
void GC_CollectInFrame();
// gc_roots.cpp
// Pushes the roots of a collection at a safe point into the open cycle: the
// scanners' roots, the registered ranges, and the objects the main thread's
// stack holds in the collected range.
void GC_PushSafePointRoots();
// Sets the credit after a completed cycle: the threshold, or the live heap's
// estimate when that is larger.
void GC_ResetInFrameCredit(GCState& s);
// gc_barrier.cpp
void GC_ForgetGrey(ZMObjectBase* obj);
// Scans the array from `from` on, up to GC_ARRAY_SLICE elements or until
// GC_ARRAY_SLICE_REFERENCES of them held an object or an array, and queues a
// slice entry for the rest. Each such element is a likely cache miss on its
// target (as a variable of an object is); a plain one is a fraction of one.
// Returns the slice's work in MarkWork's units (also left in
// GCState::lastSliceWork).
constexpr int32_t GC_ARRAY_SLICE_REFERENCES = 32;
int32_t GC_MarkArraySlice(GCArrayThing* wrapper, int32_t from);
// GC_MarkValue for a value that holds an object or an array; nothing for the
// rest, which are most values, without the call.
inline void GC_MarkIfReference(const RValue* v, ZMObjectBase* holder) {
    if (!v) return;
    const uint32_t kind = v->kind & KIND_MASK;
    if (kind == VALUE_ARRAY || kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) GC_MarkValue(v, holder);
}
// gc_table_scan.cpp
// Marks the holder's variable map or (a container's) member set: a table of
// at most GC_TABLE_SLICE entries at once, a larger one by a scan left for
// GC_ContinueTableScan. Adds the entries marked to GCState::lastTableWork.
void GC_MarkTable(GCState& s, ZMObjectBase* holder, GCTable table);
// Marks the next slice of the last scan begun, ending the scan after its last
// slice; returns the slice's work in MarkWork's units.
int32_t GC_ContinueTableScan();
// Ends every scan (a cycle's start and close).
void GC_ResetTableScans(GCState& s);
// Ends the scans of the holder's tables (its destruction, its recycling).
void GC_EndTableScans(ZMObjectBase* holder);
// Every writer that adds, removes or moves an entry of a variable map or
// member set reports it here, after the change: a table under scan gets its
// cursor put right (one load and a test otherwise).
void GC_TableChangedUnderScan(ZMObjectBase* holder, GCTable table, GCTableChange change);
inline void GC_TableChanged(ZMObjectBase* holder, GCTable table, GCTableChange change) {
    if (holder->m_flags & OBJECT_FLAG_TABLE_SCAN) [[unlikely]]
        GC_TableChangedUnderScan(holder, table, change);
}
