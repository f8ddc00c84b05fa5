// The saved-layer record of a saved game (see layer_save.h).
#include "engine/io/layer_save.h"

#include <cstring>

#include "engine/file/buffer.h"
#include "engine/file/saved_stream.h"
#include "engine/memory/memory_manager.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_element_fields.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/value/convert.h"

namespace {

// Turns a layer and its elements into a flat record and back. Layer_WriteToBuffer stores the
// settings, then a count and the elements for each entry of kSavedKinds; Layer_ReadFromBuffer
// follows the same sequence and adds the elements one by one. Both directions walk the same field
// tables, so a table's order and its kFieldSaved marks are part of the format. A failed read shows
// in the reader's ok flag, which the helpers share and which decides the final result.
template <class T, size_t N>
void ElementFields_Write(const ElementField<T> (&fields)[N], const T& from, SavedWriter& w) {
    for (const ElementField<T>& f : fields) {
        if (!(f.uses & kFieldSaved)) continue;
        switch (f.type) {
            case ElementField<T>::Int: w.I32(from.*f.i); break;
            case ElementField<T>::Word: w.U32(from.*f.u); break;
            case ElementField<T>::Real: w.F32(from.*f.f); break;
            case ElementField<T>::Flag: w.Flag(from.*f.b); break;
            case ElementField<T>::Name: w.Text(from.*f.name); break;
        }
    }
}

// `readName` turns a read text (owned by the caller afterwards) into the
// name the element keeps.
template <class T, size_t N, class ReadName>
void ElementFields_Read(const ElementField<T> (&fields)[N], T& to, SavedReader& r, ReadName readName) {
    for (const ElementField<T>& f : fields) {
        if (!(f.uses & kFieldSaved)) continue;
        // Each case must use the counterpart of the call in ElementFields_Write, or the fields
        // after it shift.
        switch (f.type) {
            case ElementField<T>::Int: to.*f.i = r.I32(); break;
            case ElementField<T>::Word: to.*f.u = r.U32(); break;
            case ElementField<T>::Real: to.*f.f = r.F32(); break;
            case ElementField<T>::Flag: to.*f.b = r.Flag(); break;
            // readName gets the reader itself, so it takes the text at this field's place in the
            // record.
            case ElementField<T>::Name: to.*f.name = readName(r); break;
        }
    }
}


// Layer texts live in the layer pool's memory: a read text is copied there.
char* ReadLayerText(SavedReader& r) {
    char* text = r.Text();
    if (text == nullptr) return nullptr;
    char* copy = Layer_CopyText(text);
    // The reader's text and the layer's copy are separate blocks; only the copy outlives this
    // call.
    MemoryManager::Free(text);
    return copy;
}

int32_t ScriptToSave(const RValue& v) {
    // The record has room for one integer, so a script held as an object is stored as -1 and does
    // not come back on loading.
    return RValue_Kind(&v) == VALUE_OBJECT ? -1 : RValue_ToInt32(&v);
}

// A text read into the layer pool's memory, kept as an element name.
const char* ReadElementName(SavedReader& r) {
    char* text = ReadLayerText(r);
    const char* name = Layer_InternName(text);
    // The element keeps the interned name, so the temporary copy ends here.
    delete[] text;
    return name;
}

// The element kinds a saved layer holds, in record order, with the fewest
// bytes one element's record takes.
constexpr struct {
    // The position of an entry fixes where its group lies in the record, so reordering the table
    // makes existing saves unreadable. minBytes is passed to r.Count and has to be looked at again
    // when a field table gains or loses a saved field.
    uint32_t kind;
    int32_t minBytes;
} kSavedKinds[] = {
    {LAYER_ELEMENT_BACKGROUND, 52},
    {LAYER_ELEMENT_TILEMAP, 32},
    {LAYER_ELEMENT_SPRITE, 40},
    {LAYER_ELEMENT_TILE, 52},
};

void WriteElement(const CLayerElement* e, SavedWriter& w) {
    switch (e->type) {
        case LAYER_ELEMENT_BACKGROUND: {
            // An element without a background is written with default values, which keeps the
            // record's shape the same for the reader.
            const LayerBackground none;
            const LayerBackground* b = static_cast<const CLayerBackgroundElement*>(e)->background;
            ElementFields_Write(kBackgroundFields, b ? *b : none, w);
            break;
        }
        case LAYER_ELEMENT_TILEMAP: {
            auto* t = static_cast<const CLayerTilemapElement*>(e);
            ElementFields_Write(kTilemapFields, *t, w);
            // Widened before multiplying: 70000 by 70000 is 4900000000, which does not fit in 32
            // bits.
            const int64_t cells = static_cast<int64_t>(t->width) * t->height;
            for (int64_t i = 0; i < cells && t->cells; ++i) w.U32(t->cells[i]);
            w.U32(t->mask);
            break;
        }
        case LAYER_ELEMENT_SPRITE:
            ElementFields_Write(kSpriteFields, *static_cast<const CLayerSpriteElement*>(e), w);
            break;
        case LAYER_ELEMENT_TILE: ElementFields_Write(kTileFields, *static_cast<const CLayerTileElement*>(e), w); break;
        default: break;
    }
}

// A saved element of `kind`, or null when its record is damaged (a
// tilemap's cells must fit in the bytes that remain).
CLayerElement* ReadElement(uint32_t kind, SavedReader& r) {
    CLayerElement* e = ElementPool_Alloc(kind);
    switch (kind) {
        case LAYER_ELEMENT_BACKGROUND: {
            auto* b = new LayerBackground();
            ElementFields_Read(kBackgroundFields, *b, r, ReadElementName);
            // The element owns the background from here on.
            static_cast<CLayerBackgroundElement*>(e)->background = b;
            break;
        }
        case LAYER_ELEMENT_TILEMAP: {
            auto* t = static_cast<CLayerTilemapElement*>(e);
            ElementFields_Read(kTilemapFields, *t, r, ReadElementName);
            const int64_t cells = static_cast<int64_t>(t->width) * t->height;
            // Negative sides are tested on their own because two of them multiply to a positive
            // count. The size test comes before the allocation: 100 by 50 is 5000 cells or 20000
            // bytes, so with 19999 bytes left 19999 / 4 gives 4999 and the tilemap is refused.
            if (!r.ok || t->width < 0 || t->height < 0 || cells > r.Remaining() / 4) {
                r.ok = false;
                Layer_FreeElementOwnedData(e);
                ElementPool_Free(e);
                return nullptr;
            }
            // An empty tilemap still gets one zeroed cell, so the pointer is not null.
            t->cells = new uint32_t[cells ? cells : 1]();
            for (int64_t c = 0; c < cells; ++c) t->cells[c] = r.U32();
            t->mask = r.U32();
            break;
        }
        case LAYER_ELEMENT_SPRITE:
            ElementFields_Read(kSpriteFields, *static_cast<CLayerSpriteElement*>(e), r, ReadElementName);
            break;
        case LAYER_ELEMENT_TILE:
            ElementFields_Read(kTileFields, *static_cast<CLayerTileElement*>(e), r, ReadElementName);
            break;
        default: break;
    }
    // For the other kinds a short record still returns an element; only r.ok tells, and the
    // caller's loop ends on it.
    return e;
}

// Takes over the element. Without a room it is freed at once, having been read only to move past
// its bytes.
void AddRead(CRoom* room, CLayer* layer, CLayerElement* element, bool current) {
    if (!room) {
        Layer_FreeElementOwnedData(element);
        ElementPool_Free(element);
        return;
    }
    // The id comes from the running counter and must be set before the element joins the layer.
    element->id = Layer_Globals().nextElementId++;
    CRoom_AddElementToLayer(room, layer, element, false);
    if (current) Layer_BuildElementRuntime(room, layer, element);
}

}  // namespace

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
    // Undefined and object effects are both stored as -1, and the reader then sets the number -1.
    w.I32(fxKind == VALUE_UNDEFINED || fxKind == VALUE_OBJECT ? -1 : RValue_ToInt32(&layer->effect));
    w.I32(layer->shaderId);

    for (const auto& saved : kSavedKinds) {
        // The count has to precede the elements, so the list is walked twice for each kind. Order
        // within a kind is kept; how kinds were interleaved is not.
        int32_t count = 0;
        for (const CLayerElement* e = layer->elementsHead; e; e = e->next) count += e->type == saved.kind;
        w.I32(count);
        for (const CLayerElement* e = layer->elementsHead; e; e = e->next)
            if (e->type == saved.kind) WriteElement(e, w);
    }
}

bool Layer_ReadFromBuffer(CRoom* room, IBuffer* buffer) {
    if (!buffer) return false;
    // Must come before LayerPool_Alloc, which draws on these pools.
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
    RValue_InitReal(&v, r.I32());
    layer->SetBeginScript(v);
    RValue_InitReal(&v, r.I32());
    layer->SetEndScript(v);
    RValue_InitInt32(&v, r.I32());
    layer->SetEffect(v);
    layer->shaderId = r.I32();
    // The layer is not in a room yet, so returning it to the pool is enough.
    if (!r.ok) {
        LayerPool_Free(layer);
        return false;
    }
    if (layer->HasBeginScript() || layer->HasEndScript()) Layer_EnsureScriptInstance();
    // The layer joins the room before its elements are read, because AddRead adds each one through
    // both.
    if (room) Room_InsertLayer(room, layer);
    const bool current = room && room == LayerLink_CurrentRoom();

    for (const auto& saved : kSavedKinds) {
        // After a failure the remaining kinds count as 0, so the loops run out without reading.
        const int32_t count = r.ok ? r.Count(saved.minBytes) : 0;
        for (int32_t i = 0; i < count && r.ok; ++i) {
            CLayerElement* e = ReadElement(saved.kind, r);
            if (!e) break;
            AddRead(room, layer, e, current);
        }
    }
    // With no room the record was only read past; the result still says whether it was whole.
    if (!room) {
        LayerPool_Free(layer);
    } else if (!r.ok) {
        // A damaged record leaves nothing behind.
        while (layer->elementsHead) CRoom_RemoveElement(room, layer, layer->elementsHead, false);
        RoomLayerState& state = Room_LayerState(room);
        Room_UnlinkLayer(state, layer);
        CLayer** mapped = state.layerMap.FindValue(layer->id);
        // The map entry goes only when it leads to this layer, as another layer may be listed
        // under the same id.
        if (mapped && *mapped == layer) state.layerMap.Remove(layer->id);
        LayerPool_Free(layer);
    }
    return r.ok;
}
