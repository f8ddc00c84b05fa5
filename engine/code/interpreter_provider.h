// The interpreter (engine/code/vm) as the method calls reach it: running a
// bytecode method, a script record without a compiled function. The
// interpreter installs its provider at start-up (VM_InstallCallOps); until
// then, and in tests that install none, the null object runs nothing.
#pragma once

#include "engine/core/provider.h"

class ZMObjectBase;
class CScriptRef;
struct RValue;

class IInterpreterProvider {
public:
    // Runs the method's code: makes the locals object linked to the method's
    // scope, runs the code and recycles the locals. `args` holds at least as
    // many values as the method's "length" member asks for.
    virtual void RunMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, CScriptRef* method, int argc,
                           RValue* args) = 0;

protected:
    ~IInterpreterProvider() = default;
};

// No interpreter: a bytecode method runs nothing (the result stays as it was).
class CNullInterpreterProvider : public IInterpreterProvider {
public:
    void RunMethod(ZMObjectBase*, ZMObjectBase*, RValue*, CScriptRef*, int, RValue*) override {}
};

// The installed provider (the null object until one is installed).
IInterpreterProvider& Interpreter_Provider();
// Installs a provider (null: the null object) and returns the one before.
IInterpreterProvider* Interpreter_SetProvider(IInterpreterProvider* provider);
// True while the null object answers.
bool Interpreter_ProviderIsNull();
