// Method objects: creation from compiled scripts and indices, calls, the
// "[[Method]]" prototype and the text form.
#include "engine/code/method.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/interpreter_provider.h"
#include "engine/code/link_record.h"
#include "engine/code/code.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/value/compiled_call.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_call.h"
#include "engine/value/js_object.h"
#include "engine/value/method_provider.h"
#include "engine/value/object_base.h"

namespace {

// Builds method values and runs them. A method carries a bytecode record, a native routine or a
// compiled function, and Method_Call picks the way to run it from whichever is set. Creation also
// ties the method to its script's statics and to the shared prototype, which is kept in the code
// state. The object model reaches the same call path through the provider at the end, once
// Method_InstallServices has run.
constexpr const char kScriptPrefix[] = "tsk_Script_";

// "tsk_Script_jump" becomes "jump" by stepping over the 11 prefix characters; other names, and
// null, come back unchanged. The result points into the given text, so it lives only as long as
// that text.
const char* ScriptDisplayName(const char* name) {
    if (name && std::strncmp(name, kScriptPrefix, sizeof kScriptPrefix - 1) == 0) return name + sizeof kScriptPrefix - 1;
    return name;
}

void SetBoundSelf(CScriptRef* method, ZMObjectBase* self) {
    // Without a self the bound value stays as it was created, and Method_Call then uses the
    // caller's self.
    if (self == nullptr) return;
    method->m_boundThis.obj = self;
    method->m_boundThis.flags = 0;
    method->m_boundThis.kind = VALUE_OBJECT;
    ZMObjectBase_NoteHeld(self);
    // The collector has to be told of each reference stored into an object it manages; the same
    // holds for the prototype and the statics below.
    GC_WriteBarrier(method, self);
}

void SetPrototype(ZMObjectBase* obj, ZMObjectBase* prototype) {
    obj->m_prototype = prototype;
    GC_WriteBarrier(obj, prototype);
}

// The statics of a script record: its own, else its code object's, else new.
ZMObjectBase* StaticsOf(CScript* record) {
    // A record that already has statics returns them without looking at its code object.
    if (record->m_statics) return record->m_statics;
    CCode* code = record->GetCode();
    ZMObjectBase* statics = code && code->m_statics ? code->m_statics : Function_CreateStatics();
    // The choice is stored on both sides, so another record of the same code object picks up the
    // same statics instead of making a second set.
    record->m_statics = statics;
    if (code) code->m_statics = statics;
    return statics;
}

BUILTIN(F_MethodToString) {
    Method_ToString(result, self);
}

// Pads the arguments of a bytecode method up to its "length" member.
// (Read without making a slot for a method that has no such member.)
int PaddedCount(ZMObjectBase* method, int argc) {
    RValue length;
    JS_GetOwnProperty(method, &length, "length");
    // Unset means the method has no "length" member, so the call keeps the arguments it was given.
    if (RValue_Kind(&length) == VALUE_UNSET) return argc;
    const double wanted = RValue_ToReal(&length);
    // The count only grows: with argc 1, a length of 3 gives 3, while a length of 0 or of 70000
    // leaves 1. The upper bound also limits the block the caller allocates.
    return wanted > argc && wanted < 0x10000 ? static_cast<int>(wanted) : argc;
}

void RunBytecodeMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, CScriptRef* method, int argc,
                       RValue* args) {
    IInterpreterProvider& interpreter = Interpreter_Provider();
    const int padded = PaddedCount(method, argc);
    // Enough arguments: the caller's own array goes straight through, so what the method writes to
    // its arguments lands there.
    if (padded == argc) {
        interpreter.RunMethod(self, other, result, method, argc, args);
        return;
    }
    // The caller's array may end at argc, so padding needs a new block. With argc 1 and a length
    // of 3, the first value is copied and two undefined ones follow. The block lasts until the run
    // is over.
    std::unique_ptr<RValue[]> block(new RValue[padded]);
    for (int i = 0; i < argc; ++i) block[i] = args[i];
    for (int i = argc; i < padded; ++i) RValue_InitUndefined(&block[i]);
    interpreter.RunMethod(self, other, result, method, padded, block.get());
}

}  // namespace

void Method_CreateEmptyValue(RValue* dest) {
    CScriptRef* method = CScriptRef_Create();
    dest->obj = method;
    dest->flags = 0;
    dest->kind = VALUE_OBJECT;
}

void Method_Create(RValue* dest, CompiledScriptFunction function, ZMObjectBase* self) {
    // This overwrites dest without releasing it, so a value it held must be released beforehand.
    Method_CreateEmptyValue(dest);
    auto* method = static_cast<CScriptRef*>(dest->obj);
    method->m_class = "method";
    SetPrototype(method, Method_GetPrototype());
    method->m_callYYC = function;
    SetBoundSelf(method, self);
    // A function that belongs to no script record still gives a callable method, only without
    // name, statics or constructor flag.
    CScript* record = function ? Script_FindByFunction(function) : nullptr;
    if (record == nullptr) return;
    const char* name = ScriptDisplayName(record->m_name);
    ZMObjectBase* statics = StaticsOf(record);
    // The statics object takes the script's display name as its class name. It is shared, so this
    // shows for every method of the script.
    if (statics && name) statics->m_class = name;
    method->m_pStaticObject = statics;
    GC_WriteBarrier(method, statics);
    // The tag is the name Method_ToString prints; it points into the record's name and is not a
    // copy.
    method->m_tag = name;
    // The record's code index carries the constructor mark as a flag bit, which is passed on to
    // the object's own flags.
    if (record->m_codeIndex & SCRIPT_CONSTRUCTOR_FLAG) method->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
}

void Method_CreateFromIndex(RValue* dest, int32_t index) {
    // Undefined is set first, so each early return below already leaves a valid answer.
    RValue_InitUndefined(dest);
    // With 2000 builtins, index 5 gives a native function, 2500 falls in the gap and stays
    // undefined, and 100003 means script 3.
    if (index >= 0 && index < Function_Count()) {
        const RFunction* entry = Function_GetEntry(index);
        ZMObjectBase* fn = JS_CreateNativeFunction(entry->routine, entry->argCount, false);
        dest->obj = fn;
        dest->kind = VALUE_OBJECT;
        return;
    }
    if (index < FUNCTION_INDEX_SCRIPT_BASE) return;
    CScript* record = Script_GetByIndex(index - FUNCTION_INDEX_SCRIPT_BASE);
    if (record == nullptr) return;
    // A compiled function wins over bytecode when the record has one; the method is then unbound
    // because self is null.
    if (CompiledScriptFunction function = record->CompiledFunction()) {
        Method_Create(dest, function, nullptr);
        return;
    }
    // A bytecode script: the method carries the record for the interpreter.
    Method_CreateEmptyValue(dest);
    auto* method = static_cast<CScriptRef*>(dest->obj);
    method->m_class = "method";
    SetPrototype(method, Method_GetPrototype());
    method->m_callScript = record;
    method->m_tag = ScriptDisplayName(record->m_name);
    method->m_pStaticObject = StaticsOf(record);
    GC_WriteBarrier(method, method->m_pStaticObject);
}

int32_t Method_CodeIndex(const CScriptRef* method) {
    if (method == nullptr) return -1;
    CScript* script = method->m_callScript;
    // A compiled method holds only its function pointer, so its script is looked up by that
    // pointer. A method with just a native routine finds no script and ends at -1.
    if (script == nullptr && method->m_callYYC != nullptr) script = Script_FindByFunction(method->m_callYYC);
    const CCode* code = script != nullptr ? script->GetCode() : nullptr;
    return code != nullptr ? code->m_codeIndex : -1;
}

void MethodProfileScope::Open(const CScriptRef* method) {
    const int32_t index = Method_CodeIndex(method);
    if (index < 0) return;
    Profiler_BeginActive(kProfileKindCode, index);
    // Set only after the begin call, so the destructor ends exactly the runs that were begun, even
    // if profiling is switched off in between.
    m_open = true;
}

int Method_Call(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* methodObject, int argc,
                RValue* args) {
    // 1 tells the caller that nothing was called. Once the object is a method the answer is 0,
    // even when a routine is refused or the method carries nothing to run.
    if (!ZMObjectBase_IsMethod(methodObject)) return 1;
    auto* method = static_cast<CScriptRef*>(methodObject);
    // Opened before the branches so that the whole call, argument padding included, counts towards
    // the method's code; it closes on every return.
    const MethodProfileScope marker(method);
    // The swap comes before the branches because both the callee and the collector context below
    // must see the bound self.
    if (RValue_Kind(&method->m_boundThis) == VALUE_OBJECT && method->m_boundThis.obj) self = method->m_boundThis.obj;
    if (method->m_callScript) {
        RunBytecodeMethod(self, other, result, method, argc, args);
    } else if (method->m_callCpp) {
        // A refused routine is not run, and `result` keeps the value the caller put there.
        if (Function_RefuseOutsideRoutine(method->m_callCpp)) return 0;
        GCContextScope context(self);
        method->m_callCpp(result, self, other, argc, args);
    } else if (method->m_callYYC) {
        GCContextScope context(self);
        CompiledScript_Call(method->m_callYYC, self, other, result, argc, args);
    }
    return 0;
}

int Method_CallValue(ZMObjectBase* self, ZMObjectBase* other, RValue* result, const RValue* callee, int argc,
                     RValue* args) {
    // The kind is tested first, because the object pointer means something only in an object
    // value.
    if (RValue_Kind(callee) != VALUE_OBJECT || !ZMObjectBase_IsMethod(callee->obj)) return 1;
    return Method_Call(self, other, result, callee->obj, argc, args);
}

int Method_CallValueSelf(ZMObjectBase* self, RValue* result, const RValue* callee, int argc, RValue* args) {
    return Method_CallValue(self, self, result, callee, argc, args);
}

void Method_ToString(RValue* result, ZMObjectBase* methodObject) {
    std::string text = "function";
    // Anything that is not a method, null name or empty name included, prints as plain "function";
    // a script named jump prints as "function jump".
    if (ZMObjectBase_IsMethod(methodObject)) {
        const char* name = static_cast<CScriptRef*>(methodObject)->m_tag;
        if (name && *name) {
            text += ' ';
            text += name;
        }
    }
    RValue_SetString(result, text.c_str());
}

ZMObjectBase* Method_GetPrototype() {
    // The prototype is a collector root; a GC_FreeAll (shut-down, tests)
    // frees it, which the slot check notices.
    CodeState::Methods& methods = Code_State().methods;
    // The slot must still hold this very object; otherwise the remembered pointer is stale and a
    // new prototype is made.
    if (methods.prototype && GC_SlotObject(methods.prototypeSlot) == methods.prototype) return methods.prototype;
    ZMObjectBase* proto = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    proto->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    // The chain ends here: look-ups that miss on a method and on this object go no further.
    proto->m_prototype = nullptr;
    proto->m_class = "[[Method]]";
    proto->m_kind = OBJECT_KIND_NATIVE_PROTOTYPE;
    proto->m_getOwnProperty = JS_DefaultGetOwnProperty;
    // Rooted before the native function below is created, so a collection during that step cannot
    // free the new prototype.
    GC_AddRoot(proto);
    // The object and its slot are remembered together, since the check at the top compares one
    // with the other.
    methods.prototype = proto;
    methods.prototypeSlot = proto->m_slot;
    ZMObjectBase* toString = JS_CreateNativeFunction(F_MethodToString, 0, false);
    proto->AddObject("toString", toString, VALUE_FLAGS_LITERAL_MEMBER - 1);
    return proto;
}

namespace {

// The object model's method calls through the code layer's own (bytecode
// methods included); a struct's text and dispose call stay the object
// model's, through its members.
class CCodeMethodProvider final : public CNullMethodProvider {
public:
    // Passes on Method_Call's answer, so the object model also gets 1 for an object that is not a
    // method.
    int Call(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
             RValue* args) override {
        return Method_Call(self, other, result, method, argc, args);
    }
};

CCodeMethodProvider g_methodProvider;

}  // namespace

IMethodProvider& Method_EngineProvider() { return g_methodProvider; }

// Hands over the address of a static object, so the provider stays valid for the whole run and
// nobody has to free it.
void Method_InstallServices() { Method_SetProvider(&g_methodProvider); }
