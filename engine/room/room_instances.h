// Putting instances into a live room's two lists (active and deactivated)
// and taking them out, the per-flush removal of destroyed instances and the
// moves between the lists on (de)activation. The list records, their
// primitives and the bookkeeping between flushes are the instance code's
// (engine/object/instance_lists.h). Main thread only.
#pragma once

#include <cstdint>

#include "engine/object/instance_lists.h"

class CInstance;
class CRoom;
class CLayer;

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

