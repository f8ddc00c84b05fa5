// A grid over the positions of an object's recursive instance list, for
// instance_nearest. It answers exactly as the walk over the list does: the
// live member with the smallest squared distance, the first in list order
// among equal distances. A grid belongs to one reading of the list's
// positions (CObjectInstanceList::positions), so any member joining, leaving
// or moving makes it stale (a box recomputed does not); it is built when
// queries have found the list unchanged as often in a row as its pacing asks
// (grid_build_pacing.h), so a list that changes every few queries keeps the
// plain walk. Main thread only.
#pragma once

#include <cstdint>

class CInstance;
class CObject;

// The squared distance nearest and furthest compare, in 32-bit floats.
inline float Instance_SquaredDistance(float ix, float iy, float x, float y) {
    const float dx = ix - x, dy = iy - y;
    return dx * dx + dy * dy;
}

// Lists shorter than this are always walked.
constexpr int32_t INSTANCE_NEAREST_MIN_INDEXED = 32;

// True when the grid answered; *found is the nearest live member, or null
// when there is none. False: walk the list instead (short or changing list,
// point far out or not finite).
bool InstanceNearest_Query(const CObject* object, float x, float y, CInstance** found);

// A member of `object`'s recursive list moved, and the list's positions went
// from `before` to `after`: a grid standing for `before` keeps the member
// aside and stands for `after`.
void InstanceNearest_NoteMoved(const CObject* object, CInstance* instance, uint64_t before, uint64_t after);

// Queries answered by a grid with members kept aside for their moves, and
// the switch that makes every move lapse the grid instead (tests).
uint64_t InstanceNearest_MovedAsideAnswers();
void InstanceNearest_SetMovedAside(bool on);

// Frees every grid (tests, shutdown).
void InstanceNearest_Reset();
