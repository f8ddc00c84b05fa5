// The instance-id table and id allocation.
#include <vector>

#include "engine/object/instance.h"
#include "engine/object/object_state.h"
#include "engine/value/gc.h"
#include "tests/support/value_fixture.h"

namespace {

class InstanceTableTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Object_ResetState();
    }
    void TearDown() override {
        Object_ResetState();
        ValueTest::TearDown();
    }
    // A bare record (no object, no room) with the given id.
    static CInstance* Make(int32_t id) { return new CInstance(0, 0, id, -1, false); }
};

TEST_F(InstanceTableTest, IdsFollowTheLastIdGivenOut) {
    Instance_SetLastId(100007);
    EXPECT_EQ(Instance_NextId(), 100008);
    EXPECT_EQ(Instance_NextId(), 100009);
    EXPECT_EQ(Instance_GetLastId(), 100009);
}

TEST_F(InstanceTableTest, FindWalksOneBucketAndReturnsTheFirstMatch) {
    // 100000, 100512 and 101024 share a bucket.
    CInstance* a = Make(100000);
    CInstance* b = Make(100512);
    CInstance* c = Make(101024);
    CInstance* twin = Make(100512);
    for (CInstance* i : {a, b, c, twin}) InstanceHash_Add(i);
    struct Case {
        int32_t id;
        CInstance* expected;
    } cases[] = {{100000, a}, {100512, b}, {101024, c}, {100001, nullptr}, {-1, nullptr}, {-100000, nullptr}};
    for (const Case& k : cases) EXPECT_EQ(Instance_Find(k.id), k.expected) << k.id;
    InstanceHash_Remove(b);
    EXPECT_EQ(Instance_Find(100512), twin);
    InstanceHash_Remove(b);  // absent: nothing
    EXPECT_EQ(InstanceHash_Count(), 3);
    InstanceHash_Remove(a);
    EXPECT_EQ(Instance_Find(101024), c);
    EXPECT_EQ(Instance_Find(100000), nullptr);
    Instance_DeleteAll();
    delete a;
    delete b;
}

TEST_F(InstanceTableTest, FindKeepsTheOldestEntryOfAnIdAsEntriesComeAndGo) {
    // Three entries under one id: removing a later one keeps the first;
    // removing the first hands the id to the next oldest.
    CInstance* first = Make(100700);
    CInstance* second = Make(100700);
    CInstance* third = Make(100700);
    for (CInstance* i : {first, second, third}) InstanceHash_Add(i);
    InstanceHash_Remove(second);
    EXPECT_EQ(Instance_Find(100700), first);
    InstanceHash_Remove(first);
    EXPECT_EQ(Instance_Find(100700), third);
    InstanceHash_Add(first);  // re-entered: newest now
    InstanceHash_Remove(third);
    EXPECT_EQ(Instance_Find(100700), first);
    InstanceHash_Remove(first);
    EXPECT_EQ(Instance_Find(100700), nullptr);
    delete first;
    delete second;
    delete third;

    // Many ids, far more than there are buckets: every one is found, and
    // the removed ones are gone while their bucket neighbours stay.
    std::vector<CInstance*> many;
    for (int32_t id = 100000; id < 106000; ++id) {
        many.push_back(Make(id));
        InstanceHash_Add(many.back());
    }
    for (size_t i = 0; i < many.size(); i += 3) InstanceHash_Remove(many[i]);
    for (size_t i = 0; i < many.size(); ++i) {
        EXPECT_EQ(Instance_Find(100000 + static_cast<int32_t>(i)), i % 3 == 0 ? nullptr : many[i]) << i;
    }
    for (size_t i = 0; i < many.size(); i += 3) delete many[i];
    Instance_DeleteAll();
    EXPECT_EQ(Instance_Find(100001), nullptr);
}

TEST_F(InstanceTableTest, RemovalTakesOnlyTheGivenInstanceOnceTwinsHaveComeAndGone) {
    CInstance* a = Make(100100);
    CInstance* twin = Make(100100);
    CInstance* stranger = Make(100100);  // never entered
    CInstance* neighbour = Make(100612);  // same bucket
    InstanceHash_Add(a);
    InstanceHash_Add(neighbour);
    InstanceHash_Remove(stranger);
    EXPECT_EQ(Instance_Find(100100), a);
    InstanceHash_Add(twin);
    InstanceHash_Remove(a);
    EXPECT_EQ(Instance_Find(100100), twin);
    // One entry per id again: a stranger with the id still takes nothing.
    InstanceHash_Remove(stranger);
    EXPECT_EQ(Instance_Find(100100), twin);
    EXPECT_EQ(InstanceHash_Count(), 2);
    InstanceHash_Remove(twin);
    EXPECT_EQ(Instance_Find(100100), nullptr);
    EXPECT_FALSE(InstanceHash_Contains(twin));
    EXPECT_EQ(Instance_Find(100612), neighbour);
    InstanceHash_Add(a);
    EXPECT_EQ(Instance_Find(100100), a);
    InstanceHash_Remove(a);
    InstanceHash_Remove(a);
    EXPECT_EQ(InstanceHash_Count(), 1);
    int visited = 0;
    InstanceHash_ForEach([](CInstance*, void* context) { return ++*static_cast<int*>(context) > 0; }, &visited);
    EXPECT_EQ(visited, 1);
    Instance_DeleteAll();
    delete a;
    delete twin;
    delete stranger;
}

TEST_F(InstanceTableTest, DeleteAllDeletesEachInstanceOnceAndEmptiesTheTable) {
    CInstance* a = Make(100001);
    CInstance* b = Make(100002);
    InstanceHash_Add(a);
    InstanceHash_Add(b);
    InstanceHash_Add(a);  // entered twice, deleted once (ASan would see a double free)
    EXPECT_EQ(InstanceHash_Count(), 3);
    Instance_DeleteAll();
    EXPECT_EQ(InstanceHash_Count(), 0);
    EXPECT_EQ(Instance_Find(100001), nullptr);
}

TEST_F(InstanceTableTest, ForEachStopsWhenTheVisitorSaysSo) {
    for (int32_t id = 100000; id < 100010; ++id) InstanceHash_Add(Make(id));
    int visited = 0;
    InstanceHash_ForEach(
        [](CInstance*, void* context) { return ++*static_cast<int*>(context) < 4; }, &visited);
    EXPECT_EQ(visited, 4);
    Instance_DeleteAll();
}

}  // namespace
