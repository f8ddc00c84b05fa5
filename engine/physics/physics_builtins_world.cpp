// The world-level physics builtins (create, gravity, speed, iterations,
// pause, debug drawing) and the checks every physics builtin shares.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/physics/physics_builtin_support.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_install.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/physics_world.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

#include <cmath>

// Provides the argument, world and body checks shared by the physics builtins, the world-level
// builtins built on them, and the registration of the physics groups. A failed check reports a
// script error and returns false or null, and the calling builtin then returns without touching
// any state. The world belongs to the current room: physics_world_create attaches it, and the
// other world builtins look it up again on each call, so it must run before they have any effect.
const char PHYSICS_NO_WORLD[] = "The current room does not have a physics world representation";
const char PHYSICS_NO_ROOM[] = "No room is available to create a physics world for";
const char PHYSICS_NO_BODY[] = "The instance does not have an associated physics representation";

// The expected count is a minimum: with 2 expected, 1 argument is reported and 3 are accepted, the
// extra one being ignored.
bool PhysicsArgs(int argc, int expected, const char* name) {
    if (argc >= expected) return true;
    ReportError("%s() - wrong number of arguments", name);
    return false;
}

// Null means the error has already been reported, so a caller only has to return.
CPhysicsWorld* PhysicsWorldOrReport(const char* text) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr) ReportErrorText(text);
    return world;
}

// The kind test must come before the static_cast, because self can be another kind of object or
// null; both give nullptr without a report.
CInstance* PhysicsSelf(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

// Reports the same text whether self is no instance or an instance without a body.
CPhysicsObject* PhysicsSelfObject(ZMObjectBase* self) {
    CInstance* instance = PhysicsSelf(self);
    CPhysicsObject* object = instance ? instance->m_pPhysicsObject : nullptr;
    if (object == nullptr) ReportErrorText(PHYSICS_NO_BODY);
    return object;
}

namespace {

// No room: the room text; a room without a world: the world text.
CPhysicsWorld* RoomWorld() {
    CRoom* room = Room_Current();
    if (room == nullptr) {
        ReportErrorText(PHYSICS_NO_ROOM);
        return nullptr;
    }
    return PhysicsWorldOrReport();
}

BUILTIN(F_WorldCreate) {
    if (!PhysicsArgs(argc, 1, "physics_world_create")) return;
    CRoom* room = Room_Current();
    if (room == nullptr) {
        ReportErrorText(PHYSICS_NO_ROOM);
        return;
    }
    const float scale = Arg_GetFloat(args, 0);
    // The isfinite test is needed for NaN, which fails every comparison and would pass a plain
    // check for values of 0 or less. Scale is later used as a divisor, so 0 is refused too.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        ReportError("physics_world_create() - the scale must be a finite number above 0");
        return;
    }
    const int32_t speed = Physics_GameSpeed();
    // A repeated call keeps the existing world object and what it holds; only its scale and update
    // speed are replaced.
    if (room->physicsWorld != nullptr) {
        room->physicsWorld->m_scale = scale;
        room->physicsWorld->m_updateSpeed = speed;
        return;
    }
    room->physicsWorld = new CPhysicsWorld(scale, speed);
}

BUILTIN(F_WorldGravity) {
    if (!PhysicsArgs(argc, 2, "physics_world_gravity")) return;
    CPhysicsWorld* world = RoomWorld();
    if (world == nullptr) return;
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    // Checked before the call, so a rejected vector leaves the previous gravity in place.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ReportError("physics_world_gravity() - the gravity must be finite");
        return;
    }
    world->SetGravity(x, y);
}

BUILTIN(F_WorldUpdateSpeed) {
    if (!PhysicsArgs(argc, 1, "physics_world_update_speed")) return;
    if (CPhysicsWorld* world = RoomWorld()) world->m_updateSpeed = Arg_GetInt32(args, 0);
}

BUILTIN(F_WorldUpdateIterations) {
    if (!PhysicsArgs(argc, 1, "physics_world_update_iterations")) return;
    CPhysicsWorld* world = RoomWorld();
    if (world == nullptr) return;
    // Box2D takes any count; a negative one would skip the solver silently.
    const int32_t iterations = Arg_GetInt32(args, 0);
    // Both 0 and -3 are stored as 1, while 10 stays 10.
    world->m_iterations = iterations < 1 ? 1 : iterations;
}

BUILTIN(F_PauseEnable) {
    if (!PhysicsArgs(argc, 1, "physics_pause_enable")) return;
    // Looks the world up directly instead of through RoomWorld, so a missing room gives the world
    // text here, prefixed with the function name.
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr) {
        ReportError("physics_pause_enable() %s", PHYSICS_NO_WORLD);
        return;
    }
    world->m_paused = Arg_GetBool(args, 0);
}

BUILTIN(F_WorldDrawDebug) {
    if (!PhysicsArgs(argc, 1, "physics_world_draw_debug")) return;
    if (CPhysicsWorld* world = PhysicsWorldOrReport()) world->DrawDebug(Arg_GetUint32(args, 0));
}

BUILTIN(F_DrawDebug) {
    CPhysicsWorld* world = PhysicsWorldOrReport();
    if (world == nullptr) return;
    CInstance* instance = PhysicsSelf(self);
    // An instance without a body draws nothing and raises no error, unlike the builtins that go
    // through PhysicsSelfObject.
    if (instance != nullptr && instance->m_pPhysicsObject != nullptr) {
        // The inverse scale turns world units back into room units: a scale of 0.1 gives a factor
        // of 10.
        PhysicsObject_DrawDebug(instance->m_pPhysicsObject, 1.0f / world->m_scale);
    }
}

}  // namespace

// The number in an entry matches the count its function passes to PhysicsArgs. physics_draw_debug
// takes no arguments and makes no such check.
void PhysicsBuiltins_RegisterWorld() {
    static const BuiltinEntry kEntries[] = {
        {"physics_world_create", F_WorldCreate, 1},
        {"physics_world_gravity", F_WorldGravity, 2},
        {"physics_world_update_speed", F_WorldUpdateSpeed, 1},
        {"physics_world_update_iterations", F_WorldUpdateIterations, 1},
        {"physics_pause_enable", F_PauseEnable, 1},
        {"physics_world_draw_debug", F_WorldDrawDebug, 1},
        {"physics_draw_debug", F_DrawDebug, 0},
    };
    RegisterBuiltins(kEntries);
}

void Physics_RegisterBuiltins() {
    PhysicsBuiltins_RegisterWorld();
    PhysicsBuiltins_RegisterFixtures();
    PhysicsBuiltins_RegisterBodies();
    PhysicsBuiltins_RegisterJoints();
    PhysicsBuiltins_RegisterParticles();
}
