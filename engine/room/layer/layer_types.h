// Records of the layer model: CLayer, the eight element kinds, the effect
// description and the per-room layer state (RoomLayerState) that a CRoom
// points to. Every record comes from a global pool (layer_pool.cpp) and is
// reset to the defaults written beside its fields when it goes back.
//
// Element kinds, as scripts see them: 1 background, 2 instance, 3 legacy tile
// list, 4 sprite, 5 tilemap, 6 particle system, 7 legacy tile, 8 sequence.
#pragma once

#include <cstdint>

#include "engine/memory/hash_map.h"
#include "engine/value/value.h"

class CInstance;
class CLayer;
class Layer_GCProxy;

enum LayerElementKind : uint32_t {
    LAYER_ELEMENT_BACKGROUND = 1,
    LAYER_ELEMENT_INSTANCE = 2,
    LAYER_ELEMENT_OLD_TILEMAP = 3,
    LAYER_ELEMENT_SPRITE = 4,
    LAYER_ELEMENT_TILEMAP = 5,
    LAYER_ELEMENT_PARTICLE = 6,
    LAYER_ELEMENT_TILE = 7,
    LAYER_ELEMENT_SEQUENCE = 8,
};
constexpr uint32_t kLayerElementKindCount = 8;

// One parameter of an effect: value type 1 numbers and colours (float32
// components), 2 four-byte values, 3 bytes, 4 textures (owned text pointers).
struct LayerEffectParam {
    char* name = nullptr;
    int32_t valueType = 0;
    int32_t componentCount = 0;
    void* values = nullptr;
};

struct LayerEffectInfo {
    char* typeName = nullptr;
    int32_t paramCount = 0;
    LayerEffectParam* params = nullptr;
    bool affectsSingleLayerOnly = true;
};

struct TileBlock;  // layer_internal.h

// --- elements ----------------------------------------------------------------------

class CLayerElement {
public:
    explicit CLayerElement(uint32_t kind) : type(kind) {}
    uint32_t type;
    int32_t id = -1;
    bool runtimeBuilt = false;
    const char* name = nullptr;  // never owned
    CLayer* layer = nullptr;
    CLayerElement* next = nullptr;
    CLayerElement* prev = nullptr;
};

struct LayerBackground {
    bool visible = false;
    bool foreground = false;
    int32_t spriteIndex = 0;
    bool hTiled = false, vTiled = false;
    float xScale = 1, yScale = 1;
    bool stretch = false;
    int32_t blendColour = 0;
    float alpha = 0;
    float imageIndex = 0;
    float imageSpeed = 0;
    int32_t speedType = 0;
};

class CLayerBackgroundElement : public CLayerElement {
public:
    CLayerBackgroundElement() : CLayerElement(LAYER_ELEMENT_BACKGROUND) {}
    LayerBackground* background = nullptr;  // owned
};

class CLayerInstanceElement : public CLayerElement {
public:
    CLayerInstanceElement() : CLayerElement(LAYER_ELEMENT_INSTANCE) {}
    int32_t instanceId = -1;
    CInstance* instance = nullptr;
};

// Legacy tile record of the data file (48 bytes).
struct LegacyTileRecord {
    int32_t x, y, background, sourceX, sourceY, width, height, depth, id;
    float xScale, yScale;
    uint32_t colour;
};
static_assert(sizeof(LegacyTileRecord) == 48);

// The owned tile block of a legacy tile list: count, then count pointers,
// then count records.
struct LegacyTileBlock {
    int32_t count = 0;
    LegacyTileRecord** pointers = nullptr;
    LegacyTileRecord* records = nullptr;
};

class CLayerOldTilemapElement : public CLayerElement {
public:
    CLayerOldTilemapElement() : CLayerElement(LAYER_ELEMENT_OLD_TILEMAP) {}
    LegacyTileBlock* tiles = nullptr;  // owned
    int32_t tileCount = 0;
    TileBlock* blocksHead = nullptr;
    TileBlock* blocksTail = nullptr;
};

class CLayerSpriteElement : public CLayerElement {
public:
    CLayerSpriteElement() : CLayerElement(LAYER_ELEMENT_SPRITE) {}
    int32_t spriteIndex = -1;
    float headPosition = 0;
    float headDirection = 1;
    float imageIndex = 0;
    float imageSpeed = 1;
    int32_t speedType = 0;
    float xScale = 1, yScale = 1;
    float angle = 0;
    int32_t blendColour = -1;
    float alpha = 1;
    float x = 0, y = 0;
};

class CLayerTilemapElement : public CLayerElement {
public:
    CLayerTilemapElement() : CLayerElement(LAYER_ELEMENT_TILEMAP) {}
    // New grid of the given size keeping the overlap (sizes below 1 become 1).
    void Resize(int32_t newWidth, int32_t newHeight);
    int32_t tileSet = -1;
    float x = 0, y = 0;
    int32_t width = 0, height = 0;
    float frame = 0;
    uint32_t* cells = nullptr;  // owned unless it lies inside the loaded data file
    uint32_t mask = 0x7FFFFFFF;
};

class CLayerParticleElement : public CLayerElement {
public:
    CLayerParticleElement() : CLayerElement(LAYER_ELEMENT_PARTICLE) {}
    int32_t systemIndex = -1;
    int32_t assetIndex = -1;
    float xScale = 1, yScale = 1;
    float angle = 0;
    int32_t blendColour = 0xFFFFFF;
    float alpha = 1;
    float x = 0, y = 0;
};

class CLayerTileElement : public CLayerElement {
public:
    CLayerTileElement() : CLayerElement(LAYER_ELEMENT_TILE) {}
    bool visible = false;
    int32_t spriteIndex = -1;
    float x = 0, y = 0;
    int32_t regionWidth = 0, regionHeight = 0;
    float xScale = 1, yScale = 1;
    float extra = 0;  // kept with the tile, copied and saved
    int32_t blendColour = -1;
    float alpha = 1;
    int32_t regionLeft = 0, regionTop = 0;
};

class CLayerSequenceElement : public CLayerElement {
public:
    CLayerSequenceElement() : CLayerElement(LAYER_ELEMENT_SEQUENCE) {}
    int32_t sequenceIndex = -1;
    int32_t sequenceInstance = -1;
    float speedScale = 1;
    int32_t speedType = 0;
    float xScale = 1, yScale = 1;
    float angle = 0;
    int32_t blendColour = -1;
    float alpha = 1;
    float x = 0, y = 0;
    float headPosition = 0;
    uint32_t changeFlags = 0;
};

// --- layer -------------------------------------------------------------------------

class CLayer {
public:
    CLayer();
    ~CLayer();
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    // Store a script index or method value after the script-reference check
    // ("layer_script_begin :: invalid script reference" and the end form).
    void SetBeginScript(const RValue& value);
    void SetEndScript(const RValue& value);
    bool HasBeginScript() const;
    bool HasEndScript() const;
    // Stores the FX value under the layer's collector proxy.
    void SetEffect(const RValue& value);

    int32_t id = -1;
    int32_t depth = 0;
    float xOffset = 0, yOffset = 0;
    float hSpeed = 0, vSpeed = 0;
    bool visible = true;
    bool beingDestroyed = false;
    bool dynamic = false;
    char* name = nullptr;  // owned unless it lies inside the loaded data file
    RValue beginScript;
    RValue endScript;
    bool effectActive = true;
    bool effectEnabled = true;
    RValue effect;
    LayerEffectInfo* effectInfo = nullptr;  // owned
    int32_t shaderId = -1;
    CLayerElement* elementsHead = nullptr;
    CLayerElement* elementsTail = nullptr;
    int32_t elementCount = 0;
    int32_t instanceElementCount = 0;  // how many of them are instance elements
    CLayer* next = nullptr;
    CLayer* prev = nullptr;
    Layer_GCProxy* gcProxy = nullptr;
};

// --- what a room holds for layers ---------------------------------------------------

// Made on first use by Room_LayerState; the room's sequenceElementIds and
// effectLayerIds are CRoom fields.
struct RoomLayerState {
    RoomLayerState();
    ~RoomLayerState();  // releases the maps only; CRoom_FreeLayers runs first
    RoomLayerState(const RoomLayerState&) = delete;
    RoomLayerState& operator=(const RoomLayerState&) = delete;

    CLayer* head = nullptr;  // lowest depth
    CLayer* tail = nullptr;
    int32_t count = 0;
    CHashMap<int32_t, CLayer*> layerMap;
    CHashMap<int32_t, CLayerElement*> elementMap;
    CLayerElement* lastElement = nullptr;  // one-entry cache of Layer_FindElement
    CHashMap<int32_t, CLayerInstanceElement*> instanceMap;
};
