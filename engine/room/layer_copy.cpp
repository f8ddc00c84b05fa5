// Copying a room's layers into another room (the room start's live copy,
// room_assign, room_duplicate) and the saved-layer record.
#include <cstring>

#include "engine/host/data_file.h"
#include "engine/io/buffer.h"
#include "engine/io/saved_stream.h"
#include "engine/memory/memory_manager.h"
#include "engine/room/layer.h"
#include "engine/room/layer_internal.h"
#include "engine/value/convert.h"

namespace {

// Copies the layers of one room into another, and writes or reads single layers as saved records.
// CRoom_CopyLayers empties the destination, then rebuilds each layer and has CopyElement clone its
// elements, giving every clone its own blocks of owned data. Layer_WriteToBuffer and
// Layer_ReadFromBuffer must agree field by field, since fields are known only by their position: a
// change to one order needs the same change in the other. Copied layers and elements keep their
// ids, while elements read from a record get new ones from the layer globals.
CLayerElement* CopyElement(const CLayerElement* source) {
    CLayerElement* copy = ElementPool_Alloc(source->type);
    if (!copy) return nullptr;
    copy->id = source->id;
    // Element names are never owned: a name outside the data file is kept
    // for the process, so the copy outlives the source's layer safely.
    copy->name = (!source->name || Wad_ContainsPointer(source->name)) ? source->name
                                                                       : Layer_InternName(source->name);
    switch (source->type) {
        case LAYER_ELEMENT_BACKGROUND: {
            auto* from = static_cast<const CLayerBackgroundElement*>(source);
            auto* to = static_cast<CLayerBackgroundElement*>(copy);
            // The element owns its background record, so the clone gets a new one; sharing the
            // pointer would leave two elements owning one block.
            if (from->background) to->background = new LayerBackground(*from->background);
            break;
        }
        case LAYER_ELEMENT_INSTANCE:
            // Only the id is carried over. The instance pointer stays null in the clone, so it
            // does not point at the source room's instance.
            static_cast<CLayerInstanceElement*>(copy)->instanceId =
                static_cast<const CLayerInstanceElement*>(source)->instanceId;
            break;
        case LAYER_ELEMENT_OLD_TILEMAP: {
            auto* from = static_cast<const CLayerOldTilemapElement*>(source);
            auto* to = static_cast<CLayerOldTilemapElement*>(copy);
            if (from->tiles && from->tiles->count > 0) {
                const int32_t n = from->tiles->count;
                to->tiles = new LegacyTileBlock();
                to->tiles->count = n;
                to->tiles->records = new LegacyTileRecord[n];
                to->tiles->pointers = new LegacyTileRecord*[n];
                std::memcpy(to->tiles->records, from->tiles->records, sizeof(LegacyTileRecord) * n);
                // The pointers are rebuilt rather than copied, because the source's point into its
                // own records. With n = 3, pointers[2] becomes the address of the new records[2].
                for (int32_t i = 0; i < n; ++i) to->tiles->pointers[i] = &to->tiles->records[i];
            }
            to->tileCount = from->tileCount;
            if (from->blocksHead) {
                for (const TileBlock* b = from->blocksHead; b; b = b->next) {
                    TileBlock* block = TileBlockPool_Alloc();
                    std::memcpy(block->tiles, b->tiles, sizeof(block->tiles));
                    block->used = b->used;
                    // Each block is appended at the tail, so the clone's chain has the same order
                    // as the source's; the first block finds no tail and becomes the head.
                    block->prev = to->blocksTail;
                    block->next = nullptr;
                    if (to->blocksTail) to->blocksTail->next = block;
                    else to->blocksHead = block;
                    to->blocksTail = block;
                }
                to->runtimeBuilt = true;
            }
            break;
        }
        case LAYER_ELEMENT_SPRITE: {
            auto* from = static_cast<const CLayerSpriteElement*>(source);
            auto* to = static_cast<CLayerSpriteElement*>(copy);
            to->spriteIndex = from->spriteIndex;
            to->imageIndex = from->imageIndex;
            to->headPosition = from->imageIndex;
            to->imageSpeed = from->imageSpeed;
            to->speedType = from->speedType;
            to->xScale = from->xScale;
            to->yScale = from->yScale;
            to->angle = from->angle;
            to->blendColour = from->blendColour;
            to->alpha = from->alpha;
            to->x = from->x;
            to->y = from->y;
            break;
        }
        case LAYER_ELEMENT_TILEMAP: {
            auto* from = static_cast<const CLayerTilemapElement*>(source);
            auto* to = static_cast<CLayerTilemapElement*>(copy);
            to->tileSet = from->tileSet;
            to->x = from->x;
            to->y = from->y;
            to->width = from->width;
            to->height = from->height;
            to->frame = from->frame;
            // A negative side counts as 0 and cannot turn into a huge unsigned size: 20 by 15
            // gives 300 cells, -1 by 15 gives 0.
            const size_t cells = static_cast<size_t>(from->width > 0 ? from->width : 0) *
                                 static_cast<size_t>(from->height > 0 ? from->height : 0);
            // At least one cell is allocated, so the pointer is set even for an empty grid, and
            // the zero fill stands when the source has no cells.
            to->cells = new uint32_t[cells ? cells : 1]();
            if (cells && from->cells) std::memcpy(to->cells, from->cells, cells * 4);
            break;
        }
        case LAYER_ELEMENT_PARTICLE: {
            auto* from = static_cast<const CLayerParticleElement*>(source);
            auto* to = static_cast<CLayerParticleElement*>(copy);
            to->systemIndex = from->systemIndex;
            to->assetIndex = from->assetIndex;
            to->xScale = from->xScale;
            to->yScale = from->yScale;
            to->angle = from->angle;
            to->blendColour = from->blendColour;
            to->alpha = from->alpha;
            to->x = from->x;
            to->y = from->y;
            break;
        }
        case LAYER_ELEMENT_TILE: {
            auto* to = static_cast<CLayerTileElement*>(copy);
            CLayerElement header = *copy;  // the copy keeps its own links
            *to = *static_cast<const CLayerTileElement*>(source);
            static_cast<CLayerElement&>(*to) = header;
            // The restored header holds the clone's own flag, so the source's has to be set again
            // after it.
            to->runtimeBuilt = source->runtimeBuilt;
            break;
        }
        case LAYER_ELEMENT_SEQUENCE: {
            auto* from = static_cast<const CLayerSequenceElement*>(source);
            auto* to = static_cast<CLayerSequenceElement*>(copy);
            to->sequenceIndex = from->sequenceIndex;
            to->sequenceInstance = from->sequenceInstance;
            to->speedScale = from->speedScale;
            to->speedType = from->speedType;
            to->xScale = from->xScale;
            to->yScale = from->yScale;
            to->angle = from->angle;
            to->blendColour = from->blendColour;
            to->alpha = from->alpha;
            to->x = from->x;
            to->y = from->y;
            to->headPosition = from->headPosition;
            break;
        }
        default: break;
    }
    return copy;
}

}  // namespace

// The old layers of dest are freed before the copy starts, so a source without layers leaves dest
// empty rather than untouched.
void CRoom_CopyLayers(CRoom* dest, CRoom* source) {
    // Copying a room onto itself would free the layers about to be read.
    if (!dest || !source || dest == source) return;
    if (!Layer_PoolsReady()) Layer_InitPools();
    CRoom_FreeLayers(dest);
    RoomLayerState& state = Room_LayerState(dest);
    // The maps hold plain pointers to layers and elements that were just freed, so they are
    // emptied before new entries go in.
    state.layerMap.Clear();
    state.elementMap.Clear();
    state.instanceMap.Clear();
    dest->ClearEffectLayers();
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
        // The setters are used instead of plain assignment so that a method or struct value is
        // held by the new layer's own collector proxy.
        to->SetBeginScript(from->beginScript);
        to->SetEndScript(from->endScript);
        to->effectActive = from->effectActive;
        to->effectEnabled = from->effectEnabled;
        to->SetEffect(from->effect);
        to->shaderId = from->shaderId;
        // Reads the value just stored and the id set above, so it has to follow both. A numeric
        // effect does not register the layer.
        if (RValue_Kind(&to->effect) == VALUE_OBJECT) dest->AddEffectLayer(to->id);
        to->effectInfo = LayerEffectInfo_Copy(from->effectInfo);
        if (to->HasBeginScript() || to->HasEndScript()) Layer_EnsureScriptInstance();
        // A layer owns its name unless the text lies in the data file, so data file text is shared
        // and other text is copied.
        to->name = (!from->name || Wad_ContainsPointer(from->name)) ? from->name : Layer_CopyText(from->name);

        for (const CLayerElement* e = from->elementsHead; e; e = e->next) {
            CLayerElement* copy = CopyElement(e);
            if (copy) CRoom_AddElementToLayer(dest, to, copy, false);
        }
        // Appending at the tail keeps the source's order, which runs from the lowest depth up, so
        // no search by depth is needed.
        Room_LinkLayerAfter(state, to, state.tail);
        state.layerMap.Insert(to->id, to);
    }
}

// --- saved layers -------------------------------------------------------------------------

namespace {

// Layer texts live in the layer pool's memory: a read text is copied there.
char* ReadLayerText(SavedReader& r) {
    char* text = r.Text();
    if (text == nullptr) return nullptr;
    char* copy = Layer_CopyText(text);
    // The reader's text is released here, so callers get only the pool copy, or null when there
    // was no text.
    MemoryManager::Free(text);
    return copy;
}

// A method value has no index to save, so it is written as -1, which HasBeginScript and
// HasEndScript take as no script after loading.
int32_t ScriptToSave(const RValue& v) {
    return RValue_Kind(&v) == VALUE_OBJECT ? -1 : RValue_ToInt32(&v);
}

// Hands a freshly read element to its layer. With no room the element is freed at once, so the
// reader can still move through the record without keeping anything.
void AddRead(CRoom* room, CLayer* layer, CLayerElement* element, bool current) {
    if (!room) {
        Layer_FreeElementOwnedData(element);
        ElementPool_Free(element);
        return;
    }
    // The record holds no element ids. A fresh one also means that reading the same record twice
    // does not give two elements one id.
    element->id = Layer_Globals().nextElementId++;
    CRoom_AddElementToLayer(room, layer, element, false);
    // Runtime state is built only for the current room, and after the element has joined its
    // layer.
    if (current) Layer_BuildElementRuntime(room, layer, element);
}

}  // namespace

// Element sections follow the layer fields in a fixed order: backgrounds, tilemaps, sprites,
// tiles, each led by its count.
void Layer_WriteToBuffer(CLayer* layer, IBuffer* buffer) {
    if (!layer || !buffer) return;
    SavedWriter w(buffer);
    w.I32(layer->id);
    w.Text(layer->name);
    w.I32(layer->depth);
    w.F32(layer->xOffset);
    w.F32(layer->yOffset);
    w.F32(layer->hSpeed);
    w.F32(layer->vSpeed);
    w.Flag(layer->visible);
    w.Flag(layer->dynamic);
    w.I32(ScriptToSave(layer->beginScript));
    w.I32(ScriptToSave(layer->endScript));
    const uint32_t fxKind = RValue_Kind(&layer->effect);
    // An FX struct cannot be stored as a number, so it becomes -1, the same as an undefined
    // effect.
    w.I32(fxKind == VALUE_UNDEFINED || fxKind == VALUE_OBJECT ? -1 : RValue_ToInt32(&layer->effect));
    w.I32(layer->shaderId);

    // Kinds start at 1, so one extra slot lets the array be indexed by kind directly. Grouping
    // first gives each section's count before its elements are written, and keeps list order
    // within a kind.
    std::vector<const CLayerElement*> byKind[kLayerElementKindCount + 1];
    for (const CLayerElement* e = layer->elementsHead; e; e = e->next)
        if (e->type <= kLayerElementKindCount) byKind[e->type].push_back(e);

    w.I32(static_cast<int32_t>(byKind[LAYER_ELEMENT_BACKGROUND].size()));
    for (const CLayerElement* e : byKind[LAYER_ELEMENT_BACKGROUND]) {
        const LayerBackground* b = static_cast<const CLayerBackgroundElement*>(e)->background;
        const LayerBackground none;
        // An element without a background record is still in the count, so default values are
        // written to keep the fields that follow in step.
        if (!b) b = &none;
        w.Flag(b->visible);
        w.Flag(b->foreground);
        w.I32(b->spriteIndex);
        w.Flag(b->hTiled);
        w.Flag(b->vTiled);
        w.F32(b->xScale);
        w.F32(b->yScale);
        w.Flag(b->stretch);
        w.I32(b->blendColour);
        w.F32(b->alpha);
        w.F32(b->imageIndex);
        w.F32(b->imageSpeed);
        w.I32(b->speedType);
    }
    w.I32(static_cast<int32_t>(byKind[LAYER_ELEMENT_TILEMAP].size()));
    for (const CLayerElement* e : byKind[LAYER_ELEMENT_TILEMAP]) {
        auto* t = static_cast<const CLayerTilemapElement*>(e);
        w.I32(t->tileSet);
        w.Text(t->name);
        w.F32(t->x);
        w.F32(t->y);
        w.I32(t->width);
        w.I32(t->height);
        w.F32(t->frame);
        const int64_t cells = static_cast<int64_t>(t->width) * t->height;
        for (int64_t i = 0; i < cells && t->cells; ++i) w.U32(t->cells[i]);
        w.U32(t->mask);
    }
    w.I32(static_cast<int32_t>(byKind[LAYER_ELEMENT_SPRITE].size()));
    for (const CLayerElement* e : byKind[LAYER_ELEMENT_SPRITE]) {
        auto* s = static_cast<const CLayerSpriteElement*>(e);
        w.I32(s->spriteIndex);
        w.F32(s->imageSpeed);
        w.I32(s->speedType);
        w.F32(s->xScale);
        w.F32(s->yScale);
        w.F32(s->angle);
        w.I32(s->blendColour);
        w.F32(s->alpha);
        w.F32(s->x);
        w.F32(s->y);
    }
    w.I32(static_cast<int32_t>(byKind[LAYER_ELEMENT_TILE].size()));
    for (const CLayerElement* e : byKind[LAYER_ELEMENT_TILE]) {
        auto* t = static_cast<const CLayerTileElement*>(e);
        w.Flag(t->visible);
        w.I32(t->spriteIndex);
        w.F32(t->x);
        w.F32(t->y);
        w.I32(t->regionWidth);
        w.I32(t->regionHeight);
        w.F32(t->xScale);
        w.F32(t->yScale);
        w.F32(t->extra);
        // A colour of -1 travels as 0xFFFFFFFF, and the reader's cast turns it back into -1.
        w.U32(static_cast<uint32_t>(t->blendColour));
        w.F32(t->alpha);
        w.I32(t->regionLeft);
        w.I32(t->regionTop);
    }
}

// With a null room it parses the record, keeps no layer and reports only whether the record could
// be read.
bool Layer_ReadFromBuffer(CRoom* room, IBuffer* buffer) {
    if (!buffer) return false;
    if (!Layer_PoolsReady()) Layer_InitPools();
    SavedReader r(buffer);
    CLayer* layer = LayerPool_Alloc();
    layer->id = r.I32();
    layer->name = ReadLayerText(r);
    layer->depth = r.I32();
    layer->xOffset = r.F32();
    layer->yOffset = r.F32();
    layer->hSpeed = r.F32();
    layer->vSpeed = r.F32();
    layer->visible = r.Flag();
    layer->dynamic = r.Flag();
    RValue v;
    // A real passes the script reference check, so a saved -1 is stored without an error and then
    // counts as no script.
    RValue_InitReal(&v, r.I32());
    layer->SetBeginScript(v);
    RValue_InitReal(&v, r.I32());
    layer->SetEndScript(v);
    RValue_InitInt32(&v, r.I32());
    layer->SetEffect(v);
    layer->shaderId = r.I32();
    // Checked before the layer joins a room, so handing it back to the pool is enough; later
    // failures must unlink it too.
    if (!r.ok) {
        LayerPool_Free(layer);
        return false;
    }
    if (layer->HasBeginScript() || layer->HasEndScript()) Layer_EnsureScriptInstance();
    if (room) Room_InsertLayer(room, layer);
    const bool current = room && room == LayerLink_CurrentRoom();

    // 52 matches the 13 fields of one background at four bytes each.
    const int32_t backgrounds = r.Count(52);
    for (int32_t i = 0; i < backgrounds && r.ok; ++i) {
        auto* e = static_cast<CLayerBackgroundElement*>(ElementPool_Alloc(LAYER_ELEMENT_BACKGROUND));
        LayerBackground* b = new LayerBackground();
        b->visible = r.Flag();
        b->foreground = r.Flag();
        b->spriteIndex = r.I32();
        b->hTiled = r.Flag();
        b->vTiled = r.Flag();
        b->xScale = r.F32();
        b->yScale = r.F32();
        b->stretch = r.Flag();
        b->blendColour = r.I32();
        b->alpha = r.F32();
        b->imageIndex = r.F32();
        b->imageSpeed = r.F32();
        b->speedType = r.I32();
        e->background = b;
        AddRead(room, layer, e, current);
    }
    const int32_t tilemaps = r.ok ? r.Count(32) : 0;
    for (int32_t i = 0; i < tilemaps && r.ok; ++i) {
        auto* e = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
        e->tileSet = r.I32();
        char* name = ReadLayerText(r);
        // Elements never own their names, so the element takes the interned text and the temporary
        // copy can go.
        e->name = Layer_InternName(name);
        delete[] name;
        e->x = r.F32();
        e->y = r.F32();
        e->width = r.I32();
        e->height = r.I32();
        e->frame = r.F32();
        const int64_t cells = static_cast<int64_t>(e->width) * e->height;
        // Both signs are tested because -2 by -3 would give 6 cells. The limit from the bytes left
        // stops a damaged size from causing a huge allocation: with 400 bytes left, at most 100
        // cells are accepted. The product is 64-bit because 65536 by 65536 would wrap to 0 in 32
        // bits.
        if (!r.ok || e->width < 0 || e->height < 0 || cells > r.Remaining() / 4) {
            // This element has not joined the layer yet, so it is freed here; clearing ok also
            // skips the later sections and leads to the cleanup at the end.
            r.ok = false;
            Layer_FreeElementOwnedData(e);
            ElementPool_Free(e);
            break;
        }
        e->cells = new uint32_t[cells ? cells : 1]();
        for (int64_t c = 0; c < cells; ++c) e->cells[c] = r.U32();
        e->mask = r.U32();
        AddRead(room, layer, e, current);
    }
    const int32_t sprites = r.ok ? r.Count(40) : 0;
    for (int32_t i = 0; i < sprites && r.ok; ++i) {
        auto* e = static_cast<CLayerSpriteElement*>(ElementPool_Alloc(LAYER_ELEMENT_SPRITE));
        e->spriteIndex = r.I32();
        e->imageSpeed = r.F32();
        e->speedType = r.I32();
        e->xScale = r.F32();
        e->yScale = r.F32();
        e->angle = r.F32();
        e->blendColour = r.I32();
        e->alpha = r.F32();
        e->x = r.F32();
        e->y = r.F32();
        AddRead(room, layer, e, current);
    }
    const int32_t tiles = r.ok ? r.Count(52) : 0;
    for (int32_t i = 0; i < tiles && r.ok; ++i) {
        auto* e = static_cast<CLayerTileElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILE));
        e->visible = r.Flag();
        e->spriteIndex = r.I32();
        e->x = r.F32();
        e->y = r.F32();
        e->regionWidth = r.I32();
        e->regionHeight = r.I32();
        e->xScale = r.F32();
        e->yScale = r.F32();
        e->extra = r.F32();
        e->blendColour = static_cast<int32_t>(r.U32());
        e->alpha = r.F32();
        e->regionLeft = r.I32();
        e->regionTop = r.I32();
        AddRead(room, layer, e, current);
    }
    if (!room) {
        LayerPool_Free(layer);
    } else if (!r.ok) {
        // A damaged record leaves nothing behind.
        while (layer->elementsHead) CRoom_RemoveElement(room, layer, layer->elementsHead, false);
        RoomLayerState& state = Room_LayerState(room);
        Room_UnlinkLayer(state, layer);
        // The entry is removed only if it points at this layer, since another layer may be mapped
        // under the same id.
        CLayer** mapped = state.layerMap.FindValue(layer->id);
        if (mapped && *mapped == layer) state.layerMap.Remove(layer->id);
        LayerPool_Free(layer);
    }
    return r.ok;
}
