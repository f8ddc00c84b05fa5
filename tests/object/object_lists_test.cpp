// Object lists per event and the collision pair set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/object_lists.h"
#include "tests/object/object_table_fixture.h"

namespace {

using datafile::ObjectRecord;

// Copies the list, so the result stays usable after a rebuild or free. A null item pointer becomes
// an empty vector, which lets the cases treat an event without a list and an empty list alike.
std::vector<int32_t> ListOf(int32_t type, int32_t subtype) {
    const int32_t* items = ObjectLists_Items(type, subtype);
    const int32_t count = ObjectLists_Count(type, subtype);
    return items ? std::vector<int32_t>(items, items + count) : std::vector<int32_t>{};
}

ObjectRecord Parented(int32_t parent) {
    ObjectRecord record;
    record.parent = parent;
    return record;
}

using ObjectListsTest = ObjectTableTest;

TEST_F(ObjectListsTest, ListsHoldEveryObjectThatHandlesTheEventOwnOrInherited) {
    // 0: Step, Alarm 3, Other 200, Draw 80; 1 (of 0); 2: own Step; 4 (of 1); 5: Create, Pre-Create.
    ObjectRecord a, own, creator;
    // Object 4 reaches these handlers through 1, which has none of its own, so its presence in the
    // lists shows inheritance over two levels.
    a.On(EVENT_STEP, 0, 1).On(EVENT_ALARM, 3, 1).On(EVENT_OTHER, 200, 1).On(EVENT_DRAW, 80, 1);
    own.On(EVENT_STEP, 0, 2);
    creator.On(EVENT_CREATE, 0, 3).On(EVENT_PRE_CREATE, 0, 3).On(EVENT_DRAW, 77, 3).On(EVENT_ALARM, 12, 3);
    // The empty slot gives index 3 no object, so 3 must be missing from the lists while the later
    // objects keep their indices 4 and 5.
    ASSERT_TRUE(Load({a, Parented(0), own, std::nullopt, Parented(1), creator})) << DataFile_Error();
    ObjectLists_Build();
    struct Case {
        int32_t type, subtype;
        std::vector<int32_t> objects;
    };
    const std::vector<Case> cases = {
        {EVENT_STEP, 0, {0, 1, 2, 4}},
        {EVENT_ALARM, 3, {0, 1, 4}},
        {EVENT_ALARM, 12, {5}},
        {EVENT_CREATE, 0, {5}},
        {EVENT_PRE_CREATE, 0, {5}},
        {EVENT_DRAW, 77, {5}},
        {EVENT_DRAW, 80, {}},    // beyond the draw range: in the map, in no list
        {EVENT_OTHER, 200, {}},  // beyond the Other range
        {EVENT_STEP, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.subtype);
        EXPECT_EQ(ListOf(c.type, c.subtype), c.objects);
    }
    EXPECT_TRUE(Object_GetByIndex(4)->HasEvent(EVENT_OTHER, 200)) << "still runnable by event_perform";

    // Rebuilding keeps the storage and gives the same lists.
    const int32_t* before = ObjectLists_Items(EVENT_STEP, 0);
    ObjectLists_Build();
    // The same address shows that the second build reuses the memory; the next check shows that it
    // does not append to the old entries.
    EXPECT_EQ(ObjectLists_Items(EVENT_STEP, 0), before);
    EXPECT_EQ(ListOf(EVENT_STEP, 0), (std::vector<int32_t>{0, 1, 2, 4}));
    ObjectLists_Free();
    EXPECT_EQ(ObjectLists_Count(EVENT_STEP, 0), 0);
    // An unknown event type and a subtype far out of range must be answered with 0 and nullptr.
    EXPECT_EQ(ObjectLists_Count(99, 0), 0);
    EXPECT_EQ(ObjectLists_Items(EVENT_STEP, 300), nullptr);
}

// Two things are kept apart: the collision flag on the objects, which is the same in both cases,
// and the pair set, which is filled only when asked for.
TEST_F(ObjectListsTest, CollisionHandlersMarkBothObjectsAndMakeOneUnorderedPair) {
    // 0 A collides with 1 B; 1 B collides with 0 A; 2 C collides with 9 (no object); 3 D none.
    ObjectRecord a, b, c;
    a.On(EVENT_COLLISION, 1, 1);
    b.On(EVENT_COLLISION, 0, 2);
    c.On(EVENT_COLLISION, 9, 3);
    struct Case {
        const char* what;
        uint64_t featureFlags;
        int32_t pairs;
    };
    const Case cases[] = {
        {"pairs wanted by the flags word", ~0ull, 1},
        {"no pairs", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case loads afresh, because building the lists changes the object flags and the
        // second case must not find those of the first.
        ASSERT_TRUE(Load({a, b, c, ObjectRecord{}})) << DataFile_Error();
        // Set between the load and ObjectLists_Build, because the build reads this word to decide
        // whether to make pairs.
        GeneralInfo_State().featureFlags = k.featureFlags;
        ConsoleCapture release(ReleaseConsole);
        ObjectLists_Build();
        // A names B and B names A, yet the count is 1, because both orders lead to the same key.
        EXPECT_EQ(ColPairs_Count(), k.pairs);
        EXPECT_EQ(ColPairs_Contains(0, 1), k.pairs == 1);
        EXPECT_EQ(ColPairs_Contains(1, 0), k.pairs == 1);
        EXPECT_FALSE(ColPairs_Contains(2, 9));
        // C is marked even though its target 9 does not exist, but the missing target keeps it
        // from forming a pair.
        for (int32_t i : {0, 1, 2}) EXPECT_TRUE(Object_GetByIndex(i)->m_flags & OBJECT_COLLISIONS) << i;
        EXPECT_FALSE(Object_GetByIndex(3)->m_flags & OBJECT_COLLISIONS);
        EXPECT_EQ(ListOf(EVENT_COLLISION, 1), std::vector<int32_t>{}) << "collisions use the pairs and maps";
        EXPECT_NE(release.Text().find("CreateColPairs took"), std::string::npos);
        ObjectLists_Free();
        DataFile_Free();
    }
    EXPECT_EQ(ColPairs_Key(3, 7), ColPairs_Key(7, 3));
    // The larger index goes into the upper 32 bits and the smaller into the lower, whatever the
    // order of the arguments: 3 and 7 give 7 * 2^32 + 3.
    EXPECT_EQ(ColPairs_Key(3, 7), (int64_t{7} << 32) | 3);
}

TEST_F(ObjectListsTest, ManagedOrPhysicsObjectsAskForPairsWithoutTheFlag) {
    // Only the target b gets the property, managed in one pass and physics in the other, while a
    // owns the handler. One such object is enough to have the pairs built.
    for (bool managed : {true, false}) {
        SCOPED_TRACE(managed ? "managed" : "physics");
        ObjectRecord a, b;
        a.On(EVENT_COLLISION, 1, 1);
        (managed ? b.managed : b.usesPhysics) = true;
        ASSERT_TRUE(Load({a, b})) << DataFile_Error();
        // With the flags word at zero, the pair found below can come only from the property of b.
        GeneralInfo_State().featureFlags = 0;
        ConsoleCapture release(ReleaseConsole);
        ObjectLists_Build();
        EXPECT_TRUE(ColPairs_Contains(0, 1));
        ObjectLists_Free();
        DataFile_Free();
    }
}

}  // namespace
