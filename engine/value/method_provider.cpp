// The object model's method provider slot and its null object.
#include "engine/value/method_provider.h"

#include "engine/value/js_call.h"
#include "engine/value/js_object.h"

using method_provider_detail::g_slot;

int CNullMethodProvider::Call(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method,
                              int argc, RValue* args) {
    return JS_CallMethodDirect(self, other, result, method, argc, args);
}

// With the object model off, `result` keeps the undefined it had on entry, so the struct renders
// as no text.
void CNullMethodProvider::StructToText(ZMObjectBase* object, RValue* result) {
    if (JS_ObjectModelOn()) JS_CallToStringMember(object, result);
}

// ZMObjectBase::Recycle calls this before it clears the object's prototype, so a "dispose" member
// inherited along the chain can still be found.
void CNullMethodProvider::Dispose(ZMObjectBase* object) {
    if (JS_ObjectModelOn()) JS_CallDisposeMember(object);
}

// Passing the returned provider back in later restores the earlier state.
IMethodProvider* Method_SetProvider(IMethodProvider* provider) { return g_slot.Set(provider); }
bool Method_ProviderIsNull() { return g_slot.IsNull(); }
