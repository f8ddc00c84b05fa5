// Fixture definitions: the registry, the shapes and their points, and the
// checks that keep sizes and polygons the library would reject away from it.
#include "engine/physics/physics_fixture.h"

#include <unordered_map>

#include "engine/core/error.h"
#include "engine/object/object.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_state.h"
#include "engine/value/instance.h"

namespace {

// Creates, fills and checks numbered fixture definitions, which live in a map inside the shared
// physics state and are owned by it. A definition is first given a shape kind by one of the
// setters, then polygons and chains collect points through AddPoint, and ApplyPoints must pass
// before the definition is bound. Circles, boxes and edges are complete as soon as their setter
// succeeds. Every setter starts by clearing the old shape, so a definition holds one shape at a
// time.
std::unordered_map<int32_t, CPhysicsFixture*>& Registry() { return Physics_State().fixtures; }

// Yields a printable string even for a null instance or a nameless object, so the %s in the error
// messages gets no null pointer.
const char* ObjectName(CInstance* instance) {
    const char* name = instance ? Object_GetName(instance->m_objectIndex) : nullptr;
    return name ? name : "<undefined>";
}

bool FinitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// Twice the signed area of a point loop.
float TwiceArea(const std::vector<PhysicsPoint>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const PhysicsPoint& a = p[i];
        const PhysicsPoint& b = p[(i + 1) % p.size()];
        // Cross products summed round the loop: the square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 +
        // 1 + 0 = 2, twice its area of 1. The opposite order gives -2, which is why the caller
        // takes the absolute value.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Points the library keeps apart (it welds closer ones).
size_t DistinctPoints(const std::vector<PhysicsPoint>& p) {
    size_t distinct = 0;
    // Half of b2_linearSlop, squared, so it can be compared with squared distances without a
    // square root.
    const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    for (size_t i = 0; i < p.size(); ++i) {
        bool unique = true;
        // Compares with all earlier points, including uncounted ones, so the result can be lower
        // than the number the library would keep but not higher.
        for (size_t j = 0; j < i && unique; ++j) {
            const float dx = p[i].x - p[j].x, dy = p[i].y - p[j].y;
            if (dx * dx + dy * dy < weld) unique = false;
        }
        if (unique) ++distinct;
    }
    return distinct;
}

}  // namespace

// The definition is allocated here and owned until the destructor. Category and mask bits are not
// set on it; they wait in the 32-bit members of this class.
CPhysicsFixture::CPhysicsFixture(int32_t id) : m_id(id), m_def(new b2FixtureDef()) {
    m_def->friction = 0.2f;
    m_def->restitution = 0.0f;
    m_def->density = 0.0f;
    m_def->isSensor = false;
    m_def->filter.groupIndex = 0;
}

CPhysicsFixture::~CPhysicsFixture() {
    // Must come before m_def is deleted, since ClearShape writes to m_def->shape.
    ClearShape();
    delete m_def;
}

void CPhysicsFixture::ClearShape() {
    delete m_shape;
    m_shape = nullptr;
    // Keeps the definition from pointing at the shape just freed.
    m_def->shape = nullptr;
    m_kind = PHYSICS_SHAPE_NONE;
    m_points.clear();
    m_capacity = 0;
}

bool CPhysicsFixture::SetCircleShape(float radius) {
    // Clearing comes before the check, so a refused radius also loses the previous shape and
    // leaves the kind at PHYSICS_SHAPE_NONE.
    ClearShape();
    if (!FinitePositive(radius)) {
        ReportError("The circle radius of fixture %d must be a finite number above 0", m_id);
        return false;
    }
    auto* circle = new b2CircleShape();
    circle->m_radius = radius;
    circle->m_p.SetZero();
    m_shape = circle;
    m_kind = PHYSICS_SHAPE_CIRCLE;
    return true;
}

bool CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight) {
    ClearShape();
    // The product is tested as well because two positive halves can still make a vanishing area:
    // 0.001 by 0.0001 gives 1e-7, below 4 * b2_epsilon (about 4.8e-7), and is refused.
    if (!FinitePositive(halfWidth) || !FinitePositive(halfHeight) || halfWidth * halfHeight < 4.0f * b2_epsilon) {
        ReportError("The box of fixture %d must have finite half sizes above 0", m_id);
        return false;
    }
    auto* box = new b2PolygonShape();
    box->SetAsBox(halfWidth, halfHeight);
    // For a polygon m_radius is the thin skin around it used in collision, not its size.
    box->m_radius = 0.01f;
    m_shape = box;
    m_kind = PHYSICS_SHAPE_POLYGON;
    return true;
}

bool CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2) {
    ClearShape();
    const float dx = x2 - x1, dy = y2 - y1;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        dx * dx + dy * dy <= b2_linearSlop * b2_linearSlop) {
        ReportError("The edge of fixture %d must join two distinct finite points", m_id);
        return false;
    }
    // The points are stored for readers of Points(); the edge itself is built right here, and
    // AddPoint refuses to extend it.
    m_points = {{x1, y1}, {x2, y2}};
    m_capacity = 2;
    auto* edge = new b2EdgeShape();
    edge->SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
    edge->m_radius = 0.01f;
    m_shape = edge;
    m_kind = PHYSICS_SHAPE_EDGE;
    return true;
}

void CPhysicsFixture::SetPolygonShape() {
    ClearShape();
    // Stays without vertices until ApplyPoints fills it from the point list.
    auto* polygon = new b2PolygonShape();
    polygon->m_radius = 0.01f;
    m_shape = polygon;
    m_kind = PHYSICS_SHAPE_POLYGON;
    m_capacity = 8;
    m_points.reserve(8);
}

void CPhysicsFixture::SetChainShape(bool closed) {
    ClearShape();
    // No library shape is made, so Shape() returns null for a chain and its data is the points
    // plus the closed flag.
    m_kind = PHYSICS_SHAPE_CHAIN;
    m_capacity = 8;
    m_closedChain = closed;
}

bool CPhysicsFixture::AddPoint(float x, float y) {
    if (m_kind == PHYSICS_SHAPE_NONE) {
        ReportError("physics_fixture_add_point called without shape having been set");
        return false;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    if (m_kind == PHYSICS_SHAPE_CHAIN) {
        // Grows the reported capacity by half when full: 8, 12, 18, 27.
        if (m_points.size() >= m_capacity) m_capacity = m_points.size() * 3 / 2;
        m_points.push_back({x, y});
        return true;
    }
    if (m_kind != PHYSICS_SHAPE_POLYGON) return false;
    if (m_points.size() >= static_cast<size_t>(b2_maxPolygonVertices)) return false;
    m_points.push_back({x, y});
    const size_t n = m_points.size();
    if (n < 3) return true;
    // Every edge is tested again on each call, because a new point replaces the closing edge. At
    // most 8 points keep this cheap.
    for (size_t i = 0; i < n; ++i) {
        const PhysicsPoint& a = m_points[i];
        const PhysicsPoint& b = m_points[(i + 1) % n];
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) continue;
            const PhysicsPoint& p = m_points[j];
            // Tells on which side of edge a-b the point p lies. For a = (0,0) and b = (1,0), p =
            // (1,1) gives 1 and passes, while p = (1,-1) gives -1 and is refused. The small
            // negative limit lets points on the edge's line through despite rounding.
            const float cross = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
            if (cross <= -0.00001f) {
                ReportError("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", m_id);
                return false;
            }
        }
    }
    return true;
}

bool CPhysicsFixture::ApplyPoints(CInstance* instance) {
    if (m_kind == PHYSICS_SHAPE_POLYGON && !m_points.empty()) {
        // Fewer than three usable points, or points on one line, make no
        // polygon: the bind is refused.
        if (m_points.size() < 3 || DistinctPoints(m_points) < 3 ||
            std::fabs(TwiceArea(m_points)) <= 2.0f * b2_linearSlop * b2_linearSlop) {
            ReportError("Too few vertices in polygon shape fixture for %s", ObjectName(instance));
            return false;
        }
        // Cannot overflow, since AddPoint stops at the same b2_maxPolygonVertices.
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (size_t i = 0; i < m_points.size(); ++i) vertices[i].Set(m_points[i].x, m_points[i].y);
        auto* polygon = static_cast<b2PolygonShape*>(m_shape);
        // Set builds a convex hull and may drop or reorder vertices; m_points keeps the order in
        // which they were added.
        polygon->Set(vertices, static_cast<int32>(m_points.size()));
        polygon->m_radius = 0.01f;
        return true;
    }
    // Reached with an empty point list: a box passes with its 4 vertices, a polygon that never got
    // points has 0 and is refused.
    if (m_kind == PHYSICS_SHAPE_POLYGON && static_cast<b2PolygonShape*>(m_shape)->m_count < 3) {
        ReportError("Too few vertices in polygon shape fixture for %s", ObjectName(instance));
        return false;
    }
    if (m_kind == PHYSICS_SHAPE_CHAIN && m_points.size() < (m_closedChain ? 3u : 2u)) {
        ReportError("Too few vertices in chain shape fixture for %s", ObjectName(instance));
        return false;
    }
    return true;
}

CPhysicsFixture* PhysicsFixture_Create() {
    // Numbers come from a running counter and are not handed back by PhysicsFixture_Delete, so a
    // stale number finds nothing instead of another fixture.
    auto* fixture = new CPhysicsFixture(Physics_State().nextFixtureId++);
    Registry()[fixture->m_id] = fixture;
    return fixture;
}

CPhysicsFixture* PhysicsFixture_Find(int32_t id) {
    auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : found->second;
}

bool PhysicsFixture_Delete(int32_t id) {
    auto found = Registry().find(id);
    if (found == Registry().end()) return false;
    // Pointers obtained from Create or Find are dead after this; the map entry goes right after
    // the object.
    delete found->second;
    Registry().erase(found);
    return true;
}

