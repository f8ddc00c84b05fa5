// Collections at safe points: what native frames hold on the stack, what
// native code registers (value ranges, root scanners), the credit that makes
// a collection due, and an incremental cycle finished in the middle of an
// event with the write barrier's help.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/timing.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"
#include "platform/time/clock.h"
#include "tests/support/gc_probe.h"
#include "tests/value/gc_fixture.h"

namespace {

class GCSafePointTest : public GCTestBase, public GcProbe {
protected:
    void SetUp() override {
        GCTestBase::SetUp();
        m_global = GC_CreateRoots(0);
    }
    // Makes a collection due and reaches a safe point; true when it ran.
    static bool CollectAtSafePoint() {
        const int64_t before = GC_InFrameCollections();
        GC_MakeInFrameCollectionDue();
        GC_SafePoint();
        GC_WaitForThread();
        EXPECT_EQ(GC_CheckInvariants(), "");
        return GC_InFrameCollections() == before + 1;
    }
    // Objects made in a frame that has returned before the collection; kept
    // in heap memory, which the collector does not read.
    [[gnu::noinline]] static void MakeUnheld(int count, std::vector<ZMObjectBase*>* out) {
        for (int i = 0; i < count; ++i) out->push_back(NewStruct());
    }
    // How many of `objects` a slot still holds.
    static int CountLive(const std::vector<ZMObjectBase*>& objects) {
        int live = 0;
        for (ZMObjectBase* obj : objects) live += Live(obj) ? 1 : 0;
        return live;
    }

    // A live chain of 3,000 objects held by the global object, which a cycle
    // marks over many steps of 100 us, and one cycle over the frames' steps
    // that times the collection of this heap. Returns the chain's last object.
    ZMObjectBase* TimeACycleOverAChain() {
        ZMObjectBase* last = NewStruct();
        m_global->AddObject("head", last, 0);
        for (int i = 0; i < 3000; ++i) {
            ZMObjectBase* next = NewStruct();
            last->AddObject("next", next, 0);
            last = next;
        }
        GC_Update(-1);
        StepToCycleEnd();
        return last;
    }

    ZMObjectBase* m_global = nullptr;
};

RValue HeldObjectValue(ZMObjectBase* obj) {
    RValue v;
    v.obj = obj;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    return v;
}

// The stack is read conservatively: a stale word left in a frame may keep an
// unheld object alive, so of many unheld objects nearly all must go.
constexpr int kUnheld = 200;
constexpr int kUnheldKeptAtMost = 10;

TEST_F(GCSafePointTest, ValuesHeldByNativeFramesSurvive) {
    // An object pointer, an object value and an array value of this frame,
    // and what each of them reaches.
    ZMObjectBase* held = NewStruct();
    ZMObjectBase* child = NewStruct();
    held->AddObject("child", child, 0);
    RValue value = HeldObjectValue(NewStruct());
    RValue array;
    RValue_InitUndefined(&array);
    RValue_SetNewArray(&array, 3);
    ZMObjectBase* element = NewStruct();
    array.arr->m_elements[1] = HeldObjectValue(element);
    GC_WriteBarrier(array.arr->m_wrapper, element);
    std::vector<ZMObjectBase*> unheld;
    MakeUnheld(kUnheld, &unheld);

    ASSERT_TRUE(CollectAtSafePoint());
    EXPECT_TRUE(Live(held));
    EXPECT_TRUE(Live(child));
    EXPECT_TRUE(Live(value.obj));
    EXPECT_TRUE(Live(array.arr->m_wrapper));
    EXPECT_TRUE(Live(element));
    EXPECT_EQ(array.arr->m_length, 3);
    EXPECT_LE(CountLive(unheld), kUnheldKeptAtMost);
    // A collection at a frame's end reads no stack (nothing runs then): what
    // only this frame holds goes too.
    ZMObjectBase* wrapper = array.arr->m_wrapper;
    GcProbe::Collect();
    EXPECT_FALSE(Live(held));
    EXPECT_FALSE(Live(wrapper));
}

// Makes an array of two elements in a frame that returns only its record
// (the array the values point at, not its wrapper) and its wrapper's slot.
[[gnu::noinline]] RefArray* MakeArrayRecord(int32_t* wrapperSlot) {
    RValue array;
    RValue_InitUndefined(&array);
    RValue_SetNewArray(&array, 2);
    *wrapperSlot = array.arr->m_wrapper->m_slot;
    return array.arr;
}

// Overwrites the stack below the caller's frame, where the frames that have
// returned left their words.
[[gnu::noinline]] void ClearStackBelow() {
    volatile uintptr_t words[2048];
    for (volatile uintptr_t& word : words) word = 0;
}

// A frame that holds an array's record but not its wrapper keeps the array:
// the scan of the stack looks for the records of the range's wrappers too.
TEST_F(GCSafePointTest, AnArrayRecordHeldByANativeFrameKeepsItsWrapper) {
    int32_t slot = -1;
    RefArray* volatile record = MakeArrayRecord(&slot);
    ClearStackBelow();
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(CollectAtSafePoint());
    ZMObjectBase* wrapper = GC_SlotObject(slot);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(wrapper->m_kind, OBJECT_KIND_ARRAY);
    EXPECT_EQ(static_cast<GCArrayThing*>(wrapper)->m_array, record);
    EXPECT_EQ(record->m_length, 2);
}

// Values that live only in heap memory while a script runs are roots while
// their range is registered; a scanner's values while it marks them.
RValue g_scannedValue;
void ScanTestRoot() { GC_MarkRootValue(&g_scannedValue); }

TEST_F(GCSafePointTest, RegisteredRangesAndScannersAreRoots) {
    std::vector<ZMObjectBase*> ranged, scanned;
    MakeUnheld(4, &ranged);
    MakeUnheld(1, &scanned);
    std::vector<RValue> heapValues;
    for (ZMObjectBase* obj : ranged) heapValues.push_back(HeldObjectValue(obj));
    g_scannedValue = HeldObjectValue(scanned[0]);
    GC_AddRootScanner(&ScanTestRoot);
    {
        const GCRootRange range(heapValues.data(), heapValues.size());
        ASSERT_TRUE(CollectAtSafePoint());
        EXPECT_EQ(CountLive(ranged), 4);
        EXPECT_EQ(CountLive(scanned), 1);
    }
    // The range's scope has ended and the scanner marks nothing any more.
    RValue_InitUndefined(&g_scannedValue);
    std::vector<ZMObjectBase*> unheld;
    MakeUnheld(kUnheld, &unheld);
    for (ZMObjectBase* obj : ranged) unheld.push_back(obj);
    unheld.push_back(scanned[0]);
    heapValues.clear();
    ASSERT_TRUE(CollectAtSafePoint());
    EXPECT_LE(CountLive(unheld), kUnheldKeptAtMost);
}

// A registered vector is read as it is when the collection looks (it may have
// grown since), and a holder that ends out of order takes out only its own
// registration.
TEST_F(GCSafePointTest, RegisteredVectorsAreReadAsTheyGrow) {
    std::vector<ZMObjectBase*> grown, early;
    MakeUnheld(40, &grown);
    MakeUnheld(1, &early);
    std::vector<RValue> values;
    auto* first = new GCRootRange(values);
    std::vector<RValue> earlyValues{HeldObjectValue(early[0])};
    auto* second = new GCRootRange(earlyValues.data(), earlyValues.size());
    for (ZMObjectBase* obj : grown) values.push_back(HeldObjectValue(obj));  // reallocates
    ASSERT_TRUE(CollectAtSafePoint());
    EXPECT_EQ(CountLive(grown), 40);
    EXPECT_EQ(CountLive(early), 1);
    delete first;  // before the later one
    ASSERT_TRUE(CollectAtSafePoint());
    EXPECT_EQ(CountLive(early), 1) << "the later registration stays";
    delete second;
    values.clear();
    earlyValues.clear();
    ASSERT_TRUE(CollectAtSafePoint());
    EXPECT_LE(CountLive(grown) + CountLive(early), kUnheldKeptAtMost);
}

// The credit: growth past the threshold (objects and array elements count)
// makes a collection due at the next safe point; the collection gives a new
// credit; no threshold or the collector switched off means none.
TEST_F(GCSafePointTest, GrowthPastTheThresholdMakesOneCollectionDue) {
    struct Case {
        const char* name;
        int64_t threshold;
        bool enabled;
        int objects;         // new structs
        int32_t elements;    // of one new array
        int64_t expected;    // collections at the two safe points
    };
    const Case cases[] = {
        {"below", 1 << 20, true, 100, 1000, 0},
        {"objects past it", 1 << 20, true, 20000, 0, 1},
        {"elements past it", 1 << 20, true, 0, 100000, 1},
        {"no threshold", 0, true, 20000, 100000, 0},
        {"collector off", 1 << 20, false, 20000, 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        Variable_InitTables(0, 64, 0);
        GC_SetThreadedRelease(false);
        GC_CreateRoots(0);
        GC_SetInFrameThreshold(c.threshold);
        GC_SetEnabled(c.enabled);
        const int64_t before = GC_InFrameCollections();
        for (int i = 0; i < c.objects; ++i) NewStruct();
        RValue array;
        RValue_InitUndefined(&array);
        if (c.elements > 0) {
            RValue_SetNewArray(&array, 0);
            Array_Resize(array.arr, c.elements);
        }
        GC_SafePoint();
        GC_SafePoint();  // the collection gave a new credit
        EXPECT_EQ(GC_InFrameCollections() - before, c.expected);
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
}

// Frames that each make far more garbage than a step of the target frame
// time collects: the frame's steps take on the share of the last cycle's
// time their allocation is of the credit, so each cycle ends at a frame's
// step before the credit runs out, and once one cycle has been timed no
// collection falls to a safe point inside the frames. A frame that
// allocates little keeps its step within the target frame time.
TEST_F(GCSafePointTest, FrameStepsKeepPaceWithAFrameThatAllocatesMuch) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    GC_SetInFrameThreshold(1 << 20);
    ZMObjectBase* previous = TimeACycleOverAChain();
    constexpr int kFrames = 80;
    constexpr int kGarbagePerFrame = 1000;  // 96 KB of the 1 MB credit
    int64_t atSafePointsLater = 0;
    int cyclesEnded = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const int64_t before = GC_InFrameCollections();
        for (int i = 0; i < kGarbagePerFrame; ++i) {
            NewStruct();
            GC_SafePoint();
        }
        if (frame >= kFrames / 2) atSafePointsLater += GC_InFrameCollections() - before;
        const int64_t ended = GC_GetStats().gcFrame;
        GC_Update(-1);
        cyclesEnded += GC_GetStats().gcFrame != ended ? 1 : 0;
        ASSERT_EQ(GC_CheckInvariants(), "") << "frame " << frame;
    }
    EXPECT_EQ(atSafePointsLater, 0);
    EXPECT_GE(cyclesEnded, 4);
    EXPECT_TRUE(Live(previous));
    // Little allocation: the step keeps to the target frame time (give or
    // take the clock reads after its marking).
    StepToCycleEnd();
    for (int i = 0; i < 10; ++i) NewStruct();
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    EXPECT_LE(GC_State().generations[GC_State().collecting].durationUs, 120);
}

// One frame that makes many objects at once (a room's or a save's), then
// frames that make none: the credit is far from spent, and each step of the
// cycle keeps to the target frame time rather than marking a large share of
// the cycle in the step after the burst. A second frame in a row that makes
// as many is the mutator's pace, and its step keeps up with it.
TEST_F(GCSafePointTest, OneFrameThatAllocatesMuchKeepsTheStepsWithinTheirBudget) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    GC_SetInFrameThreshold(1 << 20);
    ZMObjectBase* previous = TimeACycleOverAChain();
    auto burst = [] {
        for (int i = 0; i < 2000; ++i) NewStruct();  // 192 KB of the 1 MB credit
    };
    // The step's time on the stepping clock, its clock reads included.
    auto stepUs = [] {
        const int64_t start = Timing_GetTimeUs();
        GC_Update(-1);
        return Timing_GetTimeUs() - start;
    };
    burst();
    const int64_t afterBurst = stepUs();
    EXPECT_LE(afterBurst, 200) << "the step after one frame's burst";
    int64_t longest = afterBurst;
    for (int frame = 0; frame < 200 && GC_CycleInProgress(); ++frame) longest = std::max(longest, stepUs());
    EXPECT_LE(longest, 200);
    EXPECT_TRUE(Live(previous));
    // Two frames in a row: the second one's step keeps pace.
    StepToCycleEnd();
    burst();
    stepUs();
    burst();
    EXPECT_GT(stepUs(), 400) << "the second frame's step";
    EXPECT_EQ(GC_CheckInvariants(), "");
}

RValue* MemberOf(ZMObjectBase* obj, const char* name) { return ZMObjectBase_FindVarByName(obj, name); }

// An incremental cycle begun at a frame's end is finished at a safe point
// in the middle of the next event. Meanwhile the event moved an object the
// cycle had not reached into a holder it had already marked (the barrier
// queues it), kept one only in a local of its own frame (read when the cycle
// closes) and made a new one: all of them survive, the cycle is the same
// one, and what the event dropped goes. The objects the barrier must keep
// are made and moved in frames of their own, so no word of this frame holds
// them.
struct EventObjects {
    ZMObjectBase* moved = nullptr;
    ZMObjectBase* dropped = nullptr;
    ZMObjectBase* fresh = nullptr;
};

ZMObjectBase* NewPlainStruct() { return ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false); }

[[gnu::noinline]] void GiveTail(ZMObjectBase* tail, EventObjects* made) {
    made->moved = NewPlainStruct();
    made->dropped = NewPlainStruct();
    tail->AddObject("moved", made->moved, 0);
    tail->AddObject("dropped", made->dropped, 0);
    tail->AddObject("local", NewPlainStruct(), 0);
}

[[gnu::noinline]] void RunEvent(ZMObjectBase* head, ZMObjectBase* tail, EventObjects* made) {
    head->AddObject("moved", MemberOf(tail, "moved")->obj, 0);
    tail->AddReal("moved", 0, 0);
    tail->AddReal("dropped", 0, 0);
    made->fresh = NewPlainStruct();
    head->AddObject("fresh", made->fresh, 0);
}

TEST_F(GCSafePointTest, IncrementalCycleFinishedInAnEventKeepsWhatTheEventMoved) {
    SteppingClock clock(200);  // every clock read passes the budget
    ClockScope scope(clock);
    ZMObjectBase* head = NewStruct();
    m_global->AddObject("head", head, 0);
    ZMObjectBase* tail = head;
    for (int i = 0; i < 3000; ++i) {
        ZMObjectBase* next = NewStruct();
        tail->AddObject("next", next, 0);
        tail = next;
    }
    auto* made = new EventObjects;  // heap: not read by the collector
    GiveTail(tail, made);
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    const uint32_t cycle = GC_GetCycleCounter();
    ASSERT_EQ(head->m_visited, cycle) << "the first step marked the chain's head";
    ASSERT_NE(tail->m_visited, cycle) << "and not its tail";

    // The event: tail's objects leave it before the cycle reaches it.
    RunEvent(head, tail, made);
    ZMObjectBase* local = MemberOf(tail, "local")->obj;
    tail->AddReal("local", 0, 0);

    ASSERT_TRUE(CollectAtSafePoint());
    EXPECT_FALSE(GC_CycleInProgress());
    EXPECT_EQ(GC_GetCycleCounter(), cycle) << "the open cycle was finished, not begun again";
    EXPECT_TRUE(Live(made->moved)) << "queued by the barrier";
    EXPECT_TRUE(Live(local)) << "held by this frame";
    EXPECT_TRUE(Live(made->fresh));
    EXPECT_TRUE(Live(tail));
    EXPECT_EQ(MemberOf(head, "moved")->obj, made->moved);
    // The chain, `moved` and `local` were marked; the new object lies
    // outside the collected range. `dropped` was unheld once the event
    // cleared it (a stale stack word may still hold it).
    const bool droppedKept = Live(made->dropped);
    EXPECT_EQ(GC_GetStats().touched, 3001 + 2 + (droppedKept ? 1 : 0));
    delete made;
}

}  // namespace
