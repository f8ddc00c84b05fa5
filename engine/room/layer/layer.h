// Layers and their elements: pools, ids, the room's layer list and maps, the
// order rules, dynamic layers per depth, the link between an instance and
// its layer, loading from the data file and copying a room's layers, and the
// run-time parts of elements (instances bound, tile blocks, particle systems
// and sequence instances made while the room is the current one).
//
// Every operation runs on the main thread. A missing room, layer, element or
// instance makes an operation do nothing (lookups return null, adders -1),
// except that Layer_Create and Layer_CreateDynamic without a room still make
// a layer, linked nowhere. The records are in layer_types.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/object/layer_switch.h"  // Layer_SystemOn, Layer_SetSystemOn

class CRoom;
class CInstance;
class CLayer;
class CLayerElement;
class CLayerTilemapElement;
class CLayerParticleElement;
class CLayerSequenceElement;
struct RoomLayerState;

// --- global state ---------------------------------------------------------------------
// The room's layer state, made on first use.
RoomLayerState& Room_LayerState(CRoom* room);
// Frees the room's layers and elements (instances are not destroyed) and
// its layer state; CRoom's clear and destructor call it.
void Room_DeleteLayerState(CRoom* room);

// Fills every pool (once), drops the layer-script instance and resets the
// global tile mask to 0x7FFFFFFF.
void Layer_InitPools();
bool Layer_PoolsReady();
// Every pool, id counter, the target room and the switch back to the
// start-up state (process end, tests). Layers still linked into rooms must be freed first.
void Layer_ResetGlobals();
int32_t Layer_NextElementId();  // the id the next element will get
void Layer_SetMaxLoadedId(int32_t id);
int32_t Layer_GetMaxLoadedId();
int32_t Layer_GetLastLayerId();
uint32_t Layer_GetGlobalTileMask();
void Layer_SetGlobalTileMask(uint32_t mask);

// --- pools ------------------------------------------------------------------------------
CLayer* LayerPool_Alloc();
void LayerPool_Free(CLayer* layer);
CLayerElement* ElementPool_Alloc(uint32_t kind);
// Resets the element to its pooled defaults and returns it (owned parts are
// the caller's to free first; CRoom_RemoveElement does).
void ElementPool_Free(CLayerElement* element);
CLayerElement* Layer_NewParticleElement();
CLayerElement* Layer_NewSequenceElement();
// Free records of a pool (tests, diagnostics); kind 0 is the layer pool,
// 1..8 the element kinds, 9 the tile blocks.
int32_t LayerPool_FreeCount(uint32_t pool);

// --- layers -----------------------------------------------------------------------------
CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name);
CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth);
// Links a layer before the first layer of greater depth and enters it in the
// layer map (loading, reading saves and creating).
void Room_InsertLayer(CRoom* room, CLayer* layer);
CLayer* Layer_Find(CRoom* room, int32_t layerId);
CLayer* Layer_FindByName(CRoom* room, const char* name);
CLayer* Layer_FindAtDepth(CRoom* room, int32_t depth, bool dynamicOnly);
CLayerElement* Layer_FindElement(CRoom* room, int32_t elementId, CLayer** outLayer = nullptr);
void CRoom_DestroyLayer(CRoom* room, int32_t layerId);

// A count that moves on with every change to the elements the rooms' layers
// hold: an element linked, unlinked or given back to its pool, a layer's
// elements merged into another, a room's layers freed. It never goes back, so
// a walk that reads the same count before and after running a script knows
// every element still stands where it stood, in the same layer, under the
// same id.
// The count lives in the room area's state record.
uint64_t Layer_ElementChanges();
void Layer_NoteElementChange();

// --- elements ---------------------------------------------------------------------------
void CRoom_AddElementToLayer(CRoom* room, CLayer* layer, CLayerElement* element, bool atEnd);
int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool build);
int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool build, bool create);
void CRoom_RemoveElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance);
void Layer_DestroyElement(CRoom* room, int32_t elementId, bool dropEmptyDynamic, bool destroyInstance);

// --- instances --------------------------------------------------------------------------
void Layer_AddInstance(CRoom* room, CInstance* instance);
void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);
void Layer_RemoveInstance(CRoom* room, CInstance* instance);
void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance);
void Layer_RepositionInstanceElement(CRoom* room, CInstance* instance);
int32_t Layer_GetInstanceLayerId(CRoom* room, int32_t instanceId);

// --- target room of the layer builtins ----------------------------------------------
CRoom* Layer_GetTargetRoom();
int32_t Layer_GetTargetRoomIndex();
void Layer_SetTargetRoomIndex(int32_t roomIndex);  // -1: the current room

// --- loading and copying ---------------------------------------------------------------
// Appends the layers of a room record's layer list. `layerListOffset` is the
// file offset of the list (0: none) inside `file`. Lists and records must lie
// inside [regionBegin, regionEnd) (the ROOM chunk), texts inside the file.
// False, with the reason in `error` (when given), when a count, offset or
// text does not fit; the room keeps the layers read before the fault.
bool Layer_LoadRoomLayers(CRoom* room, const uint8_t* file, size_t fileSize, uint32_t layerListOffset,
                          char* error = nullptr, size_t errorSize = 0, size_t regionBegin = 0,
                          size_t regionEnd = SIZE_MAX);
// Replaces the destination's layers by copies of the source's.
void CRoom_CopyLayers(CRoom* dest, CRoom* source);

// --- run-time parts (room start and end, depth changes) -------------------------------
void Layer_BuildElementRuntime(CRoom* room, CLayer* layer, CLayerElement* element);
void Layer_FreeElementRuntime(CRoom* room, CLayerElement* element);
void CRoom_BuildLayerRuntime(CRoom* room);
void CRoom_FreeLayerRuntime(CRoom* room);
void CRoom_FreeLayers(CRoom* room);
void Layer_InstanceDepthChanged(CRoom* room, CInstance* instance);
void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool merge);

// The pending layer-move list: the depth setter queues (no duplicates); the
// deferred flush runs Layer_InstanceDepthChanged for each in queue order on
// the current room and empties it; a freed instance is taken out.
void Layer_QueueDepthChange(CInstance* instance);
void Layer_FlushDepthChanges();
void Layer_ForgetInstance(CInstance* instance);
int32_t Layer_PendingDepthChangeCount();

// The dummy instance that runs layer scripts (made on demand).
CInstance* Layer_GetScriptInstance();
void Layer_EnsureScriptInstance();
// A new instance to run scripts of the layers and cameras: position (0, 0),
// id 0, of the internal object after the object table.
CInstance* Layer_MakeScriptInstance();
void Layer_DropScriptInstance();

// The current room's layers as the `layer` variable sees them: true when the
// id names a layer not made automatically for a depth; leaving the instance's
// layer; joining the layer with the id (false when there is none).
bool Layer_IsStaticInCurrentRoom(int32_t layerId);
void Layer_RemoveInstanceFromCurrentRoom(CInstance* instance);
bool Layer_AddInstanceInCurrentRoom(CInstance* instance, int32_t layerId);
