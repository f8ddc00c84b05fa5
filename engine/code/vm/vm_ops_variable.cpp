// The interpreter's variable instructions. Every popped item is held by an
// owner that releases it, so a report that throws (or a failed store) never
// leaks what was taken off the stack.
#include "engine/code/vm/vm_ops_variable.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/globals.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm/vm_frames.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/code/vm/vm_ops_internal.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_call.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// A popped item, released when it goes out of scope.
struct HeldItem {
    // The tag in `type` decides what the destructor releases. Code that moves the contents
    // elsewhere retags the item, in most places as VM_TYPE_INT, which owns nothing.
    VMItem item;
    HeldItem() = default;
    // Copying is deleted because two holders of one item would each release the same reference. A
    // std::vector<HeldItem> therefore has to be built at its final size, as DoDup does.
    HeldItem(const HeldItem&) = delete;
    HeldItem& operator=(const HeldItem&) = delete;
    ~HeldItem() { VMItem_Release(&item); }
};

// A value this handler owns until it hands it over.
struct HeldValue {
    RValue v{};
    // Starts unset so that a path which returns before filling the value has nothing to free, and
    // so that FinishPush can tell that a read wrote nothing.
    HeldValue() { RValue_InitUnset(&v); }
    HeldValue(const HeldValue&) = delete;
    HeldValue& operator=(const HeldValue&) = delete;
    ~HeldValue() { RValue_FreeIfNeeded(&v); }
    // Gives the value away; this holder is left unset.
    RValue Take() {
        // The bits are copied without taking a new reference, so the holder has to be marked unset
        // afterwards. Otherwise its destructor would free what the receiver now owns.
        RValue out = v;
        RValue_InitUnset(&v);
        return out;
    }
};

// Ok means that no failure was met, yet a read may still leave its output unset, which FinishPush
// checks separately. Failed and NoInstance are still to be reported by the caller. Reported means
// the error has gone out already, so callers return false without a second message.
enum class Access { Ok, Failed, NoInstance, Reported };

// The fallback text keeps a null pointer out of the %s of the messages below.
const char* VarName(int32_t id) {
    const char* name = Variable_GetName(nullptr, id);
    return name != nullptr ? name : "<unknown variable>";
}

// For error messages only: an instance is shown by its own id, while another kind of object has no
// m_id to show and appears as the self code.
int32_t SelfId(ZMObjectBase* self) {
    return self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self)->m_id : VM_INSTANCE_SELF;
}

const char* TargetName(const VMExecFrame* f, int32_t code, int32_t id) {
    const char* name = Variable_TargetName(f->state->self, f->state->other, code, id);
    return name != nullptr ? name : "<unknown_object>";
}

// ReportError for a text that stops the run.
__attribute__((format(printf, 2, 3))) bool Fail(VMExecFrame* f, const char* format, ...) {
    // The text is built and va_end is run before anything is reported, because the report may
    // throw and leave this function. vsnprintf cuts the text at 1023 characters plus the
    // terminator.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ReportErrorText(text);
    // Reached when the report returns normally. The flag marks the frame as failed, and the false
    // result lets a bool handler write `return Fail(...)`.
    f->failed = true;
    return false;
}

// Pops an int-like item (int, bool, real, long or a variable holding a number).
bool PopInt(VMExecFrame* f, const char* what, int32_t* out) {
    // The number is copied into *out before the holder releases the item, so a variable holding a
    // string or an object gives up its reference on each return path.
    HeldItem held;
    if (!f->stack.Pop(&held.item)) {
        VM_Error(f, "%s :: Execution Error - stack underflow", what);
        return false;
    }
    VMItem& it = held.item;
    switch (it.type) {
        case VM_TYPE_INT: case VM_TYPE_BOOL: *out = it.i; return true;
        // Only the low 32 bits are kept: a long of 4294967297 gives index 1.
        case VM_TYPE_LONG: *out = int32_t(it.l); return true;
        // The detour through a 64-bit integer matters because casting a double straight to int32_t
        // is undefined in C++ when the value does not fit.
        case VM_TYPE_DOUBLE: *out = int32_t(VM_TruncToInt64(it.d)); return true;
        case VM_TYPE_FLOAT: *out = int32_t(VM_TruncToInt64(double(it.f))); return true;
        case VM_TYPE_VARIABLE: *out = RValue_ToInt32(&it.v); return true;
        default:
            VM_Error(f, "%s :: Execution Error - expected an index or instance, found item type %u", what, it.type);
            return false;
    }
}

// Pops the reference parts of a variable instruction: the instance code
// (unless in the word), the index (when the operand asks for one) and, for
// the stack-top code, the target value.
struct RefParts {
    // The instance code: either one of the VM_INSTANCE_ special codes or the number of an instance
    // or object. It selects the case in Read, Write and Delete.
    int32_t code = 0;
    int32_t id = -1;
    // Stays at ARRAY_INDEX_NONE when the operand asks for no index, and the access then concerns
    // the whole variable.
    int32_t index = ARRAY_INDEX_NONE;
    // On a read this becomes the `prepare` argument passed down to the element access. On a store
    // it makes FinishStore clear a flag of the value.
    bool arrayWrite = false;
    HeldValue target;  // stack-top and container codes: the target or container
    HeldValue key;     // container code: the key
};

// The stack order is fixed: instance code on top, then the index, then the target or container,
// then the key. Popping in another order would read an index as an instance. On false, whatever
// was already moved into `parts` is released by its holders.
bool PopRefParts(uint32_t word, const uint8_t* operand, VMExecFrame* f, const char* what, RefParts* parts) {
    const VMVariableRef ref = VM_DecodeVariableRef(word, operand);
    parts->id = ref.id;
    parts->arrayWrite = ref.arrayWrite;
    if (ref.instanceInWord) {
        parts->code = VM_SignedImmediate(word);
    } else if (!PopInt(f, what, &parts->code)) {
        return false;
    }
    // This replaces whatever code was chosen above. The immediate is read unsigned here, so 0xFFFF
    // adds 65535 to the base instead of subtracting 1, and the sum is formed in 64 bits before it
    // is narrowed.
    if (ref.instanceRelative) parts->code = int32_t(int64_t(VM_Immediate(word)) + VM_VARREF_RELATIVE_BASE);
    if (ref.hasIndex && !PopInt(f, what, &parts->index)) return false;
    if (parts->code == VM_INSTANCE_STACKTOP || parts->code == VM_INSTANCE_CONTAINER) {
        HeldItem held;
        if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &held.item)) return false;
        parts->target.v = held.item.v;
        // Retagging stops the holder from releasing the value that parts->target now owns.
        held.item.type = VM_TYPE_INT;  // ownership moved
    }
    // A container reference takes two values: the block above has taken the container, and the key
    // lies directly under it.
    if (parts->code == VM_INSTANCE_CONTAINER) {
        HeldItem held;
        if (!VM_PopTyped(f, VM_TYPE_VARIABLE, &held.item)) return false;
        parts->key.v = held.item.v;
        held.item.type = VM_TYPE_INT;
    }
    return true;
}

// --- arguments -------------------------------------------------------------------

// Which argument an id names, and the element index to apply inside it.
bool ArgumentSlot(int32_t id, int32_t index, int32_t* slot, int32_t* element) {
    // (The ids remembered in the state record while the table is unchanged.)
    CodeState::VM::BuiltinIds& ids = Code_State().vm.builtinIds;
    // The ids are looked up by name, and a negative result means the name has no id, which is why
    // both tests below check for it first.
    const int32_t argId = ids.argument.Of("argument");
    const int32_t arg0 = ids.argument0.Of("argument0");
    if (argId >= 0 && id == argId) {
        // The bare array name without an index picks no single argument, so it is refused. With
        // index 2 it gives slot 2 and no element.
        if (index == ARRAY_INDEX_NONE) return false;
        *slot = index;
        *element = ARRAY_INDEX_NONE;
        return true;
    }
    // With index 5, the id arg0 + 3 gives slot 3 and element 5: the number in the name picks the
    // argument and the index goes inside it. The slot is below VM_ARGUMENT_SLOTS here, but it may
    // still lie beyond the arguments that were passed.
    if (arg0 >= 0 && id >= arg0 && id < arg0 + VM_ARGUMENT_SLOTS) {
        *slot = id - arg0;
        *element = index;
        return true;
    }
    return false;
}

Access ReadArgument(VMExecFrame* f, int32_t id, int32_t index, RValue* out) {
    int32_t slot = 0, element = ARRAY_INDEX_NONE;
    // The slot can be negative, because a script may write a negative index on the argument array,
    // so it is checked before it is used as an offset.
    if (!ArgumentSlot(id, index, &slot, &element) || slot < 0) return Access::Failed;
    // With one argument passed, reading slot 2 gives undefined and no error. A write to the same
    // slot fails in WriteArgument.
    if (slot >= f->state->argCount || f->state->args == nullptr) {
        RValue_InitUndefined(out);  // the argument area is padded
        return Access::Ok;
    }
    RValue* source = &f->state->args[slot];
    // Without an element the whole argument is copied with its own reference, so the pushed value
    // outlives a later overwrite of the argument.
    if (element == ARRAY_INDEX_NONE) {
        RValue_CopyConstruct(out, source);
        return Access::Ok;
    }
    return Array_GetElement(out, source, f->state->self, element, false, false) ? Access::Ok : Access::Failed;
}

Access WriteArgument(VMExecFrame* f, int32_t id, int32_t index, RValue* value) {
    int32_t slot = 0, element = ARRAY_INDEX_NONE;
    if (!ArgumentSlot(id, index, &slot, &element) || slot < 0 || slot >= f->state->argCount ||
        f->state->args == nullptr)
        return Access::Failed;
    RValue* target = &f->state->args[slot];
    if (element == ARRAY_INDEX_NONE) {
        // The old content is released before the slot is overwritten. That cannot destroy the new
        // value, because the store holds its own reference to it until FinishStore is done.
        RValue_FreeIfNeeded(target);
        RValue_CopyConstruct(target, value);
        return Access::Ok;
    }
    return Array_SetIndexed(target, value, f->state->self, element) != 0 ? Access::Ok : Access::Failed;
}

// --- builtin scope -------------------------------------------------------------

bool GlobalFlagged(int32_t id) { return id >= VM_VARREF_RELATIVE_BASE && Variable_GlobalFlag(id) != 0; }

// Ids outside the builtin window address self's own variables.
bool OutsideBuiltinWindow(int32_t id) {
    // The window runs from the id of "argument_relative" up to and including 9999, so 9999 is a
    // builtin id and 10000 is a variable of self.
    const int32_t relative = Code_State().vm.builtinIds.argumentRelative.Of("argument_relative");
    return id < relative || id > 9999;
}

Access ReadObject(ZMObjectBase* object, int32_t id, int32_t index, bool prepare, RValue* out) {
    // self or other can be null, and this check turns that into a failed read for the callers that
    // pass them unchecked.
    if (object == nullptr) return Access::Failed;
    return Variable_GetOnObject(object, id, index, out, prepare, prepare) ? Access::Ok : Access::Failed;
}

Access ReadBuiltin(VMExecFrame* f, int32_t id, int32_t index, bool prepare, RValue* out) {
    // The order decides the scope: a global-flagged id goes to the globals even though it also
    // lies outside the builtin window, and only ids inside the window reach the builtin table.
    // WriteBuiltin tests in the same order, so a name is stored where it is read.
    if (GlobalFlagged(id)) return Variable_GetGlobal(id, index, out, prepare, prepare) ? Access::Ok : Access::Failed;
    if (OutsideBuiltinWindow(id)) return ReadObject(f->state->self, id, index, prepare, out);
    return BuiltinVariable_Get(f->state->self, id, index, out) ? Access::Ok : Access::Failed;
}

// Reads through a target number (object index, instance id or special code).
Access ReadTarget(VMExecFrame* f, int32_t target, int32_t id, int32_t index, bool prepare, RValue* out) {
    // The special codes are resolved from this frame first, since self and other belong to the
    // running code. Only the remaining numbers go to the lookup by target.
    switch (target) {
        case VM_INSTANCE_SELF: return ReadObject(f->state->self, id, index, prepare, out);
        case VM_INSTANCE_OTHER: return ReadObject(f->state->other, id, index, prepare, out);
        case VM_INSTANCE_GLOBAL:
            return Variable_GetGlobal(id, index, out, prepare, prepare) ? Access::Ok : Access::Failed;
        case VM_INSTANCE_NOONE: return Access::NoInstance;
        default: break;
    }
    if (Variable_GetByTargetNoError(target, id, index, out, prepare, prepare)) return Access::Ok;
    // The flag separates "no such instance" from "the instance has no such variable". It is read
    // straight after the failed lookup, before another access can change it.
    return Variable_NoInstanceFlag() ? Access::NoInstance : Access::Failed;
}

bool IsObjectKind(uint32_t kind) { return kind == VALUE_OBJECT || kind == VALUE_PTR; }
// Only picks the wording of the error in ReadFromValue. Kinds that are not listed are still
// converted to a number and looked up.
bool IsIndexKind(uint32_t kind) {
    return kind == VALUE_REAL || kind == VALUE_STRING || kind == VALUE_INT32 || kind == VALUE_INT64 ||
           kind == VALUE_BOOL || kind == VALUE_REF;
}

// Stack-top code: the popped value decides the target.
Access ReadFromValue(VMExecFrame* f, RValue* target, int32_t id, int32_t index, bool prepare, RValue* out) {
    // Objects are read directly, undefined and unset values are reported, and anything else is
    // converted to a number and treated as a target. The number 7 thus reads from whatever target
    // 7 names.
    const uint32_t kind = RValue_Kind(target);
    if (IsObjectKind(kind)) {
        // The output stays unset although the result is Ok, so FinishPush reports the variable as
        // not set.
        if (target->obj == nullptr) return Access::Ok;  // a null object reads nothing
        return ReadObject(target->obj, id, index, prepare, out);
    }
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        char text[256];
        snprintf(text, sizeof text, "Variable %s.%s(%d, %d) cannot be resolved.", "<undefined>", VarName(id), id,
                 index);
        // An unset value raises a script reference error, which a try block can take, while
        // undefined goes to the error report. Either call may throw; if it returns, the frame is
        // marked as failed below.
        if (kind == VALUE_UNSET) {
            JS_ThrowReferenceError(text);
        } else {
            ReportErrorText(text);
        }
        f->failed = true;
        return Access::Reported;
    }
    const int32_t number = RValue_ToInt32(target);
    const Access a = ReadTarget(f, number, id, index, prepare, out);
    if (a == Access::NoInstance) {
        // NoInstance is turned into Reported here, because the number came from a popped value and
        // FinishPush would print the stack-top code instead of it.
        if (IsIndexKind(kind)) {
            Fail(f, "Unable to find instance for object index %d", number);
        } else {
            Fail(f, "Unable to get object for index %d\n", number);
        }
        return Access::Reported;
    }
    return a;
}

// --- locals, statics, argument scopes and containers ------------------------------

Access WriteObject(ZMObjectBase* object, int32_t id, int32_t index, RValue* value);

// Makes the locals object the array owner and the collector holder of an access.
class LocalsAccess {
public:
    // m_owner is declared first, so the array owner is switched first, and the old slot holder is
    // saved before the body replaces it. The destructor puts the holder back before m_owner ends.
    explicit LocalsAccess(ZMObjectBase* locals)
        : m_owner(int64_t(reinterpret_cast<intptr_t>(locals))), m_savedHolder(Variable_GetSlotHolder()) {
        Variable_SetSlotHolder(locals);
    }
    // Restoring in a destructor also covers an access that throws out of a script error.
    ~LocalsAccess() { Variable_SetSlotHolder(m_savedHolder); }
    LocalsAccess(const LocalsAccess&) = delete;
    LocalsAccess& operator=(const LocalsAccess&) = delete;

private:
    ArrayOwnerScope m_owner;
    ZMObjectBase* m_savedHolder;
};

// A slot of an object's own variables, reached as the locals' direct slots are.
Access ReadSlot(VMExecFrame* f, ZMObjectBase* holder, int32_t id, int32_t index, bool prepare, RValue* out) {
    // Even a read creates the slot if it is missing. A fresh slot that still holds unset is
    // reported by FinishPush as not set before reading.
    RValue* slot = holder->GetOrCreateVar(id);
    if (slot == nullptr) return Access::Failed;
    LocalsAccess access(holder);
    return Array_GetElement(out, slot, f->state->self, index, prepare, prepare) ? Access::Ok : Access::Failed;
}

Access WriteSlot(VMExecFrame* f, ZMObjectBase* holder, int32_t id, int32_t index, RValue* value) {
    RValue* slot = holder->GetOrCreateVar(id);
    if (slot == nullptr) return Access::Failed;
    LocalsAccess access(holder);
    // Entered after the slot holder is switched and left before it is restored, so both name the
    // same object for the whole store.
    GCContextScope context(holder);
    Array_SetIndexed(slot, value, f->state->self, index);
    return Access::Ok;
}

Access ReadStatic(VMExecFrame* f, int32_t id, int32_t index, bool prepare, RValue* out) {
    // VM_FrameStatics may give null. ReadObject turns that into a failure, while WriteStatic
    // accepts the store and drops the value.
    return ReadObject(VM_FrameStatics(f), id, index, prepare, out);
}

Access WriteStatic(VMExecFrame* f, int32_t id, int32_t index, RValue* value) {
    ZMObjectBase* statics = VM_FrameStatics(f);
    if (statics == nullptr) return Access::Ok;  // no code object: nothing is written
    return WriteObject(statics, id, index, value);
}

// The object holding the variables of an argument scope n levels out: n
// parent links from the locals, then the object in slot 0 of that scope and
// the object in slot 1 of that one.
ZMObjectBase* ArgumentScope(VMExecFrame* f, int32_t levels) {
    // For n = 1 the walk goes from the locals to their m_prototype, then to the object in its slot
    // 0, then to the object in slot 1 of that one. A missing parent, or a slot that holds no
    // object, ends the walk with null, which the callers pass to ScopeMissing.
    ZMObjectBase* scope = VM_FrameLocals(f);
    for (int32_t k = 0; k < levels && scope != nullptr; ++k) scope = scope->m_prototype;
    for (int32_t slotIndex = 0; slotIndex < 2 && scope != nullptr; ++slotIndex) {
        const RValue* slot = scope->GetOrCreateVar(slotIndex);
        scope = slot != nullptr && RValue_Kind(slot) == VALUE_OBJECT ? slot->obj : nullptr;
    }
    return scope;
}

Access ScopeMissing(VMExecFrame* f, int32_t levels, int32_t slot) {
    VM_Error(f, "Unable to find any instance for argument scope '%d / %d'", levels, slot);
    return Access::Reported;
}

Access ReadArgumentScope(VMExecFrame* f, int32_t id, int32_t index, bool prepare, RValue* out) {
    // The id packs two numbers: the low byte is the slot and the next byte the number of levels.
    // An id of 0x0203 means slot 3, two levels out.
    const int32_t slot = id & 0xFF;
    const int32_t levels = (id >> 8) & 0xFF;
    // Level 0 is the frame's own argument area, which needs no walk. As in ReadArgument, a slot
    // beyond the passed arguments reads as undefined.
    if (levels == 0) {
        if (slot >= f->state->argCount || f->state->args == nullptr) {
            RValue_InitUndefined(out);
            return Access::Ok;
        }
        return Array_GetElement(out, &f->state->args[slot], f->state->self, index, prepare, prepare) ? Access::Ok
                                                                                                     : Access::Failed;
    }
    ZMObjectBase* scope = ArgumentScope(f, levels);
    if (scope == nullptr) return ScopeMissing(f, levels, slot);
    return ReadSlot(f, scope, slot, index, prepare, out);
}

Access WriteArgumentScope(VMExecFrame* f, int32_t id, int32_t index, RValue* value) {
    const int32_t slot = id & 0xFF;
    const int32_t levels = (id >> 8) & 0xFF;
    if (levels == 0) {
        if (slot >= f->state->argCount || f->state->args == nullptr) return Access::Failed;
        if (index == ARRAY_INDEX_NONE) {
            // Replaces the whole argument: the old value is freed first, and the copy then takes a
            // reference separate from the one the store still holds.
            RValue_FreeIfNeeded(&f->state->args[slot]);
            RValue_CopyConstruct(&f->state->args[slot], value);
            return Access::Ok;
        }
        return Array_SetIndexed(&f->state->args[slot], value, f->state->self, index) == 0 ? Access::Ok : Access::Failed;
    }
    ZMObjectBase* scope = ArgumentScope(f, levels);
    if (scope == nullptr) return ScopeMissing(f, levels, slot);
    return WriteSlot(f, scope, slot, index, value);
}

// The text of a container key; false when it has none.
bool KeyText(const RValue* key, std::string* text) {
    RValue converted;
    RValue_InitUnset(&converted);
    // The conversion can fail, for instance when it raises a script error. In that case *text is
    // left as it was.
    JS_ToString(&converted, key);
    const bool ok = RValue_Kind(&converted) == VALUE_STRING;
    if (ok) *text = RValue_GetStringOrEmpty(&converted);
    // Freed only after the characters were copied into the std::string, since the pointer taken
    // above belongs to `converted`.
    RValue_FreeIfNeeded(&converted);
    return ok;
}

bool IsClass(const ZMObjectBase* obj, const char* name) {
    return obj->m_class != nullptr && std::strcmp(obj->m_class, name) == 0;
}

Access Unresolved(VMExecFrame* f, const RValue* container, int32_t id, int32_t index) {
    char text[256];
    snprintf(text, sizeof text, "Variable %s.%s(%d, %d) cannot be resolved.", "<undefined>", VarName(id), id, index);
    // The same split as in ReadFromValue: unset raises a reference error that scripts can catch,
    // and the other kinds that come here give an error report.
    if (RValue_Kind(container) == VALUE_UNSET) {
        JS_ThrowReferenceError(text);
    } else {
        ReportErrorText(text);
    }
    f->failed = true;
    return Access::Reported;
}

// Container code: the container (an array, a struct, or an instance or object
// number) and the key were popped.
Access ReadContainer(VMExecFrame* f, RefParts* p, RValue* out) {
    RValue* container = &p->target.v;
    const uint32_t kind = RValue_Kind(container);
    // The container's kind decides how the key is used: an integer index for an array, a member
    // name for an object, and a variable name when the container is a number that stands for a
    // target.
    if (kind == VALUE_ARRAY)
        return Array_GetElement(out, container, f->state->self, RValue_ToInt32(&p->key.v), false, false) ? Access::Ok
                                                                                                 : Access::Failed;
    if (IsObjectKind(kind) && container->obj != nullptr) {
        // Objects of class "Array" take the key as a value, without the conversion to text that
        // other objects need.
        if (IsClass(container->obj, "Array")) return JS_ArrayLikeGet(container, &p->key.v, out) ? Access::Ok : Access::Failed;
        std::string name;
        if (!KeyText(&p->key.v, &name)) {
            Fail(f, "could not convert array-style access key to a string");
            return Access::Reported;
        }
        RValue_FreeIfNeeded(out);
        RValue_InitUnset(out);
        JS_GetValueDeref(container->obj, out, name.c_str());
        // A member that does not exist reads as undefined. Without this step the unset output
        // would make FinishPush report an error.
        if (RValue_Kind(out) == VALUE_UNSET) RValue_InitUndefined(out);
        return Access::Ok;
    }
    // Objects that arrive here have a null pointer, since the branch above took the others.
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET || IsObjectKind(kind)) return Unresolved(f, container, p->id, p->index);
    const int32_t number = RValue_ToInt32(container);
    std::string name;
    if (!KeyText(&p->key.v, &name)) {
        Fail(f, "could not convert array-style access key to a string");
        return Access::Reported;
    }
    // The key text becomes a variable id, so the key "hp" on target 7 reads the same variable as
    // 7.hp. There is no further index, as the key has taken its place.
    const Access a = ReadTarget(f, number, Variable_GetId(nullptr, name.c_str()), ARRAY_INDEX_NONE, false, out);
    if (a == Access::NoInstance) {
        Fail(f, "Unable to get object for index %d\n", number);
        return Access::Reported;
    }
    return a;
}

// Delete mode pushes whether the member went away.
void PushBoolVariable(VMExecFrame* f, bool value) {
    VMItem item;
    // The result is pushed as a variable item holding a bool, not as a VM_TYPE_BOOL item, so code
    // that pops it with VM_TYPE_VARIABLE finds the type it expects.
    item.type = VM_TYPE_VARIABLE;
    RValue_InitBool(&item.v, value ? 1 : 0);
    f->stack.Push(item);
}

bool DeleteMember(ZMObjectBase* obj, const char* name) {
    const ObjectDeletePropertyHook remove =
        obj->m_deleteProperty != nullptr ? obj->m_deleteProperty : &JS_DefaultDeleteProperty;
    RValue result;
    // Starts as undefined, so a hook that writes no result counts as "not deleted".
    RValue_InitUndefined(&result);
    remove(obj, &result, name, false);
    const bool deleted = JS_ToBoolean(&result);
    RValue_FreeIfNeeded(&result);
    return deleted;
}

// In delete mode `value` is null, because Delete passes nullptr. Each path that uses the value
// must therefore stay behind a test of deleteMode.
Access WriteContainer(VMExecFrame* f, RefParts* p, RValue* value, bool deleteMode) {
    RValue* container = &p->target.v;
    const uint32_t kind = RValue_Kind(container);
    if (deleteMode && (kind == VALUE_UNSET || (IsObjectKind(kind) && container->obj == nullptr))) {
        JS_ThrowReferenceError("Cannot find variable to delete");
        f->failed = true;
        return Access::Reported;
    }
    if (kind == VALUE_ARRAY && !deleteMode) {
        // The store goes into the array the value refers to, not a copy.
        const int32_t index = RValue_ToInt32(&p->key.v);
        // A value without array storage has no owner to adopt, so the current owner is kept for
        // it.
        ArrayOwnerScope owner(container->arr != nullptr ? container->arr->m_owner : ArrayOwner_Save());
        return Array_SetIndexed(container, value, f->state->self, index) == 0 ? Access::Ok : Access::Failed;
    }
    if (kind == VALUE_OBJECT && container->obj != nullptr) {
        ZMObjectBase* obj = container->obj;
        std::string name;
        if (!KeyText(&p->key.v, &name)) {
            Fail(f, "could not convert array-style access key to a string");
            return Access::Reported;
        }
        if (deleteMode) {
            PushBoolVariable(f, DeleteMember(obj, name.c_str()));
            return Access::Ok;
        }
        RValue current;
        RValue_InitUnset(&current);
        JS_GetOwnProperty(obj, &current, name.c_str());
        // A property with a setter must have that setter called. The plain store below would
        // bypass it and write the variable directly.
        if (JS_IsAccessorValue(&current)) {
            JS_AccessorSet(obj, value, &current);
            return Access::Ok;
        }
        return WriteObject(obj, Variable_GetId(obj, name.c_str()), ARRAY_INDEX_NONE, value);
    }
    // Arrays, numbers and other kinds without named members end here: nothing is removed, and
    // false is pushed so that the stack still gets its one result.
    if (deleteMode) {
        PushBoolVariable(f, false);
        return Access::Ok;
    }
    std::string key;
    // The result is ignored on purpose: a key without text leaves `key` empty, and the message is
    // still printed.
    KeyText(&p->key.v, &key);
    Fail(f, "Variable %s[%s](%d, %d) cannot be resolved.", "<unknown>", key.c_str(), p->id, p->index);
    return Access::Reported;
}

// `out` has to come in unset, because several cases return Ok without writing it and FinishPush
// uses the kind to notice that.
Access Read(VMExecFrame* f, RefParts* p, RValue* out) {
    const bool prepare = p->arrayWrite;
    switch (p->code) {
        case VM_INSTANCE_SELF: case VM_INSTANCE_SELF_OR_LOCAL:
            return ReadObject(f->state->self, p->id, p->index, prepare, out);
        case VM_INSTANCE_OTHER: return ReadObject(f->state->other, p->id, p->index, prepare, out);
        case VM_INSTANCE_NOONE: return Access::NoInstance;
        case VM_INSTANCE_GLOBAL:
            return Variable_GetGlobal(p->id, p->index, out, prepare, prepare) ? Access::Ok : Access::Failed;
        case VM_INSTANCE_BUILTIN: return ReadBuiltin(f, p->id, p->index, prepare, out);
        case VM_INSTANCE_STACKTOP: return ReadFromValue(f, &p->target.v, p->id, p->index, prepare, out);
        case VM_INSTANCE_UNSET: return Access::Ok;  // always "not set"
        case VM_INSTANCE_ARGUMENTS: return ReadArgument(f, p->id, p->index, out);
        case VM_INSTANCE_LOCAL: return ReadSlot(f, VM_FrameLocals(f), p->id, p->index, prepare, out);
        case VM_INSTANCE_CONTAINER: return ReadContainer(f, p, out);
        case VM_INSTANCE_ARGSCOPE: return ReadArgumentScope(f, p->id, p->index, prepare, out);
        case VM_INSTANCE_STATIC: return ReadStatic(f, p->id, p->index, prepare, out);
        default:
            return ReadTarget(f, p->code, p->id, p->index, prepare, out);
    }
}

// Reports the index error left by the last element access, if any.
bool ReportIndexError(VMExecFrame* f, const char* what, const RefParts& p) {
    PendingIndexError& e = Value_State().indexError;
    // The element access does not report a bad index itself but leaves it in this shared record.
    // FinishPush and FinishStore clear the record before the access, so an error found here
    // belongs to that access.
    if (!e.set) return false;
    // Cleared before the report because VM_Error may throw, and the flag would otherwise stay set
    // after the error was reported.
    e.set = false;
    VM_Error(f, "%s :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)", what, e.index,
             e.length, p.code, VarName(p.id), p.id, p.index);
    return true;
}

// A local named in the operand without an index or array write: its id, else -1.
inline int32_t PlainLocalId(uint32_t word, const uint8_t* operand) {
    // A missing operand gives -1, which leaves the instruction to the general path.
    if (operand == nullptr || VM_SignedImmediate(word) != VM_INSTANCE_LOCAL) return -1;
    const uint32_t w = VM_ReadU32(operand);
    constexpr uint32_t kFlags = VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_INSTANCE_RELATIVE | VM_VARREF_NO_INDEX |
                                VM_VARREF_ARRAY_WRITE;
    // One comparison checks four bits: the immediate and no-index flags must be set, and the
    // relative and array-write flags must be clear. A reference that passes needs nothing from the
    // stack beyond a stored value.
    if ((w & kFlags) != (VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX)) return -1;
    return int32_t(w & VM_VARREF_ID_MASK);
}

// A user variable of self named in the operand without an index or array
// write: its id, else -1 (builtin ids go the general way).
inline int32_t PlainSelfUserId(uint32_t word, const uint8_t* operand) {
    if (operand == nullptr || VM_SignedImmediate(word) != VM_INSTANCE_SELF) return -1;
    const uint32_t w = VM_ReadU32(operand);
    constexpr uint32_t kFlags = VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_INSTANCE_RELATIVE | VM_VARREF_NO_INDEX |
                                VM_VARREF_ARRAY_WRITE;
    if ((w & kFlags) != (VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX)) return -1;
    const int32_t id = int32_t(w & VM_VARREF_ID_MASK);
    // The id limit is needed because a plain slot copy would miss whatever the general access does
    // for an id below the user range.
    return id >= kVariableUserIdBase ? id : -1;
}

// An argument named in the operand without an index or array write: its id, else -1.
inline int32_t PlainArgumentId(uint32_t word, const uint8_t* operand) {
    if (operand == nullptr || VM_SignedImmediate(word) != VM_INSTANCE_ARGUMENTS) return -1;
    const uint32_t w = VM_ReadU32(operand);
    constexpr uint32_t kFlags = VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_INSTANCE_RELATIVE | VM_VARREF_NO_INDEX |
                                VM_VARREF_ARRAY_WRITE;
    if ((w & kFlags) != (VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX)) return -1;
    return int32_t(w & VM_VARREF_ID_MASK);
}

bool FinishPush(VMExecFrame* f, RefParts* p);

bool DoPushVariable(uint32_t word, const uint8_t* operand, VMExecFrame* f) {
    // An argument holding a real: copied straight from the argument area.
    if (const int32_t id = PlainArgumentId(word, operand); id >= 0) {
        int32_t slot = 0, element = ARRAY_INDEX_NONE;
        // The shortcuts pop nothing before they are sure to succeed, so falling through to
        // PopRefParts still finds the stack as the instruction expects it.
        if (ArgumentSlot(id, ARRAY_INDEX_NONE, &slot, &element) && element == ARRAY_INDEX_NONE && slot >= 0 &&
            slot < f->state->argCount && f->state->args != nullptr &&
            RValue_Kind(&f->state->args[slot]) == VALUE_REAL) {
            Value_State().indexError.set = false;
            VMItem item;
            item.type = VM_TYPE_VARIABLE;
            // A bitwise copy is enough only because a real owns no reference. Strings, arrays and
            // objects need a counted copy and take the general path.
            item.v = f->state->args[slot];
            f->stack.Push(item);
            return true;
        }
    }
    // A local holding a real: copied straight from its slot.
    if (const int32_t id = PlainLocalId(word, operand); id >= 0) {
        const RValue* slot = VM_FrameLocals(f)->GetOrCreateVar(id);
        if (slot != nullptr && RValue_Kind(slot) == VALUE_REAL) {
            // Clears a leftover index error just as FinishPush would, so the shortcut leaves the
            // same shared state behind.
            Value_State().indexError.set = false;
            VMItem item;
            item.type = VM_TYPE_VARIABLE;
            item.v = *slot;
            f->stack.Push(item);
            return true;
        }
    }
    // An own variable of self holding a real: copied straight from its slot.
    if (const int32_t id = PlainSelfUserId(word, operand); id >= 0 && f->state->self != nullptr) {
        // Only looks the variable up and does not create it. When self has no such variable of its
        // own, the general path resolves or reports it.
        const RValue* slot = f->state->self->FindOwnVar(id);
        if (slot != nullptr && RValue_Kind(slot) == VALUE_REAL) {
            Value_State().indexError.set = false;
            VMItem item;
            item.type = VM_TYPE_VARIABLE;
            item.v = *slot;
            f->stack.Push(item);
            return true;
        }
    }
    RefParts parts;
    if (!PopRefParts(word, operand, f, "Push", &parts)) return false;
    return FinishPush(f, &parts);
}

}  // namespace

// Skips decoding and popping: the caller already has the id and index, and the local code uses
// neither target nor key, so those stay unset. Errors are reported as for a normal push.
bool VM_PushLocalElement(VMExecFrame* f, int32_t id, int32_t index) {
    RefParts parts;
    parts.code = VM_INSTANCE_LOCAL;
    parts.id = id;
    parts.index = index;
    return FinishPush(f, &parts);
}

namespace {

// Reads the variable the parts name and pushes it; false (reported) when it
// cannot be read.
bool FinishPush(VMExecFrame* f, RefParts* p) {
    RefParts& parts = *p;
    HeldValue out;
    Value_State().indexError.set = false;
    const Access a = Read(f, &parts, &out.v);
    if (a == Access::Reported) return false;
    // parts.code is the number the instruction named, which makes it right for this message.
    // Targets that came from a popped value were reported earlier with their own number.
    if (a == Access::NoInstance) {
        VM_Error(f, "Unable to find any instance for object index '%d' name '%s'", parts.code,
                 TargetName(f, parts.code, parts.id));
        return false;
    }
    // Checked before the unset test, because an index out of range can leave the output unset too
    // and the range message says more.
    if (ReportIndexError(f, "Push", parts)) return false;
    // This also covers a failed read that wrote nothing. The "Variable Get" message further down
    // is left for failures where the output does hold something.
    if (RValue_Kind(&out.v) == VALUE_UNSET) {
        VM_Error(f, "Variable %s.%s(%d, %d) not set before reading it.", TargetName(f, parts.code, parts.id),
                 VarName(parts.id), parts.id, parts.index);
        return false;
    }
    if (a == Access::Failed) {
        // Shows the instance's real id in place of the self code, so the message tells which
        // instance was running.
        const int32_t shown =
            parts.code == VM_INSTANCE_SELF && f->state->self != nullptr ? SelfId(f->state->self) : parts.code;
        VM_Error(f, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", shown, VarName(parts.id), parts.id,
                 parts.index);
        return false;
    }
    VMItem item;
    item.type = VM_TYPE_VARIABLE;
    // The reference moves to the stack item. On the earlier returns `out` still owns whatever was
    // read and frees it.
    item.v = out.Take();
    f->stack.Push(item);
    return true;
}

// push.l / push.g / push.b: the operand is the variable id.
bool DoPushScoped(uint32_t word, const uint8_t* operand, VMExecFrame* f) {
    const uint8_t op = VM_Opcode(word);
    if (operand == nullptr) {
        VM_Error(f, "Push :: Execution Error - Instruction malformed");
        return false;
    }
    // The operand shares its word with flag bits, so the id is masked out. These opcodes fix the
    // scope themselves and pop no instance or index.
    const int32_t id = int32_t(VM_ReadU32(operand) & VM_VARREF_ID_MASK);
    HeldValue out;
    if (op == VM_OP_PUSHL) {
        ZMObjectBase* locals = VM_FrameLocals(f);
        const RValue* slot = locals->GetOrCreateVar(id);
        if (slot == nullptr || RValue_Kind(slot) == VALUE_UNSET) {
            VM_Error(f, "local variable %s(%d) not set before reading it.", VM_FrameLocalName(f, id), id);
            return false;
        }
        // The slot keeps its own reference. A plain bit copy would leave the stack and the local
        // sharing one.
        RValue_CopyConstruct(&out.v, slot);
    } else if (op == VM_OP_PUSHG) {
        Variable_GetGlobal(id, ARRAY_INDEX_NONE, &out.v);
        // The result of the lookup is not needed: a failed one leaves the output unset and is
        // caught here.
        if (RValue_Kind(&out.v) == VALUE_UNSET) {
            VM_Error(f, "global variable name '%s' index (%d) not set before reading it.", VarName(id), id);
            return false;
        }
    } else {
        const int32_t count = BuiltinVariable_GetCount();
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
    if (GlobalFlagged(id)) return Variable_SetGlobal(id, index, value) ? Access::Ok : Access::Failed;
    if (OutsideBuiltinWindow(id)) return WriteObject(f->state->self, id, index, value);
    const BuiltinVariable* entry = BuiltinVariable_GetEntry(id);
    if (entry == nullptr) return Access::Failed;
    // An entry without a setter is read-only. It gets its own message with the builtin's name, and
    // Reported keeps FinishStore from adding the general one.
    if (entry->setter == nullptr) {
        Fail(f, "unable to set built in variable %s\n", entry->name);
        return Access::Reported;
    }
    return BuiltinVariable_Set(f->state->self, id, index, value) ? Access::Ok : Access::Failed;
}

Access WriteToValue(VMExecFrame* f, RValue* target, int32_t id, int32_t index, RValue* value) {
    const uint32_t kind = RValue_Kind(target);
    if (IsObjectKind(kind)) {
        if (target->obj == nullptr) return Access::Failed;
        return WriteObject(target->obj, id, index, value);
    }
    // Only numeric kinds and references are taken as a target number. A string, which
    // ReadFromValue would convert, ends in the error below.
    if (kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL || kind == VALUE_REF) {
        const int32_t number = RValue_ToInt32(target);
        switch (number) {
            case VM_INSTANCE_SELF: return WriteObject(f->state->self, id, index, value);
            case VM_INSTANCE_OTHER: return WriteObject(f->state->other, id, index, value);
            case VM_INSTANCE_GLOBAL: return Variable_SetGlobal(id, index, value) ? Access::Ok : Access::Failed;
            default: return Variable_SetByTarget(number, id, index, value) ? Access::Ok : Access::Failed;
        }
    }
    Fail(f, "Variable %s.%s(%d, %d) cannot be resolved.", "<unknown>", VarName(id), id, index);
    return Access::Reported;
}

// Unlike Read, this refuses codes that name no single place to store into. The remaining negative
// codes are caught in the default case, so Variable_SetByTarget gets only numbers from 0 up.
Access Write(VMExecFrame* f, RefParts* p, RValue* value) {
    switch (p->code) {
        case VM_INSTANCE_SELF: return WriteObject(f->state->self, p->id, p->index, value);
        case VM_INSTANCE_OTHER: return WriteObject(f->state->other, p->id, p->index, value);
        case VM_INSTANCE_ALL: case VM_INSTANCE_NOONE: case -11: case -12: case VM_INSTANCE_UNSET:
            return InvalidObject(f, p->code);
        case VM_INSTANCE_GLOBAL: return Variable_SetGlobal(p->id, p->index, value) ? Access::Ok : Access::Failed;
        case VM_INSTANCE_BUILTIN: return WriteBuiltin(f, p->id, p->index, value);
        case VM_INSTANCE_SELF_OR_LOCAL:
            if (GlobalFlagged(p->id))
                return Variable_SetGlobal(p->id, p->index, value) ? Access::Ok : Access::Failed;
            return WriteObject(f->state->self, p->id, p->index, value);
        case VM_INSTANCE_STACKTOP: return WriteToValue(f, &p->target.v, p->id, p->index, value);
        case VM_INSTANCE_ARGUMENTS: return WriteArgument(f, p->id, p->index, value);
        case VM_INSTANCE_LOCAL: return WriteSlot(f, VM_FrameLocals(f), p->id, p->index, value);
        case VM_INSTANCE_CONTAINER: return WriteContainer(f, p, value, false);
        case VM_INSTANCE_ARGSCOPE: return WriteArgumentScope(f, p->id, p->index, value);
        case VM_INSTANCE_STATIC: return WriteStatic(f, p->id, p->index, value);
        default:
            if (p->code < 0) return InvalidObject(f, p->code);
            return Variable_SetByTarget(p->code, p->id, p->index, value) ? Access::Ok : Access::Failed;
    }
}

// The value of a store, converted by type 2. *nothing: type 9 stores nothing.
bool PopStoreValue(VMExecFrame* f, uint32_t type1, uint32_t type2, HeldValue* value, bool* nothing,
                   bool* deleteMode) {
    *nothing = false;
    *deleteMode = false;
    // Nothing is popped for the value. DoPop still takes the reference parts off the stack, then
    // returns without storing.
    if (type2 == VM_TYPE_UNDEFINED) {
        *nothing = true;
        return true;
    }
    // A delete has no value on the stack either; DoPop hands the popped reference to Delete.
    if (type2 == VM_TYPE_DELETE && type1 == VM_TYPE_VARIABLE) {
        *deleteMode = true;
        return true;
    }
    if (type2 > VM_TYPE_STRING) {
        VM_Error(f, "Pop :: Execution Engine");
        return false;
    }
    HeldItem held;
    if (!VM_PopTyped(f, type2, &held.item)) return false;
    VMItem& it = held.item;
    switch (type2) {
        case VM_TYPE_DOUBLE: RValue_InitReal(&value->v, it.d); break;
        case VM_TYPE_FLOAT: RValue_InitReal(&value->v, double(it.f)); break;
        // Integers are stored as reals, so an int 5 becomes 5.0.
        case VM_TYPE_INT: RValue_InitReal(&value->v, double(it.i)); break;
        case VM_TYPE_LONG:
            // A variable keeps the exact 64-bit integer. The other form goes through a double,
            // which is exact only up to 2^53: 9007199254740993 becomes 9007199254740992.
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
            // A null string pointer must not stay tagged as a string, so the value becomes
            // undefined.
            if (it.s == nullptr) RValue_InitUndefined(&value->v);
            // Clearing the pointer completes the move; otherwise the holder would drop the
            // reference that the value now owns.
            it.s = nullptr;
            break;
        default: break;
    }
    return true;
}

// Delete mode: the variable goes away where the target allows it, and
// whether it did is pushed.
bool Delete(VMExecFrame* f, RefParts* p) {
    // Each path that returns true pushes exactly one result. When an error was raised, false is
    // returned and nothing is pushed.
    switch (p->code) {
        case VM_INSTANCE_CONTAINER: return WriteContainer(f, p, nullptr, true) == Access::Ok;
        case VM_INSTANCE_STACKTOP: {
            RValue* target = &p->target.v;
            const uint32_t kind = RValue_Kind(target);
            if (kind == VALUE_UNSET || (IsObjectKind(kind) && target->obj == nullptr)) {
                JS_ThrowReferenceError("Cannot find variable to delete");
                f->failed = true;
                return false;
            }
            // The member name comes from the variable id. For a target that is not a VALUE_OBJECT
            // the && stops before target->obj is used, and false is pushed.
            PushBoolVariable(f, kind == VALUE_OBJECT && DeleteMember(target->obj, VarName(p->id)));
            return true;
        }
        case VM_INSTANCE_LOCAL: {
            const RValue* slot = VM_FrameLocals(f)->GetOrCreateVar(p->id);
            // A local's slot is not removed or changed. The pushed result only tells whether it
            // already holds undefined.
            PushBoolVariable(f, slot != nullptr && RValue_Kind(slot) == VALUE_UNDEFINED);
            return true;
        }
        default:
            PushBoolVariable(f, false);
            return true;
    }
}

bool Malformed(VMExecFrame* f) {
    VM_Error(f, "Pop :: Execution Error - Instruction malformed");
    return false;
}

// Pops items (top first) until they take exactly `bytes` bytes.
bool PopBytes(VMExecFrame* f, int32_t bytes, std::vector<VMItem>* items) {
    // Items are whole, so the count can overshoot: asking for 8 bytes with items of 4 and 16 bytes
    // on top takes 20 and returns false. The popped items stay in the vector in either case, and
    // the caller has to push them back or release them.
    int32_t taken = 0;
    while (taken < bytes) {
        VMItem item;
        if (!f->stack.Pop(&item)) return false;
        items->push_back(item);
        taken += int32_t(VMStack_ItemSize(item.type));
    }
    return taken == bytes;
}

void ReleaseItems(std::vector<VMItem>* items) {
    for (VMItem& item : *items) VMItem_Release(&item);
    items->clear();
}

// Swap form: the top item (of type 2) sinks under the next L bytes of items
// (L = the immediate's signed low byte x 4); then the signed high byte x 4
// bytes are dropped from the top.
bool DoPopSwap(uint32_t word, VMExecFrame* f) {
    const uint32_t type2 = VM_Type2(word);
    const uint32_t size = VMStack_ItemSize(type2);
    // Each byte is signed and counts units of 4: the immediate 0x0104 gives below = 16 and drop =
    // 4. A byte of 0x80 or more becomes negative and is rejected before anything is popped.
    const int32_t below = int32_t(int8_t(VM_Immediate(word) & 0xFF)) * 4;
    const int32_t drop = int32_t(int8_t(VM_Immediate(word) >> 8)) * 4;
    if (size == 0 || below < 0 || drop < 0) return Malformed(f);
    HeldItem top;
    if (!VM_PopTyped(f, type2, &top.item)) return false;
    std::vector<VMItem> moved;
    if (!PopBytes(f, below, &moved)) {
        // Put back what was taken so the stack is released whole.
        for (size_t k = moved.size(); k-- > 0;) f->stack.Push(moved[k]);
        return Malformed(f);
    }
    f->stack.Push(top.item);
    // The stack owns the item from here on; the new tag keeps the holder from releasing it a
    // second time.
    top.item.type = VM_TYPE_UNDEFINED;
    // `moved` has its topmost item first, so pushing from the back restores the old order. A stack
    // of b, a, t with t on top becomes t, b, a.
    for (size_t k = moved.size(); k-- > 0;) f->stack.Push(moved[k]);
    std::vector<VMItem> dropped;
    const bool whole = PopBytes(f, drop, &dropped);
    // Releases the dropped items even when their sizes did not add up, before the error is
    // reported.
    ReleaseItems(&dropped);
    return whole ? true : Malformed(f);
}

bool FinishStore(VMExecFrame* f, RefParts* p, HeldValue* held);

bool DoPop(uint32_t word, const uint8_t* operand, VMExecFrame* f) {
    const uint32_t type1 = VM_Type1(word);
    const uint32_t type2 = VM_Type2(word);
    // In this form type 1 only marks the swap. There is no variable reference, so the operand is
    // not passed on.
    if (type1 == VM_TYPE_ERROR) return DoPopSwap(word, f);
    if (type1 != VM_TYPE_INT && type1 != VM_TYPE_VARIABLE) return Malformed(f);
    // A real stored into a local whose slot holds nothing to release.
    if (type1 == VM_TYPE_VARIABLE && (type2 == VM_TYPE_DOUBLE || type2 == VM_TYPE_VARIABLE)) {
        if (const int32_t id = PlainLocalId(word, operand); id >= 0) {
            RValue* slot = VM_FrameLocals(f)->GetOrCreateVar(id);
            // The slot is overwritten without being freed, so this is allowed only when its old
            // value has nothing to give back. Objects are excluded by their own test.
            if (slot != nullptr && !RValue_NeedsRelease(slot->kind) && RValue_Kind(slot) != VALUE_OBJECT) {
                VMItem item;
                // If the top item is not a double, the general path below runs and reports the
                // mismatch.
                if (type2 == VM_TYPE_DOUBLE && f->stack.PopType(VM_TYPE_DOUBLE, &item)) {
                    Value_State().indexError.set = false;
                    RValue_InitReal(slot, item.d);
                    return true;
                }
                RValue top;
                // The top is only looked at first: unless it is a real it stays on the stack for
                // the general path. A real owns nothing, so it can be copied by its bits and
                // dropped.
                if (type2 == VM_TYPE_VARIABLE && f->stack.PeekVariable(&top) && RValue_Kind(&top) == VALUE_REAL) {
                    Value_State().indexError.set = false;
                    *slot = top;
                    f->stack.DropTop();
                    return true;
                }
            }
        }
    }
    RefParts parts;
    HeldValue value;
    bool nothing = false;
    bool deleteMode = false;
    // Type 1 tells which lies on top: for VM_TYPE_INT the value is above the reference parts, for
    // VM_TYPE_VARIABLE the reference parts are above the value. Swapping the two calls would read
    // a value as an instance code.
    if (type1 == VM_TYPE_INT) {
        if (!PopStoreValue(f, type1, type2, &value, &nothing, &deleteMode)) return false;
        if (!PopRefParts(word, operand, f, "Pop", &parts)) return false;
    } else {
        if (!PopRefParts(word, operand, f, "Pop", &parts)) return false;
        if (!PopStoreValue(f, type1, type2, &value, &nothing, &deleteMode)) return false;
    }
    if (nothing) return true;
    if (deleteMode) return Delete(f, &parts);
    return FinishStore(f, &parts, &value);
}

}  // namespace

bool VM_StoreLocalElement(VMExecFrame* f, int32_t id, int32_t index, RValue* value) {
    HeldValue held;
    // The value is taken from the caller, whose variable is left undefined. It is consumed on
    // failure too, as `held` frees it on return, so the caller must not expect it back.
    held.v = *value;
    RValue_InitUndefined(value);
    RefParts parts;
    parts.code = VM_INSTANCE_LOCAL;
    parts.id = id;
    parts.index = index;
    return FinishStore(f, &parts, &held);
}

namespace {

// Stores the value into the variable the parts name; false (reported) when
// the store fails.
bool FinishStore(VMExecFrame* f, RefParts* p, HeldValue* held) {
    RefParts& parts = *p;
    HeldValue& value = *held;
    // Changes only the copy held for this store, before Write sees it. Flags of 3 become 1, and
    // the other bits pass through.
    if (parts.arrayWrite) value.v.flags &= ~2u;
    Value_State().indexError.set = false;
    const Access a = Write(f, &parts, &value.v);
    if (a == Access::Reported) return false;
    if (ReportIndexError(f, "Pop", parts)) return false;
    // NoInstance would also end here, since a store has no separate message for it.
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
        // The characters are copied into a new string, so the two items share no text object. A
        // null string stays null.
        case VM_TYPE_STRING: to->s = from.s != nullptr ? RefString::Create(from.s->Text()) : nullptr; return true;
        default: return false;
    }
}

// Pops n items (top first) into held; false (reported) on underflow or a type mismatch.
bool PopItems(VMExecFrame* f, uint32_t type, uint32_t n, std::vector<HeldItem>* held) {
    for (uint32_t k = 0; k < n; ++k)
        if (!VM_PopTyped(f, type, &(*held)[k].item)) return false;
    return true;
}

// Pushes held items back, bottom first, giving up their ownership.
void PushBack(VMExecFrame* f, std::vector<HeldItem>* held) {
    // Index 0 was the top of the stack, so the loop runs from the last entry down to 0 to restore
    // the order.
    for (size_t k = held->size(); k-- > 0;) {
        f->stack.Push((*held)[k].item);
        (*held)[k].item.type = VM_TYPE_INT;
    }
}

bool DoDup(uint32_t word, VMExecFrame* f) {
    const uint32_t type = VM_Type1(word);
    const uint16_t imm = VM_Immediate(word);
    // The top bit of the immediate selects the mode: clear means copying, set means exchanging two
    // groups of items.
    if ((imm & 0x8000) == 0) {
        if (type > VM_TYPE_STRING) return true;  // copies nothing
        // The immediate holds the count minus one, so 0 copies one item and 2 copies three.
        const uint32_t n = uint32_t(imm & 0x7FFF) + 1;
        // The depth is checked before popping, so an underflow is reported with the stack still
        // untouched.
        if (n > f->stack.Depth()) {
            VM_Error(f, "dup :: Execution Error - stack underflow");
            return false;
        }
        std::vector<HeldItem> held(n);
        if (!PopItems(f, type, n, &held)) return false;
        std::vector<HeldItem> copies(n);
        for (uint32_t k = 0; k < n; ++k) CopyItem(held[k].item, &copies[k].item);
        PushBack(f, &held);
        // The copies go on top of the originals in the same order: x, y becomes x, y, x, y.
        PushBack(f, &copies);
        return true;
    }
    if (type != VM_TYPE_INT && type != VM_TYPE_VARIABLE) {
        return Fail(f, "Argument type %d currently unhandled by DoDup swap mode", int(type));
    }
    // The low 11 bits give the upper group and the next 4 bits the group under it. An immediate of
    // 0x8802 gives a = 2 and b = 1.
    const uint32_t a = imm & 0x7FF;
    const uint32_t b = (imm >> 11) & 0xF;
    if (size_t(a) + b > f->stack.Depth()) {
        VM_Error(f, "dup :: Execution Error - stack underflow");
        return false;
    }
    std::vector<HeldItem> top(a), next(b);
    if (!PopItems(f, type, a, &top) || !PopItems(f, type, b, &next)) return false;
    // Pushing the former top group first puts it below the other one. With a = 2 and b = 1 the
    // stack x, y, z, with z on top, becomes y, z, x. Nothing is copied, so ownership simply
    // returns to the stack.
    PushBack(f, &top);
    PushBack(f, &next);
    return true;
}

}  // namespace

bool VM_DoVariable(uint32_t word, const uint8_t* operand, VMExecFrame* frame) {
    switch (VM_Opcode(word)) {
        case VM_OP_PUSH: case VM_OP_PUSHV:
            // Pushes of other types are not handled here, and running one through the reference
            // decoding would misread its operand.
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

// Gives null when no code is running or the frame has no code object, so callers have to check the
// result. The pointer is borrowed from the code object.
ZMObjectBase* VM_CurrentStatics() {
    VMExecFrame* frame = VM_CurrentFrame();
    if (frame == nullptr) return nullptr;
    CCode* code = VM_FrameCode(frame);
    return code != nullptr ? code->m_statics : nullptr;
}
