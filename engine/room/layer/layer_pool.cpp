// Global pools of layers, elements and tile blocks, and the module-wide layer
// state. A pool hands out records in their pooled state; when empty it makes
// as many as its growth number (first its initial size) and then doubles the
// growth number. Records are deleted only when the pools are reset.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/datafile/data_file.h"
#include "engine/object/layer_switch.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/room_state.h"

namespace {

// RecordPool owns its records through m_all for their whole life, while m_free lists just those
// that can be handed out. Alloc takes from the back of m_free and Free pushes to the back, so the
// record freed last is handed out first. Neither looks into the record: whoever frees it must
// first put it back into its default state, because the next Alloc returns it as it stands.
template <typename T>
class RecordPool {
public:
    explicit RecordPool(int32_t initialSize) : m_initial(initialSize), m_growth(initialSize) {}
    ~RecordPool() { Reset(); }

    T* Alloc() {
        if (m_free.empty()) Grow();
        T* record = m_free.back();
        m_free.pop_back();
        return record;
    }
    // Takes back a record that came from this same pool, once per Alloc. Nothing checks for
    // duplicates, and a record listed twice would be handed to two owners.
    void Free(T* record) { m_free.push_back(record); }
    // The initial records; the first refill then makes the initial size again.
    void Fill() {
        if (m_all.empty()) Make(m_initial);
    }
    // Deletes the records still in use too, since m_all also lists those, so pointers to them held
    // elsewhere dangle afterwards. With m_all empty again, a later Fill makes the initial records
    // anew.
    void Reset() {
        m_free.clear();
        for (T* record : m_all) delete record;
        m_all.clear();
        m_growth = m_initial;
    }
    int32_t FreeCount() const { return static_cast<int32_t>(m_free.size()); }

private:
    // With an initial size of 32, Fill makes 32 records, the first Grow 32 more (64 in all), the
    // next 64 (128 in all) and the one after that 128.
    void Grow() {
        Make(m_growth);
        m_growth *= 2;
    }
    void Make(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            T* record = new T();
            m_all.push_back(record);
            m_free.push_back(record);
        }
    }
    int32_t m_initial;
    int32_t m_growth;
    std::vector<T*> m_all;
    std::vector<T*> m_free;
};

// One pool for each record type, with its initial size. A new pool has to be added to ResetAll, or
// its records would outlive a reset; if it were left out of FillAll, it would still work, as Alloc
// grows an empty pool.
struct LayerPools {
    RecordPool<CLayer> layers{32};
    RecordPool<CLayerBackgroundElement> backgrounds{32};
    RecordPool<CLayerInstanceElement> instances{256};
    RecordPool<CLayerOldTilemapElement> oldTilemaps{32};
    RecordPool<CLayerSpriteElement> sprites{64};
    RecordPool<CLayerTilemapElement> tilemaps{32};
    RecordPool<CLayerParticleElement> particles{32};
    RecordPool<CLayerTileElement> tiles{1024};
    RecordPool<CLayerSequenceElement> sequences{32};
    RecordPool<TileBlock> tileBlocks{32};

    void FillAll() {
        layers.Fill();
        backgrounds.Fill();
        instances.Fill();
        oldTilemaps.Fill();
        sprites.Fill();
        tilemaps.Fill();
        particles.Fill();
        tiles.Fill();
        sequences.Fill();
        tileBlocks.Fill();
    }
    void ResetAll() {
        layers.Reset();
        backgrounds.Reset();
        instances.Reset();
        oldTilemaps.Reset();
        sprites.Reset();
        tilemaps.Reset();
        particles.Reset();
        tiles.Reset();
        sequences.Reset();
        tileBlocks.Reset();
    }
};

// The pools are built on the first call, so code that runs during static initialisation can use
// them too. Their destructors delete the records at program exit.
LayerPools& Pools() {
    static LayerPools pools;
    return pools;
}

// T must be the element's real type, since the cast is unchecked. The assignment overwrites the
// owned pointers and list links without releasing anything, so the element must be unlinked and
// its owned data freed beforehand.
template <typename T>
void ResetAndFree(RecordPool<T>& pool, CLayerElement* element) {
    T* record = static_cast<T*>(element);
    *record = T();
    pool.Free(record);
}

}  // namespace

LayerGlobals& Layer_Globals() { return Room_State().layers; }

// Can be called repeatedly: the pools are filled only while poolsReady is false, but the script
// instance is dropped and the tile mask set back on each call.
void Layer_InitPools() {
    LayerGlobals& g = Layer_Globals();
    if (!g.poolsReady) {
        Pools().FillAll();
        g.poolsReady = true;
    }
    Layer_DropScriptInstance();
    g.globalTileMask = 0x7FFFFFFF;
}

bool Layer_PoolsReady() { return Layer_Globals().poolsReady; }

// No layer or element pointer survives this call, so rooms must have let go of theirs.
// Layer_FollowGeneralHeader comes last because the assignment before it replaces the whole global
// state and would wipe anything set there earlier.
void Layer_ResetGlobals() {
    Layer_DropScriptInstance();
    Pools().ResetAll();
    Layer_Globals() = LayerGlobals();
    Layer_FollowGeneralHeader();
}

int32_t Layer_NextElementId() { return Layer_Globals().nextElementId; }
void Layer_SetMaxLoadedId(int32_t id) { Layer_Globals().maxLoadedLayerId = id; }
int32_t Layer_GetMaxLoadedId() { return Layer_Globals().maxLoadedLayerId; }
int32_t Layer_GetLastLayerId() { return Layer_Globals().lastLayerId; }
uint32_t Layer_GetGlobalTileMask() { return Layer_Globals().globalTileMask; }
void Layer_SetGlobalTileMask(uint32_t mask) { Layer_Globals().globalTileMask = mask; }

int32_t Layer_TakeNewLayerId() {
    LayerGlobals& g = Layer_Globals();
    // Counting on from the larger of the two ids keeps new layers clear of loaded ones. With a
    // last id of 5 and a highest loaded id of 12 this call gives 13 and the next one 14.
    const int32_t base = g.lastLayerId > g.maxLoadedLayerId ? g.lastLayerId : g.maxLoadedLayerId;
    g.lastLayerId = base + 1;
    return g.lastLayerId;
}

// --- layers -------------------------------------------------------------------------------

CLayer::CLayer() {
    beginScript.kind = VALUE_REAL;
    beginScript.flags = 0;
    beginScript.real = -1;
    endScript = beginScript;
    effect.kind = VALUE_UNDEFINED;
    effect.flags = 0;
    effect.v64 = 0;
}

// Runs when the pool deletes its records, including those already returned to it. LayerPool_Free
// must therefore leave nothing in these fields that it has released itself.
CLayer::~CLayer() {
    RValue_FreeIfNeeded(&beginScript);
    RValue_FreeIfNeeded(&endScript);
    RValue_FreeIfNeeded(&effect);
    LayerEffectInfo_Free(effectInfo);
    Layer_FreeName(name);
}

CLayer* LayerPool_Alloc() { return Pools().layers.Alloc(); }

// Releases what the layer owns and sets its fields back one by one. The layer must already be out
// of its room's list, and its elements moved or freed, because the links to both are simply
// cleared here.
void LayerPool_Free(CLayer* layer) {
    if (!layer) return;
    Layer_FreeName(layer->name);
    // Cleared because the record lives on in the pool and ~CLayer passes this pointer to
    // Layer_FreeName again; the same holds for effectInfo below.
    layer->name = nullptr;
    LayerEffectInfo_Free(layer->effectInfo);
    layer->effectInfo = nullptr;
    Layer_DetachProxy(layer);
    RValue_FreeIfNeeded(&layer->beginScript);
    RValue_FreeIfNeeded(&layer->endScript);
    RValue_FreeIfNeeded(&layer->effect);
    layer->id = -1;
    layer->depth = 0;
    layer->xOffset = layer->yOffset = 0;
    layer->hSpeed = layer->vSpeed = 0;
    layer->visible = true;
    layer->beingDestroyed = false;
    layer->dynamic = false;
    // The values were released above, before their kind is overwritten here. In the other order
    // the old contents could no longer be recognised and released.
    layer->beginScript.kind = VALUE_REAL;
    layer->beginScript.flags = 0;
    layer->beginScript.real = -1;
    layer->endScript = layer->beginScript;
    layer->effectActive = true;
    layer->effectEnabled = true;
    layer->effect.kind = VALUE_UNDEFINED;
    layer->effect.flags = 0;
    layer->effect.v64 = 0;
    layer->shaderId = -1;
    layer->elementsHead = layer->elementsTail = nullptr;
    layer->elementCount = layer->instanceElementCount = 0;
    layer->next = layer->prev = nullptr;
    Pools().layers.Free(layer);
}

// --- elements ---------------------------------------------------------------------------

CLayerElement* ElementPool_Alloc(uint32_t kind) {
    LayerPools& p = Pools();
    switch (kind) {
        case LAYER_ELEMENT_BACKGROUND: return p.backgrounds.Alloc();
        case LAYER_ELEMENT_INSTANCE: return p.instances.Alloc();
        case LAYER_ELEMENT_OLD_TILEMAP: return p.oldTilemaps.Alloc();
        case LAYER_ELEMENT_SPRITE: return p.sprites.Alloc();
        case LAYER_ELEMENT_TILEMAP: return p.tilemaps.Alloc();
        case LAYER_ELEMENT_PARTICLE: return p.particles.Alloc();
        case LAYER_ELEMENT_TILE: return p.tiles.Alloc();
        case LAYER_ELEMENT_SEQUENCE: return p.sequences.Alloc();
        // An unknown kind takes nothing from a pool, so callers have to expect null.
        default: return nullptr;
    }
}

// The element's own type picks the pool, so it must still be the one it was allocated with. This
// returns just the record; Layer_FreeElementOwnedData has to run first for kinds that own memory.
void ElementPool_Free(CLayerElement* element) {
    if (!element) return;
    Layer_NoteElementChange();
    LayerPools& p = Pools();
    switch (element->type) {
        case LAYER_ELEMENT_BACKGROUND: ResetAndFree(p.backgrounds, element); break;
        case LAYER_ELEMENT_INSTANCE: ResetAndFree(p.instances, element); break;
        case LAYER_ELEMENT_OLD_TILEMAP: ResetAndFree(p.oldTilemaps, element); break;
        case LAYER_ELEMENT_SPRITE: ResetAndFree(p.sprites, element); break;
        case LAYER_ELEMENT_TILEMAP: ResetAndFree(p.tilemaps, element); break;
        case LAYER_ELEMENT_PARTICLE: ResetAndFree(p.particles, element); break;
        case LAYER_ELEMENT_TILE: ResetAndFree(p.tiles, element); break;
        case LAYER_ELEMENT_SEQUENCE: ResetAndFree(p.sequences, element); break;
        default: break;
    }
}

CLayerElement* Layer_NewParticleElement() { return ElementPool_Alloc(LAYER_ELEMENT_PARTICLE); }
CLayerElement* Layer_NewSequenceElement() { return ElementPool_Alloc(LAYER_ELEMENT_SEQUENCE); }

// The pool number is the element kind, with 0 added for layers and 9 for tile blocks. No element
// kind can take either value, since case labels must differ. Other numbers give 0, which looks the
// same as an empty pool.
int32_t LayerPool_FreeCount(uint32_t pool) {
    LayerPools& p = Pools();
    switch (pool) {
        case 0: return p.layers.FreeCount();
        case LAYER_ELEMENT_BACKGROUND: return p.backgrounds.FreeCount();
        case LAYER_ELEMENT_INSTANCE: return p.instances.FreeCount();
        case LAYER_ELEMENT_OLD_TILEMAP: return p.oldTilemaps.FreeCount();
        case LAYER_ELEMENT_SPRITE: return p.sprites.FreeCount();
        case LAYER_ELEMENT_TILEMAP: return p.tilemaps.FreeCount();
        case LAYER_ELEMENT_PARTICLE: return p.particles.FreeCount();
        case LAYER_ELEMENT_TILE: return p.tiles.FreeCount();
        case LAYER_ELEMENT_SEQUENCE: return p.sequences.FreeCount();
        case 9: return p.tileBlocks.FreeCount();
        default: return 0;
    }
}

TileBlock* TileBlockPool_Alloc() { return Pools().tileBlocks.Alloc(); }

// The reset clears the block's links as well, so code that walks a block list must read next
// before it frees a block.
void TileBlockPool_Free(TileBlock* block) {
    if (!block) return;
    *block = TileBlock();
    Pools().tileBlocks.Free(block);
}

// --- owned data -----------------------------------------------------------------------

char* Layer_CopyText(const char* text) {
    // Null stays null, while an empty text gives a one-byte copy. The caller owns the result and
    // frees it with delete[].
    if (!text) return nullptr;
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// Equal texts give the same pointer. It stays valid until the program ends, because a set does not
// move its nodes and no name is erased. The set owns the text, so the pointer must not reach
// Layer_FreeName.
const char* Layer_InternName(const char* text) {
    if (!text) return nullptr;
    static std::set<std::string> names;
    return names.insert(text).first->c_str();
}

void Layer_FreeName(char* name) {
    // A name that lies inside the loaded data file was not allocated by itself and must not be
    // deleted; any other name must come from new[], as Layer_CopyText makes it.
    if (name && !Wad_ContainsPointer(name)) delete[] name;
}

void LayerEffectInfo_Free(LayerEffectInfo* info) {
    if (!info) return;
    for (int32_t i = 0; i < info->paramCount; ++i) {
        LayerEffectParam& param = info->params[i];
        delete[] param.name;
        // Value type 4 holds an array of separately allocated texts, so each text goes before the
        // array. The other types are one block, allocated as bytes. componentCount must still be
        // the count the array was made with.
        if (param.valueType == 4) {
            char** texts = static_cast<char**>(param.values);
            for (int32_t c = 0; c < param.componentCount; ++c) delete[] texts[c];
            delete[] texts;
        } else {
            delete[] static_cast<uint8_t*>(param.values);
        }
    }
    delete[] info->params;
    delete[] info->typeName;
    delete info;
}

// Makes a deep copy that shares no memory with the source, so both can be passed to
// LayerEffectInfo_Free independently. The allocations match the way that function deletes them.
LayerEffectInfo* LayerEffectInfo_Copy(const LayerEffectInfo* source) {
    if (!source) return nullptr;
    LayerEffectInfo* info = new LayerEffectInfo();
    info->typeName = Layer_CopyText(source->typeName);
    info->affectsSingleLayerOnly = source->affectsSingleLayerOnly;
    info->paramCount = source->paramCount;
    info->params = source->paramCount > 0 ? new LayerEffectParam[source->paramCount] : nullptr;
    for (int32_t i = 0; i < source->paramCount; ++i) {
        const LayerEffectParam& from = source->params[i];
        LayerEffectParam& to = info->params[i];
        to.name = Layer_CopyText(from.name);
        to.valueType = from.valueType;
        to.componentCount = from.componentCount;
        const int32_t n = from.componentCount > 0 ? from.componentCount : 0;
        if (from.valueType == 4) {
            // At least one slot is allocated and the slots start as null, so values is not null
            // even for a parameter without components.
            char** texts = new char*[n > 0 ? n : 1]();
            for (int32_t c = 0; c < n; ++c) texts[c] = Layer_CopyText(static_cast<char**>(from.values)[c]);
            to.values = texts;
        } else {
            // Type 3 takes one byte per component and the remaining types four: three components
            // need 3 bytes for type 3 and 12 otherwise.
            const size_t bytes = from.valueType == 3 ? static_cast<size_t>(n) : static_cast<size_t>(n) * 4;
            uint8_t* block = new uint8_t[bytes > 0 ? bytes : 1]();
            if (bytes && from.values) std::memcpy(block, from.values, bytes);
            to.values = block;
        }
    }
    return info;
}

// Frees the memory behind the element but not the record, which still has to go to
// ElementPool_Free. Each pointer is cleared after its release, so a second call finds nothing left
// to free.
void Layer_FreeElementOwnedData(CLayerElement* element) {
    if (!element) return;
    switch (element->type) {
        case LAYER_ELEMENT_BACKGROUND: {
            auto* e = static_cast<CLayerBackgroundElement*>(element);
            delete e->background;
            e->background = nullptr;
            break;
        }
        case LAYER_ELEMENT_OLD_TILEMAP: {
            auto* e = static_cast<CLayerOldTilemapElement*>(element);
            if (e->tiles) {
                delete[] e->tiles->pointers;
                delete[] e->tiles->records;
                delete e->tiles;
                e->tiles = nullptr;
            }
            // Layer_FreeElementRuntime frees these blocks too; whichever runs first leaves the
            // list empty for the other.
            for (TileBlock* block = e->blocksHead; block;) {
                TileBlock* next = block->next;
                TileBlockPool_Free(block);
                block = next;
            }
            e->blocksHead = e->blocksTail = nullptr;
            break;
        }
        case LAYER_ELEMENT_TILEMAP: {
            auto* e = static_cast<CLayerTilemapElement*>(element);
            if (e->cells && !Wad_ContainsPointer(e->cells)) delete[] e->cells;
            e->cells = nullptr;
            break;
        }
        default: break;
    }
}

// --- tilemap resize ---------------------------------------------------------------------

void CLayerTilemapElement::Resize(int32_t newWidth, int32_t newHeight) {
    if (newWidth == width && newHeight == height) return;
    if (newWidth < 1) newWidth = 1;
    if (newHeight < 1) newHeight = 1;
    // The trailing parentheses zero the grid, so cells outside the old area start as 0. Widening
    // before the multiplication keeps large sizes from overflowing 32 bits.
    uint32_t* grid = new uint32_t[static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight)]();
    if (cells) {
        // Only the area common to both sizes is copied. Going from 5x4 to 3x6 keeps 3 columns of 4
        // rows, and the cell at column 2, row 1 moves from index 1*5+2=7 to 1*3+2=5. Width and
        // height must hold the old size until this is done.
        const int32_t copyWidth = width < newWidth ? width : newWidth;
        const int32_t copyRows = height < newHeight ? height : newHeight;
        for (int32_t row = 0; row < copyRows; ++row)
            for (int32_t col = 0; col < copyWidth; ++col)
                grid[static_cast<size_t>(row) * newWidth + col] = cells[static_cast<size_t>(row) * width + col];
        if (!Wad_ContainsPointer(cells)) delete[] cells;
    }
    cells = grid;
    width = newWidth;
    height = newHeight;
}
