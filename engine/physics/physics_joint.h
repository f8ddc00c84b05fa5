// The joint registry: joint ids of the script API mapped to library joints,
// and the value kinds that read and change them.
#pragma once

#include <cstdint>

class b2Joint;
class CPhysicsWorld;
class CInstance;
class ZMObjectBase;

// Joint kinds of the value table (a rope is a distance joint to Box2D).
enum PhysicsJointKind : int32_t {
    PHYSICS_JOINT_REVOLUTE = 1,
    PHYSICS_JOINT_PRISMATIC = 2,
    PHYSICS_JOINT_DISTANCE = 3,
    PHYSICS_JOINT_PULLEY = 4,
    PHYSICS_JOINT_GEAR = 6,
    PHYSICS_JOINT_WHEEL = 7,
    PHYSICS_JOINT_WELD = 8,
    PHYSICS_JOINT_FRICTION = 9,
    PHYSICS_JOINT_ROPE = 10,
};

struct CPhysicsJoint {
    CPhysicsWorld* world;
    b2Joint* joint;
    int32_t id;
    int32_t kind;
    // Spring settings as scripts give them; Box2D keeps stiffness and damping.
    float frequency = 0;
    float dampingRatio = 0;
};

// Registers a library joint under the next id.
CPhysicsJoint* PhysicsJoint_Add(CPhysicsWorld* world, b2Joint* joint, int32_t kind);
CPhysicsJoint* PhysicsJoint_Find(int32_t id);
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint);
// Removes the entry (the library joint is the caller's).
void PhysicsJoint_Remove(int32_t id);
// Removes every entry of a world (its library joints go with the world).
void PhysicsJoint_RemoveWorld(const CPhysicsWorld* world);
int32_t PhysicsJoint_Count();

void PhysicsJoint_EnableMotor(CPhysicsJoint* joint, bool on);
float PhysicsJoint_GetValue(const CPhysicsJoint* joint, int32_t kind);
void PhysicsJoint_SetValue(CPhysicsJoint* joint, int32_t kind, float value);

// -1 self, -2 other, below 100000 the object's first instance, else an instance id.
CInstance* Physics_ResolveInstance(int32_t value, ZMObjectBase* self, ZMObjectBase* other);
