// Weak-reference builtins: weak_ref_create, weak_ref_alive and
// weak_ref_any_alive, and their registration.
#include <algorithm>
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/method_builtins.h"
#include "engine/core/error.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// A kind-6 value holding a weak reference.
const CWeakRef* WeakRefOf(const RValue* v) {
    // The kind is tested before obj is read, and null before m_kind; the cast below relies on all
    // three tests.
    if (RValue_Kind(v) != VALUE_OBJECT || !v->obj || v->obj->m_kind != OBJECT_KIND_WEAKREF) return nullptr;
    return static_cast<const CWeakRef*>(v->obj);
}

}  // namespace

BUILTIN(F_WeakRefCreate) {
    RValue_InitUndefined(result);
    if (argc != 1) {
        ReportError("incorrect number of arguments to weak_ref_create");
        return;
    }
    if (RValue_Kind(&args[0]) != VALUE_OBJECT || !args[0].obj) {
        ReportError("invalid argument passed to weak_ref_create");
        return;
    }
    CWeakRef* ref = CWeakRef_Create(args[0].obj);
    result->obj = ref;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

// Gives three outcomes: undefined for an argument that is not a weak reference, false once
// m_pWeakRef is null, true otherwise.
BUILTIN(F_WeakRefAlive) {
    RValue_InitUndefined(result);
    if (argc != 1) {
        ReportError("incorrect number of arguments to weak_ref_alive");
        return;
    }
    if (const CWeakRef* ref = WeakRefOf(&args[0])) RValue_InitBool(result, ref->m_pWeakRef != nullptr);
}

// weak_ref_any_alive(array, [index], [length]): undefined when the run is
// empty or holds anything but weak references; else whether one of them
// still has its target. An empty array is an empty run.
BUILTIN(F_WeakRefAnyAlive) {
    RValue_InitUndefined(result);
    if (argc < 1 || argc > 3) {
        ReportError("incorrect number of arguments to weak_ref_any_alive");
        return;
    }
    if (args[0].kind != VALUE_ARRAY) {
        ReportError("first argument to weak_ref_any_alive is not an array");
        return;
    }
    const RefArray* array = args[0].arr;
    // A null element pointer is accepted only with length zero, where the loop never reads it.
    if (!array || (array->m_length > 0 && !array->m_elements)) {
        ReportError("array passed to weak_ref_any_alive is invalid");
        return;
    }
    // The arithmetic is done in 64 bits so that start + length cannot overflow for large script
    // arguments.
    const int64_t size = array->m_length;
    const int64_t start = argc > 1 ? Arg_GetInt32(args, 1) : 0;
    const int64_t length = argc > 2 ? Arg_GetInt32(args, 2) : size;
    const int64_t first = std::max<int64_t>(start, 0);
    if (first >= size) return;
    // Clips the run to the array, a negative start using up part of the length. With size 10,
    // start -2 and length 5 give n = 3 (elements 0 to 2), while start 8 and length 5 give n = 2
    // (elements 8 and 9).
    const int64_t n = start + length < size ? length + std::min<int64_t>(start, 0) : size - first;
    if (n <= 0) return;

    bool allWeak = true;
    bool anyAlive = false;
    // The loop does not stop at the first live target, since a later element that is no weak
    // reference must still leave the result undefined.
    for (int64_t i = first; i < first + n; ++i) {
        const CWeakRef* ref = WeakRefOf(&array->m_elements[i]);
        if (!ref) {
            allWeak = false;
        } else if (ref->m_pWeakRef) {
            anyAlive = true;
        }
    }
    if (allWeak) RValue_InitBool(result, anyAlive ? 1 : 0);
}

void WeakRef_RegisterBuiltins() {
    // weak_ref_any_alive is registered for any argument count because its last two arguments are
    // optional; it checks for one to three itself.
    static const BuiltinEntry kEntries[] = {
        {"weak_ref_create", F_WeakRefCreate, 1},
        {"weak_ref_alive", F_WeakRefAlive, 1},
        {"weak_ref_any_alive", F_WeakRefAnyAlive, FUNCTION_ARGS_ANY},
    };
    RegisterBuiltins(kEntries);
}
