// Value lifecycle: construction, copy, assignment, release and accessors.
#include "engine/value/value.h"

#include <cstring>

#include "engine/core/crc32.h"
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

// Carries out the ownership rules for RValue: strings are reference-counted, arrays are counted
// for copy-on-write, objects pass the collector's write barrier, and other payloads are copied as
// raw bits. A copy sets kind and flags, then hands a payload that needs it to a retain function;
// an assignment releases the old value before that. The array paths also read the shared
// copy-on-write switch and the current array owner. Argument arrays are built on the same copy and
// release functions.
const char String_Empty[] = "";

void RValue_InitRef(RValue* v, uint32_t packedId) {
    const uint64_t type = packedId >> 24;
    const uint64_t index = packedId & 0x00FFFFFFu;
    // Bit 56 is set, the top byte of the id moves to bits 32 to 39 and the low 24 bits stay at the
    // bottom: 0x02000005 becomes 0x0100000200000005.
    v->v64 = static_cast<int64_t>((uint64_t{1} << 56) | (type << 32) | index);
    v->flags = 0;
    v->kind = VALUE_REF;
}

// The kind word is left as it was. A string's payload is zeroed, an array's pointer stays, and an
// object needs nothing here because it is not counted.
void RValue_Free(RValue* v) {
    switch (v->kind & 31) {
        case VALUE_STRING:
            if (v->str) {
                RefString::Release(v->str);
                v->v64 = 0;
            }
            return;
        case VALUE_ARRAY:
            if (RefArray* a = v->arr) {
                ValueState& vs = Value_State();
                // Mirrors the count in RValue_Retain. Reaching zero frees nothing, since the
                // element store belongs to its wrapper.
                if (vs.copyOnWrite) --a->m_refCount;
                if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
            }
            return;
        default:
            break;
    }
    if ((v->kind & KIND_MASK) == VALUE_PTR && (v->flags & VALUE_FLAG_OWNS_POINTER) && v->ptr) {
        delete static_cast<IValueOwned*>(v->ptr);
        v->ptr = nullptr;
    }
}

void RValue_AssignInt(RValue* v, int i) { RValue_AssignReal(v, static_cast<double>(i)); }
void RValue_AssignFloat(RValue* v, float f) { RValue_AssignReal(v, static_cast<double>(f)); }
// The old value is released first, so v must already be initialised. The flags word keeps its
// bits, unlike in RValue_InitReal.
void RValue_AssignReal(RValue* v, double d) {
    RValue_FreeIfNeeded(v);
    v->real = d;
    v->kind = VALUE_REAL;
}
void RValue_AssignBool(RValue* v, uint8_t b) {
    RValue_FreeIfNeeded(v);
    v->real = b ? 1.0 : 0.0;
    v->kind = VALUE_BOOL;
}


// Retains the source's string or object into `dst`; false for other kinds.
static inline bool RetainStringOrObject(RValue* dst, const RValue* src) {
    switch (src->kind & 31) {
        case VALUE_STRING:
            dst->str = src->str;
            if (dst->str) dst->str->AddRef();
            return true;
        case VALUE_OBJECT:
            dst->obj = src->obj;
            if (dst->obj) GC_WriteBarrier(GC_GetContext(), dst->obj);
            return true;
        default:
            return false;
    }
}

void RValue_Retain(RValue* dst, const RValue* src) {
    if (RetainStringOrObject(dst, src)) return;
    if ((src->kind & 31) != VALUE_ARRAY) {
        dst->v64 = src->v64;
        return;
    }
    dst->arr = src->arr;
    if (RefArray* a = dst->arr) {
        ValueState& vs = Value_State();
        // A second holder lifts the count from 1 to 2, which lets Array_WriteSeparates ask for a
        // copy when another owner writes.
        if (vs.copyOnWrite) ++a->m_refCount;
        if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
        GC_WriteBarrier(GC_GetContext(), a->m_wrapper);
    }
}

void RValue_RetainPlain(RValue* dst, const RValue* src) {
    if (RetainStringOrObject(dst, src)) return;
    if ((src->kind & 31) != VALUE_ARRAY) {
        dst->v64 = src->v64;
        return;
    }
    dst->arr = src->arr;
    if (dst->arr) GC_WriteBarrier(GC_GetContext(), dst->arr->m_wrapper);
}

// Writes over dst without releasing it, so dst must be raw storage or hold nothing that needs
// release.
void RValue_Copy(RValue* dst, const RValue* src) {
    dst->kind = src->kind;
    dst->flags = src->flags;
    if (RValue_NeedsRelease(src->kind)) {
        RValue_Retain(dst, src);
    } else {
        dst->v64 = src->v64;
    }
}

RValue* RValue_CopyConstruct(RValue* dst, const RValue* src) {
    RValue_Copy(dst, src);
    return dst;
}

void RValue_CopyAssign(RValue* dst, const RValue* src) {
    // Without this, the release below would drop the string reference that is about to be
    // retained, perhaps the last one.
    if (dst == src) return;
    const RValue copy = *src;
    const bool pinArray = (copy.kind & 31) == VALUE_ARRAY && copy.arr != nullptr;
    // Holds the incoming array while dst is released, in case dst has the same one. With
    // copy-on-write on, a count of 2 then goes 3, 2, 1 and back to 2 in RValue_Retain.
    if (pinArray) ++copy.arr->m_refCount;
    RValue_FreeIfNeeded(dst);
    if (pinArray) --copy.arr->m_refCount;
    dst->kind = copy.kind;
    dst->flags = copy.flags;
    if (RValue_NeedsRelease(copy.kind)) {
        RValue_Retain(dst, &copy);
    } else {
        dst->v64 = copy.v64;
    }
}

void RValue_Assign(RValue* dst, const RValue* src) {
    if (dst == src) return;
    const RValue copy = *src;
    RValue_FreeIfNeeded(dst);
    dst->kind = copy.kind;
    dst->flags = copy.flags;
    if (RValue_NeedsRelease(copy.kind)) {
        RValue_RetainPlain(dst, &copy);
    } else {
        dst->v64 = copy.v64;
    }
}

const char* RValue_GetStringOrNull(const RValue* v) {
    if ((v->kind & KIND_MASK) != VALUE_STRING || !v->str) return nullptr;
    return v->str->m_text;
}

const char* RValue_GetStringOrEmpty(const RValue* v) {
    const char* text = RValue_GetStringOrNull(v);
    return text ? text : String_Empty;
}

const char* RValue_KindNameOf(uint32_t kind) {
    switch (kind & KIND_MASK) {
        case VALUE_REAL: return "number";
        case VALUE_STRING: return "string";
        case VALUE_ARRAY: return "array";
        case VALUE_PTR: return "ptr";
        case VALUE_VEC3: return "vec3";
        case VALUE_UNDEFINED: return "undefined";
        case VALUE_OBJECT: return "struct";
        case VALUE_INT32: return "int32";
        case VALUE_VEC4: return "vec4";
        case VALUE_VEC44: return "vec44";
        case VALUE_INT64: return "int64";
        case VALUE_ACCESSOR: return "accessor";
        case VALUE_NULL: return "null";
        case VALUE_BOOL: return "bool";
        case VALUE_ITERATOR: return "iterator";
        case VALUE_REF: return "ref";
        default: return "unknown";
    }
}

const char* RValue_KindName(const RValue* v) {
    if ((v->kind & KIND_MASK) == VALUE_OBJECT && ZMObjectBase_IsMethod(v->obj)) return "method";
    return RValue_KindNameOf(v->kind);
}

uint32_t RValue_Hash(const RValue* v) {
    switch (v->kind & KIND_MASK) {
        case VALUE_REAL:
            return static_cast<uint32_t>(Double_TruncToInt32(v->real));
        case VALUE_STRING:
            return (v->str && v->str->m_text) ? CRC32_String(v->str->m_text) : 0;
        case VALUE_ARRAY:
            // Identity, not contents: these are the low 32 bits of the element block's address, so
            // equal arrays in separate blocks can differ and moving the block changes the hash.
            return v->arr ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(v->arr->m_elements)) : 0;
        case VALUE_UNDEFINED:
            return 1;
        case VALUE_UNSET:
            ReportError("HASH argument is unset");
            return static_cast<uint32_t>(v->v64);
        default:
            return static_cast<uint32_t>(v->v64);
    }
}

const char* DsType_Name(int32_t type) {
    // Whole values are matched, not single bits: 0x2000003 gives "unknown".
    switch (type) {
        case 0x2000001: return "ds_list";
        case 0x2000002: return "ds_map";
        case 0x2000004: return "ds_grid";
        case 0x2000008: return "ds_queue";
        case 0x2000010: return "ds_stack";
        case 0x2000020: return "ds_priority";
        case 0x4000001: return "instance";
        default: return "unknown";
    }
}

void ArgArray_Init(ArgArray* array, int32_t given, int32_t declared, RValue** source) {
    if (given < 0) given = 0;
    if (declared < 0) declared = 0;
    // With 2 given and 4 declared there are 4 slots, the last two undefined; with 4 given and 2
    // declared all 4 are kept.
    const int32_t size = given > declared ? given : declared;
    array->count = size;
    array->block = nullptr;
    if (size == 0) return;
    // One block holds both tables: with 8-byte pointers, 4 slots take 4 * (8 + 16) = 96 bytes and
    // the values start at byte 32.
    const size_t bytes = static_cast<size_t>(size) * (sizeof(RValue*) + sizeof(RValue));
    array->block = MemoryManager::Alloc(bytes, VANTOR_HERE, false);
    auto** pointers = static_cast<RValue**>(array->block);
    auto* values = reinterpret_cast<RValue*>(pointers + size);
    for (int32_t i = 0; i < size; ++i) {
        pointers[i] = &values[i];
        if (i < given && source && source[i]) {
            // The slot holds no value yet, so an assignment would be wrong here: it would first
            // read a kind word nobody has written.
            RValue_Copy(&values[i], source[i]);
        } else {
            RValue_InitUndefined(&values[i]);
        }
    }
}

void ArgArray_Free(ArgArray* array) {
    if (!array->block) return;
    RValue** pointers = array->Pointers();
    for (int32_t i = 0; i < array->count; ++i) {
        RValue_FreeIfNeeded(pointers[i]);
        RValue_InitUndefined(pointers[i]);
    }
    MemoryManager::Free(array->block);
    // A null block makes a second call return at once.
    array->block = nullptr;
    array->count = 0;
}
