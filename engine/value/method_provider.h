// The script methods the object model calls, as the value layer reaches the
// method calls of the code layer above it: calling a method object, and the
// "toString" and "dispose" members of a struct. The code layer installs its
// provider at start-up (Method_InstallServices); until then, and in tests
// that install none, the null object answers: native and compiled methods are
// called directly and a bytecode method does nothing; once the object model
// is on (JS_InitObjectModel), a struct's text and dispose call go through
// its members.
#pragma once

#include "engine/core/provider.h"

class ZMObjectBase;
struct RValue;

class IMethodProvider {
public:
    // Calls the method object `method` (a CScriptRef) with its bound self, or
    // `self`, as self: 0, or 2 when a script exception is pending after it.
    virtual int Call(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
                     RValue* args) = 0;
    // The text of a struct being rendered into `result` (undefined on entry):
    // a string result is the text, anything else renders nothing.
    virtual void StructToText(ZMObjectBase* object, RValue* result) = 0;
    // The dispose call of a plain struct about to be recycled.
    virtual void Dispose(ZMObjectBase* object) = 0;

protected:
    ~IMethodProvider() = default;
};

// No code layer: native and compiled methods called directly; the members'
// text and dispose calls once the object model is on.
class CNullMethodProvider : public IMethodProvider {
public:
    int Call(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
             RValue* args) override;
    void StructToText(ZMObjectBase* object, RValue* result) override;
    void Dispose(ZMObjectBase* object) override;
};

namespace method_provider_detail {
inline constinit ProviderSlot<IMethodProvider, CNullMethodProvider> g_slot;
}  // namespace method_provider_detail

// The installed provider (the null object until one is installed).
inline IMethodProvider& Method_Provider() { return method_provider_detail::g_slot.Get(); }
// Installs a provider (null: the null object) and returns the one before.
IMethodProvider* Method_SetProvider(IMethodProvider* provider);
// True while the null object answers.
bool Method_ProviderIsNull();
