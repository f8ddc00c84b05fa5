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
// (the compatibility mode's). A grid is built only when a query finds the
// list as the query before it left it, so a list that changes between every
// two queries keeps the plain walk.
//
// Main thread only. The visitor may refresh the boxes of the members it is
// handed (that changes the list's version, not the grid in use) but must not
// run another query of this index.
#pragma once

#include <cstdint>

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

// Takes one member; `met` is true for a member whose box refresh would change
// nothing and whose box meets the shape's (false for those kept aside).
// False ends the visit.
using CollisionIndexVisitor = bool (*)(CInstance* instance, bool met, void* context);

// Hands `visit`, in list order, the members of the object's inclusive list
// that a test against the shape's box must see, until `visit` returns false.
// False when the grid cannot answer (short or changing list, a box edge not
// finite or out of reach, a box over too many cells): walk the list instead.
// No member was handed then.
bool CollisionPointIndex_Visit(const CObject* object, const CollisionShapeBox& box, CollisionIndexVisitor visit,
                               void* context);

// Queries the grids answered since the program started (tests, benchmarks).
uint64_t CollisionPointIndex_AnsweredCount();

// A sprite changed: whether its masks are skeletal may have changed too.
void CollisionPointIndex_NoteSpriteChanged();

// Frees every grid (tests, shutdown).
void CollisionPointIndex_Reset();
