// Destroyed instances freed at their removal: nothing holds them, so their
// record, variable map and slot block go back to the pools in the frame that
// removes them; a held one (a value of it, a method bound to it, a weak
// reference, another object's field) stays readable and is left to the
// collector. Under the address sanitizer a freed record stays poisoned while
// later instances are made, so a read through a kept address fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/code/method.h"
#include "engine/memory/memory_internal.h"
#include "engine/code/script_events.h"
#include "engine/code/script_value.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/with_iteration.h"
#include "engine/room/room.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"
#include "engine/value/instance_blocks.h"
#include "engine/value/slot_layout.h"
#include "engine/value/var_map_records.h"
#include "engine/value/variable_names.h"
#include "platform/time/clock.h"
#include "tests/room/room_fixture.h"

namespace {

constexpr int32_t kRemovalShot = 0;
constexpr int32_t kRemovalTarget = 1;

class RemovalFreeTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        GC_SetThreadedRelease(false);
        Game game = NewGame();
        datafile::ObjectRecord shot = LoggingObject("o_shot", {{EVENT_STEP, 0}, {EVENT_DESTROY, 0}});
        shot.sprite = 0;
        datafile::ObjectRecord target =
            LoggingObject("o_target", {{EVENT_STEP, 0}, {EVENT_COLLISION, kRemovalShot}});
        target.sprite = 0;
        game.objects = {shot, target};
        datafile::RoomRecord room;
        room.name = "rm";
        room.layers = {InstanceLayer("Instances", 10, 0, {})};
        game.rooms = {room};
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
        m_live = Room_Current();
        ASSERT_NE(m_live, nullptr);
    }
    // A shot with a variable in its map and one in a slot block of the
    // object's layout.
    CInstance* Shot(float x = 0, float y = 0) {
        CInstance* shot = Room_CreateInstance(m_live, x, y, kRemovalShot);
        RValue_InitReal(shot->GetOrCreateVar(Variable_GetId(shot, "removal_test_power")), 7);
        return shot;
    }
    static double Power(ZMObjectBase* shot) {
        RValue* v = shot->FindOwnVar(Variable_GetId(shot, "removal_test_power"));
        return v != nullptr ? v->real : -1;
    }
    // What the pools hold and the collector counts.
    struct Counts {
        size_t instanceBlocks, mapRecords;
        int32_t live;
        bool operator==(const Counts&) const = default;
    };
    static Counts Now() { return {Instance_KeptBlockCount(), VarMap_KeptRecordCount(), GC_LiveCount()}; }
    CRoom* m_live = nullptr;
};

// Wherever the destroy came from (outside code, its own event, a with over
// its object, another instance's collision event), the frame's removal
// gives the record and the map back at once, and the code that destroyed it
// still read it afterwards (the address sanitizer would stop a freed read).
TEST_F(RemovalFreeTest, ADestroyedInstanceNothingHoldsGoesBackAtItsRemoval) {
    struct Case {
        const char* where;
        std::function<void(CInstance* shot)> arrange;
    };
    const Case cases[] = {
        {"outside any event", [](CInstance* shot) { Instance_DestroyOne(shot); }},
        {"its own step event",
         [this](CInstance*) {
             OnEvent(kRemovalShot, EVENT_STEP, 0, [](CInstance* self) {
                 Instance_DestroyOne(self);
                 EXPECT_EQ(Power(self), 7) << "readable until the removal";
             });
         }},
        {"a with over its object, from another instance's step",
         [this](CInstance*) {
             Room_CreateInstance(m_live, 500, 500, kRemovalTarget);
             OnEvent(kRemovalTarget, EVENT_STEP, 0, [](CInstance* self) {
                 for (WithIterator it(kRemovalShot, self, self, false); ZMObjectBase* s = it.Current(); it.Next()) {
                     Instance_DestroyOne(s);
                     EXPECT_EQ(Power(s), 7);
                 }
             });
         }},
        {"the other instance's collision event",
         [this](CInstance* shot) {
             Room_CreateInstance(m_live, 4, 4, kRemovalTarget);
             OnEvent(kRemovalTarget, EVENT_COLLISION, kRemovalShot, [shot](CInstance*) {
                 Instance_DestroyOne(shot);
                 EXPECT_EQ(Power(shot), 7);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        CInstance* shot = Shot();
        const double id = shot->m_id;
        c.arrange(shot);
        const Counts before = Now();
        Frame();
        EXPECT_EQ(Instance_Find(int32_t(id)), nullptr);
        EXPECT_EQ(Now().instanceBlocks, before.instanceBlocks + 1) << "the record went back";
        EXPECT_EQ(Now().mapRecords, before.mapRecords + 1) << "and its variable map";
        EXPECT_EQ(Now().live, before.live - 1);
        EXPECT_EQ(GC_CheckInvariants(), "");
        OnEvent(kRemovalShot, EVENT_STEP, 0, nullptr);
        OnEvent(kRemovalTarget, EVENT_STEP, 0, nullptr);
        OnEvent(kRemovalTarget, EVENT_COLLISION, kRemovalShot, nullptr);
        Room_FreeActiveInstances(m_live);
        GC_CollectAll();
    }
}

// However the instance was still named when destroyed (queued for a depth
// change, an activation change, an object change; in the collision tree;
// remembered by the collector), its free at the removal leaves no trace of
// it: no pending list, tree entry or list, layer element, root or remembered
// set holds its address. The record is freed, so only addresses are compared.
TEST_F(RemovalFreeTest, AnInstanceFreedAtItsRemovalLeavesNoTraceOfIt) {
    struct Case {
        const char* named;
        std::function<void(CInstance* shot)> arrange;
    };
    const Case cases[] = {
        {"by nothing more than its room", [](CInstance*) {}},
        {"in the pending depth changes", [](CInstance* shot) { Layer_QueueDepthChange(shot); }},
        {"in the activation changes", [](CInstance* shot) { Room_AddActivationChange(shot); }},
        {"in the object changes", [](CInstance* shot) { Instance_AddObjectChange(shot); }},
        {"by the collector's remembered sets",
         [](CInstance* shot) {
             GC_Remember(0, shot);
             GC_Remember(GC_NUM_GENERATIONS - 1, shot);
         }},
        {"by all of them",
         [](CInstance* shot) {
             Layer_QueueDepthChange(shot);
             Room_AddActivationChange(shot);
             Instance_AddObjectChange(shot);
             GC_Remember(1, shot);
         }},
    };
    auto inTree = [](const CInstance* shot) {
        struct Seen {
            const CInstance* shot;
            bool found = false;
        } seen{shot};
        CollisionTree_Search(CollisionBox{-1e6f, -1e6f, 1e6f, 1e6f},
                             [](CInstance* at, void* context) {
                                 auto* s = static_cast<Seen*>(context);
                                 if (at == s->shot) s->found = true;
                                 return true;
                             },
                             &seen);
        return seen.found;
    };
    auto named = [](const CInstance* shot, int32_t (*count)(), CInstance* (*at)(int32_t)) {
        for (int32_t i = 0; i < count(); ++i)
            if (at(i) == shot) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        Frame();
        CInstance* shot = Shot(8, 8);
        const int32_t id = shot->m_id;
        // In the tree and on its check list, as a shot the targets collide with is.
        CollisionTree_SetHoldsAll(true);
        Compute_BoundingBox(shot, true);
        Instance_AddToCollisionCheck(shot);
        c.arrange(shot);
        ASSERT_TRUE(inTree(shot));
        ASSERT_TRUE(GC_GetRootContainer()->Contains(shot));
        ASSERT_NE(m_live->layers->instanceMap.Find(id), nullptr);
        ASSERT_TRUE(CollisionTree_IsOnCheckList(shot));
        const int32_t entries = CollisionTree_EntryCount();
        const int32_t queued = CollisionTree_QueueLength();
        const int32_t roots = GC_GetRootContainer()->Count();
        const int32_t depthChanges = Layer_PendingDepthChangeCount();
        const Counts before = Now();
        Instance_DestroyOne(shot);
        Room_RemoveDestroyedInstances(m_live, false);
        ASSERT_EQ(Now().instanceBlocks, before.instanceBlocks + 1) << "freed at its removal";
        EXPECT_FALSE(inTree(shot));
        EXPECT_EQ(CollisionTree_EntryCount(), entries - 1);
        EXPECT_LE(CollisionTree_QueueLength(), queued);
        for (const CInstance* at = CollisionTree_CheckListFirst(); at; at = CollisionTree_CheckListNext(at))
            EXPECT_NE(at, shot);
        EXPECT_FALSE(GC_GetRootContainer()->Contains(shot));
        EXPECT_EQ(GC_GetRootContainer()->Count(), roots - 1);
        for (int g = 0; g < GC_NUM_GENERATIONS; ++g) EXPECT_FALSE(GC_IsRemembered(g, shot)) << "generation " << g;
        EXPECT_EQ(m_live->layers->instanceMap.Find(id), nullptr);
        EXPECT_EQ(Instance_Find(id), nullptr);
        EXPECT_LE(Layer_PendingDepthChangeCount(), depthChanges);
        EXPECT_FALSE(named(shot, Room_ActivationChangeCount, Room_ActivationChangeAt));
        EXPECT_FALSE(named(shot, Instance_ObjectChangeCount, Instance_ObjectChangeAt));
        for (const CInstance* listed = m_live->activeInstances.head; listed; listed = listed->m_pRoomNext)
            EXPECT_NE(listed, shot);
        EXPECT_EQ(GC_CheckInvariants(), "");
        CollisionTree_SetHoldsAll(false);
        Room_FreeActiveInstances(m_live);
        GC_CollectAll();
    }
}

RValue RemovalTestScript(ZMObjectBase*, ZMObjectBase*, int, const RValue*) { return RValue_Undefined(); }

// Each way a reference to the instance outlives its removal: the instance
// stays in the collector's table and readable through the reference, and
// goes back to the pools once a collection finds nothing holds it. An id
// kept instead finds no instance.
TEST_F(RemovalFreeTest, AHeldInstanceStaysReadableAndIsLeftToTheCollector) {
    struct Case {
        const char* reference;
        // Makes the reference, held by `holder` (a root).
        std::function<void(ZMObjectBase* holder, CInstance* shot)> hold;
    };
    const Case cases[] = {
        {"a value of it (self as a value)",
         [](ZMObjectBase* holder, CInstance* shot) {
             CValue value = CValue::Object(shot);
             RValue_Copy(holder->GetOrCreateVar(Variable_GetId(holder, "kept")), value.raw());
         }},
        {"a method bound to it",
         [](ZMObjectBase* holder, CInstance* shot) {
             RValue method;
             Method_Create(&method, &RemovalTestScript, shot);
             holder->AddObject("kept", method.obj, 0);
         }},
        {"a weak reference", [](ZMObjectBase* holder,
                                CInstance* shot) { holder->AddObject("kept", CWeakRef_Create(shot), 0); }},
        {"another object's field", [](ZMObjectBase* holder, CInstance* shot) { holder->AddObject("kept", shot, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        ZMObjectBase* holder = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        GC_AddRoot(holder);
        CInstance* shot = Shot();
        const int32_t id = shot->m_id;
        const int32_t slot = shot->m_slot;
        c.hold(holder, shot);
        Instance_DestroyOne(shot);
        Frame();
        EXPECT_EQ(Instance_Find(id), nullptr) << "the id finds no instance";
        ASSERT_EQ(GC_SlotObject(slot), shot) << "left to the collector";
        EXPECT_EQ(Power(shot), 7);
        EXPECT_EQ(GC_CheckInvariants(), "");
        const Counts before = Now();
        GC_RemoveRoot(holder);
        GC_CollectAll();
        EXPECT_EQ(Now().instanceBlocks, before.instanceBlocks + 1) << "freed once nothing holds it";
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
}

// A clock that moves on at every read, so each collector step runs out of its
// budget after a little marking and leaves the cycle open.
class RemovalSteppingClock final : public IClock {
public:
    int64_t NowUs() override { return m_now += 200; }
    int SleepUs(int64_t us) override {
        m_now += us;
        return 0;
    }
    void Pause(int64_t us) override { m_now += us; }

private:
    int64_t m_now = 1000000;
};

// An open cycle that scanned the room's roots has queued the instances for
// marking: one destroyed then goes back at its removal all the same, the
// cycle forgets it, and its marking and sweep end without reading the freed
// record (the address sanitizer would stop them) and with the others alive.
TEST_F(RemovalFreeTest, AnInstanceAnOpenCycleQueuedGoesBackAtItsRemoval) {
    GC_CollectAll();
    std::vector<CInstance*> shots;
    for (int i = 0; i < 300; ++i) shots.push_back(Shot(float(i % 40), float(i / 40)));
    const bool headless = GC_IsHeadless();
    GC_SetHeadless(false);
    RemovalSteppingClock clock;
    CInstance* queued = nullptr;
    {
        ClockScope scope(clock);
        for (int step = 0; step < 200 && queued == nullptr; ++step) {
            GC_Update(-1);
            for (CInstance* shot : shots)
                if (shot->m_flags & OBJECT_FLAG_GREY) queued = shot;
        }
        ASSERT_NE(queued, nullptr) << "no step left a shot queued";
        ASSERT_TRUE(GC_CycleInProgress());
        const int32_t slot = queued->m_slot;
        const Counts before = Now();
        Instance_DestroyOne(queued);
        Room_RemoveDestroyedInstances(m_live, false);
        EXPECT_EQ(Now().instanceBlocks, before.instanceBlocks + 1) << "freed at its removal";
        EXPECT_NE(GC_SlotObject(slot), static_cast<ZMObjectBase*>(queued));
        for (int step = 0; step < 10000 && GC_CycleInProgress(); ++step) GC_Update(-1);
        EXPECT_FALSE(GC_CycleInProgress());
    }
    GC_SetHeadless(headless);
    EXPECT_EQ(GC_CheckInvariants(), "");
    GC_CollectAll();
    for (CInstance* shot : shots)
        if (shot != queued) { EXPECT_EQ(Power(shot), 7); }
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// The address sanitizer's builds keep a freed instance's record and variable
// map poisoned, and out of the next instances' way, for the pools' reuse
// delay: a read through an address kept past the removal (or the collection
// that freed a held one) fails at once rather than reading an instance made
// in its block later.
TEST_F(RemovalFreeTest, AFreedInstanceStaysPoisonedWhileLaterInstancesComeAndGo) {
    if (Instance_BlockReuseDelay() == 0) GTEST_SKIP() << "no address sanitizer";
    ASSERT_GT(VarMap_RecordReuseDelay(), 40u);
    struct Case {
        const char* freedBy;
        std::function<void(CInstance* shot)> free;
    };
    const Case cases[] = {
        {"its removal",
         [this](CInstance* shot) {
             Instance_DestroyOne(shot);
             Frame();
         }},
        {"the collector, once its holder let go",
         [this](CInstance* shot) {
             ZMObjectBase* holder = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
             GC_AddRoot(holder);
             holder->AddObject("kept", shot, 0);
             Instance_DestroyOne(shot);
             Frame();
             ASSERT_EQ(Power(shot), 7) << "held: still readable";
             GC_RemoveRoot(holder);
             GC_CollectAll();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freedBy);
        CInstance* shot = Shot();
        const CVarMap* map = shot->m_yyvarsMap;
        const RValue* block = shot->m_slotBlock;
        ASSERT_NE(map, nullptr);
        const Counts before = Now();
        c.free(shot);
        ASSERT_EQ(Now().instanceBlocks, before.instanceBlocks + 1) << "freed";
        EXPECT_TRUE(Memory_IsPoisoned(shot));
        EXPECT_TRUE(Memory_IsPoisoned(map));
        if (block != nullptr) { EXPECT_TRUE(Memory_IsPoisoned(block)) << "the slot block, till it is taken again"; }
        // Two rounds of shots made and freed, as a busy stage makes them.
        for (int round = 0; round < 2; ++round) {
            std::vector<CInstance*> made;
            for (int i = 0; i < 20; ++i) {
                made.push_back(Shot(float(i), 0));
                EXPECT_NE(made.back(), shot);
                EXPECT_NE(made.back()->m_yyvarsMap, map);
            }
            for (CInstance* next : made) Instance_DestroyOne(next);
            Frame();
        }
        EXPECT_TRUE(Memory_IsPoisoned(shot));
        EXPECT_TRUE(Memory_IsPoisoned(map));
        // The undefined-behaviour checker, reading the record's type first,
        // may stop an instance field's read before the address sanitizer does.
        EXPECT_DEATH({ [[maybe_unused]] volatile float x = shot->m_x; },
                     "use-after-poison|does not point to an object of type 'CInstance'");
        const ZMObjectBase* base = shot;
        EXPECT_DEATH({ [[maybe_unused]] volatile uint32_t flags = base->m_flags; }, "use-after-poison");
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
}

// A room starts with records kept for a burst of instances and arrays (a
// chain of explosions making their debris in one step): the burst's
// instances, variable maps, id table entries and arrays all come from what
// is kept, not from the heap.
TEST_F(RemovalFreeTest, ARoomStartsWithRecordsKeptForABurstOfInstancesAndArrays) {
    constexpr int kBurst = 200;
    const Counts before = Now();
    const size_t entries = InstanceHash_KeptEntryCount();
    const size_t arrays = Array_KeptRecordCount();
    ASSERT_GE(before.instanceBlocks, kBurst + Instance_BlockReuseDelay());
    ASSERT_GE(before.mapRecords, kBurst + VarMap_RecordReuseDelay());
    ASSERT_GE(entries, size_t(kBurst));
    ASSERT_GE(arrays, size_t(kBurst));
    std::vector<CInstance*> burst;
    for (int i = 0; i < kBurst; ++i) {
        burst.push_back(Shot(float(i), 0));
        ASSERT_NE(Array_Create(), nullptr);  // unrooted: the collector's
    }
    EXPECT_EQ(Instance_KeptBlockCount(), before.instanceBlocks - kBurst);
    EXPECT_EQ(VarMap_KeptRecordCount(), before.mapRecords - kBurst);
    EXPECT_EQ(InstanceHash_KeptEntryCount(), entries - kBurst);
    EXPECT_EQ(Array_KeptRecordCount(), arrays - kBurst);
    for (CInstance* shot : burst) EXPECT_EQ(Power(shot), 7);
    for (CInstance* shot : burst) Instance_DestroyOne(shot);
    Frame();
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// A room starts with slot layouts kept for objects whose first instances a
// frame makes (the debris kinds of a first explosion): each kind takes a kept
// layout, which learns dozens of variables in the storage it was made with,
// and the kind's later instances find those variables in their blocks.
TEST_F(RemovalFreeTest, ARoomStartsWithLayoutsKeptForObjectsMadeForTheFirstTime) {
    constexpr int kVariables = 40;
    const uint32_t spares = SlotLayout_SpareCount();
    const int32_t live = SlotLayout_LiveCount();
    ASSERT_GE(spares, 2u);
    CInstance* shot = Shot();
    CInstance* target = Room_CreateInstance(m_live, 0, 0, kRemovalTarget);
    std::vector<int32_t> ids;
    for (int i = 0; i < kVariables; ++i) {
        ids.push_back(Variable_GetId(target, ("layout_test_" + std::to_string(i)).c_str()));
        RValue_InitReal(target->GetOrCreateVar(ids.back()), i);
    }
    EXPECT_LT(SlotLayout_SpareCount(), spares);
    EXPECT_EQ(SlotLayout_LiveCount(), live) << "a kind new to the run took a kept layout";
    ASSERT_EQ(target->m_slotLayout->Count(), uint32_t(kVariables));
    CInstance* later = Room_CreateInstance(m_live, 0, 0, kRemovalTarget);
    ASSERT_EQ(later->m_slotBlockCount, uint32_t(kVariables));
    for (int i = 0; i < kVariables; ++i) {
        const RValue* mine = target->FindOwnVar(ids[size_t(i)]);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->real, i);
        EXPECT_EQ(target->m_slotLayout->IndexOf(ids[size_t(i)]), i);
        RValue_InitReal(later->GetOrCreateVar(ids[size_t(i)]), 2 * i);
        EXPECT_TRUE(later->InSlotBlock(later->FindOwnVar(ids[size_t(i)])));
        EXPECT_EQ(later->FindOwnVar(ids[size_t(i)])->real, 2 * i);
    }
    EXPECT_EQ(Power(shot), 7);
    Instance_DestroyOne(shot);
    Instance_DestroyOne(target);
    Instance_DestroyOne(later);
    Frame();
    EXPECT_EQ(GC_CheckInvariants(), "");
}

}  // namespace
