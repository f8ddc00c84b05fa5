// Object model: member writes, definitions and deletions, and the array-like
// objects ("Array" and "Arguments" class structs) that keep their elements in
// an array value in member slot 1.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/js_call.h"
#include "engine/value/js_compare.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Writes, defines and deletes members under the script property rules, and reads and writes the
// elements of array-like objects. JS_Put asks JS_CanPut first, lets an own or inherited accessor
// take the value, and otherwise passes a flagged copy to the element store or to the define hook
// found along the prototype chain. The default hook ends in JS_DefineOwnPropertyStatus, which
// checks the change against the member's current flags before storing it. This bound on the hook
// search makes a cycle of prototypes end.
constexpr int kMaxChain = 100000;
// The two flags that are merged, not replaced, when a member changes between data and accessor.
// The writable flag is left out on purpose of that merge.
constexpr uint32_t kAttributeBits = VALUE_FLAG_ENUMERABLE | VALUE_FLAG_CONFIGURABLE;

bool IsUnset(const RValue* v) { return (v->kind & KIND_MASK) == VALUE_UNSET; }
// A member holding undefined counts as missing here, so defining over it takes the path for new
// members.
bool IsAbsent(const RValue* v) { return IsUnset(v) || (v->kind & KIND_MASK) == VALUE_UNDEFINED; }

bool HasClass(const ZMObjectBase* obj, const char* name) { return obj->m_class && std::strcmp(obj->m_class, name) == 0; }

// The decimal index of an all-digit name, or -1 when it does not fit an int32.
int32_t IndexOfName(const char* name) {
    // The length test keeps strtoll within range: INT32_MAX has ten digits. Leading zeros are
    // accepted, so "007" gives 7.
    if (!JS_IsIndexName(name) || std::strlen(name) > 10) return -1;
    const long long n = std::strtoll(name, nullptr, 10);
    // The highest index is INT32_MAX - 1, so index + 1 still fits an int32. "2147483646" is
    // accepted and "2147483647" gives -1.
    return n <= INT32_MAX - 1 ? static_cast<int32_t>(n) : -1;
}

// The backing array value of an array-like object (member slot 1), or null.
RValue* BackingArray(ZMObjectBase* obj) {
    // Slot 1 is read directly when the object has a slot table that reaches it, otherwise it is
    // looked up by id.
    RValue* slot = (obj->m_yyvars && obj->m_nvars > 1) ? &obj->m_yyvars[1] : obj->FindOwnVar(1);
    return (slot && (slot->kind & KIND_MASK) == VALUE_ARRAY && slot->arr) ? slot : nullptr;
}

// The own slot of a member, created by name when missing.
RValue* OwnSlotFor(ZMObjectBase* obj, const char* name) {
    int32_t id = Variable_FindMemberId(name);
    // Variable_GetId is called just for names that have no member id yet.
    if (id < 0) id = Variable_GetId(obj, name);
    return id < 0 ? nullptr : obj->GetOwnVarRef(id);
}

// Stores a retained copy of `value` with `flags` into `slot` (obj as holder).
void StoreWithFlags(ZMObjectBase* obj, RValue* slot, const RValue* value, uint32_t flags) {
    // `obj` is made the collector's context for the duration of the store, because it is the
    // holder of the slot.
    GCContextScope context(obj);
    RValue_Assign(slot, value);
    // Set after the copy, so the flags given by the caller are the ones that stay on the slot.
    slot->flags = flags;
}

// Stores `value` as element `index` of the backing array, making the array
// when there is none.
void StoreElement(ZMObjectBase* obj, int32_t index, const RValue* value) {
    RValue* backing = (obj->m_yyvars && obj->m_nvars > 1) ? &obj->m_yyvars[1] : obj->GetOwnVarRef(1);
    GCContextScope holder(obj);
    // The write may create the array or make room in it, so `backing->arr` is read after this call
    // and not before.
    RValue* element = Array_PrepareWrite(backing, index);
    if (!element) return;
    // The element belongs to the array, not to `obj`, so the context switches to the array's
    // wrapper for the copy. The outer scope covered the array itself, which `obj` holds.
    ZMObjectBase* elementHolder = backing->arr ? static_cast<ZMObjectBase*>(backing->arr->m_wrapper) : obj;
    GCContextScope context(elementHolder);
    RValue_Assign(element, value);
}

ObjectDefineOwnPropertyHook DefineHookOf(ZMObjectBase* obj) {
    int depth = 0;
    for (ZMObjectBase* o = obj; o && depth < kMaxChain; o = o->m_prototype, ++depth)
        if (o->m_defineOwnProperty) return o->m_defineOwnProperty;
    // The default stands in when no object on the chain has a hook, so callers can call the result
    // without a null test.
    return JS_DefaultDefineOwnProperty;
}

// Nothing is thrown here. The caller sees 2 for a refusal that should raise an error and 0 for a
// quiet one.
int32_t Reject(bool throwOnError) { return throwOnError ? 2 : 0; }

}  // namespace

bool JS_CanPut(ZMObjectBase* obj, const char* name) {
    if (!obj) return false;
    RValue own;
    JS_GetOwnProperty(obj, &own, name);
    if (!IsUnset(&own)) {
        if (JS_IsAccessorValue(&own)) {
            // An accessor object keeps its setter in slot 1 and its getter in slot 0.
            RValue* setter = own.obj->FindOwnVar(1);
            return setter && !IsAbsent(setter);
        }
        // An own data member is decided by its writable flag alone; a non-extensible object still
        // accepts writes to members it already has.
        return (own.flags & VALUE_FLAG_WRITABLE) != 0;
    }
    const bool extensible = (obj->m_flags & OBJECT_FLAG_EXTENSIBLE) != 0;
    if (!obj->m_prototype) return extensible;
    RValue inherited;
    JS_GetProperty(obj->m_prototype, &inherited, name);
    if (IsUnset(&inherited) || JS_IsAccessorValue(&inherited)) return extensible;
    // A read-only member on a prototype also blocks the write, although the object has no such
    // member itself.
    return (inherited.flags & VALUE_FLAG_WRITABLE) != 0;
}

void JS_Put(ZMObjectBase* obj, RValue* value, const char* name, bool throwOnError) {
    if (!obj || !value || !name) return;
    if (!JS_CanPut(obj, name)) {
        if (throwOnError) ReportError("NoMessage");
        return;
    }
    RValue own;
    JS_GetOwnProperty(obj, &own, name);
    if (JS_IsAccessorValue(&own)) {
        // The accessor runs with `obj` as the receiver and no slot of `obj` is written here. The
        // same holds below for an accessor found on a prototype.
        JS_AccessorSet(obj, value, &own);
        return;
    }
    if (IsUnset(&own) && obj->m_prototype) {
        RValue inherited;
        JS_GetProperty(obj->m_prototype, &inherited, name);
        if (JS_IsAccessorValue(&inherited)) {
            JS_AccessorSet(obj, value, &inherited);
            return;
        }
    }
    // A plain copy, so the flags can change without touching the caller's value. It takes no
    // reference of its own and must not be freed.
    RValue flagged = *value;
    // A new member gets the literal-member flags; an existing one keeps its flags, so an
    // assignment changes the value alone.
    flagged.flags = IsUnset(&own) ? VALUE_FLAGS_LITERAL_MEMBER : own.flags;
    if (HasClass(obj, "Array"))
        JS_ArrayPut(obj, &flagged, name);
    else if (HasClass(obj, "Arguments"))
        JS_ArgumentsPut(obj, &flagged, name);
    else
        DefineHookOf(obj)(obj, name, &flagged, throwOnError);
}

// Returns 1 when the member now has the wanted value and flags, and otherwise the result of
// Reject. The checks run before any write, so a refused change leaves the member as it was.
int JS_DefineOwnPropertyStatus(ZMObjectBase* obj, const char* name, RValue* value, bool throwOnError) {
    if (!obj || !name || !value) return 0;
    RValue current;
    JS_GetOwnProperty(obj, &current, name);
    if (IsAbsent(&current)) {
        if (!(obj->m_flags & OBJECT_FLAG_EXTENSIBLE)) return Reject(throwOnError);
        RValue* slot = OwnSlotFor(obj, name);
        if (!slot) return Reject(throwOnError);
        StoreWithFlags(obj, slot, value, value->flags);
        return 1;
    }
    uint32_t newFlags = value->flags;
    // Defining the same value with the same flags succeeds at once, even on a member that is
    // neither writable nor configurable.
    if (JS_SameValue(&current, value) && current.flags == newFlags) return 1;
    const uint32_t cf = current.flags;
    if (!(cf & VALUE_FLAG_CONFIGURABLE)) {
        if (newFlags & VALUE_FLAG_CONFIGURABLE) return Reject(throwOnError);
        // The XOR leaves the enumerable bit set just when old and new differ, so a
        // non-configurable member cannot change it in either direction.
        if ((newFlags ^ cf) & VALUE_FLAG_ENUMERABLE) return Reject(throwOnError);
    }
    const bool currentAccessor = JS_IsAccessorValue(&current);
    const bool newAccessor = JS_IsAccessorValue(value);
    if (currentAccessor != newAccessor) {
        if (!(cf & VALUE_FLAG_CONFIGURABLE)) return Reject(throwOnError);
        // Enumerable and configurable survive when both sides have them. If the current member has
        // both and the new one has enumerable alone, enumerable remains. The other flags come from
        // the new value.
        newFlags = (newFlags & ~kAttributeBits) | (newFlags & cf & kAttributeBits);
    } else if (currentAccessor) {
        ReportError("these are both accessors i guess??");
    } else if (!(cf & VALUE_FLAG_CONFIGURABLE) && !(cf & VALUE_FLAG_WRITABLE)) {
        if (newFlags & VALUE_FLAG_WRITABLE) return Reject(throwOnError);
        if (!JS_SameValue(&current, value)) return Reject(throwOnError);
    }
    // `current` is a copy, so the real slot has to be fetched for the store.
    RValue* slot = OwnSlotFor(obj, name);
    if (!slot) return Reject(throwOnError);
    StoreWithFlags(obj, slot, value, newFlags);
    return 1;
}

bool JS_DefaultDefineOwnProperty(ZMObjectBase* obj, const char* name, RValue* value, bool throwOnError) {
    // Both refusals, 0 and 2, become false here; a caller that must tell them apart uses
    // JS_DefineOwnPropertyStatus.
    return JS_DefineOwnPropertyStatus(obj, name, value, throwOnError) == 1;
}

void JS_DefaultDeleteProperty(ZMObjectBase* obj, RValue* out, const char* name, bool strict) {
    // Callers may pass a null `out` when they do not need the answer; otherwise what it held is
    // released first.
    auto answer = [out](bool b) {
        if (!out) return;
        RValue_FreeIfNeeded(out);
        RValue_InitBool(out, b);
    };
    if (!obj || !name) return answer(false);
    if ((HasClass(obj, "Array") || HasClass(obj, "Arguments")) && JS_IsIndexName(name)) {
        const int32_t index = IndexOfName(name);
        RValue* backing = BackingArray(obj);
        // An index outside the array answers false, unlike a missing named member, which answers
        // true below.
        if (!backing || index < 0 || index >= backing->arr->m_length) return answer(false);
        RValue* element = &backing->arr->m_elements[index];
        RValue_FreeIfNeeded(element);
        // The element becomes undefined and the length stays. Deleting "1" from three elements
        // leaves three, and the third keeps index 2.
        RValue_InitUndefined(element);
        return answer(true);
    }
    const int32_t id = Variable_FindMemberId(name);
    RValue* slot = id < 0 ? nullptr : obj->FindOwnVar(id);
    if (!slot || IsUnset(slot)) return answer(true);
    if (!(slot->flags & VALUE_FLAG_CONFIGURABLE)) {
        if (strict) ReportError("Trying to delete a non-configurable variable in a strict mode script.");
        return answer(false);
    }
    RValue_FreeIfNeeded(slot);
    RValue_InitUndefined(slot);
    // The slot stays in the object and is marked unset; lookups take that kind as "no such
    // member".
    slot->kind = VALUE_UNSET;
    answer(true);
}

bool JS_ArrayLikeGet(const RValue* value, const RValue* key, RValue* out) {
    if (!value || !key || !out || (value->kind & KIND_MASK) != VALUE_OBJECT || !value->obj) return false;
    ZMObjectBase* obj = value->obj;
    if (HasClass(obj, "Array")) {
        RValue_FreeIfNeeded(out);
        RValue_InitUndefined(out);
        const uint32_t keyKind = key->kind & KIND_MASK;
        if (keyKind == VALUE_UNDEFINED) return true;
        double number = 0;
        // Reals and bools are read directly; a bool stores its number in `real`, so true reads
        // element 1.
        if (keyKind == VALUE_REAL || keyKind == VALUE_BOOL) {
            number = key->real;
        } else {
            RValue converted;
            RValue_InitUndefined(&converted);
            // `converted` starts undefined, so kinds that JS_ToNumber leaves alone fail the kind
            // test. A key like "0x80000000" becomes an int64 and fails it too; `out` is then
            // undefined.
            if (JS_ToNumber(&converted, key, false) != JS_STATUS_OK || (converted.kind & KIND_MASK) != VALUE_REAL)
                return true;
            number = converted.real;
        }
        // Written as a negated range so that NaN is caught as well. The upper bound of 2^31 keeps
        // the cast below in range; a key of 2.7 reads element 2.
        if (!(number >= 0 && number < 2147483648.0)) return true;
        const int32_t index = static_cast<int32_t>(number);
        RValue* backing = BackingArray(obj);
        if (backing && index < backing->arr->m_length) RValue_Assign(out, &backing->arr->m_elements[index]);
        return true;
    }
    const char* name = RValue_GetStringOrNull(key);
    RValue text;
    RValue_InitUnset(&text);
    if (!name) {
        // `out` has not been touched when this fails.
        if (JS_ToString(&text, key) != JS_STATUS_OK) return false;
        name = RValue_GetStringOrNull(&text);
    }
    int32_t id = name ? Variable_FindMemberId(name) : -1;
    bool found = false;
    if (id >= 0) {
        RValue* slot = obj->GetOwnVarRef(id);
        RValue_FreeIfNeeded(out);
        RValue_InitUndefined(out);
        RValue_Assign(out, slot);
        // True means that the name has a member id, not that the member holds a value.
        found = true;
    }
    // `name` may point into `text`, so the text is released after the lookup is done.
    RValue_FreeIfNeeded(&text);
    return found;
}

void JS_ArgumentsGetOwnProperty(ZMObjectBase* obj, RValue* out, const char* name) {
    // Elements come first and are copied without a retain. Other names, and indexes past the end,
    // go straight to the default lookup; JS_GetOwnProperty would come back here if this is the
    // object's own hook.
    const int32_t index = IndexOfName(name);
    if (index >= 0) {
        RValue* backing = BackingArray(obj);
        if (backing && index < backing->arr->m_length) {
            *out = backing->arr->m_elements[index];
            return;
        }
    }
    JS_DefaultGetOwnProperty(obj, out, name);
}

void JS_ArgumentsPut(ZMObjectBase* obj, RValue* value, const char* name) {
    const int32_t index = IndexOfName(name);
    if (index >= 0) {
        // An index such as "12" bypasses the define hook and the flag checks that the default hook
        // makes.
        StoreElement(obj, index, value);
        return;
    }
    DefineHookOf(obj)(obj, name, value, false);
}

void JS_ArrayPut(ZMObjectBase* obj, RValue* value, const char* name) {
    const int32_t index = IndexOfName(name);
    if (index >= 0) {
        StoreElement(obj, index, value);
        return;
    }
    // Names that are not indexes, such as "length", are defined as ordinary members, and a refusal
    // is dropped because the result is not read.
    DefineHookOf(obj)(obj, name, value, false);
}
