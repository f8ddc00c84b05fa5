// Collision categories from collision events, contact records and their
// dispatch as collision events with the contact variables.
#include <cmath>

#include "engine/object/object.h"
#include "engine/physics/physics_object.h"
#include "tests/physics/physics_fixture.h"

namespace {

// Sets only the density; the other members keep their defaults, such as friction 0.2 and group 0.
// Density 0 without the kinematic flag binds as a static body.
constexpr TestMaterial kStatic{0.0f};

// Keeps the log's order, so the first entry returned for an id is the first event that ran for it.
std::vector<LoggedEvent> CollisionsOf(const std::vector<LoggedEvent>& log, int32_t id) {
    std::vector<LoggedEvent> out;
    for (const LoggedEvent& e : log) {
        if (e.id == id) out.push_back(e);
    }
    return out;
}

// A ball dropped 2 m above a floor: does it land?
TEST_F(PhysicsTest, CategoriesFollowCollisionEvents) {
    struct Case {
        const char* name;
        bool ballHandles, floorHandles;
        int32_t ballGroup, floorGroup;
        bool lands;
    } cases[] = {
        {"no collision events: falls through", false, false, 0, 0, false},
        {"only the floor has the event: both collide", false, true, 0, 0, true},
        {"only the ball has the event: both collide", true, false, 0, 0, true},
        {"same positive group collides without categories", false, false, 3, 3, true},
        {"same negative group never collides", true, true, -2, -2, false},
        {"different groups fall back on categories", false, false, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New objects for each case keep one case's events out of the next, and the fresh world
        // below holds no categories assigned to earlier objects.
        CObject* ball = AddObject();
        CObject* floor = AddObject();
        if (c.ballHandles) Handle(ball, EVENT_COLLISION, floor->m_index);
        if (c.floorHandles) Handle(floor, EVENT_COLLISION, ball->m_index);
        FinishObjects();
        ResetWorld();
        TestMaterial floorMaterial = kStatic;
        // Box2D looks at groups first: two fixtures sharing a non-zero group collide if it is
        // positive and never if it is negative. Otherwise the category masks decide, which is why
        // groups 1 and 2 without events fall through.
        floorMaterial.group = c.floorGroup;
        TestMaterial ballMaterial;
        ballMaterial.group = c.ballGroup;
        Box(floor, 0, 100, 100, 10, floorMaterial);
        CInstance* b = Circle(ball, 0, 75, 5, ballMaterial);
        Step(120);
        if (c.lands) {
            // The floor's top is at 100 - 10 = 90 pixels, so a ball of radius 5 rests with its
            // centre at 85.
            EXPECT_NEAR(b->m_y, 85, 0.5f);
        } else {
            // The floor's underside is at 110, so a centre beyond 120 puts the whole ball below
            // it.
            EXPECT_GT(b->m_y, 120);
        }
    }
}

TEST_F(PhysicsTest, DispatchRunsBothInstancesEventsWithContactVariables) {
    CObject* ball = AddObject();
    CObject* floor = AddObject();
    int32_t points = -1;
    float nx = 0, ny = 0, px = 0, py = 0;
    // The contact functions read the contact being dispatched, so they are called inside the event
    // and their results carried out by reference. Valid point indexes run from 0 to points - 1.
    Handle(ball, EVENT_COLLISION, floor->m_index, [&](CInstance* self) {
        points = PhysicsContact_GetPointCount(self);
        EXPECT_TRUE(PhysicsContact_GetNormal(self, 0, &nx, &ny));
        EXPECT_TRUE(PhysicsContact_GetPoint(self, 0, &px, &py));
        float x = 0, y = 0;
        EXPECT_FALSE(PhysicsContact_GetPoint(self, points, &x, &y));  // past the last point
    });
    FinishObjects();
    CInstance* f = Box(floor, 0, 100, 100, 10, kStatic);
    // The ball's bottom is at 89.9, 0.1 pixel above the floor's top, so one step is enough for a
    // touch.
    CInstance* b = Circle(ball, 0, 84.9f, 5);
    Step(1);
    // Ball first (fixture A is the later body), then the floor's own event;
    // each runs with the other's object as subtype.
    const std::vector<LoggedEvent> ballEvents = CollisionsOf(LoggedOfType(EVENT_COLLISION), b->m_id);
    // This has to be an ASSERT: the next check indexes the vector and must not run on an empty
    // one.
    ASSERT_EQ(ballEvents.size(), 1u);
    EXPECT_EQ(ballEvents[0].subtype, floor->m_index);
    EXPECT_EQ(points, 1);
    EXPECT_NEAR(std::hypot(nx, ny), 1.0f, 1e-5f);
    EXPECT_NEAR(px, 0, 0.5f);
    EXPECT_NEAR(py, 90, 0.5f);  // the floor's top, in pixels
    // Once dispatch is over no contact is current, and the point count reads 0 instead of
    // repeating the event's value.
    EXPECT_EQ(World()->CurrentContact(), nullptr);
    EXPECT_EQ(PhysicsContact_GetPointCount(b), 0);
    (void)f;
}

TEST_F(PhysicsTest, TwoLibraryStepsCollectTwoManifoldsInOneRecord) {
    CObject* box = AddObject();
    CObject* floor = AddObject();
    std::vector<int32_t> counts;
    Handle(box, EVENT_COLLISION, floor->m_index,
           [&](CInstance* self) { counts.push_back(PhysicsContact_GetPointCount(self)); });
    FinishObjects();
    Box(floor, 0, 100, 100, 10, kStatic);
    Box(box, 0, 84.85f, 5, 5);
    // Ten steps are 1/6 s, below the half second of rest after which Box2D lets a body sleep and
    // stops updating its contacts.
    Step(10);  // resting, not yet asleep
    counts.clear();
    Step(1, 30);  // update speed 60 at game speed 30: two library steps
    // The event runs once per world step, however many library steps saw the contact.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], 4);  // two manifolds of two points
}

TEST_F(PhysicsTest, SensorReportsOnceWithoutResponse) {
    CObject* ball = AddObject();
    CObject* zone = AddObject();
    Handle(ball, EVENT_COLLISION, zone->m_index);
    FinishObjects();
    TestMaterial sensor = kStatic;
    sensor.sensor = true;
    Box(zone, 0, 100, 100, 30, sensor);
    CInstance* b = Circle(ball, 0, 60, 5);
    // The sensor spans 70 to 130 pixels. In 60 steps the ball falls about 51 pixels to 111 and is
    // still inside, so the single event marks the start of the overlap and is not repeated while
    // it lasts.
    Step(60);
    EXPECT_EQ(CollisionsOf(LoggedOfType(EVENT_COLLISION), b->m_id).size(), 1u);
    EXPECT_GT(b->m_y, 100);  // fell on through the sensor
}

// A fixture removed by a collision event leaves no record behind: the
// second floor's record of the same ball is skipped.
TEST_F(PhysicsTest, FixtureRemovedInAnEventDropsItsRecords) {
    CObject* ball = AddObject();
    CObject* floor = AddObject();
    // Declared ahead of the handler, which captures it by reference; it is set further down,
    // before the first step can run the event.
    CInstance* b = nullptr;
    Handle(floor, EVENT_COLLISION, ball->m_index, [&](CInstance* self) {
        Call("physics_remove_fixture", {static_cast<double>(b->m_id), 0.0}, self);
    });
    FinishObjects();
    // The two floors meet at x = 0 and the box spans -5 to 5, so it touches both in the same step.
    Box(floor, -10, 100, 10, 10, kStatic);
    Box(floor, 10, 100, 10, 10, kStatic);
    b = Box(ball, 0, 84.9f, 5, 5);
    Step(1);
    EXPECT_EQ(LoggedOfType(EVENT_COLLISION).size(), 1u);
    EXPECT_EQ(World()->ContactCount(), 0);
    Step(5);  // the ball has no fixture left to touch anything
    EXPECT_EQ(LoggedOfType(EVENT_COLLISION).size(), 1u);
    EXPECT_EQ(b->m_pPhysicsObject->Fixture(0), nullptr);
}

TEST_F(PhysicsTest, InstanceDestroyedInItsCollisionEventLeavesNoContact) {
    CObject* ball = AddObject();
    CObject* floor = AddObject();
    Handle(ball, EVENT_COLLISION, floor->m_index, [](CInstance* self) { Instance_DestroyOne(self); });
    FinishObjects();
    Box(floor, 0, 100, 100, 10, kStatic);
    CInstance* b = Circle(ball, 0, 84.9f, 5);
    Step(1);
    EXPECT_EQ(LoggedOfType(EVENT_COLLISION).size(), 1u);
    // The later steps drop the destroyed instance's body and must not bring its event back.
    Step(3);
    EXPECT_EQ(b->m_pPhysicsObject, nullptr);
    EXPECT_EQ(World()->ContactCount(), 0);
    EXPECT_EQ(LoggedOfType(EVENT_COLLISION).size(), 1u);
}

TEST_F(PhysicsTest, ChildSharesItsParentsCategoryOnlyWithAsManyPairs) {
    CObject* parent = AddObject();
    CObject* other = AddObject();
    CObject* sameChild = AddObject(parent->m_index);
    CObject* busyChild = AddObject(parent->m_index);
    Handle(parent, EVENT_COLLISION, other->m_index);
    Handle(sameChild, EVENT_COLLISION, other->m_index);
    Handle(busyChild, EVENT_COLLISION, other->m_index);
    Handle(busyChild, EVENT_COLLISION, busyChild->m_index);
    FinishObjects();
    // The parent is assigned first, so its category exists when the children ask. sameChild has
    // one collision event like its parent and shares it; busyChild has two and gets its own.
    const int32_t p = World()->AssignCollisionCategory(parent->m_index);
    EXPECT_EQ(World()->AssignCollisionCategory(sameChild->m_index), p);
    const int32_t busy = World()->AssignCollisionCategory(busyChild->m_index);
    EXPECT_NE(busy, p);
    const int32_t o = World()->AssignCollisionCategory(other->m_index);
    // Symmetric masks: each side holds the other's bit.
    EXPECT_TRUE(World()->m_categories[p].maskBits & World()->m_categories[o].categoryBits);
    EXPECT_TRUE(World()->m_categories[o].maskBits & World()->m_categories[p].categoryBits);
    // busyChild has an event with its own object, so its mask must contain its own bit.
    EXPECT_TRUE(World()->m_categories[busy].maskBits & World()->m_categories[busy].categoryBits);
}

TEST_F(PhysicsTest, ThirtyThirdCategoryIsRefused) {
    CObject* hub = AddObject();
    std::vector<CObject*> objects;
    for (int i = 0; i < 33; ++i) {
        objects.push_back(AddObject());
        Handle(objects.back(), EVENT_COLLISION, hub->m_index);
    }
    FinishObjects();
    // The objects have no parent to share with, so each takes a new category, 0 to 31 in order.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(World()->AssignCollisionCategory(objects[i]->m_index), i);
    int32_t result = 0;
    const std::string error = ReportOf([&] { result = World()->AssignCollisionCategory(objects[32]->m_index); });
    EXPECT_EQ(result, -1);
    EXPECT_NE(error.find("Unable to assign a collision category for object"), std::string::npos) << error;
}

}  // namespace
