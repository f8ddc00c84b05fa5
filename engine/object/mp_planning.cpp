// Linear and potential motion planning and their mp_linear_* and
// mp_potential_* builtins.
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/instance.h"
#include "engine/object/mp_planning.h"
#include "engine/object/object_state.h"
#include "engine/object/path.h"
#include "engine/value/value.h"

namespace {

constexpr float kPi = 3.1415927f;

// Gives degrees counter-clockwise from the positive x axis, with y growing downwards. A move of
// (1, -1) has atan2 -45 and returns 45; (1, 1) returns 360 - 45 = 315.
float PointDirection(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    // Vertical moves get exact angles without rounding through kPi. Two equal points give 0.
    if (dx == 0.0f) return dy > 0.0f ? 270.0f : (dy < 0.0f ? 90.0f : 0.0f);
    const float f = std::atan2(dy, dx) * 180.0f / kPi;
    return f <= 0.0f ? -f : 360.0f - f;
}

float Distance(const CInstance* instance, float gx, float gy) {
    const float dx = gx - instance->m_x, dy = gy - instance->m_y;
    return std::sqrt(dx * dx + dy * dy);
}

// `checkAll` matters only for kMPTargetPlain, where it chooses between the two place tests. Any
// other target is tested alone, and the place is free when no matching instance is found there.
bool IsFree(CInstance* instance, float x, float y, int32_t target, bool checkAll) {
    if (target == kMPTargetPlain) {
        if (checkAll) return Query_PlaceEmpty(instance, x, y, QUERY_TARGET_ALL);
        return Query_PlaceFree(instance, x, y);
    }
    return Query_InstancePlace(instance, x, y, target, nullptr) == nullptr;
}

void TurnAndMove(CInstance* instance, float x, float y) {
    // The direction must be set before the move; afterwards both points would coincide and
    // PointDirection would return 0.
    Instance_SetDirection(instance, PointDirection(instance->m_x, instance->m_y, x, y));
    Instance_SetPosition(instance, x, y);
}

// Exact comparison is meaningful because the final step passes on gx and gy themselves, not a
// computed position near them.
bool OnGoal(const CInstance* instance, float gx, float gy) { return instance->m_x == gx && instance->m_y == gy; }

// The linear step's target; true when it is the goal itself.
bool LinearTarget(const CInstance* instance, float gx, float gy, float speed, float* tx, float* ty) {
    // Moves along the straight line by the fraction speed / d. From (0, 0) to (30, 40) d is 50, so
    // speed 10 gives (6, 8).
    const float d = Distance(instance, gx, gy);
    // Taking the goal itself when it is within reach prevents overshooting, and with a speed of
    // zero or more it also keeps d = 0 out of the division below.
    if (speed >= d) {
        *tx = gx;
        *ty = gy;
        return true;
    }
    *tx = instance->m_x + (gx - instance->m_x) * speed / d;
    *ty = instance->m_y + (gy - instance->m_y) * speed / d;
    return false;
}

float Wrap360(float a) {
    // fmod keeps the sign of its input, so negative results are shifted: -90 becomes 270, and 450
    // becomes 90.
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r;
}

// Tries one step in direction `a`. The instance is changed only when every test passes, so after
// false the caller can try another angle from the same place.
bool PotentialTry(CInstance* instance, float a, float speed, int32_t target, bool checkAll) {
    const MPPotentialSettings& settings = MP_PotentialSettings();
    a = Wrap360(a);
    float diff = std::fabs(a - Wrap360(instance->m_direction));
    // Takes the shorter way round: directions 350 and 10 differ by 340 at first, which becomes 20.
    if (diff > 180.0f) diff = 360.0f - diff;
    if (diff > settings.maxTurn) return false;
    const float c = std::cos(a * kPi / 180.0f), s = std::sin(a * kPi / 180.0f);
    // The place further ahead is tested before the step itself, so the instance turns away before
    // it touches an obstacle.
    const float ahead = speed * settings.lookAhead;
    if (!IsFree(instance, instance->m_x + c * ahead, instance->m_y - s * ahead, target, checkAll)) return false;
    // The sine is subtracted because y grows downwards while angles run counter-clockwise.
    const float x = instance->m_x + c * speed, y = instance->m_y - s * speed;
    if (!IsFree(instance, x, y, target, checkAll)) return false;
    Instance_SetDirection(instance, a);
    Instance_SetPosition(instance, x, y);
    return true;
}

// Steps 3 and 4 of the potential step: turn further and further from the goal
// direction until a step works; else turn on the spot.
void PotentialSearch(CInstance* instance, float gx, float gy, float speed, int32_t target, bool checkAll) {
    const MPPotentialSettings& settings = MP_PotentialSettings();
    const float g = PointDirection(instance->m_x, instance->m_y, gx, gy);
    // With goal direction 90 and turnStep 10 the order is 90, 80, 100, 70, 110 and so on. turnStep
    // must be positive or the loop would not end; F_MPPotentialSettings raises values below 1 to
    // 1.
    for (float t = 0.0f; t < 180.0f; t += settings.turnStep) {
        if (PotentialTry(instance, g - t, speed, target, checkAll)) return;
        if (PotentialTry(instance, g + t, speed, target, checkAll)) return;
    }
    // No step was possible. Turning by maxTurn brings directions that were beyond the turn limit
    // within reach of a later call. The sum may exceed 360, which PotentialTry allows for by
    // wrapping it.
    if (settings.turnOnSpot) Instance_SetDirection(instance, instance->m_direction + settings.maxTurn);
}

// Puts the instance back where a path search found it.
class PlaceKeeper {
public:
    // Remembers position and direction; the instance is not owned and must outlive this object.
    explicit PlaceKeeper(CInstance* instance)
        : m_instance(instance), m_x(instance->m_x), m_y(instance->m_y), m_direction(instance->m_direction) {}
    // Being a destructor, this runs on every way out of the path searches, so none of their
    // returns needs its own restore.
    ~PlaceKeeper() {
        Instance_SetPosition(m_instance, m_x, m_y);
        Instance_SetDirection(m_instance, m_direction);
    }
    // A copy would restore the instance a second time, at the end of its own life.
    PlaceKeeper(const PlaceKeeper&) = delete;
    PlaceKeeper& operator=(const PlaceKeeper&) = delete;

private:
    CInstance* m_instance;
    float m_x, m_y, m_direction;
};

// Drops whatever the path held, so a search that fails later still leaves the path changed.
void StartRoute(CInstance* instance, CPath* path) {
    path->Clear();
    path->SetKind(0);
    path->SetClosed(false);
    path->AddPoint(instance->m_x, instance->m_y, 100.0f);
}

}  // namespace

// One record shared by all instances; changes through the reference affect every later potential
// step.
MPPotentialSettings& MP_PotentialSettings() { return Object_State().potentialSettings; }

// The result says that the goal is within one step, not that the instance moved: a blocked last
// step also returns true.
bool MP_LinearStep(CInstance* instance, float gx, float gy, float speed, int32_t target, bool checkAll) {
    if (OnGoal(instance, gx, gy)) return true;
    float tx, ty;
    const bool reached = LinearTarget(instance, gx, gy, speed, &tx, &ty);
    if (IsFree(instance, tx, ty, target, checkAll)) TurnAndMove(instance, tx, ty);
    return reached;
}

// The real instance is moved along step by step, because the collision tests work on it, and is
// put back at the end. From (0, 0) to (25, 0) with step 10 and nothing in the way, the points are
// x = 0, 10, 20 and 25.
bool MP_LinearPath(CInstance* instance, CPath* path, float gx, float gy, float step, int32_t target,
                   bool checkAll) {
    // Written as a negation so that a NaN step is refused as well.
    if (path == nullptr || !(step > 0.0f)) return false;
    // Must be created before the first move, or it would remember the wrong place.
    PlaceKeeper keeper(instance);
    StartRoute(instance, path);
    for (;;) {
        if (OnGoal(instance, gx, gy)) {
            path->AddPoint(gx, gy, 100.0f);
            return true;
        }
        const float x = instance->m_x, y = instance->m_y;
        float tx, ty;
        const bool isGoal = LinearTarget(instance, gx, gy, step, &tx, &ty);
        if (IsFree(instance, tx, ty, target, checkAll)) TurnAndMove(instance, tx, ty);
        if (isGoal) {
            path->AddPoint(gx, gy, 100.0f);
            return true;
        }
        // An unchanged position means the step was blocked. A straight route has no way round, so
        // the search ends; the points found so far stay in the path.
        if (instance->m_x == x && instance->m_y == y) return false;
        path->AddPoint(instance->m_x, instance->m_y, 100.0f);
    }
}

bool MP_PotentialStep(CInstance* instance, float gx, float gy, float speed, int32_t target, bool checkAll) {
    if (OnGoal(instance, gx, gy)) return true;
    // A goal within reach is approached directly, without the turn limit or the look-ahead test.
    if (Distance(instance, gx, gy) <= speed) {
        if (IsFree(instance, gx, gy, target, checkAll)) TurnAndMove(instance, gx, gy);
        return true;
    }
    PotentialSearch(instance, gx, gy, speed, target, checkAll);
    return false;
}

// Repeats potential steps until the goal is within one step. Since the steps can circle an
// obstacle forever, two limits end the search: the route length and the number of rounds without
// progress.
bool MP_PotentialPath(CInstance* instance, CPath* path, float gx, float gy, float step, float factor,
                      int32_t target, bool checkAll) {
    if (path == nullptr || !(factor >= 1.0f) || !(step > 0.0f)) return false;
    // Measured from the starting place, before any move. With factor 3 and a goal 100 away, the
    // search gives up once the route is longer than 300.
    const float longest = factor * Distance(instance, gx, gy);
    PlaceKeeper keeper(instance);
    StartRoute(instance, path);
    float lastLength = path->GetLength();
    int32_t stalls = 0;
    for (;;) {
        if (OnGoal(instance, gx, gy)) {
            path->AddPoint(gx, gy, 100.0f);
            return true;
        }
        if (Distance(instance, gx, gy) <= step) {
            if (IsFree(instance, gx, gy, target, checkAll)) TurnAndMove(instance, gx, gy);
            path->AddPoint(gx, gy, 100.0f);
            return true;
        }
        PotentialSearch(instance, gx, gy, step, target, checkAll);
        // Added even if the instance only turned or stayed put; the point then repeats the last
        // one and the length does not grow.
        path->AddPoint(instance->m_x, instance->m_y, 100.0f);
        const float length = path->GetLength();
        if (length > longest) return false;
        if (length != lastLength) {
            stalls = 0;
            lastLength = length;
        } else if (++stalls > 100) {
            return false;
        }
    }
}

namespace {

// Null when the caller is absent or not an instance; the builtins then return without setting a
// result.
CInstance* Self(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

void SetBool(RValue* result, bool value) { RValue_InitReal(result, value ? 1 : 0); }

// The path argument of the path builtins: null (reported) when missing.
CPath* RoutePath(RValue* args) {
    CPath* path = Path_Get(Arg_GetRef(args, 0, kRefTypePath, Path_GetCount(), nullptr, true));
    if (path == nullptr) ReportError("Trying to assign to a non-existing path.");
    return path;
}

// With Object, argument 3 is the target to avoid; otherwise it is the checkAll flag and the target
// is kMPTargetPlain. The same scheme serves the other step and path builtins.
template <bool Object>
BUILTIN(F_MPLinearStep) {
    CInstance* instance = Self(self);
    if (instance == nullptr) return;
    const int32_t target = Object ? Arg_GetInt32(args, 3) : kMPTargetPlain;
    const bool checkAll = Object ? true : Arg_GetBool(args, 3);
    SetBool(result, MP_LinearStep(instance, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                  target, checkAll));
}

template <bool Object>
BUILTIN(F_MPLinearPath) {
    // The path is looked up before the instance is tested, so a missing path is reported in either
    // case.
    CPath* path = RoutePath(args);
    CInstance* instance = Self(self);
    if (path == nullptr || instance == nullptr) return;
    const int32_t target = Object ? Arg_GetInt32(args, 4) : kMPTargetPlain;
    const bool checkAll = Object ? true : Arg_GetBool(args, 4);
    SetBool(result, MP_LinearPath(instance, path, Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                  Arg_GetFloat(args, 3), target, checkAll));
}

template <bool Object>
BUILTIN(F_MPPotentialStep) {
    CInstance* instance = Self(self);
    if (instance == nullptr) return;
    const int32_t target = Object ? Arg_GetInt32(args, 3) : kMPTargetPlain;
    const bool checkAll = Object ? true : Arg_GetBool(args, 3);
    SetBool(result, MP_PotentialStep(instance, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1),
                                     Arg_GetFloat(args, 2), target, checkAll));
}

template <bool Object>
BUILTIN(F_MPPotentialPath) {
    CPath* path = RoutePath(args);
    CInstance* instance = Self(self);
    if (path == nullptr || instance == nullptr) return;
    // The length factor takes argument 4, which moves the target or flag to 5, one place later
    // than in F_MPLinearPath.
    const int32_t target = Object ? Arg_GetInt32(args, 5) : kMPTargetPlain;
    const bool checkAll = Object ? true : Arg_GetBool(args, 5);
    SetBool(result, MP_PotentialPath(instance, path, Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                     Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), target, checkAll));
}

BUILTIN(F_MPPotentialSettings) {
    MPPotentialSettings& settings = MP_PotentialSettings();
    // A NaN setting would never compare: it is raised to 1 like values below 1.
    auto atLeastOne = [](float value) { return value >= 1.0f ? value : 1.0f; };
    // At least 1 keeps the search going: a turnStep of 0 would leave PotentialSearch looping at
    // the same angle.
    settings.maxTurn = atLeastOne(Arg_GetFloat(args, 0));
    settings.turnStep = atLeastOne(Arg_GetFloat(args, 1));
    settings.lookAhead = atLeastOne(Arg_GetFloat(args, 2));
    settings.turnOnSpot = Arg_GetBool(args, 3);
}

}  // namespace

// Called from MPGrid_RegisterBuiltins.
void MPPlanning_RegisterBuiltins() {
    // The <false> entries take a flag as last argument and the <true> entries a target, so the
    // argument counts of each pair are equal.
    static const BuiltinEntry kEntries[] = {
        {"mp_linear_step", F_MPLinearStep<false>, 4},
        {"mp_linear_step_object", F_MPLinearStep<true>, 4},
        {"mp_linear_path", F_MPLinearPath<false>, 5},
        {"mp_linear_path_object", F_MPLinearPath<true>, 5},
        {"mp_potential_settings", F_MPPotentialSettings, 4},
        {"mp_potential_step", F_MPPotentialStep<false>, 4},
        {"mp_potential_step_object", F_MPPotentialStep<true>, 4},
        {"mp_potential_path", F_MPPotentialPath<false>, 6},
        {"mp_potential_path_object", F_MPPotentialPath<true>, 6},
    };
    RegisterBuiltins(kEntries);
}
