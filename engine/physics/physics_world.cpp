// The physics world: creation, copy, teardown, gravity and the frame step.
#include "engine/physics/physics_world.h"

#include <cstdlib>
#include <new>

#include "engine/core/time_source.h"
#include "engine/object/event_dispatch.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/path_following.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/physics_softbody.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"

// Creates, copies, steps and tears down a Box2D world whose bodies are tied to game instances. A
// step moves path followers, frees the physics objects of destroyed instances, simulates in
// slices, copies body transforms back to the instances and then dispatches contacts. Body
// positions are room positions times m_scale. A body reaches its physics object through its
// instance, so loops act only when that object's m_body is the body at hand. Soft-body groups are
// known outside by table slots, which are checked against the solver at each lookup.
CPhysicsWorld* Physics_CurrentWorld() {
    CRoom* room = Room_Current();
    return room ? room->physicsWorld : nullptr;
}

// The cast drops any fraction, so 59.94 counts as 59. With no room the result is 0, a speed at
// which Step does nothing.
int32_t Physics_GameSpeed() {
    if (Layer_SystemOn()) return static_cast<int32_t>(TimeSource_GetFPS());
    CRoom* room = Room_Current();
    return room ? room->speed : 0;
}

CPhysicsWorld::CPhysicsWorld(float scale, int32_t updateSpeed) : m_scale(scale), m_updateSpeed(updateSpeed) {
    m_contactCapacity = 10;
    m_contacts = new PhysicsContactRecord[static_cast<size_t>(m_contactCapacity)];
    m_world = new b2World(b2Vec2(0.0f, 10.0f));
    m_listener = new CRunnerContactListener(this);
    m_filter = new CPhysicsContactFilter();
    m_drawer = new CPhysicsDebugRender(this);
    m_world->SetContactListener(m_listener);
    m_world->SetContactFilter(m_filter);
    m_world->SetDebugDraw(m_drawer);
    m_softBodies = new CPhysicsSoftBodies(this);
}

// Only settings are carried over; bodies, joints, categories, the pause state and the group table
// start fresh. Iterations and gravity are not constructor arguments, so without the two
// assignments they would stay at 10 and (0, 10). The caller owns the result.
CPhysicsWorld* CPhysicsWorld::CopyFrom(const CPhysicsWorld& source) {
    auto* world = new CPhysicsWorld(source.m_scale, source.m_updateSpeed);
    world->m_iterations = source.m_iterations;
    world->m_world->SetGravity(source.m_world->GetGravity());
    return world;
}

CPhysicsWorld::~CPhysicsWorld() {
    delete m_softBodies;
    m_softBodies = nullptr;
    // Detached before the delete, so the library cannot call a freed listener during the rest of
    // the teardown.
    m_world->SetContactListener(nullptr);
    delete m_listener;
    m_listener = nullptr;
    // Whatever room this world belonged to, no instance may keep a body of
    // it and no registry entry a joint of it.
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        CInstance* instance = PhysicsBody_Instance(body);
        if (instance == nullptr || instance->m_pPhysicsObject == nullptr) continue;
        CPhysicsObject* object = instance->m_pPhysicsObject;
        if (object->m_body != body) continue;
        object->m_body = nullptr;  // the library world frees it below
        delete object;
        instance->m_pPhysicsObject = nullptr;
    }
    // Runs while the library world still exists, because deleting that world frees its joints and
    // would leave registry entries dangling.
    PhysicsJoint_RemoveWorld(this);
    delete m_world;
    m_world = nullptr;
    delete m_filter;
    delete m_drawer;
    delete[] m_contacts;
}

void CPhysicsWorld::SetGravity(float x, float y) {
    m_world->SetGravity(b2Vec2(x, y));
    // Sleeping bodies are not integrated and would ignore a new pull until something woke them.
    // Zero gravity pulls nothing, so sleepers are left alone.
    if (x == 0.0f && y == 0.0f) return;
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    }
}

void CPhysicsWorld::GetGravity(float* x, float* y) const {
    const b2Vec2 g = m_world->GetGravity();
    *x = g.x;
    *y = g.y;
}

namespace {

bool FollowsPath(const CInstance* instance) {
    return instance->m_pPathAndTimeline != nullptr && instance->m_pPathAndTimeline->pathIndex >= 0;
}

void StepPaths(CPhysicsWorld& world, CRoom* room) {
    for (CInstance* instance = room->activeInstances.head; instance != nullptr;) {
        // Read first, because the end-of-path event below runs game code that may unlink this
        // instance.
        CInstance* next = instance->m_pRoomNext;
        if (FollowsPath(instance) && Instance_IsLive(instance)) {
            if (Path_StepPath(instance)) Event_Perform(instance, instance, EVENT_OTHER, EVENT_OTHER_END_OF_PATH);
            CPhysicsObject* object = instance->m_pPhysicsObject;
            // A dynamic body is left to the simulation, whose result later overwrites the instance
            // position. Other bodies are placed where the path put the instance.
            if (object != nullptr && object->m_body != nullptr && object->m_body->GetType() != b2_dynamicBody) {
                object->SetPosition(instance->m_x * world.m_scale, instance->m_y * world.m_scale);
            }
        }
        instance = next;
    }
}

void FollowBody(CInstance* instance, const CPhysicsObject& object, float scale) {
    const b2Body* body = object.m_body;
    const b2Vec2 p = body->GetTransform().p;
    const float a = body->GetAngle();
    float ox = object.m_offsetX, oy = object.m_offsetY;
    // The offset is in room units and turns with the body: at a quarter turn (4, 0) becomes (0,
    // 4). It is therefore added after the division by scale.
    if (ox != 0.0f || oy != 0.0f) {
        const float c = std::cos(a), s = std::sin(a);
        const float rx = ox * c - oy * s, ry = ox * s + oy * c;
        ox = rx;
        oy = ry;
    }
    instance->m_x = p.x / scale + ox;
    instance->m_y = p.y / scale + oy;
    Instance_NoteMoved(instance);
    // The body angle is in radians and turns the opposite way to the image angle, so pi / 2 gives
    // -90 degrees.
    Instance_SetImageAngle(instance, -a * 180.0f / PHYSICS_PI);
    instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    Instance_QueueCollisionUpdate(instance);
}

// The profiler's physics marker (engine section 6), open for the whole step.
class StepMarker {
public:
    StepMarker() : m_scope(kProfileKindEngine, 6) {}

private:
    ProfilerScope m_scope;
};

}  // namespace

void CPhysicsWorld::Step(int32_t speed, bool anyPath) {
    StepMarker marker;
    // Also keeps the division by speed below from meeting zero.
    if (speed <= 0) return;
    CRoom* room = Room_Current();
    // Comes before the pause test, so instances keep moving along their paths while the simulation
    // is paused.
    if (anyPath && room != nullptr && room->physicsWorld == this) StepPaths(*this, room);
    if (m_paused) return;

    for (b2Body* body = m_world->GetBodyList(); body != nullptr;) {
        // Taken before the free below, which may remove this body from the list.
        b2Body* next = body->GetNext();
        CInstance* instance = PhysicsBody_Instance(body);
        CPhysicsObject* object = instance ? instance->m_pPhysicsObject : nullptr;
        if (object != nullptr && object->m_body == body) {
            if (instance->m_instanceFlags & INSTANCE_FLAG_DESTROYED) {
                PhysicsObject_Free(instance);
            } else {
                // Keeps the position from before the simulation, in body units.
                object->m_previousX = body->GetTransform().p.x;
                object->m_previousY = body->GetTransform().p.y;
            }
        }
        body = next;
    }

    if (m_updateSpeed > 0) {
        // The ratio is the number of update slices one frame covers. At 60 updates and speed 40 it
        // is 1.5: one slice of 1/60 s, then one of 0.5/60 s, together 1/40 s. At speed 120 it is
        // 0.5, a single slice of 1/120 s.
        float ratio = static_cast<float>(m_updateSpeed) / static_cast<float>(speed);
        const float dt = 1.0f / static_cast<float>(m_updateSpeed);
        while (ratio > 0.0f) {
            const float h = ratio > 1.0f ? dt : ratio * dt;
            m_softBodies->Step(h);
            // The same count serves as velocity and position iterations.
            m_world->Step(h, m_iterations, m_iterations);
            ratio -= 1.0f;
        }
    }
    // Outside the block above, so forces are dropped even when an m_updateSpeed of zero ran no
    // slice.
    m_world->ClearForces();

    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        CInstance* instance = PhysicsBody_Instance(body);
        if (instance == nullptr || instance->m_pPhysicsObject == nullptr) continue;
        if (instance->m_pPhysicsObject->m_body != body) continue;
        FollowBody(instance, *instance->m_pPhysicsObject, m_scale);
    }
    // Comes after the instances have followed their bodies, so collision events see the new
    // positions.
    DispatchContacts();
}

int32_t CPhysicsWorld::AddGroupSlot(int32_t handle) {
    for (size_t i = 0; i < m_groupTable.size(); ++i) {
        // The lookup also empties slots whose group has vanished, so those numbers are given out
        // again.
        if (GroupHandle(static_cast<int32_t>(i)) < 0) {
            m_groupTable[i] = handle;
            return static_cast<int32_t>(i);
        }
    }
    const size_t n = m_groupTable.size();
    const size_t slot = n;
    // The size goes 0, 1, 3, 6, 10, at least one more each time, so index n exists afterwards. The
    // other new slots hold -1.
    m_groupTable.resize((n * 3 + 3) / 2, -1);
    m_groupTable[slot] = handle;
    return static_cast<int32_t>(slot);
}

int32_t CPhysicsWorld::GroupHandle(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(m_groupTable.size())) return -1;
    // A reference, so that clearing a vanished group changes the table itself and not just the
    // returned value.
    int32_t& handle = m_groupTable[static_cast<size_t>(slot)];
    // A group the solver dropped when its last particle went empties its slot.
    if (handle >= 0 && !m_softBodies->GroupExists(handle)) handle = -1;
    return handle;
}
