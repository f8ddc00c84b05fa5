// The collision, placement and distance builtins (collision_*, instance_place,
// instance_position, place_*, position_*, distance_to_*) and the geometry
// builtins point_in_* and rectangle_in_*.
#include <algorithm>
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_test.h"
#include "engine/code/ds_provider.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/object/with_iteration.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

constexpr int32_t kSelf = -1;
constexpr int32_t kOther = -2;
constexpr double kFarAway = 1000000.0;

CInstance* AsInstance(ZMObjectBase* object) {
    return object && object->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object) : nullptr;
}

void SetFlag(RValue* result, bool value) { RValue_InitReal(result, value ? 1.0 : 0.0); }

void SetInstance(RValue* result, const CInstance* instance) {
    if (instance) {
        BuiltinVariable_SetRef(result, kRefTypeInstance, instance->m_id);
    } else {
        RValue_InitReal(result, QUERY_TARGET_NOONE);
    }
}

// place_meeting and position_meeting: self and other become their ids.
int32_t TranslateTarget(int32_t target, ZMObjectBase* self, ZMObjectBase* other) {
    if (target == kSelf) {
        if (CInstance* instance = AsInstance(self)) return instance->m_id;
    } else if (target == kOther) {
        if (CInstance* instance = AsInstance(other)) return instance->m_id;
    }
    return target;
}

// Reals and bools: reading them as numbers or flags neither converts
// anything nor reports.
bool RealOrBool(const RValue& v) { return v.kind == VALUE_REAL || v.kind == VALUE_BOOL; }
// True when the first n arguments are all reals (one test of their kinds).
bool Reals(const RValue* args, int n) {
    uint32_t kinds = 0;
    for (int i = 0; i < n; ++i) kinds |= args[i].kind;
    return kinds == VALUE_REAL;
}

// The object a target names when it is an object index and the object is
// not walked for a rollback, so that its instances (its descendants'
// included) alone decide what a query of it finds; null otherwise.
CObject* QueriedObject(int32_t target) {
    if (target < 0 || target >= INSTANCE_ID_BASE) return nullptr;
    CObject* object = Object_GetByIndex(target);
    // A managed object under rollback is walked (a placement moves self
    // there and back), so it is left to the query.
    if (object && object->IsManaged() && Run_IsRollbackActive()) return nullptr;
    return object;
}

// True when the target names such an object without instances: every query
// of it finds nothing, and the query would change nothing.
bool TargetIsEmptyObject(int32_t target) {
    const CObject* object = QueriedObject(target);
    return object != nullptr && object->m_instancesRecursive.count == 0;
}

// True when the argument is a real or a bool naming, as Arg_GetInt32 reads
// it, an object without instances.
bool EmptyObjectArgument(const RValue* args, int position) {
    const RValue& v = args[position];
    return RealOrBool(v) && TargetIsEmptyObject(static_cast<int32_t>(Double_TruncToInt64(v.real)));
}

// The ds_list of a _list builtin; false (after the list's own report) when
// it does not exist.
bool ListExists(int32_t list) { return DS_Provider().ListExistsOrReport(list); }

// The instances a _list builtin found, emptied for each call. The storage is
// kept: a builtin called every frame allocates only while the list grows.
// The queries and the appending run no game code, so no call nests in another.
CollisionFoundList& FoundList() {
    static CollisionFoundList found;
    found.clear();
    return found;
}

// The count of found instances, which are appended to the list as instance
// references: in the order found, or nearest first to (rx, ry).
void FinishList(RValue* result, int32_t list, const CollisionFoundList& found, bool ordered, double rx, double ry) {
    RValue_InitReal(result, static_cast<double>(found.size()));
    Instance_AppendIdsToList(found, list, static_cast<float>(rx), static_cast<float>(ry), ordered);
}

// --- collision_* -------------------------------------------------------------------------

BUILTIN(F_CollisionPoint) {
    SetInstance(result, Query_CollisionPoint(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetInt32(args, 2),
                                             Arg_GetBool(args, 3), Arg_GetBool(args, 4), nullptr));
}

BUILTIN(F_CollisionPointList) {
    const int32_t list = Arg_GetInt32(args, 5);
    if (!ListExists(list)) return;
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    CollisionFoundList& found = FoundList();
    Query_CollisionPoint(self, x, y, Arg_GetInt32(args, 2), Arg_GetBool(args, 3), Arg_GetBool(args, 4), &found);
    FinishList(result, list, found, Arg_GetBool(args, 6), x, y);
}

// collision_rectangle, collision_ellipse, collision_line: the same arguments.
using ShapeQuery = CInstance* (*)(ZMObjectBase*, float, float, float, float, int32_t, bool, bool,
                                  CollisionFoundList*, CObject*);

// The shape builtins' full path: the arguments read, the query run.
template <ShapeQuery Run>
[[gnu::noinline]] void RunShape(RValue* result, ZMObjectBase* self, RValue* args) {
    SetInstance(result, Run(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                            Arg_GetFloat(args, 3), Arg_GetInt32(args, 4), Arg_GetBool(args, 5), Arg_GetBool(args, 6),
                            nullptr, nullptr));
}

// The same for arguments known to be plain: the coordinates reals, the
// target (already read, with its object when QueriedObject found one with
// instances) and the flags reals or bools.
template <ShapeQuery Run>
[[gnu::noinline]] void RunPlainShape(RValue* result, ZMObjectBase* self, RValue* args, int32_t target,
                                     CObject* object) {
    SetInstance(result, Run(self, static_cast<float>(args[0].real), static_cast<float>(args[1].real),
                            static_cast<float>(args[2].real), static_cast<float>(args[3].real), target,
                            Arg_GetBool(args, 5), Arg_GetBool(args, 6), nullptr, object));
}

// With plain arguments (read without a report either way) an object
// without instances answers noone before any query is set up; one with
// instances is handed to the query.
template <ShapeQuery Run>
BUILTIN(F_CollisionShape) {
    if (Reals(args, 4) && RealOrBool(args[4]) && RealOrBool(args[5]) && RealOrBool(args[6])) {
        const int32_t target = static_cast<int32_t>(Double_TruncToInt64(args[4].real));
        CObject* object = QueriedObject(target);
        if (object && object->m_instancesRecursive.count == 0) {
            RValue_InitReal(result, QUERY_TARGET_NOONE);
            return;
        }
        RunPlainShape<Run>(result, self, args, target, object);
        return;
    }
    RunShape<Run>(result, self, args);
}

// Sorted by distance from the shape's centre, or from the segment's start.
template <ShapeQuery Run, bool FromStart>
BUILTIN(F_CollisionShapeList) {
    const int32_t list = Arg_GetInt32(args, 7);
    if (!ListExists(list)) return;
    const float x1 = Arg_GetFloat(args, 0), y1 = Arg_GetFloat(args, 1);
    const float x2 = Arg_GetFloat(args, 2), y2 = Arg_GetFloat(args, 3);
    CollisionFoundList& found = FoundList();
    Run(self, x1, y1, x2, y2, Arg_GetInt32(args, 4), Arg_GetBool(args, 5), Arg_GetBool(args, 6), &found, nullptr);
    const double rx = FromStart ? x1 : (static_cast<double>(x1) + x2) / 2;
    const double ry = FromStart ? y1 : (static_cast<double>(y1) + y2) / 2;
    FinishList(result, list, found, Arg_GetBool(args, 8), rx, ry);
}

BUILTIN(F_CollisionCircle) {
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1), r = Arg_GetFloat(args, 2);
    SetInstance(result, Query_CollisionEllipse(self, x - r, y - r, x + r, y + r, Arg_GetInt32(args, 3),
                                               Arg_GetBool(args, 4), Arg_GetBool(args, 5), nullptr));
}

BUILTIN(F_CollisionCircleList) {
    const int32_t list = Arg_GetInt32(args, 6);
    if (!ListExists(list)) return;
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1), r = Arg_GetFloat(args, 2);
    CollisionFoundList& found = FoundList();
    Query_CollisionEllipse(self, x - r, y - r, x + r, y + r, Arg_GetInt32(args, 3), Arg_GetBool(args, 4),
                           Arg_GetBool(args, 5), &found);
    FinishList(result, list, found, Arg_GetBool(args, 7), x, y);
}

// --- instance_place, instance_position ------------------------------------------------------

BUILTIN(F_InstancePlace) {
    SetInstance(result, Query_InstancePlace(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetInt32(args, 2),
                                            nullptr));
}

BUILTIN(F_InstancePlaceList) {
    const int32_t list = Arg_GetInt32(args, 3);
    if (!ListExists(list)) return;
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    CollisionFoundList& found = FoundList();
    Query_InstancePlace(self, x, y, Arg_GetInt32(args, 2), &found);
    FinishList(result, list, found, Arg_GetBool(args, 4), x, y);
}

BUILTIN(F_InstancePosition) {
    SetInstance(result, Query_InstancePosition(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetInt32(args, 2),
                                               nullptr));
}

// Registered with four arguments; the ordered flag is read only when a fifth
// argument was passed.
BUILTIN(F_InstancePositionList) {
    const int32_t list = Arg_GetInt32(args, 3);
    if (!ListExists(list)) return;
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    CollisionFoundList& found = FoundList();
    Query_InstancePosition(x, y, Arg_GetInt32(args, 2), &found);
    FinishList(result, list, found, argc > 4 && Arg_GetBool(args, 4), x, y);
}

// --- place_*, position_* --------------------------------------------------------------------

// The object argument is read only when a third argument was passed.
BUILTIN(F_PlaceEmpty) {
    const int32_t target = argc > 2 ? Arg_GetInt32(args, 2) : QUERY_TARGET_ALL;
    SetFlag(result, Query_PlaceEmpty(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), target));
}

BUILTIN(F_PlaceFree) {
    SetFlag(result, Query_PlaceFree(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1)));
}

// place_meeting's full path: the target translated, self checked, the query run.
[[gnu::noinline]] void RunPlaceMeeting(RValue* result, ZMObjectBase* self, ZMObjectBase* other, RValue* args) {
    const int32_t target = TranslateTarget(Arg_GetInt32(args, 2), self, other);
    if (target == QUERY_TARGET_NOONE) {
        SetFlag(result, false);
        return;
    }
    if (!AsInstance(self)) {
        ReportError("current self is not an instance");
        SetFlag(result, false);
        return;
    }
    SetFlag(result, Query_InstancePlace(self, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), target, nullptr) !=
                        nullptr);
}

// An object without instances, met by an instance, answers false before any
// query is set up, when the coordinates are read without a report either way.
BUILTIN(F_PlaceMeeting) {
    if (EmptyObjectArgument(args, 2) && Reals(args, 2) && AsInstance(self)) {
        SetFlag(result, false);
        return;
    }
    RunPlaceMeeting(result, self, other, args);
}

// Whole multiples of the snap (within 0.001); a snap of 0 or less leaves the
// axis free.
BUILTIN(F_PlaceSnapped) {
    const double hsnap = Arg_GetReal(args, 0), vsnap = Arg_GetReal(args, 1);
    const CInstance* instance = AsInstance(self);
    if (!instance) {
        SetFlag(result, false);
        return;
    }
    auto off = [](double value, double snap) {
        return snap > 0 && std::fabs(value - std::round(value / snap) * snap) >= 0.001;
    };
    SetFlag(result, !off(instance->m_x, hsnap) && !off(instance->m_y, vsnap));
}

BUILTIN(F_PositionEmpty) {
    SetFlag(result,
            Query_InstancePosition(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), QUERY_TARGET_ALL, nullptr) == nullptr);
}

BUILTIN(F_PositionMeeting) {
    const int32_t target = TranslateTarget(Arg_GetInt32(args, 2), self, other);
    RValue_InitBool(result, Query_PositionMeeting(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), target));
}

// --- distances -------------------------------------------------------------------------------

BUILTIN(F_DistanceToObject) {
    const int32_t target = Arg_GetInt32(args, 0);
    CInstance* me = AsInstance(self);
    double best = kFarAway;
    if (me) {
        for (WithIterator it(target, self, other, false); ZMObjectBase* t = it.Current(); it.Next()) {
            CInstance* candidate = AsInstance(t);
            if (!candidate || (candidate->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) continue;
            best = std::min(best, static_cast<double>(Instance_BoxDistance(candidate, me)));
        }
    }
    RValue_InitReal(result, best);
}

BUILTIN(F_DistanceToPoint) {
    const double x = Arg_GetReal(args, 0), y = Arg_GetReal(args, 1);
    CInstance* me = AsInstance(self);
    if (!me) {
        RValue_InitReal(result, 0);
        return;
    }
    Instance_RefreshBoundingBox(me, true);
    auto gap = [](double v, double lo, double hi) { return v < lo ? v - lo : (v > hi ? v - hi : 0.0); };
    const double dx = gap(x, me->m_bboxLeft, me->m_bboxRight);
    const double dy = gap(y, me->m_bboxTop, me->m_bboxBottom);
    RValue_InitReal(result, std::sqrt(dx * dx + dy * dy));
}

// --- geometry ----------------------------------------------------------------------------------

BUILTIN(F_PointInCircle) {
    const float dx = Arg_GetFloat(args, 0) - Arg_GetFloat(args, 2);
    const float dy = Arg_GetFloat(args, 1) - Arg_GetFloat(args, 3);
    SetFlag(result, std::sqrt(dx * dx + dy * dy) <= Arg_GetFloat(args, 4));
}

BUILTIN(F_PointInRectangle) {
    const float px = Arg_GetFloat(args, 0), py = Arg_GetFloat(args, 1);
    SetFlag(result, Arg_GetFloat(args, 2) <= px && px <= Arg_GetFloat(args, 4) && Arg_GetFloat(args, 3) <= py &&
                        py <= Arg_GetFloat(args, 5));
}

BUILTIN(F_PointInTriangle) {
    float v[8];
    for (int i = 0; i < 8; ++i) v[i] = Arg_GetFloat(args, i);
    SetFlag(result, Point_InTriangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
}

BUILTIN(F_RectangleInCircle) {
    const float sx1 = Arg_GetFloat(args, 0), sy1 = Arg_GetFloat(args, 1);
    const float sx2 = Arg_GetFloat(args, 2), sy2 = Arg_GetFloat(args, 3);
    const float cx = Arg_GetFloat(args, 4), cy = Arg_GetFloat(args, 5), r = Arg_GetFloat(args, 6);
    const float dx = std::fmin(sx2, std::fmax(sx1, cx)) - cx;
    const float dy = std::fmin(sy2, std::fmax(sy1, cy)) - cy;
    const float r2 = r * r;
    if (r2 < dx * dx + dy * dy) {
        RValue_InitReal(result, 0);
        return;
    }
    auto in = [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2; };
    const bool all = in(sx1, sy1) && in(sx2, sy1) && in(sx2, sy2) && in(sx1, sy2);
    RValue_InitReal(result, all ? 1 : 2);
}

BUILTIN(F_RectangleInRectangle) {
    float v[8];
    for (int i = 0; i < 8; ++i) v[i] = Arg_GetFloat(args, i);
    const float sl = std::fmin(v[0], v[2]), sr = std::fmax(v[0], v[2]);
    const float st = std::fmin(v[1], v[3]), sb = std::fmax(v[1], v[3]);
    const float dl = std::fmin(v[4], v[6]), dr = std::fmax(v[4], v[6]);
    const float dt = std::fmin(v[5], v[7]), db = std::fmax(v[5], v[7]);
    auto inDest = [&](float x, float y) { return x >= dl && x <= dr && y >= dt && y <= db; };
    auto inSource = [&](float x, float y) { return x >= sl && x <= sr && y >= st && y <= sb; };
    auto inBoth = [&](float x, float y) { return inDest(x, y) && inSource(x, y); };
    const float sxs[2] = {sl, sr}, sys[2] = {st, sb}, dxs[2] = {dl, dr}, dys[2] = {dt, db};
    int corners = 0;
    for (float x : sxs) {
        for (float y : sys) corners += inDest(x, y) ? 1 : 0;
    }
    if (corners == 4) {
        RValue_InitReal(result, 1);
        return;
    }
    bool meet = corners > 0;
    for (float x : dxs) {
        for (float y : dys) meet = meet || inSource(x, y);
    }
    // Where the edges of one cross those of the other.
    for (float x : dxs) {
        for (float y : sys) meet = meet || inBoth(x, y);
    }
    for (float x : sxs) {
        for (float y : dys) meet = meet || inBoth(x, y);
    }
    RValue_InitReal(result, meet ? 2 : 0);
}

BUILTIN(F_RectangleInTriangle) {
    float v[10];
    for (int i = 0; i < 10; ++i) v[i] = Arg_GetFloat(args, i);
    const float rx[4] = {v[0], v[2], v[2], v[0]};
    const float ry[4] = {v[1], v[1], v[3], v[3]};
    const float tx[3] = {v[4], v[6], v[8]};
    const float ty[3] = {v[5], v[7], v[9]};
    int inside = 0;
    for (int i = 0; i < 4; ++i) inside += Point_InTriangle(rx[i], ry[i], tx[0], ty[0], tx[1], ty[1], tx[2], ty[2]);
    if (inside == 4) {
        RValue_InitReal(result, 1);
        return;
    }
    if (inside > 0) {
        RValue_InitReal(result, 2);
        return;
    }
    const float axes[5][2] = {{0, 1},
                              {1, 0},
                              {-(ty[1] - ty[0]), tx[1] - tx[0]},
                              {-(ty[2] - ty[1]), tx[2] - tx[1]},
                              {-(ty[0] - ty[2]), tx[0] - tx[2]}};
    for (const auto& axis : axes) {
        float tmin = INFINITY, tmax = -INFINITY, rmin = INFINITY, rmax = -INFINITY;
        for (int i = 0; i < 3; ++i) {
            const float d = tx[i] * axis[0] + ty[i] * axis[1];
            tmin = std::fmin(tmin, d);
            tmax = std::fmax(tmax, d);
        }
        for (int i = 0; i < 4; ++i) {
            const float d = rx[i] * axis[0] + ry[i] * axis[1];
            rmin = std::fmin(rmin, d);
            rmax = std::fmax(rmax, d);
        }
        if (tmin >= rmax || rmin >= tmax) {
            RValue_InitReal(result, 0);
            return;
        }
    }
    RValue_InitReal(result, 2);
}

}  // namespace

void Collision_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"collision_point", F_CollisionPoint, 5},
        {"collision_point_list", F_CollisionPointList, 7},
        {"collision_rectangle", F_CollisionShape<Query_CollisionRectangle>, 7},
        {"collision_rectangle_list", F_CollisionShapeList<Query_CollisionRectangle, false>, 9},
        {"collision_circle", F_CollisionCircle, 6},
        {"collision_circle_list", F_CollisionCircleList, 8},
        {"collision_ellipse", F_CollisionShape<Query_CollisionEllipse>, 7},
        {"collision_ellipse_list", F_CollisionShapeList<Query_CollisionEllipse, false>, 9},
        {"collision_line", F_CollisionShape<Query_CollisionLine>, 7},
        {"collision_line_list", F_CollisionShapeList<Query_CollisionLine, true>, 9},
        {"instance_place", F_InstancePlace, 3},
        {"instance_place_list", F_InstancePlaceList, 5},
        {"instance_position", F_InstancePosition, 3},
        {"instance_position_list", F_InstancePositionList, 4},
        {"place_empty", F_PlaceEmpty, 2},
        {"place_free", F_PlaceFree, 2},
        {"place_meeting", F_PlaceMeeting, 3},
        {"place_snapped", F_PlaceSnapped, 2},
        {"position_empty", F_PositionEmpty, 2},
        {"position_meeting", F_PositionMeeting, 3},
        {"distance_to_object", F_DistanceToObject, 1},
        {"distance_to_point", F_DistanceToPoint, 2},
        {"point_in_circle", F_PointInCircle, 5},
        {"point_in_rectangle", F_PointInRectangle, 6},
        {"point_in_triangle", F_PointInTriangle, 8},
        {"rectangle_in_circle", F_RectangleInCircle, 7},
        {"rectangle_in_rectangle", F_RectangleInRectangle, 8},
        {"rectangle_in_triangle", F_RectangleInTriangle, 10},
    };
    RegisterBuiltins(kEntries);
}
