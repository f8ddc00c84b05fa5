// Method objects: the function values of the script language (CScriptRef,
// object kind 3, in a kind-6 value). Making them from compiled scripts and
// from function indices, binding, calling, their "[[Method]]" prototype and
// their text form. Main thread only.
#pragma once

#include <cstdint>

#include "engine/memory/profiler_hooks.h"
#include "engine/value/object_base.h"  // CScriptRef, CompiledScriptFunction

struct RValue;
class IMethodProvider;
class CCode;

// dest := the method value of a compiled script function, bound to `self`
// when it is given. dest is overwritten, not released.
void Method_Create(RValue* dest, CompiledScriptFunction function, ZMObjectBase* self);
// dest := an unbound method value of function index `index`: a builtin
// (0..count-1, a function object around its routine) or a script
// (100000 + i); undefined for anything else.
void Method_CreateFromIndex(RValue* dest, int32_t index);

// Calls a method object: its bound self replaces self. Returns 0.
int Method_Call(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
                RValue* args);
// 1 when the callee is not a method object (nothing happens), else Method_Call.
int Method_CallValue(ZMObjectBase* self, ZMObjectBase* other, RValue* result, const RValue* callee, int argc,
                     RValue* args);
// Method_CallValue with other := self (dispose calls, sequences, curves).
int Method_CallValueSelf(ZMObjectBase* self, RValue* result, const RValue* callee, int argc, RValue* args);

// The index of the code object a method runs (its bytecode script's, or
// the script of its compiled function); -1 for native functions.
int32_t Method_CodeIndex(const CScriptRef* method);

// Marks a method call (or an accessor's get or set) as a run of the
// method's code object for its lifetime, while profiling; native functions
// are not marked.
class MethodProfileScope {
public:
    explicit MethodProfileScope(const CScriptRef* method) : m_open(false) {
        if (Profiler_Active()) Open(method);
    }
    ~MethodProfileScope() {
        if (m_open) Profiler_EndActive();
    }
    MethodProfileScope(const MethodProfileScope&) = delete;
    MethodProfileScope& operator=(const MethodProfileScope&) = delete;

private:
    void Open(const CScriptRef* method);
    bool m_open;
};

// result := "function", then a blank and the method's name when it has one
// (the result's old content is released).
void Method_ToString(RValue* result, ZMObjectBase* method);
// The "[[Method]]" prototype of method values, made on first use and then a
// collector root.
ZMObjectBase* Method_GetPrototype();

// A bytecode method (script record without a compiled function) runs
// through the interpreter provider (engine/code/interpreter_provider.h).

// The code layer's method provider (engine/value/method_provider.h): method
// objects called by Method_Call. Method_InstallServices installs it (the
// start-up, and test fixtures). The object base takes the "[[Method]]"
// prototype from the runner's provider (VM_InstallTryOps).
IMethodProvider& Method_EngineProvider();
void Method_InstallServices();
