// Effect types: the string-keyed Robin Hood map from type name to type, and
// the reading of info texts (JSON, parsed by json-c).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json-c/json.h>

#include "engine/code/calling.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/effects.h"
#include "engine/memory/hash.h"
#include "engine/memory/memory_manager.h"

namespace {

// Texts come from Code_StrDup (the memory manager).
void FreeText(char* text) {
    // Null is a normal argument here: optional strings such as a missing display name, and unset
    // sampler slots, are stored as null.
    if (text != nullptr) MemoryManager::Free(text);
}

// --- JSON ------------------------------------------------------------------------------

struct Json {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    double number = 0;
    bool boolean = false;
    std::string text;
    std::vector<Json> items;      // array elements, or object member values
    std::vector<std::string> keys;  // object member names, one per item

    // Gives null both for a missing key and when this node is not an object, so callers need not
    // test the kind first. A member written as JSON null is found and comes back as a node of kind
    // Null. The pointer goes into items and is good only while this tree lives unchanged.
    const Json* Get(const char* key) const {
        if (kind != Object) return nullptr;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &items[i];
        return nullptr;
    }
};

// The tree of a parsed document, copied out of json-c's objects.
bool FromJsonC(json_object* o, Json* out) {
    switch (json_object_get_type(o)) {
        // json-c represents JSON null by a null pointer and reports json_type_null for it, so o
        // may be null here.
        case json_type_null: out->kind = Json::Null; return true;
        case json_type_boolean:
            out->kind = Json::Bool;
            out->boolean = json_object_get_boolean(o) != 0;
            return true;
        case json_type_double:
        case json_type_int:
            out->kind = Json::Number;
            // Integers and fractions share one double; IntOf and StoreValue check the range when
            // they narrow it again.
            out->number = json_object_get_double(o);
            return true;
        case json_type_string:
            out->kind = Json::String;
            // The explicit length keeps text after an embedded NUL. Copies made later through
            // c_str() end at the first NUL.
            out->text.assign(json_object_get_string(o), static_cast<size_t>(json_object_get_string_len(o)));
            return true;
        case json_type_array: {
            out->kind = Json::Array;
            const size_t n = json_object_array_length(o);
            // Sized before the recursion, so the address of an element stays put while its own
            // subtree is filled.
            out->items.resize(n);
            for (size_t i = 0; i < n; ++i)
                if (!FromJsonC(json_object_array_get_idx(o, i), &out->items[i])) return false;
            return true;
        }
        case json_type_object: {
            out->kind = Json::Object;
            json_object_iterator it = json_object_iter_begin(o);
            const json_object_iterator end = json_object_iter_end(o);
            for (; !json_object_iter_equal(&it, &end); json_object_iter_next(&it)) {
                // A name and its value are appended together; Get relies on both having the same
                // index.
                out->keys.emplace_back(json_object_iter_peek_name(&it));
                out->items.emplace_back();
                if (!FromJsonC(json_object_iter_peek_value(&it), &out->items.back())) return false;
            }
            return true;
        }
    }
    return false;
}

// A whole document (nothing but white space after it); false on any error.
bool ParseJson(const char* text, Json* out) {
    constexpr int kMaxDepth = 64;
    json_tokener* tokener = json_tokener_new_ex(kMaxDepth);
    if (tokener == nullptr) return false;
    const size_t length = std::strlen(text);
    json_object* root = json_tokener_parse_ex(tokener, text, static_cast<int>(length));
    // A document that is just null also yields a null root, so it fails here like an empty text.
    bool ok = root != nullptr && json_tokener_get_error(tokener) == json_tokener_success;
    if (ok) {
        // The tokener stops after the first complete value, so the rest is checked by hand: "{} "
        // passes, "{} x" does not.
        for (size_t i = json_tokener_get_parse_end(tokener); i < length; ++i)
            if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') ok = false;
    }
    ok = ok && FromJsonC(root, out);
    // FromJsonC has made a deep copy, so json-c's tree can go before the caller reads out. This
    // also runs when the trailing text was rejected.
    if (root != nullptr) json_object_put(root);
    json_tokener_free(tokener);
    return ok;
}

// --- parameters ------------------------------------------------------------------------

char* DupText(const Json* v) {
    // The copy belongs to the record it is stored in and is released through FreeText by
    // EffectType_Clear.
    return v != nullptr && v->kind == Json::String ? Code_StrDup(v->text.c_str()) : nullptr;
}

int32_t IntOf(const Json* v) {
    if (v == nullptr) return 0;
    // Checked before the cast, because converting a double outside the int32 range is undefined.
    // 2.9 becomes 2, 3e9 becomes 0. Unlike NumberOf, this does not read numeric strings: "3" gives
    // 0.
    if (v->kind == Json::Number && std::isfinite(v->number) && std::fabs(v->number) < 2147483647.0)
        return static_cast<int32_t>(v->number);
    if (v->kind == Json::Bool) return v->boolean ? 1 : 0;
    return 0;
}

// The match is exact, case included: "Float" is EFFECT_PARAM_OTHER, for which ValueSize is 0 and
// ReadBlock makes no block.
int32_t TypeOf(const Json* v) {
    if (v == nullptr || v->kind != Json::String) return EFFECT_PARAM_OTHER;
    if (v->text == "float") return EFFECT_PARAM_FLOAT;
    if (v->text == "int") return EFFECT_PARAM_INT;
    if (v->text == "bool") return EFFECT_PARAM_BOOL;
    if (v->text == "sampler") return EFFECT_PARAM_SAMPLER;
    return EFFECT_PARAM_OTHER;
}

// Parameter values are converted leniently: true is 1, the string "0.5" is 0.5, and a string
// without a leading number is 0.
double NumberOf(const Json& v) {
    if (v.kind == Json::Number) return v.number;
    if (v.kind == Json::Bool) return v.boolean ? 1.0 : 0.0;
    if (v.kind == Json::String) return std::atof(v.text.c_str());
    return 0.0;
}

// The element type written in each case must agree with ValueSize, which set the size of the
// block. The index must lie below the parameter's value count. A sampler slot owns its string.
void StoreValue(void* block, int32_t type, int32_t i, const Json& v) {
    switch (type) {
        case EFFECT_PARAM_FLOAT: static_cast<float*>(block)[i] = static_cast<float>(NumberOf(v)); break;
        case EFFECT_PARAM_INT: {
            const double d = NumberOf(v);
            static_cast<int32_t*>(block)[i] = std::isfinite(d) && std::fabs(d) < 2147483647.0 ? int32_t(d) : 0;
            break;
        }
        case EFFECT_PARAM_BOOL: static_cast<uint8_t*>(block)[i] = NumberOf(v) != 0.0 ? 1 : 0; break;
        case EFFECT_PARAM_SAMPLER:
            static_cast<char**>(block)[i] = v.kind == Json::String ? Code_StrDup(v.text.c_str()) : nullptr;
            break;
        default: break;
    }
}

size_t ValueSize(int32_t type) {
    switch (type) {
        case EFFECT_PARAM_FLOAT:
        case EFFECT_PARAM_INT: return 4;
        case EFFECT_PARAM_BOOL: return 1;
        case EFFECT_PARAM_SAMPLER: return sizeof(char*);
        default: return 0;
    }
}

// A block from "<key>" (array, or a single value for a one-element non-array
// parameter); null when not given.
void* ReadBlock(const Json& param, const char* key, const char* altKey, const EffectParameter& p) {
    // The count and size come from p, so type, elements and arraySize must be set before this
    // call. Four float elements with arraySize 3 make 12 values, 48 bytes.
    const int32_t count = EffectParameter_ValueCount(p);
    const size_t size = ValueSize(p.type);
    if (count <= 0 || size == 0) return nullptr;
    const Json* v = param.Get(key);
    if (v == nullptr && altKey != nullptr) v = param.Get(altKey);
    if (v == nullptr) return nullptr;
    if (v->kind == Json::Array) {
        // Zero-filled, so a short array leaves the rest at 0, false or null, and FreeBlock can
        // walk the full count. With a count of 4, two items leave two zeros, and six items lose
        // the last two.
        void* block = std::calloc(static_cast<size_t>(count), size);
        const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(v->items.size()));
        for (int32_t i = 0; i < n; ++i) StoreValue(block, p.type, i, v->items[static_cast<size_t>(i)]);
        return block;
    }
    // With arraySize 1 the count is also 1, but such a parameter must be given as an array; a bare
    // value yields no block.
    if (p.elements == 1 && p.arraySize == 0 && v->kind != Json::Object && v->kind != Json::Null) {
        void* block = std::calloc(1, size);
        StoreValue(block, p.type, 0, *v);
        return block;
    }
    return nullptr;
}

// The parameter must still have the type and sizes it had when the block was read, as they tell
// how many strings to free. The strings go back to the memory manager, the block itself to free,
// matching calloc.
void FreeBlock(void* block, const EffectParameter& p) {
    if (block == nullptr) return;
    if (p.type == EFFECT_PARAM_SAMPLER) {
        const int32_t n = EffectParameter_ValueCount(p);
        for (int32_t i = 0; i < n; ++i) FreeText(static_cast<char**>(block)[i]);
    }
    std::free(block);
}

void ReadParameter(const Json& v, EffectParameter* p) {
    p->name = DupText(v.Get("name"));
    p->displayName = DupText(v.Get("displayname"));
    p->type = TypeOf(v.Get("type"));
    p->elements = std::max(0, IntOf(v.Get("elements")));
    p->arraySize = std::max(0, IntOf(v.Get("arraysize")));
    // A declaration asking for more values than any shader could take is
    // cut down rather than allocated.
    constexpr int32_t kMaxValues = 1 << 16;
    // Multiplied in 64 bits, since 65536 elements with arraySize 65536 do not fit in 32. Exactly
    // 65536 values are still accepted. Zeroing both sizes makes the three ReadBlock calls below
    // return null.
    if (static_cast<int64_t>(p->elements) * std::max(p->arraySize, 1) > kMaxValues) {
        p->elements = 0;
        p->arraySize = 0;
    }
    // "defaults" wins whenever the key is present, even with a null value.
    const char* defaultKey = v.Get("defaults") != nullptr ? "defaults" : "default";
    p->defaults = ReadBlock(v, defaultKey, nullptr, *p);
    p->minimum = ReadBlock(v, "min", nullptr, *p);
    p->maximum = ReadBlock(v, "max", nullptr, *p);
    if (p->type == EFFECT_PARAM_SAMPLER) {
        const Json* options = v.Get("options");
        if (options != nullptr && options->kind == Json::String) {
            size_t start = 0;
            const std::string& text = options->text;
            // For "repeat|filter" the tokens start at 0 and 7; the next start is 14, past the size
            // of 13, which ends the loop. Tokens are not trimmed, so "repeat | filter" sets
            // neither flag.
            while (start <= text.size()) {
                size_t end = text.find('|', start);
                if (end == std::string::npos) end = text.size();
                const std::string token = text.substr(start, end - start);
                if (token == "repeat") p->repeat = true;
                if (token == "filter") p->filter = true;
                start = end + 1;
            }
        }
    }
}

// --- the map ------------------------------------------------------------------------------

using MapEntry = DrawState::EffectTypes::Entry;
using TypeMap = DrawState::EffectTypes;

TypeMap& Map() { return Draw_State().effectTypes; }

uint32_t HashOf(const char* key) {
    // Hash 0 marks an empty slot, so a key that hashes to 0 is stored under 1. Different keys may
    // share a hash, which is why look-ups also compare the text.
    uint32_t h = Hash_String(key) & 0x7FFFFFFFu;
    return h == 0 ? 1u : h;
}

void FreeEntry(MapEntry& e) {
    FreeText(e.key);
    if (e.value != nullptr) {
        EffectType_Clear(e.value);
        delete e.value;
    }
    e = MapEntry{};
}

// The capacity must be a power of two, because slots are found with the mask size - 1; starting at
// 16 and doubling keeps that. With 16 slots the limit is 9.6 cut to 9, so a tenth entry makes the
// map grow.
void InitMap(TypeMap& m, size_t capacity) {
    m.slots.assign(capacity, MapEntry{});
    m.count = 0;
    m.growLimit = static_cast<int32_t>(static_cast<double>(capacity) * 0.6);
}

// Steps from the entry's home slot to this one, wrapping at the end. With 16 slots, home 14 and
// slot 1: (1 + 16 - 14) & 15 = 3.
uint32_t Distance(const TypeMap& m, uint32_t hash, uint32_t slot) {
    const uint32_t mask = static_cast<uint32_t>(m.slots.size()) - 1;
    return (slot + static_cast<uint32_t>(m.slots.size()) - (hash & mask)) & mask;
}

// Takes over the entry's key and type. The map must have a free slot, or the probe might not end;
// EffectTypes_Insert grows it in time.
void Place(TypeMap& m, MapEntry entry) {
    const uint32_t mask = static_cast<uint32_t>(m.slots.size()) - 1;
    uint32_t slot = entry.hash & mask;
    uint32_t dist = 0;
    for (;;) {
        MapEntry& here = m.slots[slot];
        if (here.hash == 0) {
            here = entry;
            ++m.count;
            return;
        }
        // Same key: the old type is freed, so pointers to it from an earlier EffectTypes_Find are
        // no longer valid. The count stays as it was.
        if (here.hash == entry.hash && std::strcmp(here.key, entry.key) == 0) {
            FreeEntry(here);
            here = entry;
            return;
        }
        const uint32_t hereDist = Distance(m, here.hash, slot);
        // The entry farther from home takes the slot and the nearer one moves on. Carried at
        // distance 3 against a resident at 1, they swap, and the resident goes on to the next slot
        // at distance 2. Find's early stop depends on this order.
        if (hereDist < dist) {
            std::swap(here, entry);
            dist = hereDist;
        }
        slot = (slot + 1) & mask;
        ++dist;
    }
}

}  // namespace

// arraySize 0 means a plain parameter and counts as one: 4 elements with arraySize 0 are 4 values.
int32_t EffectParameter_ValueCount(const EffectParameter& param) {
    return param.elements * std::max(param.arraySize, 1);
}

// The blocks go before the parameter array, since FreeBlock reads type and sizes from it. The
// record ends up in its default state, so clearing it again does nothing more.
void EffectType_Clear(EffectType* type) {
    if (type == nullptr) return;
    for (int32_t i = 0; i < type->paramCount && type->params; ++i) {
        EffectParameter& p = type->params[i];
        FreeText(p.name);
        FreeText(p.displayName);
        FreeBlock(p.defaults, p);
        FreeBlock(p.minimum, p);
        FreeBlock(p.maximum, p);
    }
    delete[] type->params;
    FreeText(type->name);
    FreeText(type->displayName);
    FreeText(type->targetName);
    *type = EffectType{};
}

bool EffectType_ParseInfo(EffectType* type, const char* text) {
    Json doc;
    // The text is parsed in full before the type is touched. Valid JSON that is not an object,
    // such as [1], also leaves the type alone but returns true.
    if (!ParseJson(text != nullptr ? text : "", &doc)) {
        ReportError("JSON parse error");
        return false;
    }
    if (doc.kind != Json::Object) return true;
    EffectType_Clear(type);
    type->name = DupText(doc.Get("name"));
    type->displayName = DupText(doc.Get("displayname"));
    const Json* kind = doc.Get("type");
    if (kind != nullptr && kind->kind == Json::String) {
        if (kind->text == "filter") type->kind = EFFECT_KIND_FILTER;
        else if (kind->text == "effect") type->kind = EFFECT_KIND_SCRIPT;
    }
    const std::string base = type->name != nullptr ? type->name : "";
    // The suffix goes to everything but script effects, a missing or unknown "type" included:
    // "_filter_blur" looks for "_filter_blur_shader", while a script effect's own name is its
    // constructor.
    type->targetName = Code_StrDup(type->kind == EFFECT_KIND_SCRIPT ? base.c_str() : (base + "_shader").c_str());
    const Json* params = doc.Get("parameters");
    if (params != nullptr && params->kind == Json::Array && !params->items.empty()) {
        // Sized for the worst case. Malformed items are skipped without a gap, so paramCount, not
        // the array size, tells how many are filled.
        type->params = new EffectParameter[params->items.size()];
        for (const Json& p : params->items) {
            if (p.kind != Json::Object) {
                DebugConsole->Output("Malformed parameter in filter/effect %s\n", base.c_str());
                continue;
            }
            ReadParameter(p, &type->params[type->paramCount++]);
        }
    }
    return true;
}

void EffectTypes_Insert(char* key, EffectType* type) {
    TypeMap& m = Map();
    if (m.slots.empty()) InitMap(m, 16);
    // Tested before it is known whether the key exists, so a replacement at the limit grows the
    // map too. InitMap zeroes the count and Place counts the entries back in. Types keep their
    // addresses; only the pointers move.
    if (m.count + 1 > m.growLimit) {
        std::vector<MapEntry> old = std::move(m.slots);
        InitMap(m, old.size() * 2);
        for (MapEntry& e : old)
            if (e.hash != 0) Place(m, e);
    }
    MapEntry entry;
    entry.key = key;
    entry.value = type;
    entry.hash = HashOf(key != nullptr ? key : "");
    // A null key is filed as the empty string, in an allocated copy because FreeEntry will free
    // it.
    if (entry.key == nullptr) entry.key = Code_StrDup("");
    Place(m, entry);
}

EffectType* EffectTypes_Find(const char* name) {
    TypeMap& m = Map();
    if (name == nullptr || m.slots.empty()) return nullptr;
    const uint32_t hash = HashOf(name);
    const uint32_t mask = static_cast<uint32_t>(m.slots.size()) - 1;
    uint32_t slot = hash & mask;
    for (uint32_t dist = 0;; ++dist, slot = (slot + 1) & mask) {
        const MapEntry& e = m.slots[slot];
        // Had the name been stored, Place would have put it ahead of an entry that is closer to
        // its home than this probe, so the search can stop without reaching an empty slot.
        if (e.hash == 0 || dist > Distance(m, e.hash, slot)) return nullptr;
        if (e.hash == hash && std::strcmp(e.key, name) == 0) return e.value;
    }
}

int32_t EffectTypes_Count() { return Map().count; }
int32_t EffectTypes_Capacity() { return static_cast<int32_t>(Map().slots.size()); }

void EffectTypes_Clear() {
    TypeMap& m = Map();
    for (MapEntry& e : m.slots)
        if (e.hash != 0) FreeEntry(e);
    // Leaves no slots, so the next insert starts again with 16.
    m = TypeMap{};
}
