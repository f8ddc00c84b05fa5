// Binding instances to objects, changing object, copying, activation and
// destruction.
#include "engine/host/frame_step.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/object/instance_fixture.h"

namespace {

using InstanceLifecycleTest = InstanceTest;

// Counts the instances bound to exactly this object; those of its descendants are in
// m_instancesRecursive instead.
int32_t OwnCount(const CObject* object) { return object->m_instances.count; }

// An object of the struct kind, used to check that functions taking any object base report a
// non-instance instead of treating it as one.
ZMObjectBase* PlainStruct() { return ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false); }

// Creation alone must copy the settings: FinishObjects is not called here. The second case, for
// example, has sprite -1, mask 2 and depth -5, and the instance must show the same -1, 2 and -5,
// with solid and persistent set and visible clear.
TEST_F(InstanceLifecycleTest, BindingTakesTheObjectsSettings) {
    struct Case {
        uint32_t objectFlags;
        int32_t sprite, mask, depth;
        uint32_t expectedFlags;  // of solid, visible, persistent, managed
    } cases[] = {
        {OBJECT_VISIBLE, 1, -1, 0, INSTANCE_FLAG_VISIBLE},
        {OBJECT_SOLID | OBJECT_PERSISTENT, -1, 2, -5, INSTANCE_FLAG_SOLID | INSTANCE_FLAG_PERSISTENT},
        {OBJECT_MANAGED | OBJECT_VISIBLE, 2, 1, 300, INSTANCE_FLAG_MANAGED | INSTANCE_FLAG_VISIBLE},
    };
    InstanceSpriteInfo info;
    info.frameCount = 2;
    AddSprite(1, info);
    AddSprite(2, info);
    // Limits the comparison to the four flags that come from the object, so other flags a new
    // instance carries do not matter.
    constexpr uint32_t kChecked =
        INSTANCE_FLAG_SOLID | INSTANCE_FLAG_VISIBLE | INSTANCE_FLAG_PERSISTENT | INSTANCE_FLAG_MANAGED;
    for (const Case& c : cases) {
        // A new object for each case keeps the count at the end of the loop at 1.
        CObject* object = AddObject();
        object->m_flags = c.objectFlags;
        object->m_spriteIndex = c.sprite;
        object->m_maskIndex = c.mask;
        object->m_depth = c.depth;
        CInstance* instance = Create(object, 3, 4);
        EXPECT_EQ(instance->m_pObject, object);
        EXPECT_EQ(instance->m_spriteIndex, c.sprite);
        EXPECT_EQ(instance->m_maskIndex, c.mask);
        EXPECT_EQ(instance->m_depth, static_cast<float>(c.depth));
        EXPECT_EQ(instance->m_instanceFlags & kChecked, c.expectedFlags) << c.objectFlags;
        EXPECT_EQ(instance->m_xstart, 3.0f);
        EXPECT_EQ(instance->m_yprevious, 4.0f);
        EXPECT_EQ(OwnCount(object), 1);
    }
}

TEST_F(InstanceLifecycleTest, ObjectMinusOneBindsNoObject) {
    CObject* zero = AddObject();
    FinishObjects();
    CInstance* instance = Create(-1);
    // Index 0 is also a valid object index, so m_objectIndex cannot tell an unbound instance from
    // one of the first object; m_pObject can.
    EXPECT_EQ(instance->m_objectIndex, 0);
    EXPECT_EQ(instance->m_pObject, nullptr);
    EXPECT_EQ(OwnCount(zero), 0);
}

TEST_F(InstanceLifecycleTest, AnInstanceOfAChildJoinsTheAncestorsInclusiveLists) {
    CObject* parent = AddObject();
    CObject* child = AddObject(parent->m_index);
    FinishObjects();
    Create(child);
    EXPECT_EQ(OwnCount(parent), 0);
    EXPECT_EQ(parent->m_instancesRecursive.count, 1);
    EXPECT_EQ(OwnCount(child), 1);
}

// The object has a create handler only so that an event run by mistake would appear in the log.
// Changing into the object the instance already has is no error: it reports nothing, runs no event
// even with events asked for, and queues no change.
TEST_F(InstanceLifecycleTest, ChangeRefusesMissingObjectsAndNonInstances) {
    CObject* object = AddObject();
    Handle(object, EVENT_CREATE, 0);
    FinishObjects();
    CInstance* instance = Create(object);
    EXPECT_EQ(ReportOf([&] { Instance_Change(instance, 99, true); }),
              "Asking to change into non-existing object: 99");
    EXPECT_EQ(instance->m_objectIndex, object->m_index);
    ZMObjectBase* plain = PlainStruct();
    EXPECT_EQ(ReportOf([&] { Instance_Change(plain, object->m_index, true); }), "not an instance");
    EXPECT_EQ(ReportOf([&] { Instance_Change(instance, object->m_index, true); }), "");
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Instance_ObjectChangeCount(), 0);
}

TEST_F(InstanceLifecycleTest, ChangeRunsTheEventsOfBothObjectsInOrder) {
    CObject* from = AddObject();
    CObject* to = AddObject();
    // Both objects handle all four events, so an event sent to the wrong object shows up as a
    // wrong owner and is not silently lost.
    for (int32_t type : {EVENT_DESTROY, EVENT_CLEANUP, EVENT_PRE_CREATE, EVENT_CREATE}) {
        Handle(from, type, 0);
        Handle(to, type, 0);
    }
    FinishObjects();
    struct Case {
        bool runEvents;
        std::vector<std::pair<int32_t, int32_t>> expected;  // (type, owner)
    } cases[] = {
        {true,
         {{EVENT_DESTROY, from->m_index},
          {EVENT_CLEANUP, from->m_index},
          {EVENT_PRE_CREATE, to->m_index},
          {EVENT_CREATE, to->m_index}}},
        {false, {}},
    };
    for (const Case& c : cases) {
        Log().clear();
        CInstance* instance = Create(from);
        Instance_Change(instance, to->m_index, c.runEvents);
        std::vector<std::pair<int32_t, int32_t>> seen;
        for (const LoggedEvent& e : Log()) seen.emplace_back(e.type, e.owner);
        EXPECT_EQ(seen, c.expected) << c.runEvents;
        // The object pointer switches at once, while the object lists still count the instance
        // under `from`. Until Instance_ApplyObjectChanges runs, the two disagree, and the
        // OBJECT_CHANGED flag marks that state.
        EXPECT_EQ(instance->m_pObject, to);
        EXPECT_TRUE(instance->m_instanceFlags & INSTANCE_FLAG_OBJECT_CHANGED);
        // The lists follow at the flush.
        EXPECT_EQ(OwnCount(from), 1);
        EXPECT_EQ(OwnCount(to), 0);
        Instance_ApplyObjectChanges();
        EXPECT_EQ(OwnCount(from), 0);
        EXPECT_EQ(OwnCount(to), 1);
        EXPECT_FALSE(instance->m_instanceFlags & INSTANCE_FLAG_OBJECT_CHANGED);
        EXPECT_EQ(instance->m_pPreviousObject, nullptr);
        // Takes this case's instance out of `to`, so that the next case starts with both counts at
        // 0.
        Instance_Unlink(instance);
        EXPECT_EQ(OwnCount(to), 0);
    }
}

TEST_F(InstanceLifecycleTest, UnlinkBeforeTheFlushLeavesNoListHoldingTheInstance) {
    CObject* from = AddObject();
    CObject* to = AddObject();
    FinishObjects();
    CInstance* instance = Create(from);
    Instance_Change(instance, to->m_index, false);
    // At this point m_pObject is already `to`, but the list holding the instance is still that of
    // `from`. Unlinking must leave the old list and also drop the queued change, or the flush
    // below would add an unlinked instance to `to`.
    Instance_Unlink(instance);
    EXPECT_EQ(OwnCount(from), 0);
    EXPECT_EQ(OwnCount(to), 0);
    EXPECT_EQ(Instance_ObjectChangeCount(), 0);
    Instance_ApplyObjectChanges();
    EXPECT_EQ(OwnCount(to), 0);
}

TEST_F(InstanceLifecycleTest, DestroyRunsDestroyAndCleanUpOnce) {
    CObject* object = AddObject();
    Handle(object, EVENT_DESTROY, 0);
    Handle(object, EVENT_CLEANUP, 0);
    FinishObjects();
    CInstance* instance = Create(object);
    Instance_DestroyOne(instance);
    // The second call must do nothing: the log keeps two entries and the room keeps one pending
    // removal.
    Instance_DestroyOne(instance);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].type, EVENT_DESTROY);
    EXPECT_EQ(Log()[1].type, EVENT_CLEANUP);
    // Destroying only marks the instance and queues its removal, so the pointer can still be read
    // here.
    EXPECT_TRUE(instance->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
    EXPECT_TRUE(instance->m_instanceFlags & INSTANCE_FLAG_DESTROY_EVENTS_RUN);
    EXPECT_EQ(Room_PendingRemovalCount(), 1);
    EXPECT_TRUE(Instance_SnapshotFlags().activeDirty);
    EXPECT_EQ(ReportOf([] { Instance_DestroyOne(PlainStruct()); }), "not an instance");
}

TEST_F(InstanceLifecycleTest, DestroyingATargetReachesDescendantsAndSkipsTheGoneAndInactive) {
    CObject* parent = AddObject();
    CObject* child = AddObject(parent->m_index);
    CObject* other = AddObject();
    // The child gets no handlers of its own. Its destroy events are logged through the ones
    // inherited from the parent, so `b` adds as many entries as `a`.
    for (CObject* o : {parent, other}) {
        Handle(o, EVENT_DESTROY, 0);
        Handle(o, EVENT_CLEANUP, 0);
    }
    FinishObjects();
    CInstance* a = Create(parent);
    CInstance* b = Create(child);
    CInstance* asleep = Create(child);
    CInstance* untouched = Create(other);
    Instance_Deactivate(asleep);
    struct Case {
        bool runEvents;
        // Without events asked for, one event still runs for each instance, and DESTROY_EVENTS_RUN
        // stays clear. With two instances reached, the log holds 2 entries in the first case and 4
        // in the second.
        size_t expectedEvents;  // per destroyed instance
    } cases[] = {{false, 1}, {true, 2}};
    for (const Case& c : cases) {
        // Both cases use the same two instances. With the flags of the first case still set, the
        // second would skip them as already destroyed.
        for (CInstance* i : {a, b}) i->m_instanceFlags &= ~(INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTROY_EVENTS_RUN);
        Log().clear();
        // The target is an object index, so the call reaches the parent's own instance and the
        // child's active one.
        Instance_Destroy(a, a, parent->m_index, c.runEvents, false);
        EXPECT_EQ(Log().size(), 2 * c.expectedEvents) << c.runEvents;
        for (const LoggedEvent& e : Log()) EXPECT_TRUE(e.id == a->m_id || e.id == b->m_id);
        EXPECT_TRUE(a->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
        EXPECT_TRUE(b->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
        EXPECT_EQ((a->m_instanceFlags & INSTANCE_FLAG_DESTROY_EVENTS_RUN) != 0, c.runEvents);
        EXPECT_FALSE(asleep->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
        EXPECT_FALSE(untouched->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
        // Destroyed instances are not destroyed again.
        Log().clear();
        Instance_Destroy(a, a, parent->m_index, true, false);
        EXPECT_TRUE(Log().empty());
    }
}

TEST_F(InstanceLifecycleTest, ManagedInstancesWaitForTheRollbackFrame) {
    CObject* object = AddObject();
    // Set before Create, because an instance takes its managed flag from the object when it is
    // bound.
    object->SetFlag(OBJECT_MANAGED, true);
    Handle(object, EVENT_DESTROY, 0);
    Handle(object, EVENT_CLEANUP, 0);
    FinishObjects();
    Run_SetRollbackActive(true);
    Run_SetRollbackFrame(42);
    struct Case {
        bool runEvents, force;
        bool deferred;
    } cases[] = {{true, false, true}, {false, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        Log().clear();
        CInstance* instance = Create(object);
        // Here the target is an instance id, so the instances left from earlier cases are not
        // touched.
        Instance_Destroy(instance, instance, instance->m_id, c.runEvents, c.force);
        const uint32_t flags = instance->m_instanceFlags;
        EXPECT_EQ((flags & INSTANCE_FLAG_DESTRUCTION_DEFERRED) != 0, c.deferred);
        EXPECT_EQ((flags & INSTANCE_FLAG_DESTROYED) != 0, !c.deferred);
        if (c.deferred) {
            EXPECT_TRUE(Log().empty());
            EXPECT_EQ(instance->m_rollbackFrame, 42);
            EXPECT_EQ((flags & INSTANCE_FLAG_DEFERRED_WITH_EVENTS) != 0, c.runEvents);
            // A second request does not count twice.
            Instance_Destroy(instance, instance, instance->m_id, c.runEvents, false);
        }
    }
    // Two cases are deferred and each is requested twice, so 2 and not 4 shows that a repeated
    // request is not counted.
    EXPECT_EQ(Room_DeferredDestroyCount(), 2);
    // The rollback state is global and InstanceTest::TearDown does not set it back, so the test
    // does.
    Run_SetRollbackActive(false);
    Run_SetRollbackFrame(0);
}

TEST_F(InstanceLifecycleTest, ActivationQueuesTheChangeAndMarksSnapshotsOnlyOnAChange) {
    CObject* object = AddObject();
    FinishObjects();
    CInstance* instance = Create(object);
    Instance_Activate(instance);  // already active: nothing changes
    EXPECT_FALSE(Instance_SnapshotFlags().activeDirty);
    EXPECT_FALSE(Room_HasActivationChanges());
    Instance_Deactivate(instance);
    EXPECT_TRUE(instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED);
    EXPECT_TRUE(Instance_SnapshotFlags().activeDirty);
    EXPECT_TRUE(Instance_SnapshotFlags().deactivatedDirty);
    ASSERT_EQ(Room_ActivationChangeCount(), 1);
    // A repeated request changes nothing and must not queue the instance again.
    Instance_Deactivate(instance);
    EXPECT_EQ(Room_ActivationChangeCount(), 1);
    Instance_Activate(instance);
    EXPECT_FALSE(instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED);
    // Waking the instance before the queue is applied keeps its one entry, so the count stays 1;
    // the flag holds the latest state.
    EXPECT_EQ(Room_ActivationChangeCount(), 1);
}

TEST_F(InstanceLifecycleTest, CopyTakesStateVariablesAndPathButKeepsItsOwnTreeEntry) {
    InstanceSpriteInfo info;
    info.frameCount = 4;
    AddSprite(3, info);
    CObject* object = AddObject();
    object->m_spriteIndex = 3;
    object->SetFlag(OBJECT_SOLID, true);
    FinishObjects();
    CInstance* source = Create(object, 5, 6);
    // The tree entry is made by the flush. Without it the source would not carry the flag, and the
    // check that the copy lacks it would prove nothing.
    CollisionTree_Flush();
    ASSERT_TRUE(source->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    Instance_SetAlarm(source, 3, 9);
    source->m_imageIndex = 2.5f;
    Instance_SetPathPosition(source, 0.25f);
    RValue_AssignReal(source->GetOwnVarRef(7), 12.5);

    CInstance* copy = new CInstance(0, 0, 0, -1, false);
    // This instance is not created through the room, so the test roots it itself and has to unlink
    // and unroot it at the end; the fixture only empties the room's lists.
    GC_AddRoot(copy);
    const int32_t ownId = Instance_NextId();
    Instance_CopyFrom(copy, source, true);
    // Set after the copy, so the instance ends up with its own id whatever the copy did to m_id.
    copy->m_id = ownId;
    EXPECT_EQ(copy->m_pObject, object);
    // Copying also binds: the new instance joins the object's list, which goes from 1 to 2.
    EXPECT_EQ(object->m_instances.count, 2);
    EXPECT_EQ(copy->m_x, 5.0f);
    EXPECT_EQ(copy->m_imageIndex, 2.5f);
    EXPECT_EQ(Instance_GetAlarm(copy, 3), 9);
    ASSERT_NE(copy->m_pPathAndTimeline, nullptr);
    // The path state must be a separate block with equal contents, or moving one instance along
    // its path would move the other.
    EXPECT_NE(copy->m_pPathAndTimeline, source->m_pPathAndTimeline);
    EXPECT_EQ(copy->m_pPathAndTimeline->pathPosition, 0.25f);
    ASSERT_NE(copy->FindOwnVar(7), nullptr);
    EXPECT_EQ(RValue_ToReal(copy->FindOwnVar(7)), 12.5);
    // Writes 1.0 to the copy and reads 12.5 from the source, which shows that the two do not share
    // variable storage.
    RValue_AssignReal(copy->FindOwnVar(7), 1.0);
    EXPECT_EQ(RValue_ToReal(source->FindOwnVar(7)), 12.5);
    EXPECT_TRUE(copy->m_instanceFlags & INSTANCE_FLAG_SOLID);
    // The copy has no entry of its own yet: it does not claim one.
    EXPECT_FALSE(copy->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    Instance_Unlink(copy);
    GC_RemoveRoot(copy);
    EXPECT_EQ(object->m_instances.count, 1);
}

}  // namespace
