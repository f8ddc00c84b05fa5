// The collision and placement query routines: target filter, the choice
// between the collision tree and the instance lists, and the tests.
#include "engine/object/collision/collision_query.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/collision/box_facts.h"
#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_point_index.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/mp_planning.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"

namespace {

const char kNotInstance[] = "current self is not an instance";

enum class Shape { Point, Rectangle, Line, Ellipse, Place, PlaceFree };

// One query in progress: the shape, the filter and what was found.
struct Query {
    Shape shape = Shape::Point;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool precise = false;
    int32_t target = QUERY_TARGET_ALL;
    CInstance* skip = nullptr;     // the calling instance, when it is left out
    CInstance* mover = nullptr;    // Place, PlaceFree: the instance moved to the spot
    bool refreshBoxes = false;     // Place, PlaceFree: recompute dirty boxes first
    CollisionFoundList* list = nullptr;
    CInstance* found = nullptr;
};

CInstance* AsInstance(ZMObjectBase* object) {
    return object && object->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object) : nullptr;
}

bool Test(const Query& q, CInstance* c) {
    switch (q.shape) {
        case Shape::Point: return Instance_CollisionPoint(c, q.x1, q.y1, q.precise);
        case Shape::Rectangle: return Instance_CollisionRectangle(c, q.x1, q.y1, q.x2, q.y2, q.precise);
        case Shape::Line: return Instance_CollisionLine(c, q.x1, q.y1, q.x2, q.y2, q.precise);
        case Shape::Ellipse: return Instance_CollisionEllipse(c, q.x1, q.y1, q.x2, q.y2, q.precise);
        case Shape::Place: return Collision_Instance(c, q.mover, q.refreshBoxes);
        case Shape::PlaceFree:
            return (c->m_instanceFlags & INSTANCE_FLAG_SOLID) && Collision_Instance(c, q.mover, q.refreshBoxes);
    }
    return false;
}

// The point and ellipse tests of a candidate the box grid vouches for: its
// box is current and meets the shape's.
bool TestMet(const Query& q, CInstance* c) {
    switch (q.shape) {
        case Shape::Point: return Instance_CollisionPointMet(c, q.x1, q.y1, q.precise);
        case Shape::Ellipse: return Instance_CollisionEllipseMet(c, q.x1, q.y1, q.x2, q.y2, q.precise);
        default: return Test(q, c);
    }
}

// Offers one candidate to `test`; false ends the walk (the first match was
// found).
template <class ShapeTest>
[[gnu::always_inline]] inline bool OfferTo(Query& q, CInstance* c, const ShapeTest& test) {
    if (!c || !Query_IsCandidate(c) || c == q.skip) return true;
    if (!Query_MatchesTarget(c, q.target)) return true;
    if (!test(c)) return true;
    if (q.list) {
        q.list->push_back(c);
        return true;
    }
    q.found = c;
    return false;
}

bool Offer(Query& q, CInstance* c, bool met = false) {
    return OfferTo(q, c, [&](CInstance* candidate) { return met ? TestMet(q, candidate) : Test(q, candidate); });
}

bool VisitEntry(CInstance* instance, void* context) { return Offer(*static_cast<Query*>(context), instance); }

// The candidates of the target in list order: the room's active list for
// all, the instance for an id, the object's inclusive list for an object.
void WalkLists(Query& q) {
    if (q.target == QUERY_TARGET_ALL) {
        const CInstanceList* active = InstanceLists_CurrentRoom().active;
        if (!active) return;
        for (CInstance* c = active->head; c; c = c->m_pRoomNext) {
            if (!Offer(q, c)) return;
        }
    } else if (q.target >= INSTANCE_ID_BASE) {
        Offer(q, Instance_Find(q.target));
    } else if (CObject* object = Object_GetByIndex(q.target)) {
        for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node; node = node->next) {
            if (!Offer(q, node->instance)) return;
        }
    }
}

// The queued box updates are made before a search; an empty queue needs no call.
void FlushQueued() {
    if (Object_State().collisionTree.queue.head) CollisionTree_Flush();
}

void SearchTree(Query& q, const CollisionBox& box) {
    FlushQueued();
    CollisionTree_Search(box, VisitEntry, &q);
}

// The box of two corners. Edges already in order are taken as they are (the
// compares fail for a NaN edge); the box differs from the min/max one at most
// in the sign of a zero edge, which no compare of a box sees.
CollisionBox Normalised(float x1, float y1, float x2, float y2) {
    if (x1 <= x2 && y1 <= y2) [[likely]] return CollisionBox{x1, y1, x2, y2};
    return CollisionBox{Collision_Min(x1, x2), Collision_Min(y1, y2), Collision_Max(x1, x2), Collision_Max(y1, y2)};
}

CollisionBox BoxOf(const CInstance* instance) {
    return CollisionBox{instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight, instance->m_bboxBottom};
}

void SetBox(CInstance* instance, const CollisionBox& box) {
    instance->m_bboxLeft = box.left;
    instance->m_bboxTop = box.top;
    instance->m_bboxRight = box.right;
    instance->m_bboxBottom = box.bottom;
}

// In the compatibility mode an entry's right and bottom are the last pixel it
// covers, and the shape tests accept a shape that starts anywhere in that
// pixel: the search box reaches one pixel further back so that the tree finds
// what a walk of the lists finds.
CollisionBox CompatWidened(CollisionBox box) {
    if (Options_Flag(OPTION_COLLISION_COMPATIBILITY)) {
        box.left -= 1.0f;
        box.top -= 1.0f;
    }
    return box;
}

// The tree-or-lists skeleton of the shape queries; the search box is made
// only when the tree is searched (a target without instances needs none).
// `object`: the target's object as the caller looked it up, or null.
template <class MakeBox>
CInstance* RunShapeQuery(Query& q, CObject* object, const MakeBox& makeBox) {
    if (!InstanceLists_CurrentRoom().room) return nullptr;
    switch (object ? CollisionTree_PrepareObjectQuery(object) : CollisionTree_PrepareQuery(q.target, nullptr)) {
        case COLLISION_QUERY_TREE: SearchTree(q, makeBox()); break;
        case COLLISION_QUERY_WALK_LISTS: WalkLists(q); break;
        default: return nullptr;
    }
    return q.list ? nullptr : q.found;
}

// The box a point or ellipse test must meet before anything else counts.
CollisionShapeBox TestedBox(const Query& q) {
    const float t = Collision_ShapeTolerance(Options_Flag(OPTION_COLLISION_COMPATIBILITY));
    if (q.shape == Shape::Point) return CollisionShapeBox{q.x1, q.y1, q.x1, q.y1, t};
    const CollisionBox box = Normalised(q.x1, q.y1, q.x2, q.y2);
    return CollisionShapeBox{box.left, box.top, box.right, box.bottom, t};
}

// Queries that walk lists. An object's list may be answered through its box
// grid instead: the grid hands on, in list order, every member the walk
// could find or whose box refresh could act, and Offer decides as it does
// in the walk.
CInstance* RunListQuery(Query& q, CObject* object = nullptr) {
    if (!InstanceLists_CurrentRoom().room) return nullptr;
    if (!object && q.target >= 0 && q.target < INSTANCE_ID_BASE) object = Object_GetByIndex(q.target);
    CollisionIndexCandidates candidates;
    if (object) {
        const CollisionShapeBox box = TestedBox(q);
        if (CollisionPointIndex_Find(object, box, &candidates)) {
            if (q.shape == Shape::Point) {
                // The point test inline: these queries are many and most
                // candidates end at the mask's kind.
                CollisionPointIndex_Visit(candidates, box, [&q](CInstance* c, bool met) {
                    return OfferTo(q, c, [&](CInstance* candidate) {
                        return met ? Instance_CollisionPointMet(candidate, q.x1, q.y1, q.precise)
                                   : Instance_CollisionPoint(candidate, q.x1, q.y1, q.precise);
                    });
                });
            } else {
                CollisionPointIndex_Visit(candidates, box, [&q](CInstance* c, bool met) { return Offer(q, c, met); });
            }
            return q.list ? nullptr : q.found;
        }
    }
    WalkLists(q);
    return q.list ? nullptr : q.found;
}

// collision_*: the caller, when not me is set; a target naming the caller
// itself then finds nothing.
bool PrepareCaller(Query& q, ZMObjectBase* self, bool notMe) {
    if (!notMe) return true;
    CInstance* caller = AsInstance(self);
    if (caller && q.target == caller->m_id) return false;
    q.skip = caller;
    return true;
}

// Moves an instance for a placement query and puts it back (position,
// and with `restoreBox` the box it had) when the scope ends: the effect of
// Instance_SetPosition there and back. With `deferNotes` (the query only
// refreshes boxes and searches the tree meanwhile), an instance that really
// moves and has no skeleton animation gets its queued box update once, when
// it is back. No query of the lists' grids runs inside the scope, so the
// instance's move notes are held back while it runs and one is taken at the
// end for what changed from the start: none when it is back exactly as it
// was found, a box change when its box was left to be recomputed.
class MoveScope {
public:
    MoveScope(CInstance* instance, float x, float y, bool restoreBox, bool deferNotes = false)
        : m_instance(instance), m_x(instance->m_x), m_y(instance->m_y), m_box(BoxOf(instance)),
          m_dirty(instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY), m_restoreBox(restoreBox),
          m_deferred(deferNotes && !(instance->m_x == x && instance->m_y == y) &&
                     !Instance_GetSkeletonAnimation(instance)),
          m_before(Instance_BoxFacts(instance)), m_heldBefore(Object_State().notesHeldFor) {
        Object_State().notesHeldFor = instance;
        if (m_deferred) {
            instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
            instance->m_x = x;
            instance->m_y = y;
        } else {
            Instance_SetPosition(instance, x, y);
        }
    }
    ~MoveScope() {
        if (m_deferred) {
            m_instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
            m_instance->m_x = m_x;
            m_instance->m_y = m_y;
            Instance_QueueCollisionUpdate(m_instance);
        } else {
            Instance_SetPosition(m_instance, m_x, m_y);
        }
        if (m_restoreBox) {
            SetBox(m_instance, m_box);
            m_instance->m_instanceFlags = (m_instance->m_instanceFlags & ~INSTANCE_FLAG_BBOX_DIRTY) | m_dirty;
        }
        Object_State().notesHeldFor = m_heldBefore;
        Instance_NoteChangesSince(m_instance, m_before);
    }
    MoveScope(const MoveScope&) = delete;
    MoveScope& operator=(const MoveScope&) = delete;

private:
    CInstance* m_instance;
    float m_x, m_y;
    CollisionBox m_box;
    uint32_t m_dirty;
    bool m_restoreBox;
    bool m_deferred;
    InstanceBoxFacts m_before;
    const CInstance* m_heldBefore;
};

}  // namespace

bool Query_IsCandidate(const CInstance* instance) {
    return instance->m_kind == OBJECT_KIND_INSTANCE && !(instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK);
}

bool Query_MatchesTarget(const CInstance* instance, int32_t target) {
    if (target == QUERY_TARGET_ALL) return true;
    if (target >= INSTANCE_ID_BASE) return instance->m_id == target;
    if (target < 0) return false;
    // An instance of the target itself (the usual case) is told without the
    // walk up the parents.
    const CObject* object = instance->m_pObject;
    if (object != nullptr && object->m_index == target) return true;
    return Object_IsSelfOrDescendant(object, target);
}

namespace {

// Fills a shape query of the calling instance (left out with notMe); false
// when the caller cannot query.
bool ShapeQuery(Query* q, Shape shape, ZMObjectBase* self, float x1, float y1, float x2, float y2, int32_t target,
                bool precise, bool notMe, CollisionFoundList* list) {
    q->shape = shape;
    q->x1 = x1;
    q->y1 = y1;
    q->x2 = x2;
    q->y2 = y2;
    q->target = target;
    q->precise = precise;
    q->list = list;
    return PrepareCaller(*q, self, notMe);
}

}  // namespace

CInstance* Query_CollisionPoint(ZMObjectBase* self, float x, float y, int32_t target, bool precise, bool notMe,
                                CollisionFoundList* list) {
    Query q;
    if (!ShapeQuery(&q, Shape::Point, self, x, y, 0.0f, 0.0f, target, precise, notMe, list)) return nullptr;
    return RunListQuery(q);
}

CInstance* Query_CollisionEllipse(ZMObjectBase* self, float x1, float y1, float x2, float y2, int32_t target,
                                  bool precise, bool notMe, CollisionFoundList* list, CObject* targetObject) {
    Query q;
    if (!ShapeQuery(&q, Shape::Ellipse, self, x1, y1, x2, y2, target, precise, notMe, list)) return nullptr;
    return RunListQuery(q, targetObject);
}

CInstance* Query_CollisionRectangle(ZMObjectBase* self, float x1, float y1, float x2, float y2, int32_t target,
                                    bool precise, bool notMe, CollisionFoundList* list, CObject* targetObject) {
    Query q;
    if (!ShapeQuery(&q, Shape::Rectangle, self, x1, y1, x2, y2, target, precise, notMe, list)) return nullptr;
    return RunShapeQuery(q, targetObject, [&] { return CompatWidened(Normalised(x1, y1, x2, y2)); });
}

CInstance* Query_CollisionLine(ZMObjectBase* self, float x1, float y1, float x2, float y2, int32_t target,
                               bool precise, bool notMe, CollisionFoundList* list, CObject* targetObject) {
    Query q;
    if (!ShapeQuery(&q, Shape::Line, self, x1, y1, x2, y2, target, precise, notMe, list)) return nullptr;
    // The segment's box widened by one pixel towards its start: it holds every
    // entry the segment test can accept with its one-pixel edge tolerance.
    return RunShapeQuery(q, targetObject, [&] {
        CollisionBox box = Normalised(x1, y1, x2, y2);
        box.left -= 1.0f;
        box.top -= 1.0f;
        return box;
    });
}

CInstance* Query_InstancePlace(ZMObjectBase* self, float x, float y, int32_t target, CollisionFoundList* list) {
    if (!InstanceLists_CurrentRoom().room) return nullptr;
    CInstance* mover = AsInstance(self);
    if (!mover) {
        ReportError(kNotInstance);
        return nullptr;
    }
    const int32_t how = CollisionTree_PrepareQuery(target, nullptr);
    if (how != COLLISION_QUERY_TREE && how != COLLISION_QUERY_WALK_LISTS) return nullptr;
    Query q;
    q.shape = Shape::Place;
    q.target = target;
    q.mover = mover;
    q.skip = mover;
    q.list = list;
    switch (how) {
        case COLLISION_QUERY_TREE: {
            FlushQueued();
            Instance_RefreshBoundingBox(mover, true);
            MoveScope move(mover, x, y, true, true);
            Instance_RefreshBoundingBox(mover, false);
            CollisionTree_Search(BoxOf(mover), VisitEntry, &q);
            break;
        }
        case COLLISION_QUERY_WALK_LISTS: {
            MoveScope move(mover, x, y, false);
            q.refreshBoxes = true;
            WalkLists(q);
            break;
        }
        default: return nullptr;
    }
    return list ? nullptr : q.found;
}

CInstance* Query_InstancePosition(float x, float y, int32_t target, CollisionFoundList* list) {
    Query q;
    q.shape = Shape::Point;
    q.x1 = x;
    q.y1 = y;
    q.target = target;
    q.precise = true;
    q.list = list;
    return RunListQuery(q);
}

bool Query_PositionMeeting(float x, float y, int32_t target) {
    switch (CollisionTree_PrepareQuery(target, nullptr)) {
        case COLLISION_QUERY_TREE: {
            Query q;
            q.shape = Shape::Point;
            q.x1 = x;
            q.y1 = y;
            q.target = target;
            q.precise = true;
            // The compatibility mode searches at the whole pixel.
            float bx = x, by = y;
            if (Options_Flag(OPTION_COLLISION_COMPATIBILITY)) {
                bx = std::trunc(x);
                by = std::trunc(y);
            }
            SearchTree(q, CompatWidened(CollisionBox{bx, by, bx, by}));
            return q.found != nullptr;
        }
        case COLLISION_QUERY_WALK_LISTS: return Query_InstancePosition(x, y, target, nullptr) != nullptr;
        default: return false;
    }
}

bool Query_PlaceEmpty(ZMObjectBase* self, float x, float y, int32_t target) {
    if (!InstanceLists_CurrentRoom().room) return true;
    CInstance* mover = AsInstance(self);
    if (!mover) {
        ReportError(kNotInstance);
        return true;
    }
    Query q;
    q.shape = Shape::Place;
    q.target = target;
    q.mover = mover;
    q.skip = mover;
    if (CollisionTree_PrepareQuery(target, nullptr) == COLLISION_QUERY_TREE) {
        FlushQueued();
        MoveScope move(mover, x, y, false, true);
        Instance_RefreshBoundingBox(mover, true);
        CollisionTree_Search(BoxOf(mover), VisitEntry, &q);
    } else {
        MoveScope move(mover, x, y, false);
        q.refreshBoxes = true;
        WalkLists(q);
    }
    return q.found == nullptr;
}

bool Query_PlaceFree(ZMObjectBase* self, float x, float y) {
    CInstance* mover = AsInstance(self);
    Query q;
    q.shape = Shape::PlaceFree;
    q.target = QUERY_TARGET_ALL;
    q.mover = mover;
    q.skip = mover;
    if (Run_IsRollbackActive()) {
        if (!mover || !InstanceLists_CurrentRoom().room) return true;
        MoveScope move(mover, x, y, false);
        q.refreshBoxes = true;
        WalkLists(q);
        return q.found == nullptr;
    }
    if (!mover) {
        ReportError(kNotInstance);
        return true;
    }
    FlushQueued();
    MoveScope move(mover, x, y, false, true);
    Instance_RefreshBoundingBox(mover, true);
    CollisionTree_Search(BoxOf(mover), VisitEntry, &q);
    return q.found == nullptr;
}

