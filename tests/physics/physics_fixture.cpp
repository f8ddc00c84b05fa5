/*
 * Gives each test a fresh physics world and builds bodies by calling the physics builtins by name.
 * Box and Circle both go through Bind, which fills a temporary fixture definition from a
 * TestMaterial and binds it to a new instance. The world hangs off m_room, so it is created after
 * the base SetUp and deleted before the base TearDown.
 */
#include "tests/physics/physics_fixture.h"

#include "engine/code/function_table.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_install.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/physics_state.h"
#include "engine/room/room.h"
#include "engine/value/physics_provider.h"

// The physics area's own provider for the test, the one before put back after.
struct PhysicsTest::Saved {
    ProviderScope<IPhysicsProvider> physics{Physics_SetProvider, &Physics_EngineProvider()};
};

void PhysicsTest::SetUp() {
    InstanceTest::SetUp();
    m_saved = new Saved();
    // The function table can outlive a test, so the builtins are registered only if they are not
    // there yet.
    if (Function_IndexOf("physics_world_create") < 0) Physics_RegisterBuiltins();
    m_room->physicsWorld = new CPhysicsWorld(kScale, 60);
    m_room->speed = 60;
}

void PhysicsTest::TearDown() {
    // The world goes first, while the instances its bodies belong to still exist and the provider
    // is still installed.
    delete m_room->physicsWorld;
    m_room->physicsWorld = nullptr;
    Physics_ResetState();
    delete m_saved;
    m_saved = nullptr;
    InstanceTest::TearDown();
}

CInstance* PhysicsTest::Bind(CObject* object, float x, float y, int32_t kind, float a, float b,
                             const TestMaterial& m) {
    CInstance* instance = Create(object, x, y);
    const double id = Call("physics_fixture_create", {}).real();
    if (kind == PHYSICS_SHAPE_CIRCLE) {
        Call("physics_fixture_set_circle_shape", {id, a});
    } else {
        Call("physics_fixture_set_box_shape", {id, a, b});
    }
    Call("physics_fixture_set_density", {id, m.density});
    Call("physics_fixture_set_friction", {id, m.friction});
    Call("physics_fixture_set_restitution", {id, m.restitution});
    Call("physics_fixture_set_sensor", {id, m.sensor ? 1.0 : 0.0});
    Call("physics_fixture_set_collision_group", {id, static_cast<double>(m.group)});
    if (!m.awake) Call("physics_fixture_set_awake", {id, 0.0});
    // This builtin takes no on or off value, so it is called for kinematic materials alone.
    if (m.kinematic) Call("physics_fixture_set_kinematic", {id});
    EXPECT_GE(Call("physics_fixture_bind", {id, static_cast<double>(instance->m_id)}, instance).real(), 0);
    // The definition is only a template: the body keeps its fixture after the definition is gone.
    Call("physics_fixture_delete", {id});
    return instance;
}

CInstance* PhysicsTest::Box(CObject* object, float x, float y, float hw, float hh, const TestMaterial& m) {
    return Bind(object, x, y, PHYSICS_SHAPE_POLYGON, hw, hh, m);
}

CInstance* PhysicsTest::Circle(CObject* object, float x, float y, float r, const TestMaterial& m) {
    return Bind(object, x, y, PHYSICS_SHAPE_CIRCLE, r, r, m);
}

PhysicsBodyState PhysicsTest::State(CInstance* instance) {
    PhysicsBodyState state{};
    EXPECT_TRUE(PhysicsObject_State(instance, &state));
    return state;
}

void PhysicsTest::Step(int32_t count, int32_t speed) {
    for (int32_t i = 0; i < count; ++i) World()->Step(speed, false);
}

void PhysicsTest::ResetWorld(float gravityX, float gravityY) {
    delete m_room->physicsWorld;
    m_room->physicsWorld = new CPhysicsWorld(kScale, 60);
    m_room->physicsWorld->SetGravity(gravityX, gravityY);
}
