// HandleCollision: gathering pairs from the collision-check list, handling
// each pair (events both ways and the solid restore), and the managed pass
// of a rollback game.
#include "engine/object/collision/collision_events.h"

#include <vector>

#include "engine/core/frame_counters.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/mask_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/object/path_following.h"

namespace {

// Runs a collision pass in two phases: candidate pairs are first collected into a buffer, then
// walked to test them and fire events, so no event runs during the tree search. Instances on the
// check list drive the collecting. Those with an animated precise mask, and the second member of a
// pair that hits, go back on the list for the next pass. The buffer, the kept instances and the
// pass number live in the shared object state. Under rollback, a further pass tests managed
// objects directly, without the tree.
constexpr int32_t kMarkerHandleCollision = 0;

using Pair = ObjectState::CollisionPass::Pair;

// This file's part of the object area's state record.
ObjectState::CollisionPass& Pass() { return Object_State().collisionPass; }

bool NotLive(const CInstance* instance) { return (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) != 0; }

bool HasCollisionEvent(const CInstance* instance, int32_t otherObject) {
    return instance->m_pObject && instance->m_pObject->HasEvent(EVENT_COLLISION, otherObject);
}

// With more than one frame the mask can change shape while the instance stands still, so such an
// instance must be searched again in the next pass even without a move.
bool AnimatedPreciseMask(const CInstance* instance) {
    if (!(instance->m_instanceFlags & INSTANCE_FLAG_PRECISE)) return false;
    CollisionMaskKind kind;
    return Instance_CollisionMaskKind(instance, &kind) && kind.frameCount > 1;
}

struct GatherContext {
    CInstance* querying;
    int32_t passNumber;
};

bool GatherPartner(CInstance* partner, void* context) {
    const auto* c = static_cast<const GatherContext*>(context);
    CInstance* e = c->querying;
    // An instance is stamped with the pass number once its own search is done, so two listed
    // instances form one pair: A is searched and stamped, then B's search skips A. The one pair is
    // enough because events are later sent both ways.
    if (partner == e || partner->m_collisionStamp == c->passNumber) return true;
    if (HasCollisionEvent(e, partner->m_objectIndex) || HasCollisionEvent(partner, e->m_objectIndex)) {
        Pass().buffer.Append(e, partner);
    }
    return true;
}

void Gather() {
    Pass().keep.clear();
    for (CInstance* e = CollisionTree_CheckListFirst(); e;) {
        // The successor is read before e leaves the list, as e's link cannot be relied on
        // afterwards.
        CInstance* next = CollisionTree_CheckListNext(e);
        if (NotLive(e)) {
            CollisionTree_TakeOffCheckList(e);
            e = next;
            continue;
        }
        GatherContext context{e, Pass().passNumber};
        const CollisionBox box{e->m_bboxLeft, e->m_bboxTop, e->m_bboxRight, e->m_bboxBottom};
        CollisionTree_Search(box, GatherPartner, &context);
        CollisionTree_TakeOffCheckList(e);
        if (AnimatedPreciseMask(e)) Pass().keep.push_back(e);
        e->m_collisionStamp = Pass().passNumber;
        e = next;
    }
}

// Back to the start of the frame's move (and the path position with it).
void Restore(CInstance* instance) {
    Instance_SetPosition(instance, instance->m_xprevious, instance->m_yprevious);
    if (CPathAndTimeline* path = instance->m_pPathAndTimeline) path->pathPosition = path->pathPositionPrevious;
}

bool EitherSolid(const CInstance* q, const CInstance* p) {
    return ((q->m_instanceFlags | p->m_instanceFlags) & INSTANCE_FLAG_SOLID) != 0;
}

// From the restore on: both events, then the solid move and its test.
void HandleHit(CInstance* q, CInstance* p) {
    if (EitherSolid(q, p)) {
        Restore(q);
        Restore(p);
    }
    Event_Perform(q, p, EVENT_COLLISION, p->m_objectIndex);
    Event_Perform(p, q, EVENT_COLLISION, q->m_objectIndex);
    // Asked afresh, because the events may have changed either solid flag. If one is solid, the
    // step is tried again from where the events left the pair. Without a path, an instance
    // restored to x 100 with hspeed 4 is tried at 104, and returns to 100 if the two still
    // overlap.
    if (!EitherSolid(q, p)) return;
    Path_StepPath(q);
    Path_StepPath(p);
    Instance_SetPosition(q, q->m_x + q->m_hspeed, q->m_y + q->m_vspeed);
    Instance_SetPosition(p, p->m_x + p->m_hspeed, p->m_y + p->m_vspeed);
    if (Collision_Instance(q, p, true)) {
        Restore(q);
        Restore(p);
    }
}

void HandlePair(CInstance* q, CInstance* p) {
    // Tested here and not while gathering, since events of earlier pairs may have moved or changed
    // either instance.
    if (!Collision_Instance(q, p, false)) return;
    if ((q->m_instanceFlags | p->m_instanceFlags) & INSTANCE_FLAG_DEACTIVATED) return;
    // Listing the partner again makes the next pass search around it even if it does not move.
    Instance_AddToCollisionCheck(p);
    HandleHit(q, p);
}

void HandleManagedObjects(CObject* lower, CObject* higher) {
    for (CObjectInstanceNode* dn = lower->m_instances.first; dn;) {
        CObjectInstanceNode* dnext = dn->next;
        CInstance* d = dn->instance;
        // d is checked again before each partner because a hit's events may have ended it.
        for (CObjectInstanceNode* en = higher->m_instances.first; en && d && !NotLive(d);) {
            CObjectInstanceNode* enext = en->next;
            CInstance* e = en->instance;
            if (e && e != d && !NotLive(e) && Collision_Instance(d, e, true)) HandleHit(d, e);
            en = enext;
        }
        dn = dnext;
    }
}

void ManagedPass() {
    // The keys are copied out first, so the table is not being walked while events run and
    // possibly change it.
    std::vector<int64_t> keys;
    keys.reserve(static_cast<size_t>(ColPairs_Count()));
    ColPairs_ForEach([](int64_t key, void* context) { static_cast<std::vector<int64_t>*>(context)->push_back(key); },
                     &keys);
    for (int64_t key : keys) {
        // The low half of the key is one object index and the high half the other:
        // 0x0000000500000002 gives lower 2 and higher 5.
        const auto lowerIndex = static_cast<int32_t>(static_cast<uint64_t>(key) & 0xFFFFFFFFu);
        const auto higherIndex = static_cast<int32_t>(static_cast<uint64_t>(key) >> 32);
        CObject* lower = Object_GetByIndex(lowerIndex);
        CObject* higher = Object_GetByIndex(higherIndex);
        if (!lower || !higher || !(lower->IsManaged() || higher->IsManaged())) continue;
        HandleManagedObjects(lower, higher);
    }
}

}  // namespace

void HandleCollision() {
    FramePassMarker marker(kMarkerHandleCollision);
    Pass().buffer.count = 0;
    if (CollisionTree_Exists()) {
        CollisionTree_Flush();
        Gather();
    }
    // Raised only after gathering, so the stamps just written do not match in the next pass.
    ++Pass().passNumber;
    // Gathering took every member off; the animated precise masks go back
    // in the order they were gathered.
    while (CInstance* left = CollisionTree_CheckListFirst()) CollisionTree_TakeOffCheckList(left);
    for (auto it = Pass().keep.rbegin(); it != Pass().keep.rend(); ++it) Instance_AddToCollisionCheck(*it);
    Pass().keep.clear();
    // Events may gather nothing new into the buffer: it is walked by index.
    for (int32_t i = 0; i < Pass().buffer.count; ++i) {
        const Pair pair = Pass().buffer.pairs[i];
        HandlePair(pair.first, pair.second);
    }
    if (Run_IsRollbackActive()) ManagedPass();
}

int32_t CollisionEvents_PassNumber() { return Pass().passNumber; }
int32_t CollisionEvents_PairCapacity() { return Pass().buffer.capacity; }

void ObjectState::CollisionPass::PairBuffer::Append(CInstance* first, CInstance* second) {
    if (count == capacity) {
        // An empty buffer grows to 64 pairs, then 128, 256 and so on. Count and capacity change
        // only after the resize succeeds.
        const int32_t grown = 2 * (capacity > 32 ? capacity : 32);
        void* block = pairs;
        if (!MemoryManager::ReallocInto(&block, static_cast<size_t>(grown) * sizeof(Pair), VANTOR_HERE)) {
            return;  // out of memory: the pair is dropped
        }
        pairs = static_cast<Pair*>(block);
        capacity = grown;
    }
    pairs[count++] = Pair{first, second};
}

// Resetting every field along with the block lets a later Append start again from an empty buffer.
void ObjectState::CollisionPass::PairBuffer::Free() {
    if (pairs) MemoryManager::Free(pairs);
    *this = PairBuffer{};
}
