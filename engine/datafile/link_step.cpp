// Reference chains of the FUNC and VARI chunks, the code locals and the
// compiled code's link record (see link_step.h).
#include "engine/datafile/link_step.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/core/error.h"
#include "engine/datafile/code_chunks.h"
#include "engine/datafile/datafile_state.h"
#include "engine/value/variable_names.h"

namespace {

DataFileState::LinkStep& State() { return DataFile_State().linkStep; }

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Low `bits` bits of v as a signed number.
int64_t SignedField(uint32_t v, int bits) {
    const uint32_t mask = (1u << bits) - 1u;
    const uint32_t field = v & mask;
    const uint32_t sign = 1u << (bits - 1);
    return (field & sign) ? int64_t(field) - int64_t(mask) - 1 : int64_t(field);
}

bool Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool Fail(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    State().error = buffer;
    return false;
}

// Text at a string offset of the image: null for an offset outside it or a
// text whose terminator is not inside it.
const char* StringAt(uint32_t offset, const uint8_t* file, size_t fileSize) {
    if (offset == 0 || offset >= fileSize) return nullptr;
    if (std::memchr(file + offset, 0, fileSize - offset) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(file + offset);
}

// More occurrences than words in the image cannot all be distinct: the count
// is damaged (and would make the walk endless).
bool OccurrenceCountFits(uint32_t count, size_t fileSize) { return count <= fileSize / 4; }

// The instructions of the file's code chunk, for checking that every chain
// stays on them before it is linked; not built when the file has no code or
// the interpreter's code loaders are not in use.
struct ChainCheck {
    VMChainIndex index;
    bool active = false;

    bool Prepare(const uint8_t* file, size_t fileSize) {
        if (!CodeChunks_CodeLoadersRegistered()) return true;
        VMCodeChunk chunk;
        if (!VMCode_FindChunk(file, fileSize, State().formatVersion, &chunk)) return true;
        std::string error;
        if (!index.Build(chunk, &error)) return Fail("%s", error.c_str());
        active = true;
        return true;
    }
    bool Check(VMChainKind kind, const char* name, int64_t firstOffset, uint32_t count) const {
        if (!active || count == 0) return true;
        std::string error;
        if (firstOffset < 0 || firstOffset > int64_t(UINT32_MAX) ||
            !index.Check(kind, name, uint32_t(firstOffset), count, &error))
            return Fail("%s", error.empty() ? "Error on load\nreference chain outside the code" : error.c_str());
        return true;
    }
};

// Function chain: each occurrence word holds the signed distance in bytes to
// the next; it is overwritten with the id.
bool LinkFunctionChain(const char* name, uint32_t count, int64_t address, int32_t id, uint8_t* file,
                       size_t fileSize) {
    if (!OccurrenceCountFits(count, fileSize))
        return Fail("FUNC entry %s: occurrence count %u runs past the file", name, count);
    for (uint32_t i = 0; i < count; ++i) {
        if (address < 0 || uint64_t(address) + 4 > fileSize)
            return Fail("FUNC entry %s: occurrence %u at offset %lld lies outside the file (%zu bytes)", name, i,
                        static_cast<long long>(address), fileSize);
        uint8_t* word = file + address;
        const int64_t distance = int32_t(ReadU32(word));
        WriteU32(word, uint32_t(id));
        address += distance;
    }
    return true;
}

// Variable chain: the operand word of each occurrence lies 4 bytes after its
// offset; its top five bits stay, its low 27 bits get the id; its low
// `distanceBits` bits (signed) are the distance to the next occurrence.
bool LinkVariableChain(const char* name, uint32_t count, int64_t offset, int32_t id, int distanceBits,
                       uint8_t* file, size_t fileSize) {
    if (!OccurrenceCountFits(count, fileSize))
        return Fail("VARI entry %s: occurrence count %u runs past the file", name, count);
    for (uint32_t i = 0; i < count; ++i) {
        const int64_t address = offset + 4;
        if (offset < 0 || uint64_t(address) + 4 > fileSize)
            return Fail("VARI entry %s: occurrence %u at offset %lld lies outside the file (%zu bytes)", name, i,
                        static_cast<long long>(offset), fileSize);
        uint8_t* word = file + address;
        const uint32_t old = ReadU32(word);
        WriteU32(word, (old & 0xF8000000u) | (uint32_t(id) & 0x07FFFFFFu));
        offset += SignedField(old, distanceBits);
    }
    return true;
}

bool ResolveFunction(uint32_t nameOffset, const uint8_t* file, size_t fileSize, const char** name, int32_t* id) {
    *name = StringAt(nameOffset, file, fileSize);
    if (*name == nullptr) return Fail("FUNC entry: name offset %u lies outside the file", nameOffset);
    if (!Function_FindByName(*name, id) || *id < 0)
        return Fail("Error on load\nUnable to find function %s\n", *name);
    return true;
}

bool LoadFunctionsCurrent(const uint8_t* chunk, uint32_t length, uint8_t* file, size_t fileSize) {
    if (length < 4) return Fail("FUNC chunk of %u bytes has no function count", length);
    ChainCheck check;
    if (!check.Prepare(file, fileSize)) return false;
    const uint32_t count = ReadU32(chunk);
    const uint64_t entriesEnd = 4 + uint64_t(count) * 12;
    if (entriesEnd > length) return Fail("FUNC chunk: %u functions run past the chunk (%u bytes)", count, length);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = chunk + 4 + size_t(i) * 12;
        const char* name;
        int32_t id;
        if (!ResolveFunction(ReadU32(entry), file, fileSize, &name, &id)) return false;
        if (!check.Check(VMChainKind::Function, name, ReadU32(entry + 8), ReadU32(entry + 4))) return false;
        if (!LinkFunctionChain(name, ReadU32(entry + 4), ReadU32(entry + 8), id, file, fileSize)) return false;
    }
    const size_t localsSize = length - size_t(entriesEnd);
    if (localsSize == 0) return true;
    if (!Code_LoadLocals(chunk + entriesEnd, localsSize, file, fileSize))
        return Fail("FUNC chunk: the code locals do not fit in the chunk or name text outside the file");
    return true;
}

bool LoadFunctionsOld(const uint8_t* chunk, uint32_t length, uint8_t* file, size_t fileSize) {
    if (length % 12 != 0) return Fail("FUNC chunk: length %u is not a whole number of 12-byte entries", length);
    ChainCheck check;
    if (!check.Prepare(file, fileSize)) return false;
    for (uint32_t at = 0; at < length; at += 12) {
        const uint8_t* entry = chunk + at;
        const char* name;
        int32_t id;
        if (!ResolveFunction(ReadU32(entry), file, fileSize, &name, &id)) return false;
        if (!check.Check(VMChainKind::Function, name, ReadU32(entry + 8), ReadU32(entry + 4))) return false;
        if (!LinkFunctionChain(name, ReadU32(entry + 4), int64_t(ReadU32(entry + 8)) + 4, id, file, fileSize))
            return false;
    }
    return true;
}

bool LoadVariablesCurrent(const uint8_t* chunk, uint32_t length, uint8_t* file, size_t fileSize) {
    DataFileState::LinkStep& state = State();
    if (length < 32) {
        Variable_InitTables(0, 0, 0);
        state.variGlobalCount = 0;
        state.variInstanceCount = 0;
        return true;
    }
    const uint32_t globals = ReadU32(chunk);
    const uint32_t instances = ReadU32(chunk + 4) == 0 ? 2 : ReadU32(chunk + 4);
    const uint32_t maxLocals = ReadU32(chunk + 8);
    const uint32_t entryCount = (length + 7) / 20;
    // Every global has an entry, so more globals than entries is damage (and
    // would size the tables from garbage).
    if (globals > entryCount)
        return Fail("VARI chunk: global count %u runs past the chunk's %u entries", globals, entryCount);
    if (instances > fileSize || maxLocals > fileSize)
        return Fail("VARI chunk: instance count %u or local count %u is larger than the file", instances, maxLocals);
    state.variGlobalCount = int32_t(globals);
    state.variInstanceCount = int32_t(instances);
    Variable_InitTables(int32_t(globals), int32_t(entryCount), int32_t(maxLocals));
    ChainCheck check;
    if (!check.Prepare(file, fileSize)) return false;
    // Ids already entered in the global-name list (a name listed twice is one global).
    std::unordered_set<int32_t> globalIds;
    for (uint32_t at = 12; length - at >= 20; at += 20) {
        const uint8_t* entry = chunk + at;
        const uint32_t nameOffset = ReadU32(entry);
        if (nameOffset == 0) return true;
        const char* name = StringAt(nameOffset, file, fileSize);
        if (name == nullptr) return Fail("VARI entry: name offset %u lies outside the file", nameOffset);
        const int32_t instanceType = int32_t(ReadU32(entry + 4));
        const int32_t variableId = int32_t(ReadU32(entry + 8));
        const int32_t id = Variable_FindOrAddGlobal(name, variableId == -6 ? -6 : instanceType, variableId);
        if (id < 0) return Fail("Error on load\nUnable to find variable %s\n", name);
        // Globals of the bytecode enter the global-name list, which is what
        // game saves write and read back.
        if (instanceType == VARIABLE_TARGET_GLOBAL && globalIds.insert(id).second) Variable_AddGlobalName(name);
        if (!check.Check(VMChainKind::Variable, name, ReadU32(entry + 16), ReadU32(entry + 12))) return false;
        if (!LinkVariableChain(name, ReadU32(entry + 12), ReadU32(entry + 16), id, 28, file, fileSize)) return false;
    }
    return true;
}

bool LoadVariablesOld(const uint8_t* chunk, uint32_t length, uint8_t* file, size_t fileSize) {
    if (length % 12 != 0) return Fail("VARI chunk: length %u is not a whole number of 12-byte entries", length);
    ChainCheck check;
    if (!check.Prepare(file, fileSize)) return false;
    for (uint32_t at = 0; at < length; at += 12) {
        const uint8_t* entry = chunk + at;
        const uint32_t nameOffset = ReadU32(entry);
        const char* name = StringAt(nameOffset, file, fileSize);
        if (name == nullptr) return Fail("VARI entry: name offset %u lies outside the file", nameOffset);
        const int32_t id = Variable_FindOrAddName(name);
        if (id < 0) return Fail("Error on load\nUnable to find variable %s\n", name);
        if (!check.Check(VMChainKind::Variable, name, ReadU32(entry + 8), ReadU32(entry + 4))) return false;
        if (!LinkVariableChain(name, ReadU32(entry + 4), ReadU32(entry + 8), id, 29, file, fileSize)) return false;
    }
    return true;
}

// Chains are linked in place: the image is the engine's own writable copy.
uint8_t* Writable(const uint8_t* file) { return const_cast<uint8_t*>(file); }

}  // namespace

bool FUNC_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (State().formatVersion >= kVariableCurrentNameFormat)
        return LoadFunctionsCurrent(chunk, length, Writable(file), fileSize);
    return LoadFunctionsOld(chunk, length, Writable(file), fileSize);
}

bool VARI_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (State().formatVersion >= kVariableCurrentNameFormat)
        return LoadVariablesCurrent(chunk, length, Writable(file), fileSize);
    return LoadVariablesOld(chunk, length, Writable(file), fileSize);
}

int32_t LinkStep_VariGlobalCount() { return State().variGlobalCount; }
int32_t LinkStep_VariInstanceCount() { return State().variInstanceCount; }

void LinkStep_PrepareGlobals() {
    CodeLinkTable* record = Code_GetLinkTable();
    if (record == nullptr) return;
    const DataFileState::LinkStep& state = State();
    const int32_t globals = record->globalCount >= 1 ? int32_t(record->globalCount) : state.variGlobalCount;
    const int32_t instances = record->instanceCount >= 1 ? int32_t(record->instanceCount) : state.variInstanceCount;
    Variable_InitTables(globals, instances, 0);
    if (record->variableSlots == nullptr) return;
    for (int32_t i = 0; i < globals && record->variableSlots[i] != nullptr; ++i) {
        NameSlot* slot = record->variableSlots[i];
        slot->id = Variable_FindOrAddGlobal(slot->name);
        Variable_AddGlobalName(slot->name);
    }
}

bool LinkStep_LinkRecord() {
    const CodeLinkTable* record = Code_GetLinkTable();
    if (record == nullptr) return true;
    bool linked;
    {
        // The slot linker reports each unresolved name; the load names the
        // first one itself, so no report is shown or thrown here.
        ErrorCaptureScope capture;
        linked = Code_LinkNames();
    }
    if (linked) return true;
    if (record->functionSlots != nullptr) {
        for (int32_t i = 0; record->functionSlots[i] != nullptr; ++i) {
            const NameSlot* slot = record->functionSlots[i];
            if (slot->id < 0)
                return Fail("Error on load\nUnable to find function %s (link slot %d)\n", slot->name, i);
        }
    }
    return Fail("Error on load\nthe compiled code's names could not be linked\n");
}

void LinkStep_SetFormatVersion(int32_t version) { State().formatVersion = version; }
int32_t LinkStep_FormatVersion() { return State().formatVersion; }
const char* LinkStep_Error() { return State().error.c_str(); }
void LinkStep_ClearError() { State().error.clear(); }
