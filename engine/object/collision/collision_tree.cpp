// The collision tree's index, its update queue and collision-check list, and
// the bounding-box computation.
#include "engine/object/collision/collision_tree.h"
#include "engine/object/mask_provider.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/frame_counters.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/collision/box_facts.h"
#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"
#include "engine/object/rtree.h"
#include "engine/value/gc_unlinked.h"

namespace {

// Links of CInstance::m_links used here.
constexpr int kCheckLink = 0;
constexpr int kQueueLink = 1;

constexpr int32_t kNodesPerBlock = 1024;

using InstanceTree = RTree<CInstance*>;

using LinkedList = ObjectState::CollisionTree::LinkedList;

// This file's part of the object area's state record.
ObjectState::CollisionTree& Index() { return Object_State().collisionTree; }

InstanceTree& Tree() {
    if (!Index().tree) Index().tree = std::make_unique<InstanceTree>(kNodesPerBlock);
    return *Index().tree;
}

// An empty tree: the current one cleared (its node blocks kept), or the first.
void NewTree() {
    if (Index().tree) {
        Index().tree->Clear();
        return;
    }
    Index().tree = std::make_unique<InstanceTree>(kNodesPerBlock);
}

bool OnList(const CInstance* instance, int link, const LinkedList& list) {
    return instance->m_links[link].owner == &list;
}

void ListRemove(CInstance* instance, int link, LinkedList& list) {
    CInstanceLink& own = instance->m_links[link];
    if (own.owner != &list) return;
    CInstance* prev = own.prev != instance ? own.prev : nullptr;
    CInstance* next = own.next != instance ? own.next : nullptr;
    if (prev) {
        prev->m_links[link].next = next ? next : prev;
    } else {
        list.head = next;
    }
    if (next) next->m_links[link].prev = prev ? prev : next;
    own = CInstanceLink{instance, instance, nullptr};
    --list.count;
}

void ListPushFront(CInstance* instance, int link, LinkedList& list) {
    GC_NoteLinked(instance);
    ListRemove(instance, link, list);
    CInstanceLink& own = instance->m_links[link];
    own.owner = &list;
    own.prev = instance;
    own.next = list.head ? list.head : instance;
    if (list.head) list.head->m_links[link].prev = instance;
    list.head = instance;
    ++list.count;
}

void ListClear(int link, LinkedList& list) {
    while (list.head) ListRemove(list.head, link, list);
}

// Normalised for any box, NaN edges and reversed edges included.
[[gnu::noinline]] InstanceTree::Box NormalisedAny(const CollisionBox& b) {
    auto sane = [](float v) { return std::isnan(v) ? 0.0f : v; };
    return InstanceTree::Box{sane(Collision_Min(b.left, b.right)), sane(Collision_Min(b.top, b.bottom)),
                             sane(Collision_Max(b.left, b.right)), sane(Collision_Max(b.top, b.bottom))};
}

// The entry box: edges in order, and a coordinate that is not a number (a
// position made of 0/0) held at 0 so the entry stays reachable by its box.
// A box of numbers with its edges in order, as the queries make them, is
// settled here by two compares (each fails for a NaN edge).
inline InstanceTree::Box Normalised(const CollisionBox& b) {
    if (b.left <= b.right && b.top <= b.bottom) [[likely]] {
        return InstanceTree::Box{b.left, b.top, b.right > b.left ? b.right : b.left,
                                 b.bottom > b.top ? b.bottom : b.top};
    }
    return NormalisedAny(b);
}

CollisionBox BoxOf(const CInstance* instance) {
    return CollisionBox{instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight, instance->m_bboxBottom};
}

// Takes the instance's entry out: under the given box first, then anywhere.
// False when the tree holds no entry for it.
bool EntryRemove(CInstance* instance, const CollisionBox& box) {
    if (!Index().tree) return false;
    if (Index().tree->Remove(Normalised(box), instance)) return true;
    return Index().tree->RemoveAnywhere(instance);
}

void EntryInsert(CInstance* instance) {
    GC_NoteLinked(instance);
    const InstanceTree::Box box = Normalised(BoxOf(instance));
    Tree().Insert(box.minX, box.minY, box.maxX, box.maxY, instance);
    instance->m_instanceFlags |= INSTANCE_FLAG_IN_COLLISION_TREE;
}

bool Eligible(const CInstance* instance) {
    const uint32_t flags = instance->m_instanceFlags;
    const bool inTree = (flags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0;
    if (!inTree && (flags & INSTANCE_NOT_LIVE_MASK)) return false;
    if (!Index().holdsAll && !Instance_ObjectTakesCollisions(instance) && !(flags & INSTANCE_FLAG_SOLID)) return false;
    return !((flags & INSTANCE_FLAG_MANAGED) && Run_IsRollbackActive());
}

void ClearQueried(CObject* object, void*) { object->m_flags &= ~OBJECT_KEEP_IN_TREE; }

// Enters an instance found by a query's preparation: a dirty box is
// recomputed first, without a tree update.
void EnterForQuery(CInstance* instance) {
    if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) Compute_BoundingBox(instance, false);
    EntryInsert(instance);
}

// The box of a collision skeleton: the extent of its posed polygons (precise),
// or its position without polygons (not precise, no tree update).
void SkeletonBoundingBox(CInstance* instance, CSkeletonInstance* skeleton, const CollisionSkeletonPose& pose,
                         const CollisionBox& oldBox, bool updateTree) {
    IMaskProvider& masks = Mask_Provider();
    masks.SkeletonPose(skeleton, pose);
    CollisionBox box;
    const bool polygons = masks.SkeletonBox(skeleton, &box);
    if (polygons) {
        instance->m_bboxLeft = box.left;
        instance->m_bboxTop = box.top;
        instance->m_bboxRight = box.right;
        instance->m_bboxBottom = box.bottom;
        instance->m_instanceFlags |= INSTANCE_FLAG_PRECISE;
    } else {
        instance->m_bboxLeft = instance->m_bboxRight = instance->m_x;
        instance->m_bboxTop = instance->m_bboxBottom = instance->m_y;
        instance->m_instanceFlags &= ~INSTANCE_FLAG_PRECISE;
    }
    instance->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    if (polygons && updateTree) CollisionTree_UpdateInstance(instance, oldBox);
}

bool HasCollisionSprite(const CInstance* instance) {
    CollisionMaskKind kind;
    return Instance_CollisionMaskKind(instance, &kind);
}

// The first query against `all`: objects without collision events become
// queried and their own instances with a collision sprite enter the tree.
void EnterObjectForAll(CObject* object, void*) {
    if (object->m_flags & (OBJECT_COLLISIONS | OBJECT_KEEP_IN_TREE)) return;
    object->m_flags |= OBJECT_KEEP_IN_TREE;
    for (CObjectInstanceNode* node = object->m_instances.first; node; node = node->next) {
        CInstance* instance = node->instance;
        if (!instance || (instance->m_instanceFlags & Index().exclusion) || !HasCollisionSprite(instance)) continue;
        EnterForQuery(instance);
    }
}

}  // namespace

void CollisionTree_Reset() {
    NewTree();
    ListClear(kQueueLink, Index().queue);
    ListClear(kCheckLink, Index().checks);
}

void CollisionTree_IncludeManaged() {
    Index().exclusion &= ~INSTANCE_FLAG_MANAGED;
    CollisionTree_Rebuild(true);
}

void CollisionTree_ExcludeManaged() {
    Index().exclusion |= INSTANCE_FLAG_MANAGED;
    CollisionTree_Rebuild(true);
}

uint32_t CollisionTree_ExclusionMask() { return Index().exclusion; }

int32_t CollisionTree_PrepareQuery(int32_t target, CObject** outObject) {
    if (outObject) *outObject = nullptr;
    // An instance id names no object: the lists, without an object look-up.
    if (target >= 100000) return COLLISION_QUERY_WALK_LISTS;
    CObject* object = target >= 0 ? Object_GetByIndex(target) : nullptr;
    if (object && object->IsManaged() && Run_IsRollbackActive()) return COLLISION_QUERY_WALK_LISTS;
    if (target == -3) {
        if (Index().holdsAll) return COLLISION_QUERY_TREE;
        Index().holdsAll = true;
        Tree();
        Object_ForEach(EnterObjectForAll, nullptr);
        return COLLISION_QUERY_TREE;
    }
    if (outObject) *outObject = object;
    if (!object || object->m_instancesRecursive.count == 0) return COLLISION_QUERY_NONE;
    return CollisionTree_PrepareObjectQuery(object);
}

int32_t CollisionTree_PrepareObjectQuery(CObject* object) {
    const InstanceTree& tree = Index().tree ? *Index().tree : Tree();
    if (object->m_instancesRecursive.count < tree.RootLevel()) return COLLISION_QUERY_WALK_LISTS;
    if ((object->m_flags & (OBJECT_COLLISIONS | OBJECT_KEEP_IN_TREE)) || Index().holdsAll) {
        return COLLISION_QUERY_TREE;
    }
    object->MarkKeepInTree();
    for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node; node = node->next) {
        CInstance* instance = node->instance;
        if (!instance || (instance->m_instanceFlags & Index().exclusion)) continue;
        EnterForQuery(instance);
    }
    return COLLISION_QUERY_TREE;
}

bool CollisionTree_HoldsAll() { return Index().holdsAll; }
void CollisionTree_SetHoldsAll(bool on) { Index().holdsAll = on; }

bool Instance_ObjectTakesCollisions(const CInstance* instance) {
    return instance->m_pObject && (instance->m_pObject->m_flags & (OBJECT_COLLISIONS | OBJECT_KEEP_IN_TREE)) != 0;
}

void Instance_AddToCollisionCheck(CInstance* instance) {
    if (instance->m_pObject && (instance->m_pObject->m_flags & OBJECT_COLLISIONS)) {
        ListPushFront(instance, kCheckLink, Index().checks);
    }
}

void Instance_QueueCollisionUpdate(CInstance* instance) {
    // The box is to be recomputed: the lists holding the instance change
    // their version (the box grids of the ordered queries rely on it).
    Instance_NoteBoxChanged(instance);
    if (!instance->m_pObject) return;
    if (!Instance_ObjectTakesCollisions(instance) && !(instance->m_instanceFlags & INSTANCE_FLAG_SOLID)) return;
    ListPushFront(instance, kQueueLink, Index().queue);
    Instance_AddToCollisionCheck(instance);
}

void CollisionTree_AddInstance(CInstance* instance) {
    Tree();
    Compute_BoundingBox(instance, true);
    Instance_AddToCollisionCheck(instance);
}

void CollisionTree_UpdateInstance(CInstance* instance, const CollisionBox& oldBox) {
    if (!Eligible(instance)) return;
    if (instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) EntryRemove(instance, oldBox);
    EntryInsert(instance);
}

void CollisionTree_RemoveInstance(CInstance* instance) {
    if (instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) {
        EntryRemove(instance, BoxOf(instance));
        instance->m_instanceFlags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
    }
    ListRemove(instance, kQueueLink, Index().queue);
    ListRemove(instance, kCheckLink, Index().checks);
}

void CollisionTree_Flush() {
    while (CInstance* instance = Index().queue.head) {
        ListRemove(instance, kQueueLink, Index().queue);
        if (!(instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) Compute_BoundingBox(instance, true);
    }
}

void CollisionTree_Rebuild(bool clearQueried) {
    NewTree();
    const CurrentRoomRecord room = InstanceLists_CurrentRoom();
    if (!room.room) return;
    if (clearQueried) Object_ForEach(ClearQueried, nullptr);
    for (CInstance* instance = room.active->head; instance; instance = instance->m_pRoomNext) {
        // Positions may have been written straight into the instances (a
        // state load): the lists' position grids see them as moved.
        Instance_NoteMoved(instance);
        const uint32_t before = instance->m_instanceFlags;
        instance->m_instanceFlags = (before & ~INSTANCE_FLAG_IN_COLLISION_TREE) | INSTANCE_FLAG_BBOX_DIRTY;
        if (instance->m_pObject && (Instance_ObjectTakesCollisions(instance) || (before & INSTANCE_FLAG_SOLID))) {
            ListPushFront(instance, kQueueLink, Index().queue);
            Instance_AddToCollisionCheck(instance);
        }
        if (!(before & Index().exclusion)) Compute_BoundingBox(instance, true);
    }
    for (CInstance* instance = room.inactive->head; instance; instance = instance->m_pRoomNext) {
        instance->m_instanceFlags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
    }
}

namespace {

void ComputeBox(CInstance* instance, bool updateTree) {
    const CollisionBox oldBox = BoxOf(instance);
    IMaskProvider& masks = Mask_Provider();
    CollisionSkeletonPose pose;
    if (CSkeletonInstance* skeleton = Instance_CollisionSkeleton(instance, &pose)) {
        SkeletonBoundingBox(instance, skeleton, pose, oldBox, updateTree);
        return;
    }
    const int32_t sprite = instance->m_maskIndex >= 0 ? instance->m_maskIndex : instance->m_spriteIndex;
    CollisionSpriteMask mask;
    if (!masks.SpriteMask(sprite, &mask)) {
        instance->m_bboxLeft = instance->m_bboxRight = instance->m_x;
        instance->m_bboxTop = instance->m_bboxBottom = instance->m_y;
        instance->m_instanceFlags &= ~(INSTANCE_FLAG_PRECISE | INSTANCE_FLAG_BBOX_DIRTY);
        return;
    }
    const bool compat = Options_Flag(OPTION_COLLISION_COMPATIBILITY);
    const float x = instance->m_x, y = instance->m_y;
    const float xs = instance->m_imageXScale, ys = instance->m_imageYScale;
    float l0 = (mask.maskLeft - static_cast<float>(mask.xOrigin)) * xs;
    float r0 = xs * (mask.maskRight - mask.maskLeft + 1.0f) + l0;
    float t0 = (mask.maskTop - static_cast<float>(mask.yOrigin)) * ys;
    float b0 = ys * (mask.maskBottom - mask.maskTop + 1.0f) + t0;
    // An enabled nine-slice gives the scaled box itself.
    CollisionBox nine;
    const bool nineSlice = mask.nineSlice && masks.NineSliceBox(sprite, xs, ys, &nine);
    float left, right, top, bottom;
    if (nineSlice && instance->m_imageAngle == 0.0f) {
        left = x + nine.left;
        right = x + nine.right;
        top = y + nine.top;
        bottom = y + nine.bottom;
    } else if (instance->m_imageAngle == 0.0f) {
        left = l0 + x;
        right = r0 + x;
        top = t0 + y;
        bottom = b0 + y;
        if (compat) {
            left = std::nearbyint(left);
            right = std::nearbyint(right);
            top = std::nearbyint(top);
            bottom = std::nearbyint(bottom);
        }
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        if (compat) {
            right -= 1.0f;
            bottom -= 1.0f;
        }
    } else {
        if (nineSlice) {
            l0 = nine.left;
            t0 = nine.top;
            r0 = nine.right + (compat ? 1.0f : 0.0f);
            b0 = nine.bottom + (compat ? 1.0f : 0.0f);
        }
        const float a = instance->m_imageAngle * 3.1415927f / 180.0f;
        const float c = std::cos(a), sn = std::sin(a);
        left = x + std::fmin(c * l0, c * r0) + std::fmin(sn * t0, sn * b0);
        right = x + std::fmax(c * l0, c * r0) + std::fmax(sn * t0, sn * b0);
        top = y + std::fmin(c * t0, c * b0) - std::fmax(sn * l0, sn * r0);
        bottom = y + std::fmax(c * t0, c * b0) - std::fmin(sn * l0, sn * r0);
        if (compat) {
            left = std::nearbyint(left);
            right = std::nearbyint(right) - 1.0f;
            top = std::nearbyint(top);
            bottom = std::nearbyint(bottom) - 1.0f;
        }
    }
    instance->m_bboxLeft = left;
    instance->m_bboxTop = top;
    instance->m_bboxRight = right;
    instance->m_bboxBottom = bottom;
    if (mask.collisionKind == 1) {
        instance->m_instanceFlags |= INSTANCE_FLAG_PRECISE;
    } else {
        instance->m_instanceFlags &= ~INSTANCE_FLAG_PRECISE;
    }
    instance->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    if (updateTree) CollisionTree_UpdateInstance(instance, oldBox);
}

}  // namespace

void Compute_BoundingBox(CInstance* instance, bool updateTree) {
    // The lists holding the instance take a new version when the box, its
    // flags or what the box grids read of it changed; a box recomputed to
    // the same bits leaves them as they are.
    const InstanceBoxFacts before = Instance_BoxFacts(instance);
    ComputeBox(instance, updateTree);
    if (!Instance_SameBoxFacts(before, Instance_BoxFacts(instance))) Instance_NoteBoxChanged(instance);
}

namespace {

// Visits the entries a search gathered from `base` on, in order, until the
// visitor says stop, and takes them off the list; the number visited.
[[gnu::noinline]] uint32_t VisitGathered(size_t base, bool (*visit)(CInstance* instance, void* context),
                                         void* context) {
    std::vector<CInstance*>& found = Index().found;
    uint32_t met = 0;
    for (size_t i = base; i < found.size(); ++i) {
        ++met;
        if (!visit(found[i], context)) break;
    }
    found.resize(base);
    return met;
}

}  // namespace

uint32_t CollisionTree_Search(const CollisionBox& box, bool (*visit)(CInstance* instance, void* context),
                              void* context) {
    if (!Index().tree) return 0;
    const InstanceTree::Box query = Normalised(box);
    if (!visit) return Index().tree->Search(query.minX, query.minY, query.maxX, query.maxY, nullptr, nullptr);
    // A visitor may change the tree: gather the entries first, then visit.
    std::vector<CInstance*>& found = Index().found;
    const size_t base = found.size();
    Index().tree->SearchEach(query.minX, query.minY, query.maxX, query.maxY, [](CInstance* instance) {
        Index().found.push_back(instance);
        return true;
    });
    if (found.size() == base) return 0;
    return VisitGathered(base, visit, context);
}

int32_t CollisionTree_EntryCount() { return Index().tree ? Index().tree->Size() : 0; }
bool CollisionTree_IsQueued(const CInstance* instance) { return OnList(instance, kQueueLink, Index().queue); }
bool CollisionTree_IsOnCheckList(const CInstance* instance) { return OnList(instance, kCheckLink, Index().checks); }
int32_t CollisionTree_QueueLength() { return Index().queue.count; }
CInstance* CollisionTree_CheckListFirst() { return Index().checks.head; }
CInstance* CollisionTree_CheckListNext(const CInstance* instance) {
    if (!OnList(instance, kCheckLink, Index().checks)) return nullptr;
    CInstance* next = instance->m_links[kCheckLink].next;
    return next != instance ? next : nullptr;
}

bool CollisionTree_Exists() { return Index().tree != nullptr; }
void CollisionTree_TakeOffCheckList(CInstance* instance) { ListRemove(instance, kCheckLink, Index().checks); }
