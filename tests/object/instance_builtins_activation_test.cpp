// Deactivating and activating instances (all, by target, by region) through
// the cached snapshots, and the workers shared with the collision queries.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/object/collision/collision_query.h"
#include "engine/code/ds_provider.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/value.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Checks which instances the activation builtins put to sleep or wake, then the box distance,
// triangle and id list helpers. Most calls go by name through the function table, which the
// fixture fills in SetUp and frees in TearDown. A builtin changes an instance's flag at once,
// while the move between the room's active and deactivated lists waits for Flush. The tests
// therefore read the flag for results and call Flush where a later call must find the lists
// already sorted.
constexpr int32_t kBlock = 0;  // 16 x 16

// Reads the flag and not the room's lists, so the answer is right even before a flush.
bool Asleep(const CInstance* instance) { return (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED) != 0; }

class InstanceActivationTest : public InstanceTest {
protected:
    // The base fixture must be up before sprites and objects are added; TearDown goes the other
    // way and frees the function table first.
    void SetUp() override {
        InstanceTest::SetUp();
        Instance_RegisterBuiltins();
        AddSprite(kBlock, InstanceSpriteInfo{1, 1.0f, 0, 0, false, false});
        m_object = AddObject();
        FinishObjects();
    }
    void TearDown() override {
        Function_FreeTable();
        InstanceTest::TearDown();
    }

    // The sprite gives the instance a box from (x, y) to (x + 16, y + 16). Without one, the region
    // builtins have only the position to test.
    CInstance* Block(float x, float y) {
        CInstance* instance = Create(m_object, x, y);
        Instance_SetSpriteIndex(instance, kBlock);
        return instance;
    }
    // With the default null self the builtin runs without a calling instance.
    static CValue Call(const char* name, std::vector<CValue> args, ZMObjectBase* self = nullptr) {
        return CallBuiltinByName(name, std::move(args), self);
    }
    // The deferred moves between the room's lists, as after a pass.
    void Flush() { Room_ApplyActivation(m_room); }

    CObject* m_object = nullptr;
};

// The region is (100, 100) to (200, 200); blocks are 16 x 16.
TEST_F(InstanceActivationTest, DeactivatingARegionUsesTheBoxesEdgesIncluded) {
    struct Case {
        const char* name;
        float x, y;
        bool deactivatedInside, deactivatedOutside;
    };
    // At x = 84 the box ends at 84 + 16 = 100, exactly on the left edge, and still counts as
    // inside. The block at 195 reaches 211 and also counts: partial overlap is enough, so the
    // outside mode leaves it awake.
    const Case cases[] = {
        {"inside", 150, 150, true, false},
        {"box touches the left edge", 84, 150, true, false},
        {"box touches the bottom edge", 150, 200, true, false},
        {"wholly outside", 250, 150, false, true},
        {"straddling", 195, 195, true, false},
    };
    // The second round inverts the choice: only the block wholly clear of the region is put to
    // sleep.
    for (bool inside : {true, false}) {
        std::vector<CInstance*> made;
        for (const Case& c : cases) made.push_back(Block(c.x, c.y));
        // The region is given as left, top, width and height, so 100, 100, 100, 100 ends at (200,
        // 200).
        Call("instance_deactivate_region", {100, 100, 100, 100, inside, false});
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + (inside ? " / inside" : " / outside"));
            EXPECT_EQ(inside ? cases[i].deactivatedInside : cases[i].deactivatedOutside, Asleep(made[i]));
            // Leaves the room empty for the next round, which makes fresh, awake blocks.
            Instance_DestroyOne(made[i]);
        }
    }
}

TEST_F(InstanceActivationTest, ActivatingARegionFallsBackToThePositionWithoutSpriteOrMask) {
    struct Case {
        const char* name;
        bool sprite;
        float x, y;
        bool activated;
    };
    // For a bare position the edges count too: 200 is in, 200.5 is out. With a sprite the box
    // decides: 90 + 16 = 106 reaches past 100, while 80 + 16 = 96 falls short.
    const Case cases[] = {
        {"position inside", false, 150, 150, true},
        {"position on the right edge", false, 200, 150, true},
        {"position just outside", false, 200.5f, 150, false},
        {"box reaches in", true, 90, 150, true},
        {"box outside", true, 80, 150, false},
    };
    std::vector<CInstance*> made;
    for (const Case& c : cases) made.push_back(c.sprite ? Block(c.x, c.y) : Create(m_object, c.x, c.y));
    Call("instance_deactivate_all", {false});
    // Puts the sleepers on the deactivated list before activation looks for them.
    Flush();
    Call("instance_activate_region", {100, 100, 100, 100, true});
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(!cases[i].activated, Asleep(made[i]));
    }
}

TEST_F(InstanceActivationTest, DeactivateAllSparesTheCallerOnlyWhenAsked) {
    CInstance* caller = Block(0, 0);
    CInstance* other = Block(50, 0);
    Call("instance_deactivate_all", {true}, caller);
    EXPECT_FALSE(Asleep(caller));
    EXPECT_TRUE(Asleep(other));
    // No flush came before this, so activation must also find instances that are flagged but still
    // on the active list.
    Call("instance_activate_all", {});
    EXPECT_FALSE(Asleep(other));
    Call("instance_deactivate_all", {false}, caller);
    EXPECT_TRUE(Asleep(caller));
    EXPECT_TRUE(Asleep(other));
    Call("instance_activate_all", {});
    // A destroyed caller is neither deactivated nor brought back.
    Instance_DestroyOne(caller);
    Call("instance_deactivate_all", {true}, caller);
    EXPECT_FALSE(Asleep(caller));
    EXPECT_TRUE(Asleep(other));
}

// The snapshot of one builtin is reused by the next in the same step, yet
// never misses a change: a region that changes nothing, then everything.
TEST_F(InstanceActivationTest, SnapshotsFollowChangesWithinTheStep) {
    CInstance* a = Block(0, 0);
    CInstance* b = Block(300, 300);
    // This region touches nothing; the call is here to make the builtin take its snapshot while
    // only a and b exist.
    Call("instance_deactivate_region", {1000, 1000, 10, 10, true, false});
    EXPECT_FALSE(Asleep(a));
    CInstance* late = Block(600, 400);  // made after the snapshot was taken
    Call("instance_deactivate_all", {false});
    for (CInstance* i : {a, b, late}) EXPECT_TRUE(Asleep(i));
    // Reactivated in this step (still on the deactivated list after a flush)
    // counts for the active snapshot again.
    Flush();
    // Clears b's flag while b still sits on the deactivated list.
    Call("instance_activate_object", {b->m_id});
    // The region runs from 290 to 330 and covers b's box, 300 to 316. It finds b only if the
    // active snapshot includes instances woken since the flush.
    Call("instance_deactivate_region", {290, 290, 40, 40, true, false});
    EXPECT_TRUE(Asleep(b));
    const std::vector<CInstance*>& asleep = Instance_GetDeactivatedSnapshot(nullptr, nullptr);
    // All three sleep again, and b must be counted once although it was woken and put back in
    // between.
    EXPECT_EQ(3u, asleep.size());
}

TEST_F(InstanceActivationTest, ActivateObjectTakesSelfOtherIdsObjectsAndAll) {
    CObject* parent = m_object;
    CObject* child = AddObject(parent->m_index);
    CObject* loner = AddObject();
    // Called again because objects were added after the fixture's own call.
    FinishObjects();
    CInstance* p = Block(0, 0);
    CInstance* c = Create(child);
    CInstance* l = Create(loner);
    struct Case {
        const char* name;
        int32_t target;
        bool p, c, l;  // asleep afterwards
    };
    // The negative targets are -1 for self, -2 for other and -3 for all. An object index also
    // wakes instances of its children, so the parent's index wakes both p and c. An index with no
    // object wakes nobody and reports no result to check.
    const Case cases[] = {
        {"self", -1, false, true, true},   {"other", -2, true, false, true},
        {"an id", l->m_id, true, true, false}, {"an object and its children", parent->m_index, false, false, true},
        {"all", -3, false, false, false},  {"no such object", 55, true, true, true},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        Call("instance_deactivate_all", {false});
        Flush();
        // Calls the worker directly with p as self and c as other, which is why target -1 wakes p
        // and -2 wakes c.
        F_InstanceActivateObject(p, c, cs.target);
        EXPECT_EQ(cs.p, Asleep(p));
        EXPECT_EQ(cs.c, Asleep(c));
        EXPECT_EQ(cs.l, Asleep(l));
        // Wakes whatever the case left asleep, so that each case starts from the same state.
        Call("instance_activate_all", {});
        Flush();
    }
}

// --- shared workers ---------------------------------------------------------------------

TEST_F(InstanceActivationTest, BoxDistanceIsZeroForTouchingBoxesAndLargeForNoInstance) {
    CInstance* a = Block(0, 0);
    struct Case {
        const char* name;
        float x, y;
        float distance;
    };
    // The distance is the straight line between the nearest edges. To the right the gap is 26 - 16
    // = 10. At (19, 20) the gaps are 3 and 4, which gives 5, and at (-19, 20) the horizontal gap
    // is again 19 - 16 = 3.
    const Case cases[] = {
        {"overlapping", 8, 8, 0}, {"touching", 16, 0, 0}, {"right", 26, 0, 10},
        {"below left", -19, 20, 5}, {"diagonal", 19, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = Block(c.x, c.y);
        EXPECT_NEAR(c.distance, Instance_BoxDistance(a, b), 1e-5f);
        // Swapping the two instances must not change the result.
        EXPECT_NEAR(c.distance, Instance_BoxDistance(b, a), 1e-5f);
        Instance_DestroyOne(b);
    }
    // A null instance, the same instance twice and a deactivated one all give this large value
    // instead of 0, so none of them can pass for a close neighbour.
    EXPECT_EQ(1000000.0f, Instance_BoxDistance(nullptr, a));
    EXPECT_EQ(1000000.0f, Instance_BoxDistance(a, a));
    Instance_Deactivate(a);
    EXPECT_EQ(1000000.0f, Instance_BoxDistance(a, Block(100, 100)));
}

TEST(InstanceGeometryTest, PointInTriangle) {
    struct Case {
        const char* name;
        float px, py;
        float t[6];
        bool inside;
    };
    // Both corner orders work. Borders are not treated alike: the corner (0, 0) counts as inside,
    // but (5, 5) on the edge from (10, 0) to (0, 10) does not. Corners on one line enclose
    // nothing, even for a point on that line.
    const Case cases[] = {
        {"inside", 2, 2, {0, 0, 10, 0, 0, 10}, true},
        {"first corner", 0, 0, {0, 0, 10, 0, 0, 10}, true},
        {"on the far edge", 5, 5, {0, 0, 10, 0, 0, 10}, false},
        {"outside", 8, 8, {0, 0, 10, 0, 0, 10}, false},
        {"clockwise corners", 2, 2, {0, 0, 0, 10, 10, 0}, true},
        {"degenerate triangle", 1, 1, {0, 0, 2, 2, 4, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inside, Point_InTriangle(c.px, c.py, c.t[0], c.t[1], c.t[2], c.t[3], c.t[4], c.t[5]));
    }
}

// Stores what the fake provider receives, keyed by list id. Being static it outlasts the test, so
// the test has to clear it when done.
std::map<int32_t, std::vector<int32_t>>& FakeLists() {
    static std::map<int32_t, std::vector<int32_t>> lists;
    return lists;
}

TEST_F(InstanceActivationTest, IdsGoIntoTheListInFoundOrderOrByDistance) {
    struct Lists : CNullDataStructureProvider {
        // Ids must arrive as references, not plain numbers; the low 32 bits hold the instance id.
        void ListAppend(int32_t list, const RValue* value) override {
            EXPECT_EQ(static_cast<uint32_t>(VALUE_REF), RValue_Kind(value));
            FakeLists()[list].push_back(static_cast<int32_t>(value->v64 & 0xFFFFFFFF));
        }
    } lists;
    // From here on, list appends reach the fake above.
    ProviderScope<IDataStructureProvider> scope{DS_SetProvider, &lists};
    CInstance* far = Create(m_object, 100, 0);
    CInstance* near = Create(m_object, 10, 0);
    CInstance* mid = Create(m_object, 0, 50);
    const std::vector<CInstance*> found{far, near, mid};
    // The last argument asks for sorting by distance from the given point. From (0, 0) the
    // distances are 100, 10 and 50, so list 2 receives near, mid, far while list 1 keeps the found
    // order.
    Instance_AppendIdsToList(found, 1, 0, 0, false);
    Instance_AppendIdsToList(found, 2, 0, 0, true);
    Instance_AppendIdsToList({}, 3, 0, 0, true);
    EXPECT_EQ((std::vector<int32_t>{far->m_id, near->m_id, mid->m_id}), FakeLists()[1]);
    EXPECT_EQ((std::vector<int32_t>{near->m_id, mid->m_id, far->m_id}), FakeLists()[2]);
    // An empty result appends nothing, so the list never gets an entry. Using count avoids
    // creating one, as operator[] would.
    EXPECT_EQ(0u, FakeLists().count(3));
    FakeLists().clear();
}

}  // namespace
