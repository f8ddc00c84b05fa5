// Pieces shared by the script-language rules of the operator instructions:
// operands read as values, script errors raised for them, the conversions
// as doubles and integers, and the result items.
#include "engine/code/vm/vm_ops_script.h"

#include <limits>

#include "engine/code/bytecode.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/value/js_call.h"
#include "engine/value/js_number.h"
#include "engine/value/text.h"

// A popped item read as a value (a retained copy; the item keeps its own).
CValue VM_ScriptReadItem(const VMItem& item) {
    CValue out;
    RValue* v = out.raw();
    switch (item.type) {
        case VM_TYPE_DOUBLE: RValue_InitReal(v, item.d); break;
        case VM_TYPE_FLOAT: RValue_InitReal(v, item.f); break;
        case VM_TYPE_INT: RValue_InitInt32(v, item.i); break;
        case VM_TYPE_LONG: RValue_InitInt64(v, item.l); break;
        case VM_TYPE_BOOL: RValue_InitBool(v, uint8_t(item.i != 0)); break;
        case VM_TYPE_STRING:
            if (item.s == nullptr) {
                RValue_SetString(v, "");
                break;
            }
            item.s->AddRef();
            v->str = item.s;
            v->flags = 0;
            v->kind = VALUE_STRING;
            break;
        case VM_TYPE_VARIABLE: RValue_CopyConstruct(v, &item.v); break;
        default: break;
    }
    return out;
}

bool VM_ScriptIsUnset(const CValue& v) { return RValue_Kind(v.raw()) == VALUE_UNSET; }

namespace {

// Raises a script error. When the throw comes back (nothing took it and its
// report did not end the run by throwing) the run stops here.
bool Raise(VMExecFrame* frame, void (*thrower)(const char*), const char* message) {
    thrower(message);
    VM_StopRun(frame);
    return false;
}

}  // namespace

bool VM_ScriptReferenceError(VMExecFrame* frame, const char* message) {
    return Raise(frame, JS_ThrowReferenceError, message);
}
bool VM_ScriptTypeError(VMExecFrame* frame, const char* message) {
    return Raise(frame, JS_ThrowTypeError, message);
}

// A conversion that reported its own failure or left an exception pending:
// the run stops.
bool VM_ScriptStopped(VMExecFrame* frame) {
    VM_StopRun(frame);
    return false;
}

// ToNumber as a double (a hexadecimal int64 result read as its double).
int VM_ScriptNumberOf(const RValue* value, double* out) {
    RValue n;
    RValue_InitReal(&n, std::numeric_limits<double>::quiet_NaN());
    const int status = JS_ToNumber(&n, value, false);
    if (status != JS_STATUS_OK) return status;
    *out = RValue_Kind(&n) == VALUE_INT64 ? double(n.v64) : n.real;
    return JS_STATUS_OK;
}

int VM_ScriptInt32Of(const RValue* value, int32_t* out) {
    RValue n;
    RValue_InitReal(&n, 0.0);
    const int status = JS_ToInt32(&n, value);
    if (status == JS_STATUS_OK) *out = int32_t(n.real);
    return status;
}

int VM_ScriptUint32Of(const RValue* value, uint32_t* out) {
    RValue n;
    RValue_InitReal(&n, 0.0);
    const int status = JS_ToUint32(&n, value);
    if (status == JS_STATUS_OK) *out = uint32_t(n.real);
    return status;
}

// A failed conversion: status 1 raises the side's type error, status 2
// (an exception already pending) stops the run.
bool VM_ScriptConversionFailed(VMExecFrame* frame, int status, const char* message) {
    if (status == JS_STATUS_EXCEPTION) return VM_ScriptStopped(frame);
    return VM_ScriptTypeError(frame, message);
}

void VM_ScriptPushReal(VMExecFrame* frame, double d) {
    RValue v;
    RValue_InitReal(&v, d);
    frame->stack.PushVariable(v);
}

void VM_ScriptPushBool(VMExecFrame* frame, bool b) {
    VMItem item;
    item.type = VM_TYPE_BOOL;
    item.i = b ? 1 : 0;
    frame->stack.Push(item);
}
