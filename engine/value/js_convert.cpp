// Script-language ToPrimitive, DefaultValue, ToString, ToBoolean and IsCallable.
#include "engine/value/js_convert.h"

#include <cmath>
#include <cstring>

#include "engine/core/error.h"
#include "engine/value/js_call.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// Turns script values into primitives, text and truth values, and tells which values can be
// called. Objects pass from F_JS_ToPrimitive to JS_DefaultValue, which has TryMember call valueOf
// or toString until one gives a primitive. JS_ToString sends an object down that path with the
// string hint, then calls itself on the primitive. A pending exception comes back up through these
// calls as JS_STATUS_EXCEPTION. JS_ToBoolean and JS_IsCallable decide from the kind and do not
// call the object's members.
bool IsPrimitiveKind(uint32_t kind) {
    switch (kind) {
        case VALUE_REAL: case VALUE_STRING: case VALUE_UNDEFINED: case VALUE_INT32:
        case VALUE_INT64: case VALUE_NULL: case VALUE_BOOL: case VALUE_REF:
            return true;
        default:
            return false;
    }
}

// Trying one member name: 0 primitive found, 2 exception pending, -1 go on.
int TryMember(ZMObjectBase* obj, RValue* out, const char* name) {
    RValue member;
    JS_GetOwnProperty(obj, &member, name);
    // An own member wins; the prototype chain is asked when the object itself has none.
    if ((member.kind & KIND_MASK) == VALUE_UNSET) JS_GetProperty(obj->m_prototype, &member, name);
    // The default lookup hook copies a slot without retaining it, so `member` is not freed here.
    // `owned` holds the retained copy or the getter's result, and that one is released at the end.
    RValue owned;
    RValue_InitUndefined(&owned);
    if (JS_IsAccessorValue(&member))
        JS_AccessorGet(obj, &owned, &member);
    else
        RValue_Assign(&owned, &member);
    int status = -1;
    const uint32_t kind = owned.kind & KIND_MASK;
    if (kind == VALUE_OBJECT) {
        if (ZMObjectBase_IsMethod(owned.obj)) {
            RValue result;
            RValue_InitUndefined(&result);
            // The object is both holder and receiver of the call. The second test catches an
            // exception left pending by a call that returned another status.
            if (JS_CallMethod(obj, obj, &result, owned.obj, 0, nullptr) == 2 || JS_ExceptionPending()) {
                status = JS_STATUS_EXCEPTION;
            } else if (IsPrimitiveKind(result.kind & KIND_MASK)) {
                // Copied to `out` before `result` is released below. A method that returns an
                // object leaves the status at -1, so the caller goes on to its next name.
                RValue_Assign(out, &result);
                status = JS_STATUS_OK;
            }
            RValue_FreeIfNeeded(&result);
        }
    } else if (kind != VALUE_UNSET && !IsPrimitiveKind(kind) && kind != VALUE_ARRAY && kind != VALUE_PTR) {
        ReportError("unhandled type for JS_IsCallable %d", static_cast<int>(kind));
    }
    RValue_FreeIfNeeded(&owned);
    return status;
}

}  // namespace

int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint) {
    const uint32_t kind = value->kind & KIND_MASK;
    if (IsPrimitiveKind(kind)) {
        // `out` is released first, so it must hold an initialised value on entry; JS_ToString and
        // JS_ToNumber set theirs to unset before the call.
        RValue_FreeIfNeeded(out);
        RValue_InitUndefined(out);
        RValue_Assign(out, value);
        return JS_STATUS_OK;
    }
    // An object kind with a null pointer is not followed; it is reported and fails like an array
    // would.
    if (kind == VALUE_OBJECT && value->obj) return JS_DefaultValue(value->obj, out, hint);
    ReportError("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(kind));
    return JS_STATUS_FAILED;
}

int JS_DefaultValue(ZMObjectBase* obj, RValue* out, int hint) {
    // A "Date" object takes the string order for hints other than 0, 7 and 10, even when the hint
    // is not JS_HINT_STRING.
    const bool dateLike = obj->m_class && std::strcmp(obj->m_class, "Date") == 0 && hint != 0 && hint != 7 &&
                          hint != 10;
    if (hint == JS_HINT_STRING || dateLike) {
        for (const char* name : {"toString", "valueOf"}) {
            const int status = TryMember(obj, out, name);
            // Both a found primitive (0) and an exception (2) end the search. After an exception
            // in toString, valueOf is not called.
            if (status >= 0) return status;
        }
        return JS_STATUS_FAILED;
    }
    const int status = TryMember(obj, out, "valueOf");
    if (status >= 0) return status;
    // With no primitive from valueOf the answer is NaN with an OK status, so converting a plain
    // struct to a number succeeds and gives NaN.
    RValue_FreeIfNeeded(out);
    RValue_InitReal(out, std::nan(""));
    return JS_STATUS_OK;
}

int JS_ToString(RValue* out, const RValue* value) {
    // `out` is overwritten without being released, so the caller must not pass a value that still
    // owns something.
    RValue_InitUnset(out);
    switch (value->kind & KIND_MASK) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_REF: {
            // Integer kinds are converted by value.
            const uint32_t k = value->kind & KIND_MASK;
            const double x = k == VALUE_REAL ? value->real
                             : k == VALUE_INT64 ? static_cast<double>(value->v64)
                                                : static_cast<double>(value->v32);
            if (std::isnan(x)) RValue_SetString(out, "NaN");
            else if (std::isinf(x)) RValue_SetString(out, x > 0 ? "Infinity" : "-Infinity");
            else if (x == 0) RValue_SetString(out, "0");
            else {
                char buffer[256];
                const char* text = Number_FormatShortest(buffer, x, 0, sizeof buffer);
                RValue_SetString(out, text ? text : "NaN");
            }
            return JS_STATUS_OK;
        }
        case VALUE_STRING:
            RValue_InitUndefined(out);
            RValue_Assign(out, value);
            return JS_STATUS_OK;
        case VALUE_UNDEFINED:
            RValue_SetString(out, "undefined");
            return JS_STATUS_OK;
        case VALUE_NULL:
            RValue_SetString(out, "null");
            return JS_STATUS_OK;
        case VALUE_BOOL:
            // A bool keeps its value in `real`. NaN counts as true, which agrees with the `!= 0.0`
            // test of JS_ToBoolean.
            RValue_SetString(out, value->real != 0.0 || std::isnan(value->real) ? "true" : "false");
            return JS_STATUS_OK;
        case VALUE_OBJECT: {
            RValue primitive;
            RValue_InitUnset(&primitive);
            int status = F_JS_ToPrimitive(&primitive, value, JS_HINT_STRING);
            if (status == JS_STATUS_OK) {
                // This check keeps the recursion one level deep: the nested call is given a
                // primitive and cannot come back to this case.
                if ((primitive.kind & KIND_MASK) == VALUE_OBJECT) status = JS_STATUS_FAILED;
                else status = JS_ToString(out, &primitive);
            }
            RValue_FreeIfNeeded(&primitive);
            return status == JS_STATUS_EXCEPTION ? status : (status == JS_STATUS_OK ? 0 : JS_STATUS_FAILED);
        }
        default:
            // Arrays, pointers and unset values land here and still succeed, so an OK status does
            // not prove that the text is meaningful.
            RValue_SetString(out, "[[unknown]]");
            return JS_STATUS_OK;
    }
}

bool JS_ToBoolean(const RValue* value) {
    switch (value->kind & KIND_MASK) {
        case VALUE_REAL:
            return !(value->real == 0 || std::isnan(value->real));
        case VALUE_BOOL:
            return value->real != 0.0;
        case VALUE_INT32:
        case VALUE_REF:
            return value->v32 != 0;
        case VALUE_INT64:
            return value->v64 != 0;
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(value);
            // Just the empty or missing text is false; "0" and "false" are both true.
            return text && *text;
        }
        case VALUE_OBJECT:
            return true;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return false;
        default:
            ReportError("unhandled type (%d) for JS_ToBoolean", static_cast<int>(value->kind & KIND_MASK));
            return false;
    }
}

bool JS_IsCallable(const RValue* value) {
    const uint32_t kind = value->kind & KIND_MASK;
    if (kind == VALUE_OBJECT) return ZMObjectBase_IsMethod(value->obj);
    // Unset is a quiet false. Kinds outside these groups, such as arrays, are also false but are
    // reported first.
    if (IsPrimitiveKind(kind) || kind == VALUE_UNSET) return false;
    ReportError("unhandled type for JS_IsCallable %d", static_cast<int>(kind));
    return false;
}
