// The active and deactivated lists of a live room: creation paths, the
// removal of destroyed instances at the flush, and (de)activation moves.
#include <gtest/gtest.h>

#include "engine/datafile/data_file.h"
#include "engine/host/frame_step.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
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
        EXPECT_EQ(Room_PendingRemovalCount(), destroyed);
        EXPECT_EQ(m_live->activeInstances.count, destroyed + 2) << "nothing leaves before the flush";

        Room_RemoveDestroyedInstances(m_live, false);

        EXPECT_EQ(Room_PendingRemovalCount(), 0);
        EXPECT_EQ(ActiveIds(m_live), (std::vector<int32_t>{made.front()->m_id, made.back()->m_id}));
        EXPECT_EQ(Instance_Find(made[1]->m_id), nullptr);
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

    Room_RemoveDestroyedInstances(m_live, false);

    EXPECT_TRUE(InactiveIds().empty());
    EXPECT_EQ(ActiveIds(m_live), (std::vector<int32_t>{b->m_id}));
    EXPECT_EQ(Instance_Find(a->m_id), nullptr);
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

}  // namespace
