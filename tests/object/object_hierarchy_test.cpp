// Parents and children: inherited handlers, collision handlers extended to
// the descendants of their target, re-parenting, deleting objects that
// instances still use, and the object_* builtins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/datafile/data_file.h"
#include "engine/object/object_builtins.h"
#include "engine/object/object_internal.h"
#include "engine/object/object_lists.h"
#include "tests/object/object_table_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

using datafile::ObjectRecord;

// parent is a position in the vector handed to Load, because the tests address objects by that
// position; -1 makes a root object.
ObjectRecord Child(const char* name, int32_t parent) {
    ObjectRecord record;
    record.name = std::string(name);
    record.parent = parent;
    return record;
}

// Six handlers carry the code indices 1 to 6, each used once, so the code index a look-up returns
// tells which object's handler answered. Tests rely on this instead of running any code.
class ObjectHierarchyTest : public ObjectTableTest {
protected:
    // 0 o_grand: Step h1, Draw h2
    // 1 o_parent (of 0): Step h3
    // 2 o_child (of 1): Alarm 0 h4
    // 3 o_own (of 1): Step h5
    // 4 o_other: Step h6
    void LoadFamily() {
        // The order of the vector passed to Load decides the indices, so these parent numbers and
        // that order have to change together: o_child names 1 because o_parent is the second
        // element.
        ObjectRecord grand = Child("o_grand", -1), parent = Child("o_parent", 0), child = Child("o_child", 1),
                     own = Child("o_own", 1), other = Child("o_other", -1);
        grand.On(EVENT_STEP, 0, 1).On(EVENT_DRAW, 0, 2);
        parent.On(EVENT_STEP, 0, 3);
        child.On(EVENT_ALARM, 0, 4);
        own.On(EVENT_STEP, 0, 5);
        other.On(EVENT_STEP, 0, 6);
        // ASSERT_TRUE returns from the function it stands in, which must therefore return void;
        // that is why LoadFamily reports a failed load this way rather than through a result.
        ASSERT_TRUE(Load({grand, parent, child, own, other})) << DataFile_Error();
    }
    // Goes through FindEvent, so inherited handlers count as well. A missing object and a missing
    // handler both give nullptr. Returning the record itself lets tests compare addresses and see
    // whether two objects share one record.
    static const CEvent* Handler(int32_t object, int32_t type, int32_t subtype) {
        const CObject* o = Object_GetByIndex(object);
        return o ? o->FindEvent(type, subtype) : nullptr;
    }
    // A record whose code index is -1 looks the same here as no record at all. Tests that store
    // such records compare the pointers from Handler instead.
    static int32_t CodeOf(int32_t object, int32_t type, int32_t subtype) {
        const CEvent* event = Handler(object, type, subtype);
        return event ? event->m_codeIndex : -1;
    }
};

// Resolution goes key by key, not object by object: o_child takes Step from o_parent (h3) and, in
// the same table, Draw from o_grand (h2), because o_parent defines no Draw. The owner field names
// the object that defined the record, not the one that was asked.
TEST_F(ObjectHierarchyTest, EachKeyResolvesToTheNearestDefiningAncestor) {
    LoadFamily();
    struct Case {
        int32_t object, type, subtype;
        int32_t code, owner;  // -1: no handler
    };
    const Case cases[] = {
        {2, EVENT_STEP, 0, 3, 1},   // the parent's, not the grandparent's
        {2, EVENT_DRAW, 0, 2, 0},   // only the grandparent has one
        {2, EVENT_ALARM, 0, 4, 2},  // its own
        {3, EVENT_STEP, 0, 5, 3},   // its own wins over the parent's
        {1, EVENT_ALARM, 0, -1, -1},
        {4, EVENT_DRAW, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "object " << c.object << " type " << c.type);
        const CEvent* event = Handler(c.object, c.type, c.subtype);
        EXPECT_EQ(event ? event->m_codeIndex : -1, c.code);
        EXPECT_EQ(event ? event->m_owner : -1, c.owner);
    }
    EXPECT_EQ(Handler(2, EVENT_DRAW, 0), Handler(0, EVENT_DRAW, 0)) << "inherited entries share the record";
    // FindOwnEvent leaves inheritance out. o_child answers Step through o_parent, yet has no Step
    // entry of its own, so the two look-ups must differ here.
    EXPECT_EQ(Object_GetByIndex(2)->FindOwnEvent(EVENT_STEP, 0), nullptr);
    // The first argument is the object and the second the supposed ancestor. The relation reaches
    // over several levels (2 to 1 to 0) and runs one way only, as the last check shows with the
    // arguments swapped.
    EXPECT_TRUE(Object_IsAncestor(2, 0));
    EXPECT_TRUE(Object_IsAncestor(2, 1));
    EXPECT_FALSE(Object_IsAncestor(2, 2)) << "never the object itself";
    EXPECT_FALSE(Object_IsAncestor(0, 2));
}

TEST_F(ObjectHierarchyTest, CollisionHandlersServeTheDescendantsOfTheirTarget) {
    // 0 T; 1 T1 (of T); 2 T2 (of T1); 3 U (of T);
    // 4 X: collides with T (h1) and with U (h2); 5 Y (of X): none;
    // 6 Z (of X): collides with T1 (h3).
    ObjectRecord x = Child("X", -1), z = Child("Z", 4);
    // For collisions the subtype is the index of the target object. Subtype 0 therefore means T,
    // and by extension T1, T2 and U; subtype 3 means U and takes precedence there over the handler
    // for T.
    x.On(EVENT_COLLISION, 0, 1).On(EVENT_COLLISION, 3, 2);
    // Z inherits both handlers of X and adds one for T1. For T2 two handlers could serve, X's for
    // T and Z's for T1; T1 is the nearer ancestor of T2, so h3 is expected in the row {6, 2, 3}.
    z.On(EVENT_COLLISION, 1, 3);
    ASSERT_TRUE(Load({Child("T", -1), Child("T1", 0), Child("T2", 1), Child("U", 0), x, Child("Y", 4), z}))
        << DataFile_Error();
    struct Case {
        int32_t object, target, code;
    };
    const Case cases[] = {
        {4, 0, 1}, {4, 1, 1}, {4, 2, 1}, {4, 3, 2},  // X: U keeps its own handler
        {5, 0, 1}, {5, 1, 1}, {5, 2, 1}, {5, 3, 2},  // Y inherits X's, extended
        {6, 0, 1}, {6, 1, 3}, {6, 2, 3}, {6, 3, 2},  // Z: its own for T1 covers T2
        {0, 4, -1},                                   // handlers are one-sided
    };
    // CodeOf looks up the key (collision, target) in the object's map, so the rows for T1 and T2
    // pass only if the load has entered keys that no record spelled out.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "object " << c.object << " with " << c.target);
        EXPECT_EQ(CodeOf(c.object, EVENT_COLLISION, c.target), c.code);
    }
}

// Each key is looked up before its handler exists and again right after it is set, so a look-up
// that remembered the earlier miss would fail. The second loop repeats the look-ups once all
// handlers are in, which catches two keys that share a slot.
TEST_F(ObjectHierarchyTest, HandlersAddedAfterALookUpAreFoundAndEachKeyKeepsItsOwn) {
    LoadFamily();
    struct Key {
        int32_t type, subtype;
    };
    // The frame events, the ends of their subtype ranges and their neighbours.
    const Key keys[] = {{EVENT_STEP, 0},    {EVENT_STEP, 2},     {EVENT_STEP, 3},     {EVENT_DRAW, 0},
                        {EVENT_DRAW, 1},    {EVENT_DRAW, 64},    {EVENT_DRAW, 71},    {EVENT_DRAW, 72},
                        {EVENT_DRAW, 77},   {EVENT_DRAW, 78},    {EVENT_ALARM, 0},    {EVENT_ALARM, 11},
                        {EVENT_ALARM, 12},  {EVENT_CREATE, 0},   {EVENT_CREATE, 1},   {EVENT_DESTROY, 0},
                        {EVENT_PRE_CREATE, 0}, {EVENT_CLEANUP, 0}, {EVENT_STEP, -1},  {EVENT_OTHER, 10},
                        {EVENT_OTHER, EVENT_OTHER_ANIMATION_END - 1}, {EVENT_OTHER, EVENT_OTHER_ANIMATION_END},
                        {EVENT_OTHER, EVENT_OTHER_ANIMATION_END + 1}};
    // o_other has no parent and only the Step handler h6, so whatever a look-up finds on it later
    // was put there by this test.
    CObject* other = Object_GetByIndex(4);
    std::vector<CEvent*> added;
    for (const Key& k : keys) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << " subtype " << k.subtype);
        // Just one key of the table exists beforehand: Step 0 with code 6. Setting it again has to
        // replace that record, while the other keys start from -1.
        const bool had = k.type == EVENT_STEP && k.subtype == 0;
        EXPECT_EQ(CodeOf(4, k.type, k.subtype), had ? 6 : -1);
        // The new records are told apart by address, since they are all created with the same
        // arguments. Keeping them in the order of keys lets the second loop pair added[i] with
        // keys[i].
        added.push_back(Event_NewRecord(4, -1));
        other->SetOwnEvent(k.type, k.subtype, added.back());
        EXPECT_EQ(Handler(4, k.type, k.subtype), added.back());
    }
    for (size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "type " << keys[i].type << " subtype " << keys[i].subtype);
        EXPECT_EQ(Handler(4, keys[i].type, keys[i].subtype), added[i]);
        // o_grand is unrelated to o_other, so none of the new records may turn up there. A table
        // shared between objects would show here.
        EXPECT_EQ(Handler(0, keys[i].type, keys[i].subtype) == added[i], false);
    }
}

// The cases run in sequence on one table, so each starts from the state the one before left. The
// first three leave the relations as loaded; from "no parent" on, o_child moves, and its Step code
// follows: -1 with no parent, 6 under o_other, 1 under o_grand. Reordering the rows changes the
// expected values.
TEST_F(ObjectHierarchyTest, SetParentKeepsTheOldParentOnErrorsAndReInheritsOtherwise) {
    LoadFamily();
    struct Case {
        const char* what;
        int32_t object, parent;
        const char* error;
        int32_t parentAfter;
        int32_t stepCode;  // the object's step handler afterwards
    };
    const Case cases[] = {
        {"itself", 2, 2, "", 1, 3},
        {"missing parent", 2, 99, "Setting a non-existing parent.", 1, 3},
        {"cycle", 0, 2, "Creating a cycle in the parent relation.", -1, 1},
        {"no parent", 2, -1, "", -1, -1},
        {"another object", 2, 4, "", 4, 6},
        {"back to the grandparent", 2, 0, "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ReportOf yields the text reported during the call, and an empty text means no report.
        // Naming the object itself as parent is thus ignored silently, while a missing parent and
        // a cycle are reported.
        const std::string error =
            ReportOf([&] { CallBuiltinByName("object_set_parent", {c.object, c.parent}); });
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(CallBuiltinByName("object_get_parent", {c.object}).real(), c.parentAfter);
        // In the cycle row the object is o_grand: it stays a root and still answers with its own
        // h1, so the refused call has not disturbed its events.
        EXPECT_EQ(CodeOf(c.object, EVENT_STEP, 0), c.stepCode);
        EXPECT_EQ(CodeOf(2, EVENT_ALARM, 0), 4) << "own handlers stay";
    }
}

// An instance is counted in the recursive list of its object and of that object's ancestors.
// Changing the parent therefore has to take existing instances out of the old chain (1 and 0) and
// enter them in the new one (4).
TEST_F(ObjectHierarchyTest, ReparentedInstancesLeaveTheOldAncestorsLists) {
    LoadFamily();
    CInstance* instance = NewInstance(2, 100001);
    ASSERT_EQ(Object_GetByIndex(0)->m_instancesRecursive.count, 1);
    CallBuiltinByName("object_set_parent", {2, 4});
    EXPECT_EQ(Object_GetByIndex(0)->m_instancesRecursive.count, 0);
    EXPECT_EQ(Object_GetByIndex(1)->m_instancesRecursive.count, 0);
    ASSERT_EQ(Object_GetByIndex(4)->m_instancesRecursive.count, 1);
    // The list has to hold the very instance created above; a matching count alone would not prove
    // that.
    EXPECT_EQ(Object_GetByIndex(4)->m_instancesRecursive.first->instance, instance);
    // Removal has to follow the new parent chain. If it still walked the old one, the count of
    // o_other would stay at 1.
    instance->m_pObject->RemoveInstance(instance);
    EXPECT_EQ(Object_GetByIndex(4)->m_instancesRecursive.count, 0);
}

TEST_F(ObjectHierarchyTest, DeletedObjectStaysReachableWhileItsInstancesLive) {
    LoadFamily();
    CInstance* ofParent = NewInstance(1, 100001);
    // An instance of o_parent is alive, so the deletion succeeds and hides the index from
    // Object_Exists, but the record has to stay valid because the instance still points to it.
    EXPECT_EQ(CallBuiltinByName("object_delete", {1}).real(), 1.0);
    EXPECT_FALSE(Object_Exists(1));
    EXPECT_STREQ(ofParent->m_pObject->m_name, "o_parent") << "the record outlives the deletion";
    // A child object still reaches its deleted parent; instances made later
    // join the deleted parent's and the grandparent's lists through it.
    CInstance* ofChild = NewInstance(2, 100002);
    // Both instances count: the one made before the deletion and the one of o_child, which reaches
    // o_grand only by way of the deleted o_parent.
    EXPECT_EQ(Object_GetByIndex(0)->m_instancesRecursive.count, 2);
    // Both removals go through m_pObject, since index 1 no longer counts as existing. The second
    // one climbs from o_child through the deleted parent, and a count of 0 at o_grand shows that
    // the chain held.
    ofParent->m_pObject->RemoveInstance(ofParent);
    ofChild->m_pObject->RemoveInstance(ofChild);
    EXPECT_EQ(Object_GetByIndex(0)->m_instancesRecursive.count, 0);
    // A second deletion of the same index returns 0 and reports an error, although the first one
    // returned 1.
    EXPECT_EQ(ReportOf([] { EXPECT_EQ(CallBuiltinByName("object_delete", {1}).real(), 0.0); }),
              "Trying to delete non-existing object.");
    EXPECT_EQ(CallBuiltinByName("object_delete", {4}).real(), 1.0) << "an unused object goes at once";
}

// Look-ups by index answer the first object of that index in insertion
// order, through insertions into a shared bucket, a second object of the
// same index, an index far past the others, and deletions of each.
TEST_F(ObjectHierarchyTest, LookUpByIndexFollowsInsertionsAndDeletions) {
    LoadFamily();
    // The table has 512 buckets, so 515 falls into bucket 3 beside o_own (515 - 512 = 3).
    constexpr int32_t kSameBucket = 3 + 512;
    constexpr int32_t kFar = 5000000;
    // ObjectTable_Insert takes these objects over: the test never deletes them itself but removes
    // them later through Object_Delete.
    auto* sharing = new CObject(kSameBucket);
    auto* second = new CObject(2);
    auto* far = new CObject(kFar);
    for (CObject* object : {sharing, second, far}) ObjectTable_Insert(object);
    EXPECT_STREQ(Object_GetByIndex(2)->m_name, "o_child") << "the first of the index";
    EXPECT_STREQ(Object_GetByIndex(3)->m_name, "o_own");
    EXPECT_EQ(Object_GetByIndex(kSameBucket), sharing);
    EXPECT_EQ(Object_GetByIndex(kFar), far);
    // 1027 also falls into bucket 3, so the look-up has to compare the index and not just find the
    // bucket occupied. kFar - 1 does the same for the neighbour of a present index.
    for (int32_t missing : {-1, 100, kSameBucket + 512, kFar - 1})
        EXPECT_EQ(Object_GetByIndex(missing), nullptr) << missing;
    // Two objects share index 2. The first call removes o_child and uncovers second, the next one
    // removes second, and the third finds nothing and returns false.
    ASSERT_TRUE(Object_Delete(2));
    EXPECT_EQ(Object_GetByIndex(2), second) << "the next of the index";
    ASSERT_TRUE(Object_Delete(2));
    EXPECT_EQ(Object_GetByIndex(2), nullptr);
    EXPECT_FALSE(Object_Delete(2));
    ASSERT_TRUE(Object_Delete(kSameBucket));
    EXPECT_EQ(Object_GetByIndex(kSameBucket), nullptr);
    EXPECT_STREQ(Object_GetByIndex(3)->m_name, "o_own") << "the bucket's other object stays";
    ASSERT_TRUE(Object_Delete(kFar));
    EXPECT_EQ(Object_GetByIndex(kFar), nullptr);
    // Object_FreeAll has to clear the fast look-up along with the table, otherwise these indices
    // would still return freed objects.
    Object_FreeAll();
    for (int32_t gone : {0, 3, 4}) EXPECT_EQ(Object_GetByIndex(gone), nullptr) << gone;
}

TEST_F(ObjectHierarchyTest, GettersAndSettersOfPresentAndMissingObjects) {
    LoadFamily();
    // The values differ from one another (17 and 5), and the switches are given once as a bool and
    // once as a number, so a setter that writes the wrong field shows up in the getters below.
    CallBuiltinByName("object_set_sprite", {3, 17});
    CallBuiltinByName("object_set_mask", {3, 5});
    CallBuiltinByName("object_set_solid", {3, true});
    CallBuiltinByName("object_set_visible", {3, false});
    CallBuiltinByName("object_set_persistent", {3, 1});
    CallBuiltinByName("object_set_sprite", {77, 17});  // no such object: nothing
    struct Case {
        const char* getter;
        int32_t object;
        double expected;
    };
    // For the missing object 77 the getters of an index answer -1 and the yes/no getters answer 0,
    // so a caller cannot tell a missing object from one without a sprite or parent by these
    // results.
    const Case cases[] = {
        {"object_get_sprite", 3, 17},    {"object_get_mask", 3, 5},       {"object_get_solid", 3, 1},
        {"object_get_visible", 3, 0},    {"object_get_persistent", 3, 1}, {"object_get_parent", 3, 1},
        {"object_get_physics", 3, 0},    {"object_is_ancestor", 3, 0},    {"object_get_sprite", 77, -1},
        {"object_get_mask", 77, -1},     {"object_get_parent", 77, -1},   {"object_get_solid", 77, 0},
        {"object_get_visible", 77, 0},   {"object_get_persistent", 77, 0}, {"object_get_physics", 77, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.getter << " " << c.object);
        // object_is_ancestor is the one getter in the table that needs a second argument. It gets
        // 4, o_other, which is no ancestor of o_own, hence the expected 0; the positive answer is
        // checked after the loop.
        const std::vector<CValue> args = std::string(c.getter) == "object_is_ancestor"
                                             ? std::vector<CValue>{c.object, 4}
                                             : std::vector<CValue>{c.object};
        EXPECT_EQ(CallBuiltinByName(c.getter, args).real(), c.expected);
    }
    EXPECT_EQ(CallBuiltinByName("object_is_ancestor", {3, 0}).real(), 1.0);
    EXPECT_TRUE(CallBuiltinByName("object_exists", {3}).truth());
    EXPECT_FALSE(CallBuiltinByName("object_exists", {77}).truth());
    EXPECT_EQ(CallBuiltinByName("object_get_name", {3}).text(), std::string("o_own"));
    EXPECT_EQ(CallBuiltinByName("object_get_name", {77}).text(), std::string("<undefined>"));
}

// The family fills the indices 0 to 4 and the loader's internal object takes 5, so the first
// object_add gets 6 and the second 7.
TEST_F(ObjectHierarchyTest, ObjectAddReturnsReferencesToConsecutiveInternalObjects) {
    LoadFamily();
    const CValue first = CallBuiltinByName("object_add", {});
    const CValue second = CallBuiltinByName("object_add", {});
    // The kind is asserted first, because the type and index can be unpacked from v64 only when
    // the value really is a reference.
    ASSERT_EQ(RValue_Kind(first.raw()), static_cast<uint32_t>(VALUE_REF));
    EXPECT_EQ(Ref_Type(first.raw()->v64), kRefTypeObject);
    EXPECT_EQ(Ref_Index(first.raw()->v64), 6);
    EXPECT_EQ(Ref_Index(second.raw()->v64), 7);
    // The reference is passed on as it came, so the builtin also has to accept a reference where
    // other tests pass a plain index.
    EXPECT_EQ(CallBuiltinByName("object_get_name", {second}).text(), std::string("__ZMInternalObject__7"));
    EXPECT_FALSE(Object_GetByIndex(7)->HasEvent(EVENT_STEP, 0));
}

TEST_F(ObjectHierarchyTest, EventClearRebuildsTheListsOnlyForAnOwnHandler) {
    LoadFamily();
    ObjectLists_Build();
    // The baseline must be 0, or the later counts could not tell a rebuild from a stale list.
    ASSERT_EQ(ObjectLists_Count(EVENT_OTHER, 20), 0);
    // A handler added behind the lists' back shows up only after a rebuild.
    Object_GetByIndex(4)->SetOwnEvent(EVENT_OTHER, 20, Event_NewRecord(4, 7));
    // o_child answers Step through o_parent and has no entry of its own, so the call must leave
    // the lists as they are: the handler slipped in above stays unseen.
    CallBuiltinByName("object_event_clear", {2, EVENT_STEP, 0});  // inherited: no rebuild
    EXPECT_EQ(ObjectLists_Count(EVENT_OTHER, 20), 0);
    // o_own has its own Step handler (h5), so this call rebuilds the lists, and the rebuild picks
    // up the unrelated handler of o_other. That makes the count of 1 the evidence.
    CallBuiltinByName("object_event_clear", {3, EVENT_STEP, 0});  // own: rebuild
    EXPECT_EQ(ObjectLists_Count(EVENT_OTHER, 20), 1);
    EXPECT_NE(Object_GetByIndex(3)->FindEvent(EVENT_STEP, 0), nullptr) << "the handler itself stays";

    std::string debug;
    // The console keeps a pointer to the local string, so the capture has to be switched off again
    // before the test ends.
    DebugConsole->SetCapture(&debug);
    CallBuiltinByName("object_event_add", {3, 0, 0, 0});
    DebugConsole->SetCapture(nullptr);
    EXPECT_EQ(debug, "object_event_add :: deprecated function\n");
}

}  // namespace

namespace {

TEST_F(ObjectHierarchyTest, KeepInTreeMarksDescendantsUnlessTheyTakePartInCollisions) {
    // 0 root; 1 (of 0) takes part in collisions; 2 (of 0); 3 (of 1); 4 (of 2).
    ASSERT_TRUE(Load({Child("root", -1), Child("a", 0), Child("b", 0), Child("a1", 1), Child("b1", 2)}))
        << DataFile_Error();
    // The flag is set by hand because none of these objects has a collision handler that would
    // bring it.
    Object_GetByIndex(1)->m_flags |= OBJECT_COLLISIONS;
    // Marking starts at the root and goes down the children, but stops at an object that takes
    // part in collisions. Object 3 has no such flag itself and still stays unmarked, because the
    // walk never gets past its parent, 1.
    Object_GetByIndex(0)->MarkKeepInTree();
    const bool expected[] = {true, false, true, false, true};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((Object_GetByIndex(i)->m_flags & OBJECT_KEEP_IN_TREE) != 0, expected[i]);
    }
}

TEST_F(ObjectHierarchyTest, ClearingTheInstanceListsLeavesTheInstancesAlone) {
    LoadFamily();
    CInstance* instance = NewInstance(2, 100001);
    NewInstance(4, 100002);
    Object_ClearAllInstanceLists();
    // Both kinds of list are checked on each of the five objects, including o_parent and o_grand,
    // which have only instances inherited from o_child.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Object_GetByIndex(i)->m_instances.count, 0);
        EXPECT_EQ(Object_GetByIndex(i)->m_instancesRecursive.first, nullptr);
    }
    // The instance keeps its link to the object, which is what allows it to join again below.
    EXPECT_EQ(instance->m_pObject, Object_GetByIndex(2));
    // A later join starts the lists afresh.
    instance->m_pObject->AddInstance(instance);
    // One, not two: nothing of the state before the clearing may be counted again, and the join
    // has to climb from o_child to o_grand.
    EXPECT_EQ(Object_GetByIndex(0)->m_instancesRecursive.count, 1);
}

}  // namespace

namespace {

TEST_F(ObjectHierarchyTest, ANewParentRebuildsTheObjectLists) {
    LoadFamily();
    ObjectLists_Build();
    // Returns a copy, because a rebuild may write into the same storage and a kept pointer would
    // then show the new contents.
    auto drawList = [] {
        const int32_t* items = ObjectLists_Items(EVENT_DRAW, 0);
        return std::vector<int32_t>(items, items + ObjectLists_Count(EVENT_DRAW, 0));
    };
    // Only o_grand defines Draw (h2); objects 1, 2 and 3 inherit it, and o_other has none. The
    // list is in index order.
    ASSERT_EQ(drawList(), (std::vector<int32_t>{0, 1, 2, 3}));
    // The test does not call ObjectLists_Build again, so the shorter list below can come only from
    // object_set_parent.
    CallBuiltinByName("object_set_parent", {2, 4});
    EXPECT_EQ(drawList(), (std::vector<int32_t>{0, 1, 3})) << "o_child no longer inherits the draw handler";
    EXPECT_NE(ReleaseText().find("Collision Event time(microsecs)="), std::string::npos)
        << "the hierarchy link at load reports its time";
}

}  // namespace
