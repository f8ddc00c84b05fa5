// The soft-body particle solver: neighbour contacts on a grid, pressure,
// damping and the flag behaviours, group shapes (rigid, elastic, spring),
// and collision with the fixtures of the Box2D world.
#include "engine/physics/physics_softbody.h"

#include <algorithm>

#include "engine/physics/physics_box2d.h"

namespace {

// Solver strengths (per step, as fractions of the critical velocity).
constexpr float kPressureStrength = 0.05f;
constexpr float kMaxPressure = 0.25f;
// Pressure starts above this summed contact weight. A particle inside a fresh lattice touches four
// neighbours at 0.75 diameters, each weighing 0.25, so its sum is 1.0 and the lattice starts
// without pressure.
constexpr float kMinWeight = 1.0f;
constexpr float kViscousStrength = 0.25f;
constexpr float kPowderStrength = 0.5f;
constexpr float kTensilePressure = 0.2f;
constexpr float kTensileNormal = 0.2f;
constexpr float kMaxForce = 0.5f;
constexpr float kRepulsiveStrength = 1.0f;
constexpr float kEjectionStrength = 0.5f;
constexpr float kSpringStrength = 0.25f;
constexpr float kElasticStrength = 0.25f;
constexpr float kStride = 0.75f;  // lattice spacing of group shapes, in diameters
constexpr float kStaticPressureStrength = 0.05f;
constexpr float kStaticPressureRelaxation = 0.2f;
constexpr int32_t kStaticPressureIterations = 8;

// Which side of the line a->b the point p lies on (twice the signed area).
float Side(float ax, float ay, float bx, float by, float px, float py) {
    // Positive when p lies counter-clockwise of the line: a (0, 0), b (1, 0) and p (0, 1) give 1.
    // SolveBarrier compares the signs before and after a move.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Sorted keys run row by row, columns in order (the column is biased so
// negative columns sort before positive ones).
int64_t CellKey(int32_t ix, int32_t iy) {
    // The row fills the high half and is shifted as unsigned, since shifting a negative value left
    // is not portable. With the bias, column -1 becomes 0x7FFFFFFF and column 0 becomes
    // 0x80000000, so they sort in order.
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(iy)) << 32) |
           (static_cast<uint32_t>(ix) ^ 0x80000000u);
}
// The grid column or row of a coordinate, kept inside the key's range.
int32_t CellCoord(float v, float inverseSize) {
    // The clamp to about 2^30 either way leaves room for the ix + 1 and iy + 1 of FindContacts,
    // which therefore cannot overflow.
    const double c = std::floor(static_cast<double>(v) * inverseSize);
    return static_cast<int32_t>(std::clamp(c, -1073741824.0, 1073741823.0));
}
int32_t CellX(int64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key & 0xFFFFFFFF) ^ 0x80000000u); }
// The right shift has to keep the sign, or negative rows would come back as large positive ones.
int32_t CellY(int64_t key) { return static_cast<int32_t>(key >> 32); }

// Signed distance from a world point to a fixture's shape, with the outward
// normal (world frame); false for shapes the particles ignore.
bool ShapeDistance(const b2Fixture* fixture, b2Vec2 p, float* distance, b2Vec2* normal) {
    // The distance is worked out in the body's own frame, where the shape data is stored, and only
    // the normal is turned back to the world. The distance needs no conversion because the
    // transform does not scale.
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    const b2Vec2 local = b2MulT(xf, p);
    const b2Shape* shape = fixture->GetShape();
    b2Vec2 n(0.0f, -1.0f);
    float d = 0.0f;
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* c = static_cast<const b2CircleShape*>(shape);
            const b2Vec2 diff = local - c->m_p;
            const float len = diff.Length();
            // At the exact centre there is no direction to take, so the preset normal stands and
            // the particle still has a way out.
            if (len > b2_epsilon) n = (1.0f / len) * diff;
            d = len - c->m_radius;
            break;
        }
        case b2Shape::e_edge: {
            const auto* e = static_cast<const b2EdgeShape*>(shape);
            const b2Vec2 seg = e->m_vertex2 - e->m_vertex1;
            const float len2 = seg.LengthSquared();
            float t = len2 > 0.0f ? b2Dot(local - e->m_vertex1, seg) / len2 : 0.0f;
            t = b2Clamp(t, 0.0f, 1.0f);
            const b2Vec2 diff = local - (e->m_vertex1 + t * seg);
            const float len = diff.Length();
            if (len > b2_epsilon) {
                n = (1.0f / len) * diff;
            } else {
                // The point lies on the segment itself, so the perpendicular of the edge serves as
                // the normal.
                n = b2Cross(seg, 1.0f);
                n.Normalize();
            }
            d = len - e->m_radius;
            break;
        }
        case b2Shape::e_polygon: {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            float maxSep = -b2_maxFloat;
            int32 face = 0;
            for (int32 i = 0; i < poly->m_count; ++i) {
                // The largest signed distance to a face plane decides the case. If it is not
                // positive the point is inside, and that face is the nearest way out.
                const float s = b2Dot(poly->m_normals[i], local - poly->m_vertices[i]);
                if (s > maxSep) {
                    maxSep = s;
                    face = i;
                }
            }
            if (maxSep <= 0.0f) {
                d = maxSep;
                n = poly->m_normals[face];
            } else {
                // Outside, the plane distance is too short near corners. For a corner at (1, 1)
                // and a point at (2, 2) the planes say 1 while the real distance is about 1.41, so
                // the edges are measured as segments.
                float best = b2_maxFloat;
                for (int32 i = 0; i < poly->m_count; ++i) {
                    const b2Vec2 a = poly->m_vertices[i];
                    const b2Vec2 b = poly->m_vertices[(i + 1) % poly->m_count];
                    const b2Vec2 seg = b - a;
                    const float len2 = seg.LengthSquared();
                    const float t = len2 > 0.0f ? b2Clamp(b2Dot(local - a, seg) / len2, 0.0f, 1.0f) : 0.0f;
                    const b2Vec2 diff = local - (a + t * seg);
                    const float len = diff.Length();
                    if (len < best) {
                        best = len;
                        n = len > b2_epsilon ? (1.0f / len) * diff : poly->m_normals[i];
                    }
                }
                d = best;
            }
            d -= poly->m_radius;
            break;
        }
        default: return false;
    }
    *distance = d;
    *normal = b2Mul(xf.q, n);
    return true;
}

// Fixtures that particles meet: every non-sensor fixture whose box overlaps `box`.
class FixtureGather : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        // Chains are left out here because ShapeDistance has no case for them. Returning true
        // below keeps the query running to the end of the world's matches.
        if (!fixture->IsSensor() && fixture->GetShape()->GetType() != b2Shape::e_chain) found.push_back(fixture);
        return true;
    }
};

}  // namespace

// Appends one entry to each parallel array, which must stay equally long because one index
// addresses them all. The returned index holds until RemoveZombies closes the gaps. A full system
// or a position that is not finite gives -1, while a bad velocity just becomes zero.
int32_t CPhysicsSoftBodies::CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour,
                                           int32_t category) {
    // A limit of zero or less means no limit. Particles flagged for removal still count until the
    // next step takes them out.
    if (m_maxCount > 0 && Count() >= m_maxCount) return -1;
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    if (!std::isfinite(vx)) vx = 0.0f;
    if (!std::isfinite(vy)) vy = 0.0f;
    m_x.push_back(x);
    m_y.push_back(y);
    m_vx.push_back(vx);
    m_vy.push_back(vy);
    m_flags.push_back(flags);
    m_colour.push_back(colour);
    m_category.push_back(category);
    // No group yet; CreateGroup writes its handle after this call returns.
    m_group.push_back(-1);
    m_restX.push_back(0.0f);
    m_restY.push_back(0.0f);
    if (flags & SOFT_ZOMBIE) m_anyZombie = true;
    return Count() - 1;
}

SoftParticleView CPhysicsSoftBodies::Particle(int32_t i) const {
    // There is no range check, so the caller must pass an index from 0 to Count() - 1.
    return SoftParticleView{m_x[i], m_y[i], m_vx[i], m_vy[i], m_flags[i], m_colour[i], m_category[i]};
}

// Only marks the particle. The arrays are compacted at the start of the next Step, so indices stay
// put and loops such as DeleteWhere and DeleteGroup can delete while they count upward.
void CPhysicsSoftBodies::DeleteParticle(int32_t index) {
    if (index < 0 || index >= Count()) return;
    m_flags[index] |= SOFT_ZOMBIE;
    m_anyZombie = true;
}

void CPhysicsSoftBodies::DeleteWhere(const std::function<bool(float, float)>& inside) {
    for (int32_t i = 0; i < Count(); ++i) {
        if (inside(m_x[i], m_y[i])) DeleteParticle(i);
    }
}

void CPhysicsSoftBodies::SetFlags(int32_t index, uint32_t flags) {
    if (index < 0 || index >= Count()) return;
    // Replaces the whole mask instead of adding bits. m_anyZombie is raised but not lowered here,
    // since another particle may still be waiting for removal.
    m_flags[index] = flags;
    if (flags & SOFT_ZOMBIE) m_anyZombie = true;
}

void CPhysicsSoftBodies::SetVelocity(int32_t index, float vx, float vy) {
    if (index < 0 || index >= Count() || !std::isfinite(vx) || !std::isfinite(vy)) return;
    m_vx[index] = vx;
    m_vy[index] = vy;
}

void CPhysicsSoftBodies::SetCategoryFlags(int32_t category, uint32_t flags) {
    for (int32_t i = 0; i < Count(); ++i) {
        // Category 0 selects every particle, whatever its own category.
        if (category == 0 || m_category[i] == category) SetFlags(i, flags);
    }
}

// --- groups -------------------------------------------------------------------------------

int32_t CPhysicsSoftBodies::CreateGroup(const SoftGroupDef& def) {
    const float stride = kStride * 2.0f * m_radius;
    // Written as a negated test so that NaN fails it too. A zero stride would keep the lattice
    // loops below from advancing.
    if (!(stride > 0.0f) || !std::isfinite(stride)) return -1;
    const b2Transform xf(b2Vec2(def.x, def.y), b2Rot(def.angle));
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* shape = nullptr;
    switch (def.shape.kind) {
        case SoftGroupShape::Circle:
            circle.m_radius = def.shape.radius;
            shape = &circle;
            break;
        case SoftGroupShape::Box:
            polygon.SetAsBox(def.shape.halfWidth, def.shape.halfHeight);
            shape = &polygon;
            break;
        case SoftGroupShape::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            const int32 n = static_cast<int32>(def.shape.points.size() / 2);
            // Points arrive as x, y pairs. The array has a fixed size, so the caller must pass no
            // more than b2_maxPolygonVertices of them.
            for (int32 i = 0; i < n; ++i) v[i].Set(def.shape.points[2 * i], def.shape.points[2 * i + 1]);
            polygon.Set(v, n);  // the caller has checked the points make a polygon
            shape = &polygon;
            break;
        }
        default: return -1;
    }
    b2AABB box;
    shape->ComputeAABB(&box, xf, 0);
    // A shape far larger than the particles would make an unbounded number of them.
    const float cells = ((box.upperBound.x - box.lowerBound.x) / stride + 1.0f) *
                        ((box.upperBound.y - box.lowerBound.y) / stride + 1.0f);
    if (!std::isfinite(cells) || cells > 4.0e6f) return -1;

    // The handle is the index in m_groups. Groups are marked dead rather than erased by the
    // functions here, so the handles of the others do not shift.
    const auto handle = static_cast<int32_t>(m_groups.size());
    Group group;
    group.groupFlags = def.groupFlags;
    group.strength = def.strength;
    group.category = def.category;
    group.alive = true;
    group.angle = def.angle;
    group.angularVelocity = def.angularVelocity;
    m_groups.push_back(group);
    const int32_t first = Count();
    // The lattice is anchored to multiples of the stride in the world, not to the shape, so groups
    // made side by side share one lattice. With stride 0.75 and a lower bound of 1.0 the first
    // column is 0.75, and TestPoint drops what lies outside.
    for (float y = std::floor(box.lowerBound.y / stride) * stride; y < box.upperBound.y; y += stride) {
        for (float x = std::floor(box.lowerBound.x / stride) * stride; x < box.upperBound.x; x += stride) {
            const b2Vec2 p(x, y);
            if (!shape->TestPoint(xf, p)) continue;
            // Each particle starts with the velocity of a turning solid: the group's own plus the
            // spin times its arm from the group's origin.
            const b2Vec2 v = b2Vec2(def.vx, def.vy) + b2Cross(def.angularVelocity, p - xf.p);
            const int32_t i = CreateParticle(def.flags, x, y, v.x, v.y, def.colour, def.category);
            // A refused particle ends the row. The group keeps those already made, so a nearly
            // full system gives a partial group and still returns its handle.
            if (i < 0) break;
            m_group[i] = handle;
        }
    }
    const int32_t last = Count();
    if (def.flags & SOFT_SPRING) {
        // The reach is 1.5 diameters, which joins lattice neighbours at 0.75 and diagonals at
        // about 1.06. The new particles sit in one run from first to last, and starting b after a
        // makes each pair once. The work grows with the square of the group's size.
        const float reach = 2.0f * m_radius * 1.5f;
        for (int32_t a = first; a < last; ++a) {
            for (int32_t b = a + 1; b < last; ++b) {
                const float dx = m_x[b] - m_x[a], dy = m_y[b] - m_y[a];
                const float d2 = dx * dx + dy * dy;
                if (d2 < reach * reach) m_springs.push_back(Pair{a, b, std::sqrt(d2), def.strength});
            }
        }
    }
    CaptureRest(handle);
    return handle;
}

// Stores each member's offset from the group's centre as the shape SolveGroups later restores.
// Members at x 1 and 3 have their centre at 2 and rest offsets -1 and 1. Whatever turn the group
// has now is part of that shape, hence the angle goes back to zero.
void CPhysicsSoftBodies::CaptureRest(int32_t handle) {
    float cx = 0, cy = 0;
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        if (m_group[i] != handle) continue;
        cx += m_x[i];
        cy += m_y[i];
        ++n;
    }
    // Without members there is no centre to divide out, and the group's angle is left as it was.
    if (n == 0) return;
    cx /= static_cast<float>(n);
    cy /= static_cast<float>(n);
    for (int32_t i = 0; i < Count(); ++i) {
        if (m_group[i] != handle) continue;
        m_restX[i] = m_x[i] - cx;
        m_restY[i] = m_y[i] - cy;
    }
    m_groups[handle].angle = 0.0f;
}

bool CPhysicsSoftBodies::Solid(int32_t handle) const {
    // A handle of -1 means no group and is not solid. Other handles are used as an index without a
    // check, so they must come from m_group.
    return handle >= 0 && (m_groups[static_cast<size_t>(handle)].groupFlags & SOFT_GROUP_SOLID) != 0;
}

bool CPhysicsSoftBodies::GroupExists(int32_t handle) const {
    return handle >= 0 && handle < static_cast<int32_t>(m_groups.size()) && m_groups[handle].alive;
}

// Relabels the members, then takes their present arrangement as the rest shape of the merged
// group. The flags and strength of `to` apply from then on, and those of `from` no longer count.
void CPhysicsSoftBodies::JoinGroups(int32_t to, int32_t from) {
    // Joining a group to itself has to stop here, or the group would be marked dead while its
    // particles still carry its handle.
    if (!GroupExists(to) || !GroupExists(from) || to == from) return;
    for (int32_t& g : m_group) {
        if (g == from) g = to;
    }
    m_groups[from].alive = false;
    CaptureRest(to);
}

// The group is dead at once, while its particles keep their handle and their place in the arrays
// until RemoveZombies runs.
void CPhysicsSoftBodies::DeleteGroup(int32_t handle) {
    if (!GroupExists(handle)) return;
    for (int32_t i = 0; i < Count(); ++i) {
        if (m_group[i] == handle) DeleteParticle(i);
    }
    m_groups[handle].alive = false;
}

// The indices are in rising order and go stale once RemoveZombies compacts the arrays. Particles
// already marked for removal are still listed.
std::vector<int32_t> CPhysicsSoftBodies::GroupParticles(int32_t handle) const {
    std::vector<int32_t> out;
    if (!GroupExists(handle)) return out;
    for (int32_t i = 0; i < Count(); ++i) {
        if (m_group[i] == handle) out.push_back(i);
    }
    return out;
}

SoftGroupInfo CPhysicsSoftBodies::GroupInfo(int32_t handle) const {
    SoftGroupInfo info{};
    if (!GroupExists(handle)) return info;
    const std::vector<int32_t> members = GroupParticles(handle);
    const float stride = kStride * 2.0f * m_radius;
    // A particle stands for one lattice cell of material. With radius 0.5 and density 1 the stride
    // is 0.75 and the mass 0.5625. SolveBodies and SolveCollision use the same mass.
    const float particleMass = m_density * stride * stride;
    info.count = static_cast<int32_t>(members.size());
    info.groupFlags = m_groups[handle].groupFlags;
    if (members.empty()) return info;
    for (int32_t i : members) {
        info.centreX += m_x[i];
        info.centreY += m_y[i];
        info.vx += m_vx[i];
        info.vy += m_vy[i];
    }
    const auto n = static_cast<float>(members.size());
    info.centreX /= n;
    info.centreY /= n;
    info.vx /= n;
    info.vy /= n;
    info.mass = particleMass * n;
    float angular = 0;
    // The second pass needs the finished centre and mean velocity: spin is measured about the
    // centre with the shared motion taken out.
    for (int32_t i : members) {
        const float rx = m_x[i] - info.centreX, ry = m_y[i] - info.centreY;
        info.inertia += particleMass * (rx * rx + ry * ry);
        angular += particleMass * (rx * (m_vy[i] - info.vy) - ry * (m_vx[i] - info.vx));
    }
    // A lone particle has no inertia about itself, so its spin is reported as zero instead of
    // dividing by zero.
    info.angularVelocity = info.inertia > 0.0f ? angular / info.inertia : 0.0f;
    info.x = info.centreX;
    info.y = info.centreY;
    // This is the turn since the last CaptureRest, as SolveGroups found it. It stays zero for a
    // group that is neither rigid nor elastic.
    info.angle = m_groups[handle].angle;
    return info;
}

void CPhysicsSoftBodies::SetGroupFlags(int32_t handle, uint32_t flags) {
    if (GroupExists(handle)) m_groups[handle].groupFlags = flags;
}

// --- the step -------------------------------------------------------------------------------

void CPhysicsSoftBodies::RemoveZombies() {
    if (!m_anyZombie) return;
    // Lowered before the loop, so a deletion requested from within m_goodbye raises it again for
    // the next call.
    m_anyZombie = false;
    const int32_t n = Count();
    // Maps old indices to new ones, with -1 for removed particles. If particle 1 of 0, 1, 2 goes,
    // the map is 0, -1, 1: a spring 0-2 becomes 0-1, and a spring 0-1 is dropped.
    std::vector<int32_t> remap(static_cast<size_t>(n), -1);
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (m_flags[i] & SOFT_ZOMBIE) {
            // The listener gets the index the particle had before this compaction.
            if ((m_flags[i] & SOFT_DESTRUCTION_LISTENER) && m_goodbye) m_goodbye(i, m_category[i]);
            continue;
        }
        // kept does not run ahead of i, so copying down in place overwrites only entries that were
        // already read. A new per-particle array has to be added both here and to the resizing
        // below.
        remap[i] = kept;
        m_x[kept] = m_x[i];
        m_y[kept] = m_y[i];
        m_vx[kept] = m_vx[i];
        m_vy[kept] = m_vy[i];
        m_flags[kept] = m_flags[i];
        m_colour[kept] = m_colour[i];
        m_category[kept] = m_category[i];
        m_group[kept] = m_group[i];
        m_restX[kept] = m_restX[i];
        m_restY[kept] = m_restY[i];
        ++kept;
    }
    for (auto* v : {&m_x, &m_y, &m_vx, &m_vy, &m_restX, &m_restY}) v->resize(static_cast<size_t>(kept));
    m_flags.resize(static_cast<size_t>(kept));
    m_colour.resize(static_cast<size_t>(kept));
    m_category.resize(static_cast<size_t>(kept));
    m_group.resize(static_cast<size_t>(kept));
    size_t springs = 0;
    for (const Pair& p : m_springs) {
        if (remap[p.a] < 0 || remap[p.b] < 0) continue;
        m_springs[springs++] = Pair{remap[p.a], remap[p.b], p.rest, p.strength};
    }
    m_springs.resize(springs);
    // Groups left without particles go, unless they may be empty.
    std::vector<int32_t> counts(m_groups.size(), 0);
    for (int32_t g : m_group) {
        if (g >= 0) ++counts[static_cast<size_t>(g)];
    }
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].alive && counts[g] == 0 && !(m_groups[g].groupFlags & SOFT_GROUP_CAN_BE_EMPTY)) {
            m_groups[g].alive = false;
        }
    }
}

// Sorts the particles by cell so that a cell is one run of equal keys. Cells are one diameter
// wide, so two particles in contact are in the same or adjacent cells. Equal keys fall back to the
// particle index, which fixes the order. The result describes positions at this moment and is not
// updated as particles move.
void CPhysicsSoftBodies::BuildGrid() {
    const int32_t n = Count();
    const float inv = 1.0f / (2.0f * m_radius);
    std::vector<std::pair<int64_t, int32_t>> proxies(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ix = CellCoord(m_x[i], inv);
        const int32_t iy = CellCoord(m_y[i], inv);
        proxies[i] = {CellKey(ix, iy), i};
    }
    std::sort(proxies.begin(), proxies.end());
    m_cellKeys.resize(static_cast<size_t>(n));
    m_cellIndex.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        m_cellKeys[i] = proxies[i].first;
        m_cellIndex[i] = proxies[i].second;
    }
}

// Lists each touching pair once. A cell looks at itself and at four neighbours with larger keys;
// the other four neighbours find this cell when their own turn comes.
void CPhysicsSoftBodies::FindContacts() {
    m_contacts.clear();
    const float diameter = 2.0f * m_radius;
    const float d2max = diameter * diameter;
    const auto n = static_cast<int32_t>(m_cellKeys.size());
    auto addPair = [&](int32_t a, int32_t b) {
        const float dx = m_x[b] - m_x[a], dy = m_y[b] - m_y[a];
        const float d2 = dx * dx + dy * dy;
        if (d2 >= d2max) return;
        // Walls do not move, so a contact between two of them would have no effect.
        if ((m_flags[a] & SOFT_WALL) && (m_flags[b] & SOFT_WALL)) return;
        const float d = std::sqrt(d2);
        // Particles at the same spot get a zero normal. Their contact still adds its full weight,
        // but gives no direction to push in.
        const float inv = d > b2_epsilon ? 1.0f / d : 0.0f;
        // The weight runs from 0 at one diameter apart to 1 at the same spot, so 0.75 diameters
        // gives 0.25. The normal points from a to b, and the signs in Solve depend on that.
        m_contacts.push_back(Contact{a, b, 1.0f - d / diameter, dx * inv, dy * inv});
    };
    for (int32_t start = 0; start < n;) {
        const int64_t key = m_cellKeys[start];
        int32_t end = start;
        while (end < n && m_cellKeys[end] == key) ++end;
        // Pairs within the cell.
        for (int32_t i = start; i < end; ++i) {
            for (int32_t j = i + 1; j < end; ++j) addPair(m_cellIndex[i], m_cellIndex[j]);
        }
        // Pairs with the right cell and the three cells of the row below.
        const int32_t ix = CellX(key), iy = CellY(key);
        const int64_t neighbours[4] = {CellKey(ix + 1, iy), CellKey(ix - 1, iy + 1), CellKey(ix, iy + 1),
                                       CellKey(ix + 1, iy + 1)};
        for (int64_t nk : neighbours) {
            // The four neighbour keys are larger than this cell's key, so the search can begin
            // after its run.
            auto lo = std::lower_bound(m_cellKeys.begin() + end, m_cellKeys.end(), nk);
            for (auto it = lo; it != m_cellKeys.end() && *it == nk; ++it) {
                const auto j = static_cast<int32_t>(it - m_cellKeys.begin());
                for (int32_t i = start; i < end; ++i) addPair(m_cellIndex[i], m_cellIndex[j]);
            }
        }
        start = end;
    }
}

void CPhysicsSoftBodies::Step(float dt) {
    // Comes before the early return, so deletions take effect even in a step without time. It must
    // also come before the iterations, since removing particles changes the indices that contacts
    // and springs hold.
    RemoveZombies();
    if (Count() == 0 || !(dt > 0.0f) || !(m_radius > 0.0f)) return;
    // Small particles under strong gravity take several iterations per step.
    const b2Vec2 g = m_gravityScale * m_world->World()->GetGravity();
    // With gravity 10, radius 0.1 and a step of 1/60 s, the root is 100, times dt about 1.67, so
    // two iterations run. The count is held between 1 and 8.
    const float perStep = std::ceil(std::sqrt(g.Length() / (0.01f * m_radius)) * dt);
    const int32_t iterations = static_cast<int32_t>(b2Clamp(perStep, 1.0f, 8.0f));
    for (int32_t i = 0; i < iterations; ++i) Solve(dt / static_cast<float>(iterations));
}

// Forces, springs and shapes change velocities, and the positions follow from them in the last
// loop. The exception is SolveBodies, which also moves particles out of fixtures. The later stages
// work on where a particle would be after dt, so each must see the velocities left by the stage
// before it.
void CPhysicsSoftBodies::Solve(float dt) {
    const int32_t n = Count();
    const b2Vec2 g = m_gravityScale * m_world->World()->GetGravity();
    for (int32_t i = 0; i < n; ++i) {
        if (m_flags[i] & SOFT_WALL) continue;
        m_vx[i] += dt * g.x;
        m_vy[i] += dt * g.y;
    }
    // The grid comes first because FindContacts and the later ForEachNear calls read it.
    // BondReactive then needs the contacts, and must run before SolveSprings for new bonds to act
    // in this iteration.
    BuildGrid();
    FindContacts();
    BondReactive();

    const float diameter = 2.0f * m_radius;
    // The speed that covers one diameter in this iteration. The strengths are fractions of it,
    // which lets them keep their meaning when dt or the radius changes.
    const float criticalVelocity = diameter / dt;
    const float criticalPressure = m_density * criticalVelocity * criticalVelocity;
    const float pressurePerWeight = kPressureStrength * criticalPressure;
    // Turns pressure into a change of speed. Multiplied out, one critical pressure gives exactly
    // one critical velocity.
    const float velocityPerPressure = dt / (m_density * diameter);

    m_weight.assign(static_cast<size_t>(n), 0.0f);
    for (const Contact& c : m_contacts) {
        m_weight[c.a] += c.w;
        m_weight[c.b] += c.w;
    }
    SolveBodies(dt);  // adds the weights of fixtures and pushes particles out of them

    m_pressure.assign(static_cast<size_t>(n), 0.0f);
    for (int32_t i = 0; i < n; ++i) {
        // A weight of 3 gives 0.05 * 2 = 0.1 of the critical pressure, and the cap of 0.25 is
        // reached at a weight of 6. Weights up to 1 give none, so sparse particles are not pulled
        // together by negative pressure.
        const float h = pressurePerWeight * std::max(0.0f, m_weight[i] - kMinWeight);
        m_pressure[i] = std::min(h, kMaxPressure * criticalPressure);
    }
    // Adds to m_pressure, so it has to follow the loop that fills it and precede the contact loop
    // that spends it.
    SolveStaticPressure(dt);
    std::vector<float> tensileX, tensileY;
    bool anyTensile = false;
    for (uint32_t f : m_flags) anyTensile |= (f & SOFT_TENSILE) != 0;
    if (anyTensile) {
        tensileX.assign(static_cast<size_t>(n), 0.0f);
        tensileY.assign(static_cast<size_t>(n), 0.0f);
        for (const Contact& c : m_contacts) {
            // Sums for each particle the directions away from its neighbours. Inside the fluid
            // they largely cancel, while at the surface they point outward.
            tensileX[c.a] -= c.w * c.nx;
            tensileY[c.a] -= c.w * c.ny;
            tensileX[c.b] += c.w * c.nx;
            tensileY[c.b] += c.w * c.ny;
        }
    }
    // The contact weight at lattice spacing, 0.25. Powder pushes only when a pair is closer than
    // that, so a fresh lattice stays at rest.
    const float powderMinWeight = 1.0f - kStride;
    for (const Contact& c : m_contacts) {
        const int32_t a = c.a, b = c.b;
        const uint32_t both = m_flags[a] | m_flags[b];
        // Pressure.
        float f = velocityPerPressure * c.w * (m_pressure[a] + m_pressure[b]);
        float fx = f * c.nx, fy = f * c.ny;
        // Damping of approaching pairs.
        const float vn = (m_vx[b] - m_vx[a]) * c.nx + (m_vy[b] - m_vy[a]) * c.ny;
        // vn is negative while the pair closes in, so subtracting it adds a push apart. Separating
        // pairs are not slowed.
        if (vn < 0.0f) {
            fx -= m_damping * c.w * vn * c.nx;
            fy -= m_damping * c.w * vn * c.ny;
        }
        if (both & SOFT_POWDER && c.w > powderMinWeight) {
            const float p = kPowderStrength * criticalVelocity * (c.w - powderMinWeight);
            fx += p * c.nx;
            fy += p * c.ny;
        }
        // One repulsive particle is enough. Two particles without a group both hold -1, which
        // counts as the same group, so they do not repel.
        if ((both & SOFT_REPULSIVE) && m_group[a] != m_group[b]) {
            fx += kRepulsiveStrength * criticalVelocity * c.w * c.nx;
            fy += kRepulsiveStrength * criticalVelocity * c.w * c.ny;
        }
        // Solid groups push out the particles of other groups.
        if (m_group[a] != m_group[b] && (Solid(m_group[a]) || Solid(m_group[b]))) {
            fx += kEjectionStrength * criticalVelocity * c.w * c.nx;
            fy += kEjectionStrength * criticalVelocity * c.w * c.ny;
        }
        if ((m_flags[a] & SOFT_TENSILE) && (m_flags[b] & SOFT_TENSILE)) {
            const float h = m_weight[a] + m_weight[b];
            const float sx = tensileX[b] - tensileX[a], sy = tensileY[b] - tensileY[a];
            // Below a combined weight of 2 the first term is negative and pulls the pair together.
            // For h = 1.5, w = 0.25 and equal surface sums the result is 0.2 * -0.5 * 0.25 =
            // -0.025 critical velocities. The cap limits the outward side only.
            const float t = std::min(kTensilePressure * criticalVelocity * (h - 2.0f) +
                                         kTensileNormal * criticalVelocity * (sx * c.nx + sy * c.ny),
                                     kMaxForce * criticalVelocity) *
                            c.w;
            fx += t * c.nx;
            fy += t * c.ny;
        }
        if (!(m_flags[a] & SOFT_WALL)) {
            m_vx[a] -= fx;
            m_vy[a] -= fy;
        }
        if (!(m_flags[b] & SOFT_WALL)) {
            m_vx[b] += fx;
            m_vy[b] += fy;
        }
        if (both & SOFT_VISCOUS) {
            // Reads the velocities after the push above, then moves both toward each other by the
            // same amount. It may touch a wall's velocity, which is cleared again before anything
            // moves.
            const float dvx = kViscousStrength * c.w * (m_vx[b] - m_vx[a]);
            const float dvy = kViscousStrength * c.w * (m_vy[b] - m_vy[a]);
            m_vx[a] += dvx;
            m_vy[a] += dvy;
            m_vx[b] -= dvx;
            m_vy[b] -= dvy;
        }
        if ((m_flags[a] & SOFT_COLOUR_MIXING) && (m_flags[b] & SOFT_COLOUR_MIXING)) {
            uint32_t ca = m_colour[a], cb = m_colour[b];
            uint32_t ra = 0, rb = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const auto x = static_cast<int32_t>((ca >> shift) & 255);
                const auto y = static_cast<int32_t>((cb >> shift) & 255);
                // Moves each byte a quarter of the way to the other: 0 and 200 become 50 and 150.
                // What one gains the other loses, so the sum stays the same and neither leaves 0
                // to 255.
                const int32_t d = ((y - x) * 128) >> 9;
                ra |= static_cast<uint32_t>(x + d) << shift;
                rb |= static_cast<uint32_t>(y - d) << shift;
            }
            m_colour[a] = ra;
            m_colour[b] = rb;
        }
    }
    SolveSprings(dt);
    SolveGroups(dt);
    // Springs, group shapes and viscosity write to walls as well. Clearing their speed here,
    // before the barrier and collision stages, keeps walls in place.
    for (int32_t i = 0; i < n; ++i) {
        if (m_flags[i] & SOFT_WALL) {
            m_vx[i] = 0.0f;
            m_vy[i] = 0.0f;
        }
    }
    // The cap must precede the next two stages, because their search margins count on a particle
    // moving at most one diameter. Collision comes last, so a fixture has the final say over a
    // barrier.
    LimitVelocity(dt);
    SolveBarrier(dt);
    SolveCollision(dt);
    for (int32_t i = 0; i < n; ++i) {
        m_x[i] += dt * m_vx[i];
        m_y[i] += dt * m_vy[i];
    }
}

void CPhysicsSoftBodies::SolveBodies(float dt) {
    const int32_t n = Count();
    const float diameter = 2.0f * m_radius;
    b2AABB all;
    all.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    all.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    for (int32_t i = 0; i < n; ++i) {
        all.lowerBound = b2Min(all.lowerBound, b2Vec2(m_x[i], m_y[i]));
        all.upperBound = b2Max(all.upperBound, b2Vec2(m_x[i], m_y[i]));
    }
    // Two diameters leave room for the contact range here and for one capped move, since
    // SolveCollision reuses the same list of fixtures.
    const float reach = 2.0f * diameter;
    all.lowerBound -= b2Vec2(reach, reach);
    all.upperBound += b2Vec2(reach, reach);
    FixtureGather gather;
    m_world->World()->QueryAABB(&gather, all);
    // Borrowed pointers, replaced on each call. They are meant for the rest of this iteration and
    // must not be used after a fixture is destroyed.
    m_nearFixtures = gather.found;

    const float criticalVelocity = diameter / dt;
    const float criticalPressure = m_density * criticalVelocity * criticalVelocity;
    const float pressurePerWeight = kPressureStrength * criticalPressure;
    const float velocityPerPressure = dt / (m_density * diameter);
    const float stride = kStride * diameter;
    const float particleMass = m_density * stride * stride;
    for (b2Fixture* fixture : m_nearFixtures) {
        b2Body* body = fixture->GetBody();
        const bool dynamic = body->GetType() == b2_dynamicBody;
        // Static and kinematic bodies get zero, as if infinitely heavy, which makes the effective
        // mass below equal to the particle's own.
        const float invBodyMass = dynamic && body->GetMass() > 0.0f ? 1.0f / body->GetMass() : 0.0f;
        ForEachNear(fixture->GetAABB(0), diameter, [&](int32_t i) {
            const b2Vec2 p(m_x[i], m_y[i]);
            float d = 0;
            b2Vec2 normal;
            if (!ShapeDistance(fixture, p, &d, &normal) || d >= diameter) return;
            if (m_flags[i] & SOFT_WALL) return;
            // Goes past 1 once the particle is inside: at a depth of a quarter diameter it is
            // 1.25. The cap at 1.5 keeps deep particles from being thrown out.
            const float w = std::min(1.0f - d / diameter, 1.5f);
            m_weight[i] += w;
            if (d < 0.0f) {
                // Inside the shape: out to its surface, the inward speed removed.
                m_x[i] += normal.x * (b2_linearSlop - d);
                m_y[i] += normal.y * (b2_linearSlop - d);
                const float vn = m_vx[i] * normal.x + m_vy[i] * normal.y;
                if (vn < 0.0f) {
                    m_vx[i] -= vn * normal.x;
                    m_vy[i] -= vn * normal.y;
                }
            }
            // The reduced mass of the pair. A body as light as the particle halves it, and with it
            // the particle's change of speed.
            const float effective = 1.0f / (1.0f / particleMass + invBodyMass);
            const float h = pressurePerWeight * w;
            // Grows with the square of w. Against a fixed body w = 1 gives 0.05 of the critical
            // velocity, the pressure strength itself.
            const float push = velocityPerPressure * w * effective * h / particleMass;
            m_vx[i] += push * normal.x;
            m_vy[i] += push * normal.y;
            const b2Vec2 vb = body->GetLinearVelocityFromWorldPoint(p);
            const float vn = (m_vx[i] - vb.x) * normal.x + (m_vy[i] - vb.y) * normal.y;
            float damp = 0.0f;
            if (vn < 0.0f) {
                damp = -m_damping * std::min(w, 1.0f) * vn * effective / particleMass;
                m_vx[i] += damp * normal.x;
                m_vy[i] += damp * normal.y;
            }
            if (dynamic) {
                // The body receives the opposite of the particle's push and damping at the contact
                // point, which can also turn it. The last argument wakes a sleeping body.
                const float impulse = (push + damp) * particleMass;
                body->ApplyLinearImpulse(b2Vec2(-impulse * normal.x, -impulse * normal.y), p, true);
            }
        });
    }
}

// Visits the particles whose cells overlap the widened box. That can include some outside the box,
// so callers test the exact distance themselves. Cells are those of the last BuildGrid, and
// `visit` must not add or remove particles.
void CPhysicsSoftBodies::ForEachNear(const b2AABB& box, float margin, const std::function<void(int32_t)>& visit) {
    const float inv = 1.0f / (2.0f * m_radius);
    const int32_t x0 = CellCoord(box.lowerBound.x - margin, inv);
    const int32_t x1 = CellCoord(box.upperBound.x + margin, inv);
    const int32_t y0 = CellCoord(box.lowerBound.y - margin, inv);
    const int32_t y1 = CellCoord(box.upperBound.y + margin, inv);
    const double area = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(y1) - y0 + 1);
    // Picks the cheaper way: row by row for few cells, a plain scan otherwise. A box of 10 by 10
    // cells with 50 particles is scanned. The area is a double because the cell ranges can
    // overflow an integer product.
    if (area < static_cast<double>(m_cellKeys.size())) {
        for (int32_t iy = y0; iy <= y1; ++iy) {
            auto it = std::lower_bound(m_cellKeys.begin(), m_cellKeys.end(), CellKey(x0, iy));
            // A row's cells are contiguous in the sorted keys, so one search finds the start and
            // the loop runs to column x1.
            for (; it != m_cellKeys.end() && *it <= CellKey(x1, iy); ++it) {
                visit(m_cellIndex[static_cast<size_t>(it - m_cellKeys.begin())]);
            }
        }
        return;
    }
    for (size_t k = 0; k < m_cellKeys.size(); ++k) {
        const int32_t ix = CellX(m_cellKeys[k]), iy = CellY(m_cellKeys[k]);
        if (ix >= x0 && ix <= x1 && iy >= y0 && iy <= y1) visit(m_cellIndex[k]);
    }
}

// Corrects each spring by its length at the end of the move. With rest 1, a predicted length of
// 1.2 and strength 1, each end moves 0.05 closer, which takes back half of the stretch.
void CPhysicsSoftBodies::SolveSprings(float dt) {
    const float strength = kSpringStrength / dt;
    for (const Pair& p : m_springs) {
        // A spring rests while neither end has the flag, but stays in the list and acts again if
        // SetFlags restores it.
        if (!((m_flags[p.a] | m_flags[p.b]) & SOFT_SPRING)) continue;
        const float ax = m_x[p.a] + dt * m_vx[p.a], ay = m_y[p.a] + dt * m_vy[p.a];
        const float bx = m_x[p.b] + dt * m_vx[p.b], by = m_y[p.b] + dt * m_vy[p.b];
        const float dx = bx - ax, dy = by - ay;
        float r1 = std::sqrt(dx * dx + dy * dy);
        // Keeps the division defined. If the ends coincide, dx and dy are zero and no push
        // results.
        if (r1 < b2_epsilon) r1 = b2_epsilon;
        const float k = strength * p.strength * (p.rest - r1) / r1;
        m_vx[p.a] -= k * dx;
        m_vy[p.a] -= k * dy;
        m_vx[p.b] += k * dx;
        m_vy[p.b] += k * dy;
    }
}

// Elastic particles pull toward their rest shape matched to the group's
// current place and turn; rigid groups move exactly as that matched shape.
void CPhysicsSoftBodies::SolveGroups(float dt) {
    for (size_t g = 0; g < m_groups.size(); ++g) {
        Group& group = m_groups[g];
        if (!group.alive) continue;
        const bool rigid = (group.groupFlags & SOFT_GROUP_RIGID) != 0;
        const auto handle = static_cast<int32_t>(g);
        float cx = 0, cy = 0;
        int32_t count = 0;
        bool elastic = false;
        for (int32_t i = 0; i < Count(); ++i) {
            if (m_group[i] != handle) continue;
            // Uses where members would be after dt, so the correction below already includes the
            // forces applied so far.
            cx += m_x[i] + dt * m_vx[i];
            cy += m_y[i] + dt * m_vy[i];
            elastic |= (m_flags[i] & SOFT_ELASTIC) != 0;
            ++count;
        }
        // One elastic member is enough to go on. All members then shape the fit, but in a group
        // that is not rigid only the elastic ones are corrected.
        if (count == 0 || (!rigid && !elastic)) continue;
        cx /= static_cast<float>(count);
        cy /= static_cast<float>(count);
        float dot = 0, cross = 0;
        for (int32_t i = 0; i < Count(); ++i) {
            if (m_group[i] != handle) continue;
            const float qx = m_x[i] + dt * m_vx[i] - cx, qy = m_y[i] + dt * m_vy[i] - cy;
            // Compares each rest offset with its present one. The two sums are the cosine and sine
            // of the best fitting turn, up to scale: rest (1, 0) now at (0, 1) gives dot 0, cross
            // 1 and a quarter turn.
            dot += m_restX[i] * qx + m_restY[i] * qy;
            cross += m_restX[i] * qy - m_restY[i] * qx;
        }
        // With both sums zero, as for a single particle, no turn can be read and the last angle
        // stays.
        const float angle = (dot == 0.0f && cross == 0.0f) ? group.angle : std::atan2(cross, dot);
        group.angle = angle;
        const float c = std::cos(angle), s = std::sin(angle);
        // At 1 a member lands on its target in this iteration, so the shape holds. An elastic
        // group of strength 1 closes a quarter of the gap.
        const float k = rigid ? 1.0f : kElasticStrength * group.strength;
        for (int32_t i = 0; i < Count(); ++i) {
            if (m_group[i] != handle) continue;
            if (!rigid && !(m_flags[i] & SOFT_ELASTIC)) continue;
            const float tx = cx + c * m_restX[i] - s * m_restY[i];
            const float ty = cy + s * m_restX[i] + c * m_restY[i];
            const float qx = m_x[i] + dt * m_vx[i], qy = m_y[i] + dt * m_vy[i];
            m_vx[i] += k * (tx - qx) / dt;
            m_vy[i] += k * (ty - qy) / dt;
        }
    }
}

// Caps the speed at one diameter per iteration: radius 0.1 and dt 0.01 allow 20. Both components
// shrink by the same factor, which keeps the direction.
void CPhysicsSoftBodies::LimitVelocity(float dt) {
    const float limit = 2.0f * m_radius / dt;
    const float limit2 = limit * limit;
    for (int32_t i = 0; i < Count(); ++i) {
        const float v2 = m_vx[i] * m_vx[i] + m_vy[i] * m_vy[i];
        if (v2 > limit2) {
            const float k = limit / std::sqrt(v2);
            m_vx[i] *= k;
            m_vy[i] *= k;
        }
    }
}

// Static-pressure particles: the pressure of each is relaxed toward the
// weighted pressure of its static-pressure neighbours plus its own load, so
// the weight of a column reaches its bottom and the column resists
// squeezing. Added to the ordinary pressure.
void CPhysicsSoftBodies::SolveStaticPressure(float dt) {
    const int32_t n = Count();
    bool any = false;
    for (uint32_t f : m_flags) any |= (f & SOFT_STATIC_PRESSURE) != 0;
    if (!any) return;
    const float diameter = 2.0f * m_radius;
    const float criticalVelocity = diameter / dt;
    const float criticalPressure = m_density * criticalVelocity * criticalVelocity;
    const float pressurePerWeight = kStaticPressureStrength * criticalPressure;
    const float maxPressure = kMaxPressure * criticalPressure;
    std::vector<float> pressure(static_cast<size_t>(n), 0.0f), accumulated(static_cast<size_t>(n));
    // Each sweep reads the pressures of the sweep before and writes new ones after the sums are
    // done, so particle order does not matter. A load spreads one contact further per sweep.
    for (int32_t t = 0; t < kStaticPressureIterations; ++t) {
        std::fill(accumulated.begin(), accumulated.end(), 0.0f);
        for (const Contact& c : m_contacts) {
            if (!(m_flags[c.a] & m_flags[c.b] & SOFT_STATIC_PRESSURE)) continue;
            accumulated[c.a] += c.w * pressure[c.b];
            accumulated[c.b] += c.w * pressure[c.a];
        }
        for (int32_t i = 0; i < n; ++i) {
            if (!(m_flags[i] & SOFT_STATIC_PRESSURE)) continue;
            const float w = m_weight[i];
            // The relaxation term keeps the divisor above zero for a particle without contacts. A
            // weight of 3 with no neighbour pressure gives 0.05 * 2 / 3.2, about 0.031 of the
            // critical pressure. Weights below 1 can turn this negative, which the clamp stops.
            const float h = (accumulated[i] + pressurePerWeight * (w - kMinWeight)) / (w + kStaticPressureRelaxation);
            pressure[i] = b2Clamp(h, 0.0f, maxPressure);
        }
    }
    for (int32_t i = 0; i < n; ++i) m_pressure[i] = std::min(m_pressure[i] + pressure[i], maxPressure);
}

// Two barrier particles closer than a diameter make a segment (wall
// particles among them too, though walls make no contacts with each other);
// a particle of another group whose step would take it across the segment
// moves with the segment instead (its velocity becomes the segment's at the
// crossing point).
void CPhysicsSoftBodies::SolveBarrier(float dt) {
    const float diameter = 2.0f * m_radius;
    std::vector<std::pair<int32_t, int32_t>> segments;
    for (int32_t a = 0; a < Count(); ++a) {
        if (!(m_flags[a] & SOFT_BARRIER)) continue;
        b2AABB at;
        at.lowerBound.Set(m_x[a], m_y[a]);
        at.upperBound = at.lowerBound;
        ForEachNear(at, diameter, [&](int32_t b) {
            // Taking only b above a stores each segment once and skips the particle itself.
            if (b <= a || !(m_flags[b] & SOFT_BARRIER)) return;
            const float dx = m_x[b] - m_x[a], dy = m_y[b] - m_y[a];
            if (dx * dx + dy * dy < diameter * diameter) segments.emplace_back(a, b);
        });
    }
    for (const std::pair<int32_t, int32_t>& segment : segments) {
        const int32_t a = segment.first, b = segment.second;
        const float ax0 = m_x[a], ay0 = m_y[a], bx0 = m_x[b], by0 = m_y[b];
        const float ax1 = ax0 + dt * m_vx[a], ay1 = ay0 + dt * m_vy[a];
        const float bx1 = bx0 + dt * m_vx[b], by1 = by0 + dt * m_vy[b];
        b2AABB box;
        // The box holds the segment at both its start and its end, and the margin adds the
        // diameter a capped particle can travel.
        box.lowerBound.Set(std::min({ax0, ax1, bx0, bx1}), std::min({ay0, ay1, by0, by1}));
        box.upperBound.Set(std::max({ax0, ax1, bx0, bx1}), std::max({ay0, ay1, by0, by1}));
        ForEachNear(box, 2.0f * m_radius, [&](int32_t c) {
            if (c == a || c == b || (m_flags[c] & SOFT_WALL)) return;
            // Members of either end's group pass freely. Particles without a group are tested,
            // even if the ends have no group either.
            if (m_group[c] >= 0 && (m_group[c] == m_group[a] || m_group[c] == m_group[b])) return;
            const float cx0 = m_x[c], cy0 = m_y[c];
            const float cx1 = cx0 + dt * m_vx[c], cy1 = cy0 + dt * m_vy[c];
            const float before = Side(ax0, ay0, bx0, by0, cx0, cy0);
            const float after = Side(ax1, ay1, bx1, by1, cx1, cy1);
            // The start is judged against the segment's old place and the end against its new one,
            // so a moving barrier catches a still particle too. A particle starting exactly on the
            // line counts as crossing.
            if ((before > 0.0f) == (after > 0.0f) && before != 0.0f) return;
            // Where along the segment the particle's path meets it.
            const float sx = bx1 - ax1, sy = by1 - ay1;
            const float length2 = sx * sx + sy * sy;
            if (length2 <= 0.0f) return;
            // Places the particle's end point along the moved segment, 0 at a and 1 at b. Beyond
            // the ends it passes by.
            const float s = ((cx1 - ax1) * sx + (cy1 - ay1) * sy) / length2;
            if (s < 0.0f || s > 1.0f) return;
            // At s = 0.5 the particle takes the average of both ends' velocities and so keeps its
            // side while the segment moves.
            m_vx[c] = m_vx[a] + s * (m_vx[b] - m_vx[a]);
            m_vy[c] = m_vy[a] + s * (m_vy[b] - m_vy[a]);
        });
    }
}

// Reactive particles bond, by a spring at their present distance, to each
// spring particle they touch that they are not bonded to yet; the flag then
// clears, so each reaction happens once.
void CPhysicsSoftBodies::BondReactive() {
    bool any = false;
    for (uint32_t f : m_flags) any |= (f & SOFT_REACTIVE) != 0;
    if (!any) return;
    std::vector<std::pair<int32_t, int32_t>> bonded;
    bonded.reserve(m_springs.size());
    // Each pair is stored smaller index first, so the search finds a bond whichever way round the
    // contact lists it.
    for (const Pair& p : m_springs) bonded.emplace_back(std::min(p.a, p.b), std::max(p.a, p.b));
    std::sort(bonded.begin(), bonded.end());
    const float diameter = 2.0f * m_radius;
    for (const Contact& c : m_contacts) {
        const uint32_t either = m_flags[c.a] | m_flags[c.b];
        // The reactive and the spring flag may sit on different particles or on the same one.
        if (!(either & SOFT_REACTIVE) || !(either & SOFT_SPRING) || (either & SOFT_ZOMBIE)) continue;
        if ((m_flags[c.a] & SOFT_WALL) && (m_flags[c.b] & SOFT_WALL)) continue;
        const std::pair<int32_t, int32_t> key(std::min(c.a, c.b), std::max(c.a, c.b));
        if (std::binary_search(bonded.begin(), bonded.end(), key)) continue;
        const float ga = m_group[c.a] >= 0 ? m_groups[static_cast<size_t>(m_group[c.a])].strength : 1.0f;
        const float gb = m_group[c.b] >= 0 ? m_groups[static_cast<size_t>(m_group[c.b])].strength : 1.0f;
        // Turns the contact weight back into a distance: 0.25 gives 0.75 diameters. The weaker
        // group's strength applies, and a particle without a group counts as 1.
        m_springs.push_back(Pair{c.a, c.b, (1.0f - c.w) * diameter, std::min(ga, gb)});
        // Inserted in sorted place, since the binary search above relies on the order.
        bonded.insert(std::upper_bound(bonded.begin(), bonded.end(), key), key);
    }
    // Clears the flag on every particle, including those that touched nothing, so a reaction has
    // to be asked for again.
    for (uint32_t& f : m_flags) f &= ~SOFT_REACTIVE;
}

// Particles that would cross a fixture this step stop at its surface.
void CPhysicsSoftBodies::SolveCollision(float dt) {
    const float stride = kStride * 2.0f * m_radius;
    const float particleMass = m_density * stride * stride;
    for (b2Fixture* fixture : m_nearFixtures) {
        b2Body* body = fixture->GetBody();
        // One diameter for the longest capped move, plus a radius to spare.
        ForEachNear(fixture->GetAABB(0), 2.0f * m_radius + m_radius, [&](int32_t i) {
            if (m_flags[i] & SOFT_WALL) return;
            b2RayCastInput input;
            input.p1.Set(m_x[i], m_y[i]);
            input.p2.Set(m_x[i] + dt * m_vx[i], m_y[i] + dt * m_vy[i]);
            input.maxFraction = 1.0f;
            if (b2DistanceSquared(input.p1, input.p2) < b2_epsilon * b2_epsilon) return;
            b2RayCastOutput output;
            // The ray covers just this iteration's move. Box2D reports no hit for a ray that
            // starts inside a solid shape; SolveBodies has already pushed such particles toward
            // the surface.
            if (!fixture->RayCast(&output, input, 0)) return;
            const b2Vec2 n = output.normal;
            const b2Vec2 p = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2 + b2_linearSlop * n;
            // The velocity that brings the particle to p, just off the surface, when Solve moves
            // it by dt.
            const b2Vec2 v = (1.0f / dt) * (p - input.p1);
            if (body->GetType() == b2_dynamicBody) {
                // The momentum the particle loses goes to the body at the point of impact.
                const b2Vec2 f = particleMass * (b2Vec2(m_vx[i], m_vy[i]) - v);
                body->ApplyLinearImpulse(f, p, true);
            }
            // Stored at once, so the ray against the next fixture follows the shortened path.
            m_vx[i] = v.x;
            m_vy[i] = v.y;
        });
    }
}
