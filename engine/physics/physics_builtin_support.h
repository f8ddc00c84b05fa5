// Shared checks of the physics builtins: argument counts, the current world,
// the calling instance's physics object.
#pragma once

#include <cstdint>

struct RValue;
class ZMObjectBase;
class CInstance;
class CPhysicsWorld;
class CPhysicsObject;

extern const char PHYSICS_NO_WORLD[];
extern const char PHYSICS_NO_ROOM[];
extern const char PHYSICS_NO_BODY[];

// False after reporting when fewer than `expected` arguments came.
bool PhysicsArgs(int argc, int expected, const char* name);
// The current world, or null after reporting `text`.
CPhysicsWorld* PhysicsWorldOrReport(const char* text = PHYSICS_NO_WORLD);
// The instance behind a builtin's self, or null.
CInstance* PhysicsSelf(ZMObjectBase* self);
// Self's physics object, or null after reporting that it has none.
CPhysicsObject* PhysicsSelfObject(ZMObjectBase* self);

void PhysicsBuiltins_RegisterWorld();
void PhysicsBuiltins_RegisterFixtures();
void PhysicsBuiltins_RegisterBodies();
void PhysicsBuiltins_RegisterJoints();
void PhysicsBuiltins_RegisterParticles();
