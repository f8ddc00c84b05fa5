// Path following: the instance's path state is advanced along the path's
// curve, scaled and turned around the path's start, placed at its origin, and
// the end action is applied when an end is met.
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/object/instance.h"
#include "engine/object/path.h"
#include "engine/object/path_following.h"

namespace {

// Moves an instance along a path by keeping a fraction of the path in its state and turning that
// into a room position each step. Path_StartPath fills the state, with the two builtins as its
// script entries; Path_StepPath then advances the fraction, lets ApplyEndAction correct it at an
// end, and has Place compute the position. A pathIndex of -1 marks an instance that follows
// nothing, so starting and end handling both cancel the motion by writing it.
constexpr float kPi = 3.1415927f;

enum : int32_t { kEndStop = 0, kEndRestart = 1, kEndContinue = 2, kEndReverse = 3 };

// The path's offset from its start at fraction t, scaled and turned.
void TurnedOffset(const CPathAndTimeline& state, float dx, float dy, float* ox, float* oy) {
    // With scale 2 and orientation 90, an offset of (10, 0) becomes about (0, -20): positive
    // angles turn counter-clockwise where y grows downwards.
    const float a = state.pathOrientation * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    *ox = state.pathScale * (dx * c + dy * s);
    *oy = state.pathScale * (dy * c - dx * s);
}

void Place(const CPathAndTimeline& state, const CPath& path, float t, float* x, float* y) {
    // Subtracting the curve's own start makes fraction 0 land exactly on pathStartX and
    // pathStartY, wherever the path was drawn.
    const PathCurvePoint start = path.GetPosition(0.0f);
    const PathCurvePoint at = path.GetPosition(t);
    float ox, oy;
    TurnedOffset(state, at.x - start.x, at.y - start.y, &ox, &oy);
    *x = state.pathStartX + ox;
    *y = state.pathStartY + oy;
}

// Applies the end action to the new position p; answers the stored position.
float ApplyEndAction(CPathAndTimeline& state, const CPath& path, float p) {
    // Lying exactly on an end counts only when the speed points outwards, so a path just started
    // at 0 with positive speed has not met its end.
    const bool backwards = p < 0.0f || (p == 0.0f && state.pathSpeed < 0.0f);
    const bool forwards = p > 1.0f || (p == 1.0f && state.pathSpeed > 0.0f);
    switch (state.pathEndAction) {
        case kEndStop:
            if (backwards) p = 0.0f;
            if (forwards) p = 1.0f;
            // The clamped position is still returned, so the current step places the instance on
            // the end; the next step finds no path.
            if (backwards || forwards) state.pathIndex = -1;
            return p;
        // The overshoot is carried over: 1.02 becomes 0.02.
        case kEndRestart:
            if (backwards) return p + 1.0f;
            if (forwards) return p - 1.0f;
            return p;
        case kEndContinue: {
            if (!backwards && !forwards) return p;
            const PathCurvePoint start = path.GetPosition(0.0f);
            const PathCurvePoint end = path.GetPosition(1.0f);
            float ox, oy;
            TurnedOffset(state, end.x - start.x, end.y - start.y, &ox, &oy);
            if (forwards) {
                // The origin moves by the whole scaled and turned path, so the next lap begins
                // where this one ended. Path_StepPath must therefore call Place after this, with
                // the returned fraction.
                state.pathStartX += ox;
                state.pathStartY += oy;
                return p - 1.0f;
            }
            state.pathStartX -= ox;
            state.pathStartY -= oy;
            return p + 1.0f;
        }
        case kEndReverse:
            if (backwards) {
                state.pathSpeed = std::fabs(state.pathSpeed);
                return -p;
            }
            // The overshoot is mirrored back inside: 1.03 becomes 0.97. Using fabs fixes the sign
            // by the end that was met, whatever it was before.
            if (forwards) {
                state.pathSpeed = -std::fabs(state.pathSpeed);
                return 2.0f - p;
            }
            return p;
        default:
            state.pathIndex = -1;
            return 1.0f;
    }
}

CInstance* AsInstance(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

BUILTIN(F_PathStart) {
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return;
    // The script's fourth argument means absolute, hence the negation. Scale and orientation go
    // back to 1 and 0 on each path_start.
    Path_StartPath(instance, Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), 1.0f, 0.0f, !Arg_GetBool(args, 3),
                   Arg_GetInt32(args, 2));
}

BUILTIN(F_PathEnd) {
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return;
    Path_StartPath(instance, -1, 0.0f, 1.0f, 0.0f, false, 0);
}

}  // namespace

void Path_StartPath(CInstance* instance, int32_t pathIndex, float speed, float scale, float orientation,
                    bool relative, int32_t endAction) {
    CPathAndTimeline* state = Instance_PathState(instance);
    state->pathIndex = pathIndex;
    if (pathIndex < 0) return;
    const CPath* path = Path_Get(pathIndex);
    // Written as a negated comparison so that a NaN length is refused as well.
    if (path == nullptr || !(path->GetLength() > 0.0f)) {
        state->pathIndex = -1;
        return;
    }
    state->pathSpeed = speed;
    // A negative speed begins at the far end and travels towards 0.
    state->pathPosition = speed >= 0.0f ? 0.0f : 1.0f;
    state->pathPositionPrevious = state->pathPosition;
    state->pathScale = scale;
    if (scale < 0.0f) {
        state->pathIndex = -1;
        return;
    }
    state->pathOrientation = orientation;
    state->pathEndAction = endAction;
    if (relative) {
        state->pathStartX = instance->m_x;
        state->pathStartY = instance->m_y;
        return;
    }
    const PathCurvePoint at = path->GetPosition(speed >= 0.0f ? 0.0f : 1.0f);
    Instance_SetPosition(instance, at.x, at.y);
    // The origin is the path's start even when the instance was just put on its far end, because
    // Place measures offsets from fraction 0.
    const PathCurvePoint start = path->GetPosition(0.0f);
    state->pathStartX = start.x;
    state->pathStartY = start.y;
}

bool Path_StepPath(CInstance* instance) {
    CPathAndTimeline* state = instance->m_pPathAndTimeline;
    if (state == nullptr) return false;
    const CPath* path = Path_Get(state->pathIndex);
    if (path == nullptr || !(path->GetLength() > 0.0f)) return false;
    // A scale or speed a script made infinite or NaN would carry NaN into the
    // position: such a state is left as it is.
    if (!std::isfinite(state->pathScale) || !std::isfinite(state->pathSpeed) ||
        !std::isfinite(state->pathOrientation))
        return false;

    // Advance. A scale of 0 shrinks the path to its start: there is nothing to
    // travel, so the position stays (no division by zero).
    const float factor = path->GetSpeed(state->pathPosition);
    if (state->pathScale != 0.0f) {
        // Dividing by the scale keeps the distance per step the same on an enlarged path. Speed 4,
        // factor 100, scale 1 and length 200 give 0.02; scale 2 gives 0.01.
        const float advance = state->pathSpeed * factor / (state->pathScale * 100.0f) / path->GetLength();
        if (std::isfinite(advance)) Instance_SetPathPosition(instance, state->pathPosition + advance);
    }

    float p = state->pathPosition;
    bool reachedEnd = false;
    // The negated test also sends a NaN position through the end handling.
    if (!(p > 0.0f && p < 1.0f)) {
        reachedEnd = state->pathSpeed != 0.0f;
        p = ApplyEndAction(*state, *path, p);
        state->pathPosition = p;
    }

    float nx, ny;
    Place(*state, *path, p, &nx, &ny);
    if (!std::isfinite(nx) || !std::isfinite(ny)) return reachedEnd;
    // The speeds are the distance covered this step, so they have to be taken before
    // Instance_SetPosition changes m_x and m_y. Moving from x 100 to 104 gives an hspeed of 4.
    if (instance->m_hspeed != nx - instance->m_x) Instance_SetHSpeed(instance, nx - instance->m_x);
    if (instance->m_vspeed != ny - instance->m_y) Instance_SetVSpeed(instance, ny - instance->m_y);
    if (instance->m_speed != 0.0f) Instance_SetSpeed(instance, 0.0f);
    Instance_SetPosition(instance, nx, ny);
    return reachedEnd;
}

void PathFollow_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"path_start", F_PathStart, 4},
        {"path_end", F_PathEnd, 0},
    };
    RegisterBuiltins(kEntries);
}
