// The soft-body particle builtins (physics_particle_*): particles, groups,
// region deletion, parameters, buffer reads and sprite drawing.
#include <cmath>
#include <functional>

#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/file/buffer_cursor.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_builtin_support.h"
#include "engine/physics/physics_install.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// The current world, or null after "<name>() <no world>".
CPhysicsWorld* World(const char* name) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr) ReportError("%s() %s", name, PHYSICS_NO_WORLD);
    return world;
}

// Engine colour (0xBBGGRR) and alpha as the particles keep them.
uint32_t ParticleColour(int32_t colour, float alpha) {
    // Packs the colour into the low 24 bits and the alpha into the top byte. Colour 0x0000FF with
    // alpha 0.5 gives 0x7F0000FF, since 127.5 is cut down to 127. The mask drops whatever the
    // script left above the colour bits, which would otherwise mix with the alpha.
    const auto c = static_cast<uint32_t>(colour) & 0xFFFFFFu;
    // A non-finite alpha becomes 0 before the cast, because converting NaN or infinity to an
    // integer is undefined in C++.
    const uint32_t a = static_cast<uint32_t>(std::isfinite(alpha) ? static_cast<int32_t>(alpha * 255.0f) : 0) & 255u;
    return c | (a << 24);
}

bool Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// A convex polygon Box2D accepts from up to 8 points (metres), or false.
bool MakePolygon(const std::vector<float>& xy, b2PolygonShape* out) {
    // The list is flat, x then y, so 20 floats are 10 points, of which the first 8 are used.
    // Points beyond Box2D's maximum are ignored, not reported.
    const size_t n = std::min<size_t>(xy.size() / 2, b2_maxPolygonVertices);
    if (n < 3) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    size_t distinct = 0;
    // Copies the points that differ from those kept so far. Points closer than half a linear slop
    // count as one, the tolerance b2PolygonShape::Set uses when it welds vertices. Dropping them
    // first makes the count below reliable: a square given with its first corner repeated at the
    // end still yields four corners.
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2 p(xy[2 * i], xy[2 * i + 1]);
        if (!Finite(p.x, p.y)) return false;
        bool unique = true;
        for (size_t j = 0; j < distinct && unique; ++j) {
            unique = b2DistanceSquared(v[j], p) >= 0.25f * b2_linearSlop * b2_linearSlop;
        }
        if (unique) v[distinct++] = p;
    }
    // Fewer than three distinct corners would trip an assert inside Set, so this is a plain false
    // for the caller to report.
    if (distinct < 3) return false;
    // Points on one line make no hull.
    float area = 0;
    // Fans triangles out from the first point and keeps the largest cross product, which is twice
    // a triangle's area. For (0,0), (1,0), (0,1) it is 1; for points on one line every product is
    // about 0. The absolute value makes the winding direction irrelevant.
    for (size_t i = 1; i + 1 < distinct; ++i) area = std::max(area, std::fabs(b2Cross(v[i] - v[0], v[i + 1] - v[0])));
    if (area <= 2.0f * b2_linearSlop * b2_linearSlop) return false;
    // Set builds the convex hull, so the order of the points does not matter and an inward corner
    // is filled in.
    out->Set(v, static_cast<int32>(distinct));
    return true;
}

BUILTIN(F_Create) {
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 8, "physics_particle_create")) return;
    CPhysicsWorld* w = World("physics_particle_create");
    if (w == nullptr) return;
    const float s = w->m_scale;
    // Only the position is tested here. The test comes before scaling and leaves the stored -1 as
    // the result when it fails.
    if (!Finite(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2))) {
        ReportError("physics_particle_create() - the position must be finite");
        return;
    }
    // Position and velocity are both scaled, so speeds are given in room units per second. The
    // returned number is the solver's particle index, the one that F_GetDataParticle also accepts.
    const int32_t index = w->SoftBodies().CreateParticle(
        Arg_GetUint32(args, 0), Arg_GetFloat(args, 1) * s, Arg_GetFloat(args, 2) * s, Arg_GetFloat(args, 3) * s,
        Arg_GetFloat(args, 4) * s, ParticleColour(Arg_GetInt32(args, 5), Arg_GetFloat(args, 6)), Arg_GetInt32(args, 7));
    RValue_AssignReal(result, index);
}

// Shares its name with a joint builtin in another source file; both sit in unnamed namespaces, so
// they do not clash. Moving either out of its namespace would break that.
BUILTIN(F_Delete) {
    if (!PhysicsArgs(argc, 1, "physics_particle_delete")) return;
    if (CPhysicsWorld* w = World("physics_particle_delete")) w->SoftBodies().DeleteParticle(Arg_GetInt32(args, 0));
}

BUILTIN(F_DeleteCircle) {
    if (!PhysicsArgs(argc, 3, "physics_particle_delete_region_circle")) return;
    CPhysicsWorld* w = World("physics_particle_delete_region_circle");
    if (w == nullptr) return;
    const float s = w->m_scale;
    // Everything is scaled once before the lambda captures it, because DeleteWhere hands over
    // particle positions in solver units. Comparing squares avoids a square root and makes the
    // sign of the radius irrelevant. A particle exactly on the rim is deleted.
    const float cx = Arg_GetFloat(args, 0) * s, cy = Arg_GetFloat(args, 1) * s, r = Arg_GetFloat(args, 2) * s;
    w->SoftBodies().DeleteWhere([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

BUILTIN(F_DeleteBox) {
    if (!PhysicsArgs(argc, 4, "physics_particle_delete_region_box")) return;
    CPhysicsWorld* w = World("physics_particle_delete_region_box");
    if (w == nullptr) return;
    const float s = w->m_scale;
    const float cx = Arg_GetFloat(args, 0) * s, cy = Arg_GetFloat(args, 1) * s;
    // Arguments 2 and 3 are half extents: a centre x of 50 with a value of 10 covers 40 to 60,
    // edges included. The absolute value keeps a negative size from matching nothing.
    const float hw = std::fabs(Arg_GetFloat(args, 2) * s), hh = std::fabs(Arg_GetFloat(args, 3) * s);
    w->SoftBodies().DeleteWhere([=](float x, float y) { return std::fabs(x - cx) <= hw && std::fabs(y - cy) <= hh; });
}

BUILTIN(F_DeletePoly) {
    if (!PhysicsArgs(argc, 1, "physics_particle_delete_region_poly")) return;
    CPhysicsWorld* w = World("physics_particle_delete_region_poly");
    if (w == nullptr) return;
    CDS_List* list = DS_GetList(Arg_GetInt32(args, 0));
    if (list == nullptr) {
        ReportError("Data structure with index does not exist.");
        return;
    }
    std::vector<float> xy;
    // The list alternates x and y. An odd last value is dropped and at most 8 pairs are read, so 7
    // values give 3 corners. No pairs at all is a silent no-op, while 1 or 2 pairs go on to
    // MakePolygon and are reported as too few.
    const int32_t pairs = std::min(list->Size() / 2, static_cast<int32_t>(b2_maxPolygonVertices));
    if (pairs == 0) return;
    for (int32_t i = 0; i < 2 * pairs; ++i) xy.push_back(static_cast<float>(RValue_ToReal(&list->Slots()[i])) * w->m_scale);
    b2PolygonShape polygon;
    if (!MakePolygon(xy, &polygon)) {
        ReportError("physics_particle_delete_region_poly() - the points must make a polygon of at least 3 corners");
        return;
    }
    // The corners are already world positions, so the shape is tested with no offset and no
    // rotation.
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    // The lambda refers to the local polygon and transform by reference, so it must not be kept
    // beyond this call.
    w->SoftBodies().DeleteWhere([&](float x, float y) { return polygon.TestPoint(identity, b2Vec2(x, y)); });
}

BUILTIN(F_SetFlags) {
    if (!PhysicsArgs(argc, 2, "physics_particle_set_flags")) return;
    if (CPhysicsWorld* w = World("physics_particle_set_flags")) {
        w->SoftBodies().SetFlags(Arg_GetInt32(args, 0), Arg_GetUint32(args, 1));
    }
}

BUILTIN(F_SetCategoryFlags) {
    if (!PhysicsArgs(argc, 2, "physics_particle_set_category_flags")) return;
    if (CPhysicsWorld* w = World("physics_particle_set_category_flags")) {
        w->SoftBodies().SetCategoryFlags(Arg_GetInt32(args, 0), Arg_GetUint32(args, 1));
    }
}

BUILTIN(F_Count) {
    // Without a world the result stays -1, which a script can tell apart from a world with 0
    // particles.
    RValue_AssignReal(result, -1);
    if (CPhysicsWorld* w = World("physics_particle_count")) RValue_AssignReal(result, w->SoftBodies().Count());
}

// Writes particles in the buffer layout the data builtins share and puts
// the position back where it was.
void Dump(CPhysicsWorld* w, IBuffer* buffer, uint32_t what, const std::vector<int32_t>& indices) {
    const int32_t start = buffer->m_position;
    const float s = w->m_scale;
    {
        // The cursor lives in its own block so that it is destroyed before the Seek below, which
        // then has the last word on the buffer position.
        BufferCursor cursor(buffer);
        for (int32_t i : indices) {
            const SoftParticleView p = w->SoftBodies().Particle(i);
            if (what & 1) cursor.Write(BUFFER_U32, p.flags);
            if (what & 2) {
                // Dividing by the scale undoes the multiplication done at creation, so scripts
                // read back room units.
                cursor.Write(BUFFER_F32, p.x / s);
                cursor.Write(BUFFER_F32, p.y / s);
            }
            if (what & 4) {
                cursor.Write(BUFFER_F32, p.vx / s);
                cursor.Write(BUFFER_F32, p.vy / s);
            }
            if (what & 8) {
                // Swaps red and blue on the way out: particles keep red in the low byte, while the
                // buffer gets alpha, red, green, blue from the top byte down. 0x7F0000FF becomes
                // 0x7FFF0000.
                const uint32_t r = p.colour & 255, g = (p.colour >> 8) & 255, b = (p.colour >> 16) & 255,
                               a = p.colour >> 24;
                cursor.Write(BUFFER_U32, (a << 24) | (r << 16) | (g << 8) | b);
            }
            if (what & 16) cursor.Write(BUFFER_S32, p.category);
        }
    }
    buffer->Seek(0, start);
}

// Serves the data builtins, which stop on null because the report has been made here.
IBuffer* BufferOrReport(int32_t index) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) ReportError("Illegal Buffer Index");
    return buffer;
}

BUILTIN(F_GetData) {
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 2, "physics_particle_get_data")) return;
    CPhysicsWorld* w = World("physics_particle_data");
    if (w == nullptr) return;
    IBuffer* buffer = BufferOrReport(Arg_GetInt32(args, 0));
    if (buffer == nullptr) return;
    // Builds the index list 0 to Count - 1 so that Dump can serve the whole system, a single
    // particle and a group through one parameter.
    std::vector<int32_t> all(static_cast<size_t>(w->SoftBodies().Count()));
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
    Dump(w, buffer, Arg_GetUint32(args, 1), all);
}

BUILTIN(F_GetDataParticle) {
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 3, "physics_particle_get_data_particle")) return;
    CPhysicsWorld* w = World("physics_particle_get_data_particle");
    if (w == nullptr) return;
    IBuffer* buffer = BufferOrReport(Arg_GetInt32(args, 1));
    if (buffer == nullptr) return;
    const int32_t index = Arg_GetInt32(args, 0);
    // An index outside 0 to Count - 1 is ignored without a report and leaves the buffer untouched.
    // The check must stay ahead of Dump, which uses its indices unchecked.
    if (index < 0 || index >= w->SoftBodies().Count()) return;
    Dump(w, buffer, Arg_GetUint32(args, 2), {index});
}

// --- groups -----------------------------------------------------------------------------------

BUILTIN(F_GroupBegin) {
    if (!PhysicsArgs(argc, 12, "physics_particle_group_begin")) return;
    CPhysicsWorld* w = World("physics_particle_group_begin");
    if (w == nullptr) return;
    const float s = w->m_scale;
    // Group creation runs over several calls that share the world's m_groupDef: begin stores the
    // settings, a shape builtin stores the outline, and F_GroupEnd creates the group from both.
    // Nothing is created or validated here, and the shape from an earlier call is left in place.
    SoftGroupDef& d = w->m_groupDef;
    d.flags = Arg_GetUint32(args, 0);
    d.groupFlags = Arg_GetUint32(args, 1);
    d.x = Arg_GetFloat(args, 2) * s;
    d.y = Arg_GetFloat(args, 3) * s;
    // Degrees become radians with the sign flipped, so 90 is stored as about -1.571.
    d.angle = -Arg_GetFloat(args, 4) * PHYSICS_PI / 180.0f;
    d.vx = Arg_GetFloat(args, 5) * s;
    d.vy = Arg_GetFloat(args, 6) * s;
    d.angularVelocity = Arg_GetFloat(args, 7) * PHYSICS_PI / 180.0f;
    d.colour = ParticleColour(Arg_GetInt32(args, 8), Arg_GetFloat(args, 9));
    d.strength = Arg_GetFloat(args, 10);
    d.category = Arg_GetInt32(args, 11);
}

BUILTIN(F_GroupCircle) {
    if (!PhysicsArgs(argc, 1, "physics_particle_group_circle")) return;
    CPhysicsWorld* w = World("physics_particle_group_circle");
    if (w == nullptr) return;
    // Assigning a fresh shape clears what an earlier shape call left behind, including polygon
    // points, so the last shape builtin called before F_GroupEnd wins.
    w->m_groupDef.shape = SoftGroupShape{};
    w->m_groupDef.shape.kind = SoftGroupShape::Circle;
    // A negative radius counts as its absolute value. A radius of 0 is stored as it is and refused
    // later by F_GroupEnd.
    w->m_groupDef.shape.radius = std::fabs(Arg_GetFloat(args, 0) * w->m_scale);
}

BUILTIN(F_GroupBox) {
    if (!PhysicsArgs(argc, 2, "physics_particle_group_box")) return;
    CPhysicsWorld* w = World("physics_particle_group_box");
    if (w == nullptr) return;
    float hw = Arg_GetFloat(args, 0), hh = Arg_GetFloat(args, 1);
    // A half extent of exactly 0 turns into 1 room unit, before scaling. That is why F_GroupEnd
    // tests a box only for finite sizes and not for sizes above 0.
    if (hw == 0.0f) hw = 1.0f;
    if (hh == 0.0f) hh = 1.0f;
    w->m_groupDef.shape = SoftGroupShape{};
    w->m_groupDef.shape.kind = SoftGroupShape::Box;
    w->m_groupDef.shape.halfWidth = std::fabs(hw * w->m_scale);
    w->m_groupDef.shape.halfHeight = std::fabs(hh * w->m_scale);
}

BUILTIN(F_GroupPolygon) {
    CPhysicsWorld* w = World("physics_particle_group_polygon");
    if (w == nullptr) return;
    // Starts an empty outline. F_GroupAddPoint works only after this call, and calling it again
    // discards the points collected so far.
    w->m_groupDef.shape = SoftGroupShape{};
    w->m_groupDef.shape.kind = SoftGroupShape::Polygon;
}

BUILTIN(F_GroupAddPoint) {
    if (!PhysicsArgs(argc, 2, "physics_particle_group_add_point")) return;
    CPhysicsWorld* w = World("physics_particle_group_add_point");
    if (w == nullptr) return;
    SoftGroupShape& shape = w->m_groupDef.shape;
    // Points are stored as a flat x, y list, so 16 floats mean 8 corners. A ninth point, or a
    // point added while the shape is not a polygon, is dropped without a report.
    if (shape.kind != SoftGroupShape::Polygon || shape.points.size() >= 2 * b2_maxPolygonVertices) return;
    shape.points.push_back(Arg_GetFloat(args, 0) * w->m_scale);
    shape.points.push_back(Arg_GetFloat(args, 1) * w->m_scale);
}

// Validates what the earlier group calls collected and turns it into a group. This function does
// not reset the definition, so calling it again without a new begin uses the same settings and
// shape once more.
BUILTIN(F_GroupEnd) {
    RValue_AssignReal(result, -1);
    CPhysicsWorld* w = World("physics_particle_group_end");
    if (w == nullptr) return;
    const SoftGroupDef& d = w->m_groupDef;
    // The settings were stored unchecked, so this is where NaN and infinity are caught, before
    // they reach the solver.
    const bool finite = Finite(d.x, d.y) && Finite(d.angle, d.angularVelocity) && Finite(d.vx, d.vy) &&
                        std::isfinite(d.strength);
    bool shaped = false;
    switch (d.shape.kind) {
        case SoftGroupShape::Circle: shaped = std::isfinite(d.shape.radius) && d.shape.radius > 0.0f; break;
        case SoftGroupShape::Box: shaped = Finite(d.shape.halfWidth, d.shape.halfHeight); break;
        case SoftGroupShape::Polygon: {
            b2PolygonShape polygon;
            // The polygon is built only to learn whether the points form one, then thrown away;
            // CreateGroup gets the raw points through the definition.
            shaped = MakePolygon(d.shape.points, &polygon);
            break;
        }
        // With no shape chosen, shaped stays false and the shared error below is reported.
        default: break;
    }
    if (!finite || !shaped) {
        ReportError("physics_particle_group_end() - the group needs a shape (a circle, a box or a polygon of at "
                    "least 3 corners) and finite settings");
        return;
    }
    const int32_t handle = w->SoftBodies().CreateGroup(d);
    // A negative handle is the solver's refusal; no slot is taken in that case and the result
    // stays -1.
    if (handle < 0) {
        ReportError("physics_particle_group_end() - the group shape is too large for the particle radius");
        return;
    }
    // Scripts receive a slot number, not the solver's handle. The slot leads to the handle through
    // m_groupTable, where -1 marks an empty slot, so the other group builtins must go through
    // GroupHandle first.
    RValue_AssignReal(result, w->AddGroupSlot(handle));
}

BUILTIN(F_GroupJoin) {
    if (!PhysicsArgs(argc, 2, "physics_particle_group_join")) return;
    CPhysicsWorld* w = World("physics_particle_group_join");
    if (w == nullptr) return;
    const int32_t to = Arg_GetInt32(args, 0), from = Arg_GetInt32(args, 1);
    const int32_t hTo = w->GroupHandle(to), hFrom = w->GroupHandle(from);
    // Joining a group to itself has to be refused, because the step below would empty the slot of
    // the group that remains. Unknown slots are ignored without a report.
    if (hTo < 0 || hFrom < 0 || to == from) return;
    w->SoftBodies().JoinGroups(hTo, hFrom);
    // The particles now belong to the first group, so the second slot must not lead to its old
    // handle any more. With slot 0 holding 5 and slot 1 holding 7, joining 0 and 1 merges 7 into 5
    // and leaves slot 1 at -1.
    w->m_groupTable[static_cast<size_t>(from)] = -1;
}

BUILTIN(F_GroupDelete) {
    if (!PhysicsArgs(argc, 1, "physics_particle_group_delete")) return;
    CPhysicsWorld* w = World("physics_particle_group_delete");
    if (w == nullptr) return;
    const int32_t slot = Arg_GetInt32(args, 0);
    const int32_t handle = w->GroupHandle(slot);
    // Besides ignoring unknown numbers, this keeps a negative handle away from DeleteGroup and
    // guards the table access below, which does no range check itself.
    if (handle < 0) return;
    // The slot is emptied before the group goes.
    w->m_groupTable[static_cast<size_t>(slot)] = -1;
    w->SoftBodies().DeleteGroup(handle);
}

BUILTIN(F_GroupGetData) {
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 3, "physics_particle_group_get_data")) return;
    CPhysicsWorld* w = World("physics_particle_group_get_data");
    if (w == nullptr) return;
    IBuffer* buffer = BufferOrReport(Arg_GetInt32(args, 1));
    if (buffer == nullptr) return;
    const int32_t handle = w->GroupHandle(Arg_GetInt32(args, 0));
    // A slot without a group writes nothing, and the buffer keeps its contents and position. A bad
    // buffer index is reported first.
    if (handle < 0) return;
    Dump(w, buffer, Arg_GetUint32(args, 2), w->SoftBodies().GroupParticles(handle));
}

// Group queries: a number that names no group gives 0.
template <float (*Read)(const SoftGroupInfo&, float scale)>
void GroupQuery(const char* name, RValue* result, int argc, RValue* args) {
    // The results differ by cause: -1 when the argument check fails or there is no world, 0 when
    // the slot holds no group, otherwise the value that Read takes from the group's info.
    RValue_AssignReal(result, -1);
    if (!PhysicsArgs(argc, 1, name)) return;
    CPhysicsWorld* w = World(name);
    if (w == nullptr) return;
    const int32_t handle = w->GroupHandle(Arg_GetInt32(args, 0));
    RValue_AssignReal(result, handle < 0 ? 0.0f : Read(w->SoftBodies().GroupInfo(handle), w->m_scale));
}

// The readers share one signature so that each can be a template argument of GroupQuery. Those
// that return lengths or velocities divide by the scale; count, mass, inertia, angles and flags
// have no use for it and leave the parameter unnamed.
float ReadCount(const SoftGroupInfo& g, float) { return static_cast<float>(g.count); }
float ReadMass(const SoftGroupInfo& g, float) { return g.mass; }
float ReadInertia(const SoftGroupInfo& g, float) { return g.inertia; }
float ReadCentreX(const SoftGroupInfo& g, float s) { return g.centreX / s; }
float ReadCentreY(const SoftGroupInfo& g, float s) { return g.centreY / s; }
float ReadVelX(const SoftGroupInfo& g, float s) { return g.vx / s; }
float ReadVelY(const SoftGroupInfo& g, float s) { return g.vy / s; }
// Turns radians per second into degrees per second: a value of 3.14159 reads as about 180.
float ReadAngVel(const SoftGroupInfo& g, float) { return g.angularVelocity * 180.0f / PHYSICS_PI; }
float ReadX(const SoftGroupInfo& g, float s) { return g.x / s; }
float ReadY(const SoftGroupInfo& g, float s) { return g.y / s; }
float ReadAngle(const SoftGroupInfo& g, float) { return g.angle * 180.0f / PHYSICS_PI; }
float ReadGroupFlags(const SoftGroupInfo& g, float) { return static_cast<float>(g.groupFlags); }

// The generated body uses result, argc and args, which are parameter names supplied by BUILTIN.
// The reader is passed as a template argument, so a new query needs only a Read function, one line
// here and an entry in the table at the end.
#define GROUP_QUERY(fn, name, read) \
    BUILTIN(fn) {                                   \
        GroupQuery<read>(name, result, argc, args); \
    }
GROUP_QUERY(F_GroupCount, "physics_particle_group_count", ReadCount)
GROUP_QUERY(F_GroupMass, "physics_particle_group_get_mass", ReadMass)
GROUP_QUERY(F_GroupInertia, "physics_particle_group_get_inertia", ReadInertia)
GROUP_QUERY(F_GroupCentreX, "physics_particle_group_get_centre_x", ReadCentreX)
GROUP_QUERY(F_GroupCentreY, "physics_particle_group_get_centre_y", ReadCentreY)
GROUP_QUERY(F_GroupVelX, "physics_particle_group_get_vel_x", ReadVelX)
GROUP_QUERY(F_GroupVelY, "physics_particle_group_get_vel_y", ReadVelY)
GROUP_QUERY(F_GroupAngVel, "physics_particle_group_get_ang_vel", ReadAngVel)
GROUP_QUERY(F_GroupX, "physics_particle_group_get_x", ReadX)
GROUP_QUERY(F_GroupY, "physics_particle_group_get_y", ReadY)
GROUP_QUERY(F_GroupAngle, "physics_particle_group_get_angle", ReadAngle)
GROUP_QUERY(F_GetGroupFlags, "physics_particle_get_group_flags", ReadGroupFlags)

BUILTIN(F_SetGroupFlags) {
    if (!PhysicsArgs(argc, 2, "physics_particle_set_group_flags")) return;
    CPhysicsWorld* w = World("physics_particle_set_group_flags");
    if (w == nullptr) return;
    const int32_t handle = w->GroupHandle(Arg_GetInt32(args, 0));
    // Negative handles are skipped silently, as in the other builtins that change a group.
    if (handle >= 0) w->SoftBodies().SetGroupFlags(handle, Arg_GetUint32(args, 1));
}

// --- parameters -------------------------------------------------------------------------------

BUILTIN(F_GetMaxCount) {
    // The parameter getters take no arguments and read the solver's fields directly, with -1
    // standing for a missing world.
    RValue_AssignReal(result, -1);
    if (CPhysicsWorld* w = World("physics_particle_max_count")) RValue_AssignReal(result, w->SoftBodies().m_maxCount);
}
BUILTIN(F_GetRadius) {
    RValue_AssignReal(result, -1);
    if (CPhysicsWorld* w = World("physics_particle_radius")) {
        // The radius is the one parameter here that is a length, so it alone is converted back to
        // room units. With a scale of 0.1, a stored 0.5 reads as 5.
        RValue_AssignReal(result, w->SoftBodies().m_radius / w->m_scale);
    }
}
BUILTIN(F_GetDensity) {
    RValue_AssignReal(result, -1);
    if (CPhysicsWorld* w = World("physics_particle_density")) RValue_AssignReal(result, w->SoftBodies().m_density);
}
BUILTIN(F_GetDamping) {
    RValue_AssignReal(result, -1);
    if (CPhysicsWorld* w = World("physics_particle_damping")) RValue_AssignReal(result, w->SoftBodies().m_damping);
}
BUILTIN(F_GetGravityScale) {
    RValue_AssignReal(result, -1);
    if (CPhysicsWorld* w = World("physics_particle_gravity_scale")) {
        RValue_AssignReal(result, w->SoftBodies().m_gravityScale);
    }
}

// Setters refuse values the solver cannot run with.
template <void (*Apply)(CPhysicsWorld*, float), bool Positive>
void SetParameter(const char* name, int argc, RValue* args) {
    if (!PhysicsArgs(argc, 1, name)) return;
    CPhysicsWorld* w = World(name);
    if (w == nullptr) return;
    const float value = Arg_GetFloat(args, 0);
    // Positive selects the bound at compile time: radius and density must be above 0, while
    // maximum count and damping may also be 0. Finiteness is tested first because NaN would pass
    // either comparison. A refused value leaves the old setting in place.
    if (!std::isfinite(value) || (Positive ? value <= 0.0f : value < 0.0f)) {
        ReportError("%s() - the value must be a finite number %s", name, Positive ? "above 0" : "of 0 or more");
        return;
    }
    Apply(w, value);
}
// The fraction is cut off, so 99.9 sets a maximum of 99.
void ApplyMaxCount(CPhysicsWorld* w, float v) { w->SoftBodies().m_maxCount = static_cast<int32_t>(v); }
// Scaling happens after the check, so the bound applies to the number the script passed.
void ApplyRadius(CPhysicsWorld* w, float v) { w->SoftBodies().m_radius = v * w->m_scale; }
void ApplyDensity(CPhysicsWorld* w, float v) { w->SoftBodies().m_density = v; }
void ApplyDamping(CPhysicsWorld* w, float v) { w->SoftBodies().m_damping = v; }
void ApplyGravityScale(CPhysicsWorld* w, float v) { w->SoftBodies().m_gravityScale = v; }

BUILTIN(F_SetMaxCount) {
    SetParameter<ApplyMaxCount, false>("physics_particle_set_max_count", argc, args);
}
BUILTIN(F_SetRadius) {
    SetParameter<ApplyRadius, true>("physics_particle_set_radius", argc, args);
}
BUILTIN(F_SetDensity) {
    SetParameter<ApplyDensity, true>("physics_particle_set_density", argc, args);
}
BUILTIN(F_SetDamping) {
    SetParameter<ApplyDamping, false>("physics_particle_set_damping", argc, args);
}
BUILTIN(F_SetGravityScale) {
    // Does not go through SetParameter because negative values are allowed here; they make
    // particles rise against gravity. A non-finite value is sent to the assert hook instead of the
    // usual error report.
    if (!PhysicsArgs(argc, 1, "physics_particle_set_gravity_scale")) return;
    CPhysicsWorld* w = World("physics_particle_set_gravity_scale");
    const float value = Arg_GetFloat(args, 0);
    if (w == nullptr) return;
    Physics_AssertHook(std::isfinite(value), "b2IsValid(gravityScale)");
    // The value is tested again so that a non-finite number is not stored if the hook returns.
    if (std::isfinite(value)) ApplyGravityScale(w, value);
}

// --- drawing ----------------------------------------------------------------------------------

// Draws every particle that passes the type mask and category with a sprite frame.
void DrawParticles(CPhysicsWorld* w, uint32_t typeMask, int32_t category, int32_t spriteIndex,
                   const std::function<void(CSprite*, const SoftParticleView&, float x, float y)>& draw) {
    // An unknown sprite index draws nothing and reports nothing. The lookup happens once, before
    // the loop, since all particles use the same sprite.
    CSprite* sprite = Sprite_Exists(spriteIndex) ? Sprite_Data(spriteIndex) : nullptr;
    if (sprite == nullptr) return;
    const CPhysicsSoftBodies& soft = w->SoftBodies();
    for (int32_t i = 0; i < soft.Count(); ++i) {
        const SoftParticleView p = soft.Particle(i);
        // Particles whose flags are 0 pass any mask, as they have no bit that could match. With a
        // mask of 4, flags 0 and 6 are drawn and flags 2 are skipped.
        if (p.flags != 0 && (p.flags & typeMask) == 0) continue;
        // Category 0 in the call means no filter; any other number must match exactly.
        if (category != 0 && p.category != category) continue;
        // Positions are handed over in room units, so the callbacks need no scale of their own.
        draw(sprite, p, p.x / w->m_scale, p.y / w->m_scale);
    }
}

BUILTIN(F_Draw) {
    if (!PhysicsArgs(argc, 4, "physics_particle_draw")) return;
    CPhysicsWorld* w = World("physics_particles_draw");
    if (w == nullptr) return;
    const float subimage = Arg_GetFloat(args, 3);
    DrawParticles(w, Arg_GetUint32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                  [&](CSprite* sprite, const SoftParticleView& p, float x, float y) {
                      // Each particle is drawn with its own colour and alpha, unpacked from the
                      // layout of ParticleColour. A top byte of 127 gives an alpha of about 0.498,
                      // so 0.5 does not come back exactly.
                      sprite->Draw(subimage, x, y, 1.0f, 1.0f, 0.0f, p.colour & 0xFFFFFFu,
                                   static_cast<float>(p.colour >> 24) / 255.0f);
                  });
}

BUILTIN(F_DrawExt) {
    if (!PhysicsArgs(argc, 9, "physics_particle_draw_ext")) return;
    CPhysicsWorld* w = World("physics_particles_draw");
    if (w == nullptr) return;
    const float subimage = Arg_GetFloat(args, 3);
    // Scale, angle, colour and alpha are read once and applied to all drawn particles. The
    // callback leaves its particle parameter unnamed because the particle's own colour and alpha
    // are not used in this variant.
    const float xs = Arg_GetFloat(args, 4), ys = Arg_GetFloat(args, 5), angle = Arg_GetFloat(args, 6);
    const auto colour = static_cast<uint32_t>(Arg_GetInt32(args, 7)) & 0xFFFFFFu;
    // The alpha is limited to the range 0 to 1, so 1.5 draws as fully opaque.
    const float alpha = std::clamp(Arg_GetFloat(args, 8), 0.0f, 1.0f);
    DrawParticles(w, Arg_GetUint32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                  [&](CSprite* sprite, const SoftParticleView&, float x, float y) {
                      sprite->Draw(subimage, x, y, xs, ys, angle, colour, alpha);
                  });
}

}  // namespace

void PhysicsBuiltins_RegisterParticles() {
    // The table is static, so its entries stay valid after registration. The strings are the names
    // scripts call; the functions themselves have internal linkage and are reachable from outside
    // only through this table.
    static const BuiltinEntry kEntries[] = {
        {"physics_particle_create", F_Create, 8},
        {"physics_particle_delete", F_Delete, 1},
        {"physics_particle_delete_region_circle", F_DeleteCircle, 3},
        {"physics_particle_delete_region_box", F_DeleteBox, 4},
        {"physics_particle_delete_region_poly", F_DeletePoly, 1},
        {"physics_particle_set_flags", F_SetFlags, 2},
        {"physics_particle_set_category_flags", F_SetCategoryFlags, 2},
        {"physics_particle_draw", F_Draw, 4},
        {"physics_particle_draw_ext", F_DrawExt, 9},
        {"physics_particle_count", F_Count, 0},
        {"physics_particle_get_data", F_GetData, 2},
        {"physics_particle_get_data_particle", F_GetDataParticle, 3},
        {"physics_particle_group_begin", F_GroupBegin, 12},
        {"physics_particle_group_circle", F_GroupCircle, 2},
        {"physics_particle_group_box", F_GroupBox, 3},
        {"physics_particle_group_polygon", F_GroupPolygon, 1},
        {"physics_particle_group_add_point", F_GroupAddPoint, 3},
        {"physics_particle_group_end", F_GroupEnd, 0},
        {"physics_particle_group_join", F_GroupJoin, 2},
        {"physics_particle_group_delete", F_GroupDelete, 1},
        {"physics_particle_group_count", F_GroupCount, 1},
        {"physics_particle_group_get_data", F_GroupGetData, 3},
        {"physics_particle_group_get_mass", F_GroupMass, 1},
        {"physics_particle_group_get_inertia", F_GroupInertia, 1},
        {"physics_particle_group_get_centre_x", F_GroupCentreX, 1},
        {"physics_particle_group_get_centre_y", F_GroupCentreY, 1},
        {"physics_particle_group_get_vel_x", F_GroupVelX, 1},
        {"physics_particle_group_get_vel_y", F_GroupVelY, 1},
        {"physics_particle_group_get_ang_vel", F_GroupAngVel, 1},
        {"physics_particle_group_get_x", F_GroupX, 1},
        {"physics_particle_group_get_y", F_GroupY, 1},
        {"physics_particle_group_get_angle", F_GroupAngle, 1},
        {"physics_particle_set_group_flags", F_SetGroupFlags, 2},
        {"physics_particle_get_group_flags", F_GetGroupFlags, 1},
        {"physics_particle_get_max_count", F_GetMaxCount, 0},
        {"physics_particle_get_radius", F_GetRadius, 0},
        {"physics_particle_get_density", F_GetDensity, 0},
        {"physics_particle_get_damping", F_GetDamping, 0},
        {"physics_particle_get_gravity_scale", F_GetGravityScale, 0},
        {"physics_particle_set_max_count", F_SetMaxCount, 1},
        {"physics_particle_set_radius", F_SetRadius, 1},
        {"physics_particle_set_density", F_SetDensity, 1},
        {"physics_particle_set_damping", F_SetDamping, 1},
        {"physics_particle_set_gravity_scale", F_SetGravityScale, 1},
    };
    RegisterBuiltins(kEntries);
}
