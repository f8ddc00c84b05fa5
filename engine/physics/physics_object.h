// CPhysicsObject: an instance's body and the fixtures bound to it, with the
// body operations behind the physics builtins and instance variables.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class b2Body;
class b2Fixture;
class CInstance;
class CPhysicsWorld;
struct PhysicsBodyState;

class CPhysicsObject {
public:
    CPhysicsObject(CPhysicsWorld* world, b2Body* body);
    // Deletes the body's joints and destroys the body in its world.
    ~CPhysicsObject();
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    // Registers the library fixtures made from one bind under a new id.
    int32_t AddFixture(const std::vector<b2Fixture*>& fixtures);
    bool RemoveFixture(int32_t id);
    // First library fixture of an id, or null.
    b2Fixture* Fixture(int32_t id) const;

    float GetFixtureDensity(int32_t id) const;
    float GetFixtureFriction(int32_t id) const;
    float GetFixtureRestitution(int32_t id) const;
    void SetFixtureDensity(int32_t id, float value);
    void SetFixtureFriction(int32_t id, float value);
    void SetFixtureRestitution(int32_t id, float value);

    // Metres and radians.
    void SetLinearVelocity(float x, float y);
    void SetPosition(float x, float y);

    CPhysicsWorld* m_world;
    b2Body* m_body;
    float m_offsetX = 0, m_offsetY = 0;
    float m_previousX = 0, m_previousY = 0;
    int32_t m_category = -1;
    int32_t m_nextFixtureId = 0;
    std::map<int32_t, std::vector<b2Fixture*>> m_fixtures;
};

// The body of an instance with a physics object (metres, radians); false without one.
bool PhysicsObject_State(CInstance* instance, PhysicsBodyState* out);
// Tears down an instance's physics object (body, joints, link); safe when it has none.
void PhysicsObject_Free(CInstance* instance);

// Body operations (metres, radians unless stated); the force ones act on
// dynamic bodies only.
void PhysicsBody_SetRotation(CPhysicsObject* object, float degrees);
void PhysicsBody_SetAngularVelocity(CPhysicsObject* object, float degreesPerSecond);
void PhysicsBody_SetMassData(CPhysicsObject* object, float mass, float centreX, float centreY, float inertia);
void PhysicsBody_ApplyForce(CPhysicsObject* object, float px, float py, float fx, float fy);
void PhysicsBody_ApplyImpulse(CPhysicsObject* object, float px, float py, float jx, float jy);
void PhysicsBody_ApplyLocalForce(CPhysicsObject* object, float px, float py, float fx, float fy);
void PhysicsBody_ApplyLocalImpulse(CPhysicsObject* object, float px, float py, float jx, float jy);
void PhysicsBody_ApplyTorque(CPhysicsObject* object, float torque);
void PhysicsBody_ApplyAngularImpulse(CPhysicsObject* object, float impulse);
// Whether a fixture of the caller's body placed at (x, y, angle) overlaps one of the other's.
bool Physics_TestOverlap(CInstance* caller, CInstance* other, float x, float y, float angle);
