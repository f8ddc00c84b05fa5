// Copying a room's layers into another room (the room start's live copy,
// room_assign, room_duplicate).
#include <cstring>

#include "engine/datafile/data_file.h"
#include "engine/memory/memory_manager.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_element_fields.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/value/convert.h"

namespace {

// Copies the table's fields of an element of type T.
template <class T, size_t N>
T& CopyFields(const ElementField<T> (&fields)[N], const CLayerElement* source, CLayerElement* copy) {
    T& to = *static_cast<T*>(copy);
    // The casts are unchecked, so T must be the class that belongs to the element's type; the
    // switch in CopyElement pairs them. Only fields named in the table are carried over, which
    // leaves list links and owned buffers to the caller.
    ElementFields_Copy(fields, *static_cast<const T*>(source), to);
    return to;
}

// Copies both forms that old tiles can take: the record block with its pointer table, and the
// chain of tile blocks. Either may be absent, and the copy shares no memory with the source for
// them.
void CopyOldTiles(const CLayerOldTilemapElement* from, CLayerOldTilemapElement* to) {
    if (from->tiles && from->tiles->count > 0) {
        const int32_t n = from->tiles->count;
        to->tiles = new LegacyTileBlock();
        to->tiles->count = n;
        to->tiles->records = new LegacyTileRecord[n];
        to->tiles->pointers = new LegacyTileRecord*[n];
        std::memcpy(to->tiles->records, from->tiles->records, sizeof(LegacyTileRecord) * n);
        // The pointer table is rebuilt rather than copied, because the source's pointers lead into
        // the source's records and would dangle once that room's layers are freed.
        for (int32_t i = 0; i < n; ++i) to->tiles->pointers[i] = &to->tiles->records[i];
    }
    to->tileCount = from->tileCount;
    if (from->blocksHead) {
        for (const TileBlock* b = from->blocksHead; b; b = b->next) {
            TileBlock* block = TileBlockPool_Alloc();
            std::memcpy(block->tiles, b->tiles, sizeof(block->tiles));
            block->used = b->used;
            // Each block is appended at the tail, so the copy keeps the source's block order. This
            // relies on a newly allocated element starting with an empty chain.
            block->prev = to->blocksTail;
            block->next = nullptr;
            if (to->blocksTail) to->blocksTail->next = block;
            else to->blocksHead = block;
            to->blocksTail = block;
        }
        // Set only when blocks were copied, as the copied chain already is the run-time form of
        // the tiles.
        to->runtimeBuilt = true;
    }
}

// Makes an unlinked copy that keeps the source's id, so ids held by scripts or data find the
// matching element in the destination room. The result is null when the pool gives no element for
// the type; a type without a case below comes back with just its id and name set.
CLayerElement* CopyElement(const CLayerElement* source) {
    CLayerElement* copy = ElementPool_Alloc(source->type);
    if (!copy) return nullptr;
    copy->id = source->id;
    // Element names are never owned: a name outside the data file is kept
    // for the process, so the copy outlives the source's layer safely.
    copy->name = (!source->name || Wad_ContainsPointer(source->name)) ? source->name
                                                                       : Layer_InternName(source->name);
    switch (source->type) {
        case LAYER_ELEMENT_BACKGROUND:
            // The background data is a separate allocation, so the copy gets its own; an element
            // without any stays without.
            if (const LayerBackground* from = static_cast<const CLayerBackgroundElement*>(source)->background) {
                auto* to = new LayerBackground();
                ElementFields_Copy(kBackgroundFields, *from, *to);
                static_cast<CLayerBackgroundElement*>(copy)->background = to;
            }
            break;
        case LAYER_ELEMENT_INSTANCE: CopyFields(kInstanceFields, source, copy); break;
        case LAYER_ELEMENT_OLD_TILEMAP:
            CopyOldTiles(static_cast<const CLayerOldTilemapElement*>(source),
                         static_cast<CLayerOldTilemapElement*>(copy));
            break;
        case LAYER_ELEMENT_SPRITE: {
            CLayerSpriteElement& to = CopyFields(kSpriteFields, source, copy);
            to.headPosition = to.imageIndex;  // the copy's animation starts again at its image index
            break;
        }
        case LAYER_ELEMENT_TILEMAP: {
            auto* from = static_cast<const CLayerTilemapElement*>(source);
            CLayerTilemapElement& to = CopyFields(kTilemapFields, source, copy);
            // A negative width or height counts as zero, which keeps the conversion to size_t from
            // producing a huge count. A 20 by 15 map gives 300 cells, or 1200 bytes to copy.
            const size_t cells = static_cast<size_t>(from->width > 0 ? from->width : 0) *
                                 static_cast<size_t>(from->height > 0 ? from->height : 0);
            // At least one cell is allocated, so the pointer is valid even for an empty map. The
            // cells start at zero and stay so when the source has no cell data.
            to.cells = new uint32_t[cells ? cells : 1]();
            if (cells && from->cells) std::memcpy(to.cells, from->cells, cells * 4);
            break;
        }
        case LAYER_ELEMENT_PARTICLE: CopyFields(kParticleFields, source, copy); break;
        case LAYER_ELEMENT_TILE:
            CopyFields(kTileFields, source, copy);
            copy->runtimeBuilt = source->runtimeBuilt;
            break;
        case LAYER_ELEMENT_SEQUENCE: CopyFields(kSequenceFields, source, copy); break;
        default: break;
    }
    return copy;
}

}  // namespace

void CRoom_CopyLayers(CRoom* dest, CRoom* source) {
    // Copying a room onto itself must stop here, since the destination's layers are freed before
    // the source's are read.
    if (!dest || !source || dest == source) return;
    if (!Layer_PoolsReady()) Layer_InitPools();
    CRoom_FreeLayers(dest);
    RoomLayerState& state = Room_LayerState(dest);
    // The maps point at layers and elements that were just freed, so they are emptied before the
    // copies are entered under the same ids.
    state.layerMap.Clear();
    state.elementMap.Clear();
    state.instanceMap.Clear();
    dest->ClearEffectLayers();
    // A source without layers leaves the destination with none, its old layers already gone.
    if (!source->layers) return;

    for (const CLayer* from = source->layers->head; from; from = from->next) {
        CLayer* to = LayerPool_Alloc();
        to->id = from->id;
        to->depth = from->depth;
        to->xOffset = from->xOffset;
        to->yOffset = from->yOffset;
        to->hSpeed = from->hSpeed;
        to->vSpeed = from->vSpeed;
        to->visible = from->visible;
        to->SetBeginScript(from->beginScript);
        to->SetEndScript(from->endScript);
        to->effectActive = from->effectActive;
        to->effectEnabled = from->effectEnabled;
        to->SetEffect(from->effect);
        to->shaderId = from->shaderId;
        // The test reads the copied effect, so it has to follow SetEffect. Only layers whose
        // effect is an object join the room's effect list.
        if (RValue_Kind(&to->effect) == VALUE_OBJECT) dest->AddEffectLayer(to->id);
        to->effectInfo = LayerEffectInfo_Copy(from->effectInfo);
        if (to->HasBeginScript() || to->HasEndScript()) Layer_EnsureScriptInstance();
        // A name inside the data file is shared, while any other name is duplicated for this layer
        // so that it does not depend on the source layer's lifetime.
        to->name = (!from->name || Wad_ContainsPointer(from->name)) ? from->name : Layer_CopyText(from->name);

        for (const CLayerElement* e = from->elementsHead; e; e = e->next) {
            CLayerElement* copy = CopyElement(e);
            // The last argument is false, so adding an element here does not build its run-time
            // part. An element that could not be allocated is skipped and the rest of the layer is
            // still copied.
            if (copy) CRoom_AddElementToLayer(dest, to, copy, false);
        }
        // Appending at the tail keeps the source's layer order. The layer enters the list and the
        // id map after its elements are in place.
        Room_LinkLayerAfter(state, to, state.tail);
        state.layerMap.Insert(to->id, to);
    }
}
