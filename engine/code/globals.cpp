// Global variables: reads and writes of the global object by id and the
// per-global flag bytes.
#include "engine/code/globals.h"

#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Flags word of a global written for the first time.
constexpr uint32_t kNewGlobalFlags = VALUE_FLAGS_LITERAL_MEMBER;

// The global object when it was made with slots (the game has globals).
ZMObjectBase* GlobalWithSlots() {
    ZMObjectBase* global = GC_GetGlobalObject();
    return global != nullptr && global->m_nvars > 0 ? global : nullptr;
}

// A never-set global named like a builtin function reads as a method value
// that calls that builtin.
bool MakeBuiltinMethod(int32_t id, RValue* result) {
    const char* name = Variable_GetName(nullptr, id);
    int32_t index = -1;
    if (!Function_FindByName(name, &index) || index < 0 || index >= FUNCTION_INDEX_SCRIPT_BASE) return false;
    const char* builtinName = nullptr;
    BuiltinRoutine routine = nullptr;
    if (!Function_GetInfo(index, &builtinName, &routine, nullptr) || routine == nullptr) return false;
    Method_CreateEmptyValue(result);
    auto* method = static_cast<CScriptRef*>(result->obj);
    method->m_class = "method";
    method->m_prototype = Method_GetPrototype();
    GC_WriteBarrier(method, method->m_prototype);
    method->m_callCpp = routine;
    method->m_tag = builtinName;
    return true;
}

}  // namespace

bool Variable_GetGlobal(int32_t id, int32_t arrayIndex, RValue* result, bool prepareWrite, bool grow) {
    RValue_InitUnset(result);
    ZMObjectBase* global = GlobalWithSlots();
    if (global == nullptr) return false;
    RValue* slot = global->GetOrCreateVar(id);
    if (slot == nullptr) return false;
    // Arrays the element access makes or copies belong to the global object.
    GCContextScope context(global);
    if (prepareWrite && RValue_Kind(slot) != VALUE_ARRAY) {
        RValue_FreeIfNeeded(slot);
        RefArray* array = Array_Create();
        slot->arr = array;
        slot->kind = VALUE_ARRAY;
        GC_WriteBarrier(global, array->m_wrapper);
    }
    ZMObjectBase* savedHolder = Variable_GetSlotHolder();
    Variable_SetSlotHolder(global);
    const bool ok = Array_GetElement(result, slot, global, arrayIndex, prepareWrite, grow);
    Variable_SetSlotHolder(savedHolder);
    if (RValue_Kind(result) == VALUE_UNSET && MakeBuiltinMethod(id, result)) return true;
    return ok;
}

bool Variable_SetGlobal(int32_t id, int32_t arrayIndex, RValue* value) {
    ZMObjectBase* global = GlobalWithSlots();
    if (global == nullptr || value == nullptr) return false;
    GCContextScope context(global);
    RValue* slot = global->GetOrCreateVar(id);
    if (slot == nullptr) return false;
    const uint32_t flags = slot->flags;
    const bool wasUnset = RValue_Kind(slot) == VALUE_UNSET;
    Array_SetIndexed(slot, value, global, arrayIndex);
    slot->flags = wasUnset ? kNewGlobalFlags : flags;
    return true;
}

void Variable_InitGlobalFlags() { Code_State().globalFlags.assign(VARIABLE_GLOBAL_FLAG_COUNT, 0); }

uint8_t Variable_GlobalFlag(int32_t id) {
    const int64_t k = static_cast<int64_t>(id) - kVariableUserIdBase;
    if (k < 0 || k >= static_cast<int64_t>(Code_State().globalFlags.size())) return 0;
    return Code_State().globalFlags[static_cast<size_t>(k)];
}

int32_t Variable_GlobalFlagCount() { return static_cast<int32_t>(Code_State().globalFlags.size()); }

void Variable_ReplaceGlobalFlags(std::vector<uint8_t>&& flags) {
    Code_State().globalFlags.swap(flags);
    if (Code_State().globalFlags.empty()) std::vector<uint8_t>().swap(Code_State().globalFlags);
}

const std::vector<uint8_t>& Variable_GlobalFlags() { return Code_State().globalFlags; }

RValue* Variable_FindOwnSlot(ZMObjectBase* obj, int32_t id) {
    if (obj->m_yyvars != nullptr && id >= 0 && static_cast<uint32_t>(id) < obj->m_capacity) return &obj->m_yyvars[id];
    return obj->FindOwnVar(id);
}


int32_t Variable_GlobalId(int32_t index) {
    const char* name = Variable_GetGlobalName(index);
    if (name == nullptr || !Variable_NameTableExists()) return -1;
    const int32_t id = Variable_FindId(name);
    // A global named like a builtin variable has the builtin's index as its id.
    return id >= 0 ? id : Variable_FindMemberId(name);
}

