// The interpreter's variable instructions. Every popped item is held by an
// owner that releases it, so a report that throws (or a failed store) never
// leaks what was taken off the stack.
#include "engine/code/vm_ops_variable.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/error.h"
#include "engine/code/globals.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm_interp.h"
#include "engine/code/vm_ops_internal.h"
#include "engine/value/convert.h"
#include "engine/value/instance.h"
#include "engine/value/js_call.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Moves values between the interpreter's stack and the places variables live: instances, globals,
// builtins, arguments and objects taken from the stack. A push or pop first decodes its reference
// with PopRefParts, then Read or Write picks the storage by instance code and answers with an
// Access result, which DoPushVariable or DoPop turns into an error report where none was made yet.
// Index errors come back on a side channel, a shared pending record that is cleared before each
// access and checked after it. Popped items and values sit in owning holders until handed over.
// Dup only rearranges or copies stack items.
constexpr int32_t kArgumentSlots = 16;  // argument0 .. argument15

// A popped item, released when it goes out of scope.
struct HeldItem {
    // Copying is disabled because two holders would release the same item. Handing an item over
    // means setting its type to VM_TYPE_INT, or clearing its string pointer, so that the
    // destructor finds nothing to free.
    VMItem item;
    HeldItem() = default;
    HeldItem(const HeldItem&) = delete;
    HeldItem& operator=(const HeldItem&) = delete;
    ~HeldItem() { VMItem_Release(&item); }
};

// A value this handler owns until it hands it over.
struct HeldValue {
    RValue v{};
    // Starts unset, which also serves as the "nothing was read" marker that the push handlers test
    // for.
    HeldValue() { RValue_InitUnset(&v); }
    HeldValue(const HeldValue&) = delete;
    HeldValue& operator=(const HeldValue&) = delete;
    ~HeldValue() { RValue_FreeIfNeeded(&v); }
    // Gives the value away; this holder is left unset.
    RValue Take() {
        // A plain bitwise move: no reference is counted up, so v must be reset at once or the
        // destructor would free what the receiver now owns.
        RValue out = v;
        RValue_InitUnset(&v);
        return out;
    }
};

// Failed and NoInstance leave the error text to the caller. Reported means a text has already gone
// out, so the caller must return without adding another.
enum class Access { Ok, Failed, NoInstance, Reported };

const char* VarName(int32_t id) {
    // Used inside error texts, so an unknown id yields a placeholder instead of a null pointer for
    // %s.
    const char* name = Variable_GetName(nullptr, id);
    return name != nullptr ? name : "<unknown variable>";
}

int32_t SelfId(ZMObjectBase* self) {
    // Only an instance has an id to show; any other kind of object is shown as the self code. The
    // pointer must not be null.
    return self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self)->m_id : VM_INSTANCE_SELF;
}

const char* TargetName(const VMExecFrame* f, int32_t code, int32_t id) {
    const char* name = Variable_TargetName(f->self, f->other, code, id);
    return name != nullptr ? name : "<unknown_object>";
}

// ReportError for a text that stops the run.
template <typename... A>
bool Fail(VMExecFrame* f, const char* format, A... args) {
    ReportError(format, args...);
    // Set here because these texts go through ReportError and not VM_Error. It is reached only
    // when the report returns instead of throwing.
    f->failed = true;
    return false;
}

// Pops an int-like item (int, bool, real, long or a variable holding a number).
bool PopInt(VMExecFrame* f, const char* what, int32_t* out) {
    // The item is consumed whether or not it converts, and the holder frees it on every path.
    HeldItem held;
    if (!f->stack.Pop(&held.item)) {
        VM_Error(f, "%s :: Execution Error - stack underflow", what);
        return false;
    }
    VMItem& it = held.item;
    switch (it.type) {
        case VM_TYPE_INT: case VM_TYPE_BOOL: *out = it.i; return true;
        case VM_TYPE_LONG: *out = int32_t(it.l); return true;
        // Reals are cut towards zero and then narrowed to their low 32 bits: 3.9 gives 3, -3.9
        // gives -3. NaN arrives as INT64_MIN, whose low 32 bits are 0.
        case VM_TYPE_DOUBLE: *out = int32_t(VM_TruncToInt64(it.d)); return true;
        case VM_TYPE_FLOAT: *out = int32_t(VM_TruncToInt64(double(it.f))); return true;
        case VM_TYPE_VARIABLE: *out = RValue_ToInt32(&it.v); return true;
        // Raw string items end up here; a string is accepted only when it sits inside a variable.
        default:
            VM_Error(f, "%s :: Execution Error - expected an index or instance, found item type %u", what, it.type);
            return false;
    }
}

// Pops the reference parts of a variable instruction: the instance code
// (unless in the word), the index (when the operand asks for one) and, for
// the stack-top code, the target value.
struct RefParts {
    int32_t code = 0;
    int32_t id = -1;
    int32_t index = ARRAY_INDEX_NONE;
    bool arrayWrite = false;
    HeldValue target;  // stack-top code only
};

bool PopRefParts(uint32_t word, const uint8_t* operand, VMExecFrame* f, const char* what, RefParts* parts) {
    // The parts come off in a fixed order: instance code, then index, then the target value. Code
    // that emits these instructions has to push them the other way round, and changing the order
    // here would mix up the parts.
    const VMVariableRef ref = VM_DecodeVariableRef(word, operand);
    parts->id = ref.id;
    parts->arrayWrite = ref.arrayWrite;
    if (ref.instanceInWord) {
        parts->code = VM_SignedImmediate(word);
    } else if (!PopInt(f, what, &parts->code)) {
        return false;
    }
    // A relative reference takes its target from the word's immediate plus the base, replacing
    // whatever code was set above. The sum is made in 64 bits before it is narrowed.
    if (ref.instanceRelative) parts->code = int32_t(int64_t(VM_Immediate(word)) + VM_VARREF_RELATIVE_BASE);
    if (ref.hasIndex && !PopInt(f, what, &parts->index)) return false;
    if (parts->code == VM_INSTANCE_STACKTOP) {
        HeldItem held;
        if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &held.item)) return false;
        // Assigned without freeing first, which is fine because the holder is still unset at this
        // point.
        parts->target.v = held.item.v;
        held.item.type = VM_TYPE_INT;  // ownership moved
    }
    return true;
}

// --- arguments -------------------------------------------------------------------

// Which argument an id names, and the element index to apply inside it.
bool ArgumentSlot(int32_t id, int32_t index, int32_t* slot, int32_t* element) {
    // Two spellings reach the arguments. `argument[3]` gives slot 3 with no element, while
    // `argument2[5]` gives slot 2 and element 5. The numbered ids must be consecutive from
    // argument0, as the slot is found by subtraction.
    const int32_t argId = BuiltinVariable_Find("argument");
    const int32_t arg0 = BuiltinVariable_Find("argument0");
    if (argId >= 0 && id == argId) {
        // A bare `argument` without an index names no slot.
        if (index == ARRAY_INDEX_NONE) return false;
        *slot = index;
        *element = ARRAY_INDEX_NONE;
        return true;
    }
    if (arg0 >= 0 && id >= arg0 && id < arg0 + kArgumentSlots) {
        *slot = id - arg0;
        *element = index;
        return true;
    }
    return false;
}

Access ReadArgument(VMExecFrame* f, int32_t id, int32_t index, RValue* out) {
    int32_t slot = 0, element = ARRAY_INDEX_NONE;
    // The index of `argument[n]` comes from the script and may be negative, so the slot is checked
    // here and not in ArgumentSlot.
    if (!ArgumentSlot(id, index, &slot, &element) || slot < 0) return Access::Failed;
    // Reading past the passed arguments is not an error and gives undefined: with two arguments,
    // argument5 reads as undefined.
    if (slot >= f->argCount || f->args == nullptr) {
        RValue_InitUndefined(out);  // the argument area is padded
        return Access::Ok;
    }
    RValue* source = &f->args[slot];
    if (element == ARRAY_INDEX_NONE) {
        RValue_CopyConstruct(out, source);
        return Access::Ok;
    }
    return Array_GetElement(out, source, f->self, element, false, false) ? Access::Ok : Access::Failed;
}

Access WriteArgument(VMExecFrame* f, int32_t id, int32_t index, RValue* value) {
    int32_t slot = 0, element = ARRAY_INDEX_NONE;
    // Unlike a read, a store past the passed arguments fails, since there is no slot to hold the
    // value.
    if (!ArgumentSlot(id, index, &slot, &element) || slot < 0 || slot >= f->argCount || f->args == nullptr)
        return Access::Failed;
    RValue* target = &f->args[slot];
    if (element == ARRAY_INDEX_NONE) {
        // The copy is built over the slot as if it were empty, so the old content has to be freed
        // first.
        RValue_FreeIfNeeded(target);
        RValue_CopyConstruct(target, value);
        return Access::Ok;
    }
    return Array_SetIndexed(target, value, f->self, element) != 0 ? Access::Ok : Access::Failed;
}

// --- builtin scope -------------------------------------------------------------

bool GlobalFlagged(int32_t id) { return id >= VM_VARREF_RELATIVE_BASE && Variable_GlobalFlag(id) != 0; }

// Ids outside the builtin window address self's own variables.
bool OutsideBuiltinWindow(int32_t id) {
    const int32_t relative = BuiltinVariable_Find("argument_relative");
    // The window runs from the id of argument_relative up to and including 9999.
    return id < relative || id > 9999;
}

Access ReadObject(ZMObjectBase* object, int32_t id, int32_t index, bool prepare, RValue* out) {
    // self and other may be null; that counts as a failed access here, so the callers need no test
    // of their own.
    if (object == nullptr) return Access::Failed;
    return Variable_GetOnObject(object, id, index, out, prepare, prepare) ? Access::Ok : Access::Failed;
}

Access ReadBuiltin(VMExecFrame* f, int32_t id, int32_t index, bool prepare, RValue* out) {
    // The order decides who owns an id: globals first, then self's own variables outside the
    // window, and only what remains goes to the builtin table.
    if (GlobalFlagged(id)) return Variable_GetGlobal(id, index, out, prepare, prepare) ? Access::Ok : Access::Failed;
    if (OutsideBuiltinWindow(id)) return ReadObject(f->self, id, index, prepare, out);
    return BuiltinVariable_Get(f->self, id, index, out) ? Access::Ok : Access::Failed;
}

// Reads through a target number (object index, instance id or special code).
Access ReadTarget(VMExecFrame* f, int32_t target, int32_t id, int32_t index, bool prepare, RValue* out) {
    // The special codes are resolved against this frame before the general lookup, which is not
    // given the frame and could not know its self and other.
    switch (target) {
        case VM_INSTANCE_SELF: return ReadObject(f->self, id, index, prepare, out);
        case VM_INSTANCE_OTHER: return ReadObject(f->other, id, index, prepare, out);
        case VM_INSTANCE_GLOBAL:
            return Variable_GetGlobal(id, index, out, prepare, prepare) ? Access::Ok : Access::Failed;
        case VM_INSTANCE_NOONE: return Access::NoInstance;
        default: break;
    }
    if (Variable_GetByTargetNoError(target, id, index, out, prepare, prepare)) return Access::Ok;
    // The flag tells why the lookup just made has failed, so it must be read before another lookup
    // can change it.
    return Variable_NoInstanceFlag() ? Access::NoInstance : Access::Failed;
}

bool IsObjectKind(uint32_t kind) { return kind == VALUE_OBJECT || kind == VALUE_PTR; }
bool IsIndexKind(uint32_t kind) {
    return kind == VALUE_REAL || kind == VALUE_STRING || kind == VALUE_INT32 || kind == VALUE_INT64 ||
           kind == VALUE_BOOL || kind == VALUE_REF;
}

// Stack-top code: the popped value decides the target.
Access ReadFromValue(VMExecFrame* f, RValue* target, int32_t id, int32_t index, bool prepare, RValue* out) {
    const uint32_t kind = RValue_Kind(target);
    if (IsObjectKind(kind)) {
        // Returns Ok with the output still unset, which DoPushVariable then reports as a variable
        // not set before reading.
        if (target->obj == nullptr) return Access::Ok;  // a null object reads nothing
        return ReadObject(target->obj, id, index, prepare, out);
    }
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        char text[256];
        snprintf(text, sizeof text, "Variable %s.%s(%d, %d) cannot be resolved.", "<undefined>", VarName(id), id,
                 index);
        // An unset target is thrown as a script reference error, while an undefined one goes out
        // as a plain error report. The text is the same, cut to the buffer size if the name is
        // very long.
        if (kind == VALUE_UNSET) {
            JS_ThrowReferenceError(text);
        } else {
            ReportErrorText(text);
        }
        f->failed = true;
        return Access::Reported;
    }
    // Whatever is left is read as a number and used like an instance code, so a value equal to one
    // of the special codes reaches self, other or global.
    const int32_t number = RValue_ToInt32(target);
    const Access a = ReadTarget(f, number, id, index, prepare, out);
    // Handled here and not left to DoPushVariable, which would name the stack-top code instead of
    // the number found in the value.
    if (a == Access::NoInstance) {
        if (IsIndexKind(kind)) {
            Fail(f, "Unable to find instance for object index %d", number);
        } else {
            Fail(f, "Unable to get object for index %d\n", number);
        }
        return Access::Reported;
    }
    return a;
}

Access Unsupported(VMExecFrame* f, const char* what, int32_t code) {
    VM_Error(f, "%s :: Execution Error - instance code %d is not available to this interpreter", what, code);
    return Access::Reported;
}

Access Read(VMExecFrame* f, RefParts* p, RValue* out) {
    // For a reference marked as an array write, the read is passed on with both prepare flags set;
    // an ordinary read passes them as false.
    const bool prepare = p->arrayWrite;
    switch (p->code) {
        case VM_INSTANCE_SELF: case VM_INSTANCE_SELF_OR_LOCAL:
            return ReadObject(f->self, p->id, p->index, prepare, out);
        case VM_INSTANCE_OTHER: return ReadObject(f->other, p->id, p->index, prepare, out);
        case VM_INSTANCE_NOONE: return Access::NoInstance;
        case VM_INSTANCE_GLOBAL:
            return Variable_GetGlobal(p->id, p->index, out, prepare, prepare) ? Access::Ok : Access::Failed;
        case VM_INSTANCE_BUILTIN: return ReadBuiltin(f, p->id, p->index, prepare, out);
        case VM_INSTANCE_STACKTOP: return ReadFromValue(f, &p->target.v, p->id, p->index, prepare, out);
        // Ok with nothing written makes the caller see an unset result and report it.
        case VM_INSTANCE_UNSET: return Access::Ok;  // always "not set"
        case VM_INSTANCE_ARGUMENTS: return ReadArgument(f, p->id, p->index, out);
        case VM_INSTANCE_LOCAL: case VM_INSTANCE_CONTAINER: case VM_INSTANCE_ARGSCOPE: case VM_INSTANCE_STATIC:
            return Unsupported(f, "Push", p->code);
        default:
            return ReadTarget(f, p->code, p->id, p->index, prepare, out);
    }
}

// Reports the index error left by the last element access, if any.
bool ReportIndexError(VMExecFrame* f, const char* what, const RefParts& p) {
    PendingIndexError& e = Value_State().indexError;
    if (!e.set) return false;
    // Cleared before reporting, because VM_Error may throw and the same error must not turn up
    // again afterwards.
    e.set = false;
    VM_Error(f, "%s :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)", what, e.index,
             e.length, p.code, VarName(p.id), p.id, p.index);
    return true;
}

bool DoPushVariable(uint32_t word, const uint8_t* operand, VMExecFrame* f) {
    RefParts parts;
    if (!PopRefParts(word, operand, f, "Push", &parts)) return false;
    HeldValue out;
    // The record is shared by all element accesses, so a leftover from an earlier one would
    // otherwise be blamed on this read.
    Value_State().indexError.set = false;
    const Access a = Read(f, &parts, &out.v);
    if (a == Access::Reported) return false;
    if (a == Access::NoInstance) {
        VM_Error(f, "Unable to find any instance for object index '%d' name '%s'", parts.code,
                 TargetName(f, parts.code, parts.id));
        return false;
    }
    // Comes before the unset and failed tests, as an index out of range may cause either and its
    // text says more.
    if (ReportIndexError(f, "Push", parts)) return false;
    // A failed read that wrote nothing is reported here too. The general text further down appears
    // only when a read failed but still left something in the result.
    if (RValue_Kind(&out.v) == VALUE_UNSET) {
        VM_Error(f, "Variable %s.%s(%d, %d) not set before reading it.", TargetName(f, parts.code, parts.id),
                 VarName(parts.id), parts.id, parts.index);
        return false;
    }
    if (a == Access::Failed) {
        // For self the text shows the actual instance id where there is one, not the code.
        const int32_t shown =
            parts.code == VM_INSTANCE_SELF && f->self != nullptr ? SelfId(f->self) : parts.code;
        VM_Error(f, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", shown, VarName(parts.id), parts.id,
                 parts.index);
        return false;
    }
    VMItem item;
    item.type = VM_TYPE_VARIABLE;
    // Ownership passes from the holder to the stack item here, and every error return above leaves
    // the value to the holder.
    item.v = out.Take();
    f->stack.Push(item);
    return true;
}

// push.l / push.g / push.b: the operand is the variable id.
bool DoPushScoped(uint32_t word, const uint8_t* operand, VMExecFrame* f) {
    const uint8_t op = VM_Opcode(word);
    // These forms name the scope by opcode and keep the id in the operand, so without an operand
    // there is nothing to look up.
    if (operand == nullptr) {
        VM_Error(f, "Push :: Execution Error - Instruction malformed");
        return false;
    }
    const int32_t id = int32_t(VM_ReadU32(operand) & VM_VARREF_ID_MASK);
    HeldValue out;
    // Frames here have no locals, so this opcode is always reported.
    if (op == VM_OP_PUSHL) {
        VM_Error(f, "local variable %s(%d) not available: this frame has no locals", VarName(id), id);
        return false;
    }
    if (op == VM_OP_PUSHG) {
        // The return value is not needed, as a global that could not be read leaves the holder
        // unset and is caught just below.
        Variable_GetGlobal(id, ARRAY_INDEX_NONE, &out.v);
        if (RValue_Kind(&out.v) == VALUE_UNSET) {
            VM_Error(f, "global variable name '%s' index (%d) not set before reading it.", VarName(id), id);
            return false;
        }
    } else {
        const int32_t count = BuiltinVariable_GetCount();
        // Valid builtin ids end at count - 1; the check keeps a larger one from reaching the table
        // lookup.
        if (id >= count) {
            VM_Error(f, "DoPushBuiltin :: variable index is out of range %d max is %d", id, count);
            return false;
        }
        BuiltinVariable_Get(nullptr, id, ARRAY_INDEX_NONE, &out.v);
    }
    VMItem item;
    item.type = VM_TYPE_VARIABLE;
    item.v = out.Take();
    f->stack.Push(item);
    return true;
}

// --- stores -------------------------------------------------------------------

Access WriteObject(ZMObjectBase* object, int32_t id, int32_t index, RValue* value) {
    if (object == nullptr) return Access::Failed;
    return Variable_SetOnObject(object, id, index, value) ? Access::Ok : Access::Failed;
}

Access InvalidObject(VMExecFrame* f, int32_t code) {
    VM_Error(f, "Pop :: Execution Error - Variable references invalid object (%d).%s", code, "");
    return Access::Reported;
}

Access WriteBuiltin(VMExecFrame* f, int32_t id, int32_t index, RValue* value) {
    // Follows the same order as ReadBuiltin, so that a store and a later read of the same id reach
    // the same place.
    if (GlobalFlagged(id)) return Variable_SetGlobal(id, index, value) ? Access::Ok : Access::Failed;
    if (OutsideBuiltinWindow(id)) return WriteObject(f->self, id, index, value);
    const BuiltinVariable* entry = BuiltinVariable_GetEntry(id);
    if (entry == nullptr) return Access::Failed;
    // A builtin without a setter is read-only and gets a text with its name, not the general store
    // failure from DoPop.
    if (entry->setter == nullptr) {
        Fail(f, "unable to set built in variable %s\n", entry->name);
        return Access::Reported;
    }
    return BuiltinVariable_Set(f->self, id, index, value) ? Access::Ok : Access::Failed;
}

Access WriteToValue(VMExecFrame* f, RValue* target, int32_t id, int32_t index, RValue* value) {
    const uint32_t kind = RValue_Kind(target);
    if (IsObjectKind(kind)) {
        // A store to a null object fails, whereas a read through one gives an unset result.
        if (target->obj == nullptr) return Access::Failed;
        return WriteObject(target->obj, id, index, value);
    }
    // Only numeric kinds and references are taken as an instance number. Strings, undefined and
    // unset fall through to the "cannot be resolved" report.
    if (kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL || kind == VALUE_REF) {
        const int32_t number = RValue_ToInt32(target);
        switch (number) {
            case VM_INSTANCE_SELF: return WriteObject(f->self, id, index, value);
            case VM_INSTANCE_OTHER: return WriteObject(f->other, id, index, value);
            case VM_INSTANCE_GLOBAL: return Variable_SetGlobal(id, index, value) ? Access::Ok : Access::Failed;
            default: return Variable_SetByTarget(number, id, index, value) ? Access::Ok : Access::Failed;
        }
    }
    Fail(f, "Variable %s.%s(%d, %d) cannot be resolved.", "<unknown>", VarName(id), id, index);
    return Access::Reported;
}

Access Write(VMExecFrame* f, RefParts* p, RValue* value) {
    switch (p->code) {
        case VM_INSTANCE_SELF: return WriteObject(f->self, p->id, p->index, value);
        case VM_INSTANCE_OTHER: return WriteObject(f->other, p->id, p->index, value);
        case VM_INSTANCE_ALL: case VM_INSTANCE_NOONE: case -11: case -12: case VM_INSTANCE_UNSET:
            return InvalidObject(f, p->code);
        case VM_INSTANCE_GLOBAL: return Variable_SetGlobal(p->id, p->index, value) ? Access::Ok : Access::Failed;
        case VM_INSTANCE_BUILTIN: return WriteBuiltin(f, p->id, p->index, value);
        case VM_INSTANCE_SELF_OR_LOCAL:
            // An id flagged as global is stored as a global even though the code says self; other
            // ids go to self.
            if (GlobalFlagged(p->id))
                return Variable_SetGlobal(p->id, p->index, value) ? Access::Ok : Access::Failed;
            return WriteObject(f->self, p->id, p->index, value);
        case VM_INSTANCE_STACKTOP: return WriteToValue(f, &p->target.v, p->id, p->index, value);
        case VM_INSTANCE_ARGUMENTS: return WriteArgument(f, p->id, p->index, value);
        case VM_INSTANCE_LOCAL: case VM_INSTANCE_CONTAINER: case VM_INSTANCE_ARGSCOPE: case VM_INSTANCE_STATIC:
            return Unsupported(f, "Pop", p->code);
        default:
            // Negative codes are reserved for special targets, so one that no case above handles
            // is an invalid object. Zero and up are passed on as a target number.
            if (p->code < 0) return InvalidObject(f, p->code);
            return Variable_SetByTarget(p->code, p->id, p->index, value) ? Access::Ok : Access::Failed;
    }
}

// The value of a store, converted by type 2. *nothing: type 9 stores nothing.
bool PopStoreValue(VMExecFrame* f, uint32_t type1, uint32_t type2, HeldValue* value, bool* nothing) {
    *nothing = false;
    if (type2 == VM_TYPE_UNDEFINED) {
        *nothing = true;
        return true;
    }
    if (type2 == VM_TYPE_DELETE) {
        VM_Error(f, "Pop :: Execution Error - delete is not available to this interpreter");
        return false;
    }
    if (type2 > VM_TYPE_STRING) {
        VM_Error(f, "Pop :: Execution Engine");
        return false;
    }
    // The holder covers the numeric cases as well, though only a variable or a string has
    // something to hand over.
    HeldItem held;
    if (!VM_PopTyped(f, type2, &held.item)) return false;
    VMItem& it = held.item;
    switch (type2) {
        case VM_TYPE_DOUBLE: RValue_InitReal(&value->v, it.d); break;
        case VM_TYPE_FLOAT: RValue_InitReal(&value->v, double(it.f)); break;
        // Integers are stored as reals: an int item 5 becomes 5.0.
        case VM_TYPE_INT: RValue_InitReal(&value->v, double(it.i)); break;
        case VM_TYPE_LONG:
            // A 64-bit integer keeps its type only when the first type is variable. Otherwise it
            // turns into a real, which is exact only up to 2^53 in size.
            if (type1 == VM_TYPE_VARIABLE) {
                RValue_InitInt64(&value->v, it.l);
            } else {
                RValue_InitReal(&value->v, double(it.l));
            }
            break;
        case VM_TYPE_BOOL: RValue_InitBool(&value->v, it.i != 0 ? 1 : 0); break;
        case VM_TYPE_VARIABLE:
            value->v = it.v;
            it.type = VM_TYPE_INT;  // ownership moved
            break;
        case VM_TYPE_STRING:
            value->v.str = it.s;  // the string's reference moves into the value
            value->v.flags = 0;
            value->v.kind = VALUE_STRING;
            // A null string pointer is stored as undefined, not as an empty string.
            if (it.s == nullptr) RValue_InitUndefined(&value->v);
            // The item keeps its string type, so clearing the pointer is what stops the holder
            // from releasing the text the value now owns.
            it.s = nullptr;
            break;
        default: break;
    }
    return true;
}

bool DoPop(uint32_t word, const uint8_t* operand, VMExecFrame* f) {
    const uint32_t type1 = VM_Type1(word);
    const uint32_t type2 = VM_Type2(word);
    if (type1 == VM_TYPE_ERROR) {
        VM_Error(f, "Pop :: Execution Error - the swap form is not available to this interpreter");
        return false;
    }
    if (type1 != VM_TYPE_INT && type1 != VM_TYPE_VARIABLE) {
        VM_Error(f, "Pop :: Execution Error - Instruction malformed");
        return false;
    }
    RefParts parts;
    HeldValue value;
    bool nothing = false;
    // The first type tells how the stack is laid out. For int the value lies on top of the
    // reference parts; for variable the reference parts lie on top of the value. Popping in the
    // wrong order would take an index for the value.
    if (type1 == VM_TYPE_INT) {
        if (!PopStoreValue(f, type1, type2, &value, &nothing)) return false;
        if (!PopRefParts(word, operand, f, "Pop", &parts)) return false;
    } else {
        if (!PopRefParts(word, operand, f, "Pop", &parts)) return false;
        if (!PopStoreValue(f, type1, type2, &value, &nothing)) return false;
    }
    // Returns only after the reference parts are popped, so the stack stays balanced even though
    // nothing is stored.
    if (nothing) return true;
    if (parts.arrayWrite) value.v.flags &= ~2u;
    Value_State().indexError.set = false;
    const Access a = Write(f, &parts, &value.v);
    if (a == Access::Reported) return false;
    // Checked even when the write claims success, and before the general failure text, which could
    // not name the index and its range.
    if (ReportIndexError(f, "Pop", parts)) return false;
    if (a != Access::Ok) {
        VM_Error(f, "Pop :: Execution Error - Variable set failed %s - read only variable?", VarName(parts.id));
        return false;
    }
    return true;
}

// --- dup ----------------------------------------------------------------------

// An independent copy of an item: strings get a new text, variables a counted copy.
bool CopyItem(const VMItem& from, VMItem* to) {
    to->type = from.type;
    switch (from.type) {
        case VM_TYPE_DOUBLE: to->d = from.d; return true;
        case VM_TYPE_LONG: to->l = from.l; return true;
        case VM_TYPE_FLOAT: to->f = from.f; return true;
        case VM_TYPE_INT: case VM_TYPE_BOOL: to->i = from.i; return true;
        case VM_TYPE_VARIABLE: RValue_CopyConstruct(&to->v, &from.v); return true;
        // The text is duplicated and not shared, so the copy has its own lifetime.
        case VM_TYPE_STRING: to->s = from.s != nullptr ? RefString::Create(from.s->Text()) : nullptr; return true;
        default: return false;
    }
}

// Pops n items (top first) into held; false (reported) on underflow or a type mismatch.
bool PopItems(VMExecFrame* f, uint32_t type, uint32_t n, std::vector<HeldItem>* held) {
    // held must already have n entries; entry 0 receives the top of the stack. Items taken before
    // a failure stay in held and are freed with it, not put back.
    for (uint32_t k = 0; k < n; ++k)
        if (!VM_PopTyped(f, type, &(*held)[k].item)) return false;
    return true;
}

// Pushes held items back, bottom first, giving up their ownership.
void PushBack(VMExecFrame* f, std::vector<HeldItem>* held) {
    // Entry 0 was the top, so pushing from the last entry down restores the original order. Each
    // pushed item is then marked as int, because the stack owns its content from there on.
    for (size_t k = held->size(); k-- > 0;) {
        f->stack.Push((*held)[k].item);
        (*held)[k].item.type = VM_TYPE_INT;
    }
}

bool DoDup(uint32_t word, VMExecFrame* f) {
    const uint32_t type = VM_Type1(word);
    const uint16_t imm = VM_Immediate(word);
    // Bit 15 clear asks for copies, set asks for two groups of items to change places.
    if ((imm & 0x8000) == 0) {
        if (type > VM_TYPE_STRING) return true;  // copies nothing
        // The immediate holds the count less one: 0 copies one item, 1 copies two.
        const uint32_t n = uint32_t(imm & 0x7FFF) + 1;
        // Tested before the vectors are sized, so the whole request is refused while the stack is
        // still untouched.
        if (n > f->stack.Depth()) {
            VM_Error(f, "dup :: Execution Error - stack underflow");
            return false;
        }
        std::vector<HeldItem> held(n);
        if (!PopItems(f, type, n, &held)) return false;
        std::vector<HeldItem> copies(n);
        // The result can be ignored, as types beyond string have already returned above.
        for (uint32_t k = 0; k < n; ++k) CopyItem(held[k].item, &copies[k].item);
        // The originals go back first and the copies on top in the same order: with A B on the
        // stack and a count of 2, the result is A B A B.
        PushBack(f, &held);
        PushBack(f, &copies);
        return true;
    }
    if (type != VM_TYPE_INT && type != VM_TYPE_VARIABLE) {
        return Fail(f, "Argument type %d currently unhandled by DoDup swap mode", int(type));
    }
    // The low 11 bits count the top group and the next 4 bits the group beneath it. An immediate
    // of 0x9001 gives a = 1 and b = 2.
    const uint32_t a = imm & 0x7FF;
    const uint32_t b = (imm >> 11) & 0xF;
    if (size_t(a) + b > f->stack.Depth()) {
        VM_Error(f, "dup :: Execution Error - stack underflow");
        return false;
    }
    std::vector<HeldItem> top(a), next(b);
    if (!PopItems(f, type, a, &top) || !PopItems(f, type, b, &next)) return false;
    // The top group goes back first and so ends up below the other, each keeping its inner order.
    // With X Y Z on the stack, a = 1 and b = 2, the result is Z X Y.
    PushBack(f, &top);
    PushBack(f, &next);
    return true;
}

}  // namespace

bool VM_DoVariable(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    switch (VM_Opcode(word)) {
        case VM_OP_PUSH: case VM_OP_PUSHV:
            // Only variable pushes belong here; a push of any other type is refused before the
            // operand is decoded.
            if (VM_Type1(word) != VM_TYPE_VARIABLE) {
                VM_Error(frame, "Push :: Execution Error - Instruction malformed");
                return false;
            }
            return DoPushVariable(word, operand, frame);
        case VM_OP_PUSHL: case VM_OP_PUSHG: case VM_OP_PUSHB: return DoPushScoped(word, operand, frame);
        case VM_OP_POP: case VM_OP_POPV: return DoPop(word, operand, frame);
        case VM_OP_DUP: return DoDup(word, frame);
        default:
            VM_Error(frame, "variable :: unexpected opcode 0x%02X", VM_Opcode(word));
            return false;
    }
}

// Fills only the variable entry of the hook table and leaves the other hooks alone; calling it
// again stores the same pointer.
void VM_InstallVariableOps() { VM_InstructionHooks().variable = &VM_DoVariable; }
