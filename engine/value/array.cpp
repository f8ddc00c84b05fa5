// Array values: creation, copy-on-write, element reads and stores.
//
// An array value points at a RefArray owned by its GCArrayThing. With
// copy-on-write on, a write made under another owner token to an array that
// more than one value holds copies the array first.
#include <cstring>

#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/property.h"
#include "engine/value/value.h"

namespace {

// The object the write barrier names as holder of a new array: the current context, or the global
// object when there is none.
ZMObjectBase* BarrierHolder() {
    ZMObjectBase* holder = GC_GetContext();
    return holder ? holder : GC_GetGlobalObject();
}

bool IsArray(const RValue* v) { return (v->kind & KIND_MASK) == VALUE_ARRAY; }

bool HoldsProperty(const RValue* v) {
    return (v->kind & KIND_MASK) == VALUE_OBJECT && Property_Is(v->obj);
}

// Owner 0 means unclaimed; the first access that comes through here claims the array for the
// current token.
void TakeOwnerIfNone(RefArray* a) {
    if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
}

// Makes `v` a fresh array value (the old content released) and passes the
// new wrapper through the barrier.
RefArray* MakeNewArray(RValue* v, ZMObjectBase* barrierHolder) {
    // The old content goes first, so nothing the caller still needs may be kept alive by `v`
    // alone.
    RValue_FreeIfNeeded(v);
    RefArray* a = Array_Create();
    v->arr = a;
    v->flags = 0;
    v->kind = VALUE_ARRAY;
    GC_WriteBarrier(barrierHolder, a->m_wrapper);
    return a;
}

// The copy-on-write rule of writes: a shared array under another owner is
// replaced by a private copy.
void SeparateIfShared(RValue* v) {
    ValueState& vs = Value_State();
    RefArray* a = v->arr;
    // A write stays in place when the array has a single holder or already belongs to the current
    // token. With a count of 2, owner 5 and current token 7, `v` gets a copy owned by 7 with count
    // 1, and the original drops to 1.
    if (vs.copyOnWrite && a->m_owner != ArrayOwner_Save() && a->m_refCount != 1) {
        v->arr = Array_Duplicate(a, ArrayOwner_Save(), 0, 0x7FFFFFFF);
        GC_WriteBarrier(BarrierHolder(), v->arr->m_wrapper);
    }
}

// Only records the failure in the value state; nothing is reported here.
void FillIndexError(int32_t index, int32_t length) {
    PendingIndexError& e = Value_State().indexError;
    e.set = true;
    e.index = index;
    e.index2 = 0;
    e.length = length;
    e.extra = -1;
}

}  // namespace

// With copy-on-write on, the count of 1 already stands for the value the caller will store the
// array in, so storing it once needs no further increment.
RefArray* Array_Create() {
    auto* wrapper = new GCArrayThing();
    GC_Track(wrapper);
    RefArray* a = wrapper->m_array;
    if (Value_State().copyOnWrite) a->m_refCount = 1;
    return a;
}

// Growing may move the block, so pointers to elements taken before the call must not be used after
// it. On failure the length stays as it was, which is how callers detect it.
void Array_Resize(RefArray* a, int32_t length) {
    if (length < 0) length = 0;
    const int32_t old = a->m_length;
    if (length == old) return;
    for (int32_t i = length; i < old; ++i) RValue_FreeIfNeeded(&a->m_elements[i]);
    if (length == 0) {
        MemoryManager::Free(a->m_elements);
        a->m_elements = nullptr;
        a->m_length = a->m_capacity = 0;
        return;
    }
    if (length < old) {
        // Shrinking keeps the block; growing again clears the slots it reuses.
        a->m_length = length;
        return;
    }
    // Growth is worked out from the capacity, so a capacity smaller than the length in use, or one
    // without a block, is first set to the old length.
    if (a->m_elements == nullptr || a->m_capacity < old) a->m_capacity = old;
    if (length > a->m_capacity) {
        // Appending one at a time grows the block by half again, so filling
        // an array element by element costs amortised constant time.
        int64_t capacity = static_cast<int64_t>(a->m_capacity) + a->m_capacity / 2;
        // Half again is not enough for small arrays or big jumps: capacity 10 grows to 15 for
        // length 11, but goes straight to 40 for length 40.
        if (capacity < length) capacity = length;
        if (capacity > 0x7FFFFFFF) capacity = 0x7FFFFFFF;
        // Reallocating through a local leaves the array's own pointer untouched if the call fails.
        void* block = a->m_elements;
        // The spare room past the new length stays unwritten (and its pages
        // untouched) until the array grows into it; the clear below covers
        // every slot that comes into use.
        if (!MemoryManager::ReallocInto(&block, static_cast<size_t>(capacity) * sizeof(RValue), VANTOR_HERE,
                                        false)) {
            ReportError("Out of memory growing an array to %d elements", length);
            return;
        }
        a->m_elements = static_cast<RValue*>(block);
        GC_NoteAllocation((capacity - a->m_capacity) * static_cast<int64_t>(sizeof(RValue)));
        a->m_capacity = static_cast<int32_t>(capacity);
    }
    std::memset(static_cast<void*>(&a->m_elements[old]), 0, static_cast<size_t>(length - old) * sizeof(RValue));
    a->m_length = length;
}

RefArray* Array_Duplicate(RefArray* source, int64_t owner, int32_t start, int32_t count) {
    if (!source) return nullptr;
    if (count == 0x7FFFFFFF) count = source->m_length;
    if (start < 0) start = 0;
    if (start > source->m_length) start = source->m_length;
    // The range is cut to what exists: for length 5, start 3 and count 10 give 2 elements, and a
    // start past the end gives an empty array.
    if (count > source->m_length - start) count = source->m_length - start;
    if (count < 0) count = 0;
    RefArray* copy = Array_Create();
    copy->m_owner = owner;
    Array_Resize(copy, count);
    {
        // Makes the copy the current context while references are retained, so they are attributed
        // to the array that now holds them.
        GCContextScope context(copy->m_wrapper);
        // The second bound covers a failed resize, which leaves the copy empty.
        for (int32_t i = 0; i < count && i < copy->m_length; ++i) {
            RValue* dst = &copy->m_elements[i];
            const RValue* src = &source->m_elements[start + i];
            dst->kind = src->kind;
            dst->flags = src->flags;
            // Values that hold references go through a retain; all others are copied as plain
            // bits.
            if (RValue_NeedsRelease(src->kind)) {
                RValue_RetainPlain(dst, src);
            } else {
                dst->v64 = src->v64;
            }
        }
    }
    // The caller is expected to swap its hold on the source for the copy, so the source loses one
    // holder.
    if (Value_State().copyOnWrite) --source->m_refCount;
    return copy;
}

// Returns the slot to write to, making `v` an array if it is not one and growing it to reach
// `index`. Null means an immutable array, a negative index or a failed growth, so callers must
// test it.
RValue* Array_PrepareWrite(RValue* v, int32_t index) {
    if (!IsArray(v) || !v->arr) {
        RefArray* a = MakeNewArray(v, BarrierHolder());
        a->m_owner = ArrayOwner_Save();
    } else {
        SeparateIfShared(v);
    }
    RefArray* a = v->arr;
    if (a->m_flags & ARRAY_FLAG_IMMUTABLE) {
        ReportError("Unable to write to immutable array");
        return nullptr;
    }
    if (index < 0) return nullptr;
    if (index >= a->m_length) {
        Array_Resize(a, index + 1);
        if (index >= a->m_length) return nullptr;
    }
    return &a->m_elements[index];
}

// The context is pushed even when the slot is null, so each call has to be matched by one pop.
RValue* Array_ElementForWrite(RValue* v, int32_t index) {
    RValue* slot = Array_PrepareWrite(v, index);
    GC_PushContext(IsArray(v) && v->arr ? v->arr->m_wrapper : nullptr);
    return slot;
}

// The two failures differ: an index out of range gives null, while a value that is not an array is
// reported and returned itself.
RValue* Array_ElementForRead(RValue* v, int32_t index) {
    if (IsArray(v) && v->arr) {
        RefArray* a = v->arr;
        TakeOwnerIfNone(a);
        if (index >= 0 && index < a->m_length) return &a->m_elements[index];
        ReportError("index out of bounds request %d maximum size is %d", index, a->m_length);
        return nullptr;
    }
    ReportError("trying to index variable that is not an array");
    return v;
}

// A lookup without side effects on the array: it neither claims ownership, copies nor grows. Apart
// from an unset value, failures give null with no report.
RValue* Array_ElementAddress(RValue* v, int32_t index) {
    const uint32_t kind = v->kind & KIND_MASK;
    if (kind == VALUE_UNSET) {
        ReportError("ARRAY argument is unset");
        return nullptr;
    }
    if (kind != VALUE_ARRAY || !v->arr) return nullptr;
    if (index < 0 || index >= v->arr->m_length) return nullptr;
    return &v->arr->m_elements[index];
}

bool Array_GetElement(RValue* out, RValue* container, ZMObjectBase* self, int32_t index, bool write, bool grow) {
    ValueState& vs = Value_State();
    // Writing by index into something that is not an array replaces it with an empty one.
    if (!IsArray(container) && write && index != ARRAY_INDEX_NONE) {
        MakeNewArray(container, BarrierHolder());
    }
    if (IsArray(container)) {
        // Without an index the container itself is the result.
        if (index == ARRAY_INDEX_NONE) {
            if (container->arr) TakeOwnerIfNone(container->arr);
            RValue_Assign(out, container);
            return true;
        }
        RefArray* a = container->arr;
        if (a) TakeOwnerIfNone(a);
        if (index >= 0 && a) {
            if (write && grow && index >= a->m_length) Array_Resize(a, index + 1);
            if (vs.copyOnWrite && write && grow && a->m_owner != ArrayOwner_Save()) {
                container->arr = Array_Duplicate(a, ArrayOwner_Save(), 0, 0x7FFFFFFF);
                a = container->arr;
                GC_WriteBarrier(BarrierHolder(), a->m_wrapper);
            }
            if (index < a->m_length) {
                RValue* element = &a->m_elements[index];
                if (!write) {
                    if (HoldsProperty(element)) return Property_CallGetter(element->obj, self, index, out);
                    RValue_Assign(out, element);
                    return true;
                }
                // Write mode serves nested stores. For a[2][3] = x, the step for index 2 turns
                // a[2] into an array if needed and returns a pointer to it, into which the next
                // step indexes.
                if (!IsArray(element)) MakeNewArray(element, a->m_wrapper);
                RValue_FreeIfNeeded(out);
                RValue_InitPtr(out, element);
                // Remembers which array holds the element, for the store that follows through the
                // pointer.
                vs.pendingWriteContext = a->m_wrapper;
                return true;
            }
        }
        // An index outside the array gives 0.0 and false, with the details left in the pending
        // error; a missing array counts as length 0.
        FillIndexError(index, a ? a->m_length : 0);
        RValue_FreeIfNeeded(out);
        RValue_InitReal(out, 0.0);
        return false;
    }
    if (HoldsProperty(container)) {
        const int64_t propertyIndex = index == ARRAY_INDEX_NONE ? int64_t{ARRAY_INDEX_NONE} : index;
        return Property_CallGetter(container->obj, self, propertyIndex, out);
    }
    if (index != ARRAY_INDEX_NONE) {
        ReportError("trying to index a variable which is not an array");
        return false;
    }
    RValue_Assign(out, container);
    return true;
}

void Array_StoreElement(RValue* slot, RValue* source, ZMObjectBase* self, int32_t index) {
    if (slot->kind == VALUE_OBJECT && Property_Is(slot->obj)) {
        Property_CallSetter(slot->obj, self, index, source);
        return;
    }
    RValue_Assign(slot, source);
}

// The container must already hold an array, since the pointer is used unchecked, and sharing is
// not looked at. Array_SetIndexed takes care of both before calling.
int32_t Array_SetElement(RValue* container, RValue* source, ZMObjectBase* self, int32_t index) {
    RefArray* a = container->arr;
    TakeOwnerIfNone(a);
    if (a->m_flags & ARRAY_FLAG_IMMUTABLE) {
        ReportError("Unable to write to immutable array");
        return 0;
    }
    if (index < 0) {
        FillIndexError(index, a->m_length);
        // A negative index returns the length where other paths return 0, and the error is left
        // pending.
        return a->m_length;
    }
    if (index >= a->m_length) {
        RValue* oldBlock = a->m_elements;
        const int32_t oldLength = a->m_length;
        // The source may be an element of this same array, as in a[9] = a[0]. Growing can move the
        // block, so its position is kept as an index and turned back into a pointer afterwards.
        const bool sourceInside = oldBlock && source >= oldBlock && source < oldBlock + oldLength;
        const ptrdiff_t sourceIndex = sourceInside ? source - oldBlock : 0;
        Array_Resize(a, index + 1);
        if (index >= a->m_length) return 0;
        if (sourceInside) source = &a->m_elements[sourceIndex];
    }
    RValue* slot = &a->m_elements[index];
    if (!RValue_NeedsRelease(source->kind) && !RValue_NeedsRelease(slot->kind)) {
        // A plain value over a plain value: no reference is made or dropped
        // and no setter can run, so the collector has nothing to learn.
        slot->kind = source->kind;
        slot->flags = source->flags;
        slot->v64 = source->v64;
        return 0;
    }
    // Either value may hold a reference, or the slot a property whose setter runs, so the store is
    // made with this array as the context.
    GCContextScope context(a->m_wrapper);
    Array_StoreElement(slot, source, self, index);
    return 0;
}

int32_t Array_SetIndexed(RValue* container, RValue* source, ZMObjectBase* self, int32_t index) {
    const bool isArray = IsArray(container);
    // Two cases bypass the array: a whole-value store into something that is not an array, and a
    // container holding a property, whose setter receives the index.
    if ((!isArray && index == ARRAY_INDEX_NONE) || HoldsProperty(container)) {
        Array_StoreElement(container, source, self, index);
        return 0;
    }
    if (isArray && index == ARRAY_INDEX_NONE) {
        if (IsArray(source) && source->arr) TakeOwnerIfNone(source->arr);
        RValue_Assign(container, source);
        return 0;
    }
    // Beyond this point the container must end up with an array that is its own to write, because
    // Array_SetElement does not check.
    if (isArray) {
        if (!container->arr) {
            MakeNewArray(container, BarrierHolder());
        } else {
            SeparateIfShared(container);
        }
    } else {
        MakeNewArray(container, BarrierHolder());
    }
    return Array_SetElement(container, source, self, index);
}

// The new array is built before the old value is released. No write barrier is issued here, unlike
// in MakeNewArray.
RefArray* RValue_SetNewArray(RValue* v, int32_t length) {
    RefArray* array = Array_Create();
    Array_Resize(array, length);
    RValue_FreeIfNeeded(v);
    v->arr = array;
    v->flags = 0;
    v->kind = VALUE_ARRAY;
    return array;
}

BUILTIN(F_NewTSKArray) {
    RefArray* a = Array_Create();
    // Raises the count to 2 with copy-on-write on, so a write under a token other than the array's
    // owner copies it first.
    if (Value_State().copyOnWrite) ++a->m_refCount;
    RValue_FreeIfNeeded(result);
    result->arr = a;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    const int64_t savedOwner = ArrayOwner_Save();
    // With token 0 the stores below leave the array unclaimed, so the first later access that
    // claims arrays becomes its owner.
    ArrayOwner_Set(0);
    {
        GCContextScope context(self);
        // Going from the last argument down sizes the array once: with three arguments, index 2
        // grows it to 3 and the other two stores fit.
        for (int i = argc - 1; i >= 0; --i) Array_SetElement(result, &args[i], self, i);
    }
    ArrayOwner_Set(savedOwner);
}
