// CPhysicsFixture: numbered fixture definitions (shape, points, material,
// filter) that scripts build and bind to instances; they outlive rooms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Shape;
struct b2FixtureDef;
class CInstance;

enum PhysicsShapeKind : int32_t {
    PHYSICS_SHAPE_NONE = -1,
    PHYSICS_SHAPE_CIRCLE = 0,
    PHYSICS_SHAPE_EDGE = 1,
    PHYSICS_SHAPE_POLYGON = 2,
    PHYSICS_SHAPE_CHAIN = 3,
};

struct PhysicsPoint {
    float x, y;
};

class CPhysicsFixture {
public:
    explicit CPhysicsFixture(int32_t id);
    ~CPhysicsFixture();
    CPhysicsFixture(const CPhysicsFixture&) = delete;
    CPhysicsFixture& operator=(const CPhysicsFixture&) = delete;

    // Each replaces the shape and empties the point list (metres). False
    // after reporting a size the library cannot take.
    bool SetCircleShape(float radius);
    bool SetBoxShape(float halfWidth, float halfHeight);
    bool SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetPolygonShape();
    void SetChainShape(bool closed);
    // Appends a point (metres); false when refused (see the builtin's error).
    bool AddPoint(float x, float y);
    // Makes the polygon, edge or chain from the points before a bind; false
    // after reporting when the shape cannot be made.
    bool ApplyPoints(CInstance* instance);

    int32_t ShapeKind() const { return m_kind; }
    // The library shape (circle, edge, polygon); chains keep only points.
    b2Shape* Shape() const { return m_shape; }
    const std::vector<PhysicsPoint>& Points() const { return m_points; }
    size_t PointCapacity() const { return m_capacity; }

    float m_linearDamping = 0;
    float m_angularDamping = 0;
    bool m_awake = true;
    bool m_kinematic = false;
    bool m_closedChain = false;
    int32_t m_id;
    uint32_t m_categoryBits = 1;
    uint32_t m_maskBits = 0xFFFF;
    b2FixtureDef* m_def;

private:
    void ClearShape();

    int32_t m_kind = PHYSICS_SHAPE_NONE;
    b2Shape* m_shape = nullptr;
    std::vector<PhysicsPoint> m_points;
    size_t m_capacity = 0;  // the point list's capacity as scripts see it grow
};

CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Find(int32_t id);
bool PhysicsFixture_Delete(int32_t id);
