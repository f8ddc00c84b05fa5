// The collision tree's queue, check list, eligibility, rebuild and search,
// and the bounding-box computation.
#include <limits>
#include <vector>

#include "engine/datafile/general_settings.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "tests/object/instance_fixture.h"

namespace {

// Checks how a bounding box is computed and how it reaches the collision tree. Moving an eligible
// instance queues it, a flush turns the queue into tree entries, and a search reads those entries,
// not the instances' current positions. That is why the tests flush between a change and a search.
// The queue, the check list, the tree and the option flags are shared state outside the fixture,
// while each instance carries a flag saying whether it is in the tree.
class CollisionTreeTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        InstanceSpriteInfo info;
        info.frameCount = 1;
        AddSprite(1, info, 15, 15, 8, 8);  // 16 x 16 centred on the origin
        // The same info is used again, so this must come after sprite 1 is added: only sprite 2 is
        // meant to be precise.
        info.collisionKind = 1;
        AddSprite(2, info, 3, 1);  // precise, 4 x 2
        // All three objects share sprite 1, so their instances have equal boxes and differ only in
        // whether they may enter the tree.
        m_solid = AddSolidObject(1);
        m_colliding = AddCollidingObject(1);
        m_plain = AddObject();
        m_plain->m_spriteIndex = 1;
        FinishObjects();
        m_savedOptions = Options_State().flags;
    }
    void TearDown() override {
        // The option flags outlive the test, and the box test switches the compatibility bit in
        // them.
        Options_State().flags = m_savedOptions;
        InstanceTest::TearDown();
    }
    static std::vector<CInstance*> Found(const CollisionBox& box) {
        std::vector<CInstance*> found;
        CollisionTree_Search(
            box,
            [](CInstance* instance, void* context) {
                // The lambda captures nothing, so the vector comes in through the context pointer.
                // The searches here expect one instance at most, so the order of visits does not
                // matter.
                static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
                return true;
            },
            &found);
        return found;
    }
    CObject* m_solid = nullptr;
    CObject* m_colliding = nullptr;
    CObject* m_plain = nullptr;
    uint32_t m_savedOptions = 0;
};

// Sprite 1's mask runs from 0 to 15 with its origin at 8. At x 100 it spans 100 - 8 = 92 to 100 +
// 16 - 8 = 108, and compatibility mode leaves out the extra pixel and ends at 107. Mirroring
// changes nothing because the origin is in the centre. The quarter turn swings the 4 x 2 mask
// upwards from its corner origin, giving x 100 to 102 and y 46 to 50.
TEST_F(CollisionTreeTest, BoundingBoxesFollowMaskOriginScaleAndAngle) {
    struct Case {
        const char* name;
        int32_t sprite;
        float xs, ys, angle;
        bool compat;
        float left, top, right, bottom;
        bool precise;
    } cases[] = {
        {"plain", 1, 1, 1, 0, false, 92, 42, 108, 58, false},
        {"scaled", 1, 2, 0.5f, 0, false, 84, 46, 116, 54, false},
        {"mirrored", 1, -1, 1, 0, false, 92, 42, 108, 58, false},
        {"compatibility: inclusive edges", 1, 1, 1, 0, true, 92, 42, 107, 57, false},
        {"quarter turn", 2, 1, 1, 90, false, 100, 46, 102, 50, true},
        {"no sprite: the position", -1, 1, 1, 0, false, 100, 50, 100, 50, false},
    };
    for (const Case& c : cases) {
        // Built from the saved flags on each pass, so the compatibility case does not leak into
        // the cases after it.
        Options_State().flags = c.compat ? (m_savedOptions | (1u << OPTION_COLLISION_COMPATIBILITY))
                                         : (m_savedOptions & ~(1u << OPTION_COLLISION_COMPATIBILITY));
        CInstance* instance = Create(m_plain, 100, 50);
        Instance_SetSpriteIndex(instance, c.sprite);
        instance->m_imageXScale = c.xs;
        instance->m_imageYScale = c.ys;
        instance->m_imageAngle = c.angle;
        // With false the box is recomputed without a tree update, so this test looks at the
        // numbers alone.
        Compute_BoundingBox(instance, false);
        EXPECT_NEAR(instance->m_bboxLeft, c.left, 1e-4) << c.name;
        EXPECT_NEAR(instance->m_bboxTop, c.top, 1e-4) << c.name;
        EXPECT_NEAR(instance->m_bboxRight, c.right, 1e-4) << c.name;
        EXPECT_NEAR(instance->m_bboxBottom, c.bottom, 1e-4) << c.name;
        EXPECT_EQ((instance->m_instanceFlags & INSTANCE_FLAG_PRECISE) != 0, c.precise) << c.name;
        EXPECT_FALSE(instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) << c.name;
    }
}

TEST_F(CollisionTreeTest, OnlySolidOrCollidingInstancesAreQueuedAndEntered) {
    CInstance* solid = Create(m_solid, 0, 0);
    CInstance* colliding = Create(m_colliding, 100, 0);
    CInstance* plain = Create(m_plain, 200, 0);
    for (CInstance* i : {solid, colliding, plain}) Instance_SetPosition(i, i->m_x + 1, 0);
    EXPECT_TRUE(CollisionTree_IsQueued(solid));
    EXPECT_TRUE(CollisionTree_IsQueued(colliding));
    EXPECT_FALSE(CollisionTree_IsQueued(plain));
    EXPECT_FALSE(CollisionTree_IsOnCheckList(solid));  // only objects with collision events are checked
    EXPECT_TRUE(CollisionTree_IsOnCheckList(colliding));
    CollisionTree_Flush();
    EXPECT_EQ(CollisionTree_QueueLength(), 0);
    EXPECT_TRUE(solid->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    EXPECT_TRUE(colliding->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    EXPECT_FALSE(plain->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    EXPECT_EQ(CollisionTree_EntryCount(), 2);
    // Once the tree holds every instance, the plain one is entered on its next box update.
    CollisionTree_SetHoldsAll(true);
    // With true the tree is updated within the call, so the flag can be checked without a flush.
    Compute_BoundingBox(plain, true);
    EXPECT_TRUE(plain->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
}

TEST_F(CollisionTreeTest, QueuingMovesToTheFrontAndDestroyedMembersOnlyLeaveTheQueue) {
    CInstance* a = Create(m_solid, 0, 0);
    CInstance* b = Create(m_solid, 50, 0);
    CollisionTree_Flush();
    Instance_SetPosition(a, 5, 0);
    Instance_SetPosition(b, 55, 0);
    Instance_SetPosition(a, 6, 0);  // twice before a flush: one queue entry
    EXPECT_EQ(CollisionTree_QueueLength(), 2);
    // Set while b is still queued: the flush then drops b without refreshing its entry. The move
    // from 50 to 55 would have changed the box from 42..58 to 47..63, so a point at 60 tells the
    // two apart.
    b->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
    CollisionTree_Flush();
    EXPECT_EQ(CollisionTree_QueueLength(), 0);
    EXPECT_EQ(Found(CollisionBox{6, 0, 6, 0}), std::vector<CInstance*>{a});
    // b's entry was not refreshed: it still has its old box.
    EXPECT_EQ(Found(CollisionBox{60, 0, 60, 0}).size(), 0u);
    // A destroyed instance is still reported by a search for as long as its entry stays in the
    // tree.
    EXPECT_EQ(Found(CollisionBox{50, 0, 50, 0}), std::vector<CInstance*>{b});
}

TEST_F(CollisionTreeTest, SearchCountsTouchingEdges) {
    CInstance* a = Create(m_solid, 100, 100);       // box 92..108
    // Its box contains x 0 but not y 0, so a NaN axis read as 0 finds it only when that axis is x
    // and y is given as -100.
    CInstance* origin = Create(m_solid, 0, -100);  // box -8..8, -108..-92
    CollisionTree_Flush();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Reversed edges are swapped per axis: 120 to 107.5 becomes 107.5 to 120, which overlaps a's
    // box ending at 108, while 108.5 to 120 misses it by half a pixel.
    struct Case {
        CollisionBox box;
        std::vector<CInstance*> found;
    } cases[] = {
        {{108, 108, 120, 120}, {a}},  // corner touch
        {{0, 100, 92, 101}, {a}},     // edge touch
        {{0, 100, 91.9f, 101}, {}},
        {{120, 120, 108.5f, 108.5f}, {}},  // given reversed: normalised first
        {{108.5f, 120, 120, 107.5f}, {}},  // one axis reversed
        {{107.5f, 120, 120, 108}, {a}},    // the other axis reversed
        {{95, 95, 96, 96}, {a}},
        {{-0.0f, -100, 0.0f, -100}, {origin}},  // a point on signed zeros
        // A NaN edge takes the other edge of its axis; an axis of NaN only is 0.
        {{nan, 95, 96, 96}, {a}},
        {{95, nan, 96, 96}, {a}},
        {{95, 95, nan, 96}, {a}},
        {{95, 95, 96, nan}, {a}},
        {{nan, -100, nan, -100}, {origin}},
        {{95, nan, 96, nan}, {}},
        {{nan, nan, nan, nan}, {}},
    };
    // The cases have no names, so a failure prints the box instead.
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.box), c.found) << c.box.left << "," << c.box.top << "," << c.box.right << ","
                                          << c.box.bottom;
}

TEST_F(CollisionTreeTest, ResetEmptiesTheListsAndALaterRemovalClearsAStaleFlag) {
    CInstance* a = Create(m_colliding, 0, 0);
    CollisionTree_Flush();
    // Moved after the flush, so that the reset meets an instance that has an entry and is queued
    // again.
    Instance_SetPosition(a, 3, 0);
    ASSERT_TRUE(CollisionTree_IsQueued(a));
    CollisionTree_Reset();
    EXPECT_FALSE(CollisionTree_IsQueued(a));
    EXPECT_FALSE(CollisionTree_IsOnCheckList(a));
    EXPECT_EQ(CollisionTree_EntryCount(), 0);
    EXPECT_TRUE(a->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);  // left as it was
    // The tree holds no entry for a by now; the removal must cope with that and still clear the
    // flag, or the flag would go on claiming an entry.
    CollisionTree_RemoveInstance(a);
    EXPECT_FALSE(a->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
}

// All three instances stand on the same spot, so the final search can tell them apart only by
// which ones were entered.
TEST_F(CollisionTreeTest, RebuildEntersTheRoomsLiveInstancesAndClearsTheDeactivated) {
    CInstance* live = Create(m_solid, 0, 0);
    CInstance* plain = Create(m_plain, 0, 0);
    CInstance* gone = Create(m_solid, 0, 0);
    CollisionTree_Flush();
    // Marked after the flush, when gone already has an entry and its flag, so the rebuild has
    // something to clear.
    gone->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
    m_solid->m_flags |= OBJECT_KEEP_IN_TREE;
    CollisionTree_Rebuild(true);
    EXPECT_FALSE(m_solid->m_flags & OBJECT_KEEP_IN_TREE);
    CollisionTree_Flush();
    EXPECT_TRUE(live->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    EXPECT_FALSE(plain->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    EXPECT_FALSE(gone->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
    EXPECT_EQ(Found(CollisionBox{0, 0, 0, 0}), std::vector<CInstance*>{live});
}

}  // namespace
