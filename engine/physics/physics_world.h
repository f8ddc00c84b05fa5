// CPhysicsWorld: the physics world of one room, over Box2D (the only engine
// folder that sees the library), with the room-unit conversions, the frame
// step, collision categories, contact records, joints and the soft bodies.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/physics_pair_table.h"
#include "engine/physics/physics_softbody.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
class b2Joint;
struct b2JointDef;
class CInstance;
class CPhysicsObject;
class CPhysicsFixture;
class CRunnerContactListener;
class CPhysicsContactFilter;
class CPhysicsDebugRender;
struct PhysicsContactRecord;

constexpr int32_t PHYSICS_CATEGORY_COUNT = 32;
constexpr int32_t PHYSICS_MAX_MANIFOLDS = 8;
// Single-precision pi of the unit conversions.
constexpr float PHYSICS_PI = 3.1415927f;

struct PhysicsCategory {
    int32_t objectIndex = -1;
    uint32_t categoryBits = 0;
    uint32_t maskBits = 0;
};

class CPhysicsWorld {
public:
    CPhysicsWorld(float scale, int32_t updateSpeed);
    ~CPhysicsWorld();
    CPhysicsWorld(const CPhysicsWorld&) = delete;
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    // A new world with the source's scale, update speed, iterations and gravity.
    static CPhysicsWorld* CopyFrom(const CPhysicsWorld& source);

    void SetGravity(float x, float y);
    void GetGravity(float* x, float* y) const;
    // One frame: paths, simulation, instances follow bodies, collision events.
    void Step(int32_t speed, bool anyPath);

    // --- categories and contacts ------------------------------------------------
    int32_t AssignCollisionCategory(int32_t objectIndex);
    // Gives every fixture of every categorised body its entry's current bits.
    void RefreshFilters();
    void RecordContact(b2Contact* contact);
    // Drops the references of the records to a fixture, or to every fixture of a body.
    void PurgeFixture(b2Fixture* fixture);
    void PurgeBody(b2Body* body);
    void DispatchContacts();
    int32_t ContactCount() const { return m_contactCount; }
    // The record whose collision events are running (null outside them).
    const PhysicsContactRecord* CurrentContact() const { return m_currentContact; }

    // --- bodies -----------------------------------------------------------------
    // Binds a definition to an instance: the fixture id on the instance, or -1.
    int32_t BindFixture(CPhysicsFixture* definition, CInstance* instance, float offsetX, float offsetY,
                        bool objectMode);
    // Deletes the joints of the body and destroys it (the object stays).
    void DestroyBody(CPhysicsObject* object);

    // --- joints -----------------------------------------------------------------
    // Creates a library joint and registers it: the registry entry.
    struct CPhysicsJoint* CreateJoint(const b2JointDef& definition, int32_t kind);
    bool DeleteJoint(int32_t id);
    // Deletes the registry entries and library joints attached to a body.
    void DeleteJointsOf(b2Body* body);
    // Destroys a library joint with its entry, the gear joints over it first.
    void DestroyJoint(b2Joint* joint);

    // --- debug drawing ------------------------------------------------------------
    void DrawDebug(uint32_t flags);

    // --- soft-body groups ------------------------------------------------------------
    // The group under construction and the table of group numbers (slot ->
    // soft-body group handle, -1 empty).
    SoftGroupDef m_groupDef;
    std::vector<int32_t> m_groupTable;
    // A new group's number: the first empty slot, the table growing from n to (3n + 3) / 2.
    int32_t AddGroupSlot(int32_t handle);
    // The handle a group number names, or -1 (an emptied or vanished group).
    int32_t GroupHandle(int32_t slot);

    b2World* World() const { return m_world; }
    CPhysicsSoftBodies& SoftBodies() { return *m_softBodies; }

    float m_scale;
    int32_t m_updateSpeed;
    int32_t m_iterations = 10;
    bool m_paused = false;
    PhysicsCategory m_categories[PHYSICS_CATEGORY_COUNT];

private:
    PhysicsContactRecord* PushRecord();

    b2World* m_world = nullptr;
    CRunnerContactListener* m_listener = nullptr;
    CPhysicsContactFilter* m_filter = nullptr;
    CPhysicsDebugRender* m_drawer = nullptr;
    CPhysicsSoftBodies* m_softBodies = nullptr;
    PhysicsContactRecord* m_contacts = nullptr;
    int32_t m_contactCount = 0;
    int32_t m_contactCapacity = 0;
    PhysicsContactRecord* m_currentContact = nullptr;
    // Record index of each fixture pair recorded this step (the smaller
    // fixture address first).
    PhysicsPairTable m_recordOf;
};

// The world of the current room, or null.
CPhysicsWorld* Physics_CurrentWorld();
// The game speed the step and physics_world_create use: the time source's
// rate in layer mode, else the current room's speed.
int32_t Physics_GameSpeed();

// Current-contact queries for the collision variables (pixels; normals unscaled).
int32_t PhysicsContact_GetPointCount(CInstance* instance);
bool PhysicsContact_GetPoint(CInstance* instance, int32_t n, float* x, float* y);
bool PhysicsContact_GetNormal(CInstance* instance, int32_t n, float* x, float* y);
