// The order of an object's instance lists through creation, destruction,
// object changes, deactivation and re-parenting: the lists, with(object),
// instance_find and instance_number must match plain append-and-erase lists;
// the nodes an instance keeps in its record, and destruction during a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/memory/node_pool.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/object/object_builtins.h"
#include "engine/object/with_iteration.h"
#include "engine/room/room.h"
#include "engine/room/room_frame.h"
#include "engine/room/room_instances.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Sizes the model's arrays and the test's object table alike. The parent table set up in the first
// test has one entry for each of these objects, and object numbers in the steps must stay in 0..4.
constexpr int kListOrderObjects = 5;

enum class ListOrderOp { kCreate, kDestroy, kChange, kDeactivate, kActivate, kParent };

// `a` is an object for kCreate and kParent, else the number of an instance
// in creation order; `b` is the new object (kChange) or parent (kParent).
struct ListOrderStep {
    ListOrderOp op;
    int a;
    // For kParent, -1 means the object ends up with no parent.
    int b = -1;
};

// The lists as they would be if every join appended and every leave erased
// the instance's entry.
struct ListOrderModel {
    // The default of all zeros is not a usable hierarchy: object 0 would be its own parent and the
    // climbs below would never reach a negative number. Set the real parents before the first
    // Join.
    std::array<int, kListOrderObjects> parent{};
    // `own` holds the instances of exactly that object, `all` also those of its descendants. Both
    // are in joining order, oldest first.
    std::array<std::vector<CInstance*>, kListOrderObjects> own, all;

    // An instance that is not in the list leaves it unchanged.
    void EraseFirst(std::vector<CInstance*>& list, CInstance* instance) {
        auto at = std::find(list.begin(), list.end(), instance);
        if (at != list.end()) list.erase(at);
    }
    void Join(int object, CInstance* instance) {
        own[object].push_back(instance);
        // Climbs from the object to its root. With the first test's parents, an instance of object
        // 3 is appended to all[3], all[1] and all[0].
        for (int o = object; o >= 0; o = parent[o]) all[o].push_back(instance);
    }
    void Leave(int object, CInstance* instance) {
        EraseFirst(own[object], instance);
        for (int o = object; o >= 0; o = parent[o]) EraseFirst(all[o], instance);
    }
    // Instances move one at a time, in the order of the object's own recursive list, which stays
    // as it is. If an ancestor is in both the old and the new chain, its entries still move to the
    // end: with all[object] = {a, b}, an ancestor's {a, x, b} becomes {x, b, a} and then {x, a,
    // b}. The new parent must not be the object or one of its descendants, or the loop would
    // change the list it is iterating over.
    void Reparent(int object, int newParent) {
        const int oldParent = parent[object];
        parent[object] = newParent;
        for (CInstance* instance : all[object]) {
            for (int o = oldParent; o >= 0; o = parent[o]) EraseFirst(all[o], instance);
            for (int o = newParent; o >= 0; o = parent[o]) all[o].push_back(instance);
        }
    }
};

class InstanceListOrderTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        // ExpectMatches calls instance_find and instance_number by name, so they have to be in the
        // function table before a test body runs.
        Instance_RegisterBuiltins();
    }
    void TearDown() override {
        Function_FreeTable();
        InstanceTest::TearDown();
    }

    static std::vector<CInstance*> Nodes(const CObjectInstanceList& list) {
        std::vector<CInstance*> out;
        // The cap of 100 turns a list that loops back on itself into a failed comparison instead
        // of a hang. The lists in these tests stay far shorter.
        for (const CObjectInstanceNode* node = list.first; node != nullptr && out.size() < 100; node = node->next)
            out.push_back(node->instance);
        return out;
    }
    static std::vector<CInstance*> WithWalk(int32_t object) {
        std::vector<CInstance*> seen;
        for (WithIterator it(object, nullptr, nullptr, false); ZMObjectBase* found = it.Current(); it.Next()) {
            seen.push_back(static_cast<CInstance*>(found));
            // Same guard as in Nodes, for a walk that would not end.
            if (seen.size() > 100) break;
        }
        return seen;
    }
    static int32_t FoundId(int32_t object, int32_t n) {
        const CValue found = CallBuiltinByName("instance_find", {object, n});
        const RValue* v = found.raw();
        // The id is the low 32 bits of a reference value. Any other kind of result is reported as
        // -4, which ExpectMatches expects for a position past the end.
        return RValue_Kind(v) == VALUE_REF ? static_cast<int32_t>(v->v64 & 0xFFFFFFFF) : -4;
    }

    void ExpectMatches(const ListOrderModel& model, const std::array<CObject*, kListOrderObjects>& objects) {
        for (int o = 0; o < kListOrderObjects; ++o) {
            SCOPED_TRACE(testing::Message() << "object " << o);
            const CObject* object = objects[o];
            EXPECT_EQ(Nodes(object->m_instances), model.own[o]);
            EXPECT_EQ(Nodes(object->m_instancesRecursive), model.all[o]);
            // The count is stored apart from the node chain, so it is compared separately: a join
            // or leave could relink the nodes correctly and still miscount.
            EXPECT_EQ(object->m_instances.count, static_cast<int32_t>(model.own[o].size()));
            EXPECT_EQ(object->m_instancesRecursive.count, static_cast<int32_t>(model.all[o].size()));
            EXPECT_EQ(WithWalk(object->m_index), model.all[o]);
            const auto size = static_cast<int32_t>(model.all[o].size());
            // Goes one past the end on purpose. With two instances, n = 0 and 1 must give their
            // ids and n = 2 must give -4; an empty list is asked for n = 0 only.
            for (int32_t n = 0; n <= size; ++n)
                EXPECT_EQ(FoundId(object->m_index, n), n < size ? model.all[o][n]->m_id : -4) << "instance_find " << n;
            EXPECT_EQ(CallBuiltinByName("instance_number", {object->m_index}).raw()->real, size);
        }
    }
};

// Objects 0..4: 1 and 2 are children of 0, 3 a child of 1, 4 stands alone.
TEST_F(InstanceListOrderTest, ListsKeepTheirOrderThroughEveryJoinAndLeave) {
    using Op = ListOrderOp;
    struct Case {
        const char* name;
        std::vector<ListOrderStep> steps;
    };
    // Instance numbers count creations and are not reused after a destroy. In the first case
    // all[0] is 0 1 2 3 4 5 after six creations, 1 2 4 after destroying 0, 3 and 5, then 1 2 4 6
    // after the next creation, and 1 4 6 at the end.
    const Case cases[] = {
        {"destroy first, middle and last",
         {{Op::kCreate, 3}, {Op::kCreate, 1}, {Op::kCreate, 3}, {Op::kCreate, 2}, {Op::kCreate, 0}, {Op::kCreate, 3},
          {Op::kDestroy, 0}, {Op::kDestroy, 3}, {Op::kDestroy, 5}, {Op::kCreate, 3}, {Op::kDestroy, 2}}},
        {"destroy newest first, then make more",
         {{Op::kCreate, 3}, {Op::kCreate, 3}, {Op::kCreate, 2}, {Op::kDestroy, 2}, {Op::kDestroy, 1}, {Op::kCreate, 1},
          {Op::kCreate, 3}, {Op::kDestroy, 0}, {Op::kDestroy, 4}, {Op::kDestroy, 3}}},
        {"object changes move to the ends of the new lists",
         {{Op::kCreate, 3}, {Op::kCreate, 4}, {Op::kCreate, 3}, {Op::kCreate, 2}, {Op::kChange, 0, 4},
          {Op::kChange, 1, 3}, {Op::kChange, 3, 1}, {Op::kDestroy, 2}, {Op::kChange, 0, 2}, {Op::kDestroy, 1}}},
        {"deactivation leaves and activation joins at the end",
         {{Op::kCreate, 3}, {Op::kCreate, 1}, {Op::kCreate, 3}, {Op::kDeactivate, 0}, {Op::kCreate, 2},
          {Op::kActivate, 0}, {Op::kDeactivate, 2}, {Op::kDestroy, 1}, {Op::kActivate, 2}, {Op::kDestroy, 0}}},
        {"re-parenting moves the subtree's instances to the new ancestors' ends",
         {{Op::kCreate, 3}, {Op::kCreate, 4}, {Op::kCreate, 1}, {Op::kCreate, 3}, {Op::kParent, 1, 4},
          {Op::kCreate, 3}, {Op::kDestroy, 0}, {Op::kParent, 3, -1}, {Op::kDestroy, 4}, {Op::kParent, 1, 0},
          {Op::kParent, 3, 2}, {Op::kDestroy, 3}, {Op::kCreate, 3}, {Op::kDestroy, 2}}},
        {"instances in more lists than their record holds nodes for",
         {{Op::kParent, 4, 3}, {Op::kCreate, 4}, {Op::kCreate, 3}, {Op::kCreate, 4}, {Op::kDestroy, 0},
          {Op::kCreate, 4}, {Op::kParent, 4, -1}, {Op::kChange, 2, 3}, {Op::kParent, 4, 2}, {Op::kDeactivate, 3},
          {Op::kCreate, 1}, {Op::kActivate, 3}, {Op::kChange, 1, 4}, {Op::kDestroy, 2}, {Op::kCreate, 4},
          {Op::kDestroy, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<CObject*, kListOrderObjects> objects{};
        ListOrderModel model;
        model.parent = {-1, 0, 0, 1, -1};
        for (int o = 0; o < kListOrderObjects; ++o) {
            const int parent = model.parent[o];
            // Works in one pass because each parent in the table has a lower number than its
            // child, so its object already exists.
            objects[o] = AddObject(parent < 0 ? -1 : objects[parent]->m_index);
        }
        FinishObjects();
        // Entries stay after a destroy so that the step numbers keep their meaning. A destroyed
        // entry's pointer may be stale, so no later step may name it.
        std::vector<CInstance*> made;
        std::vector<int> objectOf;
        // Kept for the clean-up below, which looks instances up by id because the pointers in
        // `made` may no longer be valid.
        std::vector<int32_t> ids;
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const ListOrderStep& step = c.steps[s];
            SCOPED_TRACE(testing::Message() << "step " << s);
            // For kCreate and kParent `a` is an object, not an instance. The checked at() makes a
            // mistyped instance number throw.
            CInstance* instance = step.op == Op::kCreate || step.op == Op::kParent ? nullptr : made.at(step.a);
            switch (step.op) {
                case Op::kCreate:
                    made.push_back(Create(objects[step.a]));
                    ids.push_back(made.back()->m_id);
                    objectOf.push_back(step.a);
                    model.Join(step.a, made.back());
                    break;
                case Op::kDestroy:
                    Instance_DestroyOne(instance);
                    Room_RemoveDestroyedInstances(m_room, false);
                    // Runs after the removal, but only compares the pointer and does not read
                    // through it.
                    model.Leave(objectOf[step.a], instance);
                    break;
                case Op::kChange:
                    Instance_Change(instance, objects[step.b]->m_index, false);
                    Instance_ApplyObjectChanges();
                    // Leaving before joining moves the instance to the end even in lists it
                    // belongs to both before and after. In the third case, changing instance 3
                    // from object 2 to object 1 turns all[0] from 2 3 1 into 2 1 3. Leave needs
                    // the old object, so objectOf is updated last.
                    model.Leave(objectOf[step.a], instance);
                    model.Join(step.b, instance);
                    objectOf[step.a] = step.b;
                    break;
                case Op::kDeactivate:
                    Instance_Deactivate(instance);
                    Room_ApplyPendingActivation();
                    // objectOf keeps its entry, so a later activation rejoins the same object's
                    // lists, at their ends: 0 1 2 becomes 1 2, then 1 2 3 with a creation, then 1
                    // 2 3 0.
                    model.Leave(objectOf[step.a], instance);
                    break;
                case Op::kActivate:
                    Instance_Activate(instance);
                    Room_ApplyPendingActivation();
                    model.Join(objectOf[step.a], instance);
                    break;
                case Op::kParent:
                    // Steps use 0..4, while the engine wants the index each object was given in
                    // this case; -1 passes through unmapped.
                    Object_SetParent(objects[step.a]->m_index, step.b < 0 ? -1 : objects[step.b]->m_index);
                    model.Reparent(step.a, step.b);
                    break;
            }
            // Comparing after every step shows the first step that goes wrong, rather than only a
            // wrong final order.
            ExpectMatches(model, objects);
        }
        // The next case has objects of its own and an empty room.
        for (int32_t id : ids)
            if (CInstance* left = Instance_Find(id)) Instance_DestroyOne(left);
        Room_RemoveDestroyedInstances(m_room, false);
    }
}

// The first nodes of an instance live in its own record: joining up to four
// lists takes nothing from the node pool, a fifth list one pooled node, and
// leaving gives the record's slots and the pooled node back.
TEST_F(InstanceListOrderTest, AnInstancesFirstNodesAreKeptInItsRecord) {
    CObject* root = AddObject();
    CObject* middle = AddObject(root->m_index);
    CObject* leaf = AddObject(middle->m_index);
    CObject* deep = AddObject(leaf->m_index);
    FinishObjects();
    constexpr size_t kNode = sizeof(CObjectInstanceNode);
    // Leaves at least one node in the pool. With none kept, taking a pooled node could not show up
    // as a drop in the kept count.
    NodePool_Give(NodePool_Take(kNode), kNode);
    const size_t kept = NodePool_KeptCount(kNode);
    ASSERT_GE(kept, 1u);
    CInstance* inLeaf = Create(leaf);  // its object's list and three recursive lists
    EXPECT_EQ(inLeaf->m_objectNodeSlots.UsedCount(), 4);
    EXPECT_EQ(NodePool_KeptCount(kNode), kept);
    CInstance* inDeep = Create(deep);
    EXPECT_EQ(inDeep->m_objectNodeSlots.UsedCount(), 4);
    // An instance of `deep` is in its object's own list and four recursive lists, so five nodes
    // are needed and the record holds four.
    EXPECT_EQ(NodePool_KeptCount(kNode), kept - 1) << "the fifth node is pooled";
    for (CInstance* instance : {inLeaf, inDeep}) Instance_Deactivate(instance);
    Room_ApplyPendingActivation();
    EXPECT_EQ(inLeaf->m_objectNodeSlots.UsedCount(), 0);
    EXPECT_EQ(inDeep->m_objectNodeSlots.UsedCount(), 0);
    EXPECT_EQ(NodePool_KeptCount(kNode), kept);
    EXPECT_EQ(root->m_instancesRecursive.count, 0);
    EXPECT_EQ(root->m_instancesRecursive.first, nullptr);
    for (CInstance* instance : {inLeaf, inDeep}) Instance_Activate(instance);
    Room_ApplyPendingActivation();
    // Both lists were emptied, so the new order comes from the activation order alone.
    EXPECT_EQ(Nodes(root->m_instancesRecursive), (std::vector<CInstance*>{inLeaf, inDeep}));
    EXPECT_EQ(Nodes(deep->m_instances), (std::vector<CInstance*>{inDeep}));
}

// Destroying instances while a with() walk visits them, and making new ones
// in the walk: the walk reaches every instance once in list order, and the
// instances made after the destroyed ones were freed (in their records and
// node slots) join the lists' ends.
TEST_F(InstanceListOrderTest, DestroyingDuringAWalkKeepsTheWalkAndTheListsInOrder) {
    CObject* root = AddObject();
    CObject* kid = AddObject(root->m_index);
    FinishObjects();
    std::vector<CInstance*> made;
    // Even numbers are instances of root and odd ones of kid; all six are in root's recursive list
    // in creation order.
    for (int i = 0; i < 6; ++i) made.push_back(Create(i % 2 ? kid : root));
    std::vector<CInstance*> seen;
    CInstance* madeInWalk = nullptr;
    // The walk sees 0, 1, 2, 3, 5 and then the new instance. The new one is created at the second
    // visit and joins the end, so it is still reached; number 4 is destroyed at the third visit
    // and passed over.
    for (WithIterator it(root->m_index, nullptr, nullptr, false); ZMObjectBase* found = it.Current(); it.Next()) {
        auto* instance = static_cast<CInstance*>(found);
        if (!Instance_IsLive(instance)) continue;  // as with() passes over the destroyed
        seen.push_back(instance);
        if (seen.size() > 20) break;
        // The new instance is spared so that exactly one live member remains after the walk.
        if (instance != madeInWalk) Instance_DestroyOne(instance);
        if (seen.size() == 2) madeInWalk = Create(kid);
        if (seen.size() == 3) Instance_DestroyOne(made[4]);  // ahead of the walk
    }
    std::vector<CInstance*> expected(made.begin(), made.end());
    expected.push_back(madeInWalk);
    // Position 4 is the instance destroyed ahead of the walk. The new one was appended behind it,
    // so the index still fits.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(seen, expected) << "a destroyed instance ahead of the walk is skipped";
    // Called only once the walk has ended, since the walk still steps through destroyed instances.
    Room_RemoveDestroyedInstances(m_room, false);
    EXPECT_EQ(Nodes(root->m_instancesRecursive), (std::vector<CInstance*>{madeInWalk}));
    std::vector<CInstance*> after{madeInWalk};
    for (int i = 0; i < 4; ++i) after.push_back(Create(i % 2 ? root : kid));
    EXPECT_EQ(Nodes(root->m_instancesRecursive), after);
    // after[1] and after[3] come from i = 0 and i = 2, the turns that create a kid; the other two
    // belong to root and appear only in its lists.
    EXPECT_EQ(Nodes(kid->m_instances), (std::vector<CInstance*>{madeInWalk, after[1], after[3]}));
    EXPECT_EQ(WithWalk(root->m_index), after);
    for (CInstance* instance : after) Instance_DestroyOne(instance);
    Room_RemoveDestroyedInstances(m_room, false);
    EXPECT_EQ(root->m_instancesRecursive.count, 0);
}

}  // namespace
