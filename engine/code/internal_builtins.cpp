// Internal builtins of the script runtime.
#include "engine/code/internal_builtins.h"

#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/code_link.h"
#include "engine/code/code_state.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/gc_barrier_inline.h"
#include "engine/value/js_call.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/runner_provider.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Runs the operations that compiled code calls by name and binds those names to functions in one
// table at the end. There are two routes for "new": one turns a script number into the method
// value held by a global, prepares a fresh struct and runs the constructor on it, while the other
// hands over to the method's own construct hook. The helpers before the builtins find that global
// and remember its id and map position, valid while the link and name generations stand. Builtins
// answer through result and return straight after raising an error.
constexpr size_t kScriptPrefixLength = 11;  // "tsk_Script_"

// A null obj still gives a value of kind VALUE_OBJECT, which is how F_JS_NullObject makes its
// result. The whole 64-bit payload is zeroed before the pointer goes in, so no old bits stay
// beside a narrower pointer.
void SetObject(RValue* result, ZMObjectBase* obj) {
    RValue_FreeIfNeeded(result);
    result->v64 = 0;
    result->obj = obj;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
    ZMObjectBase_NoteHeld(obj);
}

bool IsUnsetValue(const RValue* v) { return (v->kind & KIND_MASK) == VALUE_UNSET; }

// Null covers both a value that is no object and an object that is no method, so callers need one
// test for the two.
CScriptRef* AsMethod(const RValue* v) {
    if ((v->kind & KIND_MASK) != VALUE_OBJECT || !ZMObjectBase_IsMethod(v->obj)) return nullptr;
    return static_cast<CScriptRef*>(v->obj);
}

// The variable id of the global named after script `index` (its name
// without the script prefix). A name the variable-name map holds keeps its
// id while neither the map nor the script links change, so it is looked up
// once per script and kept with both generations.
int32_t ConstructorVarId(int32_t index, const CScript* script, uint32_t** entry) {
    std::vector<CodeState::Scripts::ConstructorId>& ids = Code_State().scripts.constructorIds;
    const uint64_t links = Code_LinkGeneration();
    const size_t at = static_cast<size_t>(index);
    // The size test must come first, as scripts not looked up yet may lie past the end. A change
    // in either generation makes the stored id stale and sends the lookup down the slow path.
    if (at < ids.size() && ids[at].links == links && ids[at].names == Variable_NameGeneration()) {
        *entry = &ids[at].entry;
        return ids[at].id;
    }
    const char* name = script->m_name;
    // "tsk_Script_Vec" becomes "Vec"; a name without the prefix is used whole.
    if (std::strncmp(name, "tsk_Script_", kScriptPrefixLength) == 0) name += kScriptPrefixLength;
    const int32_t id = Variable_GetId(GC_GetGlobalObject(), name);
    // An id is kept only when the variable-name map itself gives it for this name. Otherwise the
    // caller's entry pointer stays null and the next call looks the name up again.
    if (id >= 0 && Variable_FindId(name) == id) {
        if (at >= ids.size()) ids.resize(at + 1);
        // The position hint starts at 0 and is corrected by the first search. The caller's pointer
        // aims into this vector, so it must be used before a later resize can move the elements.
        ids[at] = {links, Variable_NameGeneration(), id, 0};
        *entry = &ids[at].entry;
    }
    return id;
}

// The global's own variable `id` (made when missing), as GetOrCreateVar
// gives it. A global whose variables are all in its map (no direct slots,
// no slot block) is looked at first at the map entry `*entry` (when given),
// where the variable was found last; the entry it is found at is kept.
RValue* GlobalVariable(ZMObjectBase* global, int32_t id, uint32_t* entry) {
    // The hint means something only for a global kept purely in its map. A miss here falls through
    // to GetOrCreateVar, which makes the variable.
    if (entry != nullptr && global->m_yyvars == nullptr && global->m_slotBlock == nullptr &&
        global->m_yyvarsMap != nullptr) {
        if (RValue** found = global->m_yyvarsMap->FindValueNear(id, entry)) return *found;
    }
    return global->GetOrCreateVar(id);
}

// The constructor for "new" of script `index`: the global variable named
// after the script, made as a method value when missing; null when there is
// no such script (or no global struct).
// `place` (when given) gets the global's variable id and map entry.
RValue* ScriptConstructorSlot(int32_t index, BuiltinConstructorPlace* place) {
    CScript* script = Script_GetByIndex(index);
    ZMObjectBase* global = GC_GetGlobalObject();
    if (!script || !script->m_name || !global) return nullptr;
    uint32_t* entry = nullptr;
    const int32_t id = ConstructorVarId(index, script, &entry);
    RValue* slot = GlobalVariable(global, id, entry);
    if (!slot) return nullptr;
    if (place != nullptr && global->m_yyvars == nullptr && global->m_slotBlock == nullptr &&
        global->m_yyvarsMap != nullptr) {
        // Works on a copy of the hint, so this second search leaves the kept one alone; with no
        // kept hint it starts from 0.
        uint32_t at = entry != nullptr ? *entry : 0;
        RValue** found = global->m_yyvarsMap->FindValueNear(id, &at);
        // The place is filled in only if the map entry leads to the very slot returned; otherwise
        // inMap keeps the value the caller gave it.
        if (found != nullptr && *found == slot) *place = {id, at, true};
    }
    // A global set to undefined counts as missing and gets the constructor again. Any other value
    // is left alone, so a script that overwrites this global changes what "new" finds.
    if (IsUnsetValue(slot) || (slot->kind & KIND_MASK) == VALUE_UNDEFINED) {
        RValue method;
        RValue_InitUndefined(&method);
        Method_MakeUnbound(&method, FUNCTION_INDEX_SCRIPT_BASE + index);
        // The store below goes into a slot of the global struct, so the global is the GC context
        // while it happens.
        GCContextScope context(global);
        RValue_Assign(slot, &method);
        RValue_FreeIfNeeded(&method);
    }
    return slot;
}

// The script number `value` holds, as "new" reads it; false for other values.
bool ScriptNumberOf(const RValue* value, int32_t* index) {
    const uint32_t kind = value->kind & KIND_MASK;
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64) return false;
    const double number = kind == VALUE_REAL ? value->real
                          : kind == VALUE_INT32 ? value->v32
                                                : static_cast<double>(value->v64);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // The upper bound is exclusive, and a fraction is cut off: base + 7.9 gives script 7.
    if (!(number >= FUNCTION_INDEX_SCRIPT_BASE && number < FUNCTION_INDEX_EXTENSION_BASE)) return false;
    *index = static_cast<int32_t>(number) - FUNCTION_INDEX_SCRIPT_BASE;
    return true;
}

const char* ConstructorClassName(const CScriptRef* constructor) {
    // The name of the script's code comes before the script's own name. A method without a script
    // gives null, and the struct then keeps the class it has.
    const CScript* script = constructor->m_callScript;
    if (!script) return nullptr;
    if (script->m_code && script->m_code->m_name) return script->m_code->m_name;
    return script->m_name;
}

}  // namespace


bool Builtin_NewConstructorOf(const RValue* value, RValue* out) {
    // Any object is accepted here, method or not; the caller has to check with AsMethod. On false,
    // out is left as it was.
    if ((value->kind & KIND_MASK) == VALUE_OBJECT) {
        RValue_Assign(out, value);
        return true;
    }
    int32_t index = 0;
    const RValue* slot = ScriptNumberOf(value, &index) ? ScriptConstructorSlot(index, nullptr) : nullptr;
    if (slot == nullptr) return false;
    RValue_Assign(out, slot);
    return true;
}

CScriptRef* Builtin_NewConstructorMethod(const RValue* value, BuiltinConstructorPlace* place) {
    const RValue* held = value;
    int32_t index = 0;
    // An object value is taken directly and leaves place untouched; only a script number goes
    // through the global, which may create the constructor there.
    if ((value->kind & KIND_MASK) != VALUE_OBJECT)
        held = ScriptNumberOf(value, &index) ? ScriptConstructorSlot(index, place) : nullptr;
    return held != nullptr ? AsMethod(held) : nullptr;
}

const char* Builtin_ConstructedClassName(const CScriptRef* method) { return ConstructorClassName(method); }

void Builtin_SetUpConstructed(ZMObjectBase* created, CScriptRef* method) {
    Builtin_SetUpConstructedAs(created, method, ConstructorClassName(method));
}

void Builtin_SetUpConstructedAs(ZMObjectBase* created, CScriptRef* method, const char* className) {
    // The method's static object wins over its construct prototype. With neither, the struct keeps
    // the prototype it was made with.
    ZMObjectBase* prototype = method->m_pStaticObject ? method->m_pStaticObject : method->m_constructPrototype;
    if (prototype) {
        created->m_prototype = prototype;
        // The collector must hear of each new reference between objects, so the barrier follows
        // the pointer store, with the object that now holds the reference first.
        GC_WriteBarrierInline(created, prototype);
    }
    method->m_lastConstructed = created;
    GC_WriteBarrierInline(method, created);
    if (className != nullptr) {
        created->m_class = className;
        // The prototype takes the class name as well, except a native prototype, which keeps its
        // own.
        if (created->m_prototype && created->m_prototype->m_kind != OBJECT_KIND_NATIVE_PROTOTYPE)
            created->m_prototype->m_class = className;
    }
}

BUILTIN(F_JS_NewTSKObject) {
    RValue_FreeIfNeeded(result);
    // The struct goes into result before the constructor is checked, so the error exits below
    // leave an empty struct there.
    JS_NewObject(result);
    ZMObjectBase* created = result->obj;
    RValue constructor;
    RValue_InitUndefined(&constructor);
    if (argc > 0) {
        if ((args[0].kind & KIND_MASK) == VALUE_UNSET) {
            JS_ThrowReferenceError("Trying to find a constructor which does not exist");
            return;
        }
        // The return value can be ignored: on failure constructor stays undefined, and AsMethod
        // turns that into the error below.
        Builtin_NewConstructorOf(&args[0], &constructor);
    }
    CScriptRef* method = AsMethod(&constructor);
    if (!method) {
        RValue_FreeIfNeeded(&constructor);
        ReportError("Trying to construct something that isn't a function");
        return;
    }
    if (!(method->m_flags & OBJECT_FLAG_CONSTRUCTOR)) {
        RValue_FreeIfNeeded(&constructor);
        ReportError("target function for 'new' must be a constructor");
        return;
    }
    // Must come before the call, so that the constructor body already sees the prototype and class
    // on its struct.
    Builtin_SetUpConstructed(created, method);
    GCContextScope context(created);
    RValue discarded;
    RValue_InitUndefined(&discarded);
    // The new struct is self and the caller's self becomes other. The constructor value itself is
    // dropped from the arguments: argc 3 passes two, starting at args[1]. What the constructor
    // returns is discarded, so "new" yields the struct.
    JS_CallMethod(created, self, &discarded, method, argc > 0 ? argc - 1 : 0, argc > 1 ? args + 1 : nullptr);
    RValue_FreeIfNeeded(&discarded);
    RValue_FreeIfNeeded(&constructor);
}

BUILTIN(F_JS_This) { SetObject(result, self); }
BUILTIN(F_JS_Other) { SetObject(result, other); }
BUILTIN(F_JS_Global) {
    SetObject(result, GC_GetGlobalObject());
}
BUILTIN(F_JS_NullObject) { SetObject(result, nullptr); }
// Makes a value of kind VALUE_NULL, unlike F_JS_NullObject, whose value is an object with a null
// pointer; F_JS_Instanceof treats the two differently on its right-hand side.
BUILTIN(F_JS_Null) {
    RValue_FreeIfNeeded(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_NULL;
}

BUILTIN(F_JS_Throw) {
    RValue undefined;
    RValue_InitUndefined(&undefined);
    // A throw without an argument throws undefined.
    JS_Throw(argc > 0 ? &args[0] : &undefined);
}

BUILTIN(F_JS_FinishCatch) { JS_ClearException(); }

BUILTIN(F_JS_FinishFinally) {
    // With nothing pending the finally block ended normally, and result is left untouched.
    if (!JS_ExceptionPending()) return;
    Runner_Provider().FindExceptionHandler();
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_Assign(result, JS_PendingException());
}

BUILTIN(F_JS_Print) {
    if (argc < 1) return;
    const char* text = Arg_GetString(args, 0);
    // The text goes through "%s", so percent signs in it are printed and not read as formats.
    DebugConsole->Output("%s", text ? text : "");
}

BUILTIN(F_JS_Fail) {
    if (argc < 1) return;
    const char* text = Arg_GetString(args, 0);
    ReportErrorText(text ? text : "");
}

BUILTIN(F_JS_Typeof) {
    const char* name = "undefined";
    if (argc > 0) {
        switch (args[0].kind & KIND_MASK) {
            // References count as numbers here, so typeof does not tell a handle from a real.
            case VALUE_REAL: case VALUE_INT32: case VALUE_INT64: case VALUE_REF: name = "number"; break;
            case VALUE_STRING: name = "string"; break;
            case VALUE_UNDEFINED: case VALUE_UNSET: name = "undefined"; break;
            case VALUE_OBJECT: name = ZMObjectBase_IsMethod(args[0].obj) ? "function" : "object"; break;
            case VALUE_NULL: name = "object"; break;
            case VALUE_BOOL: name = "boolean"; break;
            default: name = "[[unknown]]"; break;
        }
    }
    // The name is chosen before result is released, so the answer holds even when result and
    // args[0] share storage.
    RValue_FreeIfNeeded(result);
    RValue_SetString(result, name);
}

BUILTIN(F_JS_New) {
    // A null object pointer fails this test and ends at the last error, as numbers and strings do;
    // unlike F_JS_NewTSKObject, script numbers are not resolved here.
    if (argc > 0 && (args[0].kind & KIND_MASK) == VALUE_OBJECT && args[0].obj) {
        CScriptRef* method = AsMethod(&args[0]);
        if (!method) {
            ReportError("Trying to construct something that isn't a function");
            return;
        }
        if (!method->m_construct) {
            ReportError("Trying to construct something that does not have a constructor");
            return;
        }
        GCContextScope context(method);
        // The hook fills result itself. argc is at least 1 in this branch, so the count passed
        // cannot go negative.
        method->m_construct(result, method, other, argc - 1, args + 1);
        return;
    }
    if (argc > 0 && IsUnsetValue(&args[0])) {
        JS_ThrowReferenceError("Trying to find a constructor which does not exist");
        return;
    }
    ReportError("Trying to construct something which isn't an object");
}

BUILTIN(F_JS_Delete) {
    if (argc > 0) {
        // Clears the caller's argument slot in place, so the deleted value reads as undefined
        // afterwards.
        RValue_FreeIfNeeded(&args[0]);
        RValue_InitUndefined(&args[0]);
    }
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
}

BUILTIN(F_JS_Instanceof) {
    if (argc < 2) {
        RValue_FreeIfNeeded(result);
        RValue_InitBool(result, 0);
        return;
    }
    if (IsUnsetValue(&args[0])) {
        JS_ThrowReferenceError("lhs of instanceof does not exist");
        return;
    }
    if (IsUnsetValue(&args[1])) {
        JS_ThrowReferenceError("rhs of instanceof does not exist");
        return;
    }
    RValue_FreeIfNeeded(result);
    // False is set once up front, so the error exits below and a negative answer need not write
    // result again.
    RValue_InitBool(result, 0);
    if ((args[1].kind & KIND_MASK) != VALUE_OBJECT) {
        ReportError("Trying to look for instances of something which isn't an object");
        return;
    }
    // A null object on the right gives a quiet false, while a value of kind VALUE_NULL has already
    // been reported as an error above.
    if (!args[1].obj) return;
    CScriptRef* function = AsMethod(&args[1]);
    if (!function) {
        ReportError("Trying to find instances of something which isn't a function (2)");
        return;
    }
    if (!function->m_hasInstance) {
        ReportError("Trying to find instances of something which isn't a function (1)");
        return;
    }
    const int answer = function->m_hasInstance(function, &args[0]);
    // The hook answers 1 for an instance and 2 when the left side is no object, which is reported
    // while result stays false.
    if (answer == 2) ReportError("Left-hand side of instanceof is not an object");
    else if (answer == 1) RValue_InitBool(result, 1);
}

BUILTIN(F_JS_GetInstance) {
    ZMObjectBase* target = nullptr;
    // Without an argument target stays null, and the result is a null object.
    if (argc > 0) target = WithIterator_FirstTarget(self, other, Arg_GetInt32(args, 0));
    SetObject(result, target);
}

BUILTIN(F_JS_NewObject) {
    RValue_FreeIfNeeded(result);
    JS_NewObject(result);
    ZMObjectBase* created = result->obj;
    GCContextScope context(created);
    if (argc <= 0) return;
    // Rounds up, so a trailing name without a value still counts: argc 4 gives 2 pairs, argc 5
    // gives 3, the last set to undefined. The early return above keeps an empty literal out of
    // this sum.
    const int pairs = (argc - 1) / 2 + 1;
    for (int i = 0; i < pairs; ++i) {
        const int at = 2 * i;
        const char* name = RValue_GetStringOrNull(&args[at]);
        // A name that is no string is skipped together with its value; the pairs after it keep
        // their places.
        if (!name) continue;
        RValue* slot = created->GetOwnVarRef(Variable_GetId(created, name));
        if (at + 1 < argc)
            RValue_Assign(slot, &args[at + 1]);
        else
            RValue_FreeIfNeeded(slot), RValue_InitUndefined(slot);
        // Written last, so the member's flags replace whatever the assignment or the undefined
        // value left there.
        slot->flags = VALUE_FLAGS_LITERAL_MEMBER;
    }
}

BUILTIN(F_JS_NewProperty) {
    // The arguments swap places: args[1] goes in first and args[0] second, with null for one that
    // was not given.
    ZMObjectBase* pair = JS_NewAccessorPair(argc > 1 ? &args[1] : nullptr, argc > 0 ? &args[0] : nullptr);
    SetObject(result, pair);
}

void JS_RegisterInternalBuiltins() {
    // The number is the registered argument count; entries with 0, such as "@@NewObject@@", may
    // still take arguments and read argc themselves. One function can serve several names, as
    // F_JS_Fail does.
    static const BuiltinEntry kEntries[] = {
        {"@@NewTSKObject@@", F_JS_NewTSKObject, 0},
        {"@@NewTSKArray@@", F_NewTSKArray, 0},
        {"@@This@@", F_JS_This, 0},
        {"@@Global@@", F_JS_Global, 0},
        {"@@try_hook@@", VM_TryHook, 2},
        {"@@try_unhook@@", VM_TryUnhook, 0},
        {"@@throw@@", F_JS_Throw, 1},
        {"@@finish_catch@@", F_JS_FinishCatch, 0},
        {"@@finish_finally@@", F_JS_FinishFinally, 0},
        {"$PRINT", F_JS_Print, 1},
        {"$FAIL", F_JS_Fail, 1},
        {"$ERROR", F_JS_Fail, 1},
        {"ERROR", F_JS_Fail, 1},
        {"testFailed", F_JS_Fail, 1},
        {"@@typeof@@", F_JS_Typeof, 1},
        {"@@new@@", F_JS_New, 1},
        {"@@delete@@", F_JS_Delete, 1},
        {"exception_unhandled_handler", F_ExceptionUnhandledHandler, 1},
        {"@@instanceof@@", F_JS_Instanceof, 2},
        {"@@Null@@", F_JS_Null, 0},
        {"@@NullObject@@", F_JS_NullObject, 0},
        {"@@Other@@", F_JS_Other, 0},
        {"@@GetInstance@@", F_JS_GetInstance, 1},
        {"@@GlobalScope@@", F_JS_Global, 0},
        {"@@NewObject@@", F_JS_NewObject, 0},
        {"@@NewProperty@@", F_JS_NewProperty, 0},
        {"@@CopyStatic@@", F_CopyStatic, 1},
    };
    RegisterBuiltins(kEntries);
}
