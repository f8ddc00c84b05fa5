// A grid over the boxes of an object's inclusive instance list, for the
// queries that walk that list in order and take the first member whose shape
// test holds (collision_point, collision_ellipse, instance_position). It
// never changes an answer: it hands the query, in list order, every member
// whose box meets the shape's box and every member it keeps aside, and the
// query runs its own candidate filter and test on each of them (for the
// former from the stage after the box on: their refresh would change
// nothing and their box stage holds).
//
// Why that is the walk's answer: a member the grid leaves out has a clean box
// (not dirty, no skeleton to pose) that fails the box stage of the shape's
// test, so the walk's refresh of it changes nothing and its test fails.
// Members kept aside are the rest: dirty boxes, skeleton masks and skeletal
// sprites, boxes not finite or beyond the grid's reach, boxes over too many
// cells.
//
// Validity: a grid belongs to one version of the list
// (CObjectInstanceList::version). Besides members joining, leaving or moving,
// the version changes whenever a member's box is recomputed or marked for
// recomputation (Compute_BoundingBox, Instance_QueueCollisionUpdate). Every
// grid lapses when a sprite changes (CollisionPointIndex_NoteSpriteChanged),
// and a grid serves only queries of the edge tolerance it was built for
// (the compatibility mode's). A grid is built only when queries have found
// the list as the query before left it as often in a row as its pacing asks
// (grid_build_pacing.h), so a list that changes every few queries keeps the
// plain walk.
//
// Main thread only. The visitor may refresh the boxes of the members it is
// handed (that changes the list's version, not the grid in use) but must not
// run another query of this index.
#pragma once

#include <cstdint>

#include "engine/object/collision/collision_test.h"

class CInstance;
class CObject;

// Lists shorter than this are always walked.
constexpr int32_t COLLISION_POINT_INDEX_MIN_MEMBERS = 32;

// A shape's box as the box stage of its test sees it
// (Collision_ShapeBoxMeets): a point is a box of no size.
struct CollisionShapeBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    float tolerance = 0;  // Collision_ShapeTolerance
};

// A bucketed member as the grid holds it: its rank in the list and its box as
// the grid found it (the box the walk would test, as the member's refresh
// would not change it).
struct CollisionIndexEntry {
    int32_t rank;
    float left, top, right, bottom;
};

// What a query must see, in list order: the entries whose boxes meet the
// shape's (ascending ranks; the visit tests each box) merged with the
// members kept aside (ascending ranks). The arrays belong to the grid and
// stay valid until the next query of the index.
struct CollisionIndexCandidates {
    const CollisionIndexEntry* entries = nullptr;
    const CollisionIndexEntry* entriesEnd = nullptr;
    const int32_t* aside = nullptr;
    const int32_t* asideEnd = nullptr;
    CInstance* const* members = nullptr;  // by rank
};

// The candidates of the object's inclusive list that a test against the
// shape's box must see. False when the grid cannot answer (short or
// changing list, a box edge not finite or out of reach, a box over too many
// cells): walk the list instead.
bool CollisionPointIndex_Find(const CObject* object, const CollisionShapeBox& box, CollisionIndexCandidates* out);

// Hands `visit(instance, met)`, in list order, the candidates until it
// returns false; `met` is true for a member whose box refresh would change
// nothing and whose box meets the shape's (false for those kept aside).
template <class Visit>
void CollisionPointIndex_Visit(const CollisionIndexCandidates& candidates, const CollisionShapeBox& box,
                               Visit&& visit) {
    const CollisionIndexEntry* e = candidates.entries;
    const CollisionIndexEntry* const end = candidates.entriesEnd;
    const int32_t* a = candidates.aside;
    const int32_t* const asideEnd = candidates.asideEnd;
    for (;;) {
        while (e != end && !Collision_ShapeBoxMeets(e->left, e->top, e->right, e->bottom, box.left, box.top,
                                                    box.right, box.bottom, box.tolerance)) {
            ++e;
        }
        if (e == end && a == asideEnd) return;
        const bool met = a == asideEnd || (e != end && e->rank < *a);
        const int32_t rank = met ? (e++)->rank : *a++;
        if (!visit(candidates.members[rank], met)) return;
    }
}

// Queries the grids answered since the program started (tests, benchmarks).
uint64_t CollisionPointIndex_AnsweredCount();

// A sprite changed: whether its masks are skeletal may have changed too.
void CollisionPointIndex_NoteSpriteChanged();

// Frees every grid (tests, shutdown).
void CollisionPointIndex_Reset();
