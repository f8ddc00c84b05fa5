// The object area's one reset: the objects and their lists, the id table,
// the instance lists' bookkeeping, the collision tree and pass, the frame
// passes, the snapshots, the paths and grids and the switches go back to
// their start-up values, and the area works again afterwards.
#include <cstdint>

#include "engine/object/collision/collision_events.h"
#include "engine/object/collision/collision_point_index.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/instance_lists.h"
#include "engine/object/layer_switch.h"
#include "engine/object/mp_grid.h"
#include "engine/object/mp_planning.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/object/path.h"
#include "engine/room/room.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "tests/object/instance_fixture.h"

namespace {

using ObjectStateTest = InstanceTest;

TEST_F(ObjectStateTest, ResetStateForgetsEverythingAndTheAreaStartsAgain) {
    // A failed load first: it would release the objects made below.
    const uint8_t shortChunk[2] = {};
    EXPECT_FALSE(Object_LoadChunk(shortChunk, 2, shortChunk, 2));
    ASSERT_STRNE(Object_LoadError(), "");
    CObject* object = AddObject();
    const int32_t objectIndex = object->m_index;
    Handle(object, EVENT_STEP, 0);
    FinishObjects();
    ASSERT_GT(ObjectLists_Count(EVENT_STEP, 0), 0);
    // A bare record in the id table only; the reset deletes it.
    auto* listed = new CInstance(0, 0, 100001, object->m_index, false);
    InstanceHash_Add(listed);
    Instance_AddObjectChange(listed);
    Instance_SnapshotFlags().activeDirty = true;
    Room_AddPendingRemoval();
    Room_AddDeferredDestroy();
    CInstance* placed = Create(object, 4, 4);
    ASSERT_NE(placed, nullptr);
    ASSERT_FALSE(Instance_GetActiveSnapshot(nullptr, nullptr).empty());
    Room_AddActivationChange(placed);
    CollisionTree_SetHoldsAll(true);
    CollisionTree_ExcludeManaged();
    CollisionTree_AddInstance(placed);
    HandleCollision();
    ASSERT_GT(CollisionEvents_PassNumber(), 0);
    FramePass_TakeStamp();
    FramePass_SetAsyncLoad(5);
    // Only a running handler raises the dispatch depth, and only the
    // position pass sets the timeline flag: set here as they would stand.
    Object_State().dispatchDepth = 2;
    Object_State().framePasses.anyTimeline = true;
    Instance_Number(object->m_index);
    Layer_SetSystemOn(true);
    ASSERT_EQ(Path_Add(), 0);
    ASSERT_EQ(MPGrid_Create(0, 0, 2, 2, 16, 16), 0);
    MP_PotentialSettings().maxTurn = 90.0f;
    // The room list no longer holds the placed instance: the reset deletes
    // what the id table holds, the room is the test's.
    InstanceList_Unlink(placed);
    GC_RemoveRoot(placed);

    Object_ResetState();

    const ObjectState& s = Object_State();
    EXPECT_EQ(Object_GetByIndex(objectIndex), nullptr);
    EXPECT_EQ(s.objects.entries, 0);
    EXPECT_TRUE(s.objects.byIndex.empty());
    EXPECT_TRUE(s.objects.events.empty());
    EXPECT_EQ(ObjectLists_Count(EVENT_STEP, 0), 0);
    EXPECT_EQ(s.objectLists.pairs, nullptr);
    EXPECT_EQ(InstanceHash_Count(), 0);
    EXPECT_EQ(Instance_Find(100001), nullptr);
    EXPECT_EQ(Instance_GetLastId(), 0);
    EXPECT_EQ(Instance_ObjectChangeCount(), 0);
    EXPECT_FALSE(Instance_SnapshotFlags().activeDirty);
    EXPECT_EQ(Room_PendingRemovalCount(), 0);
    EXPECT_EQ(Room_DeferredDestroyCount(), 0);
    EXPECT_FALSE(Room_HasActivationChanges());
    EXPECT_EQ(InstanceLists_CurrentRoom().room, nullptr);
    EXPECT_FALSE(CollisionTree_Exists());
    EXPECT_FALSE(CollisionTree_HoldsAll());
    EXPECT_EQ(s.collisionTree.exclusion, ObjectState::CollisionTree::kDefaultExclusion);
    EXPECT_EQ(CollisionEvents_PassNumber(), 0);
    EXPECT_EQ(CollisionEvents_PairCapacity(), 0);
    EXPECT_EQ(Event_DispatchDepth(), 0);
    EXPECT_EQ(s.framePasses.counter, 0);
    EXPECT_FALSE(FramePass_AnyTimelineRunning());
    EXPECT_EQ(FramePass_AsyncLoad(), -1);
    EXPECT_FALSE(s.activeSnapshot.built);
    EXPECT_TRUE(s.activeSnapshot.list.empty());
    EXPECT_EQ(s.instanceNumberChecks, 0u);
    EXPECT_EQ(s.layerSystemForced, -1);
    EXPECT_EQ(Path_GetCount(), 0);
    EXPECT_TRUE(s.grids.empty());
    EXPECT_FLOAT_EQ(MP_PotentialSettings().maxTurn, MPPotentialSettings{}.maxTurn);
    EXPECT_STREQ(Object_LoadError(), "");

    // The area starts again: ids, paths and grids start over, a new object
    // gets instances and its step handler runs.
    Room_SetCurrent(m_room, 0);
    Instance_SetLastId(100000);
    CObject* again = AddObject();
    Handle(again, EVENT_STEP, 0);
    FinishObjects();
    CInstance* next = Create(again, 8, 8);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_id, 100001) << "ids continue from the last id set after the reset";
    EXPECT_EQ(Instance_Find(100001), next);
    EXPECT_EQ(Path_Add(), 0);
    EXPECT_EQ(MPGrid_Create(0, 0, 2, 2, 16, 16), 0);
    Log().clear();
    Event_Perform(next, next, EVENT_STEP, 0);
    EXPECT_EQ(LoggedOfType(EVENT_STEP).size(), 1u);
}

// The counts the indexes' grids are keyed by only go up: were the reset to
// start them again, a grid built before it would pass for one of a list made
// after it.
TEST_F(ObjectStateTest, ResetStateKeepsTheCountsThatOnlyGoUp) {
    const uint64_t version = ObjectList_NextVersion();
    CollisionPointIndex_NoteSpriteChanged();
    const uint64_t spriteChanges = Object_State().pointIndex.spriteChanges;
    ASSERT_GT(spriteChanges, 0u);

    Object_ResetState();

    EXPECT_GT(ObjectList_NextVersion(), version);
    EXPECT_EQ(Object_State().pointIndex.spriteChanges, spriteChanges);
}

}  // namespace
