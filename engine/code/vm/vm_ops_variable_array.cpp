// The array, reference and statics sub-operations of the 0xFF family:
// chkindex, pushaf, popaf, pushac, setowner, isstaticok, setstatic, savearef,
// restorearef, the undefined-or-null test and the asset reference push.
// (The breakpoint sub-operation 0 belongs to the debugger support.)
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/code/bytecode.h"
#include "engine/code/code_state.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Exclusive bound, tested in CheckIndex: 31999 passes and 32000 is an error.
constexpr int32_t kMaxArrayIndex = 32000;

// Holder of the array a pushac reference points into (the collector context
// of the coming popaf), and the one savearef put aside.
GCArrayThing*& RefHolder() { return Code_State().vm.refHolder; }
// A single slot, not a stack: a second savearef before the restorearef replaces the first saved
// holder.
GCArrayThing*& SavedRefHolder() { return Code_State().vm.savedRefHolder; }

// Owns one popped stack item and releases it on scope exit, so the early returns in the handlers
// need no cleanup of their own. Code that hands the item on must change its type first, or the
// destructor would release what now belongs to someone else.
struct Held {
    VMItem item;
    Held() = default;
    // Copying is disabled because two Held objects with the same item would release it twice.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { VMItem_Release(&item); }
    // Gives the value of a variable item away.
    RValue Take() {
        RValue v = item.v;
        item.type = VM_TYPE_INT;
        return v;
    }
};

// ReportError for a text that stops the run.
__attribute__((format(printf, 2, 3))) bool Fail(VMExecFrame* f, const char* format, ...) {
    // vsnprintf cuts longer messages to fit, so the text is always terminated.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ReportErrorText(text);
    f->failed = true;
    // Moving pc to the end of the code leaves no further instruction to run in this frame, in
    // addition to the failed flag. The constant false result lets callers write `return
    // Fail(...)`.
    f->state->pc = f->state->codeSize;
    return false;
}

// On failure `index` is left unwritten, and callers return at once.
bool PopIndex(VMExecFrame* f, int32_t* index) {
    Held held;
    if (!VM_PopTyped(f, VM_TYPE_INT, &held.item)) return false;
    *index = held.item.i;
    return true;
}

// The stack item takes over whatever `value` holds, so callers must not free it afterwards.
void PushVariable(VMExecFrame* f, const RValue& value) {
    VMItem item;
    item.type = VM_TYPE_VARIABLE;
    item.v = value;
    f->stack.Push(item);
}

void PushBool(VMExecFrame* f, bool value) {
    VMItem item;
    item.type = VM_TYPE_BOOL;
    item.i = value ? 1 : 0;
    f->stack.Push(item);
}

// The value a variable item stands for: itself, or what a reference points at.
RValue* Referenced(RValue* v) {
    // A null pointer is returned as the item itself. Its kind is still VALUE_PTR, so the array
    // tests in the callers reject it.
    if (RValue_Kind(v) == VALUE_PTR && v->ptr != nullptr) return static_cast<RValue*>(v->ptr);
    return v;
}

// Checks the index without consuming it: the item is popped as an int, then pushed back before the
// range tests, so it is on the stack again even when an error is raised.
bool CheckIndex(VMExecFrame* f) {
    Held held;
    if (!VM_PopTyped(f, VM_TYPE_INT, &held.item)) return false;
    const int32_t index = held.item.i;
    f->stack.Push(held.item);
    // The stack owns the item again, so the local copy is marked as holding nothing for the
    // destructor to release.
    held.item.type = VM_TYPE_UNDEFINED;
    if (index < 0) {
        VM_Error(f, "Array index must be positive");
        return false;
    }
    if (index >= kMaxArrayIndex) {
        VM_Error(f, "Array index must be < %d", kMaxArrayIndex);
        return false;
    }
    return true;
}

// Expects the index on top and the array, or a reference to it, below. Both are replaced by the
// element.
bool PushElement(VMExecFrame* f) {
    int32_t index = 0;
    if (!PopIndex(f, &index)) return false;
    Held container;
    if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &container.item)) return false;
    RValue* source = Referenced(&container.item.v);
    RValue out;
    RValue_InitUnset(&out);
    Value_State().indexError.set = false;
    // A source that is not an array is reported with length 0. For a real array of length 3, index
    // 3 fails with "Variable Index [3] out of range [3]".
    if (RValue_Kind(source) != VALUE_ARRAY || source->arr == nullptr || index < 0 ||
        index >= source->arr->m_length) {
        const int32_t length =
            RValue_Kind(source) == VALUE_ARRAY && source->arr != nullptr ? source->arr->m_length : 0;
        return Fail(f, "Variable Index [%d] out of range [%d]", index, length);
    }
    if (!Array_GetElement(&out, source, f->state->self, index, false, false)) {
        RValue_FreeIfNeeded(&out);
        return Fail(f, "Variable Index [%d] out of range [%d]", index, source->arr->m_length);
    }
    PushVariable(f, out);
    return true;
}

// Pops the index, then the reference left by pushac, then the value to store.
bool PopElement(VMExecFrame* f) {
    int32_t index = 0;
    if (!PopIndex(f, &index)) return false;
    Held reference, value;
    if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &reference.item)) return false;
    if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &value.item)) return false;
    if (RValue_Kind(&reference.item.v) != VALUE_PTR || reference.item.v.ptr == nullptr) {
        RefHolder() = nullptr;
        return Fail(f, "Array setup incorrect");
    }
    RValue* target = static_cast<RValue*>(reference.item.v.ptr);
    GCArrayThing* holder = RefHolder();
    // The holder is taken into a local and cleared before the remaining checks, so a failure below
    // cannot leave it behind for a later popaf.
    RefHolder() = nullptr;
    if (RValue_Kind(target) != VALUE_ARRAY) return Fail(f, "Array setup incorrect");
    if (index < 0) return Fail(f, "Variable Index [%d] out of range [%d]", index, target->arr ? target->arr->m_length : 0);
    // Must stay alive across the store below, which runs with the holder as its collector context.
    GCContextScope context(holder);
    Array_SetIndexed(target, &value.item.v, f->state->self, index);
    return true;
}

// Turns the variable below the index into a reference to element [index],
// making that element an array when it is not one.
bool PushArrayReference(VMExecFrame* f) {
    int32_t index = 0;
    if (!PopIndex(f, &index)) return false;
    Held container;
    if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &container.item)) return false;
    RValue* source = Referenced(&container.item.v);
    if (RValue_Kind(source) != VALUE_ARRAY) return Fail(f, "variable is not an array");
    RefArray* array = source->arr;
    if (array == nullptr || index < 0) return Fail(f, "Variable Index [%d] out of range [%d]", index, array ? array->m_length : 0);
    // Owner 0 means that nobody has claimed the array yet, so it gets the current owner id. An
    // existing owner is kept.
    if (array->m_owner == 0) array->m_owner = ArrayOwner_Save();
    if (index >= array->m_length) {
        // The elements this path adds are undefined (a general resize gives 0).
        const int32_t oldLength = array->m_length;
        // With length 2 and index 5 the array grows to 6 and elements 2 to 5 become undefined.
        // Element 5 is then turned into an array further down.
        Array_Resize(array, index + 1);
        for (int32_t i = oldLength; i < array->m_length; ++i) {
            RValue_FreeIfNeeded(&array->m_elements[i]);
            RValue_InitUndefined(&array->m_elements[i]);
        }
    }
    // Catches a resize that did not reach the wanted length, before the element's address is
    // taken.
    if (index >= array->m_length) return Fail(f, "Variable Index [%d] out of range [%d]", index, array->m_length);
    // Taken only after the resize, since growing the array may move its elements.
    RValue* element = &array->m_elements[index];
    if (RValue_Kind(element) != VALUE_ARRAY) {
        RValue_FreeIfNeeded(element);
        RefArray* nested = Array_Create();
        nested->m_owner = ArrayOwner_Save();
        element->arr = nested;
        element->flags = 0;
        element->kind = VALUE_ARRAY;
        // The outer array now refers to a new one, and the collector has to be told of that link.
        GC_WriteBarrier(array->m_wrapper, nested->m_wrapper);
    }
    // For chained indexing each pushac overwrites this, so popaf sees the array that directly
    // contains the last referenced element.
    RefHolder() = array->m_wrapper;
    RValue reference;
    RValue_InitPtr(&reference, element);
    PushVariable(f, reference);
    return true;
}

// Pops an int and makes it the current owner id, which pushac reads through ArrayOwner_Save when
// it claims or creates arrays.
bool SetOwner(VMExecFrame* f) {
    int32_t owner = 0;
    if (!PopIndex(f, &owner)) return false;
    ArrayOwner_Set(int64_t(owner));
    return true;
}

int32_t StaticsMarkerId() {
    int32_t& id = Code_State().vm.builtinIds.staticsMarker;
    // `id` is a reference to the cached slot, so the lookup result is kept for later calls. It is
    // repeated when the slot is negative or its id no longer has a name.
    if (id < 0 || Variable_GetName(nullptr, id) == nullptr) id = Variable_GetId(nullptr, "[[StaticsInitialised]]");
    return id;
}

// Pushes true once SetStatic has stored the marker in this function's statics. A frame without
// code or statics, or a missing or unset marker, gives false.
bool IsStaticOk(VMExecFrame* f) {
    ZMObjectBase* statics = VM_FrameCode(f) != nullptr ? VM_FrameStatics(f) : nullptr;
    bool ok = false;
    if (statics != nullptr) {
        const RValue* marker = statics->FindOwnVar(StaticsMarkerId());
        ok = marker != nullptr && RValue_Kind(marker) != VALUE_UNSET;
    }
    PushBool(f, ok);
    return true;
}

bool SetStatic(VMExecFrame* f) {
    ZMObjectBase* statics = VM_FrameCode(f) != nullptr ? VM_FrameStatics(f) : nullptr;
    // With no statics object there is nowhere to put the marker; the instruction then does nothing
    // and the run goes on.
    if (statics == nullptr) return true;
    RValue* marker = statics->GetOwnVarRef(StaticsMarkerId());
    // The old value is freed before being overwritten, so running this twice is harmless.
    RValue_FreeIfNeeded(marker);
    RValue_InitReal(marker, 1.0);
    return true;
}

// Leaves the tested value on the stack and pushes the bool above it. Undefined and a null pointer
// count; a number such as 0 does not.
bool IsNullish(VMExecFrame* f) {
    Held top;
    if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &top.item)) return false;
    const uint32_t kind = RValue_Kind(&top.item.v);
    const bool nullish = kind == VALUE_UNDEFINED || (kind == VALUE_PTR && top.item.v.ptr == nullptr);
    f->stack.Push(top.item);
    top.item.type = VM_TYPE_UNDEFINED;
    PushBool(f, nullish);
    return true;
}

bool PushReference(uint32_t word, const uint8_t* operand, VMExecFrame* f) {
    // The reference is read as four operand bytes, so a missing or shorter operand is refused
    // before the read.
    if (operand == nullptr || VM_ExecOperandSize(VM_Type1(word)) < 4) {
        VM_Error(f, "Unhandled break instruction %08x", word);
        return false;
    }
    RValue reference;
    RValue_InitRef(&reference, VM_ReadU32(operand));
    PushVariable(f, reference);
    return true;
}

}  // namespace

// The signed immediate of the word selects the operation. A false result means that the handler
// could not complete, and an unknown code is reported as an error.
bool VM_DoBreakFamily(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    switch (VM_SignedImmediate(word)) {
        case VM_BREAK_CHKINDEX: return CheckIndex(frame);
        case VM_BREAK_PUSHAF: return PushElement(frame);
        case VM_BREAK_POPAF: return PopElement(frame);
        case VM_BREAK_PUSHAC: return PushArrayReference(frame);
        case VM_BREAK_SETOWNER: return SetOwner(frame);
        case VM_BREAK_ISSTATICOK: return IsStaticOk(frame);
        case VM_BREAK_SETSTATIC: return SetStatic(frame);
        // Copies the holder without clearing it, so it stays in effect until another pushac or
        // popaf changes it.
        case VM_BREAK_SAVEAREF:
            SavedRefHolder() = RefHolder();
            return true;
        // Empties the slot after use, so a second restore without a new save sets the holder to
        // null.
        case VM_BREAK_RESTOREAREF:
            RefHolder() = SavedRefHolder();
            SavedRefHolder() = nullptr;
            return true;
        case VM_BREAK_ISNULLISH: return IsNullish(frame);
        case VM_BREAK_PUSHREF: return PushReference(word, operand, frame);
        default:
            VM_Error(frame, "Unhandled break instruction %08x", word);
            return false;
    }
}
