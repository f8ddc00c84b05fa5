// Conversions between json-c values and script values, maps and lists.
#include "engine/stdlib/json_convert.h"

#include <json-c/json.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/code/calling.h"
#include "engine/memory/hash_map.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/json_reader.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/text.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Passed to the json-c tokener as its nesting limit; text nested deeper fails to parse and
// JSON_Tokenise returns null.
constexpr int kParseDepth = 128;
// Nesting beyond this converts to null, so a long chain of script values
// cannot exhaust the stack.
constexpr int kWriteDepth = 512;

// JSON has no notation for NaN or the infinities, so FromReal writes these marks as strings and
// JSON_TextToValue turns them back into reals. Both directions must use the same spelling.
constexpr char kNaN[] = "@@nan$$";
constexpr char kInfinity[] = "@@infinity$$";
constexpr char kMinusInfinity[] = "@@-infinity$$";

// Visited containers of one conversion, released on every way out.
class VisitScope {
public:
    // The position returned by the push is kept because the pop needs it together with the
    // container.
    explicit VisitScope(const void* container) : m_container(container), m_at(ToString_PushVisited(container)) {}
    ~VisitScope() { ToString_PopVisited(m_at, m_container); }
    // A copy would pop the same entry a second time, so copying is disabled.
    VisitScope(const VisitScope&) = delete;
    VisitScope& operator=(const VisitScope&) = delete;

private:
    const void* m_container;
    int m_at;
};

// Declared early because the container converters below call it for their elements and it calls
// them in turn. The depth passed down grows by one per container level.
json_object* FromValue(const RValue* value, int depth);

json_object* FromReal(double d) {
    if (std::isnan(d)) return json_object_new_string(kNaN);
    if (std::isinf(d)) return json_object_new_string(d > 0 ? kInfinity : kMinusInfinity);
    return json_object_new_double(d);
}

json_object* FromInt64(int64_t v) {
    // Values in this range are written as plain JSON integers; anything outside goes on to the
    // double or the marked text.
    if (v >= -2147483647 && v <= 2147483646) return json_object_new_int64(v);
    // The largest int64 rounds up to 2^63 as a double, which is why the upper bound below is
    // strict: casting that value back would be undefined behaviour.
    const double d = static_cast<double>(v);
    // Exactly representable: the double converts back to the same integer.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && static_cast<int64_t>(d) == v)
        return json_object_new_double(d);
    // Reached when a double would lose digits. 9007199254740993 rounds to 9007199254740992, so it
    // is written as "@i64@20000000000001$i64$". Two marks of 5 characters, up to 16 hex digits and
    // the terminator need 27 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "@i64@%" PRIx64 "$i64$", static_cast<uint64_t>(v));
    return json_object_new_string(text);
}

json_object* FromList(const CDS_List* list, int depth) {
    VisitScope visit(list);
    json_object* array = json_object_new_array();
    // The array takes ownership of the converted element. A null result is stored as JSON null, so
    // positions in the list are preserved.
    for (int32_t i = 0; i < list->Size(); ++i) json_object_array_add(array, FromValue(&list->Slots()[i], depth + 1));
    return array;
}

json_object* FromMapAt(const CDS_Map* map, int depth) {
    VisitScope visit(map);
    json_object* object = json_object_new_object();
    for (DsMapNode* n = map->First(); n != nullptr; n = map->Next(n)) {
        const char* text = RValue_GetStringOrNull(&n->key);
        StringBuilder name;
        // JSON member names must be text, so a key of another kind is rendered through the
        // builder. Empty string keys take the same path.
        if (text == nullptr || text[0] == '\0' || RValue_Kind(&n->key) != VALUE_STRING) {
            name.AppendValue(&n->key);
            text = name.Text();
        }
        // json-c copies the name, so the builder can be freed right after. Keys that render to the
        // same text share one member, and the later value replaces the earlier one.
        json_object_object_add(object, text, FromValue(&n->value, depth + 1));
        name.Free();
    }
    return object;
}

json_object* FromStruct(ZMObjectBase* self, int depth) {
    VisitScope visit(self);
    json_object* object = json_object_new_object();
    int chain = 0;
    // Variables are collected from the struct and then from its prototypes. The limit of 1000
    // links ends the walk even if the prototype chain loops.
    for (ZMObjectBase* obj = self; obj != nullptr && chain < 1000; obj = obj->m_prototype, ++chain) {
        if (obj->m_yyvarsMap == nullptr) continue;
        obj->m_yyvarsMap->ForEach([&](auto& e) {
            RValue* slot = e.v;
            if (slot == nullptr || RValue_Kind(slot) == VALUE_UNSET) return;
            // Methods are left out of the output altogether rather than written as null.
            if (RValue_Kind(slot) == VALUE_OBJECT && ZMObjectBase_IsMethod(slot->obj)) return;
            RValue element;
            RValue_InitUndefined(&element);
            Array_GetElement(&element, slot, self, ARRAY_INDEX_NONE, false, false);
            json_object_object_add(object, Variable_GetName(nullptr, e.k), FromValue(&element, depth + 1));
            // The element is a temporary; the JSON built from it holds its own data, so it can be
            // freed here.
            RValue_FreeIfNeeded(&element);
        });
    }
    return object;
}

json_object* FromValue(const RValue* value, int depth) {
    // A null pointer is how json-c represents JSON null. Depth 512 is still converted and 513 is
    // not.
    if (depth > kWriteDepth) return nullptr;
    if ((value->kind & (DS_MARK_MAP | DS_MARK_LIST)) != 0) {
        // The map and list marks share the kind field with the type. They are stripped from a copy
        // so that the type can be compared and the index read from either a real or an integer.
        RValue plain = *value;
        plain.kind &= KIND_MASK;
        const int32_t index = static_cast<int32_t>(plain.kind == VALUE_REAL ? plain.real : plain.v32);
        // Covers the recursion as well as the lookup, because the converters walk the container's
        // own storage.
        DsLock lock;
        if ((value->kind & DS_MARK_MAP) != 0) {
            const CDS_Map* map = DS_Maps().Get(index);
            // An unknown index or a map already being converted becomes null, so a map that holds
            // itself under "me" gives {"me": null}. The visit ends with the conversion, so a map
            // stored twice side by side is written out twice.
            return map && !ToString_IsVisited(map) ? FromMapAt(map, depth) : nullptr;
        }
        const CDS_List* list = DS_Lists().Get(index);
        return list && !ToString_IsVisited(list) ? FromList(list, depth) : nullptr;
    }
    switch (RValue_Kind(value)) {
        case VALUE_REAL: return FromReal(value->real);
        case VALUE_INT32: return json_object_new_int(value->v32);
        // Keeps the low 32 bits, which hold the index. The rest of the reference is dropped, so it
        // reads back as a plain number.
        case VALUE_REF: return json_object_new_int(static_cast<int32_t>(value->v64 & 0xFFFFFFFF));
        case VALUE_INT64: return FromInt64(value->v64);
        case VALUE_BOOL: return json_object_new_boolean(value->v64 != 0);
        case VALUE_STRING: return json_object_new_string(RValue_GetStringOrEmpty(value));
        case VALUE_PTR: {
            if (value->ptr == nullptr) return nullptr;
            char text[32];
            std::snprintf(text, sizeof text, "%p", value->ptr);
            return json_object_new_string(text);
        }
        case VALUE_ARRAY: {
            RefArray* array = value->arr;
            // A missing array is written as [], unlike a missing object, which becomes null.
            if (array == nullptr) return json_object_new_array();
            if (ToString_IsVisited(array)) return nullptr;
            // The scope must open after the visited check above, or the array would find itself
            // and become null.
            VisitScope visit(array);
            json_object* out = json_object_new_array();
            for (int32_t i = 0; i < array->m_length; ++i)
                json_object_array_add(out, FromValue(&array->m_elements[i], depth + 1));
            return out;
        }
        case VALUE_OBJECT:
            if (value->obj == nullptr || ToString_IsVisited(value->obj)) return nullptr;
            return FromStruct(value->obj, depth);
        default: return nullptr;
    }
}

// A JSON string into a value: the marked texts become numbers.
void FromJsonString(json_object* json, RValue* out) {
    const char* text = json_object_get_string(json);
    const size_t length = static_cast<size_t>(json_object_get_string_len(json));
    // Text without a NUL takes the shared path, which compares by length instead of relying on a
    // terminator.
    if (std::memchr(text, 0, length) == nullptr) return JSON_TextToValue(text, length, out);
    // A text holding NUL: the marks are read from the full length, the
    // string itself ends at the first NUL.
    if (length > 10 && std::strncmp(text, "@i64@", 5) == 0 && std::strcmp(text + length - 5, "$i64$") == 0) {
        uint64_t bits = 0;
        if (std::sscanf(text + 5, "%" SCNx64, &bits) == 1) {
            RValue_InitInt64(out, static_cast<int64_t>(bits));
            return;
        }
    }
    // These comparisons stop at the first NUL, so a mark followed by NUL still counts as the mark.
    if (std::strcmp(text, kNaN) == 0) return RValue_InitReal(out, std::nan(""));
    if (std::strcmp(text, kInfinity) == 0) return RValue_InitReal(out, HUGE_VAL);
    if (std::strcmp(text, kMinusInfinity) == 0) return RValue_InitReal(out, -HUGE_VAL);
    RValue_InitUndefined(out);
    RValue_SetString(out, text);
}

// A scalar JSON value (not an object or array) into a value; `nullValue`
// is what null becomes.
void ScalarToValue(json_object* json, RValue* out, bool nullAsUndefined, bool clampIntegers) {
    switch (json_object_get_type(json)) {
        case json_type_null:
            // List elements ask for undefined; map members and json_parse get a null pointer
            // value, which FromValue writes back as null.
            if (nullAsUndefined) {
                RValue_InitUndefined(out);
            } else {
                RValue_InitPtr(out, nullptr);
            }
            return;
        // Booleans become the reals 1 and 0, so true does not come back as a boolean when the
        // value is encoded again.
        case json_type_boolean: RValue_InitReal(out, json_object_get_boolean(json) ? 1.0 : 0.0); return;
        case json_type_double: RValue_InitReal(out, json_object_get_double(json)); return;
        case json_type_int: {
            if (clampIntegers) {
                // json_object_get_int saturates at the 32-bit limits: 3000000000 arrives as
                // 2147483647.
                RValue_InitReal(out, json_object_get_int(json));
                return;
            }
            const int64_t v = json_object_get_int64(json);
            // Integers within this range become reals like other script numbers; larger ones stay
            // 64-bit so that no digits are lost. 3000000000 is therefore kept as an int64.
            if (v >= -2147483647 && v <= 2147483647) {
                RValue_InitReal(out, static_cast<double>(v));
            } else {
                RValue_InitInt64(out, v);
            }
            return;
        }
        case json_type_string: FromJsonString(json, out); return;
        default: RValue_InitUndefined(out); return;
    }
}

// A map or list value for json_decode: containers become new structures
// stored as marked indices.
void DecodeValue(json_object* json, RValue* out, bool inList) {
    switch (json_object_get_type(json)) {
        case json_type_object:
            // The nested map is built first and its index stored as a real. The mark is added
            // after the init and is what lets FromValue tell the index from an ordinary number.
            RValue_InitReal(out, JSON_ObjectToNewMap(json));
            out->kind |= DS_MARK_MAP;
            return;
        case json_type_array:
            RValue_InitReal(out, JSON_ArrayToNewList(json));
            out->kind |= DS_MARK_LIST;
            return;
        // Decoding into maps and lists clamps integers to 32 bits, unlike the struct and array
        // path in ToValue.
        default: ScalarToValue(json, out, inList, true); return;
    }
}

// Serves both new maps and the existing map given to JSON_DecodeToMap. The JSON object is only
// read; its owner still has to release it.
void FillMap(json_object* object, CDS_Map* map) {
    json_object_object_foreach(object, name, member) {
        RValue key, value;
        RValue_InitUndefined(&key);
        RValue_SetString(&key, name);
        // `value` is declared without an init, so DecodeValue must set it on every path before it
        // is added and freed.
        DecodeValue(member, &value, false);
        map->Add(&key, &value);
        RValue_FreeIfNeeded(&key);
        RValue_FreeIfNeeded(&value);
    }
}

}  // namespace

void JSON_TextToValue(const char* text, size_t length, RValue* out) {
    constexpr size_t kMarkLength = 5;
    // More than 10 characters means the two marks cannot overlap and at least one character lies
    // between them.
    if (length > 2 * kMarkLength && std::memcmp(text, "@i64@", kMarkLength) == 0 &&
        std::memcmp(text + length - kMarkLength, "$i64$", kMarkLength) == 0) {
        // sscanf needs a terminated string and `text` need not be one, so the rest is copied. For
        // "@i64@ff$i64$" the copy is "ff$i64$"; scanning stops at the dollar sign and gives 255.
        const std::string digits(text + kMarkLength, length - kMarkLength);
        uint64_t bits = 0;
        if (std::sscanf(digits.c_str(), "%" SCNx64, &bits) == 1) {
            RValue_InitInt64(out, static_cast<int64_t>(bits));
            return;
        }
    }
    const auto is = [&](const char* mark, size_t size) {
        // The size counts the terminator of the mark array, hence the minus one. Checking the
        // length first keeps memcmp inside the text.
        return length == size - 1 && std::memcmp(text, mark, length) == 0;
    };
    if (is(kNaN, sizeof kNaN)) return RValue_InitReal(out, std::nan(""));
    if (is(kInfinity, sizeof kInfinity)) return RValue_InitReal(out, HUGE_VAL);
    if (is(kMinusInfinity, sizeof kMinusInfinity)) return RValue_InitReal(out, -HUGE_VAL);
    RValue_InitUndefined(out);
    // Created from the explicit length because the text may continue past it without a terminator.
    out->str = RefString::CreateWithLength(text, length);
    out->kind = VALUE_STRING;
}

// The caller owns the returned object and must put it. Null stands for missing text and for a
// parse failure, but json-c also represents the valid document null that way.
json_object* JSON_Tokenise(const char* text) {
    if (text == nullptr) return nullptr;
    json_tokener* tokener = json_tokener_new_ex(kParseDepth);
    if (tokener == nullptr) return nullptr;
    // Length -1 makes json-c read up to the terminating NUL.
    json_object* json = json_tokener_parse_ex(tokener, text, -1);
    if (json_tokener_get_error(tokener) != json_tokener_success && json != nullptr) {
        json_object_put(json);
        json = nullptr;
    }
    json_tokener_free(tokener);
    return json;
}

// Starts the depth count at 0. The caller releases the result, which may be null.
json_object* JSON_FromValue(const RValue* value) { return FromValue(value, 0); }

json_object* JSON_FromMap(const CDS_Map* map) {
    DsLock lock;
    return FromMapAt(map, 0);
}

namespace {

// JSON to a value; with `consume`, each member and element of the document
// is released as soon as it is converted (the caller drops the rest).
void ToValue(json_object* json, RValue* out, bool consume) {
    switch (json_object_get_type(json)) {
        case json_type_array: {
            const int32_t length = static_cast<int32_t>(json_object_array_length(json));
            RValue_InitUndefined(out);
            RefArray* array = RValue_SetNewArray(out, length);
            GCContextScope context(array->m_wrapper);
            for (int32_t i = length - 1; i >= 0; --i) {
                RValue element;
                // The index lookup returns a borrowed pointer, so the element is not put here; the
                // document keeps it until it is replaced or released.
                ToValue(json_object_array_get_idx(json, static_cast<size_t>(i)), &element, consume);
                RValue_Assign(&array->m_elements[i], &element);
                RValue_FreeIfNeeded(&element);
                // Overwriting the slot with null releases the element while keeping the array
                // length, so the remaining indices stay valid.
                if (consume) json_object_array_put_idx(json, static_cast<size_t>(i), nullptr);
            }
            return;
        }
        case json_type_object: {
            Struct_CreateValue(out);
            ZMObjectBase* object = out->obj;
            object->m_class = "___struct___";
            lh_entry* next = nullptr;
            for (lh_entry* e = lh_table_head(json_object_get_object(json)); e != nullptr; e = next) {
                // The successor is read before the conversion because deleting the member below
                // frees this entry.
                next = lh_entry_next(e);
                const char* name = static_cast<const char*>(lh_entry_k(e));
                RValue value;
                ToValue(static_cast<json_object*>(lh_entry_v(e)), &value, consume);
                object->AddRValue(name, &value, 0);
                RValue_FreeIfNeeded(&value);
                // Must come last: `name` points into the entry that this call removes.
                if (consume) json_object_object_del(json, name);
            }
            return;
        }
        // Scalars here keep null as a null pointer value and 64-bit integers unclamped.
        default: ScalarToValue(json, out, false, false); return;
    }
}

}  // namespace

// Leaves the document intact, so the caller can go on using it and still has to release it.
void JSON_ToValue(json_object* json, RValue* out) { ToValue(json, out, false); }

bool JSON_ParseText(RValue* out, const char* text) {
    RValue_InitUndefined(out);
    if (text == nullptr) return true;
    // The direct reader gets the first try; json-c is used when it declines the text.
    if (JSON_ReadDocument(text, out)) return true;
    json_object* json = JSON_Tokenise(text);
    if (json == nullptr) return false;
    // The document belongs to this call alone, so it can be consumed during conversion. That
    // avoids holding the full JSON tree and the full script value at the same time.
    ToValue(json, out, true);
    json_object_put(json);
    return true;
}

bool JSON_EncodeMap(int32_t index, std::string* text) {
    DsLock lock;
    const CDS_Map* map = DS_Maps().Get(index);
    // On failure `text` is left as it was.
    if (map == nullptr) return false;
    json_object* json = FromMapAt(map, 0);
    *text = json_object_to_json_string_ext(json, JSON_C_TO_STRING_SPACED);
    // The text has been copied into the string by now, so releasing the object does not affect it.
    json_object_put(json);
    return true;
}

int32_t JSON_ObjectToNewMap(json_object* object) {
    // Held until the map is filled, because the map is registered while still empty and other
    // holders of the lock should not meet it half built. Nested containers take the lock again.
    DsLock lock;
    auto* map = new CDS_Map();
    const int32_t index = DS_Maps().Add(map);
    FillMap(object, map);
    return index;
}

int32_t JSON_ArrayToNewList(json_object* array) {
    DsLock lock;
    auto* list = new CDS_List();
    const int32_t index = DS_Lists().Add(list);
    const size_t length = json_object_array_length(array);
    for (size_t i = 0; i < length; ++i) {
        RValue value;
        // Passing true makes a JSON null element undefined, so it still takes up a place in the
        // list.
        DecodeValue(json_object_array_get_idx(array, i), &value, true);
        list->Add(&value);
        RValue_FreeIfNeeded(&value);
    }
    return index;
}

// A negative `index` asks for a new map and returns its index. Filling an existing map returns -1,
// the same as a failure, so the result does not tell those two apart.
int32_t JSON_DecodeToMap(const char* text, int32_t index) {
    json_object* json = JSON_Tokenise(text);
    if (json == nullptr) return -1;
    int32_t result = -1;
    // Arrays and scalars are parsed but not stored; they are released below and the result stays
    // -1.
    if (json_object_get_type(json) == json_type_object) {
        DsLock lock;
        if (index < 0) {
            result = JSON_ObjectToNewMap(json);
        } else if (CDS_Map* map = DS_Maps().Get(index)) {
            FillMap(json, map);
        }
    }
    json_object_put(json);
    return result;
}
