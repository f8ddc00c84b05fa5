// Builtin-variable table (registration, look-up, get and set by index) and
// the variable access of one object by id.
#include "engine/code/builtin_variables.h"

#include <cstring>

#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/code/managed_lock_provider.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/core/message_box.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/builtin_variable_provider.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Keeps one process-wide table of builtin variables and routes reads and writes of an object's
// variables by id. Registration has an order: the table is emptied, instance entries are added,
// the instance end is marked, game-wide entries follow, and the provider is installed last. An id
// below the instance end, used on an instance, goes to that entry's getter or setter; other ids on
// an object go to its variable slots and prototypes. Changes to entries advance a generation
// counter, which lets remembered ids be checked.
constexpr const char* kUnknownBuiltinVariable = "<unknown built-in variable>";
constexpr const char* kUnknownObject = "<unknown_object>";
constexpr int32_t kNameMapBuckets = 128;
// Builtin indexes that can take the getter path of an instance.
constexpr int32_t kBuiltinIdLimit = 9999;

using CNameMap = CodeState::BuiltinVariables::NameMap;

// The one builtin-variable table of the process.
CodeState::BuiltinVariables& Table() { return Code_State().builtinVariables; }

// Resetting each entry after the free leaves its name null, so a second run frees nothing twice.
void FreeNames() {
    for (BuiltinVariable& entry : Table().entries) {
        if (entry.name) MemoryManager::Free(entry.name);
        entry = BuiltinVariable{};
    }
}

void ShowInternalError(const char* text) {
    // Falls back to the console when the message box call returns false, so the text still appears
    // somewhere.
    if (!MessageBox_Show(text)) ReleaseConsole->Output("%s\n", text);
}

bool IsInstance(const ZMObjectBase* object) { return object && object->m_kind == OBJECT_KIND_INSTANCE; }

// An instance builtin reached on an instance: the getter or setter path.
bool IsInstanceBuiltin(const ZMObjectBase* object, int32_t id) {
    // The range tests come first, so the object is examined only for a possible builtin id. With
    // an instance end of 60, id 59 on an instance passes, while 60 and a user id such as 100000
    // are treated as slots.
    return id >= 0 && id <= kBuiltinIdLimit && id < Table().instanceEnd && IsInstance(object);
}

const char* ObjectNameOf(ZMObjectBase* instance) {
    const char* name = Variable_InstanceObjectName(instance);
    return name ? name : kUnknownObject;
}

// Rollback guard of stores into managed instances. True when the store was
// refused (reported; the caller answers true without writing).
bool RefuseManagedWrite(ZMObjectBase* object, int32_t id, const RValue* value) {
    if (!IsInstance(object) || (static_cast<CInstance*>(object)->m_instanceFlags & INSTANCE_FLAG_MANAGED) == 0) {
        return false;
    }
    // Outside rollback, managed instances accept every store.
    if (!Run_IsRollbackActive()) return false;
    IManagedLockProvider& lock = ManagedLock_Provider();
    // While the lock is held the store is refused whatever the value is; the reference check below
    // matters only when it is not held.
    if (lock.ManagedLockDepth() > 0) {
        const char* reason = lock.ManagedLockReason();
        ReportError("Writing to variable '%s' in managed object '%s' which is read-only. %s",
                    Variable_GetName(nullptr, id), ObjectNameOf(object), reason ? reason : "");
        return true;
    }
    if (RValue_Kind(value) != VALUE_REF) return false;
    // The low 32 bits of a reference are its index and the high 32 its type: 0x0400000100000007
    // looks up 7.
    ZMObjectBase* referenced = InstanceLookup_Provider().Find(static_cast<int32_t>(value->v64 & 0xFFFFFFFF));
    // A reference that resolves to no instance is let through, as is one to another managed
    // instance.
    if (!IsInstance(referenced)) return false;
    if ((static_cast<CInstance*>(referenced)->m_instanceFlags & INSTANCE_FLAG_MANAGED) != 0) return false;
    ReportError("Writing reference to unmanaged object '%s' to variable '%s' in managed object '%s'.",
                ObjectNameOf(referenced), Variable_GetName(nullptr, id), ObjectNameOf(object));
    return true;
}

// Prototype search of a read: the object's prototype chain, or the running
// code's statics when the object has none. Sets the holder to the owner.
RValue* FindInheritedSlot(ZMObjectBase* object, int32_t id, ZMObjectBase** holder) {
    ZMObjectBase* candidate = object->m_prototype;
    // The statics stand in only for a missing first prototype; a chain that ends without a match
    // does not continue into them.
    if (!candidate) candidate = VM_CurrentStatics();
    // A malformed prototype cycle must not hang a read.
    for (int32_t guard = 0; candidate && guard < 4096; ++guard, candidate = candidate->m_prototype) {
        if (RValue* slot = candidate->FindOwnVar(id)) {
            *holder = candidate;
            return slot;
        }
    }
    return nullptr;
}

// Restores the saved slot holder when the access ends.
class SlotHolderScope {
public:
    // The previous holder is saved before being replaced, so accesses can nest: an inner scope for
    // B inside one for A puts A back when it ends.
    explicit SlotHolderScope(ZMObjectBase* holder) : m_saved(Table().slotHolder) { Table().slotHolder = holder; }
    ~SlotHolderScope() { Table().slotHolder = m_saved; }
    SlotHolderScope(const SlotHolderScope&) = delete;
    SlotHolderScope& operator=(const SlotHolderScope&) = delete;

private:
    ZMObjectBase* m_saved;
};

}  // namespace

namespace builtin_variable_detail {
// Advanced by adding an entry, setting a field or clearing the table. Compare it for equality
// only, since an unsigned counter wraps.
uint32_t g_generation = 0;
}  // namespace builtin_variable_detail
using builtin_variable_detail::g_generation;

// --- registration ----------------------------------------------------------------

void BuiltinVariable_BeginTable() {
    // Clearing first frees the names of an earlier registration and restarts indexes at 0; it also
    // deletes the old map before the next line replaces the pointer.
    BuiltinVariable_Clear();
    Table().names = new CNameMap(kNameMapBuckets);
}

namespace {

// The table as the variable names reach it.
class CBuiltinVariableTableProvider final : public IBuiltinVariableProvider {
public:
    int32_t Find(const char* name) override { return BuiltinVariable_Find(name); }
    const char* Name(int32_t index) override { return BuiltinVariable_GetName(index); }
};

CBuiltinVariableTableProvider g_tableProvider;

}  // namespace

IBuiltinVariableProvider& BuiltinVariable_EngineProvider() { return g_tableProvider; }

// Clearing the table does not uninstall this provider; a look-up through it then gives -1 because
// the map is gone.
void BuiltinVariable_EndTable() { BuiltinVariable_SetProvider(&g_tableProvider); }

// Call this after the last instance variable and before the first game-wide one. With 60 entries
// added, indexes 0 to 59 count as instance variables.
void BuiltinVariable_MarkInstanceEnd() { Table().instanceEnd = Table().count; }

void BuiltinVariable_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter, int32_t) {
    // A count of 499 still admits the 500th entry at index 499; a count of 500 is refused, which
    // keeps the write below inside the array.
    if (Table().count >= kBuiltinVariableCapacity) {
        ShowInternalError("INTERNAL ERROR: Adding too many variables");
        return;
    }
    if (!name || !getter) return;  // a registration bug, not a variable
    if (!Table().names) Table().names = new CNameMap(kNameMapBuckets);
    BuiltinVariable& entry = Table().entries[Table().count];
    if (entry.name) MemoryManager::Free(entry.name);
    entry.name = Code_StrDup(name);
    entry.getter = getter;
    entry.setter = setter;
    entry.settable = setter ? 1 : 0;
    // Until BuiltinVariable_SetField describes a field, the entry is of kind kNone and has to be
    // read through its getter.
    entry.field = BuiltinField{};
    // The key is the entry's own copy, not the caller's string, so it must outlive the map. The
    // count is still this entry's index here and may only be advanced afterwards.
    Table().names->Insert(entry.name, Table().count);
    ++Table().count;
    ++g_generation;
}

void BuiltinVariable_SetField(int32_t index, const BuiltinField& field) {
    if (index < 0 || index >= Table().count) return;
    Table().entries[index].field = field;
    // A field set after an id was remembered makes that id's generation stale, so the new access
    // path is noticed.
    ++g_generation;
}

void BuiltinVariable_Clear() {
    delete Table().names;  // its keys are the names freed next
    Table().names = nullptr;
    FreeNames();
    Table().count = 0;
    Table().instanceEnd = 0;
    ++g_generation;
}

// --- look-up ---------------------------------------------------------------------

int32_t BuiltinVariable_Find(const char* name) {
    // The map is absent before registration and after a clear, and every name is then unknown.
    if (!name || !Table().names) return -1;
    const int32_t* index = Table().names->FindValue(name);
    return index ? *index : -1;
}

const char* BuiltinVariable_GetName(int32_t index) {
    if (index < 0 || index >= Table().count) return kUnknownBuiltinVariable;
    return Table().entries[index].name;
}

int32_t BuiltinVariable_GetCount() { return Table().count; }
int32_t BuiltinVariable_GetInstanceEnd() { return Table().instanceEnd; }

// The pointer leads into the table itself, so clearing the table blanks what it points to.
const BuiltinVariable* BuiltinVariable_GetEntry(int32_t index) {
    if (index < 0 || index >= Table().count) return nullptr;
    return &Table().entries[index];
}

// --- value helpers -----------------------------------------------------------------

void BuiltinVariable_SetRef(RValue* result, int32_t type, int32_t index) {
    // Going through uint32_t stops a negative index from sign-extending over the type. Type
    // 0x1000001 with index -1 gives 0x01000001FFFFFFFF.
    result->v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) |
                                       static_cast<uint32_t>(index));
    result->flags = 0;
    result->kind = VALUE_REF;
}

double BuiltinVariable_Number(const RValue* value) {
    return RValue_Kind(value) == VALUE_REAL ? value->real : RValue_ToReal(value);
}

// --- access ------------------------------------------------------------------------

bool BuiltinVariable_Get(ZMObjectBase* self, int32_t index, int32_t arrayIndex, RValue* result) {
    RValue_InitUnset(result);
    // The unsigned comparison also rejects negative indexes: -1 becomes 4294967295, which is above
    // any count.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Table().count)) return false;
    return Table().entries[index].getter(self, arrayIndex, result);
}

bool BuiltinVariable_Set(ZMObjectBase* self, int32_t index, int32_t arrayIndex, RValue* value) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Table().count)) return false;
    BuiltinVariableSetter setter = Table().entries[index].setter;
    return setter ? setter(self, arrayIndex, value) : false;
}

bool Variable_GetOnObject(ZMObjectBase* object, int32_t id, int32_t arrayIndex, RValue* result, bool prepareWrite,
                          bool grow) {
    RValue_InitUnset(result);
    if (!object) return false;
    // The getter's value is returned directly; prepareWrite and grow have no effect on this path.
    if (IsInstanceBuiltin(object, id)) return Table().entries[id].getter(object, arrayIndex, result);

    ZMObjectBase* holder = object;
    RValue* slot = object->FindOwnVar(id);
    if (!slot) slot = FindInheritedSlot(object, id, &holder);
    if (!slot) {
        if (!prepareWrite) return false;
        // The new variable is made on the object itself, never on a prototype, so other objects
        // sharing that prototype do not see it.
        slot = object->GetOwnVarRef(id);
        if (!slot) return false;
        // The slot's old value must be released before its payload and kind are overwritten.
        RValue_FreeIfNeeded(slot);
        RefArray* array = Array_Create();
        slot->arr = array;
        slot->flags = 0;
        slot->kind = VALUE_ARRAY;
        // Tells the collector that the object now refers to the new array's wrapper.
        GC_WriteBarrier(object, array->m_wrapper);
        holder = object;
    }
    SlotHolderScope holderScope(holder);
    // The element access takes its write-barrier holder from the collector
    // context: the slot's owner while this access runs.
    GCContextScope context(holder);
    return Array_GetElement(result, slot, object, arrayIndex, prepareWrite, grow);
}

bool Variable_SetOnObject(ZMObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value) {
    if (!object || !value) return false;
    // Runs before the builtin test so that setters are guarded too. A refused store answers true,
    // meaning handled, so callers cannot take true as proof that the value was written.
    if (RefuseManagedWrite(object, id, value)) return true;
    if (IsInstanceBuiltin(object, id)) {
        const BuiltinVariable& entry = Table().entries[id];
        if (entry.settable && entry.setter) return entry.setter(object, arrayIndex, value);
        ReportError("unable to set built in variable %s\n", entry.name);
        return false;
    }
    GCContextScope context(object);
    RValue* slot = object->FindOwnVar(id);
    // An inherited value takes the write only when it is a property object on the immediate
    // prototype. Any other inherited value is left alone, and the object gets its own slot, which
    // hides it from later reads.
    if (!slot && object->m_prototype) {
        RValue* inherited = object->m_prototype->FindOwnVar(id);
        if (inherited && RValue_Kind(inherited) == VALUE_OBJECT && inherited->obj &&
            inherited->obj->m_kind == OBJECT_KIND_PROPERTY) {
            Array_SetIndexed(inherited, value, object, arrayIndex);
            return true;
        }
    }
    if (!slot) slot = object->GetOwnVarRef(id);
    if (!slot) return false;
    Array_SetIndexed(slot, value, object, arrayIndex);
    return true;
}

const char* Variable_TargetName(ZMObjectBase* self, ZMObjectBase* other, int32_t target, int32_t) {
    ZMObjectBase* object = WithIterator_FirstTarget(self, other, target);
    const char* name = nullptr;
    if (!object) {
        name = nullptr;
    } else if (IsInstance(object)) {
        name = Variable_InstanceObjectName(object);
    } else if (object->m_kind == OBJECT_KIND_ACCESSOR_PAIR) {
        return "accessor";
    } else if (object->m_kind == OBJECT_KIND_METHOD) {
        return "function";
    } else if (object->m_class) {
        // Skipping 11 characters drops the prefix and its separator: "tsk_Script_Foo" is shown as
        // "Foo".
        name = object->m_class;
        // Script-made classes carry a "tsk_Script_" prefix; a name too short
        // to have the separator is shown whole.
        if (std::strncmp(name, "tsk_Script", 10) == 0 && std::strlen(name) >= 11) name += 11;
        // Tested after the prefix is dropped, so "tsk_Script____struct___12" also ends up as
        // "struct".
        if (std::strncmp(name, "___struct___", 12) == 0) return "struct";
    }
    if (name) return name;
    // Reached for a missing target, but also for an instance without an object name and for an
    // object without a class.
    Variable_SetNoInstanceFlag(true);
    return kUnknownObject;
}

ZMObjectBase* Variable_GetSlotHolder() { return Table().slotHolder; }
void Variable_SetSlotHolder(ZMObjectBase* holder) { Table().slotHolder = holder; }

const char* Variable_InstanceObjectName(const ZMObjectBase* object) {
    // The kind check must come before the cast, because only instances have an object index to
    // read.
    if (!IsInstance(object)) return nullptr;
    return InstanceLookup_Provider().ObjectName(static_cast<const CInstance*>(object)->m_objectIndex);
}
