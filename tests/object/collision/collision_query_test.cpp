// Collision and placement queries over rectangle, rotated, diamond, disc and
// scaled precise masks in both the exact and the compatibility mode.
#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/host/frame_step.h"
#include "engine/object/collision/box_facts.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/object/collision/collision_fixture.h"

namespace {

// SetUp registers a mask under each of these numbers before a test body runs, and the tests use
// them both as sprites for objects and as values for Instance_SetSpriteIndex.
constexpr int32_t kRect = 1;      // 16 x 16 rectangle
constexpr int32_t kRotated = 2;   // 16 x 16 rotated rectangle, origin (8, 8)
constexpr int32_t kDiamond = 3;   // 8 x 8 precise diamond
constexpr int32_t kDisc = 4;      // 8 x 8 precise disc

enum class Kind { Point, Rectangle, Circle, Line };

// One query shape with the answer expected in each mode. The exact and compat flags are separate
// because a box edge can count differently: a rectangle starting at x 115.6 misses a box ending at
// 116 in exact mode but meets it in compatibility mode.
struct ShapeCase {
    Kind kind;
    float a, b, c, d;  // point (a, b); circle (a, b) radius c; rectangle and line corners
    // Passed on as the query's precise argument. With it off, a diamond or disc is met anywhere in
    // its box, while a rotated rectangle is still tested by its turned outline.
    bool precise;
    bool exact, compat;
};

// A target mask with its transform, and the shapes and placements tried against it. The target is
// created at (100, 100), so coordinates in the table are room positions around that point.
struct MaskSetup {
    const char* name;
    int32_t sprite;
    // The scale goes to both axes, so the 8 x 8 diamond at scale 2 covers 100 to 116 in x and y.
    float scale, angle;
    std::vector<ShapeCase> shapes;
    // A 16 x 16 rectangle placed at (x, y): does it meet the target?
    struct Place {
        float x, y;
        bool exact, compat;
    };
    std::vector<Place> places;
};

class CollisionQueryTest : public CollisionTest {
protected:
    // The base SetUp has to run first, as the sprites are added to the state it prepares. The
    // placement test below also calls this directly to rebuild its room.
    void SetUp() override {
        CollisionTest::SetUp();
        AddMaskSprite(kRect, TestMaskSprite{});
        AddMaskSprite(kRotated, RotatedRectMask());
        const TestMaskSprite diamond = DiamondMask();
        AddMaskSprite(kDiamond, diamond);
        // The disc starts as a copy of the diamond and replaces just the rows, so its other mask
        // settings stay those of the diamond.
        TestMaskSprite disc = diamond;
        disc.rows = {"..####..", ".######.", "########", "########",
                     "########", "########", ".######.", "..####.."};
        AddMaskSprite(kDisc, disc);
    }

    // Turns a table row into the matching query, with no calling instance, nothing excluded and no
    // list, so the answer comes back as the returned instance. The target may be an object index,
    // an instance id or QUERY_TARGET_ALL.
    static CInstance* Run(const ShapeCase& s, int32_t target) {
        switch (s.kind) {
            case Kind::Point: return Query_CollisionPoint(nullptr, s.a, s.b, target, s.precise, false, nullptr);
            case Kind::Rectangle:
                return Query_CollisionRectangle(nullptr, s.a, s.b, s.c, s.d, target, s.precise, false, nullptr);
            case Kind::Circle:
                // The ellipse query takes corners, so the circle becomes its enclosing square:
                // centre (90, 90) with radius 5 gives 85 to 95 on both axes.
                return Query_CollisionEllipse(nullptr, s.a - s.c, s.b - s.c, s.a + s.c, s.b + s.c, target, s.precise,
                                              false, nullptr);
            case Kind::Line:
                return Query_CollisionLine(nullptr, s.a, s.b, s.c, s.d, target, s.precise, false, nullptr);
        }
        // Reached only for a value outside the four enumerators; the cases above all return.
        return nullptr;
    }
};

// The misses are mostly near ones. The rotated square has a half diagonal of about 11.3, so its
// box starts near 88.7 and holds (90, 90), yet that point lies 10 + 10 = 20 from the centre along
// the axes and is outside the outline. On the disc, a mover at (85, 85) ends at 101 and covers
// just the empty corner pixel; at (85, 90) it also reaches rows whose first pixel is filled. For
// the plain rectangle, a mover at 84.4 overlaps by 0.4 and misses, while 84.6 overlaps by 0.6 and
// meets.
const MaskSetup kSetups[] = {
    {"rectangle", kRect, 1, 0,
     {
         {Kind::Point, 100, 100, 0, 0, true, true, true},
         {Kind::Point, 115.5f, 108, 0, 0, true, true, true},
         {Kind::Point, 116, 108, 0, 0, true, false, false},
         {Kind::Rectangle, 115.4f, 90, 130, 120, false, true, true},
         {Kind::Rectangle, 115.6f, 90, 130, 120, false, false, true},
         {Kind::Rectangle, 116, 90, 130, 120, false, false, false},
         {Kind::Circle, 90, 90, 5, 0, false, false, false},
         {Kind::Line, 90, 90, 110, 110, false, true, true},
         {Kind::Line, 116.5f, 90, 116.5f, 120, false, false, false},
         {Kind::Line, 115.5f, 90, 115.5f, 120, false, true, true},
     },
     {{84, 100, false, false}, {85, 100, true, true}, {84.4f, 100, false, false}, {84.6f, 100, true, true}}},
    {"rotated", kRotated, 1, 45,
     {
         {Kind::Point, 100, 100, 0, 0, false, true, true},
         {Kind::Point, 90, 90, 0, 0, false, false, false},
         {Kind::Rectangle, 88, 88, 92, 92, false, false, false},
         {Kind::Rectangle, 88, 96, 92, 104, false, true, true},
         {Kind::Line, 89, 95, 95, 89, false, false, false},
         {Kind::Circle, 89, 89, 3, 0, false, false, false},
         {Kind::Circle, 89, 99, 3, 0, false, true, true},
     },
     {{77, 77, false, false}, {84, 92, true, true}}},
    {"diamond scaled by 2", kDiamond, 2, 0,
     {
         {Kind::Point, 101, 101, 0, 0, true, false, false},
         {Kind::Point, 101, 101, 0, 0, false, true, true},
         {Kind::Point, 108, 108, 0, 0, true, true, true},
         {Kind::Rectangle, 100, 100, 103, 103, true, false, false},
         {Kind::Rectangle, 100, 100, 106, 106, true, true, true},
         {Kind::Line, 100, 100, 103, 103, true, false, false},
         {Kind::Line, 103, 100, 100, 103, false, true, true},
         {Kind::Circle, 101, 101, 1.4f, 0, true, false, false},
     },
     {{84, 84, false, false}, {86, 86, false, false}, {92, 100, true, true}}},
    {"disc", kDisc, 1, 0,
     {
         {Kind::Point, 100, 100, 0, 0, true, false, false},
         {Kind::Point, 100, 100, 0, 0, false, true, true},
         {Kind::Point, 104, 104, 0, 0, true, true, true},
         {Kind::Rectangle, 100, 100, 100, 101, true, false, false},
         {Kind::Rectangle, 102, 100, 103, 101, true, true, true},
         {Kind::Line, 100, 101, 101, 100, true, false, false},
         {Kind::Line, 100, 103, 107, 103, true, true, true},
     },
     {{85, 85, false, false}, {85, 90, true, true}}},
};

// Builds one target per setup, then asks each question three ways so that every way of naming a
// target must give the same answer.
TEST_F(CollisionQueryTest, QueriesAgreeWithEveryMaskKindInBothModes) {
    for (bool compat : {false, true}) {
        // The mode is set before the instances are created, so each target is built, placed and
        // queried under a single mode.
        SetCompat(compat);
        for (const MaskSetup& setup : kSetups) {
            CObject* object = SpriteObject(setup.sprite);
            CInstance* target = Create(object, 100, 100);
            Instance_SetImageXScale(target, setup.scale);
            Instance_SetImageYScale(target, setup.scale);
            Instance_SetImageAngle(target, setup.angle);
            CObject* moverObject = SpriteObject(kRect);
            // Parked far from the shapes, because the queries against all instances would
            // otherwise be able to return the mover instead of the target.
            CInstance* mover = Create(moverObject, -500, -500);
            for (size_t i = 0; i < setup.shapes.size(); ++i) {
                const ShapeCase& s = setup.shapes[i];
                const bool expected = compat ? s.compat : s.exact;
                // By object (tree or lists), by id (lists) and against all.
                for (int32_t by : {object->m_index, target->m_id, QUERY_TARGET_ALL}) {
                    // Compares the pointer itself, so a hit on some other instance fails just as a
                    // miss would.
                    EXPECT_EQ(Run(s, by), expected ? target : nullptr)
                        << setup.name << " shape " << i << " target " << by << " compat " << compat;
                }
            }
            for (const MaskSetup::Place& p : setup.places) {
                const bool expected = compat ? p.compat : p.exact;
                for (int32_t by : {object->m_index, target->m_id, QUERY_TARGET_ALL}) {
                    EXPECT_EQ(Query_InstancePlace(mover, p.x, p.y, by, nullptr), expected ? target : nullptr)
                        << setup.name << " place " << p.x << "," << p.y << " compat " << compat;
                    // place_empty must be the exact opposite of instance_place for the same spot
                    // and target.
                    EXPECT_EQ(Query_PlaceEmpty(mover, p.x, p.y, by), !expected);
                }
            }
            // Both go before the next setup, or the queries against all instances could return
            // leftovers standing at the same position.
            Instance_DestroyOne(target);
            Instance_DestroyOne(mover);
        }
    }
}

// The tree search must find exactly what testing every instance finds, for
// shapes and placements at fractional positions, in both modes.
TEST_F(CollisionQueryTest, TreeSearchesFindWhatTestingEveryInstanceFinds) {
    // A fixed seed repeats the same sequence on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(8);
    std::uniform_real_distribution<float> coordinate(0, 200);
    std::uniform_int_distribution<int> pick(0, 3);
    const int32_t sprites[] = {kRect, kRotated, kDiamond, kDisc};
    CObject* object = SpriteObject(kRect);
    std::vector<CInstance*> all;
    for (int i = 0; i < 60; ++i) {
        CInstance* instance = Create(object, coordinate(random), coordinate(random));
        // All sixty instances share one object while their sprites differ, so a single object
        // index reaches a mix of the four masks.
        Instance_SetSpriteIndex(instance, sprites[pick(random)]);
        // About one instance in four is turned, which also puts rotation on the precise masks.
        Instance_SetImageAngle(instance, pick(random) == 0 ? 30.0f : 0.0f);
        all.push_back(instance);
    }
    CInstance* mover = Make(kDisc, -100, -100);
    for (bool compat : {false, true}) {
        SetCompat(compat);
        // These instances live through the mode switch, so they are queued again for the tree to
        // take them up under the new mode.
        for (CInstance* instance : all) Instance_QueueCollisionUpdate(instance);
        for (int round = 0; round < 150; ++round) {
            const float x1 = coordinate(random), y1 = coordinate(random);
            // The offset runs from -12 to just under 13, so shapes are small and many have swapped
            // corners: a draw of 40 gives 40 / 8 - 12 = -7.
            const float x2 = x1 + coordinate(random) / 8 - 12, y2 = y1 + coordinate(random) / 8 - 12;
            const bool precise = pick(random) < 2;
            // Fresh lists each round keep one round's matches out of the next comparison.
            CollisionFoundList rect, line, place;
            Query_CollisionRectangle(nullptr, x1, y1, x2, y2, object->m_index, precise, false, &rect);
            Query_CollisionLine(nullptr, x1, y1, x2, y2, object->m_index, precise, false, &line);
            Query_InstancePlace(mover, x1, y1, object->m_index, &place);
            // The reference answers come from testing the instances one by one, without a tree
            // search. Sets are used because the order of matches is not compared here.
            std::set<CInstance*> wantRect, wantLine, wantPlace;
            for (CInstance* instance : all) {
                if (Instance_CollisionRectangle(instance, x1, y1, x2, y2, precise)) wantRect.insert(instance);
                if (Instance_CollisionLine(instance, x1, y1, x2, y2, precise)) wantLine.insert(instance);
            }
            // The direct test has no position argument, so the mover really has to stand at the
            // spot while the placement reference is gathered.
            Instance_SetPosition(mover, x1, y1);
            for (CInstance* instance : all) {
                if (Collision_Instance(instance, mover, true)) wantPlace.insert(instance);
            }
            // Sends the mover back to its parking place so that the next round's placement query
            // starts from the same position.
            Instance_SetPosition(mover, -100, -100);
            EXPECT_EQ(std::set<CInstance*>(rect.begin(), rect.end()), wantRect) << x1 << "," << y1 << " " << compat;
            EXPECT_EQ(std::set<CInstance*>(line.begin(), line.end()), wantLine) << x1 << "," << y1 << " " << compat;
            EXPECT_EQ(std::set<CInstance*>(place.begin(), place.end()), wantPlace) << x1 << "," << y1 << " " << compat;
        }
    }
}

// A segment, a rectangle or a point exactly on a pixel centre give the same
// instances whichever way round their corners are given.
TEST_F(CollisionQueryTest, SwappedCornersFindTheSameInstances) {
    CInstance* a = Make(kRect, 0, 0);
    CInstance* b = Make(kRect, 40, 30);
    CollisionFoundList forward, backward;
    // The line climbs 30 over 45 in x. It leaves from inside the first square and reaches y = 30
    // at x = 42.5, which is inside the second, spanning 40 to 56.
    Query_CollisionLine(nullptr, 5, 5, 50, 35, QUERY_TARGET_ALL, false, false, &forward);
    Query_CollisionLine(nullptr, 50, 35, 5, 5, QUERY_TARGET_ALL, false, false, &backward);
    // An assertion that ends the test on failure, since the next lines index the first two
    // entries.
    ASSERT_EQ(forward.size(), 2u);
    EXPECT_NE(forward[0], forward[1]);
    for (CInstance* found : forward) EXPECT_TRUE(found == a || found == b);
    // The lists are compared directly, so swapping the ends must keep the order of matches as well
    // as the instances.
    EXPECT_EQ(backward, forward);
    forward.clear();
    backward.clear();
    Query_CollisionRectangle(nullptr, 10, 10, 45, 35, QUERY_TARGET_ALL, false, false, &forward);
    Query_CollisionRectangle(nullptr, 45, 35, 10, 10, QUERY_TARGET_ALL, false, false, &backward);
    EXPECT_EQ(forward.size(), 2u);
    EXPECT_EQ(backward, forward);
}

TEST_F(CollisionQueryTest, NotMeSkipsTheCallerAndItsOwnIdFindsNothing) {
    CInstance* me = Make(kRect, 0, 0);
    CInstance* other = Make(kRect, 4, 4);
    // The caller covers 0 to 16 and the other 4 to 20, so a rectangle ending at 2 touches just the
    // caller, and one ending at 8 touches both.
    EXPECT_EQ(Query_CollisionRectangle(me, 0, 0, 2, 2, QUERY_TARGET_ALL, false, true, nullptr), nullptr);
    EXPECT_EQ(Query_CollisionRectangle(me, 0, 0, 8, 8, QUERY_TARGET_ALL, false, true, nullptr), other);
    EXPECT_EQ(Query_CollisionRectangle(me, 0, 0, 2, 2, QUERY_TARGET_ALL, false, false, nullptr), me);
    // Naming the caller by id does not override the exclusion; the last check shows the same id is
    // found once the exclusion is off.
    EXPECT_EQ(Query_CollisionRectangle(me, 0, 0, 8, 8, me->m_id, false, true, nullptr), nullptr);
    EXPECT_EQ(Query_CollisionPoint(me, 1, 1, me->m_id, false, true, nullptr), nullptr);
    EXPECT_EQ(Query_CollisionPoint(me, 1, 1, me->m_id, false, false, nullptr), me);
}

TEST_F(CollisionQueryTest, PlacingLeavesTheCallerWhereItWas) {
    // Fractional coordinates would expose a position that came back rounded. The box spans 10.5 to
    // 26.5 by 20.25 to 36.25 and overlaps the neighbour at (18, 28).
    CInstance* me = Make(kRect, 10.5f, 20.25f);
    CInstance* overlapping = Make(kRect, 18, 28);
    Make(kRect, 200, 200);
    for (int32_t target : {QUERY_TARGET_ALL, overlapping->m_pObject->m_index, overlapping->m_id}) {
        EXPECT_EQ(Query_InstancePlace(me, me->m_x, me->m_y, target, nullptr), overlapping) << target;
        EXPECT_EQ(Query_InstancePlace(me, 300, 300, target, nullptr), nullptr) << target;
        EXPECT_FALSE(Query_PlaceEmpty(me, 10.5f, 20.25f, target));
        EXPECT_TRUE(Query_PlaceEmpty(me, 300, 300, target));
        EXPECT_FLOAT_EQ(me->m_x, 10.5f);
        EXPECT_FLOAT_EQ(me->m_y, 20.25f);
        // place_empty need not leave the caller's box up to date, so it is refreshed before being
        // read; the bottom is 20.25 + 16 = 36.25.
        Instance_RefreshBoundingBox(me, true);
        EXPECT_FLOAT_EQ(me->m_bboxLeft, 10.5f);
        EXPECT_FLOAT_EQ(me->m_bboxBottom, 36.25f);
    }
}

// What a placement query leaves behind for later queries and the collision
// pass: the caller's place and box, its flags, the queue and the check list,
// whether its list changed version, and the tree's order before and after
// the queued box updates are made.
struct PlacementAfterEffects {
    // Held as bit patterns so the comparison is exact, with no tolerance and with 0 and -0 kept
    // apart.
    std::array<uint32_t, 6> placeAndBox;
    uint32_t flags;
    bool queued;
    int32_t queueLength;
    // Positions in the list of made instances, not pointers: the two runs being compared each
    // build their own room, so addresses may differ.
    std::vector<size_t> checks;
    // Stored as a yes or no against a version read before the move, so the two runs need not share
    // the same absolute number.
    bool versionChanged;
    std::vector<size_t> treeOrder, treeOrderAfterFlush;
    bool operator==(const PlacementAfterEffects&) const = default;
};

// Placement queries move the caller there and back: they must leave exactly
// what two Instance_SetPosition calls around the box refresh and the search
// leave, for callers that are plain, solid or have collision events, at a
// spot met, an empty one and the caller's own.
TEST_F(CollisionQueryTest, PlacementLeavesWhatAMoveThereAndBackLeaves) {
    // Runs the reference move and the real query in two identically built rooms and compares what
    // each leaves. The answers of the queries are ignored here.
    enum class Call { InstancePlace, PlaceEmpty, PlaceFree };
    enum class Mover { Plain, Solid, Colliding };
    struct Spot {
        float x, y;
    };
    std::vector<CInstance*> made;
    auto build = [&](Mover kind) {
        // Tearing down and setting up again gives each run the same starting state. The old
        // pointers are dropped, as they refer to the previous room.
        TearDown();
        SetUp();
        made.clear();
        CObject* own = kind == Mover::Colliding ? AddCollidingObject(kRect) : SpriteObject(kRect, kind == Mover::Solid);
        made.push_back(Create(own, 10, 20));
        made.push_back(Make(kRect, 18, 28, true));
        made.push_back(Make(kRect, 40, 20));
        made.push_back(Create(AddCollidingObject(kRect), 60, 60));
        made.push_back(Make(kRect, 200, 200, true));
        // Fills the tree and empties the queue first, so the two moves below are the pending
        // updates the query finds.
        CollisionTree_PrepareQuery(QUERY_TARGET_ALL, nullptr);
        CollisionTree_Flush();
        // Queued when the query starts.
        Instance_SetPosition(made[2], 41, 21);
        Instance_SetPosition(made[3], 61, 60);
    };
    // An instance that is not in the list gives made.size(), a value no listed instance has.
    auto indexOf = [&](const CInstance* instance) {
        return static_cast<size_t>(std::find(made.begin(), made.end(), instance) - made.begin());
    };
    // Searches a box far larger than the room's contents, so the result is the order in which the
    // tree meets its entries.
    auto treeOrder = [&] {
        std::vector<const CInstance*> met;
        CollisionTree_Search(
            CollisionBox{-1e6f, -1e6f, 1e6f, 1e6f},
            [](CInstance* instance, void* context) {
                static_cast<std::vector<const CInstance*>*>(context)->push_back(instance);
                return true;
            },
            &met);
        std::vector<size_t> order;
        for (const CInstance* instance : met) order.push_back(indexOf(instance));
        return order;
    };
    // Call this once per built room: it flushes the queue on its way, so a second call would
    // record a different state.
    auto effects = [&](uint64_t versionBefore) {
        CInstance* mover = made[0];
        PlacementAfterEffects e;
        e.placeAndBox = {std::bit_cast<uint32_t>(mover->m_x),        std::bit_cast<uint32_t>(mover->m_y),
                         std::bit_cast<uint32_t>(mover->m_bboxLeft),  std::bit_cast<uint32_t>(mover->m_bboxTop),
                         std::bit_cast<uint32_t>(mover->m_bboxRight), std::bit_cast<uint32_t>(mover->m_bboxBottom)};
        e.flags = mover->m_instanceFlags;
        e.queued = CollisionTree_IsQueued(mover);
        // The queue and the check list have to be read before the flush further down changes what
        // is pending.
        e.queueLength = CollisionTree_QueueLength();
        for (CInstance* c = CollisionTree_CheckListFirst(); c; c = CollisionTree_CheckListNext(c))
            e.checks.push_back(indexOf(c));
        e.versionChanged = mover->m_pObject->m_instancesRecursive.version != versionBefore;
        e.treeOrder = treeOrder();
        CollisionTree_Flush();
        e.treeOrderAfterFlush = treeOrder();
        return e;
    };
    // The move there and back, as a plain sequence of the engine's steps.
    auto moveThereAndBack = [&](Call call, float x, float y) {
        CInstance* mover = made[0];
        CollisionTree_Flush();
        // Only instance_place saves and restores the caller's box; for the other two calls the box
        // is left as the move back leaves it.
        const bool keepBox = call == Call::InstancePlace;
        if (keepBox) Instance_RefreshBoundingBox(mover, true);
        const float x0 = mover->m_x, y0 = mover->m_y;
        // Taken after the refresh, so the saved box is the current one for the starting position.
        const CollisionBox box{mover->m_bboxLeft, mover->m_bboxTop, mover->m_bboxRight, mover->m_bboxBottom};
        const uint32_t dirty = mover->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY;
        Instance_SetPosition(mover, x, y);
        Instance_RefreshBoundingBox(mover, !keepBox);
        // Stands where the query does its search; the order it returns is not needed.
        treeOrder();
        Instance_SetPosition(mover, x0, y0);
        if (keepBox) {
            mover->m_bboxLeft = box.left, mover->m_bboxTop = box.top;
            mover->m_bboxRight = box.right, mover->m_bboxBottom = box.bottom;
            // Puts back the dirty bit alone and keeps other flags the moves have set. It comes
            // after the move back so that this move cannot overwrite the restored box and bit.
            mover->m_instanceFlags = (mover->m_instanceFlags & ~INSTANCE_FLAG_BBOX_DIRTY) | dirty;
        }
    };
    for (Call call : {Call::InstancePlace, Call::PlaceEmpty, Call::PlaceFree}) {
        for (Mover kind : {Mover::Plain, Mover::Solid, Mover::Colliding}) {
            // The last spot changes y alone, by 1.5, and still overlaps the solid neighbour.
            for (Spot spot : {Spot{18, 28}, Spot{300, 300}, Spot{10, 20}, Spot{10, 21.5f}}) {
                SCOPED_TRACE(testing::Message() << "call " << int(call) << " mover " << int(kind) << " at "
                                                << spot.x << "," << spot.y);
                build(kind);
                uint64_t before = made[0]->m_pObject->m_instancesRecursive.version;
                moveThereAndBack(call, spot.x, spot.y);
                const PlacementAfterEffects want = effects(before);
                build(kind);
                before = made[0]->m_pObject->m_instancesRecursive.version;
                const uint64_t positionsBefore = made[0]->m_pObject->m_instancesRecursive.positions;
                // Read before the query, to tell afterwards whether the caller was left exactly as
                // found.
                const InstanceBoxFacts found = Instance_BoxFacts(made[0]);
                switch (call) {
                    case Call::InstancePlace: Query_InstancePlace(made[0], spot.x, spot.y, QUERY_TARGET_ALL, nullptr); break;
                    case Call::PlaceEmpty: Query_PlaceEmpty(made[0], spot.x, spot.y, QUERY_TARGET_ALL); break;
                    case Call::PlaceFree: Query_PlaceFree(made[0], spot.x, spot.y); break;
                }
                // The caller is back where it was: its lists' positions stay.
                // instance_place puts its box back too, and a caller left
                // exactly as it was found leaves the lists' version as well.
                EXPECT_EQ(made[0]->m_pObject->m_instancesRecursive.positions, positionsBefore);
                PlacementAfterEffects expected = want;
                // The reference really moves the caller twice, so its version result is replaced
                // here by what the box facts say for the query.
                if (call == Call::InstancePlace)
                    expected.versionChanged = !Instance_SameBoxFacts(found, Instance_BoxFacts(made[0]));
                // Comes last because gathering the effects flushes the tree, while the checks
                // above need the state straight after the query.
                EXPECT_TRUE(effects(before) == expected);
            }
        }
    }
}

// At (30, 0) the caller ends at 46 and enters the wall starting at 40. At (0, 30) it meets the
// instance that is not solid, so the spot is free but not empty. At (24, 0) it ends at exactly 40,
// and touching edges do not count.
TEST_F(CollisionQueryTest, PlaceFreeOnlyMindsSolidInstances) {
    CInstance* me = Make(kRect, 0, 0);
    Make(kRect, 40, 0, true);   // solid wall
    Make(kRect, 0, 40, false);  // not solid
    CInstance* solidFar = Make(kRect, 100, 100, true);
    struct Case {
        float x, y;
        bool free, empty;
    } cases[] = {{30, 0, false, false}, {0, 30, true, false}, {60, 60, true, true}, {90, 90, false, false},
                 {24, 0, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Query_PlaceFree(me, c.x, c.y), c.free) << c.x << "," << c.y;
        EXPECT_EQ(Query_PlaceEmpty(me, c.x, c.y, QUERY_TARGET_ALL), c.empty) << c.x << "," << c.y;
    }
    // The spot at (90, 90) was blocked by this instance alone, so it must become free once the
    // instance is destroyed.
    Instance_DestroyOne(solidFar);
    EXPECT_TRUE(Query_PlaceFree(me, 90, 90));
    EXPECT_FLOAT_EQ(me->m_x, 0);
}

// While a rollback game runs, managed instances stay out of the tree: place_free
// walks the room's list instead and still meets them.
TEST_F(CollisionQueryTest, PlaceFreeDuringARollbackGameWalksTheRoomList) {
    CInstance* me = Make(kRect, 0, 0);
    Run_SetRollbackActive(true);
    CInstance* wall = Make(kRect, 40, 0, true);
    wall->m_instanceFlags |= INSTANCE_FLAG_MANAGED;
    // Taken out of the tree and then queued, so the flush gets a chance to enter it again; the
    // flag read afterwards shows whether it did.
    CollisionTree_RemoveInstance(wall);
    Instance_QueueCollisionUpdate(wall);
    CollisionTree_Flush();  // a managed instance is not entered again
    const bool inTree = (wall->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0;
    // Results are kept in locals so that the rollback state is switched off before the
    // expectations are checked.
    const bool blocked = !Query_PlaceFree(me, 30, 0);
    const bool open = Query_PlaceFree(me, 0, 30);
    // With no caller there is nothing to place, and the answer is free even though the wall covers
    // part of that area.
    const bool pointFree = Query_PlaceFree(nullptr, 30, 0);
    Run_SetRollbackActive(false);
    EXPECT_FALSE(inTree);
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(open);
    EXPECT_TRUE(pointFree);
    EXPECT_FLOAT_EQ(me->m_x, 0);
}

TEST_F(CollisionQueryTest, ListsGetEveryMatchInTheOrderFound) {
    CObject* object = SpriteObject(kRect);
    std::vector<CInstance*> row;
    for (int i = 0; i < 20; ++i) row.push_back(Create(object, static_cast<float>(i * 10), 0));
    CollisionFoundList found;
    // With a list given, matches go into it and the return value is null. The squares are 16 wide,
    // so the one at 10 ends at 26 and is met from 25, while the one at 0 ends at 16 and is not.
    EXPECT_EQ(Query_CollisionRectangle(nullptr, 25, 5, 65, 6, object->m_index, false, false, &found), nullptr);
    EXPECT_EQ(found.size(), 6u);  // instances at 10 .. 60
    found.clear();
    // Squares at 40 and 50 both cover x = 55, as the first ends at 56; the list was cleared so the
    // count belongs to this query.
    Query_InstancePosition(55, 5, object->m_index, &found);
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    // At its own spot the caller covers 0 to 16 and meets the square at 10 but not the one at 20.
    // The caller itself is left out although the target is all.
    Query_InstancePlace(row[0], 0, 0, QUERY_TARGET_ALL, &found);
    EXPECT_EQ(found, (CollisionFoundList{row[1]}));
}

TEST_F(CollisionQueryTest, TargetsThatNameNothingFindNothing) {
    CInstance* me = Make(kRect, 0, 0);
    Make(kRect, 4, 4);
    // Instances do stand at the queried spots, so finding nothing comes from the target value and
    // not from an empty area.
    for (int32_t target : {-4, -1, -2, 9999, 999999}) {
        EXPECT_EQ(Query_CollisionPoint(nullptr, 5, 5, target, false, false, nullptr), nullptr) << target;
        EXPECT_EQ(Query_CollisionRectangle(nullptr, 0, 0, 9, 9, target, false, false, nullptr), nullptr) << target;
        EXPECT_EQ(Query_InstancePlace(me, 1, 1, target, nullptr), nullptr) << target;
        EXPECT_TRUE(Query_PlaceEmpty(me, 1, 1, target)) << target;
    }
}

// Without a caller, each placement query reports an error and gives its answer for no obstacle:
// null from instance_place, true from the other two. The instance at (0, 0) shows this does not
// depend on the spot being empty.
TEST_F(CollisionQueryTest, PlacementNeedsAnInstanceAsSelf) {
    Make(kRect, 0, 0);
    EXPECT_EQ(ReportOf([] { EXPECT_EQ(Query_InstancePlace(nullptr, 0, 0, QUERY_TARGET_ALL, nullptr), nullptr); }),
              "current self is not an instance");
    EXPECT_EQ(ReportOf([] { EXPECT_TRUE(Query_PlaceEmpty(nullptr, 0, 0, QUERY_TARGET_ALL)); }),
              "current self is not an instance");
    EXPECT_EQ(ReportOf([] { EXPECT_TRUE(Query_PlaceFree(nullptr, 0, 0)); }), "current self is not an instance");
}

}  // namespace
