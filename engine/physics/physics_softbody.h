// CPhysicsSoftBodies: the liquid and soft-body particles of one physics
// world: particles with behaviour flags, groups (rigid, elastic, spring),
// pressure, damping and viscosity between neighbours found on a grid, and
// collision with the world's fixtures. Positions in metres.
//
// Flags beyond the fluid ones: barrier particles in contact form a line that
// particles of other groups do not cross; static-pressure particles carry
// the weight above them (a relaxed pressure that makes a column hard to
// squeeze); reactive particles bond by springs to the spring particles they
// touch at the next step, after which the flag clears; a particle with the
// destruction-listener flag is reported to the listener when it is removed.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CPhysicsWorld;
class b2Fixture;
struct b2AABB;

// Particle flags as scripts give them.
enum : uint32_t {
    SOFT_WATER = 0,
    SOFT_ZOMBIE = 1u << 1,
    SOFT_WALL = 1u << 2,
    SOFT_SPRING = 1u << 3,
    SOFT_ELASTIC = 1u << 4,
    SOFT_VISCOUS = 1u << 5,
    SOFT_POWDER = 1u << 6,
    SOFT_TENSILE = 1u << 7,
    SOFT_COLOUR_MIXING = 1u << 8,
    SOFT_DESTRUCTION_LISTENER = 1u << 9,
    SOFT_BARRIER = 1u << 10,
    SOFT_STATIC_PRESSURE = 1u << 11,
    SOFT_REACTIVE = 1u << 12,
    SOFT_REPULSIVE = 1u << 13,
};
// Group flags.
enum : uint32_t {
    SOFT_GROUP_SOLID = 1u << 0,
    SOFT_GROUP_RIGID = 1u << 1,
    SOFT_GROUP_CAN_BE_EMPTY = 1u << 2,
};

struct SoftGroupShape {
    enum Kind { None, Circle, Box, Polygon } kind = None;
    float radius = 0;                   // circle
    float halfWidth = 0, halfHeight = 0;  // box
    std::vector<float> points;          // polygon x, y pairs (at most 8)
};

struct SoftGroupDef {
    uint32_t flags = 0, groupFlags = 0;
    float x = 0, y = 0, angle = 0;
    float vx = 0, vy = 0, angularVelocity = 0;
    uint32_t colour = 0;  // r | g << 8 | b << 16 | a << 24
    float strength = 1;
    int32_t category = 0;
    SoftGroupShape shape;
};

// A particle as the buffer reads and the drawing see it.
struct SoftParticleView {
    float x, y, vx, vy;
    uint32_t flags;
    uint32_t colour;  // r | g << 8 | b << 16 | a << 24
    int32_t category;
};

struct SoftGroupInfo {
    int32_t count;
    uint32_t groupFlags;
    float mass, inertia, centreX, centreY, vx, vy, angularVelocity, x, y, angle;
};

class CPhysicsSoftBodies {
public:
    explicit CPhysicsSoftBodies(CPhysicsWorld* world) : m_world(world) {}

    // --- particles ------------------------------------------------------------------
    // The new particle's index, or -1 when the maximum count is reached.
    int32_t CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour, int32_t category);
    int32_t Count() const { return static_cast<int32_t>(m_x.size()); }
    SoftParticleView Particle(int32_t index) const;
    // Marks for removal at the next step.
    void DeleteParticle(int32_t index);
    // Removes at once every particle the test accepts.
    void DeleteWhere(const std::function<bool(float x, float y)>& inside);
    void SetFlags(int32_t index, uint32_t flags);
    void SetVelocity(int32_t index, float vx, float vy);
    void SetCategoryFlags(int32_t category, uint32_t flags);
    // Told the index and category of each particle with the
    // destruction-listener flag as the step removes it.
    using DestructionListener = std::function<void(int32_t index, int32_t category)>;
    void SetDestructionListener(DestructionListener listener) { m_goodbye = std::move(listener); }

    // --- groups (handles stay valid until the group is deleted or joined) ------------
    int32_t CreateGroup(const SoftGroupDef& def);
    bool GroupExists(int32_t handle) const;
    void JoinGroups(int32_t to, int32_t from);
    void DeleteGroup(int32_t handle);
    SoftGroupInfo GroupInfo(int32_t handle) const;
    void SetGroupFlags(int32_t handle, uint32_t flags);
    // Particle indices of a group, in index order.
    std::vector<int32_t> GroupParticles(int32_t handle) const;

    // --- parameters ----------------------------------------------------------------
    float m_radius = 1.0f;
    float m_density = 1.0f;
    float m_damping = 1.0f;
    float m_gravityScale = 1.0f;
    int32_t m_maxCount = 0;  // 0: no limit

    // One simulation step of dt seconds.
    void Step(float dt);

private:
    struct Group {
        uint32_t groupFlags = 0;
        float strength = 1;
        int32_t category = 0;
        bool alive = false;
        float angle = 0;       // rigid tracking
        float angularVelocity = 0;
    };
    struct Pair {
        int32_t a, b;
        float rest, strength;
    };

    bool Solid(int32_t handle) const;
    // One iteration of the solver.
    void Solve(float dt);
    void RemoveZombies();
    void BuildGrid();
    void FindContacts();
    void SolveBodies(float dt);
    void SolveGroups(float dt);
    void SolveSprings(float dt);
    void LimitVelocity(float dt);
    void SolveStaticPressure(float dt);
    void SolveBarrier(float dt);
    void BondReactive();
    void SolveCollision(float dt);
    // Rest shapes of elastic groups: offsets from the group centre.
    void CaptureRest(int32_t handle);
    // Visits the particles in the grid cells a box (grown by margin) covers.
    void ForEachNear(const b2AABB& box, float margin, const std::function<void(int32_t)>& visit);

    CPhysicsWorld* m_world;
    std::vector<float> m_x, m_y, m_vx, m_vy;
    std::vector<uint32_t> m_flags, m_colour;
    std::vector<int32_t> m_category, m_group;
    std::vector<float> m_restX, m_restY;  // elastic rest offsets
    std::vector<float> m_weight, m_pressure;
    std::vector<Group> m_groups;
    std::vector<Pair> m_springs;
    struct Contact {
        int32_t a, b;
        float w, nx, ny;
    };
    std::vector<Contact> m_contacts;
    std::vector<int64_t> m_cellKeys;     // sorted cell key per proxy
    std::vector<int32_t> m_cellIndex;    // particle of each proxy
    std::vector<b2Fixture*> m_nearFixtures;  // fixtures near the particles this step
    bool m_anyZombie = false;
    DestructionListener m_goodbye;
};
