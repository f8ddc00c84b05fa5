// The object_* builtins: adding, deleting and re-parenting objects and
// reading or setting their fields. Setters change the object only; existing
// instances keep what they copied from it.
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/object/object.h"
#include "engine/object/object_builtins.h"
#include "engine/object/object_lists.h"
#include "engine/value/value.h"

namespace {

// An object argument: an object index or an object reference.
int32_t ObjectArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeObject, Object_Count(), nullptr, true);
}

// Null when the index names no object. The builtins below test for that before they touch a field.
CObject* ObjectAt(RValue* args, int position) { return Object_GetByIndex(ObjectArg(args, position)); }

void SetReal(RValue* result, double value) { RValue_InitReal(result, value); }

BUILTIN(F_ObjectAdd) {
    // The result is an object reference, not a plain real. ObjectArg takes either form, so the
    // value can go straight into the other object builtins.
    BuiltinVariable_SetRef(result, kRefTypeObject, Object_AddInternal());
}

BUILTIN(F_ObjectDelete) {
    const int32_t index = ObjectArg(args, 0);
    if (!Object_Exists(index)) {
        SetReal(result, 0);  // before the report, which may leave as a script exception
        ReportError("Trying to delete non-existing object.");
        return;
    }
    SetReal(result, Object_Delete(index) ? 1 : 0);
}

// Reads no argument and adds no handler. A call does nothing but write this line to the debug
// console.
BUILTIN(F_ObjectEventAdd) {
    DebugConsole->Output("object_event_add :: deprecated function\n");
}

BUILTIN(F_ObjectEventClear) {
    const CObject* object = ObjectAt(args, 0);
    if (object == nullptr) return;
    if (object->FindOwnEvent(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)) != nullptr) ObjectLists_Build();
}

BUILTIN(F_ObjectExists) {
    RValue_InitBool(result, Object_Exists(ObjectArg(args, 0)));
}

BUILTIN(F_ObjectGetName) {
    RValue_SetString(result, Object_GetName(ObjectArg(args, 0)));
}

// One body serves several integer fields, with the member pointer chosen in the table at the end.
// A missing object reads as -1, which is also what an unset sprite, mask or parent holds, so a
// script cannot tell the two apart by the result.
template <int32_t CObject::*Field>
BUILTIN(F_ObjectGetInt) {
    const CObject* object = ObjectAt(args, 0);
    SetReal(result, object ? object->*Field : -1);
}

// Flag is a bit mask, not a bit number. With m_flags 6 (visible and persistent) and Flag 4, the
// test gives 4 and the script gets 1. A missing object reads as 0.
template <uint32_t Flag>
BUILTIN(F_ObjectGetFlag) {
    const CObject* object = ObjectAt(args, 0);
    SetReal(result, object != nullptr && (object->m_flags & Flag) != 0 ? 1 : 0);
}

BUILTIN(F_ObjectGetPhysics) {
    const CObject* object = ObjectAt(args, 0);
    SetReal(result, object != nullptr && object->m_usesPhysics ? 1 : 0);
}

BUILTIN(F_ObjectIsAncestor) {
    const CObject* object = ObjectAt(args, 0);
    const int32_t ancestor = ObjectArg(args, 1);
    SetReal(result, object != nullptr && Object_IsAncestor(object, ancestor) ? 1 : 0);
}

// The value is stored as it comes, with no range check. Do not use this for m_parentIndex: a new
// parent also needs the event map and the instance lists redone, which Object_SetParent does.
template <int32_t CObject::*Field>
BUILTIN(F_ObjectSetInt) {
    CObject* object = ObjectAt(args, 0);
    const int32_t value = Arg_GetInt32(args, 1);
    if (object != nullptr) object->*Field = value;
}

template <uint32_t Flag>
BUILTIN(F_ObjectSetFlag) {
    CObject* object = ObjectAt(args, 0);
    const bool on = Arg_GetBool(args, 1);
    if (object != nullptr) object->SetFlag(Flag, on);
}

BUILTIN(F_ObjectSetParent) {
    Object_SetParent(ObjectArg(args, 0), ObjectArg(args, 1));
}

}  // namespace

void Object_SetParent(int32_t index, int32_t parentIndex) {
    CObject* object = Object_GetByIndex(index);
    if (index == parentIndex || object == nullptr) return;
    // Inherited handlers must go first, because InheritEvents only fills keys that are absent and
    // an old entry would block the new parent's. From here on, each way out has to call
    // InheritEvents again.
    object->RemoveInheritedEvents();
    // Kept because m_parent is overwritten before RelinkAncestorLists needs to know which
    // ancestors to leave.
    CObject* oldParent = object->m_parent;
    if (parentIndex < 0) {
        object->m_parentIndex = -1;
        object->m_parent = nullptr;
        object->InheritEvents();
        object->RelinkAncestorLists(oldParent);
        return;
    }
    CObject* parent = Object_GetByIndex(parentIndex);
    // The old parent's handlers come back before the report, which may
    // leave as a script exception.
    if (parent == nullptr) {
        object->InheritEvents();
        ReportError("Setting a non-existing parent.");
        return;
    }
    // If 5 is the parent of 8, making 8 the parent of 5 is refused here, since 5 is already an
    // ancestor of 8. An object named as its own parent has returned silently above.
    if (Object_IsAncestor(parent, index)) {
        object->InheritEvents();
        ReportError("Creating a cycle in the parent relation.");
        return;
    }
    // InheritEvents walks up from m_parentIndex, so the index has to be set before the call. The
    // nearest ancestor is visited first and wins where several handle the same event.
    object->m_parentIndex = parentIndex;
    object->m_parent = parent;
    object->InheritEvents();
    object->RelinkAncestorLists(oldParent);
    ObjectLists_Build();
}

void Object_RegisterBuiltins() {
    // The number is the argument count. The bodies do not check how many arguments they got, so it
    // must cover the highest position read.
    static const BuiltinEntry kEntries[] = {
        {"object_add", F_ObjectAdd, 0},
        {"object_delete", F_ObjectDelete, 1},
        {"object_event_add", F_ObjectEventAdd, 4},
        {"object_event_clear", F_ObjectEventClear, 3},
        {"object_exists", F_ObjectExists, 1},
        {"object_get_name", F_ObjectGetName, 1},
        {"object_get_sprite", F_ObjectGetInt<&CObject::m_spriteIndex>, 1},
        {"object_get_mask", F_ObjectGetInt<&CObject::m_maskIndex>, 1},
        {"object_get_parent", F_ObjectGetInt<&CObject::m_parentIndex>, 1},
        {"object_get_solid", F_ObjectGetFlag<OBJECT_SOLID>, 1},
        {"object_get_visible", F_ObjectGetFlag<OBJECT_VISIBLE>, 1},
        {"object_get_persistent", F_ObjectGetFlag<OBJECT_PERSISTENT>, 1},
        {"object_get_physics", F_ObjectGetPhysics, 1},
        {"object_is_ancestor", F_ObjectIsAncestor, 2},
        {"object_set_sprite", F_ObjectSetInt<&CObject::m_spriteIndex>, 2},
        {"object_set_mask", F_ObjectSetInt<&CObject::m_maskIndex>, 2},
        {"object_set_solid", F_ObjectSetFlag<OBJECT_SOLID>, 2},
        {"object_set_visible", F_ObjectSetFlag<OBJECT_VISIBLE>, 2},
        {"object_set_persistent", F_ObjectSetFlag<OBJECT_PERSISTENT>, 2},
        {"object_set_parent", F_ObjectSetParent, 2},
    };
    RegisterBuiltins(kEntries);
}
