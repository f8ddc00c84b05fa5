// Method calls, accessor pairs and the pending script exception of the object model.
#include "engine/value/js_call.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/error.h"
#include "engine/value/compiled_call.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/method_provider.h"
#include "engine/value/object_base.h"
#include "engine/value/runner_provider.h"
#include "engine/value/value.h"

namespace {

ValueState::Exception& Pending() { return Value_State().exception; }

CScriptRef* AsMethod(ZMObjectBase* obj) { return ZMObjectBase_IsMethod(obj) ? static_cast<CScriptRef*>(obj) : nullptr; }

}  // namespace

int JS_CallMethodDirect(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
                        RValue* args) {
    CScriptRef* m = AsMethod(method);
    if (!m) return 1;
    if ((m->m_boundThis.kind & KIND_MASK) == VALUE_OBJECT && m->m_boundThis.obj) self = m->m_boundThis.obj;
    if (m->m_callCpp) {
        GCContextScope context(self);
        m->m_callCpp(result, self, other, argc, args);
    } else if (m->m_callYYC) {
        GCContextScope context(self);
        CompiledScript_Call(m->m_callYYC, self, other, result, argc, args);
    }
    return JS_ExceptionPending() ? 2 : 0;
}

namespace {

// Slot i of an accessor pair, or null.
RValue* AccessorSlot(const RValue* accessor, int32_t i) {
    if (!JS_IsAccessorValue(accessor)) return nullptr;
    return accessor->obj->FindOwnVar(i);
}

}  // namespace

int JS_CallMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
                  RValue* args) {
    if (!AsMethod(method)) return 1;
    return Method_Provider().Call(self, other, result, method, argc, args);
}

int JS_CallMethodValue(ZMObjectBase* self, ZMObjectBase* other, RValue* result, const RValue* callee, int argc,
                       RValue* args) {
    if ((callee->kind & KIND_MASK) != VALUE_OBJECT || !AsMethod(callee->obj)) return 1;
    return JS_CallMethod(self, other, result, callee->obj, argc, args);
}

bool JS_IsAccessorValue(const RValue* v) {
    return v && (v->kind & KIND_MASK) == VALUE_OBJECT && v->obj && v->obj->m_kind == OBJECT_KIND_ACCESSOR_PAIR;
}

ZMObjectBase* JS_NewAccessorPair(const RValue* getter, const RValue* setter) {
    ZMObjectBase* pair = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_ACCESSOR_PAIR, false);
    GCContextScope context(pair);
    const RValue* parts[2] = {getter, setter};
    for (int32_t i = 0; i < 2; ++i) {
        RValue* slot = pair->GetOwnVarRef(i);
        if (!parts[i]) continue;
        RValue_Assign(slot, parts[i]);
        if ((slot->kind & KIND_MASK) == VALUE_OBJECT) slot->kind = VALUE_ACCESSOR;
    }
    return pair;
}

void JS_AccessorGet(ZMObjectBase* self, RValue* out, const RValue* accessor) {
    RValue* getter = AccessorSlot(accessor, 0);
    if (!getter || (getter->kind & KIND_MASK) == VALUE_UNSET) {
        if (JS_IsAccessorValue(accessor)) {
            RValue_FreeIfNeeded(out);
            RValue_InitUndefined(out);
        }
        return;
    }
    if (!getter->obj) return;
    RValue_FreeIfNeeded(out);
    RValue_InitUndefined(out);
    JS_CallMethod(self, self, out, getter->obj, 0, nullptr);
}

void JS_AccessorSet(ZMObjectBase* self, RValue* value, const RValue* accessor) {
    RValue* setter = AccessorSlot(accessor, 1);
    if (!setter || (setter->kind & KIND_MASK) == VALUE_UNSET || !setter->obj) return;
    RValue discarded;
    RValue_InitUndefined(&discarded);
    JS_CallMethod(self, self, &discarded, setter->obj, 1, value);
    RValue_FreeIfNeeded(&discarded);
}

ZMObjectBase* JS_NewPlainError(const char* name, const char* message) {
    RValue v;
    JS_NewObject(&v);
    v.obj->AddString("name", name, VALUE_FLAGS_LITERAL_MEMBER);
    v.obj->AddString("message", message, VALUE_FLAGS_LITERAL_MEMBER);
    return v.obj;
}

bool JS_ExceptionPending() { return Pending().pending; }
const RValue* JS_PendingException() { return &Pending().value; }

void JS_SetPendingException(const RValue* value) {
    ValueState::Exception& p = Pending();
    RValue copy;
    RValue_InitUndefined(&copy);
    RValue_Assign(&copy, value);
    RValue_FreeIfNeeded(&p.value);
    p.value = copy;
    p.pending = true;
}

void JS_Throw(const RValue* value) {
    JS_SetPendingException(value);
    Runner_Provider().FindExceptionHandler();
}

void JS_ClearException() {
    ValueState::Exception& p = Pending();
    RValue_FreeIfNeeded(&p.value);
    RValue_InitUnset(&p.value);
    p.pending = false;
}

namespace {

void ThrowNamedError(const char* name, const char* message) {
    ZMObjectBase* error = Runner_Provider().CreateError(name, message);
    RValue v;
    v.obj = error;
    v.flags = 0;
    v.kind = error ? VALUE_OBJECT : VALUE_UNDEFINED;
    if (!error) v.v64 = 0;
    JS_Throw(&v);
}

}  // namespace

void JS_ThrowReferenceError(const char* message) { ThrowNamedError("ReferenceError", message); }

void JS_ThrowTypeError(const char* message) { ThrowNamedError("TypeError", message); }

int ReportErrorPassThrough(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ReportErrorText(text);
    return 0;
}
