// The collision, placement, distance and geometry builtins as scripts call
// them: results as instance references or noone, the _list variants with
// their ordering, argument counts beyond the registered ones, and the pure
// geometry cases.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_test.h"
#include "engine/code/ds_provider.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/object/collision/collision_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

constexpr int32_t kRect = 1;  // 16 x 16 rectangle

std::map<int32_t, std::vector<int32_t>>& Lists() {
    static std::map<int32_t, std::vector<int32_t>> lists;
    return lists;
}

// The lists the builtins fill: instance ids, -1 for any other value.
struct FakeLists : CNullDataStructureProvider {
    bool ListExistsOrReport(int32_t list) override {
        if (Lists().count(list)) return true;
        ReportError("Data structure with index does not exist.");
        return false;
    }
    void ListAppend(int32_t list, const RValue* value) override {
        Lists()[list].push_back(RValue_Kind(value) == VALUE_REF ? Ref_Index(value->v64) : -1);
    }
};

// The id of an instance reference, or the number (noone is -4).
int32_t IdOf(const CValue& value) {
    if (value.kind() == VALUE_REF) return Ref_Index(value.raw()->v64);
    return static_cast<int32_t>(value.real());
}

class CollisionBuiltinsTest : public CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        Collision_RegisterBuiltins();
        AddMaskSprite(kRect, TestMaskSprite{});
    }
    void TearDown() override {
        Function_FreeTable();
        Lists().clear();
        CollisionTest::TearDown();
    }
    FakeLists m_lists;
    ProviderScope<IDataStructureProvider> m_installedLists{DS_SetProvider, &m_lists};
};

TEST_F(CollisionBuiltinsTest, ShapeBuiltinsAnswerAnInstanceOrNoone) {
    CInstance* me = Make(kRect, 0, 0);
    CInstance* box = Make(kRect, 40, 40);
    const int32_t obj = box->m_pObject->m_index;
    struct Case {
        const char* name;
        std::vector<CValue> args;
        int32_t expected;
    } cases[] = {
        {"collision_point", {45, 45, obj, true, false}, box->m_id},
        {"collision_point", {35, 45, obj, true, false}, -4},
        {"collision_rectangle", {30, 30, 41, 41, -3, false, true}, box->m_id},
        {"collision_rectangle", {0, 0, 5, 5, me->m_id, false, true}, -4},
        {"collision_rectangle", {0, 0, 5, 5, me->m_id, false, false}, me->m_id},
        {"collision_circle", {36, 36, 4, obj, false, false}, -4},  // misses the box corner
        {"collision_circle", {36, 48, 5, obj, false, false}, box->m_id},
        {"collision_ellipse", {30, 40, 42, 50, obj, false, false}, box->m_id},
        {"collision_line", {60, 30, 30, 60, obj, false, false}, box->m_id},
        {"collision_line", {30, 60, 60, 30, obj, false, false}, box->m_id},
        {"collision_line", {0, 30, 30, 0, obj, false, false}, -4},
        {"instance_position", {45, 45, -3}, box->m_id},
        {"instance_position", {30, 30, -3}, -4},
        {"instance_place", {30, 30, obj}, box->m_id},
        {"instance_place", {20, 20, obj}, -4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdOf(CallBuiltinByName(c.name, c.args, me)), c.expected) << c.name;
    }
}

// The shape builtins read plain arguments (reals; bools for the target and
// the flags) on their own: each answer is the one the general readers give
// when an argument of the same value comes as a 64-bit integer instead.
TEST_F(CollisionBuiltinsTest, PlainArgumentsReadAsTheGeneralReadersDo) {
    CInstance* me = Make(kRect, 0, 0);
    CInstance* box = Make(kRect, 40, 40);
    const double obj = box->m_pObject->m_index;
    const double myId = me->m_id;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<CValue> args;
        int32_t expected;
    } cases[] = {
        {"collision_line", {30, 45, 60, 45, obj, false, true}, box->m_id},
        {"collision_line", {30, 45, 60, 45, obj + 0.75, 0.6, 1}, box->m_id},
        {"collision_line", {30.5, 44.5, 60.25, 45.75, obj, 0.4, 0.4}, box->m_id},
        {"collision_rectangle", {0, 0, 5, 5, myId, false, 0.6}, -4},
        {"collision_rectangle", {0, 0, 5, 5, myId, false, 0.4}, me->m_id},
        {"collision_rectangle", {0, 0, 5, 5, myId + 0.5, true, false}, me->m_id},
        {"collision_rectangle", {70, 70, 80, 80, obj, 0.0, 0.0}, -4},
        {"collision_rectangle", {50, 50, 60, 60, -3, false, true}, box->m_id},
        {"collision_ellipse", {30, 40, 42, 50, obj, true, true}, box->m_id},
        // Edges out of order are put in order; a NaN edge meets nothing.
        {"collision_rectangle", {41, 41, 30, 30, obj, false, false}, box->m_id},
        {"collision_rectangle", {30, 41, 41, 30, obj, false, false}, box->m_id},
        {"collision_line", {60, 45, 30, 45, obj, false, false}, box->m_id},
        {"collision_rectangle", {nan, 30, 41, 41, obj, false, false}, -4},
        {"collision_rectangle", {30, 30, nan, 41, obj, false, false}, -4},
        {"collision_rectangle", {45, nan, 50, 45, obj, false, false}, -4},
        // A zero of either sign is the same edge, in the lists and in the tree.
        {"collision_rectangle", {0, 0, -0.0, -0.0, myId, false, false}, -4},
        {"collision_rectangle", {-0.0, -0.0, 0, 0, myId, false, false}, -4},
        {"collision_rectangle", {-0.0, -0.0, 8, 8, -3, false, false}, me->m_id},
        {"collision_rectangle", {8, 8, -0.0, -0.0, -3, false, false}, me->m_id},
        {"collision_rectangle", {-8, -8, -0.0, -0.0, -3, false, false}, -4},
        {"collision_line", {-0.0, 4, 8, 4, -3, false, false}, me->m_id},
        {"collision_line", {8, -0.0, 8, 8, -3, false, false}, me->m_id},
    };
    for (const Case& c : cases) {
        const auto at = &c - cases;
        EXPECT_EQ(IdOf(CallBuiltinByName(c.name, c.args, me)), c.expected) << c.name << " case " << at;
        for (size_t position = 0; position < c.args.size(); ++position) {
            const double value = c.args[position].real();
            if (std::isnan(value) || value < 0 || value != std::trunc(value)) continue;
            std::vector<CValue> args = c.args;
            RValue_InitInt64(args[position].raw(), static_cast<int64_t>(value));
            EXPECT_EQ(IdOf(CallBuiltinByName(c.name, args, me)), c.expected)
                << c.name << " case " << at << " argument " << position;
        }
    }
}

TEST_F(CollisionBuiltinsTest, PlaceMeetingTranslatesSelfOtherAndNoone) {
    CInstance* me = Make(kRect, 0, 0);
    CInstance* near = Make(kRect, 10, 0);
    const int32_t obj = near->m_pObject->m_index;
    EXPECT_EQ(CallBuiltinByName("place_meeting", {0, 0, -4}, me, near).real(), 0);
    EXPECT_EQ(CallBuiltinByName("place_meeting", {0, 0, -1}, me, near).real(), 0);
    EXPECT_EQ(CallBuiltinByName("place_meeting", {0, 0, -2}, me, near).real(), 1);
    EXPECT_EQ(CallBuiltinByName("place_meeting", {0, 0, obj}, me, near).real(), 1);
    EXPECT_EQ(CallBuiltinByName("place_meeting", {-20, 0, obj}, me, near).real(), 0);
    EXPECT_EQ(ReportOf([&] { EXPECT_EQ(CallBuiltinByName("place_meeting", {0, 0, obj}).real(), 0); }),
              "current self is not an instance");
    const CValue meeting = CallBuiltinByName("position_meeting", {12, 5, -2}, me, near);
    EXPECT_EQ(meeting.kind(), VALUE_BOOL);
    EXPECT_EQ(meeting.real(), 1);
    EXPECT_EQ(CallBuiltinByName("position_meeting", {12, 5, -1}, me, near).real(), 1);
    EXPECT_EQ(CallBuiltinByName("position_meeting", {30, 5, obj}, me, near).real(), 0);
    EXPECT_EQ(CallBuiltinByName("position_empty", {30, 5}, me).real(), 1);
    EXPECT_EQ(CallBuiltinByName("position_empty", {5, 5}, me).real(), 0);
}

// A target object with no instances, its descendants' counted, finds nothing
// whatever the shape; a parent whose child has one is searched. Arguments
// that are not plain numbers are read (and reported) as before, and
// place_meeting still wants an instance as self.
TEST_F(CollisionBuiltinsTest, AnObjectWithoutInstancesFindsNothingButItsDescendantsCount) {
    CInstance* me = Make(kRect, 0, 0);
    CObject* empty = AddObject();
    CObject* parent = AddObject();
    CObject* child = AddObject(parent->m_index);
    child->m_spriteIndex = kRect;
    FinishObjects();
    const CInstance* inChild = Create(child, 40, 40);
    const double none = empty->m_index, family = parent->m_index;
    struct Case {
        const char* name;
        std::vector<CValue> args;  // the target where the object goes
        int position;
        int32_t expected;  // with the parent; noone (or 0) with the empty object
    } cases[] = {
        {"collision_line", {30, 45, 60, 45, 0, false, true}, 4, inChild->m_id},
        {"collision_line", {30, 45, 60, 45, 0, true, true}, 4, inChild->m_id},
        {"collision_rectangle", {30, 30, 41, 41, 0, false, false}, 4, inChild->m_id},
        {"collision_ellipse", {30, 40, 42, 50, 0, false, false}, 4, inChild->m_id},
        {"place_meeting", {30, 30, 0}, 2, 1},
    };
    for (const Case& c : cases) {
        const bool place = std::string(c.name) == "place_meeting";
        std::vector<CValue> args = c.args;
        args[c.position] = family;
        EXPECT_EQ(IdOf(CallBuiltinByName(c.name, args, me)), c.expected) << c.name;
        args[c.position] = none;
        EXPECT_EQ(IdOf(CallBuiltinByName(c.name, args, me)), place ? 0 : -4) << c.name;
        // A text argument is reported the same way, with or without instances.
        args[0] = CValue("left");
        args[c.position] = none;
        const std::string withoutInstances = ReportOf([&] { CallBuiltinByName(c.name, args, me); });
        args[c.position] = family;
        EXPECT_NE(withoutInstances, "") << c.name;
        EXPECT_EQ(withoutInstances, ReportOf([&] { CallBuiltinByName(c.name, args, me); })) << c.name;
    }
    EXPECT_EQ(ReportOf([&] { EXPECT_EQ(CallBuiltinByName("place_meeting", {30, 30, none}).real(), 0); }),
              "current self is not an instance");
}

// While a rollback game runs, place_meeting against a managed object walks
// its (empty) list with self moved there and back, which leaves self's box
// to be recomputed; an unmanaged object without instances is not queried.
TEST_F(CollisionBuiltinsTest, PlaceMeetingWalksAManagedObjectWithoutInstancesDuringARollback) {
    CInstance* me = Make(kRect, 0, 0);
    CObject* managed = AddObject();
    managed->m_flags |= OBJECT_MANAGED;
    CObject* plain = AddObject();
    FinishObjects();
    struct Case {
        const CObject* target;
        bool rollback;
        bool boxLeftDirty;
    } cases[] = {{managed, true, true}, {managed, false, false}, {plain, true, false}};
    for (const Case& c : cases) {
        Instance_RefreshBoundingBox(me, true);
        Run_SetRollbackActive(c.rollback);
        const double meeting = CallBuiltinByName("place_meeting", {30, 30, c.target->m_index}, me).real();
        Run_SetRollbackActive(false);
        EXPECT_EQ(meeting, 0);
        EXPECT_EQ((me->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) != 0, c.boxLeftDirty)
            << c.target->m_index << " " << c.rollback;
        EXPECT_FLOAT_EQ(me->m_x, 0);
    }
}

// The shape builtins hand a target object with instances to the query, but a
// managed one during a rollback is walked as the query itself decides: its
// instances are then not entered in the tree. The plain arguments and the
// general readers agree on both.
TEST_F(CollisionBuiltinsTest, ShapeQueriesOfAManagedObjectWalkItsListDuringARollback) {
    CInstance* me = Make(kRect, 0, 0);
    const char* const names[] = {"collision_line", "collision_rectangle", "collision_ellipse"};
    std::vector<CObject*> managed;
    for (size_t i = 0; i < std::size(names); ++i) {
        managed.push_back(AddObject());
        managed.back()->m_flags |= OBJECT_MANAGED;
        managed.back()->m_spriteIndex = kRect;
    }
    FinishObjects();
    for (size_t i = 0; i < std::size(names); ++i) {
        CObject* object = managed[i];
        const CInstance* inManaged = Create(object, 40, 40);
        // Rollback first: the walks enter nothing, the first search of the
        // tree afterwards enters the object's instances.
        for (bool rollback : {true, false}) {
            for (bool plain : {true, false}) {
                std::vector<CValue> args = {30, 45, 60, 46, static_cast<double>(object->m_index), false, false};
                if (!plain) RValue_InitInt64(args[4].raw(), object->m_index);
                Run_SetRollbackActive(rollback);
                const int32_t found = IdOf(CallBuiltinByName(names[i], args, me));
                Run_SetRollbackActive(false);
                EXPECT_EQ(found, inManaged->m_id) << names[i] << " " << rollback << " " << plain;
                if (std::string(names[i]) == "collision_ellipse") continue;  // never enters the tree
                EXPECT_EQ((object->m_flags & OBJECT_KEEP_IN_TREE) != 0, !rollback)
                    << names[i] << " " << rollback << " " << plain;
            }
        }
    }
}

// The compatibility mode searches the tree at the whole pixel; an instance
// whose last column is -1 still holds the point -0.5.
TEST_F(CollisionBuiltinsTest, PositionMeetingFindsThroughTheTreeWhatTheListsFind) {
    CInstance* left = Make(kRect, -16, 0);
    const int32_t obj = left->m_pObject->m_index;
    for (bool compat : {false, true}) {
        SetCompat(compat);
        left->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
        Instance_QueueCollisionUpdate(left);
        for (int32_t target : {obj, left->m_id, -3}) {
            EXPECT_EQ(CallBuiltinByName("position_meeting", {-0.5, 5, target}).real(), 1) << target << compat;
            EXPECT_EQ(CallBuiltinByName("position_meeting", {0.5, 5, target}).real(), 0) << target << compat;
        }
    }
}

TEST_F(CollisionBuiltinsTest, PlaceEmptyReadsItsObjectOnlyWhenGiven) {
    CInstance* me = Make(kRect, 0, 0);
    CInstance* plain = Make(kRect, 20, 0);
    CInstance* wall = Make(kRect, 0, 20, true);
    // Two arguments in a block of three: the third must not be read.
    std::vector<CValue> block = {20, 0, wall->m_pObject->m_index};
    CValue result;
    Code_CallBuiltinValues(me, nullptr, result.raw(), 2, Function_IndexOf("place_empty"), block[0].raw());
    EXPECT_EQ(result.real(), 0);  // against all: plain is in the way
    EXPECT_EQ(CallBuiltinByName("place_empty", {20, 0, wall->m_pObject->m_index}, me).real(), 1);
    EXPECT_EQ(CallBuiltinByName("place_empty", {20, 0, plain->m_pObject->m_index}, me).real(), 0);
    EXPECT_EQ(CallBuiltinByName("place_free", {20, 0}, me).real(), 1);
    EXPECT_EQ(CallBuiltinByName("place_free", {0, 10}, me).real(), 0);
}

TEST_F(CollisionBuiltinsTest, ListBuiltinsAppendReferencesAndCountThem) {
    CObject* object = SpriteObject(kRect);
    CInstance* far = Create(object, 60, 0);
    CInstance* nearest = Create(object, 2, 0);
    CInstance* middle = Create(object, 30, 0);
    CInstance* me = Make(kRect, 0, 100);
    Lists()[7] = {111};
    const int32_t obj = object->m_index;
    EXPECT_EQ(CallBuiltinByName("collision_rectangle_list", {0, 0, 80, 10, obj, false, false, 7, false}, me).real(),
              3);
    EXPECT_EQ(Lists()[7].size(), 4u);
    EXPECT_EQ(Lists()[7][0], 111);  // the list is not cleared
    Lists()[7].clear();
    EXPECT_EQ(CallBuiltinByName("collision_line_list", {80, 5, 0, 5, obj, false, false, 7, true}, me).real(), 3);
    EXPECT_EQ(Lists()[7], (std::vector<int32_t>{far->m_id, middle->m_id, nearest->m_id}));
    Lists()[7].clear();
    EXPECT_EQ(CallBuiltinByName("collision_circle_list", {0, 5, 40, obj, false, false, 7, true}, me).real(), 2);
    EXPECT_EQ(Lists()[7], (std::vector<int32_t>{nearest->m_id, middle->m_id}));
    Lists()[7].clear();
    EXPECT_EQ(CallBuiltinByName("instance_position_list", {35, 5, obj, 7, true}, me).real(), 1);
    EXPECT_EQ(Lists()[7], (std::vector<int32_t>{middle->m_id}));
    Lists()[7].clear();
    EXPECT_EQ(CallBuiltinByName("instance_place_list", {5, 0, obj, 7, true}, me).real(), 1);
    EXPECT_EQ(Lists()[7], (std::vector<int32_t>{nearest->m_id}));
    Lists()[7].clear();
    EXPECT_EQ(CallBuiltinByName("collision_point_list", {62, 5, -3, false, false, 7, false}, me).real(), 1);
    EXPECT_EQ(Lists()[7], (std::vector<int32_t>{far->m_id}));
}

// Many found, with equal distances on both sides of the centre: nearest
// first, equal distances in the order found (a stable sort's order), and a
// later call with fewer found appends only its own.
TEST_F(CollisionBuiltinsTest, OrderedListsPutTheNearestFirstAndKeepTheFoundOrderOfEqualDistances) {
    CObject* object = SpriteObject(kRect);
    for (int i = 0; i < 40; ++i) Create(object, 100 + (i % 2 ? 1.0f : -1.0f) * float(i / 4 * 3), 0);
    CInstance* me = Make(kRect, 0, 100);
    const double obj = object->m_index;
    struct Case {
        double left, right;
        bool all;
    };
    for (const Case& c : {Case{0, 200, true}, Case{90, 110, false}, Case{0, 200, true}}) {
        SCOPED_TRACE(c.right - c.left);
        Lists()[7].clear();
        Lists()[8].clear();
        const double centre = (c.left + c.right) / 2;
        const double found =
            CallBuiltinByName("collision_rectangle_list", {c.left, -10, c.right, 10, obj, false, false, 7, false}, me)
                .real();
        EXPECT_GT(found, 16) << "longer than one sorted run";
        if (c.all) { EXPECT_EQ(found, 40); }
        if (!c.all) { EXPECT_LT(found, 40); }
        CallBuiltinByName("collision_rectangle_list", {c.left, -10, c.right, 10, obj, false, false, 8, true}, me);
        std::vector<int32_t> expected = Lists()[7];
        const auto distance = [centre](int32_t id) { return std::abs(Instance_Find(id)->m_x - centre); };
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int32_t a, int32_t b) { return distance(a) < distance(b); });
        EXPECT_EQ(Lists()[8], expected);
    }
}

TEST_F(CollisionBuiltinsTest, InstancePositionListOrdersOnlyWhenAFifthArgumentIsPassed) {
    CObject* object = SpriteObject(kRect);
    CInstance* a = Create(object, 0, 0);
    CInstance* b = Create(object, 8, 0);
    CInstance* c = Create(object, 4, 0);
    Lists()[1] = {};
    // (10, 5): b at 8 is nearest, then c at 4, then a at 0.
    EXPECT_EQ(CallBuiltinByName("instance_position_list", {10, 5, object->m_index, 1, true}).real(), 3);
    EXPECT_EQ(Lists()[1], (std::vector<int32_t>{b->m_id, c->m_id, a->m_id}));
    Lists()[1].clear();
    std::vector<CValue> block = {10, 5, object->m_index, 1, true};
    CValue result;
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), 4, Function_IndexOf("instance_position_list"),
                           block[0].raw());
    EXPECT_EQ(result.real(), 3);
    EXPECT_EQ(Lists()[1], (std::vector<int32_t>{a->m_id, b->m_id, c->m_id}));  // list order
}

TEST_F(CollisionBuiltinsTest, AMissingListLeavesTheResultUndefined) {
    Make(kRect, 0, 0);
    CValue result;
    const std::string report = ReportOf([&] {
        result = CallBuiltinByName("collision_point_list", {5, 5, -3, false, false, 42, false});
    });
    EXPECT_EQ(report, "Data structure with index does not exist.");
    EXPECT_TRUE(result.isUndefined());
    EXPECT_TRUE(Lists().empty());
}

TEST_F(CollisionBuiltinsTest, DistancesMeasureTheGapBetweenBoxes) {
    CInstance* me = Make(kRect, 0, 0);  // 0..16
    CObject* lonely = SpriteObject(kRect);
    EXPECT_EQ(CallBuiltinByName("distance_to_object", {lonely->m_index}, me).real(), 1000000);
    EXPECT_EQ(CallBuiltinByName("distance_to_object", {me->m_pObject->m_index}, me).real(), 1000000);
    Create(lonely, 46, 56);  // gap 30 by 40
    Create(lonely, 36, 0);   // gap 20 by 0
    EXPECT_FLOAT_EQ(CallBuiltinByName("distance_to_object", {lonely->m_index}, me).real(), 20);
    EXPECT_FLOAT_EQ(CallBuiltinByName("distance_to_object", {-3}, me).real(), 20);
    EXPECT_EQ(CallBuiltinByName("distance_to_point", {8, 8}, me).real(), 0);
    EXPECT_EQ(CallBuiltinByName("distance_to_point", {16, 16}, me).real(), 0);
    EXPECT_DOUBLE_EQ(CallBuiltinByName("distance_to_point", {19, 20}, me).real(), 5);
    EXPECT_DOUBLE_EQ(CallBuiltinByName("distance_to_point", {-3, 8}, me).real(), 3);
}

TEST_F(CollisionBuiltinsTest, PlaceSnappedChecksOnlyAxesWithAPositiveSnap) {
    CInstance* me = Make(kRect, 10, 32);
    struct Case {
        double h, v;
        double expected;
    } cases[] = {{0, 16, 1}, {16, 16, 0}, {5, 16, 1}, {-4, 0, 1}, {0, 5, 0}, {10, 32, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CallBuiltinByName("place_snapped", {c.h, c.v}, me).real(), c.expected) << c.h << "," << c.v;
    }
}

TEST_F(CollisionBuiltinsTest, GeometryBuiltinsFollowTheirEdgeRules) {
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"point_in_rectangle", {5, 5, 10, 0, 0, 10}, 0},  // x1 > x2: nothing is inside
        {"point_in_rectangle", {5, 5, 0, 0, 10, 10}, 1},
        {"point_in_rectangle", {10, 10, 0, 0, 10, 10}, 1},
        {"point_in_circle", {3, 4, 0, 0, 5}, 1},
        {"point_in_circle", {3, 4.01, 0, 0, 5}, 0},
        {"point_in_triangle", {1, 1, 0, 0, 10, 0, 0, 10}, 1},
        {"point_in_triangle", {0, 0, 0, 0, 10, 0, 0, 10}, 1},
        {"point_in_triangle", {5, 5, 0, 0, 10, 0, 0, 10}, 0},  // on the second-to-third edge
        {"point_in_triangle", {6, 6, 0, 0, 10, 0, 0, 10}, 0},
        {"point_in_triangle", {1, 1, 0, 0, 5, 5, 10, 10}, 0},  // degenerate
        {"rectangle_in_rectangle", {0, 0, 10, 10, 0, 0, 10, 10}, 1},
        {"rectangle_in_rectangle", {0, 0, 10, 10, 10, 0, 20, 10}, 2},
        {"rectangle_in_rectangle", {10, 10, 0, 0, 2, 2, 8, 8}, 2},
        {"rectangle_in_rectangle", {2, 2, 8, 8, 10, 10, 0, 0}, 1},
        {"rectangle_in_rectangle", {0, 4, 10, 6, 4, 0, 6, 10}, 2},  // a cross: no corner inside
        {"rectangle_in_rectangle", {0, 0, 10, 10, 11, 0, 20, 10}, 0},
        {"rectangle_in_circle", {-10, -10, 10, 10, 0, 0, 5}, 2},  // the circle inside
        {"rectangle_in_circle", {-1, -1, 1, 1, 0, 0, 5}, 1},
        {"rectangle_in_circle", {10, 10, 20, 20, 0, 0, 5}, 0},
        {"rectangle_in_triangle", {1, 1, 2, 2, 0, 0, 10, 0, 0, 10}, 1},
        {"rectangle_in_triangle", {4, 4, 8, 8, 0, 0, 10, 0, 0, 10}, 2},
        {"rectangle_in_triangle", {-5, -5, 20, 20, 0, 0, 10, 0, 0, 10}, 2},  // holds the triangle
        {"rectangle_in_triangle", {8, 8, 12, 12, 0, 0, 10, 0, 0, 10}, 0},
        {"rectangle_in_triangle", {20, 0, 30, 10, 0, 0, 10, 0, 0, 10}, 0},
    };
    for (const Case& c : cases) {
        std::vector<CValue> args;
        for (double v : c.args) args.emplace_back(v);
        EXPECT_EQ(CallBuiltinByName(c.name, args).real(), c.expected) << c.name << " " << c.args[0];
    }
}

}  // namespace
