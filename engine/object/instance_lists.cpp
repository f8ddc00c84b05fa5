// The instance lists of live rooms: list primitives, the room being played
// and the bookkeeping between flushes.
#include "engine/object/instance_lists.h"

#include <algorithm>

#include "engine/object/instance.h"
#include "engine/object/object_state.h"
#include "engine/value/gc.h"
#include "engine/value/gc_unlinked.h"

namespace {

// Threads instances into doubly linked room lists through links stored in the instances
// themselves, and keeps the counters and the activation queue that a flush works from. The back
// pointer m_pRoomList ties the primitives together: it lets an instance be unlinked or tested
// without a search. The bookkeeping lives in the object area's state record, while the room being
// played is a separate global.
InstanceListState& State() { return Object_State().instanceLists; }

}  // namespace

// --- list primitives ---------------------------------------------------------------------

void InstanceList_Append(CInstanceList& list, CInstance* instance) {
    GC_NoteLinked(instance);
    // An instance has one pair of links and so fits in one list at a time. Leaving the old list
    // first keeps that list's neighbours and count right; appending to the same list moves the
    // instance to the tail.
    if (instance->m_pRoomList != nullptr) InstanceList_Unlink(instance);
    instance->m_pRoomPrev = list.tail;
    instance->m_pRoomNext = nullptr;
    // Appending A and then B to an empty list makes A head and tail, then links A to B and moves
    // the tail to B, with a count of 2.
    if (list.tail != nullptr) {
        list.tail->m_pRoomNext = instance;
    } else {
        list.head = instance;
    }
    list.tail = instance;
    instance->m_pRoomList = &list;
    ++list.count;
}

void InstanceList_Prepend(CInstanceList& list, CInstance* instance) {
    GC_NoteLinked(instance);
    if (instance->m_pRoomList != nullptr) InstanceList_Unlink(instance);
    instance->m_pRoomNext = list.head;
    instance->m_pRoomPrev = nullptr;
    if (list.head != nullptr) {
        list.head->m_pRoomPrev = instance;
    } else {
        list.tail = instance;
    }
    list.head = instance;
    instance->m_pRoomList = &list;
    ++list.count;
}

bool InstanceList_Unlink(CInstance* instance) {
    CInstanceList* list = instance->m_pRoomList;
    if (list == nullptr) return false;
    // A missing neighbour means the instance is at that end, so the list's own pointer moves
    // instead. Unlinking a sole member sets both head and tail to null.
    if (instance->m_pRoomPrev != nullptr) {
        instance->m_pRoomPrev->m_pRoomNext = instance->m_pRoomNext;
    } else {
        list->head = instance->m_pRoomNext;
    }
    if (instance->m_pRoomNext != nullptr) {
        instance->m_pRoomNext->m_pRoomPrev = instance->m_pRoomPrev;
    } else {
        list->tail = instance->m_pRoomPrev;
    }
    // A walk that may unlink the current member has to read m_pRoomNext beforehand.
    instance->m_pRoomNext = instance->m_pRoomPrev = nullptr;
    instance->m_pRoomList = nullptr;
    --list->count;
    return true;
}

bool InstanceList_Contains(const CInstanceList& list, const CInstance* instance) {
    // Compares addresses, so a CInstanceList must stay where it is while it has members.
    return instance->m_pRoomList == &list;
}

// --- the room being played ------------------------------------------------------------

void InstanceLists_SetCurrentRoom(const CurrentRoomRecord& current) { g_roomBeingPlayed = current; }

// --- bookkeeping ---------------------------------------------------------------------------

InstanceListState& InstanceLists_State() { return State(); }

void Room_AddPendingRemoval() { ++State().pendingRemoval; }
int32_t Room_PendingRemovalCount() { return State().pendingRemoval; }
void Room_AddDeferredDestroy() { ++State().deferredDestroy; }
int32_t Room_DeferredDestroyCount() { return State().deferredDestroy; }

void Room_AddActivationChange(CInstance* instance) {
    GC_NoteLinked(instance);
    std::vector<CInstance*>& list = State().activationChanges;
    // The linear search keeps entries unique and in order of their first change.
    if (std::find(list.begin(), list.end(), instance) == list.end()) list.push_back(instance);
}
void Room_DropActivationChange(CInstance* instance) {
    std::vector<CInstance*>& list = State().activationChanges;
    list.erase(std::remove(list.begin(), list.end(), instance), list.end());
}
bool Room_HasActivationChanges() { return !State().activationChanges.empty(); }
int32_t Room_ActivationChangeCount() { return static_cast<int32_t>(State().activationChanges.size()); }
CInstance* Room_ActivationChangeAt(int32_t i) {
    const std::vector<CInstance*>& list = State().activationChanges;
    // Any index outside the list gives null, such as 3 in a list of three.
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[i] : nullptr;
}
void Room_ClearActivationChanges() { State().activationChanges.clear(); }

void Room_ForgetInstance(CInstance* instance) {
    Room_DropActivationChange(instance);
    // An instance freed while a room list still holds it leaves the list, so
    // that no list keeps a dangling member.
    if (instance->m_pRoomList != nullptr) {
        InstanceList_Unlink(instance);
        // Done only if a list held the instance; a second call finds m_pRoomList null and leaves
        // the roots alone.
        GC_RemoveRoot(instance);
    }
}

void RoomInstances_Reset() { State() = InstanceListState{}; }
