// The collector's tear-down of a dead instance (CInstance::PreFree) over the
// program's tables: whatever still held the instance holds it no more, and
// the instances beside it stay where they were.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "tests/object/instance_fixture.h"

namespace {

// An instance is brought into each state in which some table may still hold it, then PreFree is
// called and every table is checked. The table of cases supplies the ways to make that instance,
// from freshly queued to already unlinked. Around it the loop makes neighbours on the same lists,
// because taking one entry out must not disturb those beside it. Skeletal states are only recorded
// when freed, so both their number and their order can be compared.
class InstanceTearDownTest : public InstanceTest {
protected:
    // The program's skeletal states, with the ones freed recorded.
    struct RecordingSkeletons : InstanceTestSkeletons {
        std::vector<CSkeletonInstance*> freed;
        // Nothing is deleted here: the states handed out by the test are static storage.
        void FreeSkeleton(CSkeletonInstance* state) override { freed.push_back(state); }
    };

    void SetUp() override {
        InstanceTest::SetUp();
        m_skeletons.emplace(Skeleton_SetProvider, &m_provider);
        InstanceSpriteInfo info;
        info.frameCount = 1;
        AddSprite(1, info, 15, 15, 8, 8);
        m_solid = AddSolidObject(1);
        m_colliding = AddCollidingObject(1);
        m_parent = AddObject();
        m_child = AddObject(m_parent->m_index);
        FinishObjects();
    }
    void TearDown() override {
        // The scope ends before the base teardown, so what the base does there no longer reaches
        // this recorder.
        m_skeletons.reset();
        InstanceTest::TearDown();
    }

    // Compares pointers along the whole list, so it still finds an instance whose own object
    // pointer has been cleared.
    static bool Lists(const CObjectInstanceList& list, const CInstance* instance) {
        for (const CObjectInstanceNode* node = list.first; node; node = node->next)
            if (node->instance == instance) return true;
        return false;
    }
    // Any object's own or recursive list holding the instance.
    bool AnyObjectLists(const CInstance* instance) const {
        // Looks through the objects and not through the instance's own links, which PreFree clears
        // and which would hide a node left behind.
        for (const CObject* object : {m_solid, m_colliding, m_parent, m_child})
            if (Lists(object->m_instances, instance) || Lists(object->m_instancesRecursive, instance)) return true;
        return false;
    }
    // Asks the tree itself, independently of the instance's flag. The box reaches far beyond the 0
    // to 90 at which the cases place their instances.
    static bool Found(const CInstance* instance) {
        struct Search {
            const CInstance* wanted;
            bool found;
        } search{instance, false};
        CollisionTree_Search(
            CollisionBox{-1000, -1000, 1000, 1000},
            [](CInstance* at, void* context) {
                auto* s = static_cast<Search*>(context);
                if (at == s->wanted) s->found = true;
                return true;
            },
            &search);
        return search.found;
    }

    RecordingSkeletons m_provider;
    // Declared after m_provider, so the scope is destroyed before the provider it points to.
    std::optional<ProviderScope<ISkeletonProvider>> m_skeletons;

public:
    // What the table's cases make their instance with.
    using InstanceTest::Create;
    // Public because the case lambdas reach the objects through a reference to this class from a
    // test class derived from it, where protected access is not allowed.
    CObject* m_solid = nullptr;
    CObject* m_colliding = nullptr;
    CObject* m_parent = nullptr;
    CObject* m_child = nullptr;
};

TEST_F(InstanceTearDownTest, ADeadInstanceLeavesEveryTableThatHeldIt) {
    alignas(16) static unsigned char states[2][16];  // stand for skeletal states; never used as such
    auto* animation = reinterpret_cast<CSkeletonInstance*>(states[0]);
    auto* second = reinterpret_cast<CSkeletonInstance*>(states[1]);
    struct Case {
        const char* name;
        // A std::function, since the lambdas for the skeletal cases capture the states and could
        // not become plain function pointers.
        std::function<CInstance*(InstanceTearDownTest&)> make;
        std::vector<CSkeletonInstance*> skeletons;  // the states its tear-down frees
    } cases[] = {
        {"in the tree and on the check list",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_colliding, 10, 10);
             // The flush moves the instance from the queue into the tree; without it this case
             // would be the same kind as the queued ones.
             CollisionTree_Flush();
             return i;
         },
         {}},
        {"in the tree and queued, as made", [](InstanceTearDownTest& t) { return t.Create(t.m_solid, 20, 20); }, {}},
        {"queued and on the check list by a rebuild, out of the tree",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_colliding, 25, 25);
             CollisionTree_Rebuild(false);
             return i;
         },
         {}},
        {"in the tree, moved and queued again",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_solid, 30, 30);
             CollisionTree_Flush();
             // Moving it after the flush queues it while it is still entered, so both places have
             // to let go of it.
             Instance_SetPosition(i, 35, 30);
             return i;
         },
         {}},
        {"in a child object's lists and its parent's",
         [](InstanceTearDownTest& t) { return t.Create(t.m_child, 40, 40); }, {}},
        {"changed into another object, the change pending",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_child, 50, 50);
             // The instance is still filed under the child while the change waits, so tear-down
             // has to deal with the old lists and the pending change together.
             Instance_ChangeObjectIndex(i, t.m_solid->m_index);
             return i;
         },
         {}},
        {"changed into no object, the change pending",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_child, 60, 60);
             Instance_ChangeObjectIndex(i, 9999);
             return i;
         },
         {}},
        {"rebound while a change was pending, the change then applied",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_child, 52, 52);
             Instance_ChangeObjectIndex(i, t.m_solid->m_index);
             // Rebinding puts the instance under a third object while the change to the solid one
             // still waits, and the next line then applies what is pending.
             Instance_SetObjectIndex(i, t.m_colliding->m_index, true);
             Instance_ApplyObjectChanges();
             return i;
         },
         {}},
        {"rebound while a change into no object was pending",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_child, 54, 54);
             Instance_ChangeObjectIndex(i, 9999);
             Instance_SetObjectIndex(i, t.m_colliding->m_index, true);
             return i;
         },
         {}},
        {"let go of its object with its lists kept, as at shut-down",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_child, 56, 56);
             // Both pointers are cleared by hand while the list nodes stay, so PreFree cannot
             // learn from them which lists to leave.
             i->m_pObject = nullptr;
             i->m_pListHolder = nullptr;
             Instance_RecountLive(i);
             return i;
         },
         {}},
        {"with its skeletal states",
         [animation, second](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_parent, 70, 70);
             i->m_pSkeletonAnimation = animation;
             i->m_pSkeletonSecond = second;
             return i;
         },
         {second, animation}},
        {"with its second state only",
         [second](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_parent, 80, 80);
             i->m_pSkeletonSecond = second;
             return i;
         },
         {second}},
        {"destroyed and unlinked before",
         [](InstanceTearDownTest& t) {
             CInstance* i = t.Create(t.m_colliding, 90, 90);
             CollisionTree_Flush();
             // Everything has been released once already, so PreFree must cope with finding
             // nothing left to remove.
             Instance_Unlink(i);
             return i;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases, so states freed by an earlier one are forgotten
        // first.
        m_provider.freed.clear();
        // Neighbours on every list, made before it (in the tree) and after it
        // (queued for the tree).
        CInstance* before = Create(m_colliding, 0, 0);
        CInstance* beforeChild = Create(m_child, 0, 0);
        CollisionTree_Flush();
        CInstance* dead = c.make(*this);
        CInstance* after = Create(m_colliding, 0, 0);
        CInstance* afterChild = Create(m_child, 0, 0);
        // Both values are taken before PreFree, which clears the flag. The entry count may fall by
        // one only if the instance was in the tree: the case left out of it by the rebuild expects
        // no change.
        const int32_t entries = CollisionTree_EntryCount();
        const bool wasEntered = (dead->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0;

        dead->PreFree();

        EXPECT_FALSE(dead->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE);
        EXPECT_FALSE(CollisionTree_IsQueued(dead));
        EXPECT_FALSE(CollisionTree_IsOnCheckList(dead));
        EXPECT_FALSE(Found(dead));
        EXPECT_EQ(CollisionTree_EntryCount(), entries - (wasEntered ? 1 : 0));
        EXPECT_FALSE(AnyObjectLists(dead));
        EXPECT_EQ(dead->m_pObject, nullptr);
        EXPECT_EQ(dead->m_pPreviousObject, nullptr);
        EXPECT_EQ(dead->m_pListHolder, nullptr);
        // A change left pending would later be applied to an instance that is gone.
        EXPECT_EQ(Instance_ObjectChangeCount(), 0);
        EXPECT_EQ(dead->m_pSkeletonAnimation, nullptr);
        EXPECT_EQ(dead->m_pSkeletonSecond, nullptr);
        // The order counts too: with both states present, the second is freed before the
        // animation.
        EXPECT_EQ(m_provider.freed, c.skeletons);
        EXPECT_EQ(dead->m_pRoomList, nullptr);
        // Checked before the flush below empties the queue: removing the dead instance must leave
        // the neighbour behind it queued.
        EXPECT_TRUE(CollisionTree_IsQueued(after));
        CollisionTree_Flush();
        for (CInstance* kept : {before, after}) {
            EXPECT_TRUE(Found(kept));
            EXPECT_TRUE(CollisionTree_IsOnCheckList(kept));
            EXPECT_TRUE(Lists(m_colliding->m_instances, kept));
        }
        for (CInstance* kept : {beforeChild, afterChild}) {
            EXPECT_TRUE(Lists(m_child->m_instances, kept));
            // A child's instances are also filed in the parent's recursive list, so removal from
            // there must spare the neighbours as well.
            EXPECT_TRUE(Lists(m_parent->m_instancesRecursive, kept));
        }
        // The neighbours are unlinked so that the next case starts with none of this one's entries
        // on the shared lists.
        for (CInstance* gone : {before, beforeChild, after, afterChild}) Instance_Unlink(gone);
    }
}

}  // namespace
