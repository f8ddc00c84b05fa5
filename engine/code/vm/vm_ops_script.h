// Pieces shared by the script-language rules of the operator instructions
// (vm_ops_script.cpp: two-operand operators, neg and not;
// vm_ops_script_compare.cpp: set kinds 7-15 and the conv mode bits).
#pragma once

#include <cstdint>

#include "engine/code/script_value.h"

struct VMExecFrame;
struct VMItem;
struct RValue;

// A popped item read as a value (a retained copy; the item keeps its own).
CValue VM_ScriptReadItem(const VMItem& item);
bool VM_ScriptIsUnset(const CValue& v);

// Raise a reference or type error with the message. When the throw comes
// back (nothing took it and its report did not end the run by throwing) the
// run stops. Always false.
bool VM_ScriptReferenceError(VMExecFrame* frame, const char* message);
bool VM_ScriptTypeError(VMExecFrame* frame, const char* message);
// A conversion reported its own failure or left an exception pending: the
// run stops. Always false.
bool VM_ScriptStopped(VMExecFrame* frame);
// A failed conversion: status 1 raises the type error with the message,
// status 2 (an exception already pending) stops the run. Always false.
bool VM_ScriptConversionFailed(VMExecFrame* frame, int status, const char* message);

// ToNumber as a double (a hexadecimal int64 result read as its double),
// ToInt32 and ToUint32; each returns the conversion's status.
int VM_ScriptNumberOf(const RValue* value, double* out);
int VM_ScriptInt32Of(const RValue* value, int32_t* out);
int VM_ScriptUint32Of(const RValue* value, uint32_t* out);

// Results: a real variable item, a 4-byte boolean item.
void VM_ScriptPushReal(VMExecFrame* frame, double d);
void VM_ScriptPushBool(VMExecFrame* frame, bool b);
