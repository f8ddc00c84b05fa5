// Bodies stepped in small scenes against values worked out by hand.
#include <cmath>
#include <functional>

#include "engine/core/time_source.h"
#include "engine/io/room_save.h"
#include "engine/object/object.h"
#include "engine/object/path.h"
#include "engine/object/path_following.h"
#include "engine/physics/physics_object.h"
#include "tests/physics/physics_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

struct Scene {
    const char* name;
    float gravityY;
    // Builds the scene; returns the body to check.
    std::function<CInstance*()> build;
    int32_t steps;
    float x, y, vx, vy, angle;  // metres, metres per second, radians
    float tolerance;
};

TEST_F(PhysicsTest, ScenesMatchClosedForms) {
    CObject* o = AddObject();
    Handle(o, EVENT_COLLISION, o->m_index);  // instances of o collide with each other
    FinishObjects();
    const TestMaterial ground{0.0f};
    const Scene scenes[] = {
        // y = g dt^2 n (n + 1) / 2 for the solver's semi-implicit Euler.
        {"free fall", 10, [&] { return Circle(o, 0, 0, 5); }, 60, 0, 10.0f / 3600 * 60 * 61 / 2, 0, 10, 0, 1e-4f},
        // Resting on the ground: 1 m box on a floor whose top is at 9 m,
        // the two shape skins (0.01 m each) less the solver's 0.005 m slop.
        {"rests on a static box", 10,
         [&] {
             Box(o, 0, 100, 100, 10, ground);
             return Box(o, 0, 80, 5, 5);
         },
         120, 0, 8.485f, 0, 0, 0, 0.006f},
        // Restitution 0.5 sends a 5 m/s body back at 2.5 m/s.
        {"restitution", 0,
         [&] {
             TestMaterial bouncy;
             bouncy.restitution = 0.5f;
             TestMaterial wall = ground;
             wall.restitution = 0.5f;
             Box(o, 100, 0, 10, 50, wall);
             CInstance* ball = Circle(o, 50, 0, 5, bouncy);
             ball->m_pPhysicsObject->SetLinearVelocity(5, 0);
             return ball;
         },
         60, NAN, NAN, -2.5f, 0, NAN, 0.01f},
        // Friction 0.5 under g = 10 stops a 5 m/s block after 60 steps of
        // 5/60 m/s each: 1/60 x sum(5 - k/12) = 2.4583 m.
        {"friction", 10,
         [&] {
             TestMaterial floor = ground;
             floor.friction = 0.5f;
             Box(o, 0, 100, 500, 10, floor);
             TestMaterial block;
             block.friction = 0.5f;
             CInstance* b = Box(o, 0, 84.85f, 5, 5, block);
             b->m_pPhysicsObject->SetLinearVelocity(5, 0);
             return b;
         },
         120, 2.4583f, NAN, 0, 0, 0, 0.05f},
        // An impulse of 2 on a 1 kg box: 2 m/s, 2 m in a second.
        {"impulse", 0,
         [&] {
             CInstance* b = Box(o, 0, 0, 5, 5);
             Call("physics_apply_impulse", {0.0, 0.0, 2.0, 0.0}, b);
             return b;
         },
         60, 2, 0, 2, 0, 0, 1e-4f},
        // A torque of 1 for one step on a box of inertia 1/6: 0.1 rad/s,
        // then 0.1 rad in a second.
        {"torque", 0,
         [&] {
             CInstance* b = Box(o, 0, 0, 5, 5);
             Call("physics_apply_torque", {1.0}, b);
             return b;
         },
         60, 0, 0, 0, 0, 0.1f, 1e-4f},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        ResetWorld(0, scene.gravityY);
        CInstance* body = scene.build();
        Step(scene.steps);
        const PhysicsBodyState s = State(body);
        if (!std::isnan(scene.x)) {
            EXPECT_NEAR(s.x, scene.x, scene.tolerance);
        }
        if (!std::isnan(scene.y)) {
            EXPECT_NEAR(s.y, scene.y, scene.tolerance);
        }
        EXPECT_NEAR(s.vx, scene.vx, scene.tolerance);
        EXPECT_NEAR(s.vy, scene.vy, scene.tolerance);
        if (!std::isnan(scene.angle)) {
            EXPECT_NEAR(s.angle, scene.angle, scene.tolerance);
        }
        // The instance follows its body in pixels and screen degrees.
        EXPECT_NEAR(body->m_x, s.x / kScale, 1e-3f);
        EXPECT_NEAR(body->m_y, s.y / kScale, 1e-3f);
        EXPECT_NEAR(body->m_imageAngle, -s.angle * 180.0f / kPi, 1e-3f);
    }
}

// The library steps of one world step by update speed and game speed.
TEST_F(PhysicsTest, StepSplitsTheFrameIntoLibrarySteps) {
    CObject* o = AddObject();
    FinishObjects();
    struct Case {
        int32_t updateSpeed, gameSpeed;
        float vy;  // after one world step under g = 10
    } cases[] = {
        {60, 60, 10.0f / 60},
        {60, 30, 20.0f / 60},
        {60, 45, 10.0f / 60 + 10.0f / 180},  // 1/60 s, then 1/180 s
        {0, 60, 0},
        {60, 0, 0},  // a game speed of 0 skips the step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.updateSpeed << " at " << c.gameSpeed);
        ResetWorld();
        World()->m_updateSpeed = c.updateSpeed;
        CInstance* b = Circle(o, 0, 0, 5);
        World()->Step(c.gameSpeed, false);
        EXPECT_NEAR(State(b).vy, c.vy, 1e-5f);
    }
}

TEST_F(PhysicsTest, ZeroUpdateSpeedStillMovesInstancesToTheirBodies) {
    CObject* o = AddObject();
    FinishObjects();
    World()->m_updateSpeed = 0;
    CInstance* b = Circle(o, 0, 0, 5);
    b->m_pPhysicsObject->SetPosition(3, 4);
    Step(1);
    EXPECT_FLOAT_EQ(b->m_x, 30);
    EXPECT_FLOAT_EQ(b->m_y, 40);
}

TEST_F(PhysicsTest, PausedWorldNeitherSimulatesNorMovesInstances) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* b = Circle(o, 0, 0, 5);
    Call("physics_pause_enable", {1.0});
    b->m_x = 7;
    Step(10);
    EXPECT_FLOAT_EQ(State(b).vy, 0);
    EXPECT_FLOAT_EQ(b->m_x, 7);
    Call("physics_pause_enable", {0.0});
    Step(1);
    EXPECT_GT(State(b).vy, 0);
}

TEST_F(PhysicsTest, DestroyedInstanceLosesItsBodyAtTheNextStep) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* b = Circle(o, 0, 0, 5);
    b->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
    Step(1);
    EXPECT_EQ(b->m_pPhysicsObject, nullptr);
    EXPECT_EQ(World()->ContactCount(), 0);
}

TEST_F(PhysicsTest, OnlyNonZeroGravityWakesSleepingBodies) {
    CObject* o = AddObject();
    FinishObjects();
    TestMaterial asleep;
    asleep.awake = false;
    CInstance* b = Circle(o, 0, 0, 5, asleep);
    ASSERT_FALSE(State(b).awake);
    Call("physics_world_gravity", {0.0, 0.0});
    EXPECT_FALSE(State(b).awake);
    Call("physics_world_gravity", {0.0, 5.0});
    EXPECT_TRUE(State(b).awake);
}

TEST_F(PhysicsTest, WorldCreateOnAWorldOnlyChangesItsSettings) {
    CObject* o = AddObject();
    FinishObjects();
    CInstance* b = Circle(o, 0, 0, 5);
    CPhysicsWorld* before = World();
    TimeSource_SetFPS(30.0);
    m_room->speed = 30;
    Call("physics_world_create", {0.5});
    EXPECT_EQ(World(), before);
    EXPECT_FLOAT_EQ(World()->m_scale, 0.5f);
    EXPECT_EQ(World()->m_updateSpeed, 30);
    EXPECT_NE(b->m_pPhysicsObject, nullptr);
}

TEST_F(PhysicsTest, CopiedWorldKeepsSettingsButNoBodies) {
    CObject* o = AddObject();
    FinishObjects();
    Circle(o, 0, 0, 5);
    World()->m_iterations = 4;
    World()->SetGravity(1, 2);
    CPhysicsWorld* copy = CPhysicsWorld::CopyFrom(*World());
    float gx = 0, gy = 0;
    copy->GetGravity(&gx, &gy);
    EXPECT_EQ(copy->m_iterations, 4);
    EXPECT_FLOAT_EQ(gx, 1);
    EXPECT_FLOAT_EQ(gy, 2);
    EXPECT_FLOAT_EQ(copy->m_scale, World()->m_scale);
    delete copy;
}

}  // namespace

namespace {

// A world made by physics_world_create in a room loaded without physics
// counts as the room's physics, which a saved game leaves out.
TEST_F(PhysicsTest, RoomWithAWorldHasPhysics) {
    m_room->hasPhysicsWorld = false;
    EXPECT_TRUE(Room_HasPhysics(m_room));
    delete m_room->physicsWorld;
    m_room->physicsWorld = nullptr;
    EXPECT_FALSE(Room_HasPhysics(m_room));
}

}  // namespace

namespace {

// Paths still run in a physics room: a body that is not dynamic is carried
// to its instance, a dynamic one is left to the simulation; a paused world
// only runs the paths.
TEST_F(PhysicsTest, PathsMoveBodiesThatAreNotDynamic) {
    CObject* o = AddObject();
    FinishObjects();
    World()->SetGravity(0, 0);
    const int32_t path = Path_Add();
    Path_Get(path)->SetClosed(false);
    Path_Get(path)->AddPoint(0, 0, 100);
    Path_Get(path)->AddPoint(100, 0, 100);
    CInstance* carried = Box(o, 0, 0, 5, 5, TestMaterial{0.0f});
    CInstance* free = Box(o, 0, 50, 5, 5);
    Path_StartPath(carried, path, 2, 1, 0, true, 0);
    Path_StartPath(free, path, 2, 1, 0, true, 0);
    Call("physics_pause_enable", {1.0});
    World()->Step(60, true);
    EXPECT_FLOAT_EQ(carried->m_x, 2);
    EXPECT_NEAR(State(carried).x, 0.2f, 1e-6f);  // the body went along
    EXPECT_FLOAT_EQ(free->m_x, 2);
    EXPECT_FLOAT_EQ(State(free).x, 0);  // a dynamic body stays where it was
    Call("physics_pause_enable", {0.0});
    World()->Step(60, true);
    EXPECT_FLOAT_EQ(carried->m_x, 4);
    EXPECT_FLOAT_EQ(free->m_x, 0);  // and its instance follows it back
    World()->Step(0, true);  // a game speed of 0 skips the paths too
    EXPECT_FLOAT_EQ(carried->m_x, 4);
}

}  // namespace
