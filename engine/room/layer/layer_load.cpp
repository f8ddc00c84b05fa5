// Reading a room's layer list from the ROOM chunk of the data file into the
// room table's record. Every count, offset and text is checked before use;
// names and tile words stay where they lie in the loaded data file (copied
// when the bytes are not the loaded image or not aligned for reading).
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/datafile/data_file.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_element_fields.h"
#include "engine/room/layer/layer_internal.h"

namespace {

// Bounds-checked view of the data file. Fits guards records against the region m_lo to m_hi and
// Text guards strings against the whole file. U32, I32, F32 and At check nothing themselves, so a
// caller must have passed the same bytes through Fits first.
class LayerReader {
public:
    // The upper bound is cut to the file size, so bytes that Fits accepts also lie inside the
    // buffer. Both the first and the last byte must belong to the loaded image before pointers
    // into it are kept; the size test comes first because file + size - 1 means nothing for an
    // empty buffer.
    LayerReader(const uint8_t* file, size_t size, size_t lo, size_t hi, char* error, size_t errorSize)
        : m_file(file), m_size(size), m_lo(lo), m_hi(hi < size ? hi : size), m_error(error), m_errorSize(errorSize),
          m_inImage(size > 0 && Wad_ContainsPointer(file) && Wad_ContainsPointer(file + size - 1)) {}

    // Returns false so that callers can write "return r.Fail(...)". The format attribute counts
    // the hidden this argument, hence 2 and 3. Without an error buffer the text is dropped but the
    // result is the same.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (m_error && m_errorSize) {
            va_list args;
            va_start(args, format);
            std::vsnprintf(m_error, m_errorSize, format, args);
            va_end(args);
        }
        return false;
    }
    // Records lie in the allowed region.
    bool Fits(uint64_t offset, uint64_t length) const {
        // Subtracting from m_hi instead of adding to offset keeps a huge length from wrapping
        // round. With a region of 100 to 200, offset 196 and length 4 fit, offset 197 and length 4
        // do not, and offset 200 fits only with length 0.
        return offset >= m_lo && offset <= m_hi && length <= m_hi - offset;
    }
    uint32_t U32(size_t offset) const {
        uint32_t v;
        // memcpy because records may stand at unaligned offsets; the bytes are taken in the
        // machine's own order.
        std::memcpy(&v, m_file + offset, 4);
        return v;
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(size_t offset) const {
        float v;
        std::memcpy(&v, m_file + offset, 4);
        return v;
    }
    // Text of a string offset: null for 0; false when it does not end inside the file.
    bool Text(uint32_t offset, const char** out) const {
        *out = nullptr;
        if (offset == 0) return true;
        // Measured against the file and not the region, since strings may lie outside the chunk
        // that holds the records.
        if (offset >= m_size) return false;
        const void* end = std::memchr(m_file + offset, 0, m_size - offset);
        if (!end) return false;
        *out = reinterpret_cast<const char*>(m_file + offset);
        return true;
    }
    // An element name: in place inside the loaded image, else a kept copy.
    const char* KeepName(const char* text) const { return m_inImage ? text : Layer_InternName(text); }
    bool InImage() const { return m_inImage; }
    const uint8_t* At(size_t offset) const { return m_file + offset; }
private:
    const uint8_t* m_file;
    size_t m_size;
    size_t m_lo, m_hi;
    char* m_error;
    size_t m_errorSize;
    bool m_inImage;
};

// A list: int32 count then count uint32 record offsets; each record must fit.
bool ReadList(LayerReader& r, uint32_t listOffset, uint32_t recordSize, std::vector<uint32_t>* records,
              const char* what, int32_t layerIndex) {
    // Cleared first, so a caller can reuse one vector for several lists. A zero offset or a count
    // of zero or less is a valid empty list, not a fault.
    records->clear();
    if (listOffset == 0) return true;
    if (!r.Fits(listOffset, 4)) return r.Fail("layer %d: %s list outside the chunk", layerIndex, what);
    const int32_t count = r.I32(listOffset);
    if (count <= 0) return true;
    // The count is checked as a 64-bit byte length before the loop, so a false count is refused
    // before any offset is read or stored.
    if (!r.Fits(listOffset + 4ull, static_cast<uint64_t>(count) * 4))
        return r.Fail("layer %d: %s list count %d runs past the chunk", layerIndex, what, count);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t offset = r.U32(listOffset + 4 + 4 * static_cast<size_t>(i));
        if (!r.Fits(offset, recordSize))
            return r.Fail("layer %d: %s record %d outside the chunk", layerIndex, what, i);
        records->push_back(offset);
    }
    return true;
}

// Matches the text anywhere in the value and is case-sensitive.
bool IsImageFile(const char* text) { return std::strstr(text, ".png") || std::strstr(text, ".jpg"); }

// One effect parameter while it is being collected. Either numbers or textures is filled,
// according to valueType: 4 means textures, 1 means numbers. The pointers still refer to the
// file's text.
struct EffectGroup {
    uint32_t nameOffset;
    const char* name;
    int32_t valueType;
    std::vector<float> numbers;
    std::vector<const char*> textures;
};

// Effect description from the properties at `propertiesOffset`.
bool ReadEffectInfo(LayerReader& r, const char* typeName, uint32_t propertiesOffset, int32_t propertyCount,
                    int32_t layerIndex, LayerEffectInfo** out) {
    std::vector<EffectGroup> groups;
    for (int32_t i = 0; i < propertyCount; ++i) {
        // Each property is 12 bytes: kind, name offset, value offset. ReadLayer has already
        // checked that propertyCount of them fit.
        const size_t at = propertiesOffset + 12 * static_cast<size_t>(i);
        const int32_t kind = r.I32(at);
        const uint32_t nameOffset = r.U32(at + 4);
        const char* name = nullptr;
        const char* value = nullptr;
        if (!r.Text(nameOffset, &name) || !r.Text(r.U32(at + 8), &value))
            return r.Fail("layer %d: effect property %d has a bad text offset", layerIndex, i);
        // Properties without a value, with an image file name as value or with an unknown kind are
        // skipped without failing the layer.
        if (!value || IsImageFile(value)) continue;
        if (kind < 0 || kind > 2) continue;
        const int32_t valueType = kind == 2 ? 4 : 1;
        // Properties of one name form one parameter, wherever they stand.
        EffectGroup* group = nullptr;
        // Groups are matched by name offset, not by text. The group is looked up again for each
        // property because push_back can move the vector's storage and leave an older pointer
        // dangling.
        for (EffectGroup& g : groups)
            if (g.nameOffset == nameOffset) group = &g;
        if (!group) {
            groups.push_back(EffectGroup{nameOffset, name, valueType, {}, {}});
            group = &groups.back();
        }
        if (group->valueType != valueType) continue;  // a parameter keeps one value type
        if (kind == 0) {
            group->numbers.push_back(static_cast<float>(std::strtod(value, nullptr)));
        } else if (kind == 1) {
            uint32_t colour = 0xFFFFFFFFu;  // a text without '#' gives opaque white
            if (value[0] == '#') colour = static_cast<uint32_t>(std::strtoul(value + 1, nullptr, 16));
            // Lowest byte first, each scaled to 0..1: "#FF8040C0" adds 0xC0, 0x40, 0x80, 0xFF,
            // about 0.75, 0.25, 0.50 and 1.0. A second colour of the same name adds four more
            // numbers to the same parameter.
            for (int shift = 0; shift < 32; shift += 8)
                group->numbers.push_back(static_cast<float>((colour >> shift) & 0xFF) / 255.0f);
        } else {
            group->textures.push_back(value);
        }
    }
    // Allocated only after every property has been read, so the failure return above has nothing
    // to free. All names and texts are copied, which makes the description independent of the file
    // buffer.
    LayerEffectInfo* info = new LayerEffectInfo();
    info->typeName = Layer_CopyText(typeName);
    info->affectsSingleLayerOnly = true;
    info->paramCount = static_cast<int32_t>(groups.size());
    info->params = groups.empty() ? nullptr : new LayerEffectParam[groups.size()];
    for (size_t i = 0; i < groups.size(); ++i) {
        const EffectGroup& g = groups[i];
        LayerEffectParam& p = info->params[i];
        p.name = Layer_CopyText(g.name);
        p.valueType = g.valueType;
        if (g.valueType == 4) {
            p.componentCount = static_cast<int32_t>(g.textures.size());
            char** texts = new char*[g.textures.size() ? g.textures.size() : 1]();
            for (size_t c = 0; c < g.textures.size(); ++c) texts[c] = Layer_CopyText(g.textures[c]);
            p.values = texts;
        } else {
            p.componentCount = static_cast<int32_t>(g.numbers.size());
            // A raw byte block holding the floats plus four zero bytes: one colour gives
            // componentCount 4 and a block of 20 bytes.
            uint8_t* block = new uint8_t[g.numbers.size() * 4 + 4]();
            if (!g.numbers.empty()) std::memcpy(block, g.numbers.data(), g.numbers.size() * 4);
            p.values = block;
        }
    }
    *out = info;
    return true;
}

// Gives the element its id before adding it, because the room's element map is keyed by that id.
// With atEnd false, instance elements go to the head, so instance ids 10, 11, 12 in the file stand
// as 12, 11, 10 in the layer.
void AddLoaded(CRoom* room, CLayer* layer, CLayerElement* element) {
    element->id = Layer_Globals().nextElementId++;
    CRoom_AddElementToLayer(room, layer, element, false);
}

// The element lists of an asset layer, in the order of their offsets.
constexpr struct {
    const char* what;
    uint32_t kind;
    uint32_t recordSize;
    bool named;  // the record starts with the offset of the element's name
} kAssetLists[] = {
    {"legacy tile", LAYER_ELEMENT_TILE, 48, false},
    {"sprite", LAYER_ELEMENT_SPRITE, 44, true},
    {"sequence", LAYER_ELEMENT_SEQUENCE, 44, true},
    {"particle system", LAYER_ELEMENT_PARTICLE, 32, true},
};

// Fills an asset element from its record through its kind's field table.
void ReadAssetFields(CLayerElement* e, const uint8_t* record) {
    // The field tables get a bare pointer without a length; the recordSize check in ReadList is
    // what bounds their reads. Values set after a table read are starting values for the running
    // game, with -1 for a sequence or particle system that does not exist yet.
    switch (e->type) {
        case LAYER_ELEMENT_TILE: {
            auto* t = static_cast<CLayerTileElement*>(e);
            ElementFields_ReadFile(kTileFields, *t, record);
            t->visible = true;
            break;
        }
        case LAYER_ELEMENT_SPRITE:
            ElementFields_ReadFile(kSpriteFields, *static_cast<CLayerSpriteElement*>(e), record);
            break;
        case LAYER_ELEMENT_SEQUENCE: {
            auto* q = static_cast<CLayerSequenceElement*>(e);
            ElementFields_ReadFile(kSequenceFields, *q, record);
            q->sequenceInstance = -1;
            break;
        }
        case LAYER_ELEMENT_PARTICLE: {
            auto* p = static_cast<CLayerParticleElement*>(e);
            ElementFields_ReadFile(kParticleFields, *p, record);
            p->systemIndex = -1;
            break;
        }
        default: break;
    }
}

bool ReadAssets(LayerReader& r, CRoom* room, CLayer* layer, size_t at, int32_t layerIndex) {
    std::vector<uint32_t> records;
    // The position in kAssetLists is also the position of the list's offset in the type data, so
    // the order of that table is part of the file format. Four lists take the 16 bytes that
    // ReadTypeData checks; another entry needs a larger check there.
    for (size_t list = 0; list < std::size(kAssetLists); ++list) {
        const auto& kind = kAssetLists[list];
        if (!ReadList(r, r.U32(at + 4 * list), kind.recordSize, &records, kind.what, layerIndex)) return false;
        for (uint32_t o : records) {
            const char* name = nullptr;
            if (kind.named && !r.Text(r.U32(o), &name))
                return r.Fail("layer %d: %s name outside the file", layerIndex, kind.what);
            CLayerElement* e = ElementPool_Alloc(kind.kind);
            if (kind.named) e->name = r.KeepName(name);
            ReadAssetFields(e, r.At(o));
            // An asset layer holds no instance elements, so each new element lands at the head:
            // particle systems end up first and legacy tiles last, each kind in reverse file
            // order.
            AddLoaded(room, layer, e);
        }
    }
    return true;
}

bool ReadTypeData(LayerReader& r, CRoom* room, CLayer* layer, int32_t type, size_t at, int32_t layerIndex) {
    switch (type) {
        case 1: {
            if (!r.Fits(at, 40)) return r.Fail("layer %d: background data runs past the chunk", layerIndex);
            auto* e = static_cast<CLayerBackgroundElement*>(ElementPool_Alloc(LAYER_ELEMENT_BACKGROUND));
            LayerBackground* b = new LayerBackground();
            ElementFields_ReadFile(kBackgroundFields, *b, r.At(at));
            e->background = b;
            // The element borrows the layer's name, so the name must be set before the type data
            // is read and must live as long as the element.
            e->name = layer->name;
            AddLoaded(room, layer, e);
            return true;
        }
        case 2: {
            if (!r.Fits(at, 4)) return r.Fail("layer %d: instance list runs past the chunk", layerIndex);
            const int32_t count = r.I32(at);
            if (count <= 0) return true;
            if (!r.Fits(at + 4, static_cast<uint64_t>(count) * 4))
                return r.Fail("layer %d: instance count %d runs past the chunk", layerIndex, count);
            for (int32_t i = 0; i < count; ++i) {
                auto* e = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
                // Only the id is known here. Layer_AddInstanceToLayer later finds this element
                // through the room's instance map and binds the live instance to it.
                e->instanceId = r.I32(at + 4 + 4 * static_cast<size_t>(i));
                AddLoaded(room, layer, e);
            }
            return true;
        }
        case 3:
            if (!r.Fits(at, 16)) return r.Fail("layer %d: asset lists run past the chunk", layerIndex);
            return ReadAssets(r, room, layer, at, layerIndex);
        case 4: {
            if (!r.Fits(at, 12)) return r.Fail("layer %d: tilemap data runs past the chunk", layerIndex);
            const int32_t tileSet = r.I32(at);
            const int32_t width = r.I32(at + 4);
            const int32_t height = r.I32(at + 8);
            // A tilemap without a tile set is not a fault; the layer simply gets no element.
            if (tileSet < 0) return true;
            if (width < 0 || height < 0) return r.Fail("layer %d: tilemap size %d x %d", layerIndex, width, height);
            // Both sides are below 2^31, so the product stays below 2^62 and the byte count below
            // 2^64: the 64-bit arithmetic cannot wrap before Fits sees it.
            const uint64_t cellCount = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
            if (!r.Fits(at + 12, cellCount * 4))
                return r.Fail("layer %d: tilemap of %d x %d cells runs past the chunk", layerIndex, width, height);
            auto* e = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
            e->tileSet = tileSet;
            e->width = width;
            e->height = height;
            const uint8_t* words = r.At(at + 12);
            // In place, the cells are the file image itself, so a write to a cell changes the
            // loaded data. Otherwise the element gets its own array, with at least one word even
            // for an empty map.
            if (r.InImage() && reinterpret_cast<uintptr_t>(words) % alignof(uint32_t) == 0) {
                e->cells = const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(words));
            } else {
                e->cells = new uint32_t[cellCount ? cellCount : 1]();
                std::memcpy(e->cells, words, cellCount * 4);
            }
            e->mask = 0x7FFFFFFF;
            e->name = layer->name;
            AddLoaded(room, layer, e);
            return true;
        }
        default: return true;  // no content, effect layers and unknown types
    }
}

bool ReadLayer(LayerReader& r, CRoom* room, uint32_t offset, int32_t layerIndex) {
    if (!r.Fits(offset, 0x30)) return r.Fail("layer %d: record outside the chunk", layerIndex);
    const char* name = nullptr;
    if (!r.Text(r.U32(offset), &name)) return r.Fail("layer %d: name outside the file", layerIndex);
    const char* effectType = nullptr;
    if (!r.Text(r.U32(offset + 0x28), &effectType))
        return r.Fail("layer %d: effect type name outside the file", layerIndex);
    // The property array stands between the fixed 0x30 bytes and the type data, so its length must
    // be proven even when the layer has no effect type.
    const int32_t propertyCount = r.I32(offset + 0x2C);
    if (propertyCount < 0 || !r.Fits(offset + 0x30ull, static_cast<uint64_t>(propertyCount) * 12))
        return r.Fail("layer %d: effect property count %d runs past the chunk", layerIndex, propertyCount);
    const int32_t type = r.I32(offset + 8);
    // Layers made while the game runs take the ids after the largest loaded
    // one, so the largest int leaves none for them.
    if (r.I32(offset + 4) == INT32_MAX)
        return r.Fail("layer %d: id %d leaves no id for new layers", layerIndex, INT32_MAX);

    // Everything that can be refused from the fixed record has been refused by now, so the returns
    // above have no layer to give back.
    CLayer* layer = LayerPool_Alloc();
    layer->name = r.InImage() ? const_cast<char*>(name) : Layer_CopyText(name);
    layer->id = r.I32(offset + 4);
    layer->depth = r.I32(offset + 0x0C);
    layer->xOffset = r.F32(offset + 0x10);
    layer->yOffset = r.F32(offset + 0x14);
    layer->hSpeed = r.F32(offset + 0x18);
    layer->vSpeed = r.F32(offset + 0x1C);
    layer->visible = r.I32(offset + 0x20) != 0;
    layer->effectEnabled = layer->effectActive = r.I32(offset + 0x24) != 0;
    if (effectType &&
        !ReadEffectInfo(r, effectType, offset + 0x30, propertyCount, layerIndex, &layer->effectInfo)) {
        // The layer is not in the room yet, so nothing else would free it.
        LayerPool_Free(layer);
        return false;
    }
    if (type == 6 && layer->effectInfo) layer->effectInfo->affectsSingleLayerOnly = false;

    // The type data starts right after the properties: with two of them it stands at offset + 0x30
    // + 24, that is offset + 0x48.
    const size_t typeData = offset + 0x30 + 12 * static_cast<size_t>(propertyCount);
    const bool ok = ReadTypeData(r, room, layer, type, typeData, layerIndex);
    // The layer joins the room even after a fault in its data, so that its
    // elements are freed with the room.
    Room_InsertLayer(room, layer);
    // The maximum only rises, so it covers the layers of every room loaded so far.
    if (layer->id > Layer_GetMaxLoadedId()) Layer_SetMaxLoadedId(layer->id);
    return ok;
}

}  // namespace

// Returns true with no layers when there is nothing to read. On a fault it returns false with the
// reason in error and stops at that layer; layers read before it stay in the room.
bool Layer_LoadRoomLayers(CRoom* room, const uint8_t* file, size_t fileSize, uint32_t layerListOffset, char* error,
                          size_t errorSize, size_t regionBegin, size_t regionEnd) {
    if (error && errorSize) error[0] = 0;
    if (!room || !file || layerListOffset == 0) return true;
    if (!Layer_PoolsReady()) Layer_InitPools();
    LayerReader r(file, fileSize, regionBegin, regionEnd, error, errorSize);
    std::vector<uint32_t> layers;
    // The index -1 in a message means the room's list of layers itself and not one layer.
    if (!ReadList(r, layerListOffset, 0x30, &layers, "layer", -1)) return false;
    for (size_t i = 0; i < layers.size(); ++i)
        if (!ReadLayer(r, room, layers[i], static_cast<int32_t>(i))) return false;
    return true;
}
