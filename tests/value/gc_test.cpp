// The collector: slot table, context stack, write barrier and remembered
// sets, collection, promotion, weak references, the dispose pass, the
// incremental budget and the collector thread.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/value/gc.h"
#include "engine/value/instance_record_provider.h"
#include "engine/value/object_base.h"
#include "engine/value/var_removal.h"
#include "engine/core/provider.h"
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"
#include "engine/value/method_provider.h"
#include "engine/value/runner_provider.h"
#include "platform/memory/page_map.h"
#include "platform/time/clock.h"
#include "tests/value/gc_fixture.h"

namespace {

// The names of the process's threads, as the system keeps them.
std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name)) names.push_back(name);
    }
    return names;
}

class GCTest : public GCTestBase {
protected:
    // Four structs under the roots sharing `count` child structs between them,
    // child i under parent i % 4 as "c<i>".
    struct WideHeap {
        explicit WideHeap(int count) {
            ZMObjectBase* global = GC_CreateRoots(0);
            for (int p = 0; p < 4; ++p) {
                parents.push_back(GCTestBase::NewStruct());
                global->AddObject(("p" + std::to_string(p)).c_str(), parents.back(), 0);
            }
            for (int i = 0; i < count; ++i) {
                children.push_back(GCTestBase::NewStruct());
                parents[static_cast<size_t>(i % 4)]->AddObject(("c" + std::to_string(i)).c_str(), children.back(), 0);
            }
        }
        // Child i's parent lets it go; the caller frees it.
        void LetGo(int i) {
            RValue_InitUndefined(
                ZMObjectBase_GetVarByName(parents[static_cast<size_t>(i % 4)], ("c" + std::to_string(i)).c_str()));
        }
        std::vector<ZMObjectBase*> parents, children;
    };

    // An old struct under the roots (generation 4) that takes and lets go of
    // young structs ("young<i>"), so generation 0's remembered set holds them
    // while it does.
    struct YoungRounds {
        YoungRounds() {
            GC_SetCurrentGeneration(4);
            ZMObjectBase* global = GC_CreateRoots(0);
            holder = GCTestBase::NewStruct();
            global->AddObject("holder", holder, 0);
            GC_SetCurrentGeneration(0);
        }
        void Take(int count) {
            for (int i = 0; i < count; ++i)
                holder->AddObject(("young" + std::to_string(i)).c_str(), GCTestBase::NewStruct(), 0);
        }
        void LetGo(int count) {
            for (int i = 0; i < count; ++i) holder->AddReal(("young" + std::to_string(i)).c_str(), 0, 0);
        }
        ZMObjectBase* holder = nullptr;
    };
};

bool Alive(ZMObjectBase* obj, int32_t slot) { return GC_SlotObject(slot) == obj; }

// Stores `target` in the holder's variable `id`, the holder the collector's
// context around the store.
void StoreObject(ZMObjectBase* holder, int32_t id, ZMObjectBase* target) {
    RValue v;
    v.obj = target;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    GCContextScope scope(holder);
    RValue_Assign(holder->GetOrCreateVar(id), &v);
}

TEST_F(GCTest, AllocSlotSequenceAndGrowth) {
    EXPECT_EQ(GC_SlotCapacity(), 128);
    std::vector<ZMObjectBase*> objects;
    for (int i = 0; i < 128; ++i) {
        ZMObjectBase* obj = NewStruct();
        EXPECT_EQ(obj->m_slot, i);
        objects.push_back(obj);
    }
    EXPECT_EQ(GC_SlotCapacity(), 128);
    ZMObjectBase* next = NewStruct();
    EXPECT_EQ(GC_SlotCapacity(), 192);
    EXPECT_EQ(next->m_slot, 128);
    EXPECT_EQ(GC_LiveCount(), 129);
    // A released index is reused first.
    ZMObjectBase::Recycle(objects[5], true);
    EXPECT_EQ(NewStruct()->m_slot, 5);
    EXPECT_EQ(GC_CheckInvariants(), "");
}

TEST_F(GCTest, PopContextNeverGoesBelowZero) {
    ZMObjectBase* a = NewStruct();
    GC_PushContext(a);
    GC_PushContext(a);
    EXPECT_EQ(GC_PopContext(5), 0);
    EXPECT_EQ(GC_GetContext(), nullptr);
    EXPECT_EQ(GC_PopContext(), 0);
    {
        GCContextScope scope(a);
        EXPECT_EQ(GC_GetContext(), a);
    }
    EXPECT_EQ(GC_ContextDepth(), 0);
}

TEST_F(GCTest, BarrierRemembersYoungTargetAndIntermediateHolders) {
    GC_SetCurrentGeneration(4);
    ZMObjectBase* holder = NewStruct();
    GC_SetCurrentGeneration(0);
    ZMObjectBase* target = NewStruct();
    holder->AddObject("young", target, 0);
    EXPECT_TRUE(GC_IsRemembered(0, target));
    EXPECT_FALSE(GC_IsRemembered(0, holder));
    for (int g = 1; g <= 3; ++g) {
        EXPECT_TRUE(GC_IsRemembered(g, holder)) << g;
        EXPECT_FALSE(GC_IsRemembered(g, target)) << g;
    }
    EXPECT_FALSE(GC_IsRemembered(4, holder));
    EXPECT_TRUE(target->m_flags & OBJECT_FLAG_REMEMBERED);
    EXPECT_TRUE(holder->m_flags & OBJECT_FLAG_REMEMBERED);
    // Young to old needs nothing.
    ZMObjectBase* young = NewStruct();
    young->AddObject("old", holder, 0);
    EXPECT_FALSE(young->m_flags & OBJECT_FLAG_REMEMBERED);
}

TEST_F(GCTest, UnreachableObjectsAreReclaimed) {
    GC_CreateRoots(0);
    ZMObjectBase* s = NewStruct();
    s->AddString("text", "dead text", 0);
    RefArray* array = Array_Create();
    CScriptRef* method = CScriptRef_Create();
    GCArrayThing* wrapper = array->m_wrapper;
    const int32_t sSlot = s->m_slot, aSlot = wrapper->m_slot, mSlot = method->m_slot;
    const long before = GC_TrackedCount();
    Collect(0);
    EXPECT_FALSE(Alive(s, sSlot));
    EXPECT_FALSE(Alive(wrapper, aSlot));
    EXPECT_FALSE(Alive(method, mSlot));
    EXPECT_EQ(GC_TrackedCount(), before - 3);
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), s);  // structs are pooled
    GCStats stats = GC_GetStats();
    EXPECT_TRUE(stats.valid);
    EXPECT_EQ(stats.freed, 3);
    EXPECT_EQ(stats.gcFrame, 1);
}

// Objects of kinds that have no pool (a native prototype, say: every
// exception makes one) are deleted when they die, whichever thread releases
// them; the sanitizer build's leak check reports any left undeleted.
TEST_F(GCTest, DeadObjectsOfKindsWithoutAPoolAreDeleted) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "released on the collector thread" : "released on the main thread");
        GC_SetThreadedRelease(threaded);
        GC_CreateRoots(0);
        const long before = GC_TrackedCount();
        for (int i = 0; i < 100; ++i) ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_NATIVE_PROTOTYPE, false);
        Collect(0);
        EXPECT_EQ(GC_TrackedCount(), before);
        EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_NATIVE_PROTOTYPE), nullptr);
    }
}

// The lists a cycle fills get room ahead for a burst of new objects (a
// room's start gives it): the cycle that finds the burst dead lists and
// frees it all in the storage it had, whichever thread releases the dead.
// (A sweep asks for room for every unmarked slot of its range, so without
// the room ahead the first such cycle grows them.)
TEST_F(GCTest, CycleListsReservedAheadHoldABurstsDeadWithoutGrowing) {
    constexpr int kBurst = 300;
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "released on the collector thread" : "released on the main thread");
        GC_SetThreadedRelease(threaded);
        GC_CreateRoots(0);
        // A slot table the size a running game's has reached.
        for (int i = 0; i < kBurst; ++i) NewStruct();
        Collect(0);
        GC_ReserveCycleLists(kBurst);
        const GCState& s = GC_State();
        const void* remembered = s.remembered.data();
        const void* freeStack = s.freeStack.data();
        const void* deferred = s.deferredArrays.data();
        const std::set<const void*> dead = {s.sweepDead.data(), s.thread.dead.data()};
        ASSERT_GE(s.freeStack.capacity(), s.freeStack.size() + kBurst);
        ASSERT_GE(s.sweepDead.capacity(), size_t(kBurst));
        ASSERT_GE(s.thread.dead.capacity(), size_t(kBurst));
        const size_t greySegments = GC_State().grey.SegmentCount();
        ASSERT_GE(greySegments * GCGreyList::kSegment, size_t(kBurst));
        const long before = GC_TrackedCount();
        for (int i = 0; i < kBurst; ++i) NewStruct()->AddReal("n", i, 0);
        Collect(0);
        EXPECT_EQ(GC_TrackedCount(), before);
        EXPECT_EQ(s.remembered.data(), remembered);
        EXPECT_EQ(s.freeStack.data(), freeStack);
        EXPECT_EQ(s.deferredArrays.data(), deferred);
        EXPECT_EQ((std::set<const void*>{s.sweepDead.data(), s.thread.dead.data()}), dead);
        EXPECT_EQ(GC_State().grey.SegmentCount(), greySegments);
    }
}

// The room the lists get ahead is written there and then: a cycle's first
// pushes into it, inside its steps, find the pages in memory (a step that is
// the first to touch a page waits on the system for it).
TEST_F(GCTest, CycleListsReservedAheadHaveTheirPagesInMemory) {
    constexpr size_t kExtra = size_t{1} << 18;
    GC_CreateRoots(0);
    GC_ReserveCycleLists(kExtra);
    GCState& s = GC_State();
    struct List {
        const char* name;
        const void* data;
        size_t bytes;
    };
    const List lists[] = {
        {"remembered members", s.remembered.data(), s.remembered.capacity() * sizeof(ZMObjectBase*)},
        {"moving members", s.movingList.data(), s.movingList.capacity() * sizeof(ZMObjectBase*)},
        {"the sweep's dead", s.sweepDead.data(), s.sweepDead.capacity() * sizeof(ZMObjectBase*)},
        {"the thread's batch", s.thread.dead.data(), s.thread.dead.capacity() * sizeof(ZMObjectBase*)},
        {"free slots", s.freeStack.data(), s.freeStack.capacity() * sizeof(int32_t)},
        {"array records", s.deferredArrays.data(), s.deferredArrays.capacity() * sizeof(RefArray*)},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_GE(list.bytes, kExtra * sizeof(int32_t));
        EXPECT_TRUE(PageMap_AllResident(list.data, list.bytes));
    }
    // The tests after this one start from lists of their usual size.
    for (std::vector<ZMObjectBase*>* list : {&s.remembered, &s.movingList, &s.sweepDead, &s.thread.dead})
        list->shrink_to_fit();
    s.freeStack.shrink_to_fit();
    s.deferredArrays.shrink_to_fit();
    s.grey = GCGreyList();
}

TEST_F(GCTest, ReachableObjectsSurviveAndArePromoted) {
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* kept = NewStruct();
    RValue arrayValue;
    arrayValue.arr = Array_Create();
    arrayValue.flags = 0;
    arrayValue.kind = VALUE_ARRAY;
    kept->AddRValue("list", &arrayValue, 0);
    RValue_Free(&arrayValue);
    ZMObjectBase* element = NewStruct();
    {
        RValue e;
        e.obj = element;
        e.flags = 0;
        e.kind = VALUE_OBJECT;
        GCContextScope scope(kept);
        Array_Resize(ZMObjectBase_FindVarByName(kept, "list")->arr, 1);
        RValue* slot = &ZMObjectBase_FindVarByName(kept, "list")->arr->m_elements[0];
        RValue_Assign(slot, &e);
    }
    global->AddObject("kept", kept, 0);
    for (int i = 0; i < 3; ++i) NewStruct();  // garbage
    GCArrayThing* wrapper = ZMObjectBase_FindVarByName(kept, "list")->arr->m_wrapper;
    Collect(0);
    Collect(1);
    EXPECT_EQ(kept->m_GCgen, 0);
    Collect(2);
    // Generation-0 survivors are in generation 1 after a collection of 2, in
    // the lowest slots of the range.
    EXPECT_EQ(kept->m_GCgen, 1);
    EXPECT_EQ(wrapper->m_GCgen, 1);
    EXPECT_EQ(element->m_GCgen, 1);
    EXPECT_EQ(GC_SlotObject(kept->m_slot), kept);
    EXPECT_EQ(GC_SlotObject(element->m_slot), element);
    EXPECT_LT(kept->m_slot, 8);
    Collect(3);
    EXPECT_EQ(kept->m_GCgen, 2);
    Collect(4);
    EXPECT_EQ(kept->m_GCgen, 3);
    EXPECT_EQ(ZMObjectBase_FindVarByName(kept, "list")->arr->m_elements[0].obj, element);
    EXPECT_EQ(GC_TrackedCount(), 5);  // global, container, kept, wrapper, element
}

TEST_F(GCTest, RememberedSetKeepsOldToYoungReferenceAlive) {
    GC_SetCurrentGeneration(4);
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* old = NewStruct();
    global->AddObject("old", old, 0);
    GC_SetCurrentGeneration(0);
    ZMObjectBase* young = NewStruct();
    old->AddObject("young", young, 0);  // barrier: young in set 0, old in sets 1-3
    const int32_t slot = young->m_slot;
    Collect(0);
    EXPECT_TRUE(Alive(young, slot));
    Collect(1);
    EXPECT_TRUE(Alive(young, young->m_slot));
    Collect(2);
    EXPECT_TRUE(Alive(young, young->m_slot));
    EXPECT_EQ(young->m_GCgen, 1);
    // Control: the same store without the barrier leaves a young object that
    // a collection of generation 0 does not see.
    ZMObjectBase* hidden = NewStruct();
    RValue* raw = ZMObjectBase_GetVarByName(old, "hidden");
    raw->obj = hidden;
    raw->flags = 0;
    raw->kind = VALUE_OBJECT;
    const int32_t hiddenSlot = hidden->m_slot;
    Collect(0);
    EXPECT_FALSE(Alive(hidden, hiddenSlot));
    RValue_InitUndefined(raw);
}

// A collection of generation 2 moves the remembered set of generation 0
// into that of generation 1: afterwards set 1 holds every member either set
// had (the smaller set's entries go into the larger one's table), set 0
// none, and each still has the remembered flag (the invariants). A
// collection of generation 3 moves set 1 into set 2 and set 0 into the
// emptied set 1.
// Generation 0's set fills with young objects an old one holds between
// collections and is emptied by each sweep, so it is sparse at the start of
// the next: shrinking it there every time only grows it back in the next
// round. Shrunk sets that grow back wait longer before the next shrink, so
// the rounds shrink it a handful of times; a set that stays small is still
// shrunk within a bounded number of cycles.
TEST_F(GCTest, ASparseYoungSetThatRefillsIsNotShrunkEveryCycleButOneThatStaysSmallIs) {
    YoungRounds young;
    const CObjectSet& set = GC_State().generations[0].objects;
    int shrinks = 0;
    constexpr int kRounds = 64;
    for (int round = 0; round < kRounds; ++round) {
        young.Take(300);
        ASSERT_GE(set.Capacity(), 512);
        young.LetGo(300);
        Collect(1);  // frees them: the set is left empty
        const int32_t before = set.Capacity();
        Collect(1);  // starts at an empty set
        if (set.Capacity() < before) ++shrinks;
    }
    EXPECT_GE(shrinks, 1);
    EXPECT_LE(shrinks, 5) << "of " << kRounds << " rounds";
    int cycles = 0;
    while (set.Capacity() > 16 && cycles <= GC_SET_SHRINK_AFTER_MOST) {
        Collect(1);
        ++cycles;
    }
    EXPECT_EQ(set.Capacity(), 16) << "after " << cycles << " cycles";
}

// The same rounds from the side of the set's memory: the set grows back into
// the block its shrinks kept, so after the first round its table never takes
// another block; once the rounds stop, the set stays small and a later
// shrink gives the block back.
TEST_F(GCTest, AYoungSetGrowsBackIntoTheBlockItsShrinkKeptAndGivesItBackWhenItStaysSmall) {
    YoungRounds young;
    const CObjectSet& set = GC_State().generations[0].objects;
    const CObjectSet::Element* block = nullptr;
    int shrinks = 0;
    for (int round = 0; round < 32; ++round) {
        SCOPED_TRACE(round);
        young.Take(300);
        ASSERT_GE(set.Capacity(), 512);
        // A set that outgrew its block took one of twice its capacity.
        EXPECT_GE(set.StorageCapacity(), 2 * set.Capacity());
        if (round == 0) block = set.Entries();
        EXPECT_EQ(set.Entries(), block);
        young.LetGo(300);
        Collect(1);
        const int32_t before = set.Capacity();
        Collect(1);
        if (set.Capacity() < before) {
            ++shrinks;
            EXPECT_EQ(set.Entries(), block) << "shrunk within its block";
        }
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
    EXPECT_GE(shrinks, 1);
    int cycles = 0;
    while (set.StorageCapacity() > 16 && cycles <= 3 * GC_SET_SHRINK_AFTER_MOST) {
        Collect(1);
        ++cycles;
    }
    EXPECT_EQ(set.Capacity(), 16) << "after " << cycles << " cycles";
    EXPECT_EQ(set.StorageCapacity(), 16) << "after " << cycles << " cycles";
}

TEST_F(GCTest, PromotionMovesTheYoungerRememberedSetsUpWhole) {
    struct Case {
        const char* name;
        int holders;           // old objects in generation 4, each holding...
        int targetsEach;       // ...this many new young objects
        bool sharedTarget;     // or all the same one
        int generation;        // collected
    } cases[] = {
        {"set 0 the larger", 1, 40, false, 2},
        {"set 1 the larger", 40, 1, true, 2},
        {"both large", 30, 3, false, 2},
        {"moved twice", 12, 5, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        Variable_InitTables(0, 64, 0);
        GC_SetCurrentGeneration(4);
        ZMObjectBase* global = GC_CreateRoots(0);
        std::vector<ZMObjectBase*> holders;
        for (int h = 0; h < c.holders; ++h) {
            ZMObjectBase* holder = NewStruct();
            global->AddObject(("h" + std::to_string(h)).c_str(), holder, 0);
            holders.push_back(holder);
        }
        GC_SetCurrentGeneration(0);
        ZMObjectBase* shared = NewStruct();
        for (ZMObjectBase* holder : holders)
            for (int t = 0; t < c.targetsEach; ++t)
                holder->AddObject(("t" + std::to_string(t)).c_str(), c.sharedTarget ? shared : NewStruct(), 0);
        // Each set's members before the collection.
        auto membersOf = [](int g) {
            std::vector<ZMObjectBase*> members;
            for (ZMObjectBase* obj : GC_State().table)
                if (obj && GC_IsRemembered(g, obj)) members.push_back(obj);
            return members;
        };
        std::vector<std::vector<ZMObjectBase*>> before;
        for (int g = 0; g < c.generation; ++g) before.push_back(membersOf(g));
        ASSERT_GT(before[0].size(), 0u);
        ASSERT_GT(before[1].size(), 0u);
        Collect(c.generation);
        // Set g moves into set g + 1 for each g up to two below the collected
        // generation; the highest of them takes the union with its own.
        const int top = c.generation - 1;
        EXPECT_EQ(GC_RememberedCount(0), 0);
        for (int g = 1; g < top; ++g) EXPECT_EQ(membersOf(g), before[g - 1]) << g;
        std::vector<ZMObjectBase*> united = before[top - 1];
        for (ZMObjectBase* obj : before[top])
            if (std::find(united.begin(), united.end(), obj) == united.end()) united.push_back(obj);
        EXPECT_EQ(GC_RememberedCount(top), static_cast<int32_t>(united.size()));
        for (ZMObjectBase* obj : united) EXPECT_TRUE(GC_IsRemembered(top, obj));
        // The young objects are still found through their holders.
        for (ZMObjectBase* holder : holders) EXPECT_NE(ZMObjectBase_FindVarByName(holder, "t0"), nullptr);
    }
}

// A cycle of generation 2 closed in a frame's step whose sets to unite are
// both large: set 0's members go into set 1 over the compaction's steps,
// and are asked for as set 1's meanwhile. However the move ends (its own
// steps, a forced collection, a collection at a safe point, a cycle
// scheduled meanwhile), the sets and generations are those of the move done
// at once, and a collection of generation 1 begun mid-move keeps every young
// object its holders hold.
TEST_F(GCTest, PromotionSpreadOverStepsGivesTheSameSetsAndGenerations) {
    enum class End { Steps, ForcedCollection, SafePointCollection, ScheduledCycle };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"stepped to its end", End::Steps},
        {"a forced collection of generation 1", End::ForcedCollection},
        {"a collection at a safe point", End::SafePointCollection},
        {"a cycle of generation 1 scheduled", End::ScheduledCycle},
    };
    // Few enough for the grey list to keep to the segments the tests after
    // this one expect; 16 insertions a clock read, 10 reads a step.
    constexpr int kHolders = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        Variable_InitTables(0, 64, 0);
        SteppingClock clock(10);
        ClockScope scope(clock);
        GC_SetTargetFrameTime(100);
        ZMObjectBase* global = GC_CreateRoots(0);
        GC_SetCurrentGeneration(4);
        RValue list;
        RValue_InitUndefined(&list);
        RValue_SetNewArray(&list, 0);
        global->AddRValue("holders", &list, 0);
        RValue_Free(&list);
        RefArray* holders = ZMObjectBase_FindVarByName(global, "holders")->arr;
        Array_Resize(holders, kHolders);
        // Old holders, each holding one object of generation 1 (set 1) and
        // one of generation 0 (set 0).
        std::vector<ZMObjectBase*> olds, young;
        {
            GCContextScope context(holders->m_wrapper);
            for (int h = 0; h < kHolders; ++h) {
                GC_SetCurrentGeneration(4);
                ZMObjectBase* holder = NewStruct();
                RValue v;
                v.obj = holder;
                v.flags = 0;
                v.kind = VALUE_OBJECT;
                RValue_Assign(&holders->m_elements[h], &v);
                GC_SetCurrentGeneration(1);
                ZMObjectBase* older = NewStruct();
                holder->AddObject("older", older, 0);
                GC_SetCurrentGeneration(0);
                ZMObjectBase* newer = NewStruct();
                holder->AddObject("newer", newer, 0);
                olds.push_back(older);
                young.push_back(newer);
            }
        }
        // Set 0: the young objects; set 1: the objects of generation 1 and
        // the holders (of objects younger than generation 1).
        ASSERT_EQ(GC_RememberedCount(0), kHolders);
        ASSERT_EQ(GC_RememberedCount(1), 2 * kHolders);
        GC_SetScheduledGeneration(2);
        int steps = 0;
        do {
            GC_Update(-1);
            ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
        } while (GC_State().cycleOpen && ++steps < 10000);
        ASSERT_TRUE(GC_State().compaction.open);
        ASSERT_EQ(GC_State().movingInto, 1) << "the union goes on in the next steps";
        auto expectUnitedSets = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(GC_RememberedCount(0), 0);
            EXPECT_EQ(GC_RememberedCount(1), 3 * kHolders);
            int missing = 0;
            for (int h = 0; h < kHolders; ++h) {
                missing += GC_IsRemembered(1, holders->m_elements[h].obj) ? 0 : 1;
                missing += GC_IsRemembered(1, olds[h]) ? 0 : 1;
                missing += GC_IsRemembered(1, young[h]) ? 0 : 1;
                missing += GC_IsRemembered(0, young[h]) ? 1 : 0;
            }
            EXPECT_EQ(missing, 0);
        };
        expectUnitedSets("mid-move");
        switch (c.end) {
            case End::Steps:
                StepToCycleEnd();
                break;
            case End::ForcedCollection:
                Collect(1);
                break;
            case End::SafePointCollection: {
                GC_SetScheduledGeneration(1);
                const int64_t before = GC_InFrameCollections();
                GC_MakeInFrameCollectionDue();
                GC_SafePoint();
                EXPECT_EQ(GC_InFrameCollections(), before + 1);
                StepToCycleEnd();
                break;
            }
            case End::ScheduledCycle:
                GC_SetScheduledGeneration(1);
                GC_Update(-1);
                ASSERT_EQ(GC_CheckInvariants(), "");
                StepToCycleEnd();
                break;
        }
        EXPECT_FALSE(GC_CycleInProgress());
        EXPECT_LT(GC_State().movingInto, 0);
        expectUnitedSets("after");
        // Every young object is still in the slot table (checked before its
        // generation is read), held by its holder.
        const std::unordered_set<ZMObjectBase*> inTable(GC_State().table.begin(), GC_State().table.end());
        auto heldAndOfGeneration1 = [&inTable](ZMObjectBase* holder, const char* name, ZMObjectBase* obj) {
            const RValue* member = ZMObjectBase_FindVarByName(holder, name);
            return member && member->obj == obj && inTable.count(obj) && obj->m_GCgen == 1;
        };
        int wrong = 0;
        for (int h = 0; h < kHolders; ++h) {
            ZMObjectBase* holder = holders->m_elements[h].obj;
            wrong += holder->m_GCgen == 4 ? 0 : 1;
            wrong += heldAndOfGeneration1(holder, "older", olds[h]) ? 0 : 1;
            wrong += heldAndOfGeneration1(holder, "newer", young[h]) ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// An old object holding young members, so that the remembered set of
// generation 0 lists them all when a cycle of generation 0 begins.
struct OldHolderOfYoung {
    ZMObjectBase* old = nullptr;
    std::vector<ZMObjectBase*> members;
    std::vector<int32_t> slots;

    explicit OldHolderOfYoung(int count) {
        GC_SetCurrentGeneration(4);
        ZMObjectBase* global = GC_CreateRoots(0);
        old = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        global->AddObject("old", old, 0);
        GC_SetCurrentGeneration(0);
        for (int i = 0; i < count; ++i) {
            ZMObjectBase* young = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
            old->AddObject(Name(i).c_str(), young, 0);
            members.push_back(young);
            slots.push_back(young->m_slot);
        }
    }
    static std::string Name(int i) { return "m" + std::to_string(i); }
    // Drops the old object's reference to member i, without the barrier.
    void Drop(int i) const { RValue_InitUndefined(ZMObjectBase_GetVarByName(old, Name(i).c_str())); }
    // A member the open cycle has neither marked nor queued yet.
    int Waiting() const {
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i]->m_visited != GC_GetCycleCounter() && !(members[i]->m_flags & OBJECT_FLAG_GREY))
                return static_cast<int>(i);
        return -1;
    }
};

// The members of the remembered set a cycle begins with are pushed over its
// steps, within their budget, rather than all in its first step. A member
// still waiting is marked as it is when its turn comes: a young value stored
// into it meanwhile (the barrier queues nothing, as the member is neither
// marked nor outside the range) lives on. One freed meanwhile is passed over
// without being touched, and one that leaves the set while it lives is still
// marked by this cycle, as every member it began with.
TEST_F(GCTest, RememberedMembersArePushedOverTheStepsAsTheyAreThen) {
    constexpr int kMembers = 200;
    struct Case {
        const char* name;
        // Acts on waiting member w; returns the object that must be alive
        // when the cycle ends, or null.
        ZMObjectBase* (*act)(OldHolderOfYoung& h, int w);
        bool waitingAlive;       // member w, when the cycle ends
        bool waitingAliveAfter;  // and after one more collection of generation 0
    };
    const Case cases[] = {
        {"a young value stored into it",
         [](OldHolderOfYoung& h, int w) {
             ZMObjectBase* child = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
             h.members[static_cast<size_t>(w)]->AddObject("child", child, 0);
             return child;
         },
         true, true},
        {"freed, its address free for the next objects",
         [](OldHolderOfYoung& h, int w) {
             h.Drop(w);
             delete h.members[static_cast<size_t>(w)];
             // New objects, some remembered through the old holder.
             for (int i = 0; i < 8; ++i) {
                 ZMObjectBase* fresh = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
                 if (i % 2 == 0) h.old->AddObject(("fresh" + std::to_string(i)).c_str(), fresh, 0);
             }
             return static_cast<ZMObjectBase*>(nullptr);
         },
         false, false},
        {"taken out of the set while alive, then dropped",
         [](OldHolderOfYoung& h, int w) {
             GC_Forget(0, h.members[static_cast<size_t>(w)]);
             h.Drop(w);
             return static_cast<ZMObjectBase*>(nullptr);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        GC_SetThreadedRelease(false);
        OldHolderOfYoung h(kMembers);
        ASSERT_EQ(GC_RememberedCount(0), kMembers);
        SteppingClock clock(200);  // every clock read passes the 100 us budget
        ClockScope scope(clock);
        GC_Update(-1);
        ASSERT_TRUE(GC_CycleInProgress());
        int pushed = 0;
        for (ZMObjectBase* m : h.members)
            if (m->m_visited == GC_GetCycleCounter() || (m->m_flags & OBJECT_FLAG_GREY)) ++pushed;
        EXPECT_LT(pushed, kMembers / 4) << "the first step pushes only what its budget allows";
        const int w = h.Waiting();
        ASSERT_GE(w, 0);
        const int32_t wSlot = h.slots[static_cast<size_t>(w)];
        ZMObjectBase* kept = c.act(h, w);
        const int32_t keptSlot = kept ? kept->m_slot : -1;
        const int steps = StepToCycleEnd();
        ASSERT_FALSE(GC_CycleInProgress());
        EXPECT_GT(steps, kMembers / 16);
        for (int i = 0; i < kMembers; ++i)
            if (i != w) { EXPECT_TRUE(Alive(h.members[static_cast<size_t>(i)], h.slots[static_cast<size_t>(i)])) << i; }
        if (c.waitingAlive) EXPECT_TRUE(Alive(h.members[static_cast<size_t>(w)], wSlot));
        else EXPECT_NE(GC_SlotObject(wSlot), h.members[static_cast<size_t>(w)]);
        if (kept) { EXPECT_TRUE(Alive(kept, keptSlot)); }
        Collect(0);
        EXPECT_EQ(Alive(h.members[static_cast<size_t>(w)], wSlot), c.waitingAliveAfter);
        if (kept) { EXPECT_TRUE(Alive(kept, keptSlot)); }
    }
}

// Round after round an old holder and the root container take young objects
// and let go of them a few rounds later, and only the frame's steps collect
// (the scheduling choosing the generation of each cycle): the
// remembered sets, their tables and the live count level off instead of
// growing with the rounds.
TEST_F(GCTest, RememberedSetsStayBoundedWhileYoungObjectsComeAndGo) {
    GC_SetCurrentGeneration(4);
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* old = NewStruct();
    global->AddObject("old", old, 0);
    GC_SetCurrentGeneration(0);
    SteppingClock clock(1);
    ClockScope scope(clock);
    constexpr int kRounds = 240;
    constexpr int kHeld = 100;   // by the old holder, per round
    constexpr int kRoots = 50;   // by the root container, per round
    constexpr int kKept = 3;     // rounds an object stays held
    std::vector<std::vector<ZMObjectBase*>> roots(kKept);
    struct Sample {
        int32_t remembered = 0;
        int64_t capacity = 0;
        int32_t live = 0;
    };
    std::vector<Sample> samples;
    for (int round = 0; round < kRounds; ++round) {
        const int ring = round % kKept;
        for (ZMObjectBase* obj : roots[static_cast<size_t>(ring)]) GC_RemoveRoot(obj);
        roots[static_cast<size_t>(ring)].clear();
        for (int i = 0; i < kHeld; ++i)
            old->AddObject(("r" + std::to_string(ring) + "_" + std::to_string(i)).c_str(), NewStruct(), 0);
        for (int i = 0; i < kRoots; ++i) {
            ZMObjectBase* obj = NewStruct();
            GC_AddRoot(obj);
            roots[static_cast<size_t>(ring)].push_back(obj);
        }
        // A frame's step begins a cycle; the next frames' steps end it.
        GC_Update(-1);
        StepToCycleEnd();
        ASSERT_FALSE(GC_CycleInProgress()) << "round " << round;
        Sample sample;
        for (int g = 0; g < GC_NUM_GENERATIONS; ++g) {
            sample.remembered += GC_RememberedCount(g);
            sample.capacity += GC_State().generations[g].objects.Capacity();
        }
        sample.live = GC_LiveCount();
        samples.push_back(sample);
    }
    auto most = [&](int from, int to) {
        Sample m;
        for (int i = from; i < to; ++i) {
            m.remembered = std::max(m.remembered, samples[static_cast<size_t>(i)].remembered);
            m.capacity = std::max(m.capacity, samples[static_cast<size_t>(i)].capacity);
            m.live = std::max(m.live, samples[static_cast<size_t>(i)].live);
        }
        return m;
    };
    const Sample early = most(kRounds / 4, kRounds / 2);
    const Sample late = most(kRounds / 2, kRounds);
    EXPECT_LE(late.remembered, early.remembered);
    EXPECT_LE(late.capacity, early.capacity);
    EXPECT_LE(late.live, early.live);
    // What is held at once is kKept rounds of objects; the sets may keep some
    // let go of until an older collection, not the whole history.
    constexpr int32_t kHeldAtOnce = kKept * (kHeld + kRoots);
    EXPECT_LE(late.remembered, 4 * kHeldAtOnce);
    EXPECT_LE(late.live, 4 * kHeldAtOnce);
}

TEST_F(GCTest, GlobalOnlyReferenceSurvivesGenerationZero) {
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* obj = NewStruct();
    global->AddObject("g", obj, 0);
    const int32_t slot = obj->m_slot;
    for (int i = 0; i < 4; ++i) Collect(0);
    EXPECT_TRUE(Alive(obj, slot));
}

TEST_F(GCTest, RootsAddedThroughAddRootSurviveUntilRemoved) {
    ZMObjectBase* obj = NewStruct();
    GC_AddRoot(obj);
    Collect(0);
    EXPECT_TRUE(Alive(obj, obj->m_slot));
    GC_RemoveRoot(obj);
    const int32_t slot = obj->m_slot;
    Collect(4);
    EXPECT_FALSE(Alive(obj, slot));
}

TEST_F(GCTest, WeakReferenceClearsWhenTargetIsCollected) {
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* target = NewStruct();
    CWeakRef* ref = CWeakRef_Create(target);
    global->AddObject("ref", ref, 0);
    Collect(0);
    // The weak reference does not keep its target alive... but the target's
    // own weak list keeps the reference: the target is unreachable.
    EXPECT_EQ(ref->m_pWeakRef, nullptr);
    RValue out;
    CWeakRef_GetRef(&out, ref, nullptr, 0, nullptr);
    EXPECT_EQ(out.kind, static_cast<uint32_t>(VALUE_UNDEFINED));
    EXPECT_TRUE(Alive(ref, ref->m_slot));
}

TEST_F(GCTest, ObjectCreatedDuringOpenCycleIsNotFreedByIt) {
    SteppingClock clock(200);  // every clock read passes the 100 us budget
    ClockScope scope(clock);
    ZMObjectBase* global = GC_CreateRoots(0);
    for (int i = 0; i < 300; ++i) {
        ZMObjectBase* obj = NewStruct();
        global->AddObject(("m" + std::to_string(i)).c_str(), obj, 0);
    }
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    ZMObjectBase* fresh = NewStruct();
    const int32_t slot = fresh->m_slot;
    int steps = 0;
    while (GC_CycleInProgress() && steps < 1000) {
        GC_Update(-1);
        ++steps;
    }
    EXPECT_FALSE(GC_CycleInProgress());
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(Alive(fresh, slot));
    EXPECT_EQ(GC_CheckInvariants(), "");
}

TEST_F(GCTest, IncrementalCycleResumesWithoutRequeuingAndStaysWithinBudget) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* chainHead = NewStruct();
    global->AddObject("head", chainHead, 0);
    ZMObjectBase* previous = chainHead;
    for (int i = 0; i < 2000; ++i) {
        ZMObjectBase* next = NewStruct();
        previous->AddObject("next", next, 0);
        previous = next;
    }
    for (int i = 0; i < 500; ++i) NewStruct();  // garbage
    const long live = GC_TrackedCount();
    int steps = 0;
    do {
        GC_Update(-1);
        ++steps;
        EXPECT_EQ(GC_CheckInvariants(), "");
    } while (GC_CycleInProgress() && steps < 10000);
    EXPECT_GT(steps, 1);
    const GCStats stats = GC_GetStats();
    EXPECT_TRUE(stats.valid);
    EXPECT_EQ(stats.freed, 500);
    // Every reachable object of generation 0 was marked exactly once.
    // Only the chain: the generation-4 roots are not traced by a collection
    // of generation 0 (the chain's head is in generation 0's set).
    EXPECT_EQ(stats.touched, 2001);
    EXPECT_EQ(GC_TrackedCount(), live - 500);
    EXPECT_TRUE(Alive(previous, previous->m_slot));
}

// A burst of new objects raises the step's quota far past what the budget
// can mark: the step still ends a twentieth past its budget, and the cycle
// finishes over the next steps.
TEST_F(GCTest, AStepAfterABurstOfNewObjectsEndsNearItsBudget) {
    SteppingClock clock(10);  // 32 entries per clock read, 10 us each
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    ZMObjectBase* global = GC_CreateRoots(0);
    Collect(0);
    ZMObjectBase* previous = NewStruct();
    global->AddObject("head", previous, 0);
    for (int i = 0; i < 20000; ++i) {
        ZMObjectBase* next = NewStruct();
        previous->AddObject("next", next, 0);
        previous = next;
    }
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    // The quota is over a thousand entries; 105 us of clock reads mark about 350.
    EXPECT_GT(GC_State().quota, 1000.0f);
    EXPECT_LE(GC_State().touched, 15 * 32);
    EXPECT_GE(GC_State().generations[0].durationUs, 100);
    EXPECT_LE(GC_State().generations[0].durationUs, 105);
    int steps = 1;
    while (GC_CycleInProgress() && steps < 10000) {
        GC_Update(-1);
        ++steps;
    }
    EXPECT_FALSE(GC_CycleInProgress());
    EXPECT_EQ(GC_GetStats().touched, 20001);
    EXPECT_TRUE(Alive(previous, previous->m_slot));
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// The clock is read by the work marked, not by the entries marked: a step
// over objects of many variables reads it after each of them, one over
// objects of one member after several; either way the step ends at the read
// where another stretch as long as the last would pass its budget, so it
// stays within the budget instead of ending at the first read past it.
TEST_F(GCTest, StepReadsTheClockByWorkAndEndsWithinItsBudget) {
    struct Case {
        int members;  // numbers per object besides the link to the next
        int32_t leastTouched;
        int32_t mostTouched;
    };
    for (const Case& c : {Case{0, 60, 90}, Case{30, 8, 11}}) {
        SCOPED_TRACE(c.members);
        GC_FreeAll();
        Variable_InitTables(0, 64, 0);
        GC_SetThreadedRelease(false);
        SteppingClock clock(10);
        ClockScope scope(clock);
        GC_SetTargetFrameTime(100);
        ZMObjectBase* global = GC_CreateRoots(0);
        ZMObjectBase* previous = NewStruct();
        global->AddObject("head", previous, 0);
        for (int i = 0; i < 1000; ++i) {
            ZMObjectBase* next = NewStruct();
            for (int m = 0; m < c.members; ++m) next->AddReal(("v" + std::to_string(m)).c_str(), m, 0);
            previous->AddObject("next", next, 0);
            previous = next;
        }
        GC_Update(-1);
        ASSERT_TRUE(GC_CycleInProgress());
        EXPECT_GE(GC_State().touched, c.leastTouched);
        EXPECT_LE(GC_State().touched, c.mostTouched);
        // Ten reads of 10 us: the step ended on its budget, not a read past it.
        EXPECT_EQ(GC_State().generations[0].durationUs, 100);
        int steps = 1;
        while (GC_CycleInProgress() && steps < 10000) {
            GC_Update(-1);
            ++steps;
        }
        EXPECT_EQ(GC_GetStats().touched, 1001);
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
}

// A budgeted collection of generation 2 compacts the slot table over the
// steps after the one that closes the cycle; the table stays consistent at
// every step, no new object lands in the part still to be compacted, and a
// holder the compaction has not reached yet that takes a young object is
// promoted first, so the young object is remembered and survives.
TEST_F(GCTest, CompactionIsSpreadOverStepsAndKeepsTheBarrierSound) {
    SteppingClock clock(2);  // about 50 clock reads per 100 us step
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* head = NewStruct();
    global->AddObject("head", head, 0);
    ZMObjectBase* tail = head;
    for (int i = 0; i < 12000; ++i) {
        if (i % 3 == 0) NewStruct();  // garbage between the survivors
        ZMObjectBase* next = NewStruct();
        tail->AddObject("next", next, 0);
        tail = next;
    }
    GC_SetScheduledGeneration(2);
    int steps = 0, compactionSteps = 0;
    ZMObjectBase* young = nullptr;
    do {
        GC_Update(-1);
        ++steps;
        ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
        const GCCompaction& k = GC_State().compaction;
        if (!k.open) continue;
        ++compactionSteps;
        EXPECT_FALSE(GC_State().cycleOpen);
        ZMObjectBase* fresh = NewStruct();
        EXPECT_FALSE(fresh->m_slot > k.placement && fresh->m_slot <= k.last) << "a new object in the window";
        if (!young && tail->m_slot > k.next) {
            young = NewStruct();
            tail->AddObject("young", young, 0);
            EXPECT_EQ(tail->m_GCgen, 1) << "promoted before the compaction reached it";
        }
    } while (GC_CycleInProgress() && steps < 10000);
    EXPECT_GT(compactionSteps, 1) << "the compaction took more than one step";
    EXPECT_FALSE(GC_CycleInProgress());
    EXPECT_EQ(head->m_GCgen, 1);
    EXPECT_EQ(tail->m_GCgen, 1) << "promoted once, not twice";
    ASSERT_NE(young, nullptr);
    Collect(0);
    EXPECT_TRUE(Alive(young, young->m_slot)) << "the young object was remembered";
    // Survivors of the chain fill the lowest slots of the range.
    int32_t highest = 0;
    for (ZMObjectBase* o = head; o;) {
        highest = std::max(highest, o->m_slot);
        RValue* next = o->FindOwnVar(Id("next"));
        o = next && next->kind == VALUE_OBJECT ? next->obj : nullptr;
    }
    EXPECT_LT(highest, 12001 + 200);
}

// Objects made while a compaction is spread over steps take slots above its
// window; the compaction moves them down too when it gets there (without
// making them older), so the young range ends with the packed objects
// instead of keeping the old window's whole span, and the table does not
// grow from one such cycle to the next.
TEST_F(GCTest, ObjectsMadeDuringASpreadCompactionArePackedWithTheRest) {
    SteppingClock clock(2);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* head = NewStruct();
    global->AddObject("head", head, 0);
    ZMObjectBase* tail = head;
    for (int i = 0; i < 12000; ++i) {
        if (i % 3 == 0) NewStruct();
        ZMObjectBase* next = NewStruct();
        tail->AddObject("next", next, 0);
        tail = next;
    }
    ZMObjectBase* kept = nullptr;
    int32_t capacity = 0;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        GC_SetScheduledGeneration(2);
        int compactionSteps = 0, steps = 0;
        do {
            GC_Update(-1);
            ++steps;
            ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
            if (!GC_State().compaction.open) continue;
            ++compactionSteps;
            // What a frame makes meanwhile: garbage, and one object kept.
            for (int i = 0; i < 20; ++i) NewStruct();
            kept = NewStruct();
            global->AddObject("kept", kept, 0);
        } while (GC_CycleInProgress() && steps < 10000);
        ASSERT_GT(compactionSteps, 1);
        ASSERT_FALSE(GC_CycleInProgress());
        EXPECT_EQ(kept->m_GCgen, 0) << "made after the cycle: not older";
        int32_t low = 0, high = 0;
        GC_GetSlotRange(0, &low, &high);
        EXPECT_LE(high, GC_LiveCount() + 64) << "the young range ends with the packed objects";
        EXPECT_LE(kept->m_slot, high);
        if (cycle == 0) capacity = GC_SlotCapacity();
        else EXPECT_EQ(GC_SlotCapacity(), capacity);
    }
    Collect(0);
    EXPECT_TRUE(Alive(kept, kept->m_slot));
}

TEST_F(GCTest, AutomaticOffAndRequestedCollection) {
    GC_CreateRoots(0);
    GC_SetEnabled(false);
    ZMObjectBase* dead = NewStruct();
    const int32_t slot = dead->m_slot;
    GC_Update(-1);
    EXPECT_TRUE(Alive(dead, slot));
    EXPECT_EQ(GC_GetStats().gcFrame, 0);
    GC_RequestCollection();
    EXPECT_EQ(GC_GetScheduledGeneration(), 3);
    GC_Update(-1);
    EXPECT_FALSE(Alive(dead, slot));
    EXPECT_EQ(GC_GetStats().generationCollected, 3);
    EXPECT_FALSE(GC_CycleInProgress());
}

TEST_F(GCTest, DisposeMethodCalledOnceThenFreedByALaterCycle) {
    // Counts the dispose calls the runner is asked for.
    struct DisposeRecorder : CNullRunnerProvider {
        int calls = 0;
        ZMObjectBase* disposed = nullptr;
        bool CallMethodSelf(RValue*, ZMObjectBase* self) override {
            ++calls;
            disposed = self;
            return true;
        }
    } runner;
    ProviderScope<IRunnerProvider> installed(Runner_SetProvider, &runner);
    const int32_t disposeId = Id("@@Dispose@@");
    GC_CreateRoots(0);
    ZMObjectBase* obj = NewStruct();
    CScriptRef* method = CScriptRef_Create();
    StoreObject(obj, disposeId, method);
    const int32_t slot = obj->m_slot;
    Collect(0);
    EXPECT_EQ(runner.calls, 1);
    EXPECT_EQ(runner.disposed, obj);
    EXPECT_TRUE(Alive(obj, slot));  // the cycle ended without a sweep
    Collect(0);
    EXPECT_EQ(runner.calls, 1);
    EXPECT_FALSE(Alive(obj, slot));
}

// An object's dispose slot is the one of the id "@@Dispose@@" has in the name
// map as it is now: the name mapped after a first answer, and the map made
// again with the name at another id (another name now at its old one).
TEST_F(GCTest, TheDisposeSlotFollowsTheNameMapAsItChanges) {
    ZMObjectBase* obj = NewStruct();
    obj->AddReal("x", 1, 0);
    EXPECT_EQ(obj->GetDisposeSlot(), nullptr);  // the name is not mapped yet
    const int32_t firstId = Id("@@Dispose@@");
    StoreObject(obj, firstId, CScriptRef_Create());
    EXPECT_EQ(obj->GetDisposeSlot(), obj->GetOwnVarRef(firstId));

    Variable_FreeTables();
    Variable_InitTables(0, 64, 0);
    EXPECT_EQ(obj->GetDisposeSlot(), nullptr);  // no name map: no id
    Id("x");  // mapped first again, so "other" takes the old id
    EXPECT_EQ(Id("other"), firstId);
    const int32_t secondId = Id("@@Dispose@@");
    ASSERT_NE(secondId, firstId);
    EXPECT_EQ(obj->GetDisposeSlot(), nullptr);  // the method sits under "other" now
    StoreObject(obj, secondId, CScriptRef_Create());
    EXPECT_EQ(obj->GetDisposeSlot(), obj->GetOwnVarRef(secondId));
}

// With no runner to call a dispose method the object goes in the cycle that
// finds it unreachable, as one without a dispose method does.
TEST_F(GCTest, WithoutARunnerADisposableObjectIsFreedByTheFirstCycle) {
    const int32_t disposeId = Id("@@Dispose@@");
    GC_CreateRoots(0);
    ZMObjectBase* obj = NewStruct();
    StoreObject(obj, disposeId, CScriptRef_Create());
    const int32_t slot = obj->m_slot;
    Collect(0);
    EXPECT_FALSE(Alive(obj, slot));
}

TEST_F(GCTest, ThreadedReleaseWithoutThreadIsDeterministic) {
    GC_SetThreadedRelease(true);
    GC_CreateRoots(0);
    ZMObjectBase* obj = NewStruct();
    obj->AddString("text", "kept by the test", 0);
    RefString* text = ZMObjectBase_FindVarByName(obj, "text")->str;
    text->AddRef();  // the test's own reference
    const int32_t slot = obj->m_slot;
    const int64_t posted = GC_BatchesPosted();
    GC_Update(0);
    EXPECT_EQ(GC_BatchesPosted(), posted + 1);
    EXPECT_FALSE(Alive(obj, slot));  // out of the slot table at the sweep
    EXPECT_EQ(text->m_refCount.load(), 2);  // not yet released
    GC_WaitForThread();
    EXPECT_EQ(GC_BatchesDone(), GC_BatchesPosted());
    EXPECT_EQ(text->m_refCount.load(), 1);  // released by the main thread's reclaim
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), obj);
    RefString::Release(text);
}

// A struct of more members than its member block holds, with texts in the
// block and past it, freed on the threaded path: every text is held until
// the main thread takes the batch back, then released once; the struct
// comes back from its pool with its block (its grown map was deleted) and
// gives the block's first slot to its next first member.
TEST_F(GCTest, ThreadedReleaseOfAStructsMemberBlockWaitsForTheReclaim) {
    GC_SetThreadedRelease(true);
    GC_CreateRoots(0);
    ZMObjectBase* obj = NewStruct();
    std::vector<RefString*> texts;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        obj->AddString(name, name, 0);
        RefString* text = ZMObjectBase_FindVarByName(obj, name)->str;
        text->AddRef();  // the test's own reference
        texts.push_back(text);
    }
    RValue* const block = obj->m_memberSlots;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(obj->FindOwnVar(Id("a")), &block[0]);
    EXPECT_EQ(obj->FindOwnVar(Id("d")), &block[3]);
    EXPECT_FALSE(obj->InMemberBlock(obj->FindOwnVar(Id("e"))));
    GC_Update(0);
    for (RefString* text : texts) EXPECT_EQ(text->m_refCount.load(), 2);  // not yet released
    GC_WaitForThread();
    for (RefString* text : texts) {
        EXPECT_EQ(text->m_refCount.load(), 1);
        RefString::Release(text);
    }
    ASSERT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), obj);
    ZMObjectBase* again = NewStruct();
    ASSERT_EQ(again, obj);
    EXPECT_EQ(again->m_yyvarsMap, nullptr);
    EXPECT_EQ(again->m_memberSlots, block);
    again->AddReal("z", 1, 0);
    EXPECT_EQ(again->FindOwnVar(Id("z")), &block[0]);
    EXPECT_EQ(again->FindOwnVar(Id("a")), nullptr);
    EXPECT_EQ(GC_CheckInvariants(), "");
}

TEST_F(GCTest, CollectorThreadReleasesInBatches) {
    GC_SetThreadedRelease(true);
    GC_CreateRoots(0);
    GC_StartThread();
    ASSERT_TRUE(GC_ThreadRunning());
    const int64_t posted = GC_BatchesPosted();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            ZMObjectBase* obj = NewStruct();
            obj->AddString("s", "batch text", 0);
            RValue arrayValue;
            arrayValue.arr = Array_Create();
            arrayValue.flags = 0;
            arrayValue.kind = VALUE_ARRAY;
            Array_Resize(arrayValue.arr, 3);
            RValue_SetString(&arrayValue.arr->m_elements[1], "element text");
            obj->AddRValue("a", &arrayValue, 0);
            RValue_Free(&arrayValue);
        }
        GC_Update(0);
        GC_WaitForThread();  // join point: no sleeps
        EXPECT_EQ(GC_BatchesDone(), GC_BatchesPosted());
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
    EXPECT_EQ(GC_BatchesPosted(), posted + 3);
    EXPECT_EQ(GC_TrackedCount(), 2);
    // The thread has run its batches, so it has named itself by now.
    const std::vector<std::string> names = ThreadNames();
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "GC Thread"));
    GC_StopThread();
    EXPECT_FALSE(GC_ThreadRunning());
}

// A process that ends through exit() while the thread runs ends with the
// status it asked for, with a batch posted and one being freed, not with an
// abort from the thread object destroyed under its running thread.
TEST_F(GCTest, ExitWithTheCollectorThreadRunningEndsWithItsStatus) {
    EXPECT_EXIT(
        {
            GC_SetThreadedRelease(true);
            GC_CreateRoots(0);
            GC_StartThread();
            for (int i = 0; i < 200; ++i) NewStruct()->AddString("s", "batch text", 0);
            GC_Update(0);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(GCTest, CollectAllFreesEverythingUnreachable) {
    GC_SetCurrentGeneration(4);
    GC_CreateRoots(0);
    ZMObjectBase* old = NewStruct();  // generation 4, unreachable
    GC_SetCurrentGeneration(0);
    ZMObjectBase* young = NewStruct();
    const int32_t oldSlot = old->m_slot, youngSlot = young->m_slot;
    GC_CollectAll();
    EXPECT_FALSE(Alive(old, oldSlot));
    EXPECT_FALSE(Alive(young, youngSlot));
    EXPECT_EQ(GC_TrackedCount(), 2);
}

TEST_F(GCTest, SchedulingStaysAtZeroForSmallHeaps) {
    GC_CreateRoots(0);
    for (int i = 0; i < 5; ++i) {
        NewStruct();
        GC_Update(-1);
        EXPECT_EQ(GC_GetScheduledGeneration(), 0);
    }
    EXPECT_EQ(GC_GetStats().gcFrame, 5);
}

TEST_F(GCTest, FreeAllReleasesCrossReferencedHeap) {
    ZMObjectBase* global = GC_CreateRoots(0);
    ZMObjectBase* a = NewStruct();
    ZMObjectBase* b = NewStruct();
    a->AddObject("b", b, 0);
    b->AddObject("a", a, 0);
    RValue arrayValue;
    arrayValue.arr = Array_Create();
    arrayValue.flags = 0;
    arrayValue.kind = VALUE_ARRAY;
    a->AddRValue("arr", &arrayValue, 0);
    b->AddRValue("arr", &arrayValue, 0);
    RValue_Free(&arrayValue);
    global->AddObject("a", a, 0);
    CWeakRef_Create(a);
    GC_FreeAll();
    EXPECT_EQ(GC_TrackedCount(), 0);
    EXPECT_EQ(GC_GetGlobalObject(), nullptr);
}

// --- Large arrays: marking in slices -----------------------------------------

// A rooted array (global "list") of `count` generation-0 structs, each held
// only by its element.
class GCArraySliceTest : public GCTest {
public:  // the table's moves reach the list through the fixture
    static constexpr int32_t kCount = 3 * GC_ARRAY_SLICE + 10;

    void BuildList() {
        ZMObjectBase* global = GC_CreateRoots(0);
        RValue list;
        list.arr = Array_Create();
        list.flags = 0;
        list.kind = VALUE_ARRAY;
        global->AddRValue("list", &list, 0);
        RValue_Free(&list);
        m_container = ZMObjectBase_FindVarByName(global, "list");
        for (int32_t i = 0; i < kCount; ++i) {
            RValue element = ObjectValue(NewStruct());
            Array_SetElement(m_container, &element, nullptr, i);
        }
        for (int32_t i = 0; i < kCount; ++i) m_objects.push_back(Element(i));
    }

    RefArray* Array() const { return m_container->arr; }
    ZMObjectBase* Element(int32_t i) const { return Array()->m_elements[i].obj; }
    static RValue ObjectValue(ZMObjectBase* obj) {
        RValue v;
        v.obj = obj;
        v.flags = 0;
        v.kind = VALUE_OBJECT;
        return v;
    }
    // The objects in the slot table (never dereferences a freed one).
    static std::unordered_set<ZMObjectBase*> LiveObjects() {
        std::unordered_set<ZMObjectBase*> live;
        for (int32_t slot = 0; slot < GC_SlotCapacity(); ++slot)
            if (ZMObjectBase* obj = GC_SlotObject(slot)) live.insert(obj);
        return live;
    }
    // Objects of the list as built still alive.
    int32_t SurvivorsOfList() const {
        const std::unordered_set<ZMObjectBase*> live = LiveObjects();
        return static_cast<int32_t>(std::count_if(m_objects.begin(), m_objects.end(),
                                                  [&](ZMObjectBase* obj) { return live.count(obj) != 0; }));
    }

    RValue* m_container = nullptr;
    std::vector<ZMObjectBase*> m_objects;
};

// The first step of a cycle over the list: the budget runs out at the first
// clock read, so the array's scan has only begun. Every element holds a
// struct, so a slice ends after GC_ARRAY_SLICE_REFERENCES of them.
TEST_F(GCArraySliceTest, FirstStepQueuesOnlyTheFirstSlice) {
    SteppingClock clock(200);
    ClockScope scope(clock);
    BuildList();
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    EXPECT_EQ(Array()->m_wrapper->m_visited, GC_GetCycleCounter());
    int32_t queued = 0;
    for (int32_t i = 0; i < kCount; ++i)
        if (Element(i)->m_flags & OBJECT_FLAG_GREY || Element(i)->m_visited == GC_GetCycleCounter()) ++queued;
    EXPECT_EQ(queued, GC_ARRAY_SLICE_REFERENCES);
    int steps = 1;
    while (GC_CycleInProgress() && steps < 10000) {
        GC_Update(-1);
        ++steps;
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
    // At most one slice per step.
    EXPECT_GE(steps, kCount / GC_ARRAY_SLICE_REFERENCES);
    EXPECT_EQ(GC_GetStats().freed, 0);
    EXPECT_EQ(GC_GetStats().touched, kCount + 1);  // the elements and the wrapper
    EXPECT_EQ(SurvivorsOfList(), kCount);
}

// An element moved from the part not yet scanned into the part already
// scanned during the cycle must survive it; so must every element still held.
TEST_F(GCArraySliceTest, ElementMovedIntoScannedPartDuringCycleSurvives) {
    struct Case {
        const char* name;
        void (*move)(GCArraySliceTest& t, ZMObjectBase* moved);
        int32_t freed;  // of the list's objects, by this cycle
    };
    const Case cases[] = {
        {"stored through the barrier",
         [](GCArraySliceTest& t, ZMObjectBase* moved) {
             RValue v = GCArraySliceTest::ObjectValue(moved);
             Array_SetElement(t.m_container, &v, nullptr, 0);
             RValue number;
             RValue_InitReal(&number, 1.0);
             Array_SetElement(t.m_container, &number, nullptr, kCount - 1);
         },
         // The overwritten element 0 was queued by the first slice.
         0},
        {"bulk move reported with GC_ArrayElementsMoved",
         [](GCArraySliceTest& t, ZMObjectBase*) {
             RValue* e = t.Array()->m_elements;
             std::swap(e[0], e[kCount - 1]);  // no barrier, as a memmove would
             GC_ArrayElementsMoved(t.Array());
         },
         0},
        {"array shrunk below the pending slice, then stored past its old end",
         [](GCArraySliceTest& t, ZMObjectBase* moved) {
             Array_Resize(t.Array(), 100);
             RValue v = GCArraySliceTest::ObjectValue(moved);
             Array_SetElement(t.m_container, &v, nullptr, kCount + 40);
         },
         // The first slice queued elements 0 .. GC_ARRAY_SLICE_REFERENCES-1;
         // the rest up to 99 are still held, and 100 .. kCount-2 were
         // dropped before being queued.
         kCount - 1 - std::max<int32_t>(100, GC_ARRAY_SLICE_REFERENCES)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        GC_SetThreadedRelease(false);
        m_objects.clear();
        SteppingClock clock(200);  // every clock read passes the 100 us budget
        ClockScope scope(clock);
        BuildList();
        ZMObjectBase* moved = Element(kCount - 1);
        const int32_t movedSlot = moved->m_slot;
        GC_Update(-1);
        ASSERT_TRUE(GC_CycleInProgress());
        ASSERT_NE(moved->m_visited, GC_GetCycleCounter());
        c.move(*this, moved);
        StepToCycleEnd();
        ASSERT_FALSE(GC_CycleInProgress());
        EXPECT_TRUE(Alive(moved, movedSlot));
        EXPECT_EQ(SurvivorsOfList(), kCount - c.freed);
        // Everything the array still holds is alive, and a collection now
        // frees what the cycle left as floating garbage.
        const std::unordered_set<ZMObjectBase*> live = LiveObjects();
        int32_t held = 0;
        for (int32_t i = 0; i < Array()->m_length; ++i) {
            const RValue& e = Array()->m_elements[i];
            if ((e.kind & KIND_MASK) != VALUE_OBJECT) continue;
            ++held;
            EXPECT_TRUE(live.count(e.obj)) << i;
        }
        Collect(0);
        EXPECT_EQ(SurvivorsOfList(), held);
        EXPECT_TRUE(Alive(moved, movedSlot));
    }
}

// A young array held by an old object is one of the remembered members a
// cycle pushes over its steps. Its elements are moved at every step while
// members wait (twice while the grey list is not drained), without the
// barrier and reported with GC_ArrayElementsMoved: while it waits itself, while
// its sliced scan is under way and after it, with other members still
// waiting and the grey list drained between steps: every element lives on.
// Stored into a member already marked, the array is queued early, before most
// members. The members' turns follow the set's order, which follows the
// addresses: an array whose own turn would come among the first members is
// set aside (empty, still held, so the next one lies elsewhere) for another.
TEST_F(GCArraySliceTest, ElementsMovedWhileRememberedMembersWaitSurvive) {
    constexpr int kMembers = 300;
    OldHolderOfYoung h(kMembers);
    const auto turnOf = [](const ZMObjectBase* member) {
        int turn = 0, found = -1;
        GC_State().generations[0].objects.ForEach([&](const CObjectSet::Element& e) {
            if (e.v == member) found = turn;
            ++turn;
        });
        return found;
    };
    const auto listName = [](int k) { return k == 0 ? std::string("list") : "list" + std::to_string(k); };
    int setAside = 0;
    for (;; ++setAside) {
        ASSERT_LT(setAside, 64) << "every array's turn came among the first members";
        RValue list;
        list.arr = Array_Create();
        list.flags = 0;
        list.kind = VALUE_ARRAY;
        h.old->AddRValue(listName(setAside).c_str(), &list, 0);
        RValue_Free(&list);
        // Found again after the store: a new variable may move the others.
        RValue* previous = setAside == 0 ? nullptr : ZMObjectBase_FindVarByName(h.old, listName(setAside - 1).c_str());
        m_container = ZMObjectBase_FindVarByName(h.old, listName(setAside).c_str());
        for (int32_t i = 0; i < kCount; ++i) {
            RValue element = previous == nullptr ? ObjectValue(NewStruct()) : previous->arr->m_elements[i];
            Array_SetElement(m_container, &element, nullptr, i);
        }
        if (previous != nullptr) Array_Resize(previous->arr, 0);
        if (turnOf(Array()->m_wrapper) >= kMembers / 4) break;
    }
    for (int32_t i = 0; i < kCount; ++i) m_objects.push_back(Element(i));
    ASSERT_EQ(GC_RememberedCount(0), kMembers + 1 + setAside);
    SteppingClock clock(200);  // every clock read passes the 100 us budget
    ClockScope scope(clock);
    const GCState& s = GC_State();
    bool waitingWhileScanning = false;
    bool waitingAfterScan = false;
    int movesWhileScanning = 0;
    int steps = 0;
    GC_Update(-1);
    // Stored into a member already marked, the array is queued by the barrier
    // now rather than in its own turn among the members (the set's order).
    for (; steps < 100; ++steps) {
        const auto marked = std::find_if(h.members.begin(), h.members.end(), [](ZMObjectBase* m) {
            return m->m_visited == GC_GetCycleCounter();
        });
        if (marked != h.members.end()) {
            (*marked)->AddRValue("list", m_container, 0);
            break;
        }
        GC_Update(-1);
    }
    ASSERT_TRUE(Array()->m_wrapper->m_flags & OBJECT_FLAG_GREY);
    while (GC_CycleInProgress() && steps < 10000) {
        const bool wrapperMarked = Array()->m_wrapper->m_visited == GC_GetCycleCounter();
        const bool membersWait = s.rememberedNext < s.remembered.size();
        const bool scanning = wrapperMarked && membersWait && s.resume < s.grey.size();
        if (wrapperMarked && membersWait && s.resume >= s.grey.size()) waitingAfterScan = true;
        // Only while members wait, and twice while the list is not drained:
        // a rescan queued at every step would outrun the marking.
        if (membersWait && (!scanning || movesWhileScanning++ < 2)) {
            waitingWhileScanning = waitingWhileScanning || scanning;
            RValue* e = Array()->m_elements;
            std::swap(e[0], e[kCount - 1]);
            std::swap(e[1], e[kCount / 2]);
            GC_ArrayElementsMoved(Array());
        }
        GC_Update(-1);
        ++steps;
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
    ASSERT_FALSE(GC_CycleInProgress());
    EXPECT_TRUE(waitingWhileScanning);
    EXPECT_TRUE(waitingAfterScan);
    EXPECT_EQ(SurvivorsOfList(), kCount);
    for (int i = 0; i < kMembers; ++i)
        EXPECT_TRUE(Alive(h.members[static_cast<size_t>(i)], h.slots[static_cast<size_t>(i)])) << i;
}

TEST_F(GCArraySliceTest, ForcedCollectionDuringSlicedScanLeavesNothingQueued) {
    SteppingClock clock(200);
    ClockScope scope(clock);
    BuildList();
    NewStruct();  // garbage
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    GC_Update(0);  // abandons the open cycle and collects at once
    EXPECT_FALSE(GC_CycleInProgress());
    EXPECT_EQ(GC_CheckInvariants(), "");
    for (int32_t i = 0; i < kCount; ++i) EXPECT_FALSE(Element(i)->m_flags & OBJECT_FLAG_GREY) << i;
    EXPECT_EQ(GC_GetStats().freed, 1);
    EXPECT_EQ(SurvivorsOfList(), kCount);
}

// The sweep spread over the steps after the marking: the dead plain structs
// and arrays are freed within the budget step by step, while the mutator
// keeps running between the steps.
class GCSweepTest : public GCTest {
protected:
    static constexpr int kDead = 600;

    // A live holder with a shared array, and kDead dead structs, each with an
    // array of its own holding a string, a link to the previous dead struct
    // and the shared array: dead objects point at dead objects freed in other
    // steps, and at a live array whose count they hold.
    void Build() {
        ZMObjectBase* global = GC_CreateRoots(0);
        m_holder = NewStruct();
        global->AddObject("holder", m_holder, 0);
        RValue shared = ArrayValue(2);
        RValue_SetString(&shared.arr->m_elements[0], "shared text");
        m_holder->AddRValue("shared", &shared, 0);
        RValue_Free(&shared);
        m_shared = ZMObjectBase_FindVarByName(m_holder, "shared")->arr;
        m_sharedCount = m_shared->m_refCount;
        ZMObjectBase* previous = nullptr;
        for (int i = 0; i < kDead; ++i) {
            ZMObjectBase* dead = NewStruct();
            RValue own = ArrayValue(3);
            RValue_SetString(&own.arr->m_elements[1], "dead text");
            dead->AddRValue("own", &own, 0);
            RValue_Free(&own);
            RValue sharedRef;
            sharedRef.arr = m_shared;
            sharedRef.flags = 0;
            sharedRef.kind = VALUE_ARRAY;
            dead->AddRValue("shared", &sharedRef, 0);
            if (previous) dead->AddObject("previous", previous, 0);
            previous = dead;
        }
        m_live = GC_TrackedCount() - 2 * kDead;
    }

    static RValue ArrayValue(int32_t length) {
        RValue v;
        v.arr = Array_Create();
        v.flags = 0;
        v.kind = VALUE_ARRAY;
        Array_Resize(v.arr, length);
        return v;
    }

    // An empty heap and name tables, for one case of a table: release on
    // the collector thread or not, and the 100 us budget.
    static void Restart(bool threaded) {
        GC_FreeAll();
        Variable_InitTables(0, 64, 0);
        GC_SetThreadedRelease(threaded);
        GC_SetTargetFrameTime(100);
    }

    // A new instance no room holds, as a table's insertion leaves it (the
    // mark of one in no table taken): once dead it is torn down at the
    // sweep's start.
    static CInstance* NewListedInstance(int32_t id) {
        auto* instance = new CInstance(0, 0, id, -1, false);
        GC_NoteLinked(instance);
        return instance;
    }

    // Steps until the step that ends the marking has run.
    static int StepUntilSweeping() {
        int steps = 0;
        while (!GC_State().sweeping && steps < 1000) {
            GC_Update(-1);
            ++steps;
            EXPECT_TRUE(GC_CycleInProgress()) << "the sweep ended in the step that began it";
        }
        return steps;
    }

    // The shared array intact and counted by its live holder only.
    void ExpectSharedIntact() {
        GC_WaitForThread();
        EXPECT_EQ(m_shared->m_refCount, m_sharedCount);
        ASSERT_EQ(m_shared->m_length, 2);
        EXPECT_STREQ(m_shared->m_elements[0].str->Text(), "shared text");
    }

    ZMObjectBase* m_holder = nullptr;
    RefArray* m_shared = nullptr;
    int32_t m_sharedCount = 0;
    long m_live = 0;
};

TEST_F(GCSweepTest, DeadObjectsAreFreedOverStepsWhileTheMutatorRuns) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        Restart(threaded);
        SteppingClock clock(10);
        ClockScope scope(clock);
        Build();
        std::vector<std::pair<ZMObjectBase*, int32_t>> fresh;
        int sweepSteps = 0;
        int steps = 0;
        do {
            GC_Update(-1);
            ++steps;
            ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
            const GCState& s = GC_State();
            if (!s.sweeping) continue;
            ++sweepSteps;
            // A new object stored into the holder the marking has already
            // scanned: it lands outside the range being swept and survives.
            ZMObjectBase* obj = NewStruct();
            EXPECT_FALSE(obj->m_slot >= s.rangeStart && obj->m_slot < s.rangeEnd) << "a new object in the swept range";
            m_holder->AddObject(("fresh" + std::to_string(steps)).c_str(), obj, 0);
            fresh.emplace_back(obj, obj->m_slot);
        } while (GC_CycleInProgress() && steps < 1000);
        EXPECT_GT(sweepSteps, 2) << "the sweep took several steps";
        EXPECT_FALSE(GC_CycleInProgress());
        EXPECT_EQ(GC_GetStats().freed, 2 * kDead);
        EXPECT_EQ(GC_TrackedCount(), m_live + static_cast<long>(fresh.size()));
        for (const auto& [obj, slot] : fresh) EXPECT_TRUE(Alive(obj, slot));
        ExpectSharedIntact();
    }
}

// The step that begins the sweep gives the lists the sweep fills room for
// every dead object up front: none of them grows in a later step of the
// sweep (a reallocation there copies the whole list inside one step).
TEST_F(GCSweepTest, TheSweepsListsHaveRoomForEveryDeadObjectFromItsFirstStep) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        Restart(threaded);
        SteppingClock clock(10);
        ClockScope scope(clock);
        Build();
        StepUntilSweeping();
        const GCState& s = GC_State();
        const std::vector<ZMObjectBase*>& sweptDead = s.sweepDead;
        const size_t freeRoom = s.freeStack.capacity();
        const size_t deadRoom = threaded ? sweptDead.capacity() : s.deferredArrays.capacity();
        EXPECT_GE(deadRoom, threaded ? size_t{2 * kDead} : size_t{kDead});
        int steps = 0;
        while (s.sweeping && steps < 1000) {
            EXPECT_EQ(s.freeStack.capacity(), freeRoom) << "step " << steps;
            EXPECT_EQ(threaded ? sweptDead.capacity() : s.deferredArrays.capacity(), deadRoom) << "step " << steps;
            GC_Update(-1);
            ++steps;
        }
        EXPECT_GT(steps, 2);
        while (GC_CycleInProgress() && steps < 1000) {
            GC_Update(-1);
            ++steps;
        }
        EXPECT_EQ(GC_GetStats().freed, 2 * kDead);
        EXPECT_EQ(GC_CheckInvariants(), "");
        ExpectSharedIntact();
    }
}

// After a cycle that freed many objects their slots wait on the free stack,
// empty and unmarked. The next cycle's sweep makes room for its own dead
// only: with none, its lists keep the storage they have (room for the empty
// slots too grew the free stack, copied whole in the step that began the
// sweep); with a new batch of dead in some of those slots, the room it makes
// in its first step still holds them all to the sweep's end.
TEST_F(GCSweepTest, ASweepMakesRoomForItsDeadNotForTheSlotsTheLastOneFreed) {
    struct Case {
        const char* what;
        bool threaded;
        int newDead;
    };
    const Case cases[] = {
        {"nothing new dead, main thread", false, 0},
        {"nothing new dead, collector thread", true, 0},
        {"new dead in freed slots, main thread", false, kDead / 2},
        {"new dead in freed slots, collector thread", true, kDead / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(c.threaded);
        SteppingClock clock(10);
        ClockScope scope(clock);
        Build();
        Collect(0);
        ASSERT_EQ(GC_TrackedCount(), m_live);
        GCState& s = GC_State();
        ASSERT_GE(s.freeStack.size(), size_t{2 * kDead});
        // Each new dead struct holds an array: both are swept.
        for (int i = 0; i < c.newDead; ++i) {
            RValue own = ArrayValue(1);
            NewStruct()->AddRValue("own", &own, 0);
            RValue_Free(&own);
        }
        // Each list with room for as many more as there are objects (what a
        // sweep that found every object dead would need) when nothing new is
        // dead, and with none when there are new dead: the sweep's first
        // step must make the room for them.
        const size_t more = c.newDead == 0 ? static_cast<size_t>(GC_TrackedCount()) : 0;
        s.sweepDead.shrink_to_fit();
        s.sweepDead.reserve(more);
        s.freeStack.shrink_to_fit();
        s.freeStack.reserve(s.freeStack.size() + more);
        s.deferredArrays.shrink_to_fit();
        s.deferredArrays.reserve(s.deferredArrays.size() + more);
        auto deadRoom = [&s, &c] { return c.threaded ? s.sweepDead.capacity() : s.deferredArrays.capacity(); };
        const size_t freeRoomBefore = s.freeStack.capacity();
        const size_t deadRoomBefore = deadRoom();
        // The room the step that begins the sweep makes (with nothing dead
        // the cycle may end in that step).
        GC_SetScheduledGeneration(0);
        int steps = 0;
        do {
            GC_Update(-1);
            ++steps;
        } while (!s.sweeping && GC_CycleInProgress() && steps < 1000);
        const size_t freeRoom = s.freeStack.capacity();
        const size_t room = deadRoom();
        if (c.newDead == 0) {
            EXPECT_EQ(freeRoom, freeRoomBefore);
            EXPECT_EQ(room, deadRoomBefore);
        } else {
            EXPECT_TRUE(s.sweeping) << "the sweep ended in the step that began it";
        }
        while (GC_CycleInProgress() && steps < 1000) {
            GC_Update(-1);
            ++steps;
            EXPECT_EQ(s.freeStack.capacity(), freeRoom) << "step " << steps;
            if (s.sweeping) {
                EXPECT_EQ(deadRoom(), room) << "step " << steps;
            }
        }
        EXPECT_FALSE(GC_CycleInProgress());
        EXPECT_EQ(GC_GetStats().freed, 2 * c.newDead);
        EXPECT_EQ(GC_TrackedCount(), m_live);
        EXPECT_EQ(GC_CheckInvariants(), "");
        ExpectSharedIntact();
    }
}

// The lists a cycle makes room in up front (the remembered members listed at
// its start, the sweep's free slots and dead objects) take counts that creep
// up from cycle to cycle as a game's heap does. A list that must grow takes
// at least twice its room: one sized to each new highest count would be made
// again in nearly every cycle.
TEST_F(GCSweepTest, TheCyclesUpFrontListsGrowTwofoldAsTheirCountsCreepUp) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        Restart(threaded);
        GCState& s = GC_State();
        // The lists start with no more room than they hold, whatever the
        // cases before left them.
        for (std::vector<ZMObjectBase*>* list : {&s.remembered, &s.sweepDead, &s.thread.dead}) list->shrink_to_fit();
        s.deferredArrays.shrink_to_fit();
        s.freeStack.shrink_to_fit();
        ZMObjectBase* global = GC_CreateRoots(0);
        const long roots = GC_TrackedCount();
        auto room = [&s] {
            return s.remembered.capacity() + s.freeStack.capacity() + s.sweepDead.capacity() +
                   s.thread.dead.capacity() + s.deferredArrays.capacity();
        };
        // Old holders, one more each round, each given a young object in
        // place of the last round's: generation 1's set (the holders) and the
        // dead (the young objects let go of) grow by one a round.
        constexpr int kRounds = 64;
        constexpr int kFirst = 300;
        std::vector<ZMObjectBase*> holders;
        int grown = 0;
        size_t before = 0;
        for (int round = 0; round < kRounds; ++round) {
            GC_SetCurrentGeneration(4);
            while (holders.size() < size_t{kFirst} + size_t(round)) {
                holders.push_back(NewStruct());
                global->AddObject(("h" + std::to_string(holders.size())).c_str(), holders.back(), 0);
            }
            GC_SetCurrentGeneration(0);
            for (ZMObjectBase* holder : holders) holder->AddObject("young", NewStruct(), 0);
            Collect(1);
            ASSERT_EQ(GC_RememberedCount(1), int32_t(holders.size())) << "round " << round;
            if (round > 1 && room() > before) ++grown;
            before = room();
        }
        // Each cycle freed all it let go of: the holders and their young live on.
        EXPECT_EQ(GC_TrackedCount(), roots + 2 * long(holders.size()));
        EXPECT_LE(grown, 4);
    }
}

// A sweep on the main thread keeps the records of the dead arrays until every
// dead object has released its values; it then releases them within the
// budget too, over steps of their own when they are many, before the cycle
// ends.
TEST_F(GCSweepTest, MainThreadSweepReleasesTheDeadArraysRecordsOverSteps) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    Build();
    StepUntilSweeping();
    const GCState& s = GC_State();
    int recordSteps = 0;
    size_t queued = SIZE_MAX;
    int steps = 0;
    while (GC_CycleInProgress() && steps < 1000) {
        GC_Update(-1);
        ++steps;
        ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
        if (!s.sweeping || s.sweepNext < s.rangeEnd) continue;
        // Every dead object is freed; only records are left.
        EXPECT_FALSE(s.deferArrayFrees);
        EXPECT_FALSE(s.deferredArrays.empty());
        EXPECT_LT(s.deferredArrays.size(), queued) << "step " << steps;
        queued = s.deferredArrays.size();
        ++recordSteps;
    }
    EXPECT_GE(recordSteps, 2);
    EXPECT_FALSE(GC_CycleInProgress());
    EXPECT_TRUE(s.deferredArrays.empty());
    EXPECT_EQ(GC_GetStats().freed, 2 * kDead);
    EXPECT_EQ(GC_TrackedCount(), m_live);
    ExpectSharedIntact();
}

// The step whose marking ends begins the sweep only when the time the last
// cycle of the generation took from there to its first free still fits in
// its budget (0 before any cycle was timed); else the sweep begins in the
// next step. Either way the cycle frees the same objects, and the time it
// took is kept for the next cycle.
TEST_F(GCSweepTest, TheSweepBeginsInTheStepThatEndsTheMarkingOnlyWhenItsStartFits) {
    struct Case {
        int64_t lastStartUs;
        bool begunAtOnce;
    };
    for (const Case& c : {Case{0, true}, Case{40, true}, Case{95, false}, Case{400, false}}) {
        SCOPED_TRACE(c.lastStartUs);
        Restart(false);
        SteppingClock clock(10);
        ClockScope scope(clock);
        Build();  // little to mark: the first step ends the marking early
        GCState& s = GC_State();
        s.sweepStartUs[0] = c.lastStartUs;
        GC_Update(-1);
        ASSERT_TRUE(GC_CycleInProgress());
        EXPECT_EQ(s.resume, s.grey.size()) << "the first step ends the marking";
        EXPECT_EQ(s.sweeping, c.begunAtOnce);
        // The sweep frees within what is left of the step that begins it.
        EXPECT_EQ(GC_TrackedCount() < m_live + 2 * kDead, c.begunAtOnce);
        if (!c.begunAtOnce) {
            GC_Update(-1);
            EXPECT_TRUE(s.sweeping) << "the next step begins it";
        }
        int steps = 0;
        while (GC_CycleInProgress() && steps < 1000) {
            GC_Update(-1);
            ++steps;
        }
        EXPECT_EQ(GC_GetStats().freed, 2 * kDead);
        EXPECT_EQ(GC_TrackedCount(), m_live);
        EXPECT_GE(s.sweepStartUs[0], 0);
        EXPECT_LT(s.sweepStartUs[0], 95);
        EXPECT_EQ(GC_CheckInvariants(), "");
        ExpectSharedIntact();
    }
}

// The tear-downs the sweep's start has to do count in its expected time at
// the last timed rate (250 ns before one was timed): 400 dead instances at
// 1 us or at that first guess leave the sweep to the next step, at 1 ns they
// are torn down at once. The instances are freed either way, and the rate of
// this sweep is kept.
TEST_F(GCSweepTest, TheSweepStartCountsItsTearDownsAtTheLastTimedRate) {
    struct Case {
        int64_t tearDownNs;  // 0: none timed yet
        bool begunAtOnce;
    };
    for (const Case& c : {Case{0, false}, Case{1000, false}, Case{1, true}}) {
        SCOPED_TRACE(c.tearDownNs);
        Restart(false);
        SteppingClock clock(10);
        ClockScope scope(clock);
        GC_CreateRoots(0);
        std::vector<std::pair<ZMObjectBase*, int32_t>> dead;
        for (int i = 0; i < 400; ++i) {
            CInstance* instance = NewListedInstance(200000 + i);
            dead.emplace_back(instance, instance->m_slot);
        }
        GCState& s = GC_State();
        s.tearDownNs = c.tearDownNs;
        GC_Update(-1);
        ASSERT_TRUE(GC_CycleInProgress());
        EXPECT_EQ(s.resume, s.grey.size()) << "the first step ends the marking";
        EXPECT_EQ(s.sweeping, c.begunAtOnce);
        int steps = 0;
        while (GC_CycleInProgress() && steps < 1000) {
            GC_Update(-1);
            ++steps;
        }
        EXPECT_EQ(GC_GetStats().freed, 400);
        for (const auto& [obj, slot] : dead) EXPECT_FALSE(Alive(obj, slot));
        EXPECT_GT(s.tearDownNs, 0);
        EXPECT_LT(s.tearDownNs, 1000);
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
}

// An instance and a weak reference's target, both dead, are out of every
// table that could find them (their weak references read nothing) once the
// step that ends the marking has run, while the sweep still has steps to go.
TEST_F(GCSweepTest, InstancesAndWeakTargetsAreTornDownInTheStepThatEndsTheMarking) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    Build();
    ZMObjectBase* target = NewStruct();  // dead, but a live weak reference points at it
    auto* instance = new CInstance(0, 0, 100001, -1, false);  // dead: no room holds it
    CWeakRef* refs[] = {CWeakRef_Create(target), CWeakRef_Create(instance)};
    m_holder->AddObject("toTarget", refs[0], 0);
    m_holder->AddObject("toInstance", refs[1], 0);
    const int32_t instanceSlot = instance->m_slot;
    const int32_t targetSlot = target->m_slot;
    StepUntilSweeping();
    ASSERT_GT(GC_TrackedCount(), m_live + 2) << "dead objects are left for later steps";
    for (CWeakRef* ref : refs) {
        RValue out;
        CWeakRef_GetRef(&out, ref, nullptr, 0, nullptr);
        EXPECT_EQ(out.kind, static_cast<uint32_t>(VALUE_UNDEFINED));
    }
    int steps = 0;
    while (GC_CycleInProgress() && steps < 1000) {
        GC_Update(-1);
        ++steps;
        ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
    }
    EXPECT_FALSE(Alive(instance, instanceSlot));
    EXPECT_FALSE(Alive(target, targetSlot));
    EXPECT_EQ(GC_GetStats().freed, 2 * kDead + 2);
    for (CWeakRef* ref : refs) EXPECT_TRUE(Alive(ref, ref->m_slot));
    ExpectSharedIntact();
}

// A dead instance marked unlinked is left out of the sweep's start and torn
// down where the sweep frees it, with the same tear-down as an unmarked one
// gets at the start: once, before its variables are released, on either
// release path.
TEST_F(GCSweepTest, AnUnlinkedInstanceIsTornDownWhereTheSweepFreesIt) {
    // The provider's part of every tear-down: the instance's id, and whether
    // its variable was still set (the tear-down before the release of its
    // values, not the destructor's after it).
    struct Forgets : CNullInstanceRecordProvider {
        std::vector<std::pair<int32_t, bool>> calls;
        void Forget(CInstance* instance) override {
            const RValue* hp = ZMObjectBase_FindVarByName(instance, "hp");
            calls.emplace_back(instance->m_id, hp != nullptr && (hp->kind & KIND_MASK) == VALUE_REAL);
        }
        std::vector<int32_t> TearDowns() const {
            std::vector<int32_t> ids;
            for (const auto& [id, before] : calls)
                if (before) ids.push_back(id);
            return ids;
        }
        long CallsOf(int32_t id) const {
            return std::count_if(calls.begin(), calls.end(), [id](const auto& c) { return c.first == id; });
        }
    } forgets;
    ProviderScope<IInstanceRecordProvider> provider(InstanceRecord_SetProvider, &forgets);
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "collector thread's path" : "main thread's path");
        SteppingClock clock(10);
        ClockScope scope(clock);
        Restart(threaded);
        forgets.calls.clear();
        Build();
        // Both after the dead structs in slot order: the sweep's first step
        // does not reach them.
        auto* marked = new CInstance(0, 0, 100001, -1, false);  // in no table: marked from the start
        CInstance* plain = NewListedInstance(100002);
        for (CInstance* instance : {marked, plain}) instance->AddReal("hp", 5, 0);
        ASSERT_TRUE(marked->m_flags & OBJECT_FLAG_UNLINKED);
        EXPECT_FALSE(plain->m_flags & OBJECT_FLAG_UNLINKED);
        ASSERT_TRUE(GC_IsFreeableLater(marked->m_slot));
        EXPECT_FALSE(GC_IsFreeableLater(plain->m_slot));
        const int32_t markedSlot = marked->m_slot, plainSlot = plain->m_slot;
        StepUntilSweeping();
        ASSERT_TRUE(Alive(marked, markedSlot)) << "the sweep's first step reached the instances";
        EXPECT_EQ(forgets.TearDowns(), std::vector<int32_t>{100002})
            << "only the unmarked instance is torn down at the sweep's start";
        int steps = 0;
        while (GC_CycleInProgress() && steps < 1000) {
            GC_Update(-1);
            ++steps;
            ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
        }
        EXPECT_EQ(forgets.TearDowns(), (std::vector<int32_t>{100002, 100001}));
        EXPECT_FALSE(Alive(marked, markedSlot));
        EXPECT_FALSE(Alive(plain, plainSlot));
        EXPECT_EQ(GC_GetStats().freed, 2 * kDead + 2);
        ExpectSharedIntact();
        EXPECT_EQ(forgets.CallsOf(100001), forgets.CallsOf(100002)) << "the same work for both";
    }
}

// Many dead instances that were never in a table (made and dropped by a
// script, no room holding them) are none of the sweep start's tear-downs:
// each is torn down where the sweep frees it, so no step tears down more
// than the sweep frees between two reads of the clock, on either release
// path.
TEST_F(GCSweepTest, DeadInstancesInNoTableAreTornDownOverTheSweepsSteps) {
    // The tear-downs: the provider's calls while the instance's variable is
    // still set (the destructor's own call comes after its release).
    struct Forgets : CNullInstanceRecordProvider {
        std::atomic<int64_t> calls{0};
        void Forget(CInstance* instance) override {
            const RValue* hp = ZMObjectBase_FindVarByName(instance, "hp");
            if (hp != nullptr && (hp->kind & KIND_MASK) == VALUE_REAL) ++calls;
        }
    } forgets;
    ProviderScope<IInstanceRecordProvider> provider(InstanceRecord_SetProvider, &forgets);
    constexpr int kInstances = 2000;
    // The sweep reads the clock every 16 frees: a step of 100 us on a clock
    // that moves 10 us a read frees a few times that.
    constexpr int64_t kMostTearDownsAStep = 160;
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "collector thread's path" : "main thread's path");
        SteppingClock clock(10);
        ClockScope scope(clock);
        Restart(threaded);
        forgets.calls = 0;
        GC_CreateRoots(0);
        for (int i = 0; i < kInstances; ++i) (new CInstance(0, 0, 300000 + i, -1, false))->AddReal("hp", 1, 0);
        int64_t most = 0;
        int steps = 0;
        GC_SetScheduledGeneration(0);
        do {
            const int64_t before = forgets.calls;
            GC_Update(-1);
            most = std::max(most, forgets.calls - before);
            ++steps;
            ASSERT_EQ(GC_CheckInvariants(), "") << "step " << steps;
        } while (GC_CycleInProgress() && steps < 10000);
        EXPECT_FALSE(GC_CycleInProgress());
        GC_WaitForThread();
        EXPECT_EQ(forgets.calls.load(), kInstances) << "each torn down once";
        EXPECT_EQ(GC_GetStats().freed, kInstances);
        EXPECT_LE(most, kMostTearDownsAStep);
    }
}

// A forced collection, a collection at a safe point and the whole-heap free
// that come while a sweep is in progress: the first two finish it (and the
// forced one then runs its own cycle), the last frees what it held.
TEST_F(GCSweepTest, SweepInProgressIsFinishedByWhatComesBeforeItsEnd) {
    enum class Then { Forced, SafePoint, FreeAll };
    for (const bool threaded : {false, true}) {
        for (const Then then : {Then::Forced, Then::SafePoint, Then::FreeAll}) {
            SCOPED_TRACE(testing::Message() << "threaded " << threaded << " case " << static_cast<int>(then));
            Restart(threaded);
            SteppingClock clock(10);
            ClockScope scope(clock);
            Build();
            StepUntilSweeping();
            ASSERT_GT(GC_TrackedCount(), m_live);
            switch (then) {
                case Then::Forced:
                    GC_Update(0);
                    break;
                case Then::SafePoint: {
                    const int64_t before = GC_InFrameCollections();
                    GC_MakeInFrameCollectionDue();
                    GC_SafePoint();
                    EXPECT_EQ(GC_InFrameCollections(), before + 1);
                    break;
                }
                case Then::FreeAll:
                    GC_FreeAll();
                    EXPECT_FALSE(GC_State().sweeping);
                    EXPECT_EQ(GC_TrackedCount(), 0);
                    continue;
            }
            GC_WaitForThread();
            EXPECT_FALSE(GC_State().sweeping);
            EXPECT_FALSE(GC_CycleInProgress());
            EXPECT_EQ(GC_TrackedCount(), m_live);
            EXPECT_EQ(GC_CheckInvariants(), "");
            ExpectSharedIntact();
        }
    }
}

// A dead struct still in a younger generation's remembered set, left for a
// later step by the sweep of an older generation, points at a dead instance
// the sweep has already freed: a collection forced before the sweep ends
// must not take the set as roots and mark through it.
TEST_F(GCSweepTest, ForcedCollectionNeverMarksWhatTheSweepLeftForLater) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    Build();
    GC_SetCurrentGeneration(1);
    ZMObjectBase* old = NewStruct();
    m_holder->AddObject("old", old, 0);
    GC_SetCurrentGeneration(0);
    ZMObjectBase* remembered = NewStruct();
    old->AddObject("young", remembered, 0);
    ASSERT_TRUE(GC_IsRemembered(0, remembered));
    remembered->AddObject("instance", new CInstance(0, 0, 100002, -1, false), 0);
    old->AddReal("young", 0, 0);  // now dead, but still in generation 0's set
    const int32_t slot = remembered->m_slot;
    GC_SetScheduledGeneration(1);
    StepUntilSweeping();
    ASSERT_TRUE(Alive(remembered, slot)) << "left for a later step";
    GC_Update(0);
    GC_WaitForThread();
    EXPECT_FALSE(Alive(remembered, slot));
    EXPECT_FALSE(GC_IsRemembered(0, remembered));
    EXPECT_EQ(GC_CheckInvariants(), "");
    ExpectSharedIntact();
}

// Dispose passes longer than a step's budget: kDead unreachable structs in a
// row, every tenth with a dispose method when asked, under a runner that
// records whom it is called for.
class GCDisposePassTest : public GCTest {
protected:
    static constexpr int kDead = 2000;

    struct Recorder : CNullRunnerProvider {
        std::vector<ZMObjectBase*> called;
        ZMObjectBase* global = nullptr;
        ZMObjectBase* resurrect = nullptr;  // stored in the global at the first call
        bool CallMethodSelf(RValue*, ZMObjectBase* self) override {
            called.push_back(self);
            if (resurrect && called.size() == 1) StoreObject(global, Variable_GetId(nullptr, "back"), resurrect);
            return true;
        }
    };

    void SetUp() override {
        GCTest::SetUp();
        Runner_SetProvider(&m_runner);  // the base restores the one it found
        m_disposeId = Id("@@Dispose@@");
    }

    void Build(bool withMethods) {
        if (!m_global) m_global = GC_CreateRoots(0);
        m_runner.global = m_global;
        for (int i = 0; i < kDead; ++i) {
            ZMObjectBase* obj = NewStruct();
            obj->AddReal("x", i, 0);
            if (withMethods && i % 10 == 0) {
                StoreObject(obj, m_disposeId, CScriptRef_Create());
                m_disposable.push_back(obj);
            }
            m_dead.emplace_back(obj, obj->m_slot);
        }
        std::sort(m_disposable.begin(), m_disposable.end(),
                  [](ZMObjectBase* a, ZMObjectBase* b) { return a->m_slot < b->m_slot; });
    }

    ZMObjectBase* NewDisposable() {
        ZMObjectBase* obj = NewStruct();
        StoreObject(obj, m_disposeId, CScriptRef_Create());
        return obj;
    }

    // Steps one cycle of generation 0 to its end; the steps it took.
    static int StepCycle() {
        GC_SetScheduledGeneration(0);
        int steps = 0;
        do {
            GC_Update(-1);
            ++steps;
        } while (GC_CycleInProgress() && steps < 1000);
        EXPECT_EQ(GC_CheckInvariants(), "");
        return steps;
    }

    int DeadAlive() const {
        return static_cast<int>(std::count_if(m_dead.begin(), m_dead.end(),
                                              [](const auto& d) { return Alive(d.first, d.second); }));
    }

    Recorder m_runner;
    int32_t m_disposeId = -1;
    ZMObjectBase* m_global = nullptr;
    std::vector<std::pair<ZMObjectBase*, int32_t>> m_dead;
    std::vector<ZMObjectBase*> m_disposable;  // in slot order
    std::vector<std::pair<ZMObjectBase*, int32_t>> m_later;
    ZMObjectBase* m_fresh = nullptr;
    ZMObjectBase* m_holder = nullptr;
};

// Whole in one step or over several within the budget, the pass calls every
// disposable dead object once, in slot order, and its cycle ends without a
// sweep; the next cycle frees them all without calling any again.
TEST_F(GCDisposePassTest, ThePassCallsTheSameObjectsInSlotOrderWhetherWholeOrOverSteps) {
    struct Case {
        int64_t budgetUs;  // 0: untimed, the pass whole
        bool overSteps;
    };
    for (const Case& c : {Case{0, false}, Case{100, true}}) {
        SCOPED_TRACE(c.budgetUs);
        GC_FreeAll();
        Variable_InitTables(0, 64, 0);
        m_disposeId = Id("@@Dispose@@");
        m_global = nullptr;
        m_dead.clear();
        m_disposable.clear();
        m_runner.called.clear();
        SteppingClock clock(10);
        ClockScope scope(clock);
        GC_SetTargetFrameTime(c.budgetUs);
        Build(true);
        const int steps = StepCycle();
        EXPECT_EQ(steps > 1, c.overSteps) << steps << " steps";
        EXPECT_EQ(m_runner.called, m_disposable);
        EXPECT_EQ(DeadAlive(), kDead) << "the cycle ended without a sweep";
        m_runner.called.clear();
        StepCycle();
        EXPECT_TRUE(m_runner.called.empty());
        EXPECT_EQ(DeadAlive(), 0);
    }
}

// A pass that finds no method, spread over steps, goes on to the sweep of the
// same cycle, which frees every dead object and keeps what the mutator made
// between the steps.
TEST_F(GCDisposePassTest, APassThatCallsNothingOverStepsEndsInTheSweepOfItsCycle) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    Build(false);
    GC_SetScheduledGeneration(0);
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    GCState& s = GC_State();
    EXPECT_EQ(s.resume, s.grey.size()) << "the first step ends the marking";
    EXPECT_FALSE(s.sweeping) << "the pass goes on in the next step";
    ZMObjectBase* fresh = NewStruct();
    StoreObject(m_global, Id("fresh"), fresh);
    const int32_t freshSlot = fresh->m_slot;
    const int steps = 1 + StepCycle();
    EXPECT_GT(steps, 2);
    EXPECT_TRUE(m_runner.called.empty());
    EXPECT_EQ(DeadAlive(), 0);
    EXPECT_EQ(GC_GetStats().freed, kDead);
    EXPECT_TRUE(Alive(fresh, freshSlot));
}

// What the mutator does between the pass's steps: an object made then is not
// looked at by this pass, a reachable one dropped then is not called before
// the next cycle, and one that a method makes reachable again after the pass
// began is still called, on the marks the pass began with, as the rest of the
// range, and then kept.
TEST_F(GCDisposePassTest, TheMutatorBetweenThePassStepsIsLeftToTheNextCycles) {
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    // Kept off the stack, which the collector reads for roots; the dropped
    // one held through a struct, as the global's own targets are remembered.
    m_global = GC_CreateRoots(0);
    m_holder = NewStruct();
    StoreObject(m_global, Id("holder"), m_holder);
    m_later.emplace_back(NewDisposable(), 0);  // dropped between the steps
    StoreObject(m_holder, Id("dropped"), m_later[0].first);
    Build(true);
    m_runner.resurrect = m_disposable.back();
    const int32_t resurrectedSlot = m_disposable.back()->m_slot;
    GC_SetScheduledGeneration(0);
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    ASSERT_FALSE(m_runner.called.empty());
    ASSERT_NE(m_runner.called.back(), m_disposable.back()) << "the pass goes on in later steps";
    m_holder->AddReal("dropped", 0, 0);
    m_later.emplace_back(NewDisposable(), 0);  // made between the steps, never reachable
    m_fresh = NewDisposable();
    StoreObject(m_global, Id("fresh"), m_fresh);
    const int32_t freshSlot = m_fresh->m_slot;
    for (auto& later : m_later) later.second = later.first->m_slot;
    StepCycle();
    EXPECT_EQ(m_runner.called, m_disposable);
    // The next cycle calls the two that died since, in slot order, and ends
    // without a sweep; the one after frees every disposed object.
    m_runner.called.clear();
    StepCycle();
    std::vector<ZMObjectBase*> next = {m_later[0].first, m_later[1].first};
    std::sort(next.begin(), next.end(), [](ZMObjectBase* a, ZMObjectBase* b) { return a->m_slot < b->m_slot; });
    EXPECT_EQ(m_runner.called, next);
    EXPECT_EQ(DeadAlive(), kDead);
    m_runner.called.clear();
    StepCycle();
    EXPECT_TRUE(m_runner.called.empty());
    EXPECT_EQ(DeadAlive(), 1);
    EXPECT_TRUE(Alive(m_runner.resurrect, resurrectedSlot));
    EXPECT_TRUE(Alive(m_fresh, freshSlot));
    for (const auto& later : m_later) EXPECT_FALSE(Alive(later.first, later.second));
}

// A pass that ends in a step, at its start or after the marking, with less
// of the budget left than the sweep's start takes (here the tear-down of
// weak targets and their references) leaves the sweep to the next step:
// nothing is torn down in the step that ends the pass. The cycle then frees
// every dead object, its weak references cleared, and calls nothing.
TEST_F(GCDisposePassTest, APassEndingLateLeavesTheSweepsStartToTheNextStep) {
    struct Case {
        const char* name;
        bool plainDead;   // kDead dead structs besides the weak targets
        int weakTargets;
        bool endsAtAStepStart;
    };
    const Case cases[] = {
        {"a pass over steps, ending at a step's start", true, 600, true},
        {"a pass ending in the step it began, after the marking", false, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GC_FreeAll();
        Variable_InitTables(0, 64, 0);
        m_disposeId = Id("@@Dispose@@");
        m_global = nullptr;
        m_dead.clear();
        SteppingClock clock(10);
        ClockScope scope(clock);
        GC_SetTargetFrameTime(100);
        if (c.plainDead) Build(false);
        if (!m_global) m_global = GC_CreateRoots(0);
        // The references live, held by a rooted array; their targets die.
        RefArray* held = Array_Create();
        Array_Resize(held, c.weakTargets);
        RValue list;
        list.arr = held;
        list.flags = 0;
        list.kind = VALUE_ARRAY;
        m_global->AddRValue("refs", &list, 0);
        RValue_Free(&list);
        std::vector<CWeakRef*> refs;
        for (int i = 0; i < c.weakTargets; ++i) {
            refs.push_back(CWeakRef_Create(NewStruct()));
            RValue v;
            v.obj = refs.back();
            v.flags = 0;
            v.kind = VALUE_OBJECT;
            GCContextScope scope(held->m_wrapper);
            RValue_Assign(&held->m_elements[i], &v);
        }
        GC_SetScheduledGeneration(0);
        GCState& s = GC_State();
        int steps = 0;
        int passEndedAt = -1;
        bool endedAtAStepStart = false;
        do {
            const bool passing = s.disposing;
            GC_Update(-1);
            ++steps;
            if (passEndedAt < 0 && s.disposeDone && !s.disposing && GC_CycleInProgress()) {
                passEndedAt = steps;
                endedAtAStepStart = passing;
                EXPECT_FALSE(s.sweeping);
                EXPECT_EQ(DeadAlive(), static_cast<int>(m_dead.size()));
                for (CWeakRef* ref : refs) ASSERT_NE(ref->m_pWeakRef, nullptr) << "torn down in the pass's last step";
            }
        } while (GC_CycleInProgress() && steps < 1000);
        ASSERT_FALSE(GC_CycleInProgress());
        EXPECT_EQ(GC_CheckInvariants(), "");
        ASSERT_GT(passEndedAt, 0);
        EXPECT_EQ(endedAtAStepStart, c.endsAtAStepStart);
        EXPECT_GT(steps, passEndedAt);
        EXPECT_TRUE(m_runner.called.empty());
        EXPECT_EQ(DeadAlive(), 0);
        for (CWeakRef* ref : refs) EXPECT_EQ(ref->m_pWeakRef, nullptr);
    }
}

// Counts the dispose calls the object base asks for.
class GCTestDisposeCount : public CNullMethodProvider {
public:
    void Dispose(ZMObjectBase*) override { ++calls; }
    int calls = 0;
};

// A struct found dead by a sweep on the main thread is recycled without the
// dispose hook: its "dispose" member may be an object the same sweep has
// already freed (here the method, in the lower slot), and its other members
// too. A struct recycled while alive still gets the call.
TEST_F(GCTest, SweepRecyclesADeadStructWithoutTheDisposeHook) {
    GCTestDisposeCount dispose;
    const ProviderScope<IMethodProvider> methods{Method_SetProvider, &dispose};
    const int& calls = dispose.calls;
    GC_CreateRoots(0);
    CScriptRef* method = CScriptRef_Create();
    ZMObjectBase* obj = NewStruct();
    StoreObject(obj, Id("dispose"), method);
    ASSERT_LT(method->m_slot, obj->m_slot);
    ASSERT_EQ(obj->m_yyvars, nullptr);
    const int32_t slot = obj->m_slot;
    Collect(0);
    EXPECT_FALSE(Alive(obj, slot));
    EXPECT_EQ(calls, 0);
    ZMObjectBase::Recycle(NewStruct(), true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// The grey list keeps its entries in order, by index and in ForEach, as it
// grows over segments, drops whole segments from its front and is emptied;
// the segments it drops or empties serve again rather than new ones.
TEST(GCGreyListTest, EntriesKeepTheirOrderAcrossSegmentsDropsAndReuse) {
    constexpr size_t kSeg = GCGreyList::kSegment;
    struct Case {
        const char* name;
        size_t pushes;    // before the drop
        size_t resume;    // the read position the drop is made at
        size_t more;      // pushed after the drop
    };
    const Case cases[] = {
        {"within the first segment", kSeg / 2, kSeg / 4, 3},
        {"the tail's segment full, all read", kSeg * 2, kSeg * 2, kSeg + 1},
        {"the tail's segment full, one left", kSeg * 2, kSeg * 2 - 1, 5},
        {"a partial tail, two segments read", kSeg * 3 + 7, kSeg * 2 + 9, kSeg * 2},
        {"nothing read", kSeg * 2 + 1, 0, kSeg},
    };
    auto entry = [](size_t n) { return GCGreyEntry{reinterpret_cast<void*>((n + 1) * 16), static_cast<int32_t>(n), 0, 0, 0}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCGreyList list;
        for (int round = 0; round < 2; ++round) {
            std::vector<size_t> model;
            size_t n = 0;
            for (size_t i = 0; i < c.pushes; ++i, ++n) {
                list.push_back(entry(n));
                model.push_back(n);
            }
            ASSERT_EQ(list.size(), model.size());
            const size_t segments = c.resume / kSeg;
            list.DropFront(segments);
            model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(segments * kSeg));
            const size_t resume = c.resume - segments * kSeg;
            for (size_t i = 0; i < c.more; ++i, ++n) {
                list.push_back(entry(n));
                model.push_back(n);
            }
            ASSERT_EQ(list.size(), model.size());
            for (size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(list[i].ptr, entry(model[i]).ptr) << i;
                ASSERT_EQ(list[i].next, static_cast<int32_t>(model[i])) << i;
            }
            std::vector<size_t> seen;
            list.ForEach(resume, [&seen](const GCGreyEntry& e) { seen.push_back(static_cast<size_t>(e.next)); });
            EXPECT_EQ(seen, std::vector<size_t>(model.begin() + static_cast<std::ptrdiff_t>(resume), model.end()));
            const size_t allocated = list.SegmentCount();
            EXPECT_LE(allocated, (c.pushes + c.more + kSeg - 1) / kSeg + 1);
            list.clear();
            EXPECT_EQ(list.size(), 0u);
            // The second round fills the same room again.
            if (round == 1) { EXPECT_EQ(list.SegmentCount(), allocated); }
        }
    }
}

// A wide heap whose grey list spans several segments, marked over many
// steps: between the steps the list drops the segments already marked, and
// every reachable object is still marked exactly once, including those
// queued behind the drops. An object freed while queued in a later segment
// leaves its entry empty, and the list's room stays bounded by what waits.
TEST_F(GCTest, AMarkingOverManySegmentsMarksEveryReachableObjectOnce) {
    constexpr int kChildren = static_cast<int>(GCGreyList::kSegment) * 3 + 100;
    WideHeap heap(kChildren);
    const std::vector<ZMObjectBase*>& children = heap.children;
    for (int i = 0; i < 300; ++i) NewStruct();  // garbage
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    GC_Update(-1);
    ASSERT_TRUE(GC_CycleInProgress());
    GCState& s = GC_State();
    // Step until the marking has gone past the first two segments, then free
    // a child still queued near the list's end.
    int steps = 1;
    while (GC_CycleInProgress() && s.resume + 2 * GCGreyList::kSegment < s.grey.size() && steps < 10000) {
        GC_Update(-1);
        ++steps;
    }
    ASSERT_TRUE(GC_CycleInProgress());
    int freed = -1;
    for (int i = kChildren - 1; i >= 0 && freed < 0; --i)
        if (children[static_cast<size_t>(i)]->m_flags & OBJECT_FLAG_GREY) freed = i;
    ASSERT_GE(freed, 0);
    heap.LetGo(freed);
    delete children[static_cast<size_t>(freed)];
    size_t mostSegments = s.grey.SegmentCount();
    while (GC_CycleInProgress() && steps < 20000) {
        GC_Update(-1);
        ++steps;
        mostSegments = std::max(mostSegments, s.grey.SegmentCount());
    }
    ASSERT_FALSE(GC_CycleInProgress());
    EXPECT_EQ(GC_CheckInvariants(), "");
    EXPECT_GT(steps, 8);
    const GCStats stats = GC_GetStats();
    EXPECT_EQ(stats.freed, 300);
    EXPECT_EQ(stats.touched, 4 + kChildren - 1);
    for (int i = 0; i < kChildren; ++i)
        if (i != freed) {
            EXPECT_TRUE(Alive(children[static_cast<size_t>(i)], children[static_cast<size_t>(i)]->m_slot)) << i;
        }
    EXPECT_LE(mostSegments, static_cast<size_t>(kChildren) / GCGreyList::kSegment + 2);
}

// Queued objects freed while a cycle marks over several segments, the list
// having dropped the segments already marked: each one's own entry, found
// by its slot wherever it waits (the next to be marked, the middle, the
// last pushed), is emptied whether it is deleted or recycled, no other entry
// is touched, and the cycle ends marking every other child once.
TEST_F(GCTest, AQueuedObjectFreedMidCycleLeavesOnlyItsOwnEntryEmpty) {
    constexpr int kChildren = static_cast<int>(GCGreyList::kSegment) * 3 + 100;
    WideHeap heap(kChildren);
    const std::vector<ZMObjectBase*>& children = heap.children;
    SteppingClock clock(10);
    ClockScope scope(clock);
    GC_SetTargetFrameTime(100);
    GC_Update(-1);
    GCState& s = GC_State();
    int steps = 1;
    while (GC_CycleInProgress() && s.grey.Dropped() == 0 && steps < 10000) {
        GC_Update(-1);
        ++steps;
        ASSERT_EQ(GC_CheckInvariants(), "");
    }
    ASSERT_TRUE(GC_CycleInProgress());
    ASSERT_GT(s.grey.Dropped(), 0u);
    // The queued children in the order of their entries.
    std::vector<int> queued;
    s.grey.ForEach(s.resume, [&](const GCGreyEntry& e) {
        for (int i = 0; i < kChildren; ++i)
            if (e.ptr == children[static_cast<size_t>(i)]) queued.push_back(i);
    });
    ASSERT_GE(queued.size(), 3u);
    struct Case {
        const char* where;
        size_t position;  // in `queued`
        bool recycle;     // else deleted
    };
    const Case cases[] = {
        {"the next to be marked", 0, false},
        {"the middle", queued.size() / 2, true},
        {"the last pushed", queued.size() - 1, false},
    };
    const size_t entries = s.grey.size();
    int emptiedBefore = 0;
    s.grey.ForEach(s.resume, [&](const GCGreyEntry& e) { emptiedBefore += e.ptr == nullptr; });
    std::unordered_set<int> freed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int i = queued[c.position];
        ZMObjectBase* child = children[static_cast<size_t>(i)];
        ASSERT_TRUE(child->m_flags & OBJECT_FLAG_GREY);
        heap.LetGo(i);
        if (c.recycle) {
            ZMObjectBase::Recycle(child, true);
        } else {
            delete child;
        }
        freed.insert(i);
        EXPECT_EQ(s.grey.size(), entries);
        int stillListed = 0;
        int emptied = 0;
        s.grey.ForEach(s.resume, [&](const GCGreyEntry& e) {
            stillListed += e.ptr == child;
            emptied += e.ptr == nullptr;
        });
        EXPECT_EQ(stillListed, 0);
        EXPECT_EQ(emptied, emptiedBefore + static_cast<int>(freed.size()));
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
    while (GC_CycleInProgress() && steps < 20000) {
        GC_Update(-1);
        ++steps;
    }
    ASSERT_FALSE(GC_CycleInProgress());
    EXPECT_EQ(GC_CheckInvariants(), "");
    EXPECT_EQ(GC_GetStats().touched, 4 + kChildren - static_cast<int>(freed.size()));
    for (int i = 0; i < kChildren; ++i)
        if (!freed.count(i)) {
            EXPECT_TRUE(Alive(children[static_cast<size_t>(i)], children[static_cast<size_t>(i)]->m_slot)) << i;
        }
}

// A struct's members are marked by a walk of its variable map, whatever its
// size (tables of 64 entries or fewer are walked plainly, larger ones ahead
// of the marking): the structs its members hold survive, and those of
// members removed before the collection or overwritten by a number are
// freed. An emptied entry of the table keeps its old slot address, and the
// slot, back in the pool, is taken by a variable of an unreachable struct
// holding a struct of its own: that one is freed too.
TEST_F(GCTest, EveryMemberOfAStructIsMarkedAndNoRemovedOne) {
    for (const int members : {5, 39, 40, 80, 700, 5000}) {
        SCOPED_TRACE(members);
        GC_FreeAll();
        ZMObjectBase* global = GC_CreateRoots(0);
        ZMObjectBase* big = NewStruct();
        global->AddObject("big", big, 0);
        std::vector<ZMObjectBase*> held;
        std::vector<bool> kept;
        for (int m = 0; m < members; ++m) {
            const std::string name = "m" + std::to_string(m);
            if (m % 3 != 0) {
                big->AddReal(name.c_str(), m, 0);
                continue;
            }
            ZMObjectBase* member = NewStruct();
            big->AddObject(name.c_str(), member, 0);
            held.push_back(member);
            kept.push_back(true);
        }
        // Every fourth struct member is removed, every fifth overwritten.
        for (size_t h = 0; h < held.size(); ++h) {
            const std::string name = "m" + std::to_string(h * 3);
            if (h % 4 == 1) {
                const int32_t id = Variable_FindIdOf(big, name.c_str());
                ASSERT_GE(id, 0);
                ASSERT_TRUE(ZMObjectBase_RemoveVar(big, id));
                kept[h] = false;
            } else if (h % 5 == 2) {
                big->AddReal(name.c_str(), 0.5, 0);
                kept[h] = false;
            }
        }
        ZMObjectBase* unreachable = NewStruct();
        std::vector<ZMObjectBase*> reused;
        for (size_t h = 0; h < held.size(); ++h) {
            if (h % 4 != 1) continue;
            ZMObjectBase* member = NewStruct();
            unreachable->AddObject(("r" + std::to_string(h)).c_str(), member, 0);
            reused.push_back(member);
        }
        std::vector<int32_t> slots;
        for (ZMObjectBase* member : held) slots.push_back(member->m_slot);
        std::vector<int32_t> reusedSlots;
        for (ZMObjectBase* member : reused) reusedSlots.push_back(member->m_slot);
        Collect(0);
        for (size_t h = 0; h < held.size(); ++h) EXPECT_EQ(Alive(held[h], slots[h]), kept[h]) << "member " << h * 3;
        for (size_t r = 0; r < reused.size(); ++r) EXPECT_FALSE(Alive(reused[r], reusedSlots[r])) << "reused " << r;
        EXPECT_TRUE(Alive(big, big->m_slot));
    }
}

}  // namespace
