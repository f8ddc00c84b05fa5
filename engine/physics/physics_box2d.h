// The one header that brings in Box2D: only the physics_*.cpp files of this
// folder include it. It holds the library-facing pieces of the world: the
// contact record, the listener, the 32-bit contact filter and the drawer.
#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/physics_world.h"

class CInstance;

// The world manifold of one recording, in metres, without separations.
struct PhysicsWorldManifold {
    b2Vec2 normal;
    b2Vec2 points[b2_maxManifoldPoints];
};

// One recording of a pair: the library's manifold and its world form, side
// by side so that a record's first recording shares its cache lines.
struct PhysicsContactManifold {
    b2Manifold local;
    PhysicsWorldManifold world;
};

// One touching fixture pair of one world step.
struct PhysicsContactRecord {
    int32_t count = 0;
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    PhysicsContactManifold manifolds[PHYSICS_MAX_MANIFOLDS];
};

// Records sensor contacts when they begin and solid ones after each solve.
class CRunnerContactListener : public b2ContactListener {
public:
    explicit CRunnerContactListener(CPhysicsWorld* world) : m_world(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact* contact, const b2ContactImpulse*) override;

private:
    CPhysicsWorld* m_world;
};

// Box2D keeps 16-bit categories: the engine's 32-bit category and mask words
// live in the fixture's user data (category low, mask high) and this filter
// applies the pair test to them; the group index stays Box2D's.
class CPhysicsContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

inline uintptr_t PhysicsFilter_Pack(uint32_t category, uint32_t mask) {
    return static_cast<uintptr_t>(category) | (static_cast<uintptr_t>(mask) << 32);
}
inline uint32_t PhysicsFilter_Category(const b2Fixture* f) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer & 0xFFFFFFFFu);
}
inline uint32_t PhysicsFilter_Mask(const b2Fixture* f) {
    return static_cast<uint32_t>(static_cast<uint64_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer) >> 32);
}
// Gives a live fixture new 32-bit bits and has its contacts filtered again.
void PhysicsFilter_Set(b2Fixture* fixture, uint32_t category, uint32_t mask);

// Draws the world with the engine's primitives, in room pixels.
class CPhysicsDebugRender : public b2Draw {
public:
    explicit CPhysicsDebugRender(CPhysicsWorld* world) : m_world(world) {}
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;
    // Soft-body particles (not a Box2D slot: the world calls it with the shapes).
    void DrawParticles(const b2Vec2* centres, float radius, const uint32_t* colours, int32_t count);

private:
    CPhysicsWorld* m_world;
};

inline CInstance* PhysicsBody_Instance(const b2Body* body) {
    return body ? reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}
inline bool Physics_Finite(float v) { return std::isfinite(v); }
