// The two instance lists of a live room (active and deactivated), putting
// instances into a room and taking them out, the per-flush removal of
// destroyed instances and the moves between the lists on (de)activation.
//
// The lists are intrusive through CInstance::m_pRoomNext / m_pRoomPrev;
// m_pRoomList names the list that holds the instance (null: none). New
// members go at the tail; carried persistent instances go to the front.
// Main thread only.
#pragma once

#include <cstdint>

class CInstance;
class CRoom;
class CLayer;
struct CInstanceList;

// --- list primitives ------------------------------------------------------------
void InstanceList_Append(CInstanceList& list, CInstance* instance);
void InstanceList_Prepend(CInstanceList& list, CInstance* instance);
// Takes the instance out of whichever list holds it; false when in none.
bool InstanceList_Unlink(CInstance* instance);
bool InstanceList_Contains(const CInstanceList& list, const CInstance* instance);

// --- into a room (CRoom::CreateInstance* and AddInstance) -----------------------
// New instance with a new id; no event runs.
CInstance* Room_CreateInstance(CRoom* room, float x, float y, int32_t object);
CInstance* Room_CreateInstanceAtDepth(CRoom* room, float x, float y, int32_t depth, int32_t object);
// Null when the layer is null.
CInstance* Room_CreateInstanceOnLayer(CRoom* room, float x, float y, CLayer* layer, int32_t object);
// Takes in an instance made elsewhere (instance_copy).
void Room_AddInstance(CRoom* room, CInstance* instance);

// --- out of a room -----------------------------------------------------------------
void Room_RemoveInstance(CRoom* room, CInstance* instance, bool removeRoot);
void Room_DetachPersistentInstance(CRoom* room, CInstance* instance);
// Out of its list and the roots, nothing else.
void Room_UnlinkInstance(CRoom* room, CInstance* instance);
void Room_FreeActiveInstances(CRoom* room);
void Room_FreeInactiveInstances(CRoom* room);
void Room_FreeManagedInstances(CRoom* room);

// --- per-frame upkeep --------------------------------------------------------------
void Room_RemoveDestroyedInstances(CRoom* room, bool afterRollbackStep);
void Room_ApplyActivation(CRoom* room);
void Room_CleanUpPersistentInstances(CRoom* room);

// Instances marked destroyed and not removed yet; raised by whoever marks one.
void Room_AddPendingRemoval();
int32_t Room_PendingRemovalCount();
// Managed instances whose destruction waits for the rollback frame.
void Room_AddDeferredDestroy();
int32_t Room_DeferredDestroyCount();

// Instances whose deactivated flag changed since the last flush (additions
// skip an instance already there).
void Room_AddActivationChange(CInstance* instance);
bool Room_HasActivationChanges();
int32_t Room_ActivationChangeCount();
CInstance* Room_ActivationChangeAt(int32_t i);
void Room_ClearActivationChanges();
// Before an instance is freed: drops it from the activation list and, when it
// still sits in a room list, unlinks it.
void Room_ForgetInstance(CInstance* instance);

// Counters back to zero and the activation list emptied (tests, restart).
void RoomInstances_Reset();
