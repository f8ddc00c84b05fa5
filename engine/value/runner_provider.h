// The script runner (engine/code: the interpreter, methods and the error
// objects it throws) as the value layer below it reaches it: the handler
// search of a pending exception, the error objects of thrown reference and
// type errors, calling a method on an object (the collector's dispose
// methods), and what the object base takes from the code: the method values'
// prototype. The runner installs its
// provider at start-up (VM_InstallTryOps); until
// then, and in tests that install none, the null object answers: no handler
// is searched, a thrown error is a plain struct with "name" and "message", no
// method is called and method values have no prototype.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class ZMObjectBase;
struct RValue;

class IRunnerProvider {
public:
    // Looks for the handler of the pending exception (the interpreter's try
    // records).
    virtual void FindExceptionHandler() = 0;
    // The error object of a thrown reference or type error: a struct of class
    // "Error" with members message, name, callstack and the details of where
    // it was thrown (Error_CreateThrown, engine/code/exception.h).
    virtual ZMObjectBase* CreateError(const char* name, const char* message) = 0;
    // Calls `method` (a kind-6 value) with `self` as self and no arguments;
    // false when no method can be called (nothing happened).
    virtual bool CallMethodSelf(RValue* method, ZMObjectBase* self) = 0;

    // --- the object base -----------------------------------------------------------------
    // The "[[Method]]" prototype of method values (Method_GetPrototype); null: none.
    virtual ZMObjectBase* MethodPrototype() = 0;

protected:
    ~IRunnerProvider() = default;
};

// No runner: no handler search, plain error structs, no method calls.
class CNullRunnerProvider : public IRunnerProvider {
public:
    void FindExceptionHandler() override {}
    // A plain struct with members "name" and "message".
    ZMObjectBase* CreateError(const char* name, const char* message) override;
    bool CallMethodSelf(RValue*, ZMObjectBase*) override { return false; }
    ZMObjectBase* MethodPrototype() override { return nullptr; }
};

// The installed provider (the null object until one is installed).
IRunnerProvider& Runner_Provider();
// Installs a provider (null: the null object) and returns the one before.
IRunnerProvider* Runner_SetProvider(IRunnerProvider* provider);
// True while the null object answers.
bool Runner_ProviderIsNull();
