// The collision tree on top of the R-tree: entries that lag behind their
// instances' boxes, visitors that change the tree, how a query finds its
// candidates, and the managed instances' exclusion.
#include <vector>

#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/object/instance_fixture.h"

namespace {

class CollisionTreeQueryTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        InstanceSpriteInfo info;
        info.frameCount = 1;
        AddSprite(1, info, 7, 7);  // 8 x 8 from the position
        m_solid = AddSolidObject(1);
        m_colliding = AddCollidingObject(1);
        m_plain = AddObject();
        m_plain->m_spriteIndex = 1;
        m_plainChild = AddObject(m_plain->m_index);
        m_plainChild->m_spriteIndex = 1;
        m_empty = AddObject();
        m_lonely = AddObject();
        m_lonely->m_spriteIndex = 1;
        FinishObjects();
    }
    void TearDown() override {
        CollisionTree_IncludeManaged();
        InstanceTest::TearDown();
    }
    static std::vector<CInstance*> Found(const CollisionBox& box) {
        std::vector<CInstance*> found;
        CollisionTree_Search(
            box,
            [](CInstance* instance, void* context) {
                static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
                return true;
            },
            &found);
        return found;
    }
    static bool InTree(const CInstance* instance) {
        return (instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0;
    }
    // A grid of solid instances, enough for a tree several levels deep.
    std::vector<CInstance*> Crowd(int32_t count) {
        std::vector<CInstance*> crowd;
        for (int32_t i = 0; i < count; ++i) {
            crowd.push_back(Create(m_solid, static_cast<float>((i % 10) * 20), static_cast<float>((i / 10) * 20)));
        }
        CollisionTree_Flush();
        return crowd;
    }
    CObject* m_solid = nullptr;
    CObject* m_colliding = nullptr;
    CObject* m_plain = nullptr;
    CObject* m_plainChild = nullptr;
    CObject* m_empty = nullptr;
    CObject* m_lonely = nullptr;
};

// A box recomputed without a tree update leaves the entry under the old box;
// the next update or removal must still find that entry, or the tree would
// keep a second entry (and later a freed instance).
TEST_F(CollisionTreeQueryTest, EntriesBehindTheirBoxesAreStillReplacedAndRemoved) {
    const std::vector<CInstance*> crowd = Crowd(100);
    ASSERT_EQ(CollisionTree_EntryCount(), 100);
    CInstance* moved = crowd[37];  // entered at (140, 60)
    moved->m_x = 5000;
    Compute_BoundingBox(moved, false);
    moved->m_x = 9000;
    Compute_BoundingBox(moved, true);  // the old box it passes is not the entry's
    EXPECT_EQ(CollisionTree_EntryCount(), 100);
    EXPECT_EQ(Found(CollisionBox{9000, 60, 9000, 60}), std::vector<CInstance*>{moved});
    EXPECT_TRUE(Found(CollisionBox{143, 63, 143, 63}).empty());

    CInstance* removed = crowd[58];  // entered at (160, 100)
    removed->m_y = -7000;
    Compute_BoundingBox(removed, false);
    CollisionTree_RemoveInstance(removed);
    EXPECT_FALSE(InTree(removed));
    EXPECT_EQ(CollisionTree_EntryCount(), 99);
    EXPECT_TRUE(Found(CollisionBox{163, 103, 163, 103}).empty());
}

// Visitors of the collision pass and the queries destroy instances and may
// rebuild the tree; the search must not walk nodes they freed.
TEST_F(CollisionTreeQueryTest, VisitorsMayChangeTheTreeDuringASearch) {
    const std::vector<CInstance*> crowd = Crowd(60);
    struct Case {
        const char* name;
        void (*change)(CInstance* visited);
    } cases[] = {
        {"removes what it visits", [](CInstance* visited) { CollisionTree_RemoveInstance(visited); }},
        {"rebuilds the tree", [](CInstance*) { CollisionTree_Rebuild(false); }},
        {"moves what it visits",
         [](CInstance* visited) {
             visited->m_x += 1000;
             Compute_BoundingBox(visited, true);
         }},
    };
    for (const Case& c : cases) {
        CollisionTree_Rebuild(false);
        CollisionTree_Flush();
        ASSERT_EQ(CollisionTree_EntryCount(), 60) << c.name;
        std::vector<CInstance*> visited;
        struct Context {
            void (*change)(CInstance*);
            std::vector<CInstance*>* visited;
        } context{c.change, &visited};
        const uint32_t met = CollisionTree_Search(
            CollisionBox{0, 0, 200, 120},
            [](CInstance* instance, void* p) {
                Context* ctx = static_cast<Context*>(p);
                ctx->visited->push_back(instance);
                ctx->change(instance);
                return true;
            },
            &context);
        EXPECT_EQ(met, 60u) << c.name;
        EXPECT_EQ(visited.size(), 60u) << c.name;
        for (CInstance* instance : crowd) instance->m_x = static_cast<float>(static_cast<int32_t>(instance->m_x) % 1000);
        for (CInstance* instance : crowd) Compute_BoundingBox(instance, false);
    }
}

TEST_F(CollisionTreeQueryTest, PreparingAQueryPicksTreeListsOrNothing) {
    Crowd(100);  // the root is two levels up at least
    // Families big enough to stay above the root's level.
    for (int32_t i = 1; i < 8; ++i) Create(m_plain, 500, 600 + 10.0f * i);
    for (int32_t i = 0; i < 8; ++i) Create(m_colliding, 560, 600 + 10.0f * i);
    CInstance* plain = Create(m_plain, 500, 500);
    CInstance* child = Create(m_plainChild, 520, 500);
    CInstance* lonely = Create(m_lonely, 540, 500);
    struct Case {
        const char* name;
        int32_t target;
        int32_t expected;
        CObject* object;
    } cases[] = {
        {"an instance id walks the lists", 100001, COLLISION_QUERY_WALK_LISTS, nullptr},
        {"no such object", 999, COLLISION_QUERY_NONE, nullptr},
        {"an object without instances", m_empty->m_index, COLLISION_QUERY_NONE, m_empty},
        {"fewer instances than the root's level", m_lonely->m_index, COLLISION_QUERY_WALK_LISTS, m_lonely},
        {"an object with collision events", m_colliding->m_index, COLLISION_QUERY_TREE, m_colliding},
        {"a plain parent enters its family", m_plain->m_index, COLLISION_QUERY_TREE, m_plain},
    };
    for (const Case& c : cases) {
        CObject* out = reinterpret_cast<CObject*>(&out);  // must be overwritten
        EXPECT_EQ(CollisionTree_PrepareQuery(c.target, &out), c.expected) << c.name;
        EXPECT_EQ(out, c.object) << c.name;
    }
    EXPECT_TRUE(m_plain->m_flags & OBJECT_KEEP_IN_TREE);
    EXPECT_TRUE(m_plainChild->m_flags & OBJECT_KEEP_IN_TREE);
    EXPECT_TRUE(InTree(plain));
    EXPECT_TRUE(InTree(child));
    EXPECT_FALSE(InTree(lonely));
    // From now on a move of the parent's instance keeps its entry current.
    Instance_SetPosition(plain, 800, 800);
    CollisionTree_Flush();
    EXPECT_EQ(Found(CollisionBox{801, 801, 801, 801}), std::vector<CInstance*>{plain});

    // The first query against all enters every remaining instance with a sprite.
    CObject* out = nullptr;
    EXPECT_EQ(CollisionTree_PrepareQuery(-3, &out), COLLISION_QUERY_TREE);
    EXPECT_TRUE(CollisionTree_HoldsAll());
    EXPECT_TRUE(InTree(lonely));
    EXPECT_TRUE(m_lonely->m_flags & OBJECT_KEEP_IN_TREE);
    const int32_t entries = CollisionTree_EntryCount();
    EXPECT_EQ(CollisionTree_PrepareQuery(-3, &out), COLLISION_QUERY_TREE);
    EXPECT_EQ(CollisionTree_EntryCount(), entries);  // nothing entered twice
}

TEST_F(CollisionTreeQueryTest, ExcludedManagedInstancesAreNotEnteredByAQuery) {
    CInstance* managed = Create(m_plain, 0, 0);
    CInstance* normal = Create(m_plain, 50, 0);
    managed->m_instanceFlags |= INSTANCE_FLAG_MANAGED;
    m_lonely->m_flags |= OBJECT_KEEP_IN_TREE;
    CollisionTree_ExcludeManaged();
    EXPECT_FALSE(m_lonely->m_flags & OBJECT_KEEP_IN_TREE);  // the rebuild clears queried marks
    CObject* out = nullptr;
    EXPECT_EQ(CollisionTree_PrepareQuery(m_plain->m_index, &out), COLLISION_QUERY_TREE);
    EXPECT_FALSE(InTree(managed));
    EXPECT_TRUE(InTree(normal));
    CollisionTree_IncludeManaged();
    EXPECT_EQ(CollisionTree_ExclusionMask() & INSTANCE_FLAG_MANAGED, 0u);
    EXPECT_EQ(CollisionTree_PrepareQuery(m_plain->m_index, &out), COLLISION_QUERY_TREE);
    EXPECT_TRUE(InTree(managed));
    EXPECT_EQ(Found(CollisionBox{0, 0, 0, 0}), std::vector<CInstance*>{managed});
}

}  // namespace
