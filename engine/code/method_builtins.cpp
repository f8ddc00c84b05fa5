// Method and typeof builtins: method, method_call, method_get_index,
// method_get_self, typeof and zmAsm, the cache of unbound methods, and their
// registration.
#include "engine/code/method_builtins.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Target id that makes an unbound method when nothing is found for it.
constexpr int32_t kTargetUnbound = -16;
// Function indices: the low 24 bits index the builtins; bit 24 marks an
// index that names nothing here.
constexpr int32_t kFunctionIndexMask = 0x00FFFFFF;
constexpr int32_t kFunctionIndexForeign = 0x01000000;
// DisplayName strips this prefix from script names. The array's size counts the terminating zero,
// so the prefix length is sizeof minus one.
constexpr const char kScriptPrefix[] = "tsk_Script_";
// Flags word of the values `method` gives.
constexpr uint32_t kMethodResultFlags = 1;

// Unbound methods made from a number, by function index. Each object is a
// collector root, alive while the root epoch is the one it was cached in (a
// GC_FreeAll takes it away; slot compaction may move it meanwhile).
using CachedMethod = CodeState::Methods::CachedMethod;

// Finds the live cached method for an index. An entry from an older root epoch is erased and
// answered as a miss, so its stale pointer is not handed out and MethodFromIndex makes a new
// object.
ZMObjectBase* CachedUnbound(int32_t index) {
    auto found = Code_State().methods.unbound.find(index);
    if (found == Code_State().methods.unbound.end()) return nullptr;
    const CachedMethod& entry = found->second;
    if (entry.epoch == GC_RootEpoch()) return entry.method;
    Code_State().methods.unbound.erase(found);
    return nullptr;
}

// Roots the object, then files it under the current epoch. MethodFromIndex comes here after a
// cache miss, so an index is not rooted twice within one epoch.
void CacheUnbound(int32_t index, ZMObjectBase* method) {
    GC_AddRoot(method);
    Code_State().methods.unbound[index] = CachedMethod{method, GC_RootEpoch()};
}

// Prefers the name in the running builtin's table entry. The fallback serves when no builtin is
// current or its entry has no name.
const char* BuiltinName(const char* fallback) {
    const RFunction* entry = Function_CurrentBuiltin();
    return entry && entry->name ? entry->name : fallback;
}

// Reports too few arguments and returns false. The callers set their result to undefined
// beforehand, so they can simply return.
bool HasArgs(int argc, int needed, const char* name) {
    if (argc >= needed) return true;
    ReportError("%s :: takes %d arguments", BuiltinName(name), needed);
    return false;
}

// Overwrites v without releasing what it held, so v must not own anything. The object is stored
// before it is noted as held.
void SetObject(RValue* v, ZMObjectBase* obj, uint32_t flags) {
    v->obj = obj;
    v->flags = flags;
    v->kind = VALUE_OBJECT;
    ZMObjectBase_NoteHeld(obj);
}

// A null self leaves m_boundThis as the method was created, which is how an unbound method is
// made. The write barrier must follow the store, because the method now refers to self.
void Bind(CScriptRef* method, ZMObjectBase* self) {
    if (!self) return;
    SetObject(&method->m_boundThis, self, 0);
    GC_WriteBarrier(method, self);
}

// Returns a pointer into the same string, not a copy, so the result lives as long as name does.
// For example "tsk_Script_move" gives "move", and a name without the prefix comes back unchanged.
const char* DisplayName(const char* name) {
    if (name && std::strncmp(name, kScriptPrefix, sizeof kScriptPrefix - 1) == 0) return name + sizeof kScriptPrefix - 1;
    return name;
}

// The record's statics, else its code object's, else a new statics struct
// named after the script; stored back into both.
ZMObjectBase* StaticsOf(CScript* record) {
    CCode* code = record->GetCode();
    ZMObjectBase* statics = record->m_statics;
    if (!statics && code) statics = code->m_statics;
    if (!statics) {
        statics = Function_CreateStatics();
        if (statics && record->m_name) statics->m_class = DisplayName(record->m_name);
    }
    // Storing into both places makes later methods of the same script share one statics struct,
    // whichever of the two is asked first.
    record->m_statics = statics;
    if (code) code->m_statics = statics;
    return statics;
}

// result := a new method for the script record, bound to `bound` when given.
void BuildScriptMethod(RValue* result, CScript* record, ZMObjectBase* bound) {
    Method_CreateEmptyValue(result);
    result->flags = kMethodResultFlags;
    auto* method = static_cast<CScriptRef*>(result->obj);
    method->m_class = "method";
    // The statics are settled before the method points at them. Both this reference and the
    // prototype get a write barrier once they are stored.
    ZMObjectBase* statics = StaticsOf(record);
    method->m_prototype = Method_GetPrototype();
    GC_WriteBarrier(method, method->m_prototype);
    method->m_tag = DisplayName(record->m_name);
    method->m_pStaticObject = statics;
    GC_WriteBarrier(method, statics);
    if (record->m_codeIndex & SCRIPT_CONSTRUCTOR_FLAG) method->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
    Bind(method, bound);
    // Exactly one call target is set here: the record when it has a code object, else its compiled
    // function. F_Method and F_MethodGetIndex rely on this split to get from a method back to its
    // record.
    if (record->GetCode()) {
        method->m_callScript = record;
    } else {
        method->m_callYYC = record->CompiledFunction();
    }
}

// method(target, index) for a number; `result` stays undefined when the
// index makes nothing.
void MethodFromIndex(RValue* result, int32_t index, ZMObjectBase* bound) {
    // The cache serves unbound requests alone. A bound method carries its own self, so sharing one
    // object between targets would mix up their bindings.
    if (!bound) {
        if (ZMObjectBase* cached = CachedUnbound(index)) {
            SetObject(result, cached, kMethodResultFlags);
            return;
        }
    }
    if (index == FUNCTION_INDEX_NONE) return;
    // Builtins are tried first, on the low 24 bits. A negative index such as -5 masks to 0xFFFFFB,
    // or 16777211, far beyond an ordinary table, and its bit 24 is set, so it ends at the test for
    // foreign indices with the result still undefined.
    const int32_t builtin = index & kFunctionIndexMask;
    if (builtin < Function_Count()) {
        const RFunction* entry = Function_GetEntry(builtin);
        auto* fn = static_cast<CScriptRef*>(JS_CreateNativeFunction(entry->routine, entry->argCount, false));
        Bind(fn, bound);
        SetObject(result, fn, kMethodResultFlags);
        return;
    }
    if (index & kFunctionIndexForeign) return;
    // From FUNCTION_INDEX_SCRIPT_BASE upwards an index is a position in the script table: base + 3
    // is script 3. A lower one is looked up as a code index.
    CScript* record = index >= FUNCTION_INDEX_SCRIPT_BASE ? Script_GetByIndex(index - FUNCTION_INDEX_SCRIPT_BASE)
                                                          : Script_FindByCodeIndex(index);
    if (!record) {
        // An unknown script gives a value of object kind whose object is null, so a reader has to
        // check obj as well as the kind.
        SetObject(result, nullptr, kMethodResultFlags);
        return;
    }
    BuildScriptMethod(result, record, bound);
    if (!bound) CacheUnbound(index, result->obj);
}

}  // namespace

void Method_MakeUnbound(RValue* dest, int32_t index) {
    // MethodFromIndex leaves dest alone on several returns, so undefined has to be in place before
    // the call.
    RValue_InitUndefined(dest);
    MethodFromIndex(dest, index, nullptr);
}

// --- method --------------------------------------------------------------------------

BUILTIN(F_Method) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 2, "method")) return;

    // Stays null for an undefined target, which asks for an unbound method. An object is bound
    // directly, and a number is resolved to its first target in relation to self and other.
    ZMObjectBase* bound = nullptr;
    const uint32_t targetKind = RValue_Kind(&args[0]);
    if (targetKind == VALUE_OBJECT) {
        bound = args[0].obj;
    } else if (targetKind != VALUE_UNDEFINED) {
        const int32_t id = Arg_GetInt32(args, 0);
        bound = WithIterator_FirstTarget(self, other, id);
        // Finding no target is an error except for id -16, which goes on with a null bound.
        if (!bound && id != kTargetUnbound) {
            ReportError("Unable to find instance for id %d", id);
            return;
        }
    }

    if (RValue_Kind(&args[1]) == VALUE_OBJECT) {
        ZMObjectBase* fn = args[1].obj;
        if (!ZMObjectBase_IsMethod(fn)) return;
        auto* method = static_cast<CScriptRef*>(fn);
        CScript* record = method->m_callScript;
        // A method on a compiled function holds no record, so the record is searched for by that
        // function.
        if (!record && method->m_callYYC) record = Script_FindByFunction(method->m_callYYC);
        // Without a script record, as for a method around a builtin, the value is handed on as it
        // is, and bound plays no part.
        if (!record) {
            RValue_Copy(result, &args[1]);
            result->flags = kMethodResultFlags;
            return;
        }
        // The new method starts from the record, so the old method's binding is not carried over.
        // With an undefined target this yields an unbound copy, which is not cached.
        BuildScriptMethod(result, record, bound);
        return;
    }
    MethodFromIndex(result, Arg_GetInt32(args, 1), bound);
}

// --- method_call -----------------------------------------------------------------------

// method_call(method, array, [offset], [count]): a negative offset counts from
// the end; a negative count takes elements downwards from the start. A start
// before the array, or a downward run starting past its end, is reported.
BUILTIN(F_MethodCall) {
    if (argc < 2) return;
    if (args[1].kind != VALUE_ARRAY) {
        ReportError("method_call : argument 1 must be an array");
        return;
    }
    RefArray* array = args[1].arr;
    // The arithmetic is done in 64 bits, so sums of 32-bit arguments and the negation of the
    // lowest count cannot overflow.
    const int64_t length = array ? array->m_length : 0;
    const int64_t offset = argc > 2 ? Arg_GetInt32(args, 2) : 0;
    int64_t count = argc > 3 ? Arg_GetInt32(args, 3) : length;
    // With length 5, offset -2 starts at 3 and offset -7 gives -2, which is reported below. Offset
    // 9 is cut to 5, which leaves an upward run with no arguments.
    int64_t start = offset < 0 ? offset + length : offset;
    if (start > length) start = length;
    const bool downwards = count < 0;
    if (start < 0 || (downwards && start >= length)) {
        ReportError("method_call : offset %d is outside the array (length %d)", static_cast<int32_t>(offset),
                    static_cast<int32_t>(length));
        return;
    }
    if (!downwards) {
        // Cuts an upward run at the end of the array: start 3 and count 5 in a length of 5 leave 2
        // elements.
        if (start + count > length) count = length - start;
    } else {
        // Turns the negative count into the number of elements, stopping at index 0. Start 3 with
        // count -2 takes elements 3 and 2; start 1 with count -4 takes 1 and 0.
        count = start + count >= 0 ? -count : start + 1;
    }
    // Retained copies: the callee may change or resize the array meanwhile.
    std::vector<CValue> values;
    values.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t index = downwards ? start - i : start + i;
        values.push_back(CValue::Copy(array->m_elements[index]));
    }
    // The pointers are collected once the vector is complete, because growing it could move the
    // values.
    std::vector<RValue*> pointers(values.size());
    for (size_t i = 0; i < values.size(); ++i) pointers[i] = values[i].raw();
    // Keeps the copies rooted during the call. It is declared after values, so it is destroyed
    // first and does not outlast them.
    const GCRootRange roots(values.empty() ? nullptr : values.front().raw(), values.size());
    Code_CallMethod(self, other, result, static_cast<int>(values.size()), &args[0], pointers.data());
}

// --- taking methods apart ----------------------------------------------------------------

BUILTIN(F_MethodGetIndex) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 1, "method_get_index")) return;
    if (!JS_IsCallable(&args[0])) return;
    const auto* method = static_cast<const CScriptRef*>(args[0].obj);
    if (method->m_callScript || method->m_callYYC) {
        int32_t found = -1;
        // Runs from the last script down and stops at the first match, so the highest index wins
        // when several records share a compiled function. The result is -1 when nothing matches.
        for (int32_t i = Script_GetCount() - 1; i >= 0 && found < 0; --i) {
            const CScript* record = Script_GetByIndex(i);
            if (!record) continue;
            const bool same = record->GetCode()
                                  ? record == method->m_callScript
                                  : method->m_callYYC && record->CompiledFunction() == method->m_callYYC;
            // Adding the base gives an index that MethodFromIndex accepts again.
            if (same) found = FUNCTION_INDEX_SCRIPT_BASE + i;
        }
        RValue_InitReal(result, found);
        return;
    }
    if (method->m_callCpp) {
        int32_t found = -1;
        // Builtins are matched by routine, so of two names registered for the same routine the
        // later entry is reported.
        for (int32_t i = Function_Count() - 1; i >= 0 && found < 0; --i) {
            if (Function_GetEntry(i)->routine == method->m_callCpp) found = i;
        }
        RValue_InitReal(result, found);
    }
}

BUILTIN(F_MethodGetSelf) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 1, "method_get_self")) return;
    if (!JS_IsCallable(&args[0])) return;
    const auto* method = static_cast<const CScriptRef*>(args[0].obj);
    if (RValue_Kind(&method->m_boundThis) != VALUE_OBJECT || !method->m_boundThis.obj) return;
    ZMObjectBase* bound = method->m_boundThis.obj;
    // An instance is answered by its id as a real, another object by the object itself. An unbound
    // method has already returned undefined.
    if (bound->m_kind == OBJECT_KIND_INSTANCE) {
        RValue_InitReal(result, Instance_GetId(bound));
    } else {
        SetObject(result, bound, 0);
    }
}

// --- typeof, zmAsm ----------------------------------------------------------------------

BUILTIN(F_Typeof) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 1, "typeof")) return;
    if (RValue_Kind(&args[0]) == VALUE_UNSET) {
        ReportError("typeof : argument is unset");
        return;
    }
    RValue_SetString(result, RValue_KindName(&args[0]));
}

BUILTIN(F_ZmAsm) {
    RValue_InitUndefined(result);
    // The argument is read as a string and the text dropped; the result stays undefined.
    if (argc >= 1) Arg_GetString(args, 0);
}

// --- registration ------------------------------------------------------------------------

void Method_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"method", F_Method, 2},
        {"method_call", F_MethodCall, FUNCTION_ARGS_ANY},
        {"method_get_index", F_MethodGetIndex, 1},
        {"method_get_self", F_MethodGetSelf, 1},
        {"typeof", F_Typeof, 1},
        {"zmAsm", F_ZmAsm, 1},
    };
    RegisterBuiltins(kEntries);
}
