// The global section of saved games (see globals_save.h).
#include "engine/io/globals_save.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/globals.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/io/value_serialise.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Flags word of a global a load creates.
constexpr uint32_t kNewGlobalFlags = VALUE_FLAGS_LITERAL_MEMBER;

// Wraps the integer in an RValue because the buffer's typed Write takes its fields in that form.
bool WriteS32(IBuffer* buffer, int64_t value) {
    RValue field;
    RValue_InitInt64(&field, value);
    return buffer->Write(BUFFER_S32, &field) == BUFFER_OK;
}

// Leaves `*out` alone when the field cannot be read.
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
    // `n` has already been matched against the running game's global count by
    // Variable_Global_Load, so a damaged count cannot size this vector.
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
        // Goes through the engine's own truth test so that whatever integer the stream holds is
        // stored as exactly 0 or 1.
        RValue flag;
        RValue_InitReal(&flag, raw);
        section->flags[static_cast<size_t>(i)] = Arg_GetBool(&flag, 0) ? 1 : 0;
    }
    return true;
}

// Moves a value read from the stream into a global's slot (the value's
// references pass to the slot).
void StoreLoadedGlobal(ZMObjectBase* global, int32_t id, RValue* value) {
    RValue* slot = Variable_FindOwnSlot(global, id);
    if (slot == nullptr) {
        // Creating a slot here would make a global exist that did not exist when the game was
        // saved.
        if (RValue_Kind(value) == VALUE_UNSET) return;  // absent at save time: stays absent
        slot = global->GetOrCreateVar(id);
        if (slot == nullptr) return;
    }
    // Taken before the old value is released and overwritten, since the choice of flags below
    // depends on them.
    const bool wasUnset = RValue_Kind(slot) == VALUE_UNSET;
    const uint32_t flags = slot->flags;
    RValue_FreeIfNeeded(slot);
    // A raw copy of payload and kind, with no reference counts touched. That makes it a move, and
    // the source must be emptied afterwards.
    slot->v64 = value->v64;
    slot->kind = value->kind;
    // A global that already held a value keeps its own flags; the flags in the stream's value are
    // not used.
    slot->flags = wasUnset ? kNewGlobalFlags : flags;
    // Without this, the section's copy and the slot would both hold the same reference, and it
    // would be released twice.
    RValue_InitUndefined(value);
    // The global object has just gained a reference the collector has not seen. The barrier
    // reports it, for an array through its wrapper object.
    if (RValue_Kind(slot) == VALUE_ARRAY && slot->arr != nullptr) GC_WriteBarrier(global, slot->arr->m_wrapper);
    if (RValue_Kind(slot) == VALUE_OBJECT && slot->obj != nullptr) GC_WriteBarrier(global, slot->obj);
}

}  // namespace

// Writes the fields in the order ReadSectionBody expects them. After a false return, the fields
// written so far remain in the buffer.
bool Variable_Global_Save(IBuffer* buffer) {
    if (buffer == nullptr) return false;
    const int32_t n = Variable_GetGlobalCount();
    if (!WriteS32(buffer, n)) return false;
    ZMObjectBase* global = GC_GetGlobalObject();
    RValue unset;
    RValue_InitUnset(&unset);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = Variable_GlobalId(i);
        // Globals without an id or a slot are written as unset instead of being skipped. Values
        // are matched by position alone, so leaving one out would shift all later ones onto the
        // wrong globals.
        const RValue* slot = global != nullptr && id >= 0 ? Variable_FindOwnSlot(global, id) : nullptr;
        if (!RValue_WriteToBuffer(slot != nullptr ? slot : &unset, buffer)) return false;
    }
    const std::vector<uint8_t>& flags = Variable_GlobalFlags();
    if (!WriteS32(buffer, static_cast<int64_t>(flags.size()))) return false;
    for (uint8_t flag : flags)
        if (!WriteS32(buffer, flag)) return false;
    return true;
}

// Works in two phases: everything is read into a GlobalSection, and only then are live globals
// touched. A stream that breaks off at value 40 of 50 therefore changes none of the first 40.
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
    // The stream holds no names, so an equal count is the only test that its values belong to this
    // game's globals. A missing global object matters only when there are values to store.
    if (n != count || (n > 0 && global == nullptr)) {
        buffer->Seek(start);
        ReportError("Save game format has changed");
        return false;
    }
    GlobalSection section;
    char detail[128];
    if (!ReadSectionBody(buffer, n, &section, detail, sizeof detail)) {
        // Puts the position back in front of the count, where this call found it.
        buffer->Seek(start);
        ReportError("Save game data is damaged: %s", detail);
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = Variable_GlobalId(i);
        // Globals without an id were saved as unset placeholders; their values are read to keep
        // the positions aligned and then dropped.
        if (id >= 0) StoreLoadedGlobal(global, id, section.values[static_cast<size_t>(i)].raw());
    }
    // Replaces the whole flag list, so afterwards its length is the stream's m.
    Variable_ReplaceGlobalFlags(std::move(section.flags));
    return true;
}
