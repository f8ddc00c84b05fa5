// call and callv: builtins, scripts, extension functions and function values.
// Arguments are the variables on top of the stack, argument 0 on top; they
// are replaced by one variable holding the result.
//
// A bytecode script, named by index or number or held by a method value,
// runs on in the caller's frame and loop behind a call record
// (engine/code/vm/vm_frames.h); compiled scripts, builtins, extension functions
// and the method values of those are called natively. A script exception
// thrown by such a callee passes through here unchanged: the popped
// arguments are released by the guard below, the stack and frame links by
// their owners.
#include "engine/code/vm/vm_ops_call.h"

#include <algorithm>
#include <vector>

#include "engine/code/bytecode.h"
#include "engine/code/calling.h"
#include "engine/code/interpreter_provider.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/value/method_provider.h"
#include "engine/code/script.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_call_records.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_debug_loop.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_member_stores.h"
#include "engine/code/vm/vm_new_site.h"
#include "engine/core/error.h"
#include "engine/core/core_state.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/value/compiled_call.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"


namespace {

// Owns popped argument values until the call is over (also on unwinding).
// Calls with few arguments keep them inline, so a call allocates nothing.
class ArgumentList {
public:
    static constexpr size_t INLINE_COUNT = 16;
    ArgumentList() = default;
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;
    ~ArgumentList() {
        for (size_t i = 0; i < m_size; ++i) RValue_FreeIfNeeded(&m_data[i]);
    }
    // Room for `count` values in all; the values held so far stay.
    void Reserve(size_t count) {
        if (count <= (m_data == m_inline ? INLINE_COUNT : m_heap.size())) return;
        std::vector<RValue> grown(count);
        std::copy(m_data, m_data + m_size, grown.begin());
        m_heap.swap(grown);
        m_data = m_heap.data();
    }
    // Only after Reserve() for the full count.
    void Append(const RValue& value) { m_data[m_size++] = value; }
    RValue* Data() { return m_data; }
    size_t Size() const { return m_size; }
    RValue& operator[](size_t i) { return m_data[i]; }
    // Forgets the values from `count` on (their ownership has moved elsewhere).
    void Truncate(size_t count) {
        if (count < m_size) m_size = count;
    }

private:
    RValue m_inline[INLINE_COUNT];
    std::vector<RValue> m_heap;
    RValue* m_data = m_inline;
    size_t m_size = 0;
    GCRootRange m_roots{&m_data, &m_size};  // popped values live only here while the callee runs
};

// Pointers to the values of an argument list, for native callees.
class ArgumentPointers {
public:
    ArgumentPointers(ArgumentList* args, size_t first) {
        const size_t count = args->Size() - first;
        if (count > ArgumentList::INLINE_COUNT) {
            m_heap.resize(count);
            m_data = m_heap.data();
        }
        for (size_t i = 0; i < count; ++i) m_data[i] = &(*args)[first + i];
        m_count = count;
    }
    RValue** Data() { return m_count == 0 ? nullptr : m_data; }

private:
    RValue* m_inline[ArgumentList::INLINE_COUNT];
    std::vector<RValue*> m_heap;
    RValue** m_data = m_inline;
    size_t m_count = 0;
};

// Pops `count` variables (argument 0 first).
bool PopArguments(VMExecFrame* frame, int32_t count, ArgumentList* list) {
    list->Reserve(size_t(count < 0 ? 0 : count));
    for (int32_t i = 0; i < count; ++i) {
        VMItem item;
        if (!VM_PopTyped(frame, VM_TYPE_VARIABLE, &item)) return false;
        list->Append(item.v);
    }
    return true;
}

// Pushes `value` as a variable; the stack takes over what it owns.
void PushResult(VMExecFrame* frame, const RValue& value) {
    VMItem item;
    item.type = VM_TYPE_VARIABLE;
    item.v = value;
    frame->stack.Push(item);
}

// Keeps the caller's array owner across a nested run, whichever way it ends.
class OwnerGuard {
public:
    OwnerGuard() : m_saved(ArrayOwner_Save()) {}
    ~OwnerGuard() { ArrayOwner_Set(m_saved); }
    OwnerGuard(const OwnerGuard&) = delete;
    OwnerGuard& operator=(const OwnerGuard&) = delete;

private:
    int64_t m_saved;
};

bool CallScript(VMExecFrame* frame, CScript* script, ArgumentList* args, size_t first) {
    if (script == nullptr) {
        VM_Error(frame, "call to non-existent script\n");
        return false;
    }
    RValue result;
    RValue_InitUndefined(&result);
    CCode* code = script->GetCode();
    const int32_t passed = int32_t(args->Size() - first);
    if (code != nullptr && code->m_pVM != nullptr) {
        // Bytecode runs on in this frame and loop: the arguments move into
        // the call record.
        VMBuffer* callee = code->m_pVM;
        VM_TraceCall(callee->Name());
        if (!callee->Prepare()) {
            VM_Error(frame, "%s", callee->Error().c_str());
            return false;
        }
        const size_t count = args->Size() - first;
        args->Truncate(first);
        return VM_EnterCallValues(frame, callee, args->Data() + first, count, code);
    }
    if (code != nullptr) {
        CompiledScriptFunction function = script->CompiledFunction();
        if (function != nullptr) {
            OwnerGuard owner;
            const ProfilerScope marker(kProfileKindCode, code->m_codeIndex);
            CompiledScript_Call(function, frame->state->self, frame->state->other, &result, passed,
                                passed > 0 ? args->Data() + first : nullptr);
        }
    }
    PushResult(frame, result);
    return true;
}

bool CallByIndex(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    if (VM_Type1(word) != VM_TYPE_INT || operand == nullptr) {
        VM_Error(frame, "DoCall :: Execution Engine type error");
        return false;
    }
    const int32_t index = int32_t(VM_ReadU32(operand));
    const int32_t argc = int32_t(VM_Immediate(word));
    ArgumentList args;
    if (!PopArguments(frame, argc, &args)) return false;
    if (index >= 0 && index < VM_SCRIPT_INDEX_BASE) {
        RValue result;
        RValue_InitUndefined(&result);
        {
            ProfilerScope marker(kProfileKindBuiltin, index);
            Code_CallBuiltinValues(frame->state->self, frame->state->other, &result, argc, index,
                                   argc > 0 ? args.Data() : nullptr);
        }
        PushResult(frame, result);
        return true;
    }
    if (index >= VM_SCRIPT_INDEX_BASE && index < VM_EXTENSION_INDEX_BASE) {
        if (index == VM_SCRIPT_INDEX_INDIRECT) {
            if (argc < 1) {
                VM_Error(frame, "call to non-existent script\n");
                return false;
            }
            int32_t target = RValue_ToInt32(&args[0]);
            if (target >= VM_SCRIPT_INDEX_BASE) target -= VM_SCRIPT_INDEX_BASE;
            return CallScript(frame, Script_GetByIndex(target), &args, 1);
        }
        return CallScript(frame, Script_GetByIndex(index - VM_SCRIPT_INDEX_BASE), &args, 0);
    }
    if (index >= VM_EXTENSION_INDEX_BASE) {
        RValue result;
        RValue_InitUndefined(&result);
        ArgumentPointers pointers(&args, 0);
        Code_CallExtension(frame->state->self, frame->state->other, &result, argc, index, pointers.Data());
        PushResult(frame, result);
        return true;
    }
    VM_Error(frame, "DoCall :: Execution Engine type error");
    return false;
}

// The bytecode script a callv callee runs in this frame: a number naming a
// script, or a method value of one. Null: the callee is called natively
// (builtins, compiled code) or names nothing (reported there).
CScript* BytecodeCallee(const RValue& callee) {
    const uint32_t kind = RValue_Kind(&callee);
    CScript* script = nullptr;
    if (kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL) {
        const int32_t index = RValue_ToInt32(&callee);
        if (index >= VM_SCRIPT_INDEX_BASE) script = Script_GetByIndex(index - VM_SCRIPT_INDEX_BASE);
    } else if (kind == VALUE_OBJECT && callee.obj != nullptr && ZMObjectBase_IsMethod(callee.obj)) {
        script = static_cast<const CScriptRef*>(callee.obj)->m_callScript;
    }
    if (script == nullptr || script->CompiledFunction() != nullptr) return nullptr;
    const CCode* code = script->GetCode();
    return code != nullptr && code->m_pVM != nullptr ? script : nullptr;
}

// The method object of a callee value, or null.
CScriptRef* MethodOf(const RValue& callee) {
    if (RValue_Kind(&callee) != VALUE_OBJECT || !ZMObjectBase_IsMethod(callee.obj)) return nullptr;
    return static_cast<CScriptRef*>(callee.obj);
}

ZMObjectBase* BoundSelf(const CScriptRef* method) {
    return RValue_Kind(&method->m_boundThis) == VALUE_OBJECT ? method->m_boundThis.obj : nullptr;
}

// A bound method's "[[BoundArgs]]" array goes in front of the arguments
// (retained copies).
void PrependBoundArguments(CScriptRef* method, ArgumentList* args) {
    RValue bound;
    JS_GetOwnProperty(method, &bound, "[[BoundArgs]]");
    if (RValue_Kind(&bound) != VALUE_ARRAY || bound.arr == nullptr || bound.arr->m_length <= 0) return;
    const size_t extra = size_t(bound.arr->m_length);
    std::vector<RValue> moved(args->Data(), args->Data() + args->Size());
    args->Truncate(0);
    args->Reserve(extra + moved.size());
    for (size_t i = 0; i < extra; ++i) {
        RValue copy;
        RValue_CopyConstruct(&copy, &bound.arr->m_elements[i]);
        args->Append(copy);
    }
    for (const RValue& value : moved) args->Append(value);
}

// Pads the arguments with undefined up to the method's "length" member.
void PadToLength(CScriptRef* method, ArgumentList* args) {
    RValue length;
    JS_GetOwnProperty(method, &length, "length");
    if (RValue_Kind(&length) == VALUE_UNSET) return;
    const double wanted = RValue_ToReal(&length);
    if (!(wanted > double(args->Size()) && wanted < 0x10000)) return;
    args->Reserve(size_t(wanted));
    while (args->Size() < size_t(wanted)) {
        RValue undefined;
        RValue_InitUndefined(&undefined);
        args->Append(undefined);
    }
}

// The locals object of a method's call that has just been entered: unless
// the code makes none, the method's scope struct becomes its parent link,
// and with the code's flag bit 1 it is left to the collector instead of
// being recycled when the call returns. Otherwise it is made on first use
// and recycled at the return.
void SetUpMethodLocals(VMExecFrame* frame, const CScriptRef* method, const CCode* code) {
    const uint32_t flags = code != nullptr ? code->m_flags : 0;
    if (flags & VM_CODE_FLAG_NO_LOCALS) return;
    ZMObjectBase* scope = RValue_Kind(&method->m_scope) == VALUE_OBJECT ? method->m_scope.obj : nullptr;
    const bool keep = (flags & VM_CODE_FLAG_KEEP_LOCALS_1) != 0;
    if (scope == nullptr && !keep) return;
    ZMObjectBase* locals = keep ? VM_FrameLocalsForCollector(frame) : VM_FrameLocals(frame);
    if (scope != nullptr) {
        locals->m_prototype = scope;
        GC_WriteBarrier(locals, scope);
    }
}

// callv: callee on top, then the self value, then the arguments. Self for
// the call: a method's bound self, else the self value when it is a struct
// or instance, else the current self.
bool CallValue(uint32_t word, VMExecFrame* frame) {
    if (VM_Type1(word) != VM_TYPE_VARIABLE) {
        VM_Error(frame, "DoCall :: Execution Engine type error");
        return false;
    }
    ArgumentList head;
    if (!PopArguments(frame, 2, &head)) return false;
    const int32_t argc = int32_t(VM_Immediate(word));
    ArgumentList args;
    if (!PopArguments(frame, argc, &args)) return false;
    ZMObjectBase* self = frame->state->self;
    if (RValue_Kind(&head[1]) == VALUE_OBJECT && head[1].obj != nullptr)
        self = head[1].obj;
    CScriptRef* method = MethodOf(head[0]);
    if (method != nullptr) {
        if (ZMObjectBase* bound = BoundSelf(method)) {
            self = bound;
            PrependBoundArguments(method, &args);
        }
    }
    if (CScript* script = BytecodeCallee(head[0])) {
        // Runs on in this frame and loop behind a call record, with the
        // chosen self (the record gives the caller's back on return).
        if (method != nullptr) PadToLength(method, &args);
        if (!CallScript(frame, script, &args, 0)) return false;
        if (method != nullptr) SetUpMethodLocals(frame, method, script->GetCode());
        frame->state->self = self;
        ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(self)));
        return true;
    }
    // (A bound method's self is the one Code_CallMethod chooses as well.)
    const int32_t count = int32_t(args.Size());
    ArgumentPointers pointers(&args, 0);
    RValue result;
    RValue_InitUndefined(&result);
    {
        VMNestingGuard nesting;
        if (nesting.Exceeded()) {
            VM_Error(frame, "Stack overflow: scripts nested deeper than %d calls", VM_MAX_NESTED_RUNS);
            return false;
        }
        OwnerGuard owner;
        Code_CallMethod(self, frame->state->other, &result, count, &head[0], pointers.Data());
    }
    PushResult(frame, result);
    return true;
}

// Runs a method value whose script is bytecode for native callers (a method
// called by a builtin, an accessor, the collector): the script's code runs
// in a nested interpreter run with the method's self and the arguments. The
// locals object is linked to the method's scope struct; it is recycled when
// the run ends unless the code's flag bit 0 or 1 leaves it to the collector.
void RunBytecodeMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, CScriptRef* method, int argc,
                       RValue* args) {
    CScript* script = method != nullptr ? method->m_callScript : nullptr;
    CCode* code = script != nullptr ? script->GetCode() : nullptr;
    if (code == nullptr || code->m_pVM == nullptr) return;
    VMNestingGuard nesting;
    if (nesting.Exceeded()) {
        ReportError("Stack overflow: scripts nested deeper than %d calls", VM_MAX_NESTED_RUNS);
        return;
    }
    OwnerGuard owner;
    ZMObjectBase* scope = RValue_Kind(&method->m_scope) == VALUE_OBJECT ? method->m_scope.obj : nullptr;
    const bool keep = (code->m_flags & (VM_CODE_FLAG_KEEP_LOCALS_0 | VM_CODE_FLAG_KEEP_LOCALS_1)) != 0;
    if ((code->m_flags & VM_CODE_FLAG_NO_LOCALS) || (scope == nullptr && !keep)) {
        VM_Execute(code->m_pVM, self, other, result, argc, argc > 0 ? args : nullptr);
        return;
    }
    ZMObjectBase* locals = VM_CreateLocals(code->m_pVM);
    if (scope != nullptr) {
        locals->m_prototype = scope;
        GC_WriteBarrier(locals, scope);
    }
    // Recycled on every way out unless the collector is to have it.
    struct Recycler {
        ZMObjectBase* locals;
        bool keep;
        ~Recycler() {
            if (!keep) ZMObjectBase::Recycle(locals, false);
        }
    } recycler{locals, keep};
    VM_Execute(code->m_pVM, self, other, result, argc, argc > 0 ? args : nullptr, locals);
}

// The interpreter as the method calls reach it.
class CBytecodeInterpreterProvider : public IInterpreterProvider {
public:
    void RunMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, CScriptRef* method, int argc,
                   RValue* args) override {
        RunBytecodeMethod(self, other, result, method, argc, args);
    }
};

CBytecodeInterpreterProvider g_interpreterProvider;

}  // namespace

IInterpreterProvider& Interpreter_EngineProvider() { return g_interpreterProvider; }

CScript* VM_QuickCallValueTarget(VMExecFrame* frame, int32_t argc) {
    if (argc < 0 || argc > VM_QUICK_CALLV_ARGUMENTS || !frame->stack.TopAreVariables(uint32_t(argc) + 2)) return nullptr;
    const RValue* callee = frame->stack.TopVariable();
    if (callee == nullptr || RValue_Kind(callee) != VALUE_REAL) return nullptr;
    const int32_t index = RValue_ToInt32(callee);
    if (index < VM_SCRIPT_INDEX_BASE) return nullptr;
    CScript* script = Script_GetByIndex(index - VM_SCRIPT_INDEX_BASE);
    if (script == nullptr || script->CompiledFunction() != nullptr) return nullptr;
    const CCode* code = script->GetCode();
    return code != nullptr && code->m_pVM != nullptr && code->m_pVM->IsPrepared() ? script : nullptr;
}

bool VM_QuickCallValue(VMExecFrame* frame, CScript* script, int32_t argc) {
    // (As CallValue with a number for the callee: no method, so no bound
    // self, bound arguments, padding or method locals.)
    VMStack& stack = frame->stack;
    RValue callee, selfValue;
    stack.PopVariable(&callee);
    stack.PopVariable(&selfValue);
    RValue args[VM_QUICK_CALLV_ARGUMENTS];
    for (int32_t i = 0; i < argc; ++i) stack.PopVariable(&args[i]);
    ZMObjectBase* self = frame->state->self;
    if (RValue_Kind(&selfValue) == VALUE_OBJECT && selfValue.obj != nullptr) self = selfValue.obj;
    CCode* code = script->GetCode();
    VMBuffer* buffer = code->m_pVM;
    VM_TraceCall(buffer->Name());
    const bool entered = VM_EnterCallValues(frame, buffer, args, size_t(argc), code);
    RValue_FreeIfNeeded(&callee);
    RValue_FreeIfNeeded(&selfValue);
    if (!entered) return false;
    frame->state->self = self;
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(self)));
    return true;
}

namespace {

// What "new" of `argc` variables finds for the constructor value on top, as
// the builtin would call it, when that constructor can run in this loop:
// a script's number whose global holds an unbound bytecode constructor,
// prepared, with no scope or kept locals and no more arguments declared
// than given. False for anything else (the builtin runs it). `place` gets
// where the global was found.
bool FindConstructor(VMExecFrame* frame, int32_t argc, VMNewSite* found, BuiltinConstructorPlace* place) {
    if (&Method_Provider() != &Method_EngineProvider()) return false;
    // A script's number: its constructor is the global struct's (a method
    // value the caller holds would be the builtin's argument, kept while it
    // runs, so it goes the builtin's way).
    const uint32_t kind = RValue_Kind(frame->stack.TopVariable());
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64) return false;
    CScriptRef* method = Builtin_NewConstructorMethod(frame->stack.TopVariable(), place);
    if (method == nullptr || !(method->m_flags & OBJECT_FLAG_CONSTRUCTOR) || BoundSelf(method) != nullptr ||
        method->m_callScript == nullptr)
        return false;
    CCode* code = method->m_callScript->GetCode();
    VMBuffer* buffer = code != nullptr ? static_cast<VMBuffer*>(code->m_pVM) : nullptr;
    if (buffer == nullptr || !buffer->IsPrepared()) return false;
    // The locals the nested run would make: none, or its own made on first
    // use and recycled at the end (as a call's are).
    const bool keep = (code->m_flags & (VM_CODE_FLAG_KEEP_LOCALS_0 | VM_CODE_FLAG_KEEP_LOCALS_1)) != 0;
    const bool scoped = RValue_Kind(&method->m_scope) == VALUE_OBJECT && method->m_scope.obj != nullptr;
    if (!(code->m_flags & VM_CODE_FLAG_NO_LOCALS) && (scoped || keep)) return false;
    // (A nested run is given the arguments as they are, unpadded.)
    const int32_t passed = argc - 1;
    if (passed < int32_t(buffer->ArgCount())) return false;
    const VMMemberStores* const stores = VM_MemberStoresOf(buffer);
    found->method = method;
    found->buffer = buffer;
    found->code = code;
    found->className = Builtin_ConstructedClassName(method);
    found->stores = stores != nullptr && stores->count == passed ? stores : nullptr;
    return true;
}

// Keeps what FindConstructor found in the site of its call, when the
// global it came from can be tested again: a map entry of the global
// struct's, and a number pushed as a real.
void KeepConstructor(VMNewSite* site, const VMNewSite& found, const BuiltinConstructorPlace& place,
                     const RValue* number, int32_t argc) {
    if (!place.inMap || RValue_Kind(number) != VALUE_REAL) {
        site->links = 0;
        return;
    }
    *site = found;
    site->links = Code_LinkGeneration();
    site->names = Variable_NameGeneration();
    site->variables = BuiltinVariable_Generation();
    site->argc = argc;
    site->number = number->real;
    site->id = place.id;
    site->entry = place.entry;
    site->methodSerial = found.method->m_serial;
    site->provider = &Method_Provider();
}

// "new" of the constructor `use` describes (found by FindConstructor, now
// or at an earlier call of the same site), after the entry's other tests.
VMNewWay EnterFound(VMExecFrame* frame, const RFunction* entry, int32_t argc, const VMNewSite& use) {
    CScriptRef* const method = use.method;
    VMBuffer* const buffer = use.buffer;
    CCode* const code = use.code;
    const VMMemberStores* const stores = use.stores;
    const int32_t passed = argc - 1;

    ZMObjectBase* const caller = frame->state->self;
    RValue made;
    JS_NewObject(&made);
    ZMObjectBase* const created = made.obj;
    Builtin_SetUpConstructedAs(created, method, use.className);
    VMStack& stack = frame->stack;
    RValue args[VM_QUICK_CALLV_ARGUMENTS];
    stack.PopVariables(uint32_t(argc), args);
    RValue_FreeIfNeeded(&args[0]);
    // (The trace's switch read here: a struct made at once reads nothing
    // else of the constructor's code.)
    if (Core_State().process.settings.scriptTrace) [[unlikely]]
        VM_TraceEntry(buffer->Name());
    if (stores != nullptr && VM_StoreConstructorMembers(created, stores, args + 1)) {
        // As the code's run and exit leave it: the arguments released, the
        // last store's cleared index error, the struct in the result's
        // place and the caller's self the array owner.
        for (int32_t i = 1; i < argc; ++i) RValue_FreeIfNeeded(&args[i]);
        Value_State().indexError.set = false;
        stack.PushVariable(made);
        ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(caller)));
        return VMNewWay::Made;
    }
    static std::vector<ZMObjectBase*>& contexts = GC_ContextStack();
    const int32_t contextDepth = int32_t(contexts.size());
    // (Reported when it fails; it cannot: the depth was tested.)
    if (!VM_EnterCallValues(frame, buffer, args + 1, size_t(passed), code)) return VMNewWay::Entered;
    VMCallRecord* const record = frame->callStack.top;
    record->constructed = created;
    record->constructedContextDepth = contextDepth;
    record->constructedPreviousBuiltin = Function_CallState().currentBuiltin;
    // The calls it makes count from its own, as a nested run's count from
    // none.
    record->constructedDepthLimit = frame->callDepthLimit;
    frame->callDepthLimit = frame->nestedDepth + VM_MAX_NESTED_CALLS;
    Function_CallState().currentBuiltin = entry;
    contexts.push_back(created);
    ++Code_State().vm.nestedRuns;
    ++frame->openConstructors;
    frame->state->self = created;
    frame->state->other = caller;
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(created)));
    return VMNewWay::Entered;
}

// The constructor found again (and kept in `site`, when given), then made.
[[gnu::noinline]] VMNewWay EnterLookedUp(VMExecFrame* frame, const RFunction* entry, int32_t argc, VMNewSite* site) {
    VMNewSite found;
    BuiltinConstructorPlace place;
    if (!FindConstructor(frame, argc, &found, &place)) {
        if (site != nullptr) site->links = 0;
        return VMNewWay::Builtin;
    }
    if (site != nullptr) KeepConstructor(site, found, place, frame->stack.TopVariable(), argc);
    return EnterFound(frame, entry, argc, found);
}

}  // namespace

VMNewWay VM_EnterConstructor(VMExecFrame* frame, const RFunction* entry, int32_t argc, VMNewSite* site) {
    if (argc < 1 || argc > VM_QUICK_CALLV_ARGUMENTS || !frame->stack.TopAreVariables(uint32_t(argc)))
        return VMNewWay::Builtin;
    // (The listing switch, VM_DisassembleOn, read inline.)
    const CodeState::VM& vm = Code_State().vm;
    if (Profiler_Active() || VM_DebugLoopActive() || vm.disassemble) return VMNewWay::Builtin;
    // (A nested run would count one level more; at the limit it reports.
    // At the depth limit the nested run begins its own count.)
    if (vm.nestedRuns >= VM_MAX_NESTED_RUNS || frame->nestedDepth >= frame->callDepthLimit)
        return VMNewWay::Builtin;
    // The constructor this call found last while the global still holds
    // it; else found again.
    if (site != nullptr && VM_NewSiteHolds(*site, frame->stack.TopVariable(), argc) &&
        &Method_Provider() == site->provider)
        return EnterFound(frame, entry, argc, *site);
    return EnterLookedUp(frame, entry, argc, site);
}

bool VM_DoCall(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    if (VM_Opcode(word) == VM_OP_CALLV) return CallValue(word, frame);
    return CallByIndex(word, operand, frame);
}

void VM_InstallCallOps() {
    Interpreter_SetProvider(&g_interpreterProvider);
    VM_InstallTryOps();
}
