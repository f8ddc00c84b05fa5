// Global variables: reads and writes of the global object by id, the
// per-global flag bytes and the global section of saved games.
#include "engine/code/globals.h"

#include <cstdio>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/io/buffer.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/serialise.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// The per-global flag bytes, indexed by variable id - 100000.
struct GlobalFlagState {
    std::vector<uint8_t> flags;
};
GlobalFlagState g_globalFlags;

// Flags word of a global written for the first time.
constexpr uint32_t kNewGlobalFlags = VALUE_FLAGS_LITERAL_MEMBER;

// The global object when it was made with slots (the game has globals).
ZMObjectBase* GlobalWithSlots() {
    ZMObjectBase* global = GC_GetGlobalObject();
    return global != nullptr && global->m_nvars > 0 ? global : nullptr;
}

// The object's own slot for id: its direct slot array when it covers the id,
// else its variable map. Null when absent.
RValue* FindOwnSlot(ZMObjectBase* obj, int32_t id) {
    if (obj->m_yyvars != nullptr && id >= 0 && static_cast<uint32_t>(id) < obj->m_capacity) return &obj->m_yyvars[id];
    return obj->FindOwnVar(id);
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

bool WriteS32(IBuffer* buffer, int64_t value) {
    RValue field;
    RValue_InitInt64(&field, value);
    return buffer->Write(BUFFER_S32, &field) == BUFFER_OK;
}

bool ReadS32(IBuffer* buffer, int32_t* out) {
    CValue field;
    if (buffer->Read(BUFFER_S32, field.raw()) != BUFFER_OK) return false;
    *out = RValue_ToInt32(field.raw());
    return true;
}

// The whole global section, read aside before anything changes.
struct GlobalSection {
    std::vector<CValue> values;
    std::vector<uint8_t> flags;
};

// Reads the values and the flag bytes after the count. On failure `detail`
// says what is damaged.
bool ReadSectionBody(IBuffer* buffer, int32_t n, GlobalSection* section, char* detail, size_t size) {
    section->values.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (!RValue_ReadFromBuffer(section->values[static_cast<size_t>(i)].raw(), buffer)) {
            std::snprintf(detail, size, "global value %d of %d cannot be read", i, n);
            return false;
        }
    }
    int32_t m = 0;
    if (!ReadS32(buffer, &m)) {
        std::snprintf(detail, size, "the flag count after %d globals cannot be read", n);
        return false;
    }
    // Each flag is a 4-byte field: a count the remaining bytes cannot hold is damage.
    if (m < 0 || m > buffer->Remaining() / 4) {
        std::snprintf(detail, size, "flag count %d does not fit the %d bytes left", m, buffer->Remaining());
        return false;
    }
    section->flags.resize(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i) {
        int32_t raw = 0;
        if (!ReadS32(buffer, &raw)) {
            std::snprintf(detail, size, "flag %d of %d cannot be read", i, m);
            return false;
        }
        RValue flag;
        RValue_InitReal(&flag, raw);
        section->flags[static_cast<size_t>(i)] = Arg_GetBool(&flag, 0) ? 1 : 0;
    }
    return true;
}

// Moves a value read from the stream into a global's slot (the value's
// references pass to the slot).
void StoreLoadedGlobal(ZMObjectBase* global, int32_t id, RValue* value) {
    RValue* slot = FindOwnSlot(global, id);
    if (slot == nullptr) {
        if (RValue_Kind(value) == VALUE_UNSET) return;  // absent at save time: stays absent
        slot = global->GetOrCreateVar(id);
        if (slot == nullptr) return;
    }
    const bool wasUnset = RValue_Kind(slot) == VALUE_UNSET;
    const uint32_t flags = slot->flags;
    RValue_FreeIfNeeded(slot);
    slot->v64 = value->v64;
    slot->kind = value->kind;
    slot->flags = wasUnset ? kNewGlobalFlags : flags;
    RValue_InitUndefined(value);
    if (RValue_Kind(slot) == VALUE_ARRAY && slot->arr != nullptr) GC_WriteBarrier(global, slot->arr->m_wrapper);
    if (RValue_Kind(slot) == VALUE_OBJECT && slot->obj != nullptr) GC_WriteBarrier(global, slot->obj);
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

void Variable_InitGlobalFlags() { g_globalFlags.flags.assign(VARIABLE_GLOBAL_FLAG_COUNT, 0); }

uint8_t Variable_GlobalFlag(int32_t id) {
    const int64_t k = static_cast<int64_t>(id) - kVariableUserIdBase;
    if (k < 0 || k >= static_cast<int64_t>(g_globalFlags.flags.size())) return 0;
    return g_globalFlags.flags[static_cast<size_t>(k)];
}

int32_t Variable_GlobalFlagCount() { return static_cast<int32_t>(g_globalFlags.flags.size()); }

void Variable_FreeGlobalFlags() { std::vector<uint8_t>().swap(g_globalFlags.flags); }

int32_t Variable_GlobalId(int32_t index) {
    const char* name = Variable_GetGlobalName(index);
    if (name == nullptr || !Variable_NameTableExists()) return -1;
    const int32_t id = Variable_FindId(name);
    // A global named like a builtin variable has the builtin's index as its id.
    return id >= 0 ? id : Variable_FindMemberId(name);
}

bool Variable_Global_Save(IBuffer* buffer) {
    if (buffer == nullptr) return false;
    const int32_t n = Variable_GetGlobalCount();
    if (!WriteS32(buffer, n)) return false;
    ZMObjectBase* global = GC_GetGlobalObject();
    RValue unset;
    RValue_InitUnset(&unset);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = Variable_GlobalId(i);
        const RValue* slot = global != nullptr && id >= 0 ? FindOwnSlot(global, id) : nullptr;
        if (!RValue_WriteToBuffer(slot != nullptr ? slot : &unset, buffer)) return false;
    }
    const std::vector<uint8_t>& flags = g_globalFlags.flags;
    if (!WriteS32(buffer, static_cast<int64_t>(flags.size()))) return false;
    for (uint8_t flag : flags)
        if (!WriteS32(buffer, flag)) return false;
    return true;
}

bool Variable_Global_Load(IBuffer* buffer) {
    if (buffer == nullptr) return false;
    const int32_t start = buffer->m_position;
    int32_t n = 0;
    if (!ReadS32(buffer, &n)) {
        ReportError("Save game data is damaged: the global count cannot be read");
        return false;
    }
    ZMObjectBase* global = GC_GetGlobalObject();
    const int32_t count = Variable_GetGlobalCount();
    if (n != count || (n > 0 && global == nullptr)) {
        buffer->Seek(start);
        ReportError("Save game format has changed");
        return false;
    }
    GlobalSection section;
    char detail[128];
    if (!ReadSectionBody(buffer, n, &section, detail, sizeof detail)) {
        buffer->Seek(start);
        ReportError("Save game data is damaged: %s", detail);
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = Variable_GlobalId(i);
        if (id >= 0) StoreLoadedGlobal(global, id, section.values[static_cast<size_t>(i)].raw());
    }
    g_globalFlags.flags.swap(section.flags);
    if (g_globalFlags.flags.empty()) Variable_FreeGlobalFlags();
    return true;
}
