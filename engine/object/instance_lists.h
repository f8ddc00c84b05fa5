// The instance lists of live rooms as the instance code reaches them: the
// intrusive list record and its primitives, the room being played (its two
// lists, its size and views), and the bookkeeping between flushes (pending
// removals, deferred destructions, activation changes not yet applied).
// The rooms (engine/room) hold the lists, keep the current room here
// (Room_SetCurrent) and flush the bookkeeping (room_instances.h).
//
// The lists are intrusive through CInstance::m_pRoomNext / m_pRoomPrev;
// m_pRoomList names the list that holds the instance (null: none). Main
// thread only.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CRoom;
struct LegacyRoomFields;

// An intrusive instance list through the instances' room links.
struct CInstanceList {
    CInstance* head = nullptr;
    CInstance* tail = nullptr;
    int32_t count = 0;
};

// --- list primitives ------------------------------------------------------------
// New members go at the tail; carried persistent instances go to the front.
void InstanceList_Append(CInstanceList& list, CInstance* instance);
void InstanceList_Prepend(CInstanceList& list, CInstance* instance);
// Takes the instance out of whichever list holds it; false when in none.
bool InstanceList_Unlink(CInstance* instance);
bool InstanceList_Contains(const CInstanceList& list, const CInstance* instance);

// --- the room being played ------------------------------------------------------------
// The room itself (opaque here), its caption, size, persistence and views,
// and its active and deactivated lists. Every member is null when no room is
// played, and none is when one is.
struct CurrentRoomRecord {
    CRoom* room = nullptr;
    LegacyRoomFields* fields = nullptr;
    CInstanceList* active = nullptr;
    CInstanceList* inactive = nullptr;
};
// Read inline by the walks; written only through InstanceLists_SetCurrentRoom.
inline constinit CurrentRoomRecord g_roomBeingPlayed;
inline const CurrentRoomRecord& InstanceLists_CurrentRoom() { return g_roomBeingPlayed; }
void InstanceLists_SetCurrentRoom(const CurrentRoomRecord& current);

// --- bookkeeping between flushes -----------------------------------------------------
struct InstanceListState {
    // Instances marked destroyed and not removed yet.
    int32_t pendingRemoval = 0;
    // Managed instances whose destruction waits for the rollback frame.
    int32_t deferredDestroy = 0;
    // Instances whose deactivated flag changed since the last flush, in order.
    std::vector<CInstance*> activationChanges;
};
InstanceListState& InstanceLists_State();

// Raised by whoever marks an instance destroyed / defers a destruction.
void Room_AddPendingRemoval();
int32_t Room_PendingRemovalCount();
void Room_AddDeferredDestroy();
int32_t Room_DeferredDestroyCount();

// Additions skip an instance already there.
void Room_AddActivationChange(CInstance* instance);
void Room_DropActivationChange(CInstance* instance);
bool Room_HasActivationChanges();
int32_t Room_ActivationChangeCount();
CInstance* Room_ActivationChangeAt(int32_t i);
void Room_ClearActivationChanges();
// Before an instance is freed: drops it from the activation list and, when it
// still sits in a room list, unlinks it.
void Room_ForgetInstance(CInstance* instance);

// Counters back to zero and the activation list emptied (tests, restart).
// The current room is left as it is.
void RoomInstances_Reset();
