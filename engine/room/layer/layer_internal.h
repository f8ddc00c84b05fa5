// Shared state of the layer files: the module-wide values and the helpers
// the layer files call on one another. Not for use outside engine/room/layer*.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"

class CInstance;
class CRoom;

// A block of 32 run-time legacy tiles of a legacy tile list.
constexpr int32_t kTileBlockSize = 32;
struct TileBlock {
    RoomTile tiles[kTileBlockSize];
    int32_t used = 0;
    TileBlock* next = nullptr;
    TileBlock* prev = nullptr;
};

// A set of instance pointers with open addressing (linear probing, removal
// by shifting the following entries back), at most half full. Its table only
// grows: once it has held a frame's worth of instances, later frames insert
// and remove without allocating.
class InstancePointerSet {
public:
    // True when the instance was not in the set yet.
    bool Insert(CInstance* instance);
    // True when the instance was in the set.
    bool Erase(CInstance* instance);
    bool Contains(CInstance* instance) const;
    size_t Count() const { return m_count; }
    // Room in the table, in entries (tests).
    size_t Capacity() const { return m_slots.size(); }

private:
    size_t HomeOf(CInstance* instance) const;
    void Grow();

    std::vector<CInstance*> m_slots;  // a power of two in size (or empty); null: free
    size_t m_count = 0;
};

struct LayerGlobals {
    bool poolsReady = false;
    int32_t nextElementId = 0;
    int32_t lastLayerId = 0;
    int32_t maxLoadedLayerId = 0;
    int32_t targetRoom = -1;
    uint32_t globalTileMask = 0x7FFFFFFF;
    CInstance* scriptInstance = nullptr;
    std::vector<CInstance*> pendingDepthChanges;
    InstancePointerSet pendingDepthSet;           // membership of the list above
    std::vector<CInstance*> flushWork;            // the flush's own list, kept for its capacity
    bool flushWorkInUse = false;                  // a flush is handling flushWork
    std::vector<CInstance*>* flushing = nullptr;  // the list being handled
};
LayerGlobals& Layer_Globals();

// Instance flag bits the layer code reads and writes.
constexpr uint32_t kInstanceDeactivated = 0x2;
constexpr uint32_t kInstanceOnLayer = 0x400;
constexpr uint32_t kInstanceOnInactiveList = 0x80000;

// Instance state through the neighbours' services.
CInstance* LayerLink_FindInstance(int32_t id);
CRoom* LayerLink_CurrentRoom();

// Element list helpers (count kept on the layer).
void Layer_LinkElementAfter(CLayer* layer, CLayerElement* element, CLayerElement* after);  // after null: head
void Layer_LinkElementAtTail(CLayer* layer, CLayerElement* element);
void Layer_UnlinkElement(CLayer* layer, CLayerElement* element);
// Room layer-list helpers.
void Room_LinkLayerAfter(RoomLayerState& state, CLayer* layer, CLayer* after);  // after null: head
void Room_UnlinkLayer(RoomLayerState& state, CLayer* layer);

// Frees an element's owned data (background, tile block, owned cells).
void Layer_FreeElementOwnedData(CLayerElement* element);
// Takes a TileBlock from its pool / returns it cleared.
TileBlock* TileBlockPool_Alloc();
void TileBlockPool_Free(TileBlock* block);
// Deep copy of an effect description; frees one.
LayerEffectInfo* LayerEffectInfo_Copy(const LayerEffectInfo* source);
void LayerEffectInfo_Free(LayerEffectInfo* info);
// Text helpers: an owned copy (null for null).
char* Layer_CopyText(const char* text);
// A process-lifetime copy of a text for names that elements point to but do
// not own (one copy per distinct text).
const char* Layer_InternName(const char* text);
// Frees a name unless it lies inside the loaded data file.
void Layer_FreeName(char* name);
// The next layer id for a run-time layer.
int32_t Layer_TakeNewLayerId();
// Detaches the GC proxy of a layer (pooling).
void Layer_DetachProxy(CLayer* layer);
