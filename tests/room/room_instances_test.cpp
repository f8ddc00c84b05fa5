// The active and deactivated lists of a live room: creation paths, the
// removal of destroyed instances at the flush, and (de)activation moves.
#include <gtest/gtest.h>

#include <functional>

#include "engine/datafile/data_file.h"
#include "engine/host/frame_step.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"
#include "engine/object/instance_lists.h"
#include "tests/room/room_fixture.h"

namespace {

class RoomInstancesTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        Game game = NewGame();
        datafile::ObjectRecord solid = LoggingObject("o_solid", {{EVENT_CLEANUP, 0}});
        solid.solid = true;
        solid.sprite = 0;
        game.objects = {solid, LoggingObject("o_parent", {}), LoggingObject("o_child", {}, 1)};
        datafile::RoomRecord room;
        room.name = "rm";
        room.layers = {InstanceLayer("Instances", 10, 0, {})};
        game.rooms = {room};
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
        m_live = Room_Current();
        ASSERT_NE(m_live, nullptr);
    }
    std::vector<int32_t> InactiveIds() const {
        std::vector<int32_t> ids;
        for (const CInstance* i = m_live->inactiveInstances.head; i != nullptr; i = i->m_pRoomNext) ids.push_back(i->m_id);
        return ids;
    }
    static bool InObjectList(const CInstance* instance) {
        for (auto* node = instance->m_pObject->m_instances.first; node != nullptr; node = node->next)
            if (node->instance == instance) return true;
        return false;
    }
    CRoom* m_live = nullptr;
};

TEST_F(RoomInstancesTest, CreationPathsTakeNewIdsAndAppend) {
    CInstance* a = Room_CreateInstance(m_live, 1, 2, 0);
    CInstance* b = Room_CreateInstanceAtDepth(m_live, 0, 0, -250, 0);
    CLayer* layer = Layer_FindByName(m_live, "Instances");
    CInstance* c = Room_CreateInstanceOnLayer(m_live, 0, 0, layer, 0);

    EXPECT_EQ(a->m_id, 100001);
    EXPECT_EQ(b->m_id, 100002);
    EXPECT_EQ(c->m_id, 100003);
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100001, 100002, 100003}));
    EXPECT_EQ(Instance_Find(100002), b);
    EXPECT_FLOAT_EQ(b->m_depth, -250.0f);
    // A depth without a layer there gets a dynamic layer at that depth.
    const CLayer* dynamic = Layer_Find(m_live, b->m_layerId);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, -250);
    EXPECT_EQ(c->m_layerId, layer->id);
    EXPECT_FLOAT_EQ(c->m_depth, 0.0f);
    EXPECT_TRUE(c->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) << "a solid instance enters the tree";
}

TEST_F(RoomInstancesTest, CreatingOnNoLayerMakesNothing) {
    EXPECT_EQ(Room_CreateInstanceOnLayer(m_live, 0, 0, nullptr, 0), nullptr);
    EXPECT_EQ(m_live->activeInstances.count, 0);
    EXPECT_EQ(Instance_GetLastId(), 100000) << "no id was used";
}

TEST_F(RoomInstancesTest, ChildOfAnObjectWithCollisionsBecomesQueried) {
    Object_GetByIndex(1)->m_flags |= OBJECT_COLLISIONS;
    Room_CreateInstance(m_live, 0, 0, 2);
    EXPECT_TRUE(Object_GetByIndex(2)->m_flags & OBJECT_KEEP_IN_TREE);
    EXPECT_FALSE(Object_GetByIndex(0)->m_flags & OBJECT_KEEP_IN_TREE);
}

TEST_F(RoomInstancesTest, DestroyedInstancesLeaveAtTheFlushWithTheTreeKeptOrRebuilt) {
    for (int32_t destroyed : {250, 251}) {
        SCOPED_TRACE(destroyed);
        std::vector<CInstance*> made;
        for (int32_t i = 0; i < destroyed + 2; ++i) made.push_back(Room_CreateInstance(m_live, float(i), 0, 0));
        for (int32_t i = 0; i < destroyed; ++i) Instance_DestroyOne(made[i + 1]);
        const int32_t firstDestroyedId = made[1]->m_id;
        EXPECT_EQ(Room_PendingRemovalCount(), destroyed);
        EXPECT_EQ(m_live->activeInstances.count, destroyed + 2) << "nothing leaves before the flush";

        Room_RemoveDestroyedInstances(m_live, false);

        EXPECT_EQ(Room_PendingRemovalCount(), 0);
        EXPECT_EQ(ActiveIds(m_live), (std::vector<int32_t>{made.front()->m_id, made.back()->m_id}));
        EXPECT_EQ(Instance_Find(firstDestroyedId), nullptr);
        CollisionTree_Flush();
        EXPECT_EQ(CollisionTree_EntryCount(), 2) << "the survivors, and only they, are in the tree";
        Room_FreeActiveInstances(m_live);
    }
}

TEST_F(RoomInstancesTest, DestroyedInstanceOnTheInactiveListIsRemovedToo) {
    CInstance* a = Room_CreateInstance(m_live, 0, 0, 0);
    CInstance* b = Room_CreateInstance(m_live, 0, 0, 0);
    Instance_Deactivate(a);
    Run_FlushDeferred();
    ASSERT_EQ(InactiveIds(), (std::vector<int32_t>{a->m_id}));
    a->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
    Room_AddPendingRemoval();
    const int32_t destroyedId = a->m_id;

    Room_RemoveDestroyedInstances(m_live, false);

    EXPECT_TRUE(InactiveIds().empty());
    EXPECT_EQ(ActiveIds(m_live), (std::vector<int32_t>{b->m_id}));
    EXPECT_EQ(Instance_Find(destroyedId), nullptr);
}

TEST_F(RoomInstancesTest, ActivationMovesBetweenTheListsAtTheFlush) {
    CInstance* a = Room_CreateInstance(m_live, 0, 0, 0);
    CInstance* b = Room_CreateInstance(m_live, 0, 0, 0);
    CInstance* c = Room_CreateInstance(m_live, 0, 0, 0);

    Instance_Deactivate(a);
    Instance_Deactivate(b);
    EXPECT_EQ(ActiveIds(m_live).size(), 3u) << "moves wait for the flush";
    Instance_Activate(b);  // back before the flush: stays active
    Run_FlushDeferred();

    EXPECT_EQ(ActiveIds(m_live), (std::vector<int32_t>{b->m_id, c->m_id}));
    EXPECT_EQ(InactiveIds(), (std::vector<int32_t>{a->m_id}));
    EXPECT_TRUE(a->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST);
    EXPECT_FALSE(InObjectList(a));
    EXPECT_FALSE(Room_HasActivationChanges());

    Instance_Activate(a);
    Run_FlushDeferred();

    EXPECT_EQ(ActiveIds(m_live), (std::vector<int32_t>{b->m_id, c->m_id, a->m_id})) << "reactivated at the tail";
    EXPECT_FALSE(a->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST);
    EXPECT_TRUE(InObjectList(a));
}

TEST_F(RoomInstancesTest, ForgettingAnInstanceTakesItOutOfItsList) {
    CInstance* a = Room_CreateInstance(m_live, 0, 0, 0);
    CInstance* b = Room_CreateInstance(m_live, 0, 0, 0);
    Instance_Deactivate(a);

    Room_ForgetInstance(a);

    EXPECT_EQ(ActiveIds(m_live), (std::vector<int32_t>{b->m_id}));
    EXPECT_EQ(a->m_pRoomList, nullptr);
    EXPECT_FALSE(Room_HasActivationChanges());
}

// The collector's unlinked mark of destroyed instances the removal step took
// out of every table. A marked instance that joins a table again through any
// insertion loses the mark, so that once dead it is torn down in the step
// that ends the marking (the debug build stops at a marked instance still in
// a table when the sweep frees it).
class UnlinkedMarkTest : public RoomInstancesTest {
protected:
    void SetUp() override {
        RoomInstancesTest::SetUp();
        GC_SetThreadedRelease(false);
    }
    // A destroyed instance of `object` after the removal step, held by a root
    // as a script's reference would hold it: the value of it the script took
    // before the removal leaves it to the collector.
    CInstance* RemovedInstance(int32_t object) {
        CInstance* instance = Room_CreateInstance(m_live, 4, 4, object);
        ZMObjectBase_NoteHeld(instance);
        Instance_DestroyOne(instance);
        Room_RemoveDestroyedInstances(m_live, false);
        GC_AddRoot(instance);
        return instance;
    }
    // A new instance bound to no object and put in no table, held by a root.
    static CInstance* NewUnlinkedInstance() {
        auto* instance = new CInstance(0, 0, Instance_NextId(), -1, false);
        GC_AddRoot(instance);
        return instance;
    }
    static bool Marked(const CInstance* instance) {
        return (instance->m_flags & OBJECT_FLAG_UNLINKED) != 0 && GC_IsFreeableLater(instance->m_slot);
    }
    static bool ObjectListHolds(const CObject* object, const CInstance* instance) {
        for (auto* node = object->m_instances.first; node != nullptr; node = node->next)
            if (node->instance == instance) return true;
        return false;
    }
    // Drops the reference and collects: the instance is freed.
    static void DropAndCollect(CInstance* instance) {
        const int32_t slot = instance->m_slot;
        GC_RemoveRoot(instance);
        GC_CollectAll();
        EXPECT_NE(GC_SlotObject(slot), instance) << "the dead instance was freed";
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
};

TEST_F(UnlinkedMarkTest, TheRemovalStepMarksOnlyAnInstanceInNoTable) {
    CInstance* plain = RemovedInstance(1);
    EXPECT_TRUE(Marked(plain));
    EXPECT_EQ(GC_CheckInvariants(), "");
    // A weak reference may read the instance back: it keeps the instance
    // among those torn down at the sweep's start.
    CInstance* referenced = Room_CreateInstance(m_live, 0, 0, 1);
    CWeakRef* ref = CWeakRef_Create(referenced);
    GC_AddRoot(ref);
    Instance_DestroyOne(referenced);
    Room_RemoveDestroyedInstances(m_live, false);
    EXPECT_FALSE(referenced->m_flags & OBJECT_FLAG_UNLINKED);
    EXPECT_FALSE(GC_IsFreeableLater(referenced->m_slot));
    DropAndCollect(plain);
    GC_RemoveRoot(ref);
}

// A new instance in no table starts marked; one a room or its object's
// lists took in at its creation does not.
TEST_F(UnlinkedMarkTest, ANewInstanceInNoTableStartsMarked) {
    CInstance* plain = NewUnlinkedInstance();
    EXPECT_TRUE(Marked(plain));
    auto* bound = new CInstance(0, 0, Instance_NextId(), 1, true);
    GC_AddRoot(bound);
    EXPECT_FALSE(bound->m_flags & OBJECT_FLAG_UNLINKED);
    EXPECT_FALSE(GC_IsFreeableLater(bound->m_slot));
    CInstance* created = Room_CreateInstance(m_live, 0, 0, 1);
    EXPECT_FALSE(created->m_flags & OBJECT_FLAG_UNLINKED);
    EXPECT_FALSE(GC_IsFreeableLater(created->m_slot));
    EXPECT_EQ(GC_CheckInvariants(), "");
    DropAndCollect(plain);
    DropAndCollect(bound);
    EXPECT_TRUE(ObjectListHolds(Object_GetByIndex(1), created)) << "the room's instance lives on";
}

// Each way into a table, after the mark (of the removal step, or of a new
// instance in no table): the mark goes, the heap's invariants hold (a marked
// instance is in no table), and once dead the instance is torn down and
// leaves that table before it is freed.
TEST_F(UnlinkedMarkTest, EveryTableInsertionClearsTheMark) {
    struct Case {
        const char* path;
        std::function<void(CInstance*, CRoom*)> link;
        std::function<bool()> tableEmpty;  // read after the free
    };
    CObject* parent = Object_GetByIndex(1);
    CObject* solid = Object_GetByIndex(0);
    const int32_t active = m_live->activeInstances.count;
    const Case cases[] = {
        {"object lists (the flush of an object change)",
         [parent](CInstance* i, CRoom*) {
             i->m_pObject = parent;
             parent->AddInstance(i);
         },
         [parent] { return parent->m_instances.count == 0; }},
        {"collision tree entry (solid again, its flags restored as by a rollback)",
         [](CInstance* i, CRoom*) {
             i->m_instanceFlags = (i->m_instanceFlags & ~INSTANCE_FLAG_DESTROYED) | INSTANCE_FLAG_SOLID;
             i->m_spriteIndex = 0;
             CollisionTree_Flush();
             const int32_t before = CollisionTree_EntryCount();
             CollisionTree_AddInstance(i);
             EXPECT_EQ(CollisionTree_EntryCount(), before + 1);
         },
         [] { return CollisionTree_EntryCount() == 0; }},
        {"collision update queue and check list",
         [solid](CInstance* i, CRoom*) {
             i->m_pObject = solid;
             i->m_instanceFlags |= INSTANCE_FLAG_SOLID;
             Instance_QueueCollisionUpdate(i);
             EXPECT_TRUE(CollisionTree_IsQueued(i));
         },
         [] { return CollisionTree_QueueLength() == 0; }},
        {"object change queue", [](CInstance* i, CRoom*) { Instance_AddObjectChange(i); },
         [] { return Instance_ObjectChangeCount() == 0; }},
        {"activation changes", [](CInstance* i, CRoom*) { Room_AddActivationChange(i); },
         [] { return Room_ActivationChangeCount() == 0; }},
        {"active list (append)", [](CInstance* i, CRoom* room) { InstanceList_Append(room->activeInstances, i); },
         [this, active] { return m_live->activeInstances.count == active; }},
        {"deactivated list (prepend)",
         [](CInstance* i, CRoom* room) { InstanceList_Prepend(room->inactiveInstances, i); },
         [this] { return m_live->inactiveInstances.count == 0; }},
        {"layer move queue", [](CInstance* i, CRoom*) { Layer_QueueDepthChange(i); },
         [] { return Layer_PendingDepthChangeCount() == 0; }},
        {"object binding", [](CInstance* i, CRoom*) { Instance_SetObjectIndex(i, 1, false); },
         [parent] { return parent->m_instances.count == 0; }},
        {"object binding into the lists", [](CInstance* i, CRoom*) { Instance_SetObjectIndex(i, 1, true); },
         [parent] { return parent->m_instances.count == 0; }},
        {"object change", [](CInstance* i, CRoom*) { Instance_ChangeObjectIndex(i, 2); },
         [] { return Instance_ObjectChangeCount() == 0; }},
        {"copy of another instance",
         [this](CInstance* i, CRoom*) {
             CInstance* source = Room_CreateInstance(m_live, 0, 0, 1);
             Instance_CopyFrom(i, source, false);
             Room_RemoveInstance(m_live, source, true);
         },
         [parent] { return parent->m_instances.count == 0; }},
    };
    for (const bool removed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            SCOPED_TRACE(removed ? "removed by the room" : "new in no table");
            CInstance* instance = removed ? RemovedInstance(1) : NewUnlinkedInstance();
            ASSERT_TRUE(Marked(instance));
            c.link(instance, m_live);
            EXPECT_FALSE(instance->m_flags & OBJECT_FLAG_UNLINKED);
            EXPECT_FALSE(GC_IsFreeableLater(instance->m_slot));
            EXPECT_EQ(GC_CheckInvariants(), "");
            DropAndCollect(instance);
            EXPECT_TRUE(c.tableEmpty()) << "the tear-down took the dead instance out";
            EXPECT_FALSE(ObjectListHolds(parent, instance));
        }
    }
}

// The with-list is filled without the insertion call: the sweep's start
// takes its members' marks, and tears them down with the rest.
TEST_F(UnlinkedMarkTest, AMarkedInstanceOnTheWithListIsTornDownAtTheSweepsStart) {
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed by the room" : "new in no table");
        CInstance* instance = removed ? RemovedInstance(1) : NewUnlinkedInstance();
        ASSERT_TRUE(Marked(instance));
        instance->AppendToIterationList();
        const int32_t slot = instance->m_slot;
        GC_RemoveRoot(instance);
        GC_CollectAll();
        EXPECT_NE(GC_SlotObject(slot), instance);
        EXPECT_EQ(InstanceSet_Count(), 0);
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
}

// A room freeing its instances (its end, a load, a rollback's managed ones)
// marks each one it took out of every table as the removal step marks a
// destroyed one, active (solid, in the collision tree, or not) and
// deactivated alike; once dead they are freed, torn down where the sweep
// frees them.
TEST_F(UnlinkedMarkTest, InstancesARoomFreesAreMarkedAsDestroyedOnesAre) {
    CInstance* managed = Room_CreateInstance(m_live, 0, 0, 1);
    managed->m_instanceFlags |= INSTANCE_FLAG_MANAGED;
    Room_FreeManagedInstances(m_live);
    CInstance* plain = Room_CreateInstance(m_live, 0, 0, 1);
    CInstance* solid = Room_CreateInstance(m_live, 8, 8, 0);
    CInstance* inactive = Room_CreateInstance(m_live, 0, 0, 1);
    Instance_Deactivate(inactive);
    Run_FlushDeferred();
    ASSERT_EQ(InactiveIds(), (std::vector<int32_t>{inactive->m_id}));
    ASSERT_TRUE(solid->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    Room_FreeActiveInstances(m_live);
    Room_FreeInactiveInstances(m_live);
    for (CInstance* instance : {managed, plain, solid, inactive}) {
        EXPECT_TRUE(Marked(instance)) << instance->m_id;
        GC_AddRoot(instance);
    }
    EXPECT_EQ(GC_CheckInvariants(), "");
    for (CInstance* instance : {managed, plain, solid, inactive}) DropAndCollect(instance);
    EXPECT_EQ(CollisionTree_EntryCount(), 0);
}

// A weak reference made after the mark: the instance is torn down at the
// sweep's start, which clears the reference.
TEST_F(UnlinkedMarkTest, AWeakReferenceMadeAfterTheMarkIsClearedByTheTearDown) {
    CInstance* instance = RemovedInstance(1);
    ASSERT_TRUE(Marked(instance));
    CWeakRef* ref = CWeakRef_Create(instance);
    GC_AddRoot(ref);
    EXPECT_FALSE(GC_IsFreeableLater(instance->m_slot));
    DropAndCollect(instance);
    EXPECT_EQ(ref->m_pWeakRef, nullptr);
    GC_RemoveRoot(ref);
}

}  // namespace
